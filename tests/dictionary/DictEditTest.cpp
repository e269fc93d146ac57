/*
 * Tests AddWord, DeleteWord and NormalizeDefinition on small dictionaries in a temporary folder.
 * SmallDict writes dict.2 to dict.16, fills its counters with ScanDictionary, and builds a
 * DictEditEnv with a fake free-space function and an optional list of deleted entries. Each test
 * queues the expected message, runs an edit, and compares the outcome and the exact bytes of the
 * file afterwards. ExpectStatsCurrent then checks that the counters the edit kept up to date equal
 * those of a fresh scan. Text in the tests is written in UTF-8 and converted with ru; files are
 * read back through Cp1251ToUtf8.
 */
#include "dictionary/DictCheck.h"
#include "dictionary/DictEdit.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// Returns "<missing>" for a file that cannot be read, so comparing it with expected content fails
// visibly.
std::string Read(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// A program folder with every dict.N (empty unless given) and the counters of a fresh check.
struct SmallDict {
    TempHome home;
    FakeDialogs dialogs;
    TDictStats stats;
    std::vector<std::string> deleted;
    // The byte count the fake free-space callback reports. A test lowers it to force the shortage
    // message.
    std::uintmax_t free = 1'000'000;
    // All fifteen files are written first so a scan finds none missing; the given ones are then
    // overwritten.
    explicit SmallDict(std::initializer_list<std::pair<int, std::string>> files) {
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        for (const auto& [n, text] : files) home.Write("DICT/dict." + std::to_string(n), ru(text));
        Recount();
    }
    void Recount() {
        stats.Clear();
        ScanDictionary(home.path(), stats);
    }
    // With composeOpen, DeleteWord gets the address of deleted and reports removed entries into
    // it; otherwise it gets nullptr.
    DictEditEnv Env(bool composeOpen = false) {
        return {home.path(), dialogs, stats, composeOpen ? &deleted : nullptr,
                [this](const fs::path&) { return free; }};
    }
    std::string File(int n) { return Cp1251ToUtf8(Read(home.path() / "DICT" / ("dict." + std::to_string(n)))); }
    // The counters kept by the edits equal those of a new check.
    void ExpectStatsCurrent() {
        TDictStats fresh;
        ScanDictionary(home.path(), fresh);
        EXPECT_EQ(stats, fresh);
    }
};

// Holds two кот entries. The second one's definition ends with a space, which the cases below
// treat as the quoted form: a quoted add of Зверь writes "Зверь ".
const char* kCats = "дом\r\nЖилье\r\nкот\r\nМурлыка\r\nлес\r\nБор\r\nкот\r\nЗверь \r\n";

struct AddCase {
    const char* name;
    const char* before;          // dict.3
    const char* word;
    const char* definition;
    bool quoted;
    const char* text;            // the question or message
    const char* caption;
    int buttons, focus, icon, answer;
    const char* after;           // dict.3 afterwards
    EditOutcome outcome;
    int status;
};

TEST(DictEdit, AddEveryStatus) {
    const AddCase cases[] = {
        {"new word", "", "кот", "зверь", false, "Новое слово --> в словарь.\rПроверьте значение слова !", "кот", 14, 4,
         3, kBtnOK, "кот\r\nЗверь\r\n", EditOutcome::Done, kMatchNone},
        {"new quoted word", "дом\r\nЖилье\r\n", "кот", "Зверь", true,
         "Новое слово --> в словарь.\rПроверьте значение слова !", "\"кот\"", 14, 4, 3, kBtnOK,
         "дом\r\nЖилье\r\nкот\r\nЗверь \r\n", EditOutcome::Done, kMatchNone},
        {"new word cancelled", "дом\r\nЖилье\r\n", "кот", "Зверь", false,
         "Новое слово --> в словарь.\rПроверьте значение слова !", "кот", 14, 4, 3, kBtnCancel, "дом\r\nЖилье\r\n",
         EditOutcome::Stopped, kMatchNone},
        {"homonym before the first entry", kCats, "кот", "Хищник", false,
         "В словаре есть такое слово\rНо значения слов не совпадают.\rДобавить в словарь ?", "кот", 11, 4, 2, kBtnYes,
         "дом\r\nЖилье\r\nкот\r\nХищник\r\nкот\r\nМурлыка\r\nлес\r\nБор\r\nкот\r\nЗверь \r\n", EditOutcome::Done,
         kMatchOther},
        {"same definition", kCats, "кот", "Мурлыка", false,
         "В словаре ЕСТЬ такое слово\rс тем же значением !\rОТМЕНА ЗАПИСИ !", "кот", 4, 4, 3, kBtnCancel, kCats,
         EditOutcome::Stopped, kMatchSame},
        {"same quoted definition", kCats, "кот", "Зверь", true,
         "В словаре ЕСТЬ такое слово\rс тем же значением !\rОТМЕНА ЗАПИСИ !", "кот", 4, 4, 3, kBtnCancel, kCats,
         EditOutcome::Stopped, kMatchSame},
        {"stored quoted, typed plain", kCats, "кот", "Зверь", false,
         "В словаре ЕСТЬ такое слово\rс тем же значением,\rно в кавычках !\rПЕРЕПИСАТЬ ?", "\"кот\"", 11, 4, 2, kBtnYes,
         "дом\r\nЖилье\r\nкот\r\nМурлыка\r\nлес\r\nБор\r\nкот\r\nЗверь\r\n", EditOutcome::Done, kMatchStoredQuoted},
        {"stored plain, typed quoted", kCats, "кот", "Мурлыка", true,
         "В словаре ЕСТЬ такое слово\rс тем же значением,\rно без кавычек !\rПЕРЕПИСАТЬ ?", "кот", 11, 4, 2, kBtnYes,
         "дом\r\nЖилье\r\nкот\r\nМурлыка \r\nлес\r\nБор\r\nкот\r\nЗверь \r\n", EditOutcome::Done, kMatchStoredPlain},
        {"a definition of digits only", kCats, "кот", "123", false, "Некорректное значение слова !", "Ошибка !", 4, 4,
         1, kBtnCancel, kCats, EditOutcome::BadInput, kMatchNone},
        {"a control byte in the definition", kCats, "кот", "Зве\x01рь", false, "Некорректное значение слова !",
         "Ошибка !", 4, 4, 1, kBtnCancel, kCats, EditOutcome::BadInput, kMatchNone},
        {"a word of Latin letters", kCats, "cat", "Зверь", false, "Слово должно состоять только из русских букв.",
         "Ошибка !", 4, 4, 1, kBtnCancel, kCats, EditOutcome::BadInput, kMatchNone},
        {"a word over 16 letters", kCats, "абвгдеёжзийклмнопр", "Зверь", false, "Слово длиннее 16 букв.", "Ошибка !",
         4, 4, 1, kBtnCancel, kCats, EditOutcome::BadInput, kMatchNone},
        {"a damaged file", "кот\r\nМурлыка\r\nкошка\r\nЗверь\r\n", "кот", "Зверь", false,
         "Словарь \"Dict.3\" поврежден, изменения не записаны.\rНеверная длина слова. (строка 3)\rНеобходимо исправить "
         "файл к-л текстовым редактором.",
         "Ошибка !", 4, 4, 1, kBtnCancel, "кот\r\nМурлыка\r\nкошка\r\nЗверь\r\n", EditOutcome::Failed, kMatchNone},
        {"a file ending with a word", "кот\r\nМурлыка\r\nдом\r\n", "кот", "Зверь", false,
         "Словарь \"Dict.3\" поврежден, изменения не записаны.\rНет значения слова в конце файла.\rНеобходимо "
         "исправить файл к-л текстовым редактором.",
         "Ошибка !", 4, 4, 1, kBtnCancel, "кот\r\nМурлыка\r\nдом\r\n", EditOutcome::Failed, kMatchNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDict d({{3, c.before}});
        d.dialogs.ExpectMsg(c.text, c.caption, c.buttons, c.focus, c.icon, c.answer);
        const EditResult r = AddWord(d.Env(), ru(c.word), ru(c.definition), c.quoted);
        EXPECT_TRUE(d.dialogs.AllConsumed());
        EXPECT_EQ(r.outcome, c.outcome);
        // The status is only compared when the edit got as far as matching against the file.
        if (c.outcome != EditOutcome::BadInput && c.outcome != EditOutcome::Failed) {
            EXPECT_EQ(r.status, c.status);
        }
        EXPECT_EQ(d.File(3), c.after);
        // A temporary file must not be left in DICT after any outcome.
        EXPECT_TRUE(test::TempFilesIn(d.home.path() / "DICT").empty());
        // A fresh scan of these damaged files fails, so it cannot serve as the reference for the
        // counters.
        if (std::string_view(c.name) != "a damaged file" && std::string_view(c.name) != "a file ending with a word")
            d.ExpectStatsCurrent();
    }
}

TEST(DictEdit, AddReplacesYoInTheWordAndCleansTheDefinition) {
    SmallDict d({});
    d.dialogs.AnswerAll(kBtnOK);
    // The word is trimmed, lowered and has ё replaced by е, then goes to dict.4 as a four-letter
    // word. The definition loses its leading comma and spaces, gets a capital, has repeated spaces
    // collapsed, and gets a space after the comma.
    const EditResult r = AddWord(d.Env(), ru(" ЁЖИК "), ru("  ,колючий  зверек,(лесной)..."), false);
    EXPECT_EQ(r.outcome, EditOutcome::Done);
    EXPECT_EQ(Cp1251ToUtf8(r.word), "ежик");
    EXPECT_EQ(d.File(4), "ежик\r\nКолючий зверек, (лесной)...\r\n");
    d.ExpectStatsCurrent();
}

TEST(DictEdit, ChangesKeepTheRestOfTheFileByteForByte) {
    // Lines ended by a text editor (bare LF, no end on the last line) stay as they are.
    SmallDict d({{3, "дом\nЖилье\nкот\nМурлыка"}});
    d.dialogs.AnswerAll(kBtnOK);
    AddWord(d.Env(), ru("пес"), ru("Друг"), false);
    // Only the unterminated last line gets a CR LF; the new entry follows with CR LF, and the
    // bare-LF lines are left alone.
    EXPECT_EQ(d.File(3), "дом\nЖилье\nкот\nМурлыка\r\nпес\r\nДруг\r\n");
    d.dialogs.AnswerAll(kBtnYes);
    AddWord(d.Env(), ru("кот"), ru("Зверь"), false);
    // The homonym is inserted before the first кот entry, which keeps its own LF endings.
    EXPECT_EQ(d.File(3), "дом\nЖилье\nкот\r\nЗверь\r\nкот\nМурлыка\r\nпес\r\nДруг\r\n");
    DeleteWord(d.Env(), ru("кот"), ru("Мурлыка"));
    // Deleting removes both lines of an entry, whatever their line ends.
    EXPECT_EQ(d.File(3), "дом\nЖилье\nкот\r\nЗверь\r\nпес\r\nДруг\r\n");
    d.ExpectStatsCurrent();
}

TEST(DictEdit, WordsWaitingForADefinition) {
    SmallDict d({{3, "дом\r\nЖилье\r\n"}});
    const fs::path dict1 = d.home.path() / "DICT/dict.1";
    d.dialogs.ExpectMsg("Запомнить слово без значения ?", "кот", 11, 4, 2, kBtnYes);
    // An empty definition offers to keep the word in dict.1 until it gets one.
    EXPECT_EQ(AddWord(d.Env(), ru("кот"), "", false).outcome, EditOutcome::Done);
    d.dialogs.ExpectMsg("Запомнить слово без значения ?", "пес", 11, 4, 2, kBtnYes);
    // A definition of only spaces counts as empty.
    EXPECT_EQ(AddWord(d.Env(), ru("пес"), "  ", false).outcome, EditOutcome::Done);
    // Asked only once per word.
    EXPECT_EQ(AddWord(d.Env(), ru("кот"), "", false).outcome, EditOutcome::Stopped);
    EXPECT_TRUE(d.dialogs.AllConsumed());
    EXPECT_EQ(d.File(1), "кот\r\nпес\r\n");

    // A definition takes the word off the list; the list goes away with its last word.
    d.dialogs.AnswerAll(kBtnOK);
    // waitingChanged tells the caller that dict.1 was rewritten.
    EXPECT_TRUE(AddWord(d.Env(), ru("кот"), ru("Зверь"), false).waitingChanged);
    EXPECT_EQ(d.File(1), "пес\r\n");
    AddWord(d.Env(), ru("пес"), ru("Друг"), false);
    // dict.1 is deleted once its last word is gone, not left empty.
    EXPECT_FALSE(fs::exists(dict1));
    d.ExpectStatsCurrent();
}

TEST(DictEdit, AddRefusesWhenSpaceIsShortAndWhenTheFileIsMissing) {
    std::string big;
    while (ru(big).size() < 5000) big += "колокол\r\nЗвонит\r\n";
    SmallDict d({{7, big}});
    const auto size = fs::file_size(d.home.path() / "DICT/dict.7");
    // The message reports size − free, which is 4990, with a no-break space between the digit
    // groups. So an add needs at least the file's current size free.
    d.free = size - 4990;
    d.dialogs.ExpectMsg("Не хватает 4\u00A0990 байт\rсвободного дискового пространства\rдля записи слова !", "колокол",
                        4, 4, 3, kBtnCancel);
    EXPECT_EQ(AddWord(d.Env(), ru("колокол"), ru("Звонит"), false).outcome, EditOutcome::Failed);

    // A five-letter word needs dict.5. The add fails and does not create the file.
    fs::remove(d.home.path() / "DICT/dict.5");
    d.dialogs.ExpectMsg("НЕТ словаря \"Dict.5\"", "Ошибка !", 4, 4, 4, kBtnCancel);
    EXPECT_EQ(AddWord(d.Env(), ru("книга"), ru("Том"), false).outcome, EditOutcome::Failed);
    EXPECT_TRUE(d.dialogs.AllConsumed());
    EXPECT_FALSE(fs::exists(d.home.path() / "DICT/dict.5"));

    // A list of waiting words that cannot be read is not replaced (here a folder stands in its place).
    fs::create_directory(d.home.path() / "DICT/dict.1");
    d.dialogs.ExpectMsg("Запомнить слово без значения ?", "лев", 11, 4, 2, kBtnYes);
    d.dialogs.ExpectMsg("Не удалось запомнить слово без значения.\rПопробуйте повторить ввод.", "лев", 1, 1, 3, kBtnOK);
    // The word is written neither into the folder nor in its place, and the folder stays.
    EXPECT_EQ(AddWord(d.Env(), ru("лев"), "", false).outcome, EditOutcome::Failed);
    EXPECT_TRUE(fs::is_directory(d.home.path() / "DICT/dict.1"));

    // Under two letters the field is only focused, without a message.
    const EditResult r = AddWord(d.Env(), ru("к"), ru("Буква"), false);
    EXPECT_EQ(r.outcome, EditOutcome::BadInput);
    EXPECT_TRUE(r.focusWord);
    // Four boxes: shortage, missing file, the question, and the failure. The one-letter word added
    // none.
    EXPECT_EQ(d.dialogs.shown.size(), 4u);
}

TEST(DictEdit, AddFailsWholeWhenTheFileCannotBeReplaced) {
    SmallDict d({{3, kCats}});
    d.dialogs.ExpectMsg("Новое слово --> в словарь.\rПроверьте значение слова !", "пес", 14, 4, 3, kBtnOK);
    d.dialogs.ExpectMsg("Не удалось записать Слово в словарь.\rПопробуйте повторить ввод.", "пес", 1, 1, 3, kBtnOK);
    {
        // File writes are refused only while this object is in scope.
        test::RefuseFileWrites full; // the new file cannot be written
        EXPECT_EQ(AddWord(d.Env(), ru("пес"), ru("Друг"), false).outcome, EditOutcome::Failed);
    }
    // The file, the temporary folder contents and the counters are all as before the failed add.
    EXPECT_EQ(d.File(3), kCats);
    EXPECT_TRUE(test::TempFilesIn(d.home.path() / "DICT").empty());
    d.ExpectStatsCurrent();
}

struct DeleteCase {
    const char* name;
    const char* word;
    const char* definition;
    const char* text;
    const char* caption;
    int buttons, focus, icon, answer;
    const char* after;
    EditOutcome outcome;
    // Each item is the word padded with spaces to 16 characters, then the definition, keeping a
    // trailing space.
    std::vector<std::string> deleted; // what a compose window gets to keep
};

TEST(DictEdit, DeleteEveryStatus) {
    // кот appears three times: Мурлыка, the quoted "Зверь " and the plain "Зверь".
    const char* three = "кот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\nкот\r\nЗверь\r\n";
    // Deleting кот / Зверь removes the quoted and the plain entry together and reports both in
    // file order. A definition that differs from every homonym stops with its own message.
    const DeleteCase cases[] = {
        {"the only definition", "дом", "Жилье", "Удалить слово из словаря ?", "дом", 11, 4, 2, kBtnYes,
         "кот\r\nМурлыка\r\nкот\r\nЗверь \r\nкот\r\nЗверь\r\n", EditOutcome::Done, {"дом             Жилье"}},
        {"one of three homonyms", "кот", "Мурлыка", "Удалить слово из словаря ?", "кот", 11, 4, 2, kBtnYes,
         "дом\r\nЖилье\r\nкот\r\nЗверь \r\nкот\r\nЗверь\r\n", EditOutcome::Done, {"кот             Мурлыка"}},
        {"quoted and plain of one text go together", "кот", "Зверь", "Удалить слово из словаря ?", "кот", 11, 4, 2,
         kBtnYes, "кот\r\nМурлыка\r\nдом\r\nЖилье\r\n", EditOutcome::Done,
         {"кот             Зверь ", "кот             Зверь"}},
        {"cancelled", "кот", "Мурлыка", "Удалить слово из словаря ?", "кот", 11, 4, 2, kBtnCancel, three,
         EditOutcome::Stopped, {}},
        {"no matching definition", "кот", "Хищник", "Не совпадают значения слов !\rОтмена удаления.", "кот", 4, 4, 3,
         kBtnCancel, three, EditOutcome::Stopped, {}},
        {"no such word", "пес", "Друг", "В словаре нет такого слова.", "пес", 1, 1, 3, kBtnOK, three,
         EditOutcome::Stopped, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDict d({{3, three}});
        d.dialogs.ExpectMsg(c.text, c.caption, c.buttons, c.focus, c.icon, c.answer);
        EXPECT_EQ(DeleteWord(d.Env(true), ru(c.word), ru(c.definition)).outcome, c.outcome);
        EXPECT_TRUE(d.dialogs.AllConsumed());
        EXPECT_EQ(d.File(3), c.after);
        std::vector<std::string> deleted;
        for (const auto& s : d.deleted) deleted.push_back(Cp1251ToUtf8(s));
        EXPECT_EQ(deleted, c.deleted);
        d.ExpectStatsCurrent();
    }
    // Without a compose window nothing is kept.
    SmallDict d({{3, three}});
    d.dialogs.AnswerAll(kBtnYes);
    DeleteWord(d.Env(false), ru("дом"), ru("Жилье"));
    EXPECT_TRUE(d.deleted.empty());
}

TEST(DictEdit, NormalizeDefinition) {
    // The pairs show the rules: a leading comma and doubled spaces are dropped, a space is put
    // after a comma, spaces just inside brackets are dropped, CR LF is removed, a trailing ; goes,
    // and the first letter is raised. Text with no letter gets three trailing spaces, and empty
    // text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"  ,бегать  по  полю,(быстро)...", "Бегать по полю, (быстро)..."},
        {"т. 5 кг", "Т.5 кг"},
        {"1,5 кг", "1, 5 кг"},
        {"т. 5", "Т. 5"},
        {"1,5", "1,5   "}, // no letter: no usable definition
        {"река ,приток ( левый )!", "Река, приток (левый)!"},
        {"строка\r\nвторая", "Строкавторая"},
        {"ну..", "Ну.."},
        {"кот;", "Кот"},
        {"123", "123   "},
        {"", ""},
    };
    // Compared as UTF-8. The input is printed when a case fails.
    for (const auto& [in, out] : cases) EXPECT_EQ(Cp1251ToUtf8(NormalizeDefinition(ru(in))), out) << in;
}

} // namespace
