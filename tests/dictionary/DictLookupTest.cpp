/*
 * Tests dictionary lookup and homonym regrouping over a temporary home whose DICT folder holds
 * dict.2 to dict.16, one file per word length. Sorting, exact lookup and merging into a list, word
 * and definition masks, and row selection are checked against lists written as word|definition in
 * UTF-8. In these lists a word in quotes marks an entry whose definition ends with a space.
 * RunRegroup is driven through FakeDialogs, and its progress lines are collected by a callback.
 */
#include "dictionary/DictLookup.h"
#include "dictionary/DictRegroup.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// Builds an entry from a word and a definition, each passed through ru.
TDictEntry E(const char* w, const char* d) { return {ru(w), ru(d)}; }

std::vector<std::string> Shown(const std::vector<TDictEntry>& rows) {
    std::vector<std::string> out;
    // ShownWord supplies the word as the list shows it, quoted where needed, and the line is
    // turned into UTF-8 so failures are readable.
    for (const auto& e : rows) out.push_back(Cp1251ToUtf8(ShownWord(e) + "|" + e.definition));
    return out;
}

struct Home {
    TempHome home;
    explicit Home(std::initializer_list<std::pair<int, std::string>> files) {
        // Every length file is created empty first, so lookups that reach any length find a file;
        // the listed files then overwrite theirs.
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        for (const auto& [n, text] : files) home.Write("DICT/dict." + std::to_string(n), ru(text));
    }
    const fs::path& path() const { return home.path(); }
};

TEST(DictLookup, ListOrder) {
    std::vector<TDictEntry> rows = {
        E("жук", "Насекомое"), E("кот", "Зверь "), E("ёлка", "Дерево"),   E("кот", "мурлыка"),
        E("берёза", "Дерево"), E("кота", "Зверя"), E("кот", "Зверь"),     E("береза", "Роща"),
        E("елка", "Ель"),      E("кот", "1 кот"),  E("кот", "Cat, зверь"), E("ежик", "Колючий"),
    };
    // SortDictList sorts in place, ordering by word and then, among homonyms, by definition, as
    // the expected list below spells out.
    SortDictList(rows);
    const std::vector<std::string> expect = {
        "береза|Роща",  "берёза|Дерево", // ё inside the word: after the same word with е
        "ежик|Колючий", "елка|Ель",
        "ёлка|Дерево", // a first ё goes with ж, before it
        "жук|Насекомое",
        "кот|1 кот",    "кот|Cat, зверь", "кот|Зверь", "кот|мурлыка", // digits, Latin, Cyrillic; case ignored
        "'кот'|Зверь ", // quoted after plain
        "кота|Зверя",
    };
    EXPECT_EQ(Shown(rows), expect);
}

TEST(DictLookup, FindMergesAndMaskReplaces) {
    // dict.3 holds two кот entries around a дом, and dict.4 mixes CR LF with bare LF and has no
    // кот.
    Home h({{3, "кот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\n"}, {4, "река\r\nВода\r\nрука\nЧасть тела\n"}});
    LookupResult r = FindWord(h.path(), ru("кот"));
    ASSERT_EQ(r.status, LookupStatus::Found);
    EXPECT_EQ(r.entries.size(), 2u);
    // The list's own кот|Старое is dropped, both found кот entries take its place, and река|Вода
    // is kept.
    auto list = MergeFound({E("кот", "Старое"), E("река", "Вода")}, r.entries, ru("кот"));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"кот|Мурлыка", "'кот'|Зверь ", "река|Вода"}));

    EXPECT_EQ(FindWord(h.path(), ru("пес")).status, LookupStatus::NotFound);
    // Removing dict.5 after setup makes the next lookups meet a missing file.
    fs::remove(h.path() / "DICT/dict.5");
    r = FindWord(h.path(), ru("книга"));
    EXPECT_EQ(r.status, LookupStatus::MissingFile);
    // книга has five letters, and the result names file 5 as the missing one.
    EXPECT_EQ(r.file, 5);
    // Mask over every file stops at the missing one.
    EXPECT_EQ(MaskWords(h.path(), *ParseWordMask(ru("ко"), nullptr)).status, LookupStatus::MissingFile);
}

