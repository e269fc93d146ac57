/*
 * Main window of the layout builder: a tool bar with width and height spin boxes and actions, a
 * scroll area holding a view that draws the builder's display, and a status bar with time and word
 * panels. Each action calls the builder and then UpdateUi, which copies the builder's state back
 * into the controls. A build runs inside builder_.Run on the GUI thread, which calls Pump
 * repeatedly to refresh the clock, follow the current block and process events. The cell size
 * comes from the viewport's width through BuilderCellSize and is cached in cellSize_, which the
 * view reads through a callback so both draw at the same scale.
 */
#include "scanword/ui/ScanBuilderWindow.h"

#include "platform/qt/QtText.h"
#include "scanword/ScanDraw.h"
#include "platform/qt/PainterCanvas.h"
#include "scanword/ui/ScanOptionsDialog.h"
#include "widgets/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <chrono>

namespace vez {
namespace {


// The drawing: the layout as the builder shows it; Ctrl + left click excludes a cell.
class ScanView : public QWidget {
  public:
    // cellSize gives the window's cached cell size for both drawing and hit testing; changed is
    // called after a click changes a cell's exclusion, and the window passes UpdateUi.
    ScanView(ScanBuilder& builder, Settings& settings, std::function<int()> cellSize, std::function<void()> changed,
             QWidget* parent)
        : QWidget(parent), builder_(builder), settings_(settings), cellSize_(std::move(cellSize)),
          changed_(std::move(changed)) {
        setObjectName(QStringLiteral("imgScan"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PainterCanvas canvas(p);
        const ScanDrawStyle st = BuilderDrawStyle(settings_, cellSize_());
        // st.fon holds red in its lowest byte, green in the next and blue in the third.
        p.fillRect(rect(), QColor(st.fon & 0xFF, (st.fon >> 8) & 0xFF, (st.fon >> 16) & 0xFF));
        DrawScanLayout(canvas, builder_.display(), st, builder_.layoutReady());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Only a left click with Ctrl held is handled here; any other press goes on to QWidget.
        if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
            const QPoint pos = e->position().toPoint();
            const CellPos c = builder_.CellAt(pos.x(), pos.y(), cellSize_());
            // The window is told only when ToggleExcluded reports that something changed.
            if (builder_.ToggleExcluded(c.x, c.y)) changed_();
            return;
        }
        QWidget::mousePressEvent(e);
    }

  private:
    ScanBuilder& builder_;
    Settings& settings_;
    std::function<int()> cellSize_;
    std::function<void()> changed_;
};

// What a window manager's title bar and borders take from the screen's height.
constexpr int kTitleBarAllowance = 40;

} // namespace

ScanBuilderWindow::ScanBuilderWindow(Settings& settings, Dialogs& dialogs, std::uint8_t& windowCode, QWidget* parent)
    : QMainWindow(parent), settings_(settings), dialogs_(dialogs), windowCode_(windowCode),
      builder_(settings, oper_) {
    setObjectName(QStringLiteral("frmScan"));
    setWindowTitle(U("Сканворд"));

    QToolBar* tlbr = addToolBar(U("Сканворд"));
    tlbr->setObjectName(QStringLiteral("tlbrScan"));
    tlbr->setMovable(false);
    tlbr->addWidget(new QLabel(U(" Ширина "), tlbr));
    editWidth_ = new QSpinBox(tlbr);
    editWidth_->setObjectName(QStringLiteral("editWidth"));
    tlbr->addWidget(editWidth_);
    tlbr->addWidget(new QLabel(U(" Высота "), tlbr));
    editHeight_ = new QSpinBox(tlbr);
    editHeight_->setObjectName(QStringLiteral("editHeight"));
    tlbr->addWidget(editHeight_);
    // The ranges are set before the values, because a spin box clamps setValue to its current
    // range.
    editWidth_->setRange(kScanMinSide, kScanMaxSide);
    editHeight_->setRange(kScanMinSide, kScanMaxSide);
    editWidth_->setValue(builder_.width());
    editHeight_->setValue(builder_.height());
    for (QSpinBox* f : {editWidth_, editHeight_}) {
        f->installEventFilter(this);
        // UpdateUi writes the builder's size back into these boxes with their signals blocked, so
        // that write does not call SizeChanged again.
        connect(f, &QSpinBox::valueChanged, this, [this] { SizeChanged(); });
    }
    tlbr->addSeparator();

    tbtnGrat_ = tlbr->addAction(U("Составить решетку"));
    tbtnGrat_->setObjectName(QStringLiteral("tbtnGrat"));
    // The button stays checked while a build runs, and its tool tip then offers to interrupt it.
    tbtnGrat_->setCheckable(true);
    tbtnGrat_->setToolTip(U("Составить решетку"));
    connect(tbtnGrat_, &QAction::triggered, this, [this] { OnBuild(); });
    tbtnMake_ = tlbr->addAction(U("Составить сканворд"));
    tbtnMake_->setObjectName(QStringLiteral("tbtnMake"));
    tbtnMake_->setToolTip(U("Составить сканворд"));
    connect(tbtnMake_, &QAction::triggered, this, [this] { OnCompose(); });
    tbtnOper_ = tlbr->addAction(U("Оперативные настройки"));
    tbtnOper_->setObjectName(QStringLiteral("tbtnOper"));
    tbtnOper_->setToolTip(U("Оперативные настройки"));
    connect(tbtnOper_, &QAction::triggered, this, [this] { OnOper(); });
    tlbr->addSeparator();
    QAction* tbtnParam = tlbr->addAction(U("Параметры"));
    tbtnParam->setObjectName(QStringLiteral("tbtnParam"));
    tbtnParam->setToolTip(U("Параметры"));
    connect(tbtnParam, &QAction::triggered, this, [this] { OnSettings(); });
    QAction* tbtnHelp = tlbr->addAction(U("Справка"));
    tbtnHelp->setObjectName(QStringLiteral("tbtnHelp"));
    tbtnHelp->setToolTip(U("Справка"));
    connect(tbtnHelp, &QAction::triggered, this, [this] {
        if (onHelp_) onHelp_();
    });
    QAction* tbtnClose = tlbr->addAction(U("Закрыть"));
    tbtnClose->setObjectName(QStringLiteral("tbtnClose"));
    tbtnClose->setToolTip(U("Закрыть"));
    connect(tbtnClose, &QAction::triggered, this, &QWidget::close);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sbScan"));
    // The drawing's size is set by ResizeDrawing, not by the scroll area.
    scroll_->setWidgetResizable(false);
    // A scroll bar that came and went would change the cell size and with it the drawing's height.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    imgScan_ = new ScanView(builder_, settings_, [this] { return CellSize(); }, [this] { UpdateUi(); }, scroll_);
    scroll_->setWidget(imgScan_);
    setCentralWidget(scroll_);
    // The viewport's resizes reach eventFilter, which recomputes the cell size.
    scroll_->viewport()->installEventFilter(this);

    pnlTime_ = new QLabel(this);
    pnlTime_->setObjectName(QStringLiteral("pnlTime"));
    pnlTime_->setMinimumWidth(140);
    pnlWords_ = new QLabel(this);
    pnlWords_->setObjectName(QStringLiteral("pnlWords"));
    statusBar()->addWidget(pnlTime_);
    statusBar()->addWidget(pnlWords_, 1);

    frmSetOper_ = new ScanOptionsDialog(settings_, oper_, builder_, this);
    frmSetOper_->SetAreaChangedHook([this] { UpdateUi(); });

    // The window's keys work whichever of its controls has the focus.
    auto key = [this](QKeySequence seq, auto fn) {
        auto* sc = new QShortcut(seq, this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, fn);
    };
    key(QKeySequence(Qt::Key_F9), [this] { OnSettings(); });
    key(QKeySequence(Qt::Key_F1), [this] {
        if (onHelp_) onHelp_();
    });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] {
        if (onCtrlTab_) onCtrlTab_();
    });

