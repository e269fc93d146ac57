/*
 * Shows a FormEditor in a Qt window. FormGridView paints the editor's shape and passes mouse input
 * to it, translated to coordinates whose origin is the grid corner. Dragging an edge resizes the
 * shape, and any other press or drag draws. Each change emits changed, which GridEditorWindow
 * turns into a Refresh of the status panels, the view size and the window size. The buttons call
 * editor commands and then refresh. Generation runs on the GUI thread, and a throttled hook
 * repaints its progress.
 */
#include "grids/ui/GridEditorWindow.h"
#include "widgets/WindowPlace.h"

#include "grids/FormEditorColors.h"
#include "platform/qt/QtText.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace vez {
namespace {

// Converts an Rgb value into a QColor.
QColor Q(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Captures the buttons and modifiers held during the event, not only the button that triggered it.
PointerState StateOf(const QMouseEvent* e) {
    const Qt::MouseButtons b = e->buttons();
    const Qt::KeyboardModifiers m = e->modifiers();
    return {b.testFlag(Qt::LeftButton),    b.testFlag(Qt::RightButton),     b.testFlag(Qt::MiddleButton),
            m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

QPushButton* Button(QWidget* parent, const char* name, const char* captionUtf8) {
    auto* b = new QPushButton(QString::fromUtf8(captionUtf8), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// All three panels get the same stretch, so they share the status bar equally.
QLabel* Panel(QStatusBar* bar, const char* name, int stretch) {
    auto* l = new QLabel(bar);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(150);
    bar->addWidget(l, stretch);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------

FormGridView::FormGridView(FormEditor& editor, const Settings& settings, QWidget* parent)
    : QWidget(parent), editor_(editor), settings_(settings) {
    setObjectName(QStringLiteral("imgFormResh"));
    setMouseTracking(true); // the pointer shape follows the edges
    FitToGrid();
}

// The view covers the larger of the shape and any resize frame, plus three spare squares, capped
// at kFormMaxSide + 1 squares. One pixel is added for the closing line, plus the margin on both
// sides. For example, sq = 20 and w = 10 give 13 * 20 + 1 + 2 * kMargin.
void FormGridView::FitToGrid() {
    int w = editor_.Shape().width, h = editor_.Shape().height;
    if (const auto& r = editor_.Resizing()) w = std::max(w, r->width), h = std::max(h, r->height);
    const int sq = editor_.SquareSize();
    const int spare = 3; // squares beyond the grid where an edge can be dragged to
    setFixedSize(std::min(w + spare, kFormMaxSide + 1) * sq + 1 + 2 * kMargin,
                 std::min(h + spare, kFormMaxSide + 1) * sq + 1 + 2 * kMargin);
}

void FormGridView::paintEvent(QPaintEvent*) {
    const FormEditorColors colors = EditorColors(settings_);
    const TGratShape& s = editor_.Shape();
    const int sq = editor_.SquareSize();
    QPainter p(this);
    // Squares beyond the shape show the outside colour.
    p.fillRect(rect(), Q(colors.outside));
    p.translate(kMargin, kMargin);

    const int w = s.width * sq, h = s.height * sq;
    p.fillRect(0, 0, w + 1, h + 1, Q(colors.field));
    for (int i = 1; i <= s.width; ++i)
        for (int j = 1; j <= s.height; ++j)
            if (s.letter[i][j])
                p.fillRect((i - 1) * sq + 1, (j - 1) * sq + 1, sq - 1, sq - 1, Q(colors.letters));
    p.setPen(Q(colors.lines));
    for (int k = 0; k <= s.width; ++k)
        p.drawLine(k * sq, 0, k * sq, h);
    for (int k = 0; k <= s.height; ++k)
        p.drawLine(0, k * sq, w, k * sq);

    if (const auto& r = editor_.Resizing()) {
        const QRect frame(0, 0, r->width * sq, r->height * sq);
        p.setPen(QPen(Q(colors.lines), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        const QString label = ToQ(r->label);
        const QRect box = p.fontMetrics().boundingRect(label).adjusted(-3, -1, 3, 1);
        // The size label sits just below and to the right of the dashed frame's corner.
        const QRect at(frame.right() + 4, frame.bottom() + 4, box.width(), box.height());
        p.fillRect(at, Q(colors.field));
        p.setPen(Q(ResolveColor(settings_.ColorFormLbl)));
        p.drawText(at, Qt::AlignCenter, label);
    }
}

void FormGridView::UpdateCursor(int x, int y) {
    switch (editor_.EdgeAt(x, y)) {
    case ResizeEdge::Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case ResizeEdge::Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case ResizeEdge::Corner:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case ResizeEdge::None:
        unsetCursor();
        break;
    }
}

void FormGridView::mousePressEvent(QMouseEvent* e) {
    // Subtracting the margin matches the translate used in painting, so the editor receives
    // coordinates relative to the grid.
    const int x = e->position().toPoint().x() - kMargin, y = e->position().toPoint().y() - kMargin;
    if (e->button() == Qt::LeftButton && editor_.BeginResize(x, y)) {
        FitToGrid();
    } else {
        editor_.PointerPressed();
        // The pointer is passed on right after the press, so a click marks the square under it
        // without any movement.
        editor_.PointerMoved(x, y, StateOf(e));
    }
    update();
    Q_EMIT changed();
}

void FormGridView::mouseMoveEvent(QMouseEvent* e) {
    const int x = e->position().toPoint().x() - kMargin, y = e->position().toPoint().y() - kMargin;
    if (editor_.Resizing()) {
        editor_.DragResize(x, y);
        FitToGrid();
    } else if (e->buttons() == Qt::NoButton) {
        UpdateCursor(x, y);
        return;
    } else if (!editor_.PointerMoved(x, y, StateOf(e))) {
        return;
    }
    update();
    Q_EMIT changed();
}

void FormGridView::mouseReleaseEvent(QMouseEvent* e) {
    // A release matters only at the end of a resize. Drawing needs no release handling.
    if (e->button() == Qt::LeftButton && editor_.Resizing()) {
        editor_.EndResize();
        FitToGrid();
        update();
        Q_EMIT changed();
    }
}

// ---------------------------------------------------------------------------------------------

GridEditorWindow::GridEditorWindow(Dialogs& dialogs, Sounds& sounds, Busy& busy, fs::path home,
                           const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(dialogs, sounds, busy, std::move(home)), settings_(settings) {
    setObjectName(QStringLiteral("frmFormResh"));
    setWindowTitle(QString::fromUtf8("Форма решетки"));
    // Generate passes this value to the editor, so each generation starts from the current time in
    // milliseconds.
    seed = [] { return static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()); };

    view_ = new FormGridView(editor_, settings_);
    scrollGrid_ = new QScrollArea(this);
    scrollGrid_->setObjectName(QStringLiteral("scrlbxForm"));
    // QScrollArea::setWidget makes the scroll area the parent of the view.
    scrollGrid_->setWidget(view_);

    auto* pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QVBoxLayout(pnlButtons);
    bbAuto_ = Button(pnlButtons, "bbAuto", "&Авторешетка");
    bbSimm_ = Button(pnlButtons, "bbSimm", "Си&мметрия");
    bbSave_ = Button(pnlButtons, "bbSave", "Со&хранить...");
    bbKorr_ = Button(pnlButtons, "bbKorr", "&Коррекция...");
    bbClear_ = Button(pnlButtons, "bbClear", "&Очистить");
    bbHelp_ = Button(pnlButtons, "bbHelp", "&Справка");
    for (QPushButton* b : {bbAuto_, bbSimm_, bbSave_, bbKorr_, bbClear_, bbHelp_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* stbFormResh = new QStatusBar(this);
    stbFormResh->setObjectName(QStringLiteral("stbFormResh"));
    stbFormResh->setSizeGripEnabled(false);
    stbCell_ = Panel(stbFormResh, "stbCell", 1);
    stbSize_ = Panel(stbFormResh, "stbSize", 1);
    stbSimm_ = Panel(stbFormResh, "stbSimm", 1);

    auto* body = new QHBoxLayout;
    body->addWidget(scrollGrid_, 1);
    body->addWidget(pnlButtons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(stbFormResh);

    connect(view_, &FormGridView::changed, this, &GridEditorWindow::Refresh);
    connect(bbAuto_, &QPushButton::clicked, this, &GridEditorWindow::Generate);
    connect(bbSimm_, &QPushButton::clicked, this, [this] { Command(&FormEditor::NextSymmetry); });
    connect(bbSave_, &QPushButton::clicked, this, [this] { Command(&FormEditor::Save); });
    connect(bbKorr_, &QPushButton::clicked, this, [this] { Command(&FormEditor::Correction); });
    connect(bbClear_, &QPushButton::clicked, this, [this] { Command(&FormEditor::Clear); });
    connect(bbHelp_, &QPushButton::clicked, this, [this] {
        // Help is ignored while a generation is running.
        if (!editor_.Generating() && openHelp) openHelp();
    });

    // A generation runs on this thread; show its progress now and then, not at every step.
    auto sinceRepaint = std::make_shared<QElapsedTimer>();
    // The first call repaints because the timer has not started yet. After that, a repaint is
    // scheduled at most every 50 ms. The shared pointer keeps the timer alive inside the stored
    // hook.
    editor_.Hooks().generationStep = [this, sinceRepaint] {
        if (sinceRepaint->isValid() && sinceRepaint->elapsed() < 50) return;
        sinceRepaint->start();
        view_->update();
    };
}

GridEditorWindow::~GridEditorWindow() {
    // Tells a running generation to stop before the window is destroyed.
    editor_.RequestStop();
}

void GridEditorWindow::Open() {
    int sq = squareSize_;
    if (sq <= 0) {
        const QScreen* s = screen();
        const int frame = 30; // the title bar and borders of a window
        // Without a set size, the square size fits 43 squares into the screen height left after
        // the frame. For example, an available height of 1080 gives (1080 - 30) / 43 = 24 pixels
        // per square.
        sq = s ? (s->availableGeometry().height() - frame) / 43 : 20;
    }
    editor_.Open(sq);
    view_->FitToGrid();
    Refresh();
    if (const QScreen* s = screen()) {
        // The window asks for room for the buttons beside the view and the status bar below it,
        // but never more than the screen can hold.
        const QSize want = sizeHint().expandedTo(QSize(view_->width() + 200, view_->height() + 60));
        resize(want.boundedTo(s->availableGeometry().size()));
    }
    show();
    // This comes after show because GrowToView does nothing while the window is hidden.
    GrowToView();
    raise();
    activateWindow();
}

void GridEditorWindow::Refresh() {
    QPalette pal = scrollGrid_->palette();
    // The area around the view uses the outside colour, so the view and its surroundings match.
    pal.setColor(QPalette::Window, Q(EditorColors(settings_).outside));
    pal.setColor(QPalette::Base, Q(EditorColors(settings_).outside));
    scrollGrid_->setPalette(pal);
    stbCell_->setText(ToQ(editor_.CellText()));
    stbSize_->setText(ToQ(editor_.SizeText()));
    stbSimm_->setText(ToQ(editor_.SymmetryText()));
    view_->FitToGrid();
    view_->update();
    GrowToView();
}

void GridEditorWindow::GrowToView() {
    if (!isVisible()) return;
    const int frame = 2 * scrollGrid_->frameWidth();
    // This is how far the scroll area falls short of showing the view and its frame, with negative
    // parts clamped to 0. A 500x400 view with 2-pixel frames needs 504x404, so a 480x420 scroll
    // area gives 24x0.
    const QSize missing = (view_->size() + QSize(frame, frame) - scrollGrid_->size()).expandedTo(QSize(0, 0));
    if (missing.width() == 0 && missing.height() == 0) return;
    // A larger grid makes the window larger as far as the screen allows, rather than showing scroll
    // bars beside free screen space; the scroll bars stay for what the screen cannot hold.
    QSize target = size() + missing;
    if (const QScreen* s = screen()) {
        // Subtracting the window frame keeps the whole framed window within the screen.
        const QSize border = frameGeometry().size() - geometry().size();
        target = target.boundedTo(s->availableGeometry().size() - border);
    }
    if (target == size()) return;
    resize(target);
    KeepOnScreen(this);
}

// Runs any editor command that takes no arguments, then refreshes.
void GridEditorWindow::Command(void (FormEditor::*command)()) {
    (editor_.*command)();
    Refresh();
}

void GridEditorWindow::Generate() {
    editor_.Generate(seed());
    Refresh();
}

void GridEditorWindow::ShowSettings() {
    if (openSettings) openSettings();
    Refresh(); // the colours may have changed
}

void GridEditorWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
    } else if (e->key() == Qt::Key_F9) {
        ShowSettings();
    } else {
        QWidget::keyPressEvent(e);
    }
}

// Only the right button opens the settings. Other releases go on to QWidget.
void GridEditorWindow::mouseReleaseEvent(QMouseEvent* e) {
    // Reached from the window itself and from the button panel (buttons pass the right button on).
    if (e->button() == Qt::RightButton)
        ShowSettings();
    else
        QWidget::mouseReleaseEvent(e);
}

void GridEditorWindow::closeEvent(QCloseEvent* e) {
    // The editor closes before the window does. The close is always accepted and then announced
    // through closed.
    editor_.Close();
    Refresh();
    e->accept();
    Q_EMIT closed();
}

} // namespace vez