// The mask syntax: letters are a part of the word; ? any one letter; * any letters (or none).
TEST(DictLookup, WordMaskSyntax) {
    // The words come from three files, so results show file order: every match in dict.3 comes
    // before dict.4, then dict.5.
    Home h({{3, "кот\r\nЗверь\r\nкит\r\nРыба\r\nток\r\nЭлектричество\r\n"},
            {4, "окно\r\nПроем\r\nёжик\r\nКолючий\r\n"},
            {5, "котел\r\nПосуда\r\n"}});
    struct Case {
        const char* mask;
        const char* found; // words found, in file order, joined by spaces; "!" + reason when refused
    };
    // A mask matches any part of the word, so т* finds кот, which ends in т. ё alone passes,
    // although the single letter ж is refused.
    const Case cases[] = {
        {"ко", "кот котел"},
        {"КО", "кот котел"}, // capitals are lowered
        {"к?т", "кот кит котел"},
        {"?о", "кот ток окно котел"},
        {"к*л", "котел"},
        {"т*", "кот кит ток котел"},
        {"ё", "ёжик"},
        {"ж", "!Количество букв для поиска по\rмаске должно быть не менее 2-х !"},
        {"щщ", ""},
        {"k?", "!В маске слова допустимы только русские буквы, ? (любая буква) и * (любые буквы)."},
        {"к.", "!В маске слова допустимы только русские буквы, ? (любая буква) и * (любые буквы)."},
        {"", "!Пустая маска."},
        {"абвгдежзийклмнопр", "!Маска длиннее самого длинного слова (16 букв)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        std::string error;
        auto mask = ParseWordMask(ru(c.mask), &error);
        // A found string that starts with ! holds the expected refusal, and c.found + 1 skips the
        // mark.
        if (c.found[0] == '!') {
            EXPECT_FALSE(mask);
            EXPECT_EQ(Cp1251ToUtf8(error), c.found + 1);
            continue;
        }
        ASSERT_TRUE(mask);
        const LookupResult r = MaskWords(h.path(), *mask);
        std::string words;
        for (const auto& e : r.entries) {
            if (!words.empty()) words += ' ';
            words += Cp1251ToUtf8(e.word);
        }
        EXPECT_EQ(words, c.found);
        // A mask that matches nothing is reported as NotFound, not as an error.
        EXPECT_EQ(r.status, words.empty() ? LookupStatus::NotFound : LookupStatus::Found);
        std::size_t count = 0;
        // CountMask fills count through its pointer, and the count must equal the number of
        // entries MaskWords returned for the same mask.
        CountMask(h.path(), &*mask, {}, &count);
        EXPECT_EQ(count, r.entries.size());
    }
}

TEST(DictLookup, DefinitionMask) {
    // The mask is matched with case ignored, so реКА in the second кот definition matches, and the
    // LF-ended lines are read like the CR LF ones.
    Home h({{4, "река\r\nБольшая река\r\nкот\r\nреКА в поле\r\nрека\nЕще река\n"},
            {5, "нева\r\nРека в Петербурге\r\nволга\r\nРека, ъ\r\n"}});
    struct Case {
        const char* mask;
        const char* found;
    };
    // Spaces and punctuation inside a mask count as characters to match. A single ъ or comma is
    // accepted, but a single а or a lone space is refused.
    const Case cases[] = {
        {"РЕКА", "Большая река|реКА в поле|Еще река|Река в Петербурге|Река, ъ"},
        {"ка в", "реКА в поле|Река в Петербурге"},
        {"ъ", "Река, ъ"},
        {"Ъ", "Река, ъ"},
        {",", "Река, ъ"},
        {"а", "!Количество символов для поиска\rпо маске должно быть не менее 2-х !\r(кроме Ё, Ъ и знаков препинания)"},
        {" ", "!Количество символов для поиска\rпо маске должно быть не менее 2-х !\r(кроме Ё, Ъ и знаков препинания)"},
        {"ре\nка", "!В маске не может быть управляющих символов и переводов строки."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        std::string error;
        const bool ok = CheckDefinitionMask(ru(c.mask), &error);
        if (c.found[0] == '!') {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Cp1251ToUtf8(error), c.found + 1);
            continue;
        }
        ASSERT_TRUE(ok);
        std::string defs;
        for (const auto& e : MaskDefinitions(h.path(), ru(c.mask)).entries) {
            if (!defs.empty()) defs += '|';
            defs += Cp1251ToUtf8(e.definition);
        }
        EXPECT_EQ(defs, c.found);
    }
    // In the caption, each space of the mask is shown as an underscore.
    EXPECT_EQ(Cp1251ToUtf8(DefinitionMaskCaption(ru("ка в"))), "Маска значения слова : ка_в");
}

TEST(DictLookup, SelectRow) {
    std::vector<TDictEntry> rows = {E("кит", "Рыба"), E("кот", "Зверь"), E("кот", "Мурлыка"), E("кот", "Лев "),
                                    E("кошка", "Зверь"), E("лес", "Бор")};
    // The arguments are the rows, the word, the definition field and a fallback row, where -1
    // means none; an empty field picks the first row of the word.
    EXPECT_EQ(SelectRow(rows, ru("кот"), "", -1), 1);
    EXPECT_EQ(SelectRow(rows, ru("кот"), ru(" Мурлыка "), -1), 2); // the homonym the field holds
    EXPECT_EQ(SelectRow(rows, ru("кот"), ru("Лев"), -1), 3);      // also a quoted homonym
    // кош shares three letters with кошка but only two with кот, so row 4 wins.
    EXPECT_EQ(SelectRow(rows, ru("кош"), "", -1), 4);              // longest leading part
    EXPECT_EQ(SelectRow(rows, ru("кобра"), "", -1), 1);            // "ко": the first such row
    EXPECT_EQ(SelectRow(rows, ru("ящер"), "", -1), 5);             // nothing: the last row
    EXPECT_EQ(SelectRow(rows, ru("ящер"), "", 2), 2);              // or the fallback
    // An empty list gives -1 whatever the word.
    EXPECT_EQ(SelectRow({}, ru("кот"), "", -1), -1);
}

TEST(DictRegroup, GathersHomonymsAndReplacesYo) {
    // dict.3 scatters three кот entries among other words. dict.4 has ёлка and елка, which become
    // one word once ё is replaced.
    Home h({{3, "кот\r\nЗверь\r\nдом\r\nЖилье\r\nкот\r\nМурлыка \r\nлес\r\nБор\r\nкот\r\nЛев\r\n"},
            {4, "ёлка\r\nЕль, ёлочка\r\nелка\r\nДерево\r\n"}});
    FakeDialogs dialogs;
    // Every dialog is answered OK, so the warnings shown before rewriting let the run go on.
    dialogs.AnswerAll(kBtnOK);
    std::vector<std::string> lines;
    const RegroupResult r = RunRegroup(h.path(), dialogs, [&](const std::string& l) { lines.push_back(Cp1251ToUtf8(l)); });
    ASSERT_TRUE(r.completed);
    // A file that cannot be read compares as empty.
    auto file = [&](int n) { return Cp1251ToUtf8(ReadFileBytes(DictPath(h.path(), n)).value_or("")); };
    // A word's later entries come first, the last found first; definitions are copied as they are.
    EXPECT_EQ(file(3), "кот\r\nЛев\r\nкот\r\nМурлыка \r\nкот\r\nЗверь\r\nдом\r\nЖилье\r\nлес\r\nБор\r\n");
    // ёлка is now written елка and sits with the other елка, later entry first, while the ё inside
    // its definition stays.
    EXPECT_EQ(file(4), "елка\r\nДерево\r\nелка\r\nЕль, ёлочка\r\n");
    EXPECT_EQ(r.distinct, 4u);
    EXPECT_EQ(r.entries, 7u);
    // Eighteen lines: one per file from dict.2 at index 0, so dict.3 is at index 1 with its five
    // entries, and the two totals last.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], "3 - 5   готово");
    EXPECT_EQ(lines[2], "4 - 2   готово");
    EXPECT_EQ(lines[16], "Всего слов   4");
    EXPECT_EQ(lines[17], "Всего значений слов   7");
    EXPECT_EQ(Cp1251ToUtf8(dialogs.shown.back().text), "Перезапись словаря\r\nуспешно завершена.");
}

TEST(DictRegroup, StopsAtAMissingOrDamagedFile) {
    Home h({{3, "кот\r\nЗверь\r\nдом\r\nЖилье\r\nкот\r\nЛев\r\n"}, {5, "кошка\r\nЗверь\r\nкот\r\nМурлыка\r\n"}});
    const std::string dict5 = *ReadFileBytes(DictPath(h.path(), 5));
    FakeDialogs dialogs;
    // The two warnings shown before any writing are answered OK, and the read error is answered
    // Cancel.
    dialogs.ExpectMsg("Прежде, чем начать группировку омонимов, сохраните\rгде-нибудь файлы вашего словаря (dict.2 ... "
                      "dict.16).\r\rВ случае ошибки при перезаписи словаря или нехватки\rдискового пространства, "
                      "верните их на место.",
                      "Внимание !", 14, 4, 1, kBtnOK);
    dialogs.ExpectMsg("После успешного завершения перезаписи,\rСУММА СЛОВ может измениться\rв результате замены в "
                      "СЛОВАХ словаря\rбуквы ё (если они есть) на букву е.",
                      "Информация !", 14, 4, 3, kBtnOK);
    dialogs.ExpectMsg("Ошибка чтения данных \r\nв словаре \"Dict.5\"\rНеверная длина слова. (строка 3)",
                      "Отмена перезаписи.", 4, 4, 1, kBtnCancel);
    RegroupResult r = RunRegroup(h.path(), dialogs, {});
    EXPECT_TRUE(dialogs.AllConsumed());
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.stoppedAt, 5);
    // Files before the damaged one have already been regrouped when the run stops, and the damaged
    // file keeps its bytes.
    EXPECT_EQ(*ReadFileBytes(DictPath(h.path(), 3)), ru("кот\r\nЛев\r\nкот\r\nЗверь\r\nдом\r\nЖилье\r\n"));
    EXPECT_EQ(*ReadFileBytes(DictPath(h.path(), 5)), dict5);

    // Emptying dict.5 clears the damage, so the second run goes on until the removed dict.12.
    h.home.Write("DICT/dict.5", "");
    fs::remove(DictPath(h.path(), 12));
    dialogs.ExpectMsg("НЕТ словаря \"Dict.12\"", "Отмена перезаписи.", 4, 4, 1, kBtnCancel);
    std::vector<std::string> lines;
    // This run passes a trailing false, and only the missing-file message is queued for it.
    r = RunRegroup(h.path(), dialogs, [&](const std::string& l) { lines.push_back(l); }, false);
    EXPECT_EQ(r.stoppedAt, 12);
    // Ten progress lines, one for each file that was finished before the run stopped.
    EXPECT_EQ(lines.size(), 10u); // 2 … 11
}

} // namespace
