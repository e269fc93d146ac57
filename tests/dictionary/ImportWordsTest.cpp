/*
 * Tests importing a tab-separated list of words and definitions. ParseWordList accepts UTF-8 or
 * Windows-1251 bytes, keeps the valid pairs and reports which lines it skipped. RunWordListImport
 * then merges the pairs into the dictionary files without writing any entry twice.
 */
#include "dictionary/DictImport.h"
#include "dictionary/WordListImport.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;

TEST(ImportWords, ReadsUtf8AndWindows1251AndSkipsBadLines) {
    const std::string lines = "# комментарий\n"
                              "Ёж\tКолючий зверёк\r\n"
                              "\n"
                              "  ил \t Донный осадок \tисточник\n" // fields trimmed, a third column ignored
                              "ре\tНо\rта\x0C\x7Fнот\n" // inner control characters: spaces
                              "без табуляции\n"
                              "я\tОдна буква\n"
                              "переосмысливаться\tСемнадцать букв\n"
                              "ёж-рыба\tДефис\n"
                              "dog\tЛатиница\n"
                              "ус\t  \n";
    // The same lines are run once as UTF-8 with a byte order mark and once converted to
    // Windows-1251.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + lines, Utf8ToCp1251(lines)}) {
        SCOPED_TRACE(IsValidUtf8(bytes) ? "UTF-8" : "Windows-1251");
        auto list = ParseWordList(bytes);
        ASSERT_EQ(list.entries.size(), 3u);
        // ё becomes е in the word but stays in the definition.
        EXPECT_EQ(list.entries[0].word, ru("еж"));
        EXPECT_EQ(list.entries[0].definition, ru("Колючий зверёк"));
        EXPECT_EQ(list.entries[1].word, ru("ил"));
        EXPECT_EQ(list.entries[1].definition, ru("Донный осадок"));
        EXPECT_EQ(list.entries[2].word, ru("ре"));
        EXPECT_EQ(list.entries[2].definition, ru("Но та  нот"));
        EXPECT_EQ(list.skipped, 6);
        // Line numbers count from 1 and include the comment and blank lines, but those two lines
        // are not counted as skipped.
        EXPECT_EQ(list.skippedLines, (std::vector<int>{6, 7, 8, 9, 10, 11}));
    }
}

TEST(ImportWords, AddsEachEntryOnce) {
    test::TempHome home;
    home.Write("DICT/dict.2", ru("ил\r\nДонный осадок\r\nус\r\nВолос над губой\r\n"));
    auto file = home.Write("words.tsv", "ил\tДонный осадок\n"
                                        "ус\tУ кота на морде\n"
                                        "ре\tНота\n"
                                        "ре\tНота\n"
                                        "кот\tЗверь\n");
    auto first = RunWordListImport(home.path(), file);
    ASSERT_EQ(first.exitStatus, 0) << first.error;
    // ил already has this definition and is not added again. ус's new definition goes before its
    // existing entry, and the doubled ре is added once, at the end.
    EXPECT_EQ(*ReadFileBytes(DictPath(home.path(), 2)),
              ru("ил\r\nДонный осадок\r\nус\r\nУ кота на морде\r\nус\r\nВолос над губой\r\nре\r\nНота\r\n"));
    EXPECT_EQ(*ReadFileBytes(DictPath(home.path(), 3)), ru("кот\r\nЗверь\r\n"));
    // words counts the distinct words of dict.2 after the import, three, and added counts the
    // entries written, two.
    EXPECT_EQ(first.merge.words[2], 3);
    EXPECT_EQ(first.merge.added[2], 2);
    // A file is created for every length, left empty where nothing goes into it.
    EXPECT_EQ(*ReadFileBytes(DictPath(home.path(), 16)), "");

    auto second = RunWordListImport(home.path(), file);
    ASSERT_EQ(second.exitStatus, 0);
    // Running the same import again adds nothing.
    EXPECT_EQ(second.merge.TotalAdded(), 0);

    auto missing = RunWordListImport(home.path(), home.path() / "nothing.tsv");
    EXPECT_EQ(missing.exitStatus, 2);
}
