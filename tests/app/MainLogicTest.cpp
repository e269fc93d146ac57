/*
 * Tests the main window's logic by running its commands over a temporary program folder and
 * checking what the logic does in response. The checks cover which hooks it calls, the window code
 * in effect at each call, which message boxes it shows and what it writes to the settings file.
 * Each test builds a Fixture whose hooks log every call as a line, so a whole command is checked
 * by comparing the log with a list. Message boxes are scripted in advance on FakeDialogs, and
 * AllConsumed shows that each expected box was shown. Mode strings, titles and messages come from
 * the logic in CP1251 and are converted to UTF-8 before they are compared.
 */
#include "app/MainLogic.h"
#include "app/Startup.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using namespace std::chrono_literals;
using test::FakeBusy;
using test::FakeDialogs;
using test::FakeSounds;
using test::TempHome;

// The title of the program's own message boxes (the exit question, the picture error), leading
// space included.
const char* const kProgram = " Программа \"Вездар\"";

// A main window's logic over a temporary program folder with a settings file, every hook recording
// what it was asked and the window code it saw.
struct Fixture {
    // Owns the temporary program folder; the settings file and every document a test writes live
    // under it.
    TempHome home;
    FakeDialogs dialogs;
    FakeSounds sounds;
    FakeBusy busy;
    AppState state;
    std::vector<std::string> calls; // "hook:title (window code)"
    // Left empty, the storage picker behaves as if cancelled.
    std::optional<ComposeGrid> storagePick;
    // Left empty, the document picker behaves as if cancelled; Document fills it.
    std::optional<DocPick> docPick;
    // What the dictionary check hook reports, so a test can make the check fail and then pass.
    bool dictCheckPasses = true;
    // The busy indicator's progress maximum as it was when the compose window opened; -1 means
    // that window never opened.
    int progressMaxAtCompose = -1;
    std::unique_ptr<MainLogic> logic;

    // The settings file is written before the logic is built, so mode and toolbar switches have a
    // file to write to. The hooks capture this, so a Fixture must stay where it was built.
    explicit Fixture(const char* mode = "Cros") {
        state.programFolder = home.path();
        EXPECT_TRUE(WriteDefaultIni(state.IniPath()));
        state.CrosKind = mode;
        logic = std::make_unique<MainLogic>(state, dialogs, sounds, busy, Hooks());
    }
    void Record(const std::string& what) {
        // Appends the window code set at the moment of the call, so each log line also shows which
        // code the logic set before calling that hook.
        calls.push_back(what + " (" + std::to_string(state.windowCode) + ")");
    }
    MainHooks Hooks() {
        MainHooks h;
        h.PickStorageCell = [this](const std::string& t) {
            Record("storage:" + Cp1251ToUtf8(t));
            return storagePick;
        };
        h.OpenCompose = [this](const ComposeGrid& g) {
            // Taken while the window opens; the compose test compares it with the value after
            // Compose returns.
            progressMaxAtCompose = busy.progressMax;
            Record("compose:" + std::to_string(g.grat.width) + "x" + std::to_string(g.grat.height));
        };
        h.OpenScanBuilder = [this] { Record("builder"); };
        h.CloseScanBuilder = [this] { Record("close builder"); };
        h.FocusCompose = [this] { Record("focus compose"); };
        h.FocusScanBuilder = [this] { Record("focus builder"); };
        h.PickDocument = [this](const std::string& t) {
            Record("picker:" + Cp1251ToUtf8(t));
            return docPick;
        };
        h.OpenRework = [this](const DocPick&, const std::string& t) { Record("rework:" + Cp1251ToUtf8(t)); };
        h.OpenSolve = [this](const DocPick&, const std::string& t) { Record("solve:" + Cp1251ToUtf8(t)); };
        h.OpenBrowser = [this](const std::string& t) { Record("browser:" + Cp1251ToUtf8(t)); };
        h.RunDictCheck = [this] {
            Record("dict check");
            return dictCheckPasses;
        };
        h.OpenDictionary = [this] { Record("dictionary"); };
        h.OpenGridEditor = [this] { Record("grid editor"); };
        h.OpenSettings = [this] { Record("settings"); };
        h.OpenScanSettings = [this] { Record("scan settings"); };
        h.OpenHelp = [this] { Record("help"); };
        h.OpenPicture = [this](const PictureRequest& r) {
            Record("picture:" + Cp1251ToUtf8(r.caption) + (r.print ? " print" : "") + (r.doc ? " doc" : ""));
        };
        return h;
    }
    // Read back from the file rather than from the state, so a passing check shows that the switch
    // was saved.
    std::string StoredMode() { return LoadSettings(state.IniPath()).Values.CrosScan; }
    void Document(const std::string& bytes) {
        // The document file is written under CROS; the expected titles in the tests show its name
        // as ЛЕТО.05.
        docPick = DocPick{ru("ЛЕТО"), ru("лето.05"), home.Write("CROS/doc", bytes)};
    }
};

