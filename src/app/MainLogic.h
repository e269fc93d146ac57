// The main window's decisions: its menu as each mode shows it, the commands and the checks they make
// before handing over to another window, the passed time, the tool bar switch and the exit rules.
// Windows that other units build are reached through MainHooks; a command whose hooks are not set
// is unavailable (its item disabled).
#pragma once

#include "app/AppState.h"
#include "model/DocLibrary.h"
#include "model/Grat.h"
#include "platform/Busy.h"
#include "platform/Dialogs.h"
#include "platform/Sounds.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vez {

// What the grid storage window hands back for a composition: the picked shape as the compose grid,
// and a text naming the cell and its storage.
struct ComposeGrid {
    TGrat grat;
    std::string source; // Windows-1251
};

// The four pictures; the window code of a picture is 80 + kind, of its printout 90 + kind.
enum class PictureKind { Cros = 1, Answers = 2, Lettice = 3, GratAnswers = 4 };

// What a picture or print command hands to the picture window. The window code (81 … 84, 91 … 94)
// says the same; the answers list in AppState gives the answers documents when it has entries.
struct PictureRequest {
    PictureKind kind = PictureKind::Cros;
    bool print = false;
    std::optional<DocPick> doc; // none for answers drawn from the answers list
    std::string caption;        // Windows-1251
};

struct MainHooks {
    // Compose in crossword mode. The window code is already 12. Shows the grid storage window
    // modally with this title (hiding the main window meanwhile); the picked cell, or nullopt when
    // the user cancelled.
    std::function<std::optional<ComposeGrid>(const std::string& title)> PickStorageCell;
    // Opens the compose window on the picked grid (the window code is 0 and the progress bar shown).
    // The compose window sets AppState::ComposeOpen while it is open and clears it when it closes.
    std::function<void(const ComposeGrid&)> OpenCompose;
    // Compose in scanword mode (window code 10). The builder keeps AppState::ScanBuilderOpen.
    std::function<void()> OpenScanBuilder;
    std::function<void()> CloseScanBuilder;
    std::function<void()> FocusCompose;
    std::function<void()> FocusScanBuilder;

    // The puzzle picker titled `title`, looking in the library of the current mode.
    std::function<std::optional<DocPick>(const std::string& title)> PickDocument;
    std::function<void(const DocPick&, const std::string& title)> OpenRework;
    std::function<void(const DocPick&, const std::string& title)> OpenSolve;
    std::function<void(const std::string& title)> OpenBrowser;
    // The dictionary check; true when it passed.
    std::function<bool()> RunDictCheck;
    // Refreshes the word counts and opens the word list and the dictionary window.
    std::function<void()> OpenDictionary;
    std::function<void()> OpenGridEditor;
    std::function<void()> OpenSettings;     // crossword settings
    std::function<void()> OpenScanSettings; // scanword settings
    std::function<void()> OpenHelp;
    // Opens the picture window on the request (hiding the main window); in print mode its opening
    // prints.
    std::function<void(const PictureRequest&)> OpenPicture;
    // The system's print dialog, to choose and set up the printer.
    std::function<void()> PrinterSetup;
};

enum class MainCommand { Make, ReMake, View, Solve, Dict, Resh, Param, Help, Exit };

// The menu items that change with the mode. Captions are Windows-1251 with '&' before the accelerator.
struct MainMenu {
    std::string crosCaption;     // mmCros
    bool reshVisible = true;     // mmResh, tbtnResh
    std::string risFirst;        // first item of the picture menu
    std::string printFirst;      // first item of the print menu
    std::string popupRisFirst;   // first item of the tool bar's picture popup
    std::string popupPrintFirst; // first item of the tool bar's print popup
    bool letticeVisible = true;  // the "empty grid" items
    std::string checkedMode;     // the mode whose item carries the check mark
};

// "2ч 05м", and from one day on "1д 2ч 00м"; seconds are dropped.
std::string PassedTimeText(std::chrono::seconds elapsed);

class MainLogic {
  public:
    MainLogic(AppState& state, Dialogs& dialogs, Sounds& sounds, Busy& busy, MainHooks hooks = {});

    AppState& State() { return state_; }
    MainHooks& Hooks() { return hooks_; }
    const MainMenu& Menu() const { return menu_; }

    // Puts the menu in the state of the current mode (after start-up read the settings).
    void ApplyStateMode();

    // The command can run in the current mode with the windows that exist.
    bool Available(MainCommand c) const;
    // The mode items can be used: neither the compose window nor the scanword builder is open.
    bool ModeItemsEnabled() const;
    std::string PassedTime(std::chrono::system_clock::time_point now) const;

    // A mode item: switches the menus and writes the mode to the settings file at once. Refused
    // while the mode items are disabled.
    bool SwitchMode(std::string_view kind);

    void Compose();
    void Rework();
    void View();
    void Solve();
    void Dict();
    void GridEditor();
    void Parameters();
    void Help();
    // Ctrl+Tab: to the compose window if it is open, else to the scanword builder if it is open.
    void CtrlTab();
    // F9 or the right mouse button: shows or hides the tool bar, written at once. Returns the new state.
    bool ToggleToolBar();
    bool ToolBarVisible() const { return state_.settings.ShowPanelMenu; }
    // Exit, Esc or closing the window: true when the program may end now.
    bool QueryExit();
    // Picture and print commands. Only the crossword and its answers are drawn so far.
    bool PictureAvailable(PictureKind kind, bool print) const;
    void Picture(PictureKind kind, bool print);
    // Opening the picture or print menu: an answers list of the other mode is emptied.
    void PictureMenuOpened();
    void PrinterSetup();

    // The main window is shown again after another window: reports a failed picture.
    void OnShownAgain();

  private:
    void ApplyMode(std::string_view kind);
    std::string KindWord(const char* cros, const char* scan) const;
    // A settings key written at once, under the program folder's lock (busy: a message, no write).
    void WriteAtOnce(const std::function<void()>& write);
    // The checks on a picked document's first line; false after the message.
    bool CheckPickedDoc(const DocPick& pick);

    AppState& state_;
    Dialogs& dialogs_;
    Sounds& sounds_;
    Busy& busy_;
    MainHooks hooks_;
    MainMenu menu_;
};

} // namespace vez
