/*
 * Shows one picture request in a separate top-level window, either as a scrollable image or, in
 * print mode, as a short message while the print job runs. Open sets up the window for the
 * request. Rebuild builds the picture at the view's current width through the session, paints its
 * first page into an image and writes it to the picture file. Scrolling keeps an offset_ that is
 * clamped against the image and view heights. When the user resizes the window, the new width
 * ratio is saved and a rebuild is delayed. Closing restores the normal layout and tells the
 * session.
 */
#include "app/ui/PictureWindow.h"

#include "app/ui/PrintService.h"
#include "platform/Text.h"
#include "platform/qt/PainterCanvas.h"
#include "platform/qt/QtText.h"
#include "render/qt/PictureFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

namespace vez {
namespace {

QRect WorkArea(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1280×1024 area is assumed, so the window sizing still gets numbers to
    // work with.
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

int ScreenWidth(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1280;
}

} // namespace

// The picture area: the image at its vertical offset; dragging with the left button moves it.
class PictureWindow::View : public QWidget {
  public:
    explicit View(PictureWindow* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("imgRis"));
        // paintEvent fills the whole rectangle first, so Qt does not need to clear the background
        // before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        // The image is drawn moved up by offset_, so offset 0 shows its top.
        if (!owner_->image_.isNull()) p.drawImage(QPoint(0, -owner_->offset_), owner_->image_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            dragY_ = e->position().toPoint().y();
            dragOffset_ = owner_->offset_;
        } else {
            // Ignored so that it reaches PictureWindow::mousePressEvent, which opens the settings
            // on a right click.
            e->ignore(); // the window handles the right button
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton)
            owner_->SetOffset(dragOffset_ - (e->position().toPoint().y() - dragY_));
    }
    void wheelEvent(QWheelEvent* e) override {
        // Wheel steps are 120 units; the picture moves by the wheel distance in pixels.
        owner_->SetOffset(owner_->offset_ - e->angleDelta().y() / 120 * owner_->LineHeight() * 3);
    }

  private:
    PictureWindow* owner_;
    int dragY_ = 0;
    int dragOffset_ = 0;
};

PictureWindow::PictureWindow(AppState& state, Dialogs& dialogs, PictureSession& session,
                             PrintService& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs), session_(session), printer_(printer) {
    setObjectName(QStringLiteral("frmRis"));
    setWindowTitle(U("Рисунок"));
    setFocusPolicy(Qt::StrongFocus);
    imgRis_ = new View(this);
    lblPrint_ = new QLabel(U("Данные отправлены на печать."), this);
    lblPrint_->setObjectName(QStringLiteral("lblPrint"));
    QFont f = lblPrint_->font();
    f.setPointSize(18);
    lblPrint_->setFont(f);
    lblPrint_->setStyleSheet(QStringLiteral("color: gray"));
    // Sized once to its text, so resizeEvent can center it using its width.
    lblPrint_->adjustSize();
    lblPrint_->hide();
}

bool PictureWindow::PrintMessageShown() const {
    return lblPrint_->isVisible();
}

void PictureWindow::Open(const PictureRequest& req, QWidget* main) {
    req_ = req;
    setWindowTitle(ToQ(req.caption));
    image_ = QImage();
    offset_ = 0;
    // Setting builtWidth_ to 0 marks that no build matches the current width yet.
    builtWidth_ = 0;
    if (req.print) {
        // The print mode takes the main window's place and shows only its message.
        if (main) setGeometry(main->geometry());
        imgRis_->hide();
        lblPrint_->show();
        show();
        raise();
        activateWindow();
        // Deferred to the next event loop turn so that the window and its message are painted
        // before the print job blocks.
        QTimer::singleShot(0, this, &PictureWindow::PrintNow);
        return;
    }
    lblPrint_->hide();
    imgRis_->show();
    const QRect area = WorkArea(this);
    // fitting_ stops resizeEvent from treating this sizing as a user resize. For example, a
    // 1920-pixel screen with WidthRis 50 gives a window 960 pixels wide and as high as the work
    // area.
    fitting_ = true;
    resize(ScreenWidth(this) * state_.settings.WidthRis / 100, area.height());
    move(area.topLeft());
    fitting_ = false;
    show();
    raise();
    activateWindow();
    Rebuild();
}

void PictureWindow::PrintNow() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = printer_.Print(session_, req_, this);
    QApplication::restoreOverrideCursor();
    // A cancelled or failed job leaves nothing to show; a printed one waits for a key or a click.
    if (!printed) close();
}