using Calls = std::vector<std::string>;

// Makes CP1251 text from the logic comparable with the UTF-8 literals of this file.
std::string U(const std::string& cp1251) {
    return Cp1251ToUtf8(cp1251);
}

// The switches in each case are applied in order, and the last one is the mode expected. Japanese
// mode shows its own caption and keeps the picture and print items of the mode switched from:
// after Scan it shows the scanword items, otherwise the crossword ones.
TEST(MainLogic, MenuFollowsTheModeAndJapaneseKeepsThePictureItems) {
    struct Expect {
        const char* caption;
        bool resh;
        const char* ris;
        const char* popupPrint;
        bool lettice;
    };
    const Expect cros{" &Кроссворд ", true, "&Кроссворда...", "Кроссворда...", true};
    const Expect scan{" С&канворд ", false, "&Сканворда...", "Сканворда", false};
    const struct {
        std::vector<const char*> switches;
        const char* japanCaptionOr;
        Expect e;
    } cases[] = {
        {{"Scan"}, nullptr, scan},
        {{"Scan", "Cros"}, nullptr, cros},
        {{"Scan", "Japan"}, "Яп. &кроссворд", {nullptr, true, "&Сканворда...", "Сканворда", false}},
        {{"Japan"}, "Яп. &кроссворд", {nullptr, true, "&Кроссворда...", "Кроссворда...", true}},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (const char* m : c.switches)
            ASSERT_TRUE(f.logic->SwitchMode(m));
        const MainMenu& m = f.logic->Menu();
        const std::string label = c.switches.back();
        EXPECT_EQ(U(m.crosCaption), c.japanCaptionOr ? c.japanCaptionOr : c.e.caption) << label;
        EXPECT_EQ(m.reshVisible, c.e.resh) << label;
        EXPECT_EQ(U(m.risFirst), c.e.ris) << label;
        // The print item carries the same caption as the picture item.
        EXPECT_EQ(U(m.printFirst), c.e.ris) << label;
        EXPECT_EQ(U(m.popupPrintFirst), c.e.popupPrint) << label;
        EXPECT_EQ(m.letticeVisible, c.e.lettice) << label;
        EXPECT_EQ(m.checkedMode, label);
        EXPECT_EQ(f.state.CrosKind, label);
        EXPECT_EQ(f.StoredMode(), label) << "the switch is written at once";
    }
}

// The mode is read from the settings file at startup and applied by ApplyStateMode. The 1x1
// picture size is what triggers the splash-picture message that AnswerAll dismisses.
TEST(MainLogic, StartingInScanModeShowsTheScanwordMenuWithoutTheGridEditor) {
    Fixture f;
    ASSERT_TRUE(WriteCrosScan(f.state.IniPath(), "Scan"));
    f.home.Write("CROS/Vez.bmp", "x");
    StartupEnv env{f.dialogs, f.sounds, {}, {}, [](const fs::path&) { return PixelSize{1, 1}; }};
    f.dialogs.AnswerAll(kBtnOK); // the splash picture is too small; not the point here
    ASSERT_EQ(RunStartup(f.state, env), StartupOutcome::Run);
    f.logic->ApplyStateMode();
    EXPECT_EQ(U(f.logic->Menu().crosCaption), " С&канворд ");
    EXPECT_FALSE(f.logic->Menu().reshVisible);
    EXPECT_EQ(f.logic->Menu().checkedMode, "Scan");
}

// Either open window alone blocks a switch. Both the state and the settings file keep Cros.
TEST(MainLogic, ModeCannotChangeWhileAComposeWindowOrTheBuilderIsOpen) {
    for (bool compose : {true, false}) {
        Fixture f;
        (compose ? f.state.composeOpen : f.state.scanBuilderOpen) = true;
        EXPECT_FALSE(f.logic->ModeItemsEnabled());
        EXPECT_FALSE(f.logic->SwitchMode("Scan"));
        EXPECT_EQ(f.state.CrosKind, "Cros");
        EXPECT_EQ(f.StoredMode(), "Cros");
    }
}

