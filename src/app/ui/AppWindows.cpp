/*
 * Builds every window of the program once, each after the objects its constructor takes, then
 * joins them in Wire. MainLogic's hooks open, focus and pick through the windows; most windows
 * hide the main window while open, and their closed signals show it again and reset
 * state_.windowCode to wc::Main. state_ is the shared record: composeOpen and scanBuilderOpen are
 * set when those windows open and cleared on their closed signals. Start runs the start-up
 * sequence, and only when it succeeds does it switch the player, load the header templates and
 * tell the main window that start-up is done.
 */
#include "app/ui/AppWindows.h"

#include "compose/ComposeSession.h"
#include "grids/StoreBrowser.h"
#include "platform/Text.h"

#include "app/ui/MainWindow.h"
#include "app/ui/PictureWindow.h"
#include "app/ui/PrintService.h"
#include "app/ui/PuzzlePickerDialog.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/SettingsWindow.h"
#include "app/PictureSession.h"
#include "browse/HeaderTemplates.h"
#include "browse/ui/DocumentBrowserWindow.h"
#include "compose/ui/ComposeWindow.h"
#include "dictionary/ui/DictionaryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/qt/QtClipboard.h"
#include "rework/ui/ReworkWindow.h"
#include "grids/ui/GridEditorWindow.h"
#include "grids/ui/StoreBrowserWindow.h"
#include "scanword/ui/ScanBuilderWindow.h"
#include "solve/ui/SolveWindow.h"
#include "platform/qt/QtText.h"

#include <QWindow>
#include <QApplication>
#include <QFontMetrics>

