/*
 * Drives a ComposeSession and shows its state. Open sizes the window to the grid and starts a 30
 * ms timer. On each tick Drain polls the session and, when the poll reports true, Refresh redraws
 * the caption, progress bar, grid picture and folder widgets from the session's view. Any close,
 * whether from Escape, a left click on the picture or the title bar, goes through closeEvent,
 * where the session decides to stay open, switch to the folder list or shut. The context menu
 * writes the rule, direction and hidden-letter choice into the session, and SyncMenu reads them
 * back, so the session stays the only holder of that state.
 */
#include "compose/ui/ComposeWindow.h"

#include "compose/ComposeSession.h"
#include "settings/Config.h"

#include "widgets/MessageBoxDialog.h"
#include "platform/qt/QtText.h"

#include "widgets/UiColor.h"
#include "widgets/WindowPlace.h"
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace vez {

namespace {

// Interval of the timer that calls Drain, which polls the session; it runs only between a
// successful Open and closeEvent.
constexpr int kDrainMs = 30;
// Least width of the folder-choice layout; a wider window caption widens it.
constexpr int kFolderWidth = 220;

} // namespace

// The grid picture: the session's shown cells in the settings' colours, and the red cross of a
// failed run. A left-button release over it closes the window through the close query.
class ComposeWindow::Picture : public QWidget {
  public:
    explicit Picture(ComposeWindow& owner) : QWidget(&owner), owner_(owner) { setObjectName("imgMake"); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Settings& s = owner_.settings_;
        const ComposeView& v = owner_.session_->View();
        p.fillRect(rect(), ToQColor(s.ColorFormPole));
        const int cell = owner_.cell_;
        QFont font(owner_.fontName_);
        font.setPointSize(owner_.fontSize_);
        p.setFont(font);
        const QFontMetrics fm(font);
        // Offsets that centre a letter in its cell, using the font height and the width of the
        // digit '0', nudged up and left. Example: cell 24 and font height 16 give dy = (24 − 16) /
        // 2 − 2 = 2.
        const int dy = (cell - fm.height()) / 2 - 2;
        const int dx = (cell - fm.horizontalAdvance(QLatin1Char('0'))) / 2 - 1;
        for (int x = 1; x <= v.shown.width; ++x)
            for (int y = 1; y <= v.shown.height; ++y) {
                const char c = v.shown.at(x, y);
                // Blocked cells keep the ColorFormPole background already painted over the whole
                // picture.
                if (c == kBlockedCell) continue;
                // The rectangle is one pixel larger than the cell, so neighbouring cells draw over
                // each other's borders and every grid line is one pixel wide.
                const QRect r((x - 1) * cell, (y - 1) * cell, cell + 1, cell + 1);
                p.fillRect(r, ToQColor(s.ColorFormFon));
                p.setPen(ToQColor(s.ColorFormResh));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                if (IsLetterCode(c)) {
                    p.setPen(ToQColor(s.ColorFormChis));
                    // The text box is twice the cell so a wide letter is not clipped; AlignLeft |
                    // AlignTop keeps dx and dy meaningful.
                    p.drawText(QRect(r.left() + dx, r.top() + dy, cell * 2, cell * 2),
                               Qt::AlignLeft | Qt::AlignTop, ToQ(std::string(1, c)));
                }
            }
        if (v.redCross) {
            // Over the whole picture: the window's client size less the progress bar.
            QPen pen(Qt::red);
            pen.setWidth(5);
            p.setPen(pen);
            const int w = width(), h = height();
            p.drawLine(5, 5, w - 5, h - 5);
            p.drawLine(w - 5, 5, 5, h - 5);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // close() rather than hiding, so the session's close query in closeEvent still decides.
        if (e->button() == Qt::LeftButton) owner_.close();
    }

  private:
    ComposeWindow& owner_;
};

namespace {

// What a title bar takes besides its text: the window icon and three buttons, with some air.
constexpr int kTitleBarRoom = 120;

// The session starts each kind with the rule of the settings.
ComposeEnv WithRules(ComposeEnv env, const Settings& settings) {
    // Settings keep each rule as a number, which is cast straight to TFillAlgorithm.
    env.crosswordRule = static_cast<TFillAlgorithm>(settings.FillAlgorithm);
    env.scanwordRule = static_cast<TFillAlgorithm>(settings.FillAlgorithmScan);
    return env;
}

} // namespace

ComposeWindow::ComposeWindow(ComposeEnv env, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(env.dialogs), settings_(settings),
      session_(std::make_unique<ComposeSession>(WithRules(std::move(env), settings))),
      lastPhase_(ComposePhase::Idle) {
    setObjectName("frmMake");
    // The session asks the window where each message box should stand; PlaceMessage fills in its
    // left and top.
    session_->placeMessage = [this](MsgBoxRequest& r) { PlaceMessage(r); };

    // Cell and letter size from the screen, once: the cell is a 43rd of the height left by a title
    // bar and its borders.
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a height of 600 pixels is assumed.
    const int screenHeight = screen ? screen->geometry().height() : 600;
    const int frame = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                      2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Example: height 1080 and frame 34 give (1080 − 34) / 43 = 24 pixels per cell; the cell never
    // drops below 4.
    cell_ = std::max(4, (screenHeight - frame) / 43);
    fontName_ = ToQ(settings_.FontFormName);
    // LetterFontSize receives the cell and a way to measure the line height of the chosen font at
    // a given point size.
    fontSize_ = LetterFontSize(cell_, [&](int size) {
        QFont f(fontName_);
        f.setPointSize(size);
        return QFontMetrics(f).height();
    });
    // Under 8 points the settings' font gives way to "Small Fonts".
    if (fontSize_ < 8) fontName_ = QStringLiteral("Small Fonts");

    picture_ = new Picture(*this);
    imgMake = picture_;
    pgsbrMake = new QProgressBar(this);
    pgsbrMake->setObjectName("pgsbrMake");
    pgsbrMake->setRange(0, 100);
    pgsbrMake->setTextVisible(false);
    pgsbrMake->setToolTip(U("% составления кроссворда"));
    pgsbrMake->setFixedHeight(16);

    lblName = new QLabel(U("Папка"), this);
    lblName->setObjectName("lblName");
    lstbxName = new QListWidget(this);
    lstbxName->setObjectName("lstbxName");
    // Lets eventFilter take Return, Enter and Space in the list before the list widget handles
    // them.
    lstbxName->installEventFilter(this);
    btnOk = new QPushButton(U("О&К"), this);
    btnOk->setObjectName("btnOk");
    btnNewFolder = new QPushButton(U("&Новое имя"), this);
    btnNewFolder->setObjectName("btnNewFolder");
    connect(lstbxName, &QListWidget::currentRowChanged, this, [this](int row) {
        // filling_ is set while code clears or fills the list, so those row changes are not sent
        // to the session as the user's choice.
        if (!filling_) session_->SelectFolder(row);
    });
    connect(lstbxName, &QListWidget::itemDoubleClicked, this, [this] { ChooseFolder(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    connect(btnNewFolder, &QPushButton::clicked, this, [this] { NewFolder(); });

    BuildMenu();
    timer_ = new QTimer(this);
    timer_->setInterval(kDrainMs);
    connect(timer_, &QTimer::timeout, this, [this] { Drain(); });
    // Runs last, because Refresh touches every widget created above.
    ResetUi();
}

ComposeWindow::~ComposeWindow() = default;

bool ComposeWindow::IsComposing() const {
    return session_->Phase() != ComposePhase::Idle;
}

void ComposeWindow::SetCtrlTabTargets(QWidget* builder, QWidget* mainWindow) {
    builder_ = builder;
    mainWindow_ = mainWindow;
}

void ComposeWindow::BuildMenu() {
    pmAlgoritm = new QMenu(this);
    pmAlgoritm->setObjectName("pmAlgoritm");
    pmAlgoritm->addAction(U("Алгоритм составления"))->setEnabled(false);
    auto* group = new QActionGroup(this);
    // Both arrays are indexed by the TFillAlgorithm value; pmRules keeps the same order, so
    // SyncMenu can check the session's rule directly.
    const char* names[kFillAlgorithmCount] = {"pmFollow", "pmEmpty", "pmMax", "pmZigzag", "pmRandom", "pmSmart"};
    const char* captions[kFillAlgorithmCount] = {"Последовательно", "По первому пустому слову",
                                                 "По макс. пересеченному", "Зигзагом", "Случайно", "Умный"};
    for (int i = 0; i < kFillAlgorithmCount; ++i) {
        QAction* a = pmAlgoritm->addAction(U(captions[i]));
        a->setObjectName(names[i]);
        a->setCheckable(true);
        group->addAction(a);
        pmRules[i] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            session_->SetRule(static_cast<TFillAlgorithm>(i));
            SyncMenu();
        });
    }
    pmAlgoritm->addSeparator();
    pmDirect = pmAlgoritm->addAction(QString());
    pmDirect->setObjectName("pmDirect");
    connect(pmDirect, &QAction::triggered, this, [this] {
        session_->ToggleDirection();
        SyncMenu();
    });
    pmAlgoritm->addSeparator();
    pmHideSimb = pmAlgoritm->addAction(U("Скрыть буквы"));
    pmHideSimb->setObjectName("pmHideSimb");
    pmHideSimb->setCheckable(true);
    connect(pmHideSimb, &QAction::triggered, this, [this] {
        session_->ToggleHideLetters();
        SyncMenu();
        // Hiding or showing letters changes the cells the view shows, so the picture is repainted
        // at once.
        picture_->update();
    });
    SyncMenu();
}

void ComposeWindow::SyncMenu() {
    QAction* rule = pmRules[static_cast<int>(session_->Rule())];
    rule->setChecked(true);
    pmAlgoritm->setDefaultAction(rule);
    pmDirect->setText(ToQ(session_->DirectionCaption()));
    pmHideSimb->setChecked(session_->LettersHidden());
}

void ComposeWindow::Open(const TGrat& grat, const TScanLayout* layout) {
    ResetUi();
    // A null layout means a crossword; a scanword always comes with its layout.
    const bool crossword = layout == nullptr;
    setWindowTitle(U(crossword ? "Составление кроссворда" : "Составление сканворда"));
    pgsbrMake->setToolTip(U(crossword ? "% составления кроссворда" : "% составления сканворда"));
    // Client area: the grid plus one pixel for the last line, and the progress bar below it. A
    // small grid gets a window wide enough for its caption (the picture centred), which a window
    // manager would otherwise cut to "…".
    const int w = cell_ * grat.width + 1;
    const int h = cell_ * grat.height + 1;
    const int captionWidth =
        QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleBarRoom;
    const int width = std::max(w, captionWidth);
    // If the caption is wider than the grid, the picture sits centred, with (width − w) / 2 pixels
    // on each side.
    picture_->setGeometry((width - w) / 2, 0, w, h);
    pgsbrMake->setGeometry(0, h, width, pgsbrMake->height());
    setFixedSize(width, h + pgsbrMake->height());
    PlaceAtCorner(this, ScreenCorner::TopRight);
    show();
    const bool ok = session_->Open(grat, layout);
    lastPhase_ = session_->Phase();
    SyncMenu();
    Refresh();
    if (!ok) {
        // The window cannot go on: it closes as soon as it is drawn.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Polling starts only after a successful Open.
    timer_->start();
}

void ComposeWindow::Drain() {
    if (!session_->Poll()) return;
    const ComposePhase phase = session_->Phase();
    // Only the switch from Composing to Finished restores and raises the window. Later ticks
    // already see Finished in lastPhase_, so the user is not pulled back again.
    if (phase == ComposePhase::Finished && lastPhase_ == ComposePhase::Composing) {
        if (isMinimized()) showNormal();
        raise();
    }
    lastPhase_ = phase;
    Refresh();
}

void ComposeWindow::Refresh() {
    const ComposeView& v = session_->View();
    setWindowTitle(ToQ(v.caption));
    pgsbrMake->setValue(v.progress);
    picture_->setVisible(v.gridVisible);
    pgsbrMake->setVisible(v.gridVisible);
    // The four folder widgets appear and vanish together with the view's folderChoice flag.
    for (QWidget* w : {static_cast<QWidget*>(lblName), static_cast<QWidget*>(lstbxName),
                       static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnNewFolder)})
        w->setVisible(v.folderChoice);
    picture_->update();
}

void ComposeWindow::ShowFolderChoice() {
    filling_ = true;
    lstbxName->clear();
    for (const std::string& name : session_->View().folders)
        lstbxName->addItem(ToQ(name));
    // Still inside the filling_ guard, so selecting the session's own row does not echo back
    // through SelectFolder.
    lstbxName->setCurrentRow(session_->View().selected);
    filling_ = false;
    Refresh();
    // Example: with a caption narrower than 220 pixels, the list is 204 wide and each button is
    // (220 − 24) / 2 = 98 wide, the second starting at x = 114.
    const int fw = std::max(
        kFolderWidth, QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleBarRoom);
    lblName->setGeometry(8, 6, fw - 16, 18);
    lstbxName->setGeometry(8, 26, fw - 16, 200);
    btnOk->setGeometry(8, 234, (fw - 24) / 2, 26);
    btnNewFolder->setGeometry(16 + (fw - 24) / 2, 234, (fw - 24) / 2, 26);
    setFixedSize(fw, 268);
    PlaceAtCorner(this, ScreenCorner::TopRight);
    lstbxName->setFocus();
}

void ComposeWindow::ChooseFolder() {
    // Return, a double click or OK may arrive in other phases; they are ignored there.
    if (session_->Phase() != ComposePhase::FolderChoice) return;
    if (session_->Choose()) close();
}

void ComposeWindow::NewFolder() {
    session_->NewFolder();
    ShowFolderChoice();
}

void ComposeWindow::PlaceMessage(MsgBoxRequest& req) {
    // The box's width is known only once it is laid out for this text.
    int boxWidth = 300;
    if (auto* box = dynamic_cast<MessageBoxDialog*>(&dialogs_)) {
        // Prepare lays the box out for this text, so the width read next fits it.
        box->Prepare(req);
        boxWidth = box->width();
    }
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 800, 600);
    const QRect client = geometry();
    // Gets the frame's left edge and width, the client top, the box width and the screen's
    // exclusive right edge, and returns the box's top-left corner.
    const MsgPos pos = ComposeMsgPosition(frameGeometry().left(), frameGeometry().width(), client.top(),
                                          boxWidth, screenRect.right() + 1);
    req.left = pos.left;
    req.top = pos.top;
}

void ComposeWindow::ResetUi() {
    filling_ = true;
    lstbxName->clear();
    filling_ = false;
    pgsbrMake->setValue(0);
    Refresh();
}

void ComposeWindow::closeEvent(QCloseEvent* e) {
    // An Idle session lets the window close without asking.
    if (session_->Phase() != ComposePhase::Idle) {
        if (isMinimized()) showNormal();
        const CloseOutcome out = session_->RequestClose();
        if (out == CloseOutcome::Stay) {
            e->ignore();
            return;
        }
        // Instead of closing, the window turns into the folder list; ChooseFolder closes it later
        // once the session accepts a choice.
        if (out == CloseOutcome::FolderChoice) {
            e->ignore();
            ShowFolderChoice();
            return;
        }
        // Only when the session lets the window go is it closed before the UI resets.
        session_->Close();
    }
    timer_->stop();
    // Resetting lastPhase_ stops a stale Composing value from raising the window early on the next
    // Open.
    lastPhase_ = ComposePhase::Idle;
    ResetUi();
    e->accept();
    Q_EMIT closed();
}

void ComposeWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool ComposeWindow::event(QEvent* e) {
    // Ctrl+Tab would otherwise move the focus between the window's own controls.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            (k->modifiers() & Qt::ControlModifier)) {
            // The builder window is chosen if it is visible, otherwise the main window. The key is
            // consumed even when neither exists.
            QWidget* target = builder_ && builder_->isVisible() ? builder_.data() : mainWindow_.data();
            if (target) target->activateWindow();
            return true;
        }
    }
    return QWidget::event(e);
}

bool ComposeWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lstbxName && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // These keys choose the folder instead of doing the list's default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ChooseFolder();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void ComposeWindow::contextMenuEvent(QContextMenuEvent* e) {
    // No menu while the grid is hidden, which happens during the folder choice.
    if (!session_->View().gridVisible) return;
    SyncMenu();
    pmAlgoritm->popup(e->globalPos());
}

} // namespace vez