    // Wide enough for the whole tool bar (an overflow menu would hide "Закрыть" at its end), and
    // tall enough for the default grid at the cell size that width gives, within the screen.
    const int width = std::max(720, tlbr->sizeHint().width());
    const int cell =
        BuilderCellSize(width - 2 * scroll_->frameWidth() - scroll_->verticalScrollBar()->sizeHint().width(),
                        builder_.width());
    int height = tlbr->sizeHint().height() + statusBar()->sizeHint().height() + 2 * scroll_->frameWidth() +
                 builder_.height() * cell + 1;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        height = std::min(height, s->availableGeometry().height() - kTitleBarAllowance);
    resize(width, std::max(height, 200));
    UpdateUi();
}

ScanBuilderWindow::~ScanBuilderWindow() = default;

void ScanBuilderWindow::SetHelpHook(std::function<void()> hook) {
    onHelp_ = hook;
    // The options dialog gets the same hook, so help works from there as well.
    frmSetOper_->SetHelpHook(std::move(hook));
}

int ScanBuilderWindow::CellSize() const { return cellSize_; }

QString ScanBuilderWindow::statusTime() const { return pnlTime_->text(); }
QString ScanBuilderWindow::statusWords() const { return pnlWords_->text(); }

void ScanBuilderWindow::ResizeDrawing() {
    // The drawing is one pixel wider and taller than its cells for the closing grid line; 15
    // columns of 30 pixels give 451 pixels.
    cellSize_ = BuilderCellSize(scroll_->viewport()->width(), builder_.width());
    const int cs = cellSize_;
    imgScan_->resize(builder_.width() * cs + 1, builder_.height() * cs + 1);
    imgScan_->update();
}

void ScanBuilderWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Only shows that the application itself asks for are moved onto the screen; shows initiated
    // by the window system are left alone.
    if (!e->spontaneous()) KeepOnScreen(this);
}

void ScanBuilderWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    ResizeDrawing();
}

void ScanBuilderWindow::UpdateUi() {
    const bool building = builder_.building();
    tbtnGrat_->setChecked(building);
    tbtnGrat_->setToolTip(building ? U("Прервать составление решетки") : U("Составить решетку"));
    tbtnMake_->setEnabled(builder_.composeOffered());
    tbtnMake_->setVisible(builder_.composeOffered());
    {
        // Blocking the signals keeps these writes from reaching SizeChanged.
        const QSignalBlocker bw(editWidth_), bh(editHeight_);
        editWidth_->setValue(builder_.width());
        editHeight_->setValue(builder_.height());
    }
    // While building, the panel shows the builder's running time; otherwise it shows the builder's
    // stored status time.
    pnlTime_->setText(ToQ(building ? builder_.RunningTime() : builder_.statusTime()));
    pnlWords_->setText(ToQ(builder_.statusWords()));
    if (frmSetOper_->isVisible()) frmSetOper_->Refresh();
    ResizeDrawing();
}

void ScanBuilderWindow::SizeChanged() {
    // Both setters run, so a change in either box is applied even when the other is unchanged.
    const bool w = builder_.SetWidth(editWidth_->value());
    const bool h = builder_.SetHeight(editHeight_->value());
    if (!w && !h) return;
    // The options dialog is hidden after any change of the grid's size.
    frmSetOper_->hide();
    UpdateUi();
}

