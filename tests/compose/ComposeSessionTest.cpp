/*
 * Tests drive a ComposeSession against a temporary program folder with a tiny dictionary, fake
 * dialogs, sounds and busy bar, and a clock that the test moves by hand. The engine runs on its
 * own thread, so the tests reach a phase or a progress value by polling through
 * Fixture::WaitUntil. Dialog answers are queued with ExpectMsg ahead of the call that shows them,
 * and AllConsumed then checks that each queued answer was used. The cases cover the close
 * question, saving into library folders, a full folder, new folder names, hiding letters, load and
 * engine failures, and the pure helpers for message position and time text.
 */
#include "compose/ComposeSession.h"
#include "platform/Text.h"
#include "support/FillFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace vez {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Caption expected on the save question and on the load-failure messages.
constexpr const char* kTitle = "Программа \"Вездар\"";

// Two words sharing their first letter: a grid of one across and one down word from the same cell
// always fills, and the repeat rule puts one word into each slot.
const char* const kDict3 = "кот\r\nЗверь\r\nкит\r\nМорской зверь\r\n";

// Fills: across and down from the top-left cell.
const std::vector<std::string> kFillable = {"***", "*..", "*.."};
// Never finishes: the same two words, and an across pair of cells whose dictionary is empty.
const std::vector<std::string> kNeverDone = {"***..", "*....", "*..**"};

// In these rows '*' marks a cell that takes a letter and '.' one that does not; the hiding test
// relies on this at (2,2) and (4,3).
TGrat Grid(const std::vector<std::string>& rows) {
    return test::GratFromRows(rows);
}

// A file that cannot be read gives "<missing>", so a later comparison fails with a readable
// difference instead of dereferencing an empty result.
std::string Utf8File(const fs::path& p) {
    auto bytes = ReadFileBytes(p);
    return bytes ? Cp1251ToUtf8(*bytes) : std::string("<missing>");
}

// Member order matters: session is built from Env(), which uses home, dialogs, player, busy and
// deleted, so all of them are declared above it. The constructor body writes the dictionary only
// after the session exists, so the dictionary is read at Open, not at construction.
struct Fixture {
    // With soundsOn false the tests expect beeps in place of played sound files.
    explicit Fixture(bool soundsOn = true) : player(sounds, soundsOn) {
        home.Write("DICT/dict.3", ru(kDict3));
        // An empty two-letter dictionary leaves the two-cell slot of kNeverDone without any word.
        home.Write("DICT/dict.2", "");
        fs::create_directories(home.path() / "CROS");
        fs::create_directories(home.path() / "SCAN");
    }
    test::TempHome home;
    test::FakeDialogs dialogs;
    test::FakeSounds sounds;
    SoundPlayer player;
    test::FakeBusy busy;
    // One deleted entry, so the save test can check that closing empties this list.
    std::vector<std::string> deleted{ru("слон            Животное")};
    // The clock starts far from zero; only differences matter, e.g. adding 3723 s makes the save
    // question show 01:02:03.
    Clock::time_point now{1000h};
    ComposeSession session{Env()};

    // The now lambda reads the fixture's field through this at each call, so advancing f.now moves
    // the session's clock. A fixed seed keeps the fill repeatable.
    ComposeEnv Env() {
        ComposeEnv env(home.path(), dialogs, player, busy, deleted);
        env.now = [this] { return now; };
        env.seed = 7;
        // The local search never ends on kNeverDone, which the smart search would prove unfillable.
        env.crosswordRule = env.scanwordRule = TFillAlgorithm::Follow;
        return env;
    }