void PictureWindow::Rebuild() {
    if (req_.print || !isVisible()) return;
    const int width = imgRis_->width();
    // A view that has no width yet cannot be laid out, so nothing is built.
    if (width <= 0) return;
    // An unknown format name in the settings falls back to BMP for both measuring and writing.
    const auto format = ParsePictureFormat(state_.settings.FormatRis).value_or(PictureFormat::Bmp);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Measured as the picture file's writer measures, so that the file and the screen agree.
    auto measure = MakeMeasureCanvas(format, 96);
    const std::optional<Picture> picture = session_.Build(req_, {false, 96, width, 0}, *measure);
    QApplication::restoreOverrideCursor();
    if (!picture) {
        // The message was shown; the window closes at its next turn.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    builtWidth_ = width;
    // At least 1×1, so an empty picture still gives a valid image.
    QImage img(std::max(1, picture->width), std::max(1, picture->height), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PainterCanvas canvas(p);
        // Only the first page is replayed on screen.
        if (!picture->pages.empty()) ReplayPage(picture->pages.front(), canvas);
    }
    image_ = std::move(img);
    // Clamps the old offset again against the new image height, so the view keeps its place where
    // it can.
    SetOffset(offset_);
    imgRis_->update();
    const fs::path file = PictureFilePath(state_.programFolder, state_.settings, req_.kind);
    std::string error;
    if (!WritePictureFile(file, *picture, format, 96, &error))
        dialogs_.ShowMsgBox(PictureNotSavedMessage(req_.kind));
}

int PictureWindow::LineHeight() const {
    QFont f(ToQ(state_.settings.FontRisName));
    f.setPointSize(std::max(1, state_.settings.FontRisSize));
    // Step size for line scrolling and the wheel, taken from the picture font in the settings; it
    // is never less than 1, even for a missing font.
    return std::max(1, QFontMetrics(f).height());
}

void PictureWindow::SetOffset(int offset) {
    offset_ = ClampPictureOffset(offset, image_.height(), imgRis_->height());
    imgRis_->update();
}

void PictureWindow::Move(PictureMove move) {
    offset_ = MovePicture(move, offset_, image_.height(), imgRis_->height(), LineHeight());
    imgRis_->update();
}

void PictureWindow::keyPressEvent(QKeyEvent* e) {
    if (PrintMessageShown()) {
        close();
        return;
    }
    const bool ctrlAlt = (e->modifiers() & Qt::ControlModifier) && (e->modifiers() & Qt::AltModifier);
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Home:
        return Move(PictureMove::Home);
    case Qt::Key_End:
        return Move(PictureMove::End);
    case Qt::Key_PageUp:
        return Move(PictureMove::PageUp);
    case Qt::Key_PageDown:
        return Move(PictureMove::PageDown);
    case Qt::Key_Up:
    // Right scrolls like Up and Left like Down, because the picture moves only vertically.
    case Qt::Key_Right:
        return Move(PictureMove::LineUp);
    case Qt::Key_Down:
    case Qt::Key_Left:
        return Move(PictureMove::LineDown);
    case Qt::Key_F9:
        if (openSettings) {
            openSettings();
            // Rebuilt because the settings may have changed fonts, format or size.
            Rebuild();
        }
        return;
    case Qt::Key_F:
        if (ctrlAlt) return ChooseVectorFont();
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

void PictureWindow::ChooseVectorFont() {
    bool ok = false;
    QFont start(ToQ(state_.settings.DefVectFont));
    start.setPointSize(16);
    const QFont f =
        QFontDialog::getFont(&ok, start, this, U("Выбрать векторный шрифт"), QFontDialog::ScalableFonts);
    // A cancelled dialog leaves the setting and the ini file unchanged.
    if (!ok) return;
    state_.settings.DefVectFont = FromQ(f.family());
    WriteDefVectFont(state_.IniPath(), state_.settings.DefVectFont);
}

void PictureWindow::mousePressEvent(QMouseEvent* e) {
    if (PrintMessageShown()) {
        close();
        return;
    }
    if (e->button() == Qt::RightButton && openSettings) {
        openSettings();
        Rebuild();
    }
}

void PictureWindow::FitWidthRatio() {
    // The width the user gave becomes WidthRis (at least 30 % of the screen) and the window takes
    // exactly that share.
    const int screen = ScreenWidth(this);
    // For example, a 700-pixel window on a 1920-pixel screen gives 36 %, so the width is snapped
    // to 691. A 400-pixel window gives 20 %, which is raised to 30 %, so the window grows to 576.
    const int ratio = std::max(30, width() * 100 / std::max(1, screen));
    state_.settings.WidthRis = ratio;
    const int exact = screen * ratio / 100;
    if (exact != width()) {
        // Guarded so that this resize does not run FitWidthRatio and a rebuild again.
        fitting_ = true;
        resize(exact, height());
        fitting_ = false;
    }
}

void PictureWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    imgRis_->setGeometry(rect());
    // Centered horizontally, a third of the way down.
    lblPrint_->move((width() - lblPrint_->width()) / 2, height() / 3);
    if (fitting_ || req_.print || !isVisible()) return;
    FitWidthRatio();
    if (imgRis_->width() != builtWidth_) {
        // Rebuilt once the user has finished dragging the frame.
        image_ = QImage();
        QTimer::singleShot(100, this, [this] {
            // Each resize starts its own timer; the check skips rebuilds when an earlier timer or
            // a resize back to the built width already matches.
            if (imgRis_->width() != builtWidth_) Rebuild();
        });
    }
}

void PictureWindow::closeEvent(QCloseEvent* e) {
    // Restores the picture layout so that the next Open starts from the normal view state.
    lblPrint_->hide();
    imgRis_->show();
    image_ = QImage();
    session_.Closed();
    QWidget::closeEvent(e);
    // Emitted after the base close handling, once the session has been told.
    Q_EMIT closed();
}

} // namespace vez
