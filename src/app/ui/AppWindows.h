// The program's windows, created once at start-up and joined to the main window's commands.
// The program and the window tests build the same set.
#pragma once

#include "app/AppState.h"
#include "app/MainLogic.h"
#include "platform/SoundPlayer.h"
#include "app/Startup.h"
#include "compose/ComposeSession.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/Sounds.h"

#include <QPoint>
#include <memory>
#include <optional>

namespace vez {

class MainWindow;
class ComposeWindow;
class StoreBrowserWindow;
class GridEditorWindow;
class ScanBuilderWindow;
class PuzzlePicker;
class PuzzlePickerDialog;
class PictureSession;
class PrintService;
class PictureWindow;
class DictionaryWindow;
class QtClipboard;
class DocumentBrowserWindow;
class HeaderTemplates;
class ReworkWindow;
class SolveWindow;
class SettingsWindow;
class ScanSettingsWindow;
class HelpWindow;
class HelpKey;

class AppWindows {
public:
    AppWindows(AppState& state, Dialogs& dialogs, Sounds& sounds, SoundPlayer& player, Busy& busy);
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    // Start-up in its order; false when the program must end (no settings file).
    bool Start();

    MainLogic& Logic() { return *logic_; }
    MainWindow& Main() { return *frmMain_; }
    StoreBrowserWindow& Resh() { return *frmResh_; }
    ComposeWindow& Make() { return *frmMake_; }
    GridEditorWindow& FormResh() { return *frmFormResh_; }
    ScanBuilderWindow& Scan() { return *frmScan_; }
    PuzzlePickerDialog& Num() { return *frmNum_; }
    PictureWindow& Ris() { return *frmRis_; }
    PrintService& Printing() { return *printService_; }
    DictionaryWindow& Dict() { return *frmDict_; }
    DocumentBrowserWindow& View() { return *frmView_; }
    ReworkWindow& Remake() { return *frmRemake_; }
    SolveWindow& Solve() { return *frmSolve_; }
    SettingsWindow& Set() { return *frmSet_; }
    ScanSettingsWindow& SetScan() { return *frmSetScan_; }
    HelpWindow& Help() { return *frmHelp_; }

private:
    void Wire();
    void WireSolve();
    bool RunDictCheck(); // the dictionary check with the main window's progress bar
    // The settings window of a mode (crossword or scanword), modal.
    void OpenSettings(bool cros);
    // The settings of the current mode, from a window of either mode (japanese: none).
    void OpenModeSettings();

    AppState& state_;
    Dialogs& dialogs_;
    Sounds& sounds_;
    SoundPlayer& player_;
    Busy& busy_;
    std::unique_ptr<MainLogic> logic_;
    std::unique_ptr<MainWindow> frmMain_;
    std::optional<QPoint> mainPos_; // where the main window stood when the grid editor hid it
    std::unique_ptr<StoreBrowserWindow> frmResh_;
    std::unique_ptr<ComposeWindow> frmMake_;
    std::unique_ptr<GridEditorWindow> frmFormResh_;
    std::unique_ptr<ScanBuilderWindow> frmScan_;
    std::unique_ptr<PuzzlePicker> numCore_;
    std::unique_ptr<PuzzlePickerDialog> frmNum_;
    std::unique_ptr<PictureSession> risSession_;
    std::unique_ptr<PrintService> printService_;
    std::unique_ptr<PictureWindow> frmRis_;
    std::unique_ptr<DictionaryWindow> frmDict_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<HeaderTemplates> headerCore_;
    std::unique_ptr<DocumentBrowserWindow> frmView_;
    std::unique_ptr<ReworkWindow> frmRemake_;
    std::unique_ptr<SolveWindow> frmSolve_;
    std::unique_ptr<SettingsWindow> frmSet_;
    std::unique_ptr<ScanSettingsWindow> frmSetScan_;
    std::unique_ptr<HelpWindow> frmHelp_;
    std::unique_ptr<HelpKey> helpKey_;
};

} // namespace vez