    // Applies reports until `done` holds (the engine runs on its own thread).
    template <class Pred> void WaitUntil(Pred done) {
        // At most 20000 polls with about 1 ms sleep each, so roughly 20 s before the assertion
        // fails; the sleep is skipped once the condition holds.
        for (int i = 0; i < 20000 && !done(); ++i) {
            session.Poll();
            if (!done()) std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(done());
    }
    void WaitPhase(ComposePhase p) {
        WaitUntil([&] { return session.Phase() == p; });
    }
    // Both three-letter words are in; the pair of cells never fills.
    void WaitStuck() {
        // kNeverDone has three slots (the across word, the down word, the bottom pair); two filled
        // out of three gives 200 / 3 = 66 percent in integer progress.
        WaitUntil([&] { return session.View().progress == 66; });
    }
    // True once the engine sends another report (it is running, not parked or ended).
    bool KeepsReporting() {
        // Poll returns true when it applied a report; 10000 tries of about 1 ms give the engine
        // some 10 s to show it is still running.
        for (int i = 0; i < 10000; ++i) {
            if (session.Poll()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Coordinates are 1-based, as the tests use (1,1) for the top-left cell.
    char Shown(int x, int y) const { return session.View().shown.at(x, y); }
};

// The across word of the top row decides the definitions: "кот" is a beast, "кит" a sea beast.
std::pair<std::string, std::string> Definitions(const std::string& acrossUtf8) {
    // When the across word is not "кот" it is "кит", so the definitions swap.
    if (acrossUtf8 == "кот") return {"Зверь", "Морской зверь"};
    return {"Морской зверь", "Зверь"};
}

// Each case answers the "not finished" question differently; answer 0 is the dialog closed without
// pressing a button.
TEST(ComposeSession, CloseQueryDuringComposition) {
    struct Case {
        const char* name;
        int answer;
        CloseOutcome outcome;
    } cases[] = {
        {"Cancel resumes", kBtnCancel, CloseOutcome::Stay},
        {"closed without an answer resumes", 0, CloseOutcome::Stay},
        {"No closes without saving", kBtnNo, CloseOutcome::Close},
        {"Yes goes to the folder choice", kBtnYes, CloseOutcome::FolderChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        fs::create_directories(f.home.path() / "CROS" / "ЛЕТО");
        ASSERT_TRUE(f.session.Open(Grid(kNeverDone), nullptr));
        EXPECT_EQ(Cp1251ToUtf8(f.session.View().caption), "Составление кроссворда");
        f.WaitStuck();
        // 1 h + 1 min + 5 s after opening gives the 01:01:05 shown in the question.
        f.now += 1h + 1min + 5s;
        f.dialogs.ExpectMsg(
            "Составление кроссворда не завершено.\r\nВремя составления 01:01:05 сек\r\nСохранить?", kTitle,
            12, kBtnCancel, kIconQuestion, c.answer);
        EXPECT_EQ(f.session.RequestClose(), c.outcome);
        // Asking the question stops the sound once, whatever the answer.
        EXPECT_EQ(f.sounds.stops, 1);
        // After Stay the engine must still be running: one Poll drains what is queued, then a new
        // report must arrive.
        if (c.outcome == CloseOutcome::Stay) {
            // The engine goes on: it keeps reporting its cycles.
            EXPECT_EQ(f.session.Phase(), ComposePhase::Composing);
            f.session.Poll();
            EXPECT_TRUE(f.KeepsReporting());
            f.session.Close();
            continue;
        }
        // No closes without saving, so the chosen folder stays empty.
        if (c.outcome == CloseOutcome::Close) {
            f.session.Close();
            EXPECT_TRUE(fs::is_empty(f.home.path() / "CROS" / "ЛЕТО"));
            continue;
        }
        // Yes switches the window to the folder choice, listing the one existing folder.
        EXPECT_EQ(Cp1251ToUtf8(f.session.View().caption), "Выбрать имя кроссворда");
        ASSERT_EQ(f.session.View().folders, std::vector<std::string>{ru("ЛЕТО")});
        ASSERT_TRUE(f.session.Choose());
        // Stopped before the end: '.' in the header, '*' in the empty cells, '.' for the empty slot
        // and a name ending in '-'.
        const fs::path doc = f.home.path() / "CROS" / "ЛЕТО" / "лето.01-";
        EXPECT_EQ(f.session.LastDocument(), doc);
        const std::string text = Utf8File(doc);
        // Six bytes are three Cyrillic letters, each two bytes in UTF-8.
        const std::string across = text.substr(text.find("\r\n") + 2, 6); // three letters of UTF-8
        const auto [defAcross, defDown] = Definitions(across);
        // The down word starts with the across word's first letter; if the across word is "кот"
        // the down word is "кит", so its middle letter is "и", otherwise "о". The unfilled bottom
        // pair stays as "**" in the third row.
        EXPECT_EQ(text, "AS.5  3  2   1   \r\n" + across + "  \r\n" + (across == "кот" ? "и" : "о") +
                            "    \r\nт  **\r\n" + defAcross + "\r\n.\r\n" + defDown + "\r\n");
    }
}

// Two cases cover both kinds of document and both sound settings in one pass.
TEST(ComposeSession, FinishedCompositionSavedComplete) {
    struct Case {
        const char* name;
        bool scanword;
        bool soundsOn;
    } cases[] = {{"crossword, sounds on", false, true}, {"scanword, sounds off", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.soundsOn);
        const char* lib = c.scanword ? "SCAN" : "CROS";
        fs::create_directories(f.home.path() / lib / "ЛЕТО");
        fs::create_directories(f.home.path() / lib / "ВЕСНА");
        TScanLayout layout;
        layout.width = 4;
        layout.height = 3;
        // An across word right of its definition, a down word up-right of its definition.
        const std::uint8_t rows[3][4] = {{14, 0, 0, 0}, {23, 0, 99, 99}, {99, 0, 99, 99}};
        // The layout is indexed from 1, so row y and column x map to rows[y - 1][x - 1].
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x)
                layout.at(x, y) = rows[y - 1][x - 1];
        const bool opened = c.scanword ? f.session.Open(GratFromScan(layout), &layout)
                                       : f.session.Open(Grid(kFillable), nullptr);
        ASSERT_TRUE(opened);
        // Only a crossword moves the main window's bar, after each length read.
        EXPECT_EQ(f.busy.progress, c.scanword ? std::vector<int>{} : std::vector<int>{18});
        // 3723 s is 1 h 2 min 3 s, the 01:02:03 expected in the question below.
        f.now += 3723s;
        f.WaitPhase(ComposePhase::Finished);
        EXPECT_EQ(Cp1251ToUtf8(f.session.View().caption),
                  c.scanword ? "Сканворд составлен" : "Кроссворд составлен");
        if (c.soundsOn) {
            ASSERT_EQ(f.sounds.played.size(), 1u);
            // A finished composition plays Mobil.wav on repeat when sounds are on.
            EXPECT_EQ(f.sounds.played[0], std::make_pair(std::string("Mobil.wav"), PlayMode::Repeat));
        } else {
            EXPECT_EQ(f.sounds.beeps, std::vector<BeepKind>{BeepKind::Exclamation});
        }
        f.now += 10min; // the time shown is the composition's, not the time until the question
        f.dialogs.ExpectMsg(std::string(c.scanword ? "Сканворд" : "Кроссворд") +
                                " составлен.\r\nВремя составления 01:02:03 сек\r\nСохранить?",
                            kTitle, 10, kBtnNo, kIconQuestion, kBtnYes);
        ASSERT_EQ(f.session.RequestClose(), CloseOutcome::FolderChoice);
        // ВЕСНА is listed first although ЛЕТО was created first, and the first entry starts
        // selected.
        ASSERT_EQ(f.session.View().folders, (std::vector<std::string>{ru("ВЕСНА"), ru("ЛЕТО")}));
        EXPECT_EQ(f.session.View().selected, 0);
        f.session.SelectFolder(1);
        ASSERT_TRUE(f.session.Choose());
        // The chosen folder's index is remembered for the next save.
        EXPECT_EQ(f.session.RememberedFolder(), 1);
        const std::string text =
            Utf8File(f.home.path() / lib / "ЛЕТО" / (c.scanword ? "лето.01-" : "лето.01"));
        // The first grid line starts with the across word (after its definition cell in a scanword).
        const std::size_t row1 = text.find("\r\n") + 2 + (c.scanword ? 1 : 0);
        const auto [defAcross, defDown] = Definitions(text.substr(row1, 6));
        const std::string tail = defAcross + "\r\n" + defDown + "\r\n";
        EXPECT_EQ(text.substr(0, 3), c.scanword ? "AS." : "AS ");
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // Closing emptied the model and the list of deleted entries.
        EXPECT_EQ(f.session.Phase(), ComposePhase::Idle);
        EXPECT_EQ(f.session.Grat().width, 0);
        EXPECT_TRUE(f.session.Slots().empty());
        EXPECT_TRUE(f.deleted.empty());
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
}

TEST(ComposeSession, FinishedAnsweredNoClosesWithoutSaving) {
    Fixture f;
    fs::create_directories(f.home.path() / "CROS" / "ЛЕТО");
    ASSERT_TRUE(f.session.Open(Grid(kFillable), nullptr));
    f.WaitPhase(ComposePhase::Finished);
    f.dialogs.ExpectMsg("Кроссворд составлен.\r\nВремя составления 00:00:00 сек\r\nСохранить?", kTitle, 10,
                        kBtnNo, kIconQuestion, kBtnNo);
    EXPECT_EQ(f.session.RequestClose(), CloseOutcome::Close);
    EXPECT_TRUE(fs::is_empty(f.home.path() / "CROS" / "ЛЕТО"));
}

// With лето.98 already present the first save takes 99, the second finds the folder full, and a
// new folder then starts again at 01.
TEST(ComposeSession, NinetyNinthDocumentThenFolderFullThenNewFolder) {
    Fixture f;
    f.home.Write("CROS/ЛЕТО/лето.98", "earlier");
    auto composeAndAskToSave = [&] {
        ASSERT_TRUE(f.session.Open(Grid(kFillable), nullptr));
        f.WaitPhase(ComposePhase::Finished);
        f.dialogs.ExpectMsg("Кроссворд составлен.\r\nВремя составления 00:00:00 сек\r\nСохранить?", kTitle,
                            10, kBtnNo, kIconQuestion, kBtnYes);
        ASSERT_EQ(f.session.RequestClose(), CloseOutcome::FolderChoice);
    };
    composeAndAskToSave();
    {
        // Another copy of the program keeps the folder: told so, the composition stays for a retry.
        test::OtherWriter other(f.home.path());
        // While another writer holds the program folder, Choose fails with this warning and the
        // phase stays FolderChoice, so the same composition can be saved once the lock is gone.
        f.dialogs.ExpectMsg("Другая копия программы\rсейчас записывает файлы.\rПопробуйте повторить позже.",
                            "Внимание !", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
        EXPECT_FALSE(f.session.Choose());
        EXPECT_EQ(f.session.Phase(), ComposePhase::FolderChoice);
    }
    ASSERT_TRUE(f.session.Choose());
    EXPECT_TRUE(fs::exists(f.home.path() / "CROS" / "ЛЕТО" / "лето.99"));

    composeAndAskToSave();
    // A folder that already holds лето.99 takes no more documents; Choose is refused and the
    // folder choice stays open.
    f.dialogs.ExpectMsg("Папка заполнена !\r\nВыбрать другую или\r\nсоздать новую папку.", "Папка \"ЛЕТО\"",
                        kBtnCancel, kBtnCancel, kIconError, kBtnCancel);
    EXPECT_FALSE(f.session.Choose());
    EXPECT_EQ(f.session.Phase(), ComposePhase::FolderChoice);

    // An existing name is refused; a new one is created upper-cased and selected.
    f.dialogs.ExpectMsg("Ввести новое имя папки", "Создание новой папки", 14, kFocusInput, kIconNone, kBtnOK,
                        "лето");
    f.dialogs.ExpectMsg("Папка \"ЛЕТО\"\r\nуже существует !", "ОШИБКА !", kBtnCancel, kBtnCancel, kIconError,
                        kBtnCancel);
    f.session.NewFolder();
    f.dialogs.ExpectMsg("Ввести новое имя папки", "Создание новой папки", 14, kFocusInput, kIconNone, kBtnOK,
                        "Зима");
    f.session.NewFolder();
    ASSERT_EQ(f.session.View().folders, (std::vector<std::string>{ru("ЗИМА"), ru("ЛЕТО")}));
    EXPECT_EQ(f.session.View().selected, 0);
    ASSERT_TRUE(f.session.Choose());
    EXPECT_TRUE(fs::exists(f.home.path() / "CROS" / "ЗИМА" / "зима.01"));
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// Each refused name reports the offending character as the caption of the error. A cancelled entry
// and an empty name create nothing and show no further message, which AllConsumed confirms.
TEST(ComposeSession, NewFolderNames) {
    struct Case {
        const char* typed;
        int answer;
        const char* refusedAt; // caption of "Недопустимый символ", or null
        const char* created;   // folder expected under CROS, or null
    } cases[] = {
        {"лето", kBtnOK, nullptr, "ЛЕТО"},
        {"ле.то", kBtnOK, ".", nullptr},
        {"..", kBtnOK, ".", nullptr},
        {"a/b", kBtnOK, "/", nullptr},
        {"но№1", kBtnOK, "№", nullptr},
        {"о\"с", kBtnOK, "\"", nullptr},
        {"осень", kBtnCancel, nullptr, nullptr},
        {"", kBtnOK, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        ASSERT_TRUE(f.session.Open(Grid(kFillable), nullptr));
        f.WaitPhase(ComposePhase::Finished);
        f.dialogs.ExpectMsg("Кроссворд составлен.\r\nВремя составления 00:00:00 сек\r\nСохранить?", kTitle,
                            10, kBtnNo, kIconQuestion, kBtnYes);
        ASSERT_EQ(f.session.RequestClose(), CloseOutcome::FolderChoice);
        EXPECT_TRUE(f.session.View().folders.empty());
        // With no library folders there is nothing to save into, so Choose fails without a dialog.
        EXPECT_FALSE(f.session.Choose()); // nothing to choose from
        f.dialogs.ExpectMsg("Ввести новое имя папки", "Создание новой папки", 14, kFocusInput, kIconNone,
                            c.answer, c.typed);
        // The refusal message is queued only for the names that contain a forbidden character.
        if (c.refusedAt)
            f.dialogs.ExpectMsg("Недопустимый символ", c.refusedAt, kBtnCancel, kBtnCancel, kIconError,
                                kBtnCancel);
        f.session.NewFolder();
        std::vector<std::string> expected;
        if (c.created) expected.push_back(ru(c.created));
        EXPECT_EQ(f.session.View().folders, expected);
        // The window's list and the folders on disk must agree after each attempt.
        EXPECT_EQ(LibraryFolders(f.home.path(), "Cros"), expected);
        EXPECT_TRUE(f.dialogs.AllConsumed());
        f.session.Close();
    }
}

// Letters are recorded while the engine is stuck, hidden, and then shown again.
TEST(ComposeSession, HidingLettersBlanksThemAndShowingDrawsTheGrid) {
    Fixture f;
    ASSERT_TRUE(f.session.Open(Grid(kNeverDone), nullptr));
    f.WaitStuck();
    const char across[3] = {f.Shown(1, 1), f.Shown(2, 1), f.Shown(3, 1)};
    const char down[2] = {f.Shown(1, 2), f.Shown(1, 3)};
    EXPECT_TRUE(IsLetterCode(across[0]) && IsLetterCode(down[1]));

    f.session.ToggleHideLetters();
    EXPECT_TRUE(f.session.LettersHidden());
    // Every letter cell, filled or not, shows as empty while hidden; the '.' cell at (2,2) stays
    // blocked.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {4, 3}})
        EXPECT_EQ(f.Shown(x, y), kEmptyCell);
    EXPECT_EQ(f.Shown(2, 2), kBlockedCell);
    // The engine keeps running without drawing.
    EXPECT_TRUE(f.KeepsReporting());
    // Reports arriving while letters are hidden do not redraw them.
    EXPECT_EQ(f.Shown(1, 1), kEmptyCell);

    f.session.ToggleHideLetters();
    EXPECT_FALSE(f.session.LettersHidden());
    // Showing again brings back the same letters that were recorded before hiding.
    EXPECT_EQ(std::string(1, f.Shown(1, 1)) + f.Shown(2, 1) + f.Shown(3, 1), std::string(across, 3));
    EXPECT_EQ(std::string(1, f.Shown(1, 2)) + f.Shown(1, 3), std::string(down, 2));
    EXPECT_EQ(f.Shown(4, 3), kEmptyCell);
    f.session.Close();
}

TEST(ComposeSession, LoadFailures) {
    // Seventeen letter cells in a row form a 17-letter across word, which the load refuses.
    std::vector<std::string> longRun = {std::string(17, '*'), std::string(16, '.') + "*"};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool dict3;
        const char* message;
    } cases[] = {
        {"a crossed 17th letter", longRun, true, "Ошибка при загрузке решетки !"},
        {"a missing dictionary file", kFillable, false, "Ошибка доступа к файлу\r\nсловаря \"Dict.3\" !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (!c.dict3) fs::remove(f.home.path() / "DICT" / "dict.3");
        f.dialogs.ExpectMsg(c.message, kTitle, kBtnOK, kBtnOK, kIconError, kBtnOK);
        EXPECT_FALSE(f.session.Open(Grid(c.rows), nullptr));
        EXPECT_EQ(f.session.Phase(), ComposePhase::LoadFailed);
        EXPECT_EQ(f.session.View().status, "Error");
        // The busy bar is released even when loading fails.
        EXPECT_EQ(f.busy.busyDepth, 0);
        // After a failed load, closing needs no question.
        EXPECT_EQ(f.session.RequestClose(), CloseOutcome::Close);
        f.session.Close();
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
}

TEST(ComposeSession, EngineFailureShownAndClosed) {
    for (bool soundsOn : {true, false}) {
        SCOPED_TRACE(soundsOn);
        Fixture f(soundsOn);
        // Under the rule of the most crossed word, two words crossing nothing cannot be chosen.
        f.session.SetRule(TFillAlgorithm::Max);
        ASSERT_TRUE(f.session.Open(Grid({"**.", "...", ".**"}), nullptr));
        f.WaitPhase(ComposePhase::Failed);
        EXPECT_EQ(Cp1251ToUtf8(f.session.View().caption), "Ошибка !");
        EXPECT_EQ(f.session.View().status, "Error");
        EXPECT_TRUE(f.session.View().redCross);
        // The failure plays Error.wav with sounds on, or an error beep with sounds off.
        if (soundsOn)
            EXPECT_EQ(f.sounds.played.at(0).first, "Error.wav");
        else
            EXPECT_EQ(f.sounds.beeps, std::vector<BeepKind>{BeepKind::Error});
        f.dialogs.ExpectMsg("Составление кроссворда прервано.", "Ошибка !", kBtnOK, kBtnOK, kIconError,
                            kBtnOK);
        EXPECT_EQ(f.session.RequestClose(), CloseOutcome::Close);
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
}

TEST(ComposeSession, ProvenUnfillableShownLikeAFailureNamingTheWords) {
    Fixture f;
    // The smart rule proves the grid unfillable instead of searching for ever. Its message is
    // queued before Open because it appears while WaitPhase polls.
    f.session.SetRule(TFillAlgorithm::Smart);
    // The pair of cells at the bottom right has no two-letter word to take.
    f.dialogs.ExpectMsg("Решетку нельзя заполнить словами словаря:\rне хватает слов для 2 по горизонтали.",
                        "Решетка не заполняется", kBtnOK, kBtnOK, kIconError, kBtnOK);
    ASSERT_TRUE(f.session.Open(Grid(kNeverDone), nullptr));
    f.WaitPhase(ComposePhase::Failed);
    EXPECT_EQ(Cp1251ToUtf8(f.session.View().caption), "Решетка не заполняется");
    EXPECT_TRUE(f.session.View().redCross);
    f.dialogs.ExpectMsg("Составление кроссворда прервано.", "Ошибка !", kBtnOK, kBtnOK, kIconError, kBtnOK);
    EXPECT_EQ(f.session.RequestClose(), CloseOutcome::Close);
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(ComposeSession, MessagePositionAndTimeFormat) {
    struct Pos {
        int winLeft, winWidth, boxWidth, screenRight;
        MsgPos expected;
    } positions[] = {
        {100, 400, 200, 1920, {200, 50}},   // centred
        {1700, 200, 400, 1920, {1500, 50}}, // would pass the right edge: 20 inside it
        {-300, 100, 400, 1920, {20, 50}},   // would start left of the screen
    };
    // Centred: 100 + 400 / 2 - 200 / 2 = 200. Second: 1700 + 100 - 200 = 1600 would end at 2000 >
    // 1920, so 1920 - 20 - 400 = 1500. Third: -300 + 50 - 200 = -450 is clamped to 20.
    for (const Pos& p : positions)
        EXPECT_EQ(ComposeMsgPosition(p.winLeft, p.winWidth, 30, p.boxWidth, p.screenRight), p.expected);
    EXPECT_EQ(LongTimeText(0s), "00:00:00");
    // Milliseconds are dropped, not rounded up.
    EXPECT_EQ(LongTimeText(59min + 59s + 999ms), "00:59:59");
    // Hours run past 24 and are not wrapped into days.
    EXPECT_EQ(LongTimeText(26h + 3s), "26:00:03");
}

} // namespace
} // namespace vez