bool ScanBuilderWindow::eventFilter(QObject* obj, QEvent* e) {
    // The cell size follows the width of the visible part of the drawing.
    if (obj == scroll_->viewport() && e->type() == QEvent::Resize) {
        // The drawing is resized only when the new viewport width would give a different cell
        // size.
        if (BuilderCellSize(scroll_->viewport()->width(), builder_.width()) != cellSize_) ResizeDrawing();
        return false;
    }
    if ((obj == editWidth_ || obj == editHeight_) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        using K = ScanBuilder::ArrowKey;
        // Down is only a fallback here; arrow is used just when the key really is an arrow.
        const K arrow = key == Qt::Key_Left ? K::Left : key == Qt::Key_Right ? K::Right : key == Qt::Key_Up ? K::Up : K::Down;
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            const auto field = obj == editWidth_ ? ScanBuilder::SizeField::Width : ScanBuilder::SizeField::Height;
            if (builder_.SizeKey(field, arrow)) {
                frmSetOper_->hide();
                UpdateUi();
            }
            // Arrow keys are always consumed, even when SizeKey declines, so the spin box never
            // steps itself; the builder decides the new size.
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

// Called over and over from builder_.Run during a build; the panel and the drawing are updated
// only when the time text or the block has changed.
void ScanBuilderWindow::Pump() {
    // Panel 1 follows the clock, the drawing follows the block being composed.
    const std::string t = builder_.RunningTime();
    if (t != shownTime_) {
        shownTime_ = t;
        pnlTime_->setText(ToQ(t));
    }
    const int block = builder_.currentBlock();
    if (block != shownBlock_) {
        shownBlock_ = block;
        if (const ScanBlocks* b = builder_.blocks(); b && block > 0) {
            const int cs = CellSize();
            // Block coordinates are taken as 1-based; with x0 = 3, x1 = 7 and 30-pixel cells the
            // block spans pixels 60 to 210, so the centre is at 135 with a margin of 76.
            const int x0 = (b->x0(block) - 1) * cs, x1 = b->x1(block) * cs;
            const int y0 = (b->y0(block) - 1) * cs, y1 = b->y1(block) * cs;
            scroll_->ensureVisible((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 + 1, (y1 - y0) / 2 + 1);
        }
        imgScan_->update();
    }
    // The build loop runs on this thread, so clicks and repaints are handled only here.
    QApplication::processEvents();
}

void ScanBuilderWindow::OnBuild() {
    // The steady clock's tick count seeds the search, so each build starts differently.
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const bool started = builder_.PressBuild(seed);
    UpdateUi();
    if (!started) return;
    // The reset values make the first Pump show the time and redraw.
    shownBlock_ = -1;
    shownTime_.clear();
    builder_.Run(dialogs_, [this] { Pump(); });
    UpdateUi();
}

void ScanBuilderWindow::OnCompose() {
    auto handed = builder_.HandOver();
    UpdateUi();
    // The grid and layout go to the compose window only when the builder hands something over and
    // a hook is set.
    if (handed && onCompose_) onCompose_(handed->grat, handed->layout);
}

void ScanBuilderWindow::SetComposeWindowOpen(bool open) {
    builder_.SetComposeOpen(open);
    UpdateUi();
}

void ScanBuilderWindow::OnOper() {
    // The button toggles the dialog: a second press hides it.
    if (frmSetOper_->isVisible()) {
        frmSetOper_->hide();
        return;
    }
    if (!operPlaced_) {
        // First time just below the tool bar; later it keeps where the user left it.
        frmSetOper_->adjustSize();
        // The position is the window's top left, moved down by the menu bar's height and the tool
        // bar's bottom edge.
        frmSetOper_->move(mapToGlobal(QPoint(0, menuWidget() ? menuWidget()->height() : 0) +
                                      QPoint(0, findChild<QToolBar*>()->geometry().bottom() + 1)));
        operPlaced_ = true;
    }
    frmSetOper_->show();
    frmSetOper_->raise();
}

void ScanBuilderWindow::OnSettings() {
    if (onSettings_) onSettings_();
    imgScan_->update();
}

void ScanBuilderWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange) {
        // The builder is told of each activation change, together with the window's code.
        if (isActiveWindow())
            builder_.Activated(windowCode_);
        else
            builder_.Deactivated(windowCode_);
    }
    QMainWindow::changeEvent(e);
}

void ScanBuilderWindow::closeEvent(QCloseEvent* e) {
    // When the builder refuses, the close is ignored and the window stays open.
    if (!builder_.RequestClose(dialogs_)) {
        e->ignore();
        return;
    }
    frmSetOper_->hide();
    UpdateUi();
    e->accept();
    // The closed signal is sent only after the close has been accepted.
    Q_EMIT closed();
}

} // namespace vez
