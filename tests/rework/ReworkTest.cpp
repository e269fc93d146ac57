// The rework of a stored crossword: replacing words, editing definitions with the dictionary
// write-back, the refusals, and saving in place.
#include "rework/Rework.h"

#include "platform/Text.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::DocText;
using test::FakeDialogs;

constexpr ReworkDir H = ReworkDir::Across;
constexpr ReworkDir V = ReworkDir::Down;

std::string ReadUtf8(const fs::path& p) { return Cp1251ToUtf8(ReadFileBytes(p).value_or("<missing>")); }

// The library folder of the repeat tests and a dictionary of three-letter words.
struct Fixture {
    test::TempHome home;
    FakeDialogs dialogs;
    TDictStats stats;
    Rework rework{{home.path(), dialogs, stats, {}}};
    fs::path folder = home.path() / "CROS" / "ЛЕТО";

    Fixture() {
        test::WriteRepeatFolder(home);
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        home.Write("DICT/dict.3", ru("мир\r\nВселенная\r\nмор\r\nПовальная болезнь\r\nмэр\r\nГлава города\r\n"
                                     "кам\r\nКамень\r\nкот\r\nДомашний зверь\r\n"));
        ScanDictionary(home.path(), stats);
    }
    bool Open(const std::string& fileUtf8) {
        return rework.Open("Cros", DocPick{ru("ЛЕТО"), ru(fileUtf8), folder / fileUtf8});
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& r : rework.ListRows()) out.push_back(Cp1251ToUtf8(r));
        return out;
    }
    void ExpectStatsCurrent() {
        TDictStats fresh;
        ScanDictionary(home.path(), fresh);
        EXPECT_EQ(stats, fresh);
    }
};

std::string Pad(const std::string& utf8Word) { return utf8Word + std::string(19 - ru(utf8Word).size(), ' '); }