// In Japanese mode Compose and Parameters are listed as available, yet they call no hook and show
// no box, and the window code stays Main.
TEST(MainLogic, JapaneseModeComposeAndParametersDoNothing) {
    Fixture f("Japan");
    f.home.Write("CROS/GratCROS1.bmp", "x");
    EXPECT_TRUE(f.logic->Available(MainCommand::Make));
    EXPECT_TRUE(f.logic->Available(MainCommand::Param));
    f.logic->Compose();
    f.logic->Parameters();
    EXPECT_EQ(f.calls, Calls{});
    EXPECT_EQ(f.state.windowCode, wc::Main);
    // Other commands take the scanword branch.
    f.logic->View();
    EXPECT_EQ(f.calls, Calls{"browser:Просмотр сканвордов (30)"});
}

// A MainLogic built without hooks offers only Exit, plus Make and Param in Japanese mode. Compose
// and Solve must still return quietly.
TEST(MainLogic, CommandsWithoutTheirWindowsAreUnavailableExceptWhereTheModeNeedsNone) {
    for (const char* mode : {"Cros", "Scan", "Japan"}) {
        TempHome home;
        FakeDialogs dialogs;
        FakeSounds sounds;
        FakeBusy busy;
        AppState state;
        state.CrosKind = mode;
        MainLogic logic(state, dialogs, sounds, busy);
        const bool japan = std::string(mode) == "Japan";
        EXPECT_EQ(logic.Available(MainCommand::Make), japan) << mode;
        EXPECT_EQ(logic.Available(MainCommand::Param), japan) << mode;
        for (auto c : {MainCommand::ReMake, MainCommand::View, MainCommand::Solve, MainCommand::Dict,
                       MainCommand::Resh, MainCommand::Help})
            EXPECT_FALSE(logic.Available(c)) << mode;
        EXPECT_TRUE(logic.Available(MainCommand::Exit));
        logic.Compose(); // nothing to call, nothing to say
        logic.Solve();
    }
}

