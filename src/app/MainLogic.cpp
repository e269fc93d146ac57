/*
 * Implements MainLogic. The constructor builds the design-time menu and applies the mode held in
 * AppState. Each command checks Available, keeps AppState::windowCode set while another window
 * works, and hands over through MainHooks. Compose, Solve and Picture set a pick code around the
 * picker and return to wc::Main before setting the working code. Mode and tool bar changes go into
 * AppState first and are then written to the settings file under the folder lock.
 */
#include "app/MainLogic.h"

#include "grids/GridStore.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>

namespace vez {
namespace {

// Caption of the exit question and the failed-picture message; it goes through ru where it is
// used.
const char* const kProgramCaption = " Программа \"Вездар\"";

// The menu as the window is built, before any mode is applied.
MainMenu DesignMenu() {
    MainMenu m;
    m.crosCaption = ru(" &Кроссворд ");
    m.risFirst = m.printFirst = ru("&Кроссворда...");
    m.popupRisFirst = m.popupPrintFirst = ru("Кроссворда...");
    // Fields not set here keep the MainMenu defaults, so reshVisible and letticeVisible start
    // true. An unrecognised stored CrosKind is refused by ApplyMode, which leaves this crossword
    // menu checked while the commands still take their scanword branch.
    m.checkedMode = kModeCros;
    return m;
}

bool IsMode(std::string_view kind) {
    // Exact, case-sensitive comparison against the three stored mode texts.
    return kind == kModeCros || kind == kModeScan || kind == kModeJapan;
}

// The first line of a document, without its line end; empty when it cannot be read.
std::string FirstLine(const fs::path& p) {
    const auto bytes = ReadFileBytes(p, kMaxDocumentBytes);
    if (!bytes) return {};
    // With no line end, find_first_of gives npos and substr takes the whole text.
    return bytes->substr(0, bytes->find_first_of("\r\n"));
}

} // namespace

std::string PassedTimeText(std::chrono::seconds elapsed) {
    // A negative elapsed time, such as a clock set back, shows as zero. Hours are not padded and
    // minutes are padded to two digits. For example, 93784 s gives 1 day with a rest of 7384 s,
    // which is 2 h and 184 s, so 3 min: "1д 2ч 03м".
    const long long s = std::max<long long>(0, elapsed.count());
    const long long days = s / 86400;
    const long long rest = s % 86400;
    const long long minutes = rest % 3600 / 60;
    std::string text = std::to_string(rest / 3600) + ru("ч ") + (minutes < 10 ? "0" : "") +
                       std::to_string(minutes) + ru("м");
    return days >= 1 ? std::to_string(days) + ru("д ") + text : text;
}

MainLogic::MainLogic(AppState& state, Dialogs& dialogs, Sounds& sounds, Busy& busy, MainHooks hooks)
    : state_(state), dialogs_(dialogs), sounds_(sounds), busy_(busy), hooks_(std::move(hooks)) {
    // Menu() is therefore valid as soon as the object exists.
    ApplyStateMode();
}

void MainLogic::ApplyStateMode() {
    // The menu is rebuilt from the design state first because the japanese branch of ApplyMode
    // leaves the picture and empty-grid items untouched, so they show the crossword texts after
    // this call.
    menu_ = DesignMenu();
    ApplyMode(state_.CrosKind);
}

void MainLogic::ApplyMode(std::string_view kind) {
    // An unknown kind leaves the menu as it is.
    if (!IsMode(kind)) return;
    menu_.checkedMode = std::string(kind);
    if (kind == kModeCros) {
        menu_.crosCaption = ru(" &Кроссворд ");
        menu_.reshVisible = true;
        menu_.risFirst = menu_.printFirst = ru("&Кроссворда...");
        menu_.popupRisFirst = menu_.popupPrintFirst = ru("Кроссворда...");
        menu_.letticeVisible = true;
    } else if (kind == kModeScan) {
        menu_.crosCaption = ru(" С&канворд ");
        menu_.reshVisible = false;
        menu_.risFirst = menu_.printFirst = ru("&Сканворда...");
        menu_.popupRisFirst = ru("Сканворда...");
        menu_.popupPrintFirst = ru("Сканворда");
        menu_.letticeVisible = false;
    } else {
        // The japanese mode changes only the caption and the grid editor; the picture items keep
        // whatever the previous mode gave them.
        menu_.crosCaption = ru("Яп. &кроссворд");
        menu_.reshVisible = true;
    }
}

std::string MainLogic::KindWord(const char* cros, const char* scan) const {
    return ru(state_.IsCros() ? cros : scan);
}

bool MainLogic::Available(MainCommand c) const {
    // In japanese mode Make and Param report available without any hook, but Compose and
    // Parameters return at once in that mode.
    const bool japan = state_.CrosKind == kModeJapan;
    switch (c) {
    case MainCommand::Make:
        if (japan) return true;
        if (state_.IsCros()) return hooks_.PickStorageCell && hooks_.OpenCompose;
        return bool(hooks_.OpenScanBuilder);
    case MainCommand::ReMake:
        return hooks_.PickDocument && hooks_.OpenRework;
    case MainCommand::View:
        return bool(hooks_.OpenBrowser);
    case MainCommand::Solve:
        return hooks_.PickDocument && hooks_.OpenSolve;
    case MainCommand::Dict:
        // The check hook is needed only while the dictionary has not passed a check in this run.
        return hooks_.OpenDictionary && (state_.dict.DictReady || hooks_.RunDictCheck);
    case MainCommand::Resh:
        return bool(hooks_.OpenGridEditor);
    case MainCommand::Param:
        if (japan) return true;
        return state_.IsCros() ? bool(hooks_.OpenSettings) : bool(hooks_.OpenScanSettings);
    case MainCommand::Help:
        return bool(hooks_.OpenHelp);
    case MainCommand::Exit:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool MainLogic::ModeItemsEnabled() const {
    return !state_.composeOpen && !state_.scanBuilderOpen;
}

std::string MainLogic::PassedTime(std::chrono::system_clock::time_point now) const {
    // duration_cast truncates to whole seconds.
    return PassedTimeText(std::chrono::duration_cast<std::chrono::seconds>(now - state_.startTime));
}

void MainLogic::WriteAtOnce(const std::function<void()>& write) {
    // The choice holds for this run either way; when another copy of the program keeps the folder
    // busy the user learns that it was not remembered.
    ProgramFolderLock lock(state_.IniPath().parent_path());
    if (!lock) {
        ShowBusy(dialogs_);
        return;
    }
    // The write runs while the lock is held, and the lock is released when the function returns.
    write();
}

bool MainLogic::SwitchMode(std::string_view kind) {
    // Refused while the compose window or scanword builder is open.
    if (!IsMode(kind) || !ModeItemsEnabled()) return false;
    ApplyMode(kind);
    state_.CrosKind = std::string(kind);
    state_.settings.CrosScan = std::string(kind);
    // The menu and both in-memory copies already hold the new mode, so true is returned even when
    // a busy folder stops the file write.
    WriteAtOnce([&] { WriteCrosScan(state_.IniPath(), kind); });
    return true;
}

void MainLogic::Compose() {
    if (!Available(MainCommand::Make) || state_.CrosKind == kModeJapan) return;
    if (!state_.IsCros()) {
        // This code stays set after the builder opens; nothing here returns it to Main.
        state_.windowCode = wc::Compose;
        hooks_.OpenScanBuilder();
        return;
    }
    const std::string caption = ru(" Отмена составления кроссворда");
    if (state_.composeOpen) {
        dialogs_.Show(ru("Составление предыдущего\rкроссворда еще продолжается. "), caption, kBtnOK, kBtnOK,
                      kIconInfo);
        return;
    }
    // Storage 1, or the old single storage that the storage window converts when it opens.
    std::error_code ec;
    // The error_code overloads make a filesystem error count as "not found" instead of throwing.
    if (!fs::exists(StorePath(state_.programFolder, 1), ec) && !fs::exists(OldStorePath(state_.programFolder), ec)) {
        dialogs_.Show(ru("Не найден файл решеток кроссворда\r\"CROS\\GratCROS1.bmp\""), caption, kBtnOK,
                      kBtnOK, kIconWarn);
        return;
    }
    state_.windowCode = wc::ComposePick;
    const auto pick = hooks_.PickStorageCell(ru("Выбрать ячейку для составления кроссворда"));
    // Back in the main window whatever was picked, so that shared windows do not take a cancelled
    // pick for one in progress.
    state_.windowCode = wc::Main;
    // A cancelled pick, or a grid smaller than 2 in either direction, ends the command without a
    // message.
    if (!pick || pick->grat.width < 2 || pick->grat.height < 2) return;
    // The progress maximum is 100 only while OpenCompose runs and is reset to 0 once it returns.
    busy_.SetProgressMax(100);
    hooks_.OpenCompose(*pick);
    busy_.SetProgressMax(0);
}

void MainLogic::Rework() {
    if (!Available(MainCommand::ReMake)) return;
    state_.windowCode = wc::ReworkPick;
    const auto pick =
        hooks_.PickDocument(KindWord("Выбрать кроссворд для доработки", "Выбрать сканворд для доработки"));
    if (!pick) {
        state_.windowCode = wc::Main;
        return;
    }
    // Unlike Solve, the code goes straight from the pick code to Rework, and the document's first
    // line is not checked.
    state_.windowCode = wc::Rework;
    hooks_.OpenRework(*pick,
                      KindWord("Доработка кроссворда ", "Доработка сканворда ") + UpperCase(pick->fileName));
}

void MainLogic::View() {
    if (!Available(MainCommand::View)) return;
    // Browse stays set after the browser opens.
    state_.windowCode = wc::Browse;
    hooks_.OpenBrowser(KindWord("Просмотр кроссвордов", "Просмотр сканвордов"));
}

void MainLogic::Solve() {
    if (!Available(MainCommand::Solve)) return;
    state_.windowCode = wc::SolvePick;
    const auto pick = hooks_.PickDocument(
        KindWord("Выбрать кроссворд для разгадывания", "Выбрать сканворд для разгадывания"));
    state_.windowCode = wc::Main;
    // Main is already restored, so a rejected document leaves the main window in charge.
    if (!pick || !CheckPickedDoc(*pick)) return;
    state_.windowCode = wc::Solve;
    hooks_.OpenSolve(*pick,
                     ru("Разгадываем ") + KindWord("кроссворд ", "сканворд ") + UpperCase(pick->fileName));
}

bool MainLogic::CheckPickedDoc(const DocPick& pick) {
    const std::string line = FirstLine(pick.path);
    const std::string caption = ru(" Выход из режима");
    // rfind(x, 0) == 0 is a prefix test. An unreadable file gives an empty line and the "not a
    // crossword" message. "XAS…" fails the test, "AS.1" is reported as unfinished, and "ASX"
    // passes.
    if (line.rfind("AS", 0) != 0) {
        dialogs_.Show(ru("Это не ") + KindWord("кроссворд !", "сканворд !"), caption, kBtnOK, kBtnOK,
                      kIconInfo);
        return false;
    }
    if (line.rfind("AS.", 0) == 0) {
        dialogs_.Show(KindWord("Кроссворд", "Сканворд") + ru(" не завершен !"), caption, kBtnOK, kBtnOK,
                      kIconInfo);
        return false;
    }
    return true;
}

bool MainLogic::PictureAvailable(PictureKind kind, bool print) const {
    (void)print;
    // Scanword pictures, the empty grid and the grid with answers have no layout yet.
    if (!state_.IsCros() || !hooks_.OpenPicture || !hooks_.PickDocument) return false;
    return kind == PictureKind::Cros || kind == PictureKind::Answers;
}

void MainLogic::PictureMenuOpened() { state_.answers.KeepForMode(state_.CrosKind); }

void MainLogic::Picture(PictureKind kind, bool print) {
    if (!PictureAvailable(kind, print)) return;
    state_.answers.KeepForMode(state_.CrosKind);
    // Counted after KeepForMode, so a list kept for the other mode does not count.
    const int listed = static_cast<int>(state_.answers.entries.size());
    const char* pickTitle = nullptr;
    switch (kind) {
    case PictureKind::Cros:
        pickTitle = print ? (state_.IsCros() ? "Выбрать кроссворд для печати" : "Выбрать сканворд для печати")
                          : (state_.IsCros() ? "Выбрать кроссворд для рисунка" : "Выбрать сканворд для рисунка");
        break;
    case PictureKind::Answers:
        pickTitle = state_.IsCros() ? "Выбрать кроссворд для рисунка ответов"
                                    : (print ? "Выбрать сканворд для печати ответов"
                                             : "Выбрать сканворд для рисунка ответов");
        break;
    // Unreachable after PictureAvailable, which admits only the crossword and its answers.
    default:
        return;
    }
    PictureRequest req;
    req.kind = kind;
    req.print = print;
    // The answers of the list are drawn without asking for a document.
    if (!(kind == PictureKind::Answers && listed > 0)) {
        state_.windowCode = print ? wc::PrintPick : wc::PicturePick;
        req.doc = hooks_.PickDocument(ru(pickTitle));
        state_.windowCode = wc::Main;
        if (!req.doc || !CheckPickedDoc(*req.doc)) return;
    }
    // Empty when the answers come from the list.
    const std::string name = req.doc ? UpperCase(req.doc->fileName) : std::string();
    const std::string verb = ru(print ? "Печать " : "Рисунок ");
    if (kind == PictureKind::Cros) {
        req.caption = verb + KindWord("кроссворда ", "сканворда ") + name;
        // Cleared before the picture window opens, so PictureSession::AnswersUnder asks for the
        // answers under this new picture.
        state_.AnswerChoice.clear(); // a new crossword picture asks for its answers again
    } else {
        // From the list of 3 entries the caption becomes "Рисунок 3 ответов".
        req.caption = req.doc ? verb + ru("ответов ") + name : verb + std::to_string(listed) + ru(" ответов");
    }
    // Cros gives 81 for the picture, and the answers printout gives 90 + 2 = 92, inside
    // wc::FirstPrint … wc::LastPrint.
    state_.windowCode = static_cast<std::uint8_t>((print ? 90 : 80) + static_cast<int>(kind));
    hooks_.OpenPicture(req);
}

void MainLogic::PrinterSetup() {
    // Does nothing when the print dialog hook is not set.
    if (hooks_.PrinterSetup) hooks_.PrinterSetup();
}

void MainLogic::Dict() {
    if (!Available(MainCommand::Dict)) return;
    if (!state_.dict.DictReady) {
        // DictReady becomes true only after a passed check, so after a failed check the next Dict
        // command runs the check again.
        if (!hooks_.RunDictCheck()) return;
        state_.dict.DictReady = true;
    }
    state_.windowCode = wc::Dict;
    hooks_.OpenDictionary();
}

void MainLogic::GridEditor() {
    if (!Available(MainCommand::Resh)) return;
    state_.windowCode = wc::GridEditor;
    hooks_.OpenGridEditor();
}

void MainLogic::Parameters() {
    // Japanese mode opens no settings window.
    if (!Available(MainCommand::Param) || state_.CrosKind == kModeJapan) return;
    if (state_.IsCros())
        hooks_.OpenSettings();
    else
        hooks_.OpenScanSettings();
}

void MainLogic::Help() {
    if (Available(MainCommand::Help)) hooks_.OpenHelp();
}

void MainLogic::CtrlTab() {
    // The compose window takes priority when both are open.
    if (state_.composeOpen) {
        if (hooks_.FocusCompose) hooks_.FocusCompose();
    } else if (state_.scanBuilderOpen) {
        if (hooks_.FocusScanBuilder) hooks_.FocusScanBuilder();
    }
}

bool MainLogic::ToggleToolBar() {
    // The in-memory flag flips even when a busy folder stops the write, so the returned state
    // holds for this run.
    state_.settings.ShowPanelMenu = !state_.settings.ShowPanelMenu;
    WriteAtOnce([&] { WriteShowPanelMenu(state_.IniPath(), state_.settings.ShowPanelMenu); });
    return state_.settings.ShowPanelMenu;
}

bool MainLogic::QueryExit() {
    const std::string caption = ru(kProgramCaption);
    // An open compose window blocks exit outright.
    if (state_.composeOpen) {
        dialogs_.Show(ru("Для выхода из программы\r\nнеобходимо закрыть окно\r\nсоставления ") +
                          KindWord("кроссворда.", "сканворда."),
                      caption, kBtnOK, kBtnOK, kIconInfo);
        return false;
    }
    // The scanword builder is closed before the question, so it stays closed even if the user then
    // cancels.
    if (state_.scanBuilderOpen && hooks_.CloseScanBuilder) hooks_.CloseScanBuilder();
    // Button set 14 with Cancel as the default; only an OK answer lets the program end.
    if (dialogs_.Show(ru("Завершить программу?"), caption, 14, kBtnCancel, kIconQuestion) != kBtnOK)
        return false;
    // Played in ToEnd mode, and only when the sound setting is on.
    if (state_.settings.Sound) sounds_.PlaySoundFile("Exit.wav", PlayMode::ToEnd);
    return true;
}

void MainLogic::OnShownAgain() {
    // Only the error status is consumed; any other status text is kept.
    if (state_.RisStatus != kRisError) return;
    state_.RisStatus.clear();
    // The message is shown only for screen pictures (81 … 84). A failed printout clears the status
    // without a message.
    if (state_.windowCode >= wc::FirstPicture && state_.windowCode <= wc::LastPicture)
        dialogs_.Show(ru("Ошибка вывода в рисунок !"), ru(kProgramCaption), kBtnOK, kBtnOK, kIconWarn);
}

} // namespace vez