// лето.12-: кот (1 across), кам without a definition (1 down), тур (2 down), 3 across empty.
TEST(Rework, ReplaceWordsEditDefinitionsAndSaveTheFinishedCrossword) {
    Fixture f;
    ASSERT_TRUE(f.Open("лето.12-"));
    EXPECT_EQ(f.rework.Current(), (WordRef{1, H}));
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{Pad("кот") + "2", Pad("кам") + "1-", Pad("тур") + "2", "."}));
    auto panels = f.rework.StatusPanels();
    EXPECT_EQ(Cp1251ToUtf8(panels[0]), "По горизонтали : 1");
    EXPECT_EQ(Cp1251ToUtf8(panels[1]), "Всего слов : 4");
    EXPECT_EQ(Cp1251ToUtf8(panels[2]), "Осталось : слов 1, значений 2");

    // The empty slot from the dictionary: the mask keeps the letters of placed crossing words.
    ASSERT_TRUE(f.rework.Select({3, H}));
    EXPECT_EQ(Cp1251ToUtf8(f.rework.Mask({3, H})), "м*р");
    const auto suggestions = f.rework.Suggest();
    std::vector<std::string> texts;
    for (const auto& s : suggestions) texts.push_back(Cp1251ToUtf8(s.text));
    EXPECT_EQ(texts, (std::vector<std::string>{Pad("мир") + "1", "мор ", "мэр "}));
    ASSERT_TRUE(f.rework.TakeSuggestion(suggestions[1]));

    // A typed word (кит is in лето.3 too): the old definition no longer applies, so it waits for one.
    ASSERT_TRUE(f.rework.Select({1, H}));
    f.dialogs.ExpectMsg("Проверьте значение слова !!!", "кит", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    EXPECT_EQ(f.rework.ApplyWord(ru("кит"), true), ReworkOutcome::Changed);
    EXPECT_EQ(Cp1251ToUtf8(f.rework.ListRows()[0]), Pad("кит") + "1-");
    EXPECT_EQ(f.rework.DefinitionsLeft(), 2);

    // Its definition, cleaned, goes into the document and, after a question, into the dictionary.
    f.dialogs.ExpectMsg("Вы действительно хотите\rизменить значение слова?", "кит", 11, kBtnCancel, kIconQuestion,
                        kBtnYes);
    f.dialogs.ExpectMsg("Новое слово !\rДобавить в словарь?", "кит", 10, kBtnNo, kIconQuestion, kBtnYes);
    std::string field = ru("морской  зверь");
    EXPECT_EQ(f.rework.ApplyDefinition(ru("кит"), field), ReworkOutcome::Changed);
    EXPECT_EQ(Cp1251ToUtf8(field), "Морской зверь");

    // A word the dictionary knows with another definition: the new one goes before its entries.
    ASSERT_TRUE(f.rework.Select({1, V}));
    f.dialogs.ExpectMsg("Вы действительно хотите\rизменить значение слова?", "кам", 11, kBtnCancel, kIconQuestion,
                        kBtnYes);
    f.dialogs.ExpectMsg("Новое значение слова !\rДобавить в словарь?", "кам", 10, kBtnNo, kIconQuestion, kBtnYes);
    field = ru("Горная порода");
    EXPECT_EQ(f.rework.ApplyDefinition(ru("кам"), field), ReworkOutcome::Changed);
    EXPECT_EQ(f.rework.WordsLeft() + f.rework.DefinitionsLeft(), 0);
    f.ExpectStatsCurrent();

    f.dialogs.ExpectMsg("Кроссворд завершен !\rСохранить?", "ЛЕТО.12-", 12, kBtnCancel, kIconQuestion, kBtnYes);
    EXPECT_EQ(f.rework.Save(), ReworkSave::Saved);
    EXPECT_TRUE(f.dialogs.AllConsumed());
    // Finished: the name loses its "-", the header its '.'.
    EXPECT_FALSE(fs::exists(f.folder / "лето.12-"));
    EXPECT_EQ(ReadUtf8(f.folder / "лето.12"), "AS 3  3  2   2   \r\nкит\r\nа.у\r\nмор\r\n"
                                              "Морской зверь\r\nПовальная болезнь\r\nГорная порода\r\nПоездка\r\n");
    EXPECT_EQ(ReadUtf8(f.home.path() / "DICT/dict.3"),
              "мир\r\nВселенная\r\nмор\r\nПовальная болезнь\r\nмэр\r\nГлава города\r\n"
              "кам\r\nГорная порода\r\nкам\r\nКамень\r\nкот\r\nДомашний зверь\r\nкит\r\nМорской зверь\r\n");
    EXPECT_TRUE(test::TempFilesIn(f.folder).empty());
}