// Compose first refuses to run while a compose window is open, then needs GratCROS1.bmp or
// GratCROS.bmp in CROS. GratCROS2.bmp alone gives the warning that names GratCROS1.bmp.
TEST(MainLogic, ComposeInCrosswordModeChecksThenPicksAndOpens) {
    const char* caption = " Отмена составления кроссворда";
    { // A second Compose while one runs.
        Fixture f;
        f.home.Write("CROS/GratCROS1.bmp", "x");
        f.state.composeOpen = true;
        f.dialogs.ExpectMsg("Составление предыдущего\rкроссворда еще продолжается. ", caption, kBtnOK, kBtnOK,
                            kIconInfo, kBtnOK);
        f.logic->Compose();
        EXPECT_EQ(f.calls, Calls{});
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
    { // No storage at all.
        Fixture f;
        f.home.Write("CROS/GratCROS2.bmp", "x");
        f.dialogs.ExpectMsg("Не найден файл решеток кроссворда\r\"CROS\\GratCROS1.bmp\"", caption, kBtnOK,
                            kBtnOK, kIconWarn, kBtnOK);
        f.logic->Compose();
        EXPECT_EQ(f.calls, Calls{});
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
    // While the storage picker is open the window code is 12.
    const std::string pick = "storage:Выбрать ячейку для составления кроссворда (12)";
    TGrat g22, g15;
    g22.width = g22.height = 2;
    // A 1x5 grid is picked but gives no compose window; only the 2x2 grid opens one.
    g15.width = 1, g15.height = 5;
    const struct {
        const char* storage;
        std::optional<TGrat> picked;
        Calls calls;
    } cases[] = {
        {"GratCROS1.bmp", std::nullopt, {pick}},
        {"GratCROS.bmp", g15, {pick}},
        {"GratCROS.bmp", g22, {pick, "compose:2x2 (0)"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.home.Write(fs::path("CROS") / c.storage, "x");
        if (c.picked) f.storagePick = ComposeGrid{*c.picked, "src"};
        f.logic->Compose();
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_EQ(f.state.windowCode, wc::Main);
        if (c.calls.size() == 2) {
            EXPECT_EQ(f.progressMaxAtCompose, 100) << "the progress bar is shown while the window loads";
            EXPECT_EQ(f.busy.progressMax, 0) << "and hidden afterwards";
        }
    }
}

// In scanword mode no storage file is needed; the builder opens under code 10.
TEST(MainLogic, ComposeInScanwordModeOpensTheBuilder) {
    Fixture f("Scan");
    f.logic->Compose();
    EXPECT_EQ(f.calls, Calls{"builder (10)"});
}

// Solve opens the picker under code 51 and reads the document's first line. "AS " opens the solve
// window under code 50. "AS." means the puzzle is unfinished. Anything else, including a line
// break straight after "A" or an empty file, is not a puzzle of the mode. Japanese mode gets the
// scanword titles.
TEST(MainLogic, SolveChecksTheFirstLineOfThePickedDocument) {
    const char* caption = " Выход из режима";
    const struct {
        const char* mode;
        const char* doc;
        const char* message; // nullptr: the solve window opens
    } cases[] = {
        {"Cros", "AS 15 15 20  21  \r\n", nullptr},
        {"Cros", "AS.15 15 20  21  \r\n", "Кроссворд не завершен !"},
        {"Cros", "XAS 15\r\n", "Это не кроссворд !"},
        {"Cros", "A\r\nS", "Это не кроссворд !"},
        {"Cros", "", "Это не кроссворд !"},
        {"Scan", "AS.", "Сканворд не завершен !"},
        {"Scan", "BMxx", "Это не сканворд !"},
        {"Japan", "AS 5", nullptr},
    };
    for (const auto& c : cases) {
        Fixture f(c.mode);
        f.Document(c.doc);
        if (c.message) f.dialogs.ExpectMsg(c.message, caption, kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        f.logic->Solve();
        const bool cros = std::string(c.mode) == "Cros";
        Calls expect{cros ? "picker:Выбрать кроссворд для разгадывания (51)"
                          : "picker:Выбрать сканворд для разгадывания (51)"};
        if (!c.message)
            expect.push_back(cros ? "solve:Разгадываем кроссворд ЛЕТО.05 (50)"
                                  : "solve:Разгадываем сканворд ЛЕТО.05 (50)");
        EXPECT_EQ(f.calls, expect) << c.doc;
        EXPECT_EQ(f.state.windowCode, c.message ? wc::Main : wc::Solve) << c.doc;
        EXPECT_TRUE(f.dialogs.AllConsumed()) << c.doc;
    }
    // No pick: only the picker is logged and the window code returns to Main.
    Fixture cancelled;
    cancelled.logic->Solve();
    EXPECT_EQ(cancelled.calls.size(), 1u);
    EXPECT_EQ(cancelled.state.windowCode, wc::Main);
}

// Rework uses code 21 for its picker and 20 for its window. The dictionary check still runs under
// code 20 because the fake hooks leave that code in place. The dictionary itself opens under code
// 60.
TEST(MainLogic, ReworkAndDictionaryHandOverWithTheirCodes) {
    Fixture f;
    f.logic->Rework(); // cancelled in the picker
    f.Document("AS ");
    f.logic->Rework();
    EXPECT_EQ(f.calls, (Calls{"picker:Выбрать кроссворд для доработки (21)",
                              "picker:Выбрать кроссворд для доработки (21)",
                              "rework:Доработка кроссворда ЛЕТО.05 (20)"}));
    f.calls.clear();
    // A failed check stops the command and runs again next time; a passed one is not repeated.
    f.dictCheckPasses = false;
    f.logic->Dict();
    f.dictCheckPasses = true;
    f.logic->Dict();
    f.logic->Dict();
    EXPECT_EQ(f.calls, (Calls{"dict check (20)", "dict check (20)", "dictionary (60)", "dictionary (60)"}));
}

// Hours are shown without padding and minutes with two digits, and seconds are dropped: 2h 5m 59s
// gives 2ч 05м. From 24h on, whole days come first: 49h 7m gives 2д 1ч 07м. A negative elapsed
// time shows as zero.
TEST(MainLogic, PassedTimeShowsDaysFromOneDayOn) {
    const struct {
        std::chrono::seconds elapsed;
        const char* text;
    } cases[] = {
        {0s, "0ч 00м"},     {2h + 5min + 59s, "2ч 05м"}, {23h + 59min + 59s, "23ч 59м"},
        {26h, "1д 2ч 00м"}, {24h, "1д 0ч 00м"},          {49h + 7min, "2д 1ч 07м"},
        {-5s, "0ч 00м"}, // the clock was put back
    };
    Fixture f;
    // Any non-zero start works; each case adds its elapsed time to it.
    f.state.startTime = std::chrono::system_clock::time_point{1000h};
    for (const auto& c : cases)
        EXPECT_EQ(U(f.logic->PassedTime(f.state.startTime + c.elapsed)), c.text);
}

// While composing, exit is refused with a box naming the mode's puzzle. Otherwise the question is
// asked with Cancel as its default button. Answer 0, which Esc and the close button return, does
// not end the program.
TEST(MainLogic, ExitIsRefusedWhileComposingAndOtherwiseAsked) {
    for (const char* mode : {"Cros", "Scan"}) {
        Fixture f(mode);
        f.state.composeOpen = true;
        f.dialogs.ExpectMsg(
            std::string("Для выхода из программы\r\nнеобходимо закрыть окно\r\nсоставления ") +
                (std::string(mode) == "Cros" ? "кроссворда." : "сканворда."),
            kProgram, kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        EXPECT_FALSE(f.logic->QueryExit());
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
    const struct {
        int answer;
        bool sound;
        bool ends;
    } cases[] = {{kBtnOK, true, true}, {kBtnOK, false, true}, {kBtnCancel, true, false}, {0, true, false}};
    for (const auto& c : cases) {
        Fixture f;
        f.state.settings.Sound = c.sound;
        f.state.scanBuilderOpen = true;
        f.dialogs.ExpectMsg("Завершить программу?", kProgram, 14, kBtnCancel, kIconQuestion, c.answer);
        EXPECT_EQ(f.logic->QueryExit(), c.ends);
        // An open builder is closed before the question, whatever the answer.
        EXPECT_EQ(f.calls, Calls{"close builder (0)"}) << "the builder closes before the question";
        using Played = std::vector<std::pair<std::string, PlayMode>>;
        // Exit.wav is played to its end only when the program ends with sound on; no beeps are
        // made in any case.
        EXPECT_EQ(f.sounds.played, (c.ends && c.sound ? Played{{"Exit.wav", PlayMode::ToEnd}} : Played{}));
        EXPECT_TRUE(f.sounds.beeps.empty());
    }
}

// ToggleToolBar returns the new state and writes it to the settings file at once.
TEST(MainLogic, ToolBarSwitchIsWrittenAtOnce) {
    Fixture f;
    f.state.settings.ShowPanelMenu = true;
    EXPECT_FALSE(f.logic->ToggleToolBar());
    EXPECT_FALSE(LoadSettings(f.state.IniPath()).Values.ShowPanelMenu);
    EXPECT_TRUE(f.logic->ToggleToolBar());
    EXPECT_TRUE(LoadSettings(f.state.IniPath()).Values.ShowPanelMenu);
}

// With no window open nothing is focused; with both the builder and the compose window open, the
// compose window wins.
TEST(MainLogic, CtrlTabPrefersTheComposeWindow) {
    Fixture f;
    f.logic->CtrlTab();
    f.state.scanBuilderOpen = true;
    f.logic->CtrlTab();
    f.state.composeOpen = true;
    f.logic->CtrlTab();
    EXPECT_EQ(f.calls, (Calls{"focus builder (0)", "focus compose (0)"}));
}

// A failed picture ("Error") is reported only for window codes 81 to 84, yet the status is cleared
// for every code, so the second call shows nothing. "Cicl" is neither reported nor cleared.
TEST(MainLogic, FailedPictureIsReportedOnReturnOnlyForPictureCodes) {
    for (int code : {0, 80, 81, 84, 85, 89}) {
        Fixture f;
        f.state.windowCode = static_cast<std::uint8_t>(code);
        f.state.RisStatus = "Error";
        if (code >= 81 && code <= 84)
            f.dialogs.ExpectMsg("Ошибка вывода в рисунок !", kProgram, kBtnOK, kBtnOK, kIconWarn, kBtnOK);
        f.logic->OnShownAgain();
        EXPECT_EQ(f.state.RisStatus, "") << code;
        f.logic->OnShownAgain(); // cleared: no second message
        EXPECT_TRUE(f.dialogs.AllConsumed()) << code;
    }
    Fixture cicl;
    cicl.state.windowCode = 81;
    cicl.state.RisStatus = "Cicl";
    cicl.logic->OnShownAgain();
    EXPECT_EQ(cicl.state.RisStatus, "Cicl");
}


// Pickers run under code 89 for a picture and 99 for printing. Picture windows open under 81 or
// 82, and under 91 or 92 for printing. An Answers command with a filled answers list skips the
// picker and puts the entry count in its title; a crossword picture asks for a document even when
// the list is filled.
TEST(MainLogic, PictureAndPrintCommandsPickCheckAndOpenThePictureWindow) {
    const struct {
        PictureKind kind;
        bool print;
        int listed; // entries in the answers list
        const char* doc;
        Calls calls;
    } cases[] = {
        {PictureKind::Cros, false, 0, "AS 5",
         {"picker:Выбрать кроссворд для рисунка (89)", "picture:Рисунок кроссворда ЛЕТО.05 doc (81)"}},
        {PictureKind::Cros, true, 3, "AS 5",
         {"picker:Выбрать кроссворд для печати (99)", "picture:Печать кроссворда ЛЕТО.05 print doc (91)"}},
        {PictureKind::Answers, false, 0, "AS 5",
         {"picker:Выбрать кроссворд для рисунка ответов (89)", "picture:Рисунок ответов ЛЕТО.05 doc (82)"}},
        {PictureKind::Answers, true, 0, "AS 5",
         {"picker:Выбрать кроссворд для рисунка ответов (99)", "picture:Печать ответов ЛЕТО.05 print doc (92)"}},
        // With a filled answers list no document is asked for.
        {PictureKind::Answers, false, 3, "", {"picture:Рисунок 3 ответов (82)"}},
        {PictureKind::Answers, true, 2, "", {"picture:Печать 2 ответов print (92)"}},
        // Failed checks and a cancelled pick go back to the main window.
        {PictureKind::Cros, false, 0, "AS.5", {"picker:Выбрать кроссворд для рисунка (89)"}},
        {PictureKind::Cros, true, 0, "BM", {"picker:Выбрать кроссворд для печати (99)"}},
        {PictureKind::Cros, true, 0, nullptr, {"picker:Выбрать кроссворд для печати (99)"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.doc) f.Document(c.doc);
        // Adds entries a.01, a.02 and so on to the answers list.
        for (int i = 0; i < c.listed; ++i) f.state.answers.Toggle("a.0" + std::to_string(i + 1));
        f.state.AnswerChoice = "N";
        // The same first-line checks as Solve apply, with the same messages and caption.
        if (c.doc && std::string(c.doc) == "AS.5")
            f.dialogs.ExpectMsg("Кроссворд не завершен !", " Выход из режима", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        if (c.doc && std::string(c.doc) == "BM")
            f.dialogs.ExpectMsg("Это не кроссворд !", " Выход из режима", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        ASSERT_TRUE(f.logic->PictureAvailable(c.kind, c.print));
        f.logic->Picture(c.kind, c.print);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_TRUE(f.dialogs.AllConsumed());
        const bool opened = c.calls.back().rfind("picture:", 0) == 0;
        if (!opened) {
            EXPECT_EQ(f.state.windowCode, wc::Main);
        }
        // Only a new crossword picture forgets which answers went under the last one.
        EXPECT_EQ(f.state.AnswerChoice.empty(), opened && c.kind == PictureKind::Cros);
    }
}

// In scanword mode no picture kind is offered. Opening the picture menu empties an answers list
// that was kept for the crossword mode. In crossword mode the lattice cannot be printed, but
// answers can be printed even with an empty list.
TEST(MainLogic, PicturesOnlyForCrosswordsAndTheAnswersListStaysWithItsMode) {
    Fixture f("Scan");
    for (auto k : {PictureKind::Cros, PictureKind::Answers, PictureKind::Lettice, PictureKind::GratAnswers})
        EXPECT_FALSE(f.logic->PictureAvailable(k, false));
    f.state.answers.KeepForMode("Cros");
    f.state.answers.Toggle("a.01");
    f.logic->PictureMenuOpened();
    EXPECT_TRUE(f.state.answers.entries.empty());
    Fixture c;
    EXPECT_FALSE(c.logic->PictureAvailable(PictureKind::Lettice, true));
    EXPECT_TRUE(c.logic->PictureAvailable(PictureKind::Answers, true));
}

} // namespace
} // namespace vez