namespace vez {

AppWindows::AppWindows(AppState& state, Dialogs& dialogs, Sounds& sounds, SoundPlayer& player, Busy& busy)
    : state_(state), dialogs_(dialogs), sounds_(sounds), player_(player), busy_(busy) {
    // logic_ comes first: MainWindow takes it, and Wire later fills its hooks.
    logic_ = std::make_unique<MainLogic>(state_, dialogs_, sounds_, busy_);
    frmMain_ = std::make_unique<MainWindow>(*logic_);
    frmResh_ = std::make_unique<StoreBrowserWindow>(state_.programFolder, state_.settings, dialogs_, busy_);
    // composeEnv is moved into ComposeWindow below, so its write hook has to be set before that
    // move.
    ComposeEnv composeEnv(state_.programFolder, dialogs_, player_, busy_, state_.DeletedEntries);
    // An open document browser shows a document stored into its folder.
    composeEnv.onDocumentWritten = [this](const std::string& folder) {
        // frmView_ is made later in this constructor; the lambda reads it only when called, and
        // the check skips an empty pointer.
        if (frmView_) frmView_->Refresh(folder);
    };
    frmMake_ = std::make_unique<ComposeWindow>(std::move(composeEnv), state_.settings);
    frmFormResh_ = std::make_unique<GridEditorWindow>(dialogs_, sounds_, busy_, state_.programFolder, state_.settings);
    frmScan_ = std::make_unique<ScanBuilderWindow>(state_.settings, dialogs_, state_.windowCode);
    // numCore_ is declared before frmNum_, so the picker state the dialog refers to is destroyed
    // after the dialog.
    numCore_ = std::make_unique<PuzzlePicker>(state_);
    frmNum_ = std::make_unique<PuzzlePickerDialog>(*numCore_);
    // The answers under a crossword are picked with the picture's own window code (81 or 91).
    risSession_ = std::make_unique<PictureSession>(
        state_, dialogs_, [this](const std::string& title) { return frmNum_->Pick(ToQ(title)); });
    // PictureWindow takes both the picture session and the print service, so both are made before
    // it.
    printService_ = std::make_unique<PrintService>(state_);
    frmRis_ = std::make_unique<PictureWindow>(state_, dialogs_, *risSession_, *printService_);
    clipboard_ = std::make_unique<QtClipboard>();
    // The lambdas read the settings and mode at each call, so the dictionary window follows later
    // changes; DeletedEntries is offered only while the compose window is open, otherwise nullptr.
    frmDict_ = std::make_unique<DictionaryWindow>(DictionaryEnv{
        state_.programFolder, dialogs_, state_.dict.stats, [this] { return state_.settings.OnlyCirillic; },
        [this]() -> std::vector<std::string>* { return state_.composeOpen ? &state_.DeletedEntries : nullptr; },
        [this] { return RunDictCheck(); }, &state_.settings, [this] { return state_.IsCros(); },
        [this] { return state_.settings.PictEditor; }});
    // The templates are read from the ini file only in Start, once RunStartup has found it.
    headerCore_ = std::make_unique<HeaderTemplates>(state_.IniPath(), dialogs_);
    frmView_ = std::make_unique<DocumentBrowserWindow>(state_.programFolder, state_.settings, dialogs_, *headerCore_);
    frmRemake_ = std::make_unique<ReworkWindow>(state_.programFolder, state_.settings, dialogs_, state_.dict.stats, busy_);
    frmSolve_ = std::make_unique<SolveWindow>(
        SolveEnv{state_.programFolder, state_.settings, dialogs_, sounds_, player_, [this] { return state_.CrosKind; }});
    frmSet_ = std::make_unique<SettingsWindow>(state_, dialogs_);
    frmSetScan_ = std::make_unique<ScanSettingsWindow>(state_, dialogs_);
    frmHelp_ = std::make_unique<HelpWindow>();
    helpKey_ = std::make_unique<HelpKey>(*frmHelp_, state_);
    // As an application-wide event filter, HelpKey sees the events of every window, so help can
    // open from any of them.
    qApp->installEventFilter(helpKey_.get());
    Wire();
}

AppWindows::~AppWindows() = default;

void AppWindows::OpenSettings(bool cros) {
    // Both settings windows share the SettingsPages interface; the parent is the main window only
    // while it is visible.
    SettingsPages& w = cros ? static_cast<SettingsPages&>(*frmSet_) : *frmSetScan_;
    w.Open(frmMain_->isVisible() ? frmMain_.get() : nullptr);
}

void AppWindows::OpenModeSettings() {
    // The japanese mode has no settings window, so the command does nothing there.
    if (state_.CrosKind == kModeJapan) return;
    OpenSettings(state_.IsCros());
}

void AppWindows::Wire() {
    // Settings, help and the windows' own settings and help buttons.
    {
        MainHooks& h = logic_->Hooks();
        h.OpenSettings = [this] { OpenSettings(true); };
        h.OpenScanSettings = [this] { OpenSettings(false); };
        h.OpenHelp = [this] { helpKey_->ShowFor(frmMain_.get()); };
        // After either settings window changes the settings, the player follows the Sound setting
        // at once.
        for (SettingsPages* w : {static_cast<SettingsPages*>(frmSet_.get()), static_cast<SettingsPages*>(frmSetScan_.get())})
            w->SetChangedHook([this] { player_.SetSoundsOn(state_.settings.Sound); });
        frmSet_->SetAnswersPicker(
            [this] { frmNum_->Pick(ToQ(ru("Выбрать кроссворды для списка ответов"))); });
        frmRis_->openSettings = [this] { OpenModeSettings(); };
        frmFormResh_->openSettings = [this] { OpenSettings(true); };
        frmFormResh_->openHelp = [this] { helpKey_->ShowFor(frmFormResh_.get()); };
        frmResh_->openSettings = [this] { OpenSettings(true); };
        frmResh_->openHelp = [this] { helpKey_->ShowFor(frmResh_.get()); };
        frmScan_->SetSettingsHook([this] { OpenSettings(false); });
        frmScan_->SetHelpHook([this] { helpKey_->ShowFor(frmScan_.get()); });
    }
    // Ctrl+Tab in the compose window is given the scanword builder and the main window as its
    // targets.
    frmMake_->SetCtrlTabTargets(frmScan_.get(), frmMain_.get());
    WireSolve();

    MainHooks& hooks = logic_->Hooks();
    hooks.PickStorageCell = [this](const std::string& title) -> std::optional<ComposeGrid> {
        // The main window is hidden only while the store browser picks, and is shown again whether
        // or not a cell was chosen.
        frmMain_->hide();
        auto picked = frmResh_->Pick(static_cast<int>(StorePurpose::Compose), ToQ(title));
        frmMain_->show();
        if (!picked) return std::nullopt;
        return ComposeGrid{picked->grat, picked->source};
    };
    hooks.OpenCompose = [this](const ComposeGrid& grid) {
        // composeOpen is set before the refresh and cleared by the compose window's closed handler
        // below.
        state_.composeOpen = true;
        frmMain_->Refresh();
        frmMake_->Open(grid.grat, nullptr);
    };
    QObject::connect(frmMake_.get(), &ComposeWindow::closed, frmMain_.get(), [this] {
        // The compose window may have been opened by the scanword builder, so the builder is told
        // it has closed as well.
        state_.composeOpen = false;
        frmScan_->SetComposeWindowOpen(false);
        frmMain_->Refresh();
    });

    // Scanwords: the builder hands its layout to the same compose window.
    hooks.OpenScanBuilder = [this] {
        state_.scanBuilderOpen = true;
        frmMain_->Refresh();
        frmScan_->show();
        frmScan_->raise();
        frmScan_->activateWindow();
    };
    hooks.CloseScanBuilder = [this] { frmScan_->close(); };
    hooks.FocusScanBuilder = [this] {
        frmScan_->raise();
        frmScan_->activateWindow();
    };
    QObject::connect(frmScan_.get(), &ScanBuilderWindow::closed, frmMain_.get(), [this] {
        state_.scanBuilderOpen = false;
        frmMain_->Refresh();
    });
    // The builder passes its layout by pointer; the main window's compose path passes nullptr
    // instead.
    frmScan_->SetComposeHook([this](const TGrat& grat, const TScanLayout& layout) {
        state_.composeOpen = true;
        frmScan_->SetComposeWindowOpen(true);
        frmMain_->Refresh();
        frmMake_->Open(grat, &layout);
    });
    frmScan_->SetCtrlTabHook([this] {
        // Ctrl+Tab from the builder goes to the compose window while it is open, otherwise to the
        // main window.
        QWidget* target = state_.composeOpen ? static_cast<QWidget*>(frmMake_.get()) : frmMain_.get();
        target->raise();
        target->activateWindow();
    });
    hooks.FocusCompose = [this] {
        frmMake_->raise();
        frmMake_->activateWindow();
    };

    hooks.PickDocument = [this](const std::string& title) { return frmNum_->Pick(ToQ(title)); };
    hooks.OpenPicture = [this](const PictureRequest& req) {
        // The main window stays hidden until the picture window's closed signal below.
        frmMain_->hide();
        frmRis_->Open(req, frmMain_.get());
    };
    hooks.PrinterSetup = [this] { printService_->Setup(frmMain_.get()); };
    QObject::connect(frmRis_.get(), &PictureWindow::closed, frmMain_.get(), [this] {
        // The main window reports a failed picture by the window code, so it is reset afterwards.
        frmMain_->show();
        state_.windowCode = wc::Main;
    });

    // The document browser hides the main window while it is open.
    hooks.OpenBrowser = [this](const std::string& title) {
        frmMain_->hide();
        frmView_->Open(state_.CrosKind, ToQ(title));
    };
    // The browser's settings button goes through the main hooks, set earlier in Wire, so it opens
    // the same settings window as the main menu.
    frmView_->SetSettingsHook([this](bool cros) {
        MainHooks& h = logic_->Hooks();
        if (cros && h.OpenSettings) h.OpenSettings();
        if (!cros && h.OpenScanSettings) h.OpenScanSettings();
    });
    QObject::connect(frmView_.get(), &DocumentBrowserWindow::closed, frmMain_.get(), [this] {
        state_.windowCode = wc::Main;
        frmMain_->show();
    });

    // Rework: the repeat index is built with the main window's progress bar; the main window hides
    // once the rework window stands.
    hooks.OpenRework = [this](const DocPick& pick, const std::string& title) {
        frmRemake_->Open(state_.CrosKind, pick, ToQ(title));
        frmMain_->hide();
    };
    frmRemake_->SetWholeListHook([this](const std::vector<std::array<std::string, 3>>& rows, const QString& caption) {
        // The rework window's whole list is shown in the dictionary's word list window.
        frmDict_->wordList().ShowTable(rows, caption);
    });
    frmRemake_->SetSettingsHook([this](bool cros) {
        MainHooks& h = logic_->Hooks();
        if (cros && h.OpenSettings) h.OpenSettings();
        if (!cros && h.OpenScanSettings) h.OpenScanSettings();
    });
    QObject::connect(frmRemake_.get(), &ReworkWindow::closed, frmMain_.get(), [this] {
        state_.windowCode = wc::Main;
        frmMain_->show();
    });

    FormEditorHooks& editorHooks = frmFormResh_->Editor().Hooks();
    editorHooks.saveToStorage = [this](const TGratShape& shape) {
        // For saving, the shape is passed to the store browser by pointer; the correction pick
        // below passes none.
        frmResh_->Pick(static_cast<int>(StorePurpose::Save), ToQ(ru("Выбрать ячейку для записи решетки")), &shape);
    };
    editorHooks.pickForCorrection = [this]() -> std::optional<TGratShape> {
        auto picked =
            frmResh_->Pick(static_cast<int>(StorePurpose::Correction), ToQ(ru("Выбрать ячейку для коррекции решетки")));
        // Either no pick or a pick without a shape gives nullopt.
        if (!picked || !picked->shape) return std::nullopt;
        return picked->shape;
    };
    // The generator holds a running composition while it works and lets it go on afterwards.
    editorHooks.pauseComposition = [this] {
        // false when nothing is composing; true only after the running composition has been
        // paused.
        if (!frmMake_->IsComposing()) return false;
        frmMake_->Session().PauseEngine();
        return true;
    };
    editorHooks.resumeComposition = [this] { frmMake_->Session().ResumeEngine(); };
    hooks.OpenGridEditor = [this] {
        // The grid editor takes the compose window's current cell size each time it opens.
        frmFormResh_->SetSquareSize(frmMake_->CellSize());
        // A window shown again after a hide is placed anew by the window manager unless the
        // program asks for its place: the main window comes back where the user left it.
        mainPos_ = frmMain_->geometry().topLeft();
        frmMain_->hide();
        frmFormResh_->Open();
    };
    // Dictionary mode: the main window hides while the dictionary window is open.
    hooks.RunDictCheck = [this] { return RunDictCheck(); };
    hooks.OpenDictionary = [this] {
        frmMain_->hide();
        frmDict_->Open();
    };
    QObject::connect(frmDict_.get(), &DictionaryWindow::closed, frmMain_.get(), [this] {
        state_.windowCode = wc::Main;
        frmMain_->show();
    });
    QObject::connect(frmFormResh_.get(), &GridEditorWindow::closed, frmMain_.get(), [this] {
        state_.windowCode = wc::Main;
        // The client area's position through the native window: it marks the place as the
        // program's choice, so the window manager keeps it (a plain move to the remembered,
        // unchanged position would send nothing).
        if (mainPos_ && frmMain_->windowHandle()) frmMain_->windowHandle()->setPosition(*mainPos_);
        frmMain_->show();
    });
}

void AppWindows::WireSolve() {
    // The solve window hides the main window while it is open.
    logic_->Hooks().OpenSolve = [this](const DocPick& pick, const std::string& title) {
        frmMain_->hide();
        frmSolve_->Open(pick, ToQ(title));
    };
    frmSolve_->openSettings = [this] {
        MainHooks& h = logic_->Hooks();
        if (state_.IsCros() && h.OpenSettings) h.OpenSettings();
        if (!state_.IsCros() && h.OpenScanSettings) h.OpenScanSettings();
    };
    QObject::connect(frmSolve_.get(), &SolveWindow::closed, frmMain_.get(), [this] {
        state_.windowCode = wc::Main;
        frmMain_->show();
    });
}

bool AppWindows::RunDictCheck() {
    // The status is reset before each check.
    state_.dict.DictCheckStatus = 0;
    const QFontMetrics fm(QApplication::font());
    // Text widths come from the application font's metrics, which the lambda captures by value.
    DictCheckEnv env{dialogs_, *clipboard_, busy_, [fm](std::string_view s) { return fm.horizontalAdvance(ToQ(s)); }};
    // A negative result from CheckDictionary counts as a failure.
    return CheckDictionary(state_.programFolder, state_.dict, env) >= 0;
}

bool AppWindows::Start() {
    // The picture-area size is asked through the main window only when RunStartup calls it, after
    // the settings are read.
    const StartupEnv env{dialogs_, sounds_, std::chrono::system_clock::now(),
                         [this](const AppState& s) { return frmMain_->PictureAreaSize(s); },
                         [this](const fs::path& p) { return frmMain_->LoadPicture(p); }};
    // On End the player, the header templates and the main window are left untouched.
    if (RunStartup(state_, env) == StartupOutcome::End) return false;
    // The player takes the Sound value after RunStartup, which may have forced it off.
    player_.SetSoundsOn(state_.settings.Sound);
    headerCore_->Load();
    frmMain_->StartupDone();
    return true;
}

} // namespace vez