TEST(Rework, RefusedWordsLeaveEverythingAsItWas) {
    struct Case {
        WordRef at;
        const char* typed;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {{1, H}, "коты", "Не совпадает длина слова", "Отмена ввода слова"},
        // т is the letter of тур, placed across it.
        {{1, H}, "бот", "Не совпадают слово и маска.\rк*т\rбот", "Отмена ввода слова."},
        // The down word of the same number counts as a repeat too.
        {{1, V}, "кот", "Повтор слова !\rВвести другое.", "кот"},
        // A grid code would change the puzzle: '.' is a black square.
        {{1, V}, "к.м", "В слове допустимы только\rрусские буквы !", "Отмена ввода слова"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        ASSERT_TRUE(f.Open("лето.12-"));
        ASSERT_TRUE(f.rework.Select(c.at));
        const std::string before = f.rework.DocumentText();
        f.dialogs.ExpectMsg(c.text, c.caption, kBtnCancel, kBtnCancel, kIconInfo, kBtnCancel);
        EXPECT_EQ(f.rework.ApplyWord(ru(c.typed), true), ReworkOutcome::Refused);
        EXPECT_EQ(f.rework.DocumentText(), before);
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
    // The empty slot across 1 down's last letter does not bind it.
    Fixture f;
    ASSERT_TRUE(f.Open("лето.12-"));
    EXPECT_EQ(Cp1251ToUtf8(f.rework.Mask({1, V})), "к**");
}

// Deleting keeps the letters that placed crossing words need; an incomplete save keeps the "-".
TEST(Rework, DeletingAWordKeepsSharedLettersAndSavesIncomplete) {
    Fixture f;
    ASSERT_TRUE(f.Open("лето.01"));
    EXPECT_EQ(f.rework.ApplyWord("", true), ReworkOutcome::Deleted);
    EXPECT_EQ(f.rework.ListRows()[0], ".");
    EXPECT_EQ(f.rework.WordsLeft(), 1);
    f.dialogs.ExpectMsg("Кроссворд не завершен !\r\rОсталось :\rСлов   1\rЗначений слов   1\r\rСохранить?", "ЛЕТО.01",
                        12, kBtnCancel, kIconQuestion, kBtnYes);
    EXPECT_EQ(f.rework.Save(), ReworkSave::Saved);
    EXPECT_FALSE(fs::exists(f.folder / "лето.01"));
    EXPECT_EQ(ReadUtf8(f.folder / "лето.01-"),
              "AS.3  3  2   2   \r\nк*т\r\nа.у\r\nмир\r\n.\r\nВселенная\r\nКамень\r\nПоездка \r\n");
}

// A slot that nothing binds fits a whole dict.N: the list stops at kMaxSuggestions rows, the first
// in order, and says so.
TEST(Rework, TooManySuggestionsAreCutWithAMessage) {
    Fixture f;
    f.home.Write("CROS/ЗИМА/зима.01-", DocText({"***"}, {"."}, {}, false));
    std::vector<std::string> words; // а..я combinations, written last first
    for (int a = 0; a < 32 && words.size() <= kMaxSuggestions; ++a)
        for (int b = 0; b < 32; ++b)
            for (int c = 0; c < 32; ++c)
                words.push_back({static_cast<char>(0xE0 + a), static_cast<char>(0xE0 + b), static_cast<char>(0xE0 + c)});
    std::string dict;
    for (auto it = words.rbegin(); it != words.rend(); ++it) dict += *it + "\r\n" + ru("Слово") + "\r\n";
    f.home.Write("DICT/dict.3", dict);
    ASSERT_TRUE(f.rework.Open("Cros", {ru("ЗИМА"), ru("зима.01-"), f.home.path() / "CROS/ЗИМА/зима.01-"}));
    f.dialogs.ExpectMsg("Список подходящих слов не полный !\rПопробуйте ввести пересекающее слово",
                        "Переполнение памяти !", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    const auto list = f.rework.Suggest();
    ASSERT_EQ(list.size(), kMaxSuggestions);
    EXPECT_EQ(list.front().word, words[0]);
    EXPECT_EQ(list.back().word, words[kMaxSuggestions - 1]);
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// The dictionary could not be written: said so, and the document keeps the new definition.
TEST(Rework, AFailedWriteBackKeepsTheDefinitionInTheDocument) {
    Fixture f;
    ASSERT_TRUE(f.Open("лето.12-"));
    ASSERT_TRUE(f.rework.Select({1, V}));
    const std::string dict = ReadUtf8(f.home.path() / "DICT/dict.3");
    f.dialogs.ExpectMsg("Вы действительно хотите\rизменить значение слова?", "кам", 11, kBtnCancel, kIconQuestion,
                        kBtnYes);
    f.dialogs.ExpectMsg("Новое значение слова !\rДобавить в словарь?", "кам", 10, kBtnNo, kIconQuestion, kBtnYes);
    f.dialogs.ExpectMsg("Не удалось записать Слово в словарь !", "кам", kBtnCancel, kBtnCancel, kIconInfo, kBtnCancel);
    std::string field = ru("Горная порода");
    {
        test::RefuseFileWrites full;
        EXPECT_EQ(f.rework.ApplyDefinition(ru("кам"), field), ReworkOutcome::Changed);
    }
    EXPECT_EQ(Cp1251ToUtf8(f.rework.ListRows()[1]), Pad("кам") + "1");
    EXPECT_EQ(ReadUtf8(f.home.path() / "DICT/dict.3"), dict);
    EXPECT_TRUE(test::TempFilesIn(f.home.path() / "DICT").empty());
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// Only the quote mode changed: a question, and no write-back when the dictionary has the text.
TEST(Rework, QuotingAWordAsksAndLeavesTheDictionaryAlone) {
    Fixture f;
    ASSERT_TRUE(f.Open("лето.12-"));
    const std::string dict = ReadUtf8(f.home.path() / "DICT/dict.3");
    f.rework.SetQuoted(true);
    f.dialogs.ExpectMsg("Вы действительно хотите\rвзять слово в кавычки?", "кот", 11, kBtnCancel, kIconQuestion,
                        kBtnYes);
    std::string field = ru("Домашний зверь");
    EXPECT_EQ(f.rework.ApplyDefinition(ru("кот"), field), ReworkOutcome::Changed);
    EXPECT_EQ(Cp1251ToUtf8(f.rework.ListRows()[0]), Pad("'кот'") + "2");
    EXPECT_EQ(ReadUtf8(f.home.path() / "DICT/dict.3"), dict);
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// In the scanword mode the questions speak of scanwords and the status bar shows no number.
TEST(Rework, ScanwordsAreAskedAboutAsScanwords) {
    test::TempHome home;
    test::WriteRepeatFolder(home, "SCAN");
    FakeDialogs dialogs;
    TDictStats stats;
    Rework rework({home.path(), dialogs, stats, {}});
    ASSERT_TRUE(rework.Open("Scan", {ru("ЛЕТО"), ru("лето.01"), home.path() / "SCAN/ЛЕТО/лето.01"}));
    EXPECT_EQ(rework.StatusPanels()[0], "");
    dialogs.ExpectMsg("Сканворд завершен !\rСохранить?", "ЛЕТО.01", 12, kBtnCancel, kIconQuestion, kBtnCancel);
    EXPECT_EQ(rework.Save(), ReworkSave::Cancelled);
    dialogs.ExpectMsg("Сканворд не сохранен !\rПрервать доработку сканворда?", "ЛЕТО.01", 10, kBtnNo, kIconQuestion,
                      kBtnNo);
    EXPECT_FALSE(rework.ConfirmClose());
    EXPECT_TRUE(rework.IsOpen());
    dialogs.ExpectMsg("Очистить сканворд?", "ЛЕТО.01", 11, kBtnCancel, kIconQuestion, kBtnYes);
    EXPECT_TRUE(rework.Clear());
    EXPECT_EQ(rework.ListRows(), std::vector<std::string>(4, "."));
    EXPECT_TRUE(dialogs.AllConsumed());
}

TEST(Rework, RepeatTableMarksTheOtherDocumentsOfTheWord) {
    Fixture f;
    ASSERT_TRUE(f.Open("лето.01"));
    EXPECT_TRUE(f.rework.HasRepeatsButton());
    const auto table = f.rework.CurrentRepeatTable(); // кот, also in лето.3 and лето.12-
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numbers, (std::vector<int>{3, 12}));
    EXPECT_EQ(std::pair(RepeatTable::Row(3), RepeatTable::Column(3)), std::pair(1, 4));
    EXPECT_EQ(std::pair(RepeatTable::Row(12), RepeatTable::Column(12)), std::pair(2, 3));
    ASSERT_TRUE(f.rework.Select({3, H})); // мир: in no other document
    EXPECT_FALSE(f.rework.CurrentRepeatTable());
    EXPECT_EQ(Cp1251ToUtf8(f.rework.ListRows()[3]), Pad("мир"));
}

// A placed word with a hole (written so by hand or by an older version) whose crossing word is then
// replaced no longer agrees with the grid: the save is refused and the file stays as it was, until
// the word is typed again.
TEST(Rework, SavingAWordThatNoLongerCrossesIsRefused) {
    Fixture f;
    const std::string original =
        DocText({"ко*", "а.у", "мир"}, {"Домашний зверь", "Вселенная"}, {"Камень", "Поездка"});
    f.home.Write("CROS/ЛЕТО/лето.05", original);
    ASSERT_TRUE(f.Open("лето.05"));
    f.dialogs.ExpectMsg("Проверьте значение слова !!!", "кот", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    ASSERT_EQ(f.rework.ApplyWord(ru("кот"), true), ReworkOutcome::Changed);
    const std::string fault = "Слово *ур (2 по вертикали)\rне совпадает с буквами сетки: тур.\r"
                              "Исправьте слово и сохраните снова.";
    EXPECT_EQ(Cp1251ToUtf8(f.rework.CrossingFault()), fault);
    f.dialogs.ExpectMsg("Кроссворд не завершен !\r\rОсталось :\rСлов   0\rЗначений слов   1\r\rСохранить?",
                        "ЛЕТО.05", 12, kBtnCancel, kIconQuestion, kBtnYes);
    f.dialogs.ExpectMsg(fault, "Отмена сохранения", kBtnCancel, kBtnCancel, kIconError, kBtnCancel);
    EXPECT_EQ(f.rework.Save(), ReworkSave::Cancelled);
    EXPECT_EQ(ReadFileBytes(f.folder / "лето.05"), original);
    EXPECT_FALSE(fs::exists(f.folder / "лето.05-"));

    ASSERT_TRUE(f.rework.Select({2, V}));
    EXPECT_EQ(Cp1251ToUtf8(f.rework.Mask({2, V})), "т*р");
    f.dialogs.ExpectMsg("Проверьте значение слова !!!", "тур", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    ASSERT_EQ(f.rework.ApplyWord(ru("тур"), true), ReworkOutcome::Changed);
    EXPECT_EQ(f.rework.CrossingFault(), "");
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(Rework, ADamagedDocumentOpensWithAMessage) {
    const std::string good = DocText({"кот", "а.у", "мир"}, {"a b", "c d"}, {"e f", "g h"});
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut inside the grid", good.substr(0, 30)},
        {"not a document", "hello\r\n"},
        {"too few definitions", good.substr(0, good.rfind("e f"))},
        {"grid of 50 columns", DocText({std::string(50, '*')}, {"a b"}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        FakeDialogs dialogs;
        TDictStats stats;
        home.Write("CROS/ЛЕТО/лето.05", c.text);
        Rework rework({home.path(), dialogs, stats, {}});
        dialogs.AnswerAll(kBtnOK);
        EXPECT_FALSE(rework.Open("Cros", {ru("ЛЕТО"), ru("лето.05"), home.path() / "CROS/ЛЕТО/лето.05"}));
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_FALSE(rework.IsOpen());
        EXPECT_TRUE(rework.ConfirmClose()); // nothing to ask about
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
}

} // namespace
} // namespace vez

namespace vez {
namespace {

// The whole list: numbers in a crossword, lengths of the shown definitions in a scanword; an empty
// slot shows no word, "." and "-" no definition, and the quote marker is not shown.
TEST(Rework, WholeListShowsEveryWordUnderItsDirection) {
    const auto utf8 = [](const std::vector<std::array<std::string, 3>>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(Cp1251ToUtf8(r[0] + "|" + r[1] + "|" + r[2]));
        return out;
    };
    Fixture f;
    ASSERT_TRUE(f.Open("лето.12-"));
    EXPECT_EQ(utf8(f.rework.WholeListRows()),
              (std::vector<std::string>{"№|ПО ГОРИЗОНТАЛИ:|", "1|кот|Домашний зверь", "3||", "||",
                                        "|ПО ВЕРТИКАЛИ:|", "1|кам|", "2|тур|Поездка"}));

    test::TempHome home;
    test::WriteRepeatFolder(home, "SCAN");
    FakeDialogs dialogs;
    TDictStats stats;
    Rework scan({home.path(), dialogs, stats, {}});
    ASSERT_TRUE(scan.Open("Scan", {ru("ЛЕТО"), ru("лето.01"), home.path() / "SCAN/ЛЕТО/лето.01"}));
    EXPECT_EQ(utf8(scan.WholeListRows()),
              (std::vector<std::string>{"Длина|ПО ГОРИЗОНТАЛИ:|", "14|кот|Домашний зверь", "9|мир|Вселенная", "||",
                                        "|ПО ВЕРТИКАЛИ:|", "6|кам|Камень", "7|тур|Поездка"}));
}

} // namespace
} // namespace vez
