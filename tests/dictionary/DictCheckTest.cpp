/*
 * Tests CheckDictionary, ScanDictionary, EnsureDictionaryChecked and DictLetterSlot on dict.2 to
 * dict.16 files written into a temporary program folder. The DictCheck fixture writes the files
 * with Files and runs the full check through Check, using fake dialogs, clipboard and busy
 * indicator. Expected messages must be queued on FakeDialogs before Check runs, because the check
 * shows them during the call, and TearDown fails if any of them is left unanswered. Each test then
 * compares the returned status, the DictState fields, the clipboard text and the progress values
 * that FakeBusy recorded. ScanDictionary is also called directly, which checks status and counters
 * without any dialogs.
 */
#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

using namespace vez;
using namespace vez::test;

namespace {

// The information box expected whenever a check ends with kDictYoWarning. Its text is compared
// exactly, with CR as the line separator.
const char* kYoText = "В слове найдена буква ё.\rПосле входа в режим словаря\rнажмите <Ctrl + Alt + W>\r"
                      "и в появившемся окне нажмите <Начать>,\rбуква ё в словах заменится на е,\r"
                      "а заодно сгруппируются омонимы.";

// Builds the exact text of the warning shown for a broken entry: the error, the line as displayed,
// and its length in characters. For example, error "В слове заглавная буква.", shown "Дом" and
// length 3 give the literal string used in WholeErrorMessageOfABrokenEntry.
std::string ErrorBox(const std::string& error, const std::string& shown, size_t length) {
    return error + "\r\rОшибка в строке :\r" + shown +
           "\r\rНеобходимо исправить файл к-л текстовым редактором.\r"
           "(строка скопирована в буфер обмена, длина = " +
           std::to_string(length) + ").";
}

// Converts with ru and counts the bytes, which gives one byte per character for the Cyrillic and
// ASCII text of these tests. This is the length that ErrorBox prints.
size_t Chars(const std::string& utf8) { return ru(utf8).size(); }

class DictCheck : public ::testing::Test {
protected:
    // Writes dict.2 … dict.16, empty unless given (raw Windows-1251 bytes), leaving out `missing`.
    void Files(const std::map<int, std::string>& raw, std::set<int> missing = {}) {
        // Covers 2 to 16 inclusive, which is fifteen files. A key of raw outside that range is
        // never written.
        for (int n = 2; n <= 16; ++n) {
            // Each name is relative to the temporary home, so every call rewrites all fifteen
            // files.
            const std::string name = "DICT/dict." + std::to_string(n);
            // A new file rather than a truncated one: the file system flushes truncated files on close.
            std::filesystem::remove(home.path() / name);
            // A number listed in missing is only removed, so the file stays absent even if an
            // earlier call had written it.
            if (!missing.count(n)) home.Write(name, raw.count(n) ? raw.at(n) : "");
        }
    }
    // The last field, 100, is the bar maximum, so progress values elsewhere are 100 * n / 16. The
    // default width function is empty.
    int Check(TextWidthFn width = {}) {
        return CheckDictionary(home.path(), state, {dialogs, clipboard, busy, std::move(width), 100});
    }
    // Catches a message that was queued but never shown, for example when the check stops earlier
    // than the test expected.
    void TearDown() override { EXPECT_TRUE(dialogs.AllConsumed()); }

    TempHome home;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeBusy busy;
    // Lives for the whole test, so a case in a table sees the DictReady and stats that the
    // previous case left behind.
    DictState state;
};

TEST_F(DictCheck, WholeErrorMessageOfABrokenEntry) {
    // The second entry's word starts with a capital, so the check stops at line three of dict.3.
    Files({{3, ru("кот\r\nзверь\r\nДом\r\nжильё\r\n")}});
    dialogs.ExpectMsg("В слове заглавная буква.\r\rОшибка в строке :\rДом\r\rНеобходимо исправить файл к-л "
                      "текстовым редактором.\r(строка скопирована в буфер обмена, длина = 3).",
                      "Ошибка в словаре Dict.3", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    EXPECT_EQ(Check(), kDictCapital);
    EXPECT_EQ(state.DictCheckStatus, kDictCapital);
    EXPECT_FALSE(state.DictReady);
    // The raw line that caused the error goes to the clipboard, and the message reports the same
    // line.
    EXPECT_EQ(clipboard.text, ru("Дом"));
    // Equal to a default TDictStats: the earlier valid entry "кот" was counted, but every counter
    // is cleared once the check fails.
    EXPECT_EQ(state.stats, TDictStats{});
}

// Each row: one file's content and what the check makes of it; the tests of an entry apply in a
// fixed order, so several rows break two rules at once and expect the earlier one.
TEST_F(DictCheck, StatusesAndTheirMessages) {
    struct Case {
        const char* name;
        std::map<int, std::string> files; // UTF-8
        int n;                            // the file the message names
        int status;
        std::string error;    // empty: no error message
        std::string wordLine; // UTF-8
    };
    // In "error after a ё warning", dict.4 warns and dict.5 then fails, so both boxes are queued
    // in that order. In "first broken file stops the check", dict.2 is read before dict.3, so its
    // error is the one reported.
    const std::vector<Case> cases = {
        {"valid, LF and CR LF mixed", {{3, "кот\r\nзверь\nдОм\r\nжильё"}}, 3, kDictOk, "", ""},
        {"definition of spaces is text", {{3, "кот\r\n   \r\n"}}, 3, kDictOk, "", ""},
        {"lone CR inside a definition", {{3, "кот\r\nзв\rерь\r\n"}}, 3, kDictOk, "", ""},
        {"ё warns and goes on", {{4, "ёлка\r\nдерево\r\n"}}, 4, kDictYoWarning, "", ""},
        {"ё anywhere skips the letter tests", {{4, "Дёрн\r\nтрава\r\n"}}, 4, kDictYoWarning, "", ""},
        {"word of spaces", {{3, "   \r\nпусто\r\n"}}, 3, kDictEmptyWord, "Пустое слово.", "   "},
        {"empty word line", {{3, "кот\r\nзверь\r\n\r\nпусто\r\n"}}, 3, kDictEmptyWord, "Пустое слово.", ""},
        {"trailing space", {{3, "кот \r\nзверь\r\n"}}, 3, kDictBadLength, "Неверная длина слова.", "кот "},
        {"too short, also capital", {{4, "Кот\r\nзверь\r\n"}}, 4, kDictBadLength, "Неверная длина слова.",
         "Кот"},
        {"word as last line", {{3, "кот\r\nзверь\r\nдом\r\n"}}, 3, kDictNoLastDefinition,
         "Нет значения слова в конце файла.", "дом"},
        {"last line before letter tests", {{3, "Дом"}}, 3, kDictNoLastDefinition,
         "Нет значения слова в конце файла.", "Дом"},
        {"capital Ё is not a letter here", {{4, "Ёлка\r\nдерево\r\n"}}, 4, kDictNotCyrillic,
         "Символ слова не кириллица.", "Ёлка"},
        {"latin word", {{3, "cat\r\nзверь\r\n"}}, 3, kDictNotCyrillic, "Символ слова не кириллица.", "cat"},
        {"capital letter", {{3, "Дом\r\nжильё\r\n"}}, 3, kDictCapital, "В слове заглавная буква.", "Дом"},
        // Only letters may follow the first one: grid codes would reach a composed grid.
        {"grid code after a good first letter", {{3, "кот\r\nзверь\r\nк*т\r\nзверь\r\n"}}, 3,
         kDictNotCyrillic, "Символ слова не кириллица.", "к*т"},
        {"blocked-cell code at the end", {{4, "дом.\r\nжильё\r\n"}}, 4, kDictNotCyrillic,
         "Символ слова не кириллица.", "дом."},
        {"Latin letter among Russian ones", {{3, "кoт\r\nзверь\r\n"}}, 3, kDictNotCyrillic,
         "Символ слова не кириллица.", "кoт"},
        {"non-letter in a word with ё", {{4, "ёл*а\r\nдерево\r\n"}}, 4, kDictNotCyrillic,
         "Символ слова не кириллица.", "ёл*а"},
        {"non-letter late in a long word", {{16, "абвгдежзийклм*оп\r\nбуквы\r\n"}}, 16, kDictNotCyrillic,
         "Символ слова не кириллица.", "абвгдежзийклм*оп"},
        {"long words of letters and ё pass", {{16, "абвгдежзийклмноп\r\nбуквы\r\nабвгдежзийклмноё\r\nё\r\n"}},
         16, kDictYoWarning, "", ""},
        {"empty definition", {{3, "кот\r\nзверь\r\nдом\r\n\r\nлес\r\nбор\r\n"}}, 3, kDictNoDefinition,
         "Нет значения слова.", "дом"},
        {"a lone CR is a definition", {{3, "кот\r\n\r\r\n"}}, 3, kDictOk, "", ""},
        {"error after a ё warning", {{4, "ёлка\r\nдерево\r\n"}, {5, "Слово\r\nречь\r\n"}}, 5,
         kDictCapital, "В слове заглавная буква.", "Слово"},
        {"first broken file stops the check", {{3, "Кот\r\nзверь\r\n"}, {2, "да\r\n"}}, 2,
         kDictNoLastDefinition, "Нет значения слова в конце файла.", "да"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::string> raw;
        for (const auto& [n, text] : c.files) raw[n] = ru(text);
        // Every case rewrites all fifteen files, so a file from an earlier case never leaks into
        // this one.
        Files(raw);
        // This marker shows whether the check wrote to the clipboard; only failing cases should
        // replace it.
        clipboard.text = "untouched";
        // The ё box is queued before any error box, because a warning from an earlier file is
        // shown before a later file fails.
        if (c.status == kDictYoWarning)
            dialogs.ExpectMsg(kYoText, "Внимание", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        if (!c.error.empty())
            dialogs.ExpectMsg(ErrorBox(c.error, c.wordLine, Chars(c.wordLine)),
                              "Ошибка в словаре Dict." + std::to_string(c.n), kBtnOK, kBtnOK, kIconWarn,
                              kBtnOK);
        EXPECT_EQ(Check(), c.status);
        // Negative statuses are errors. kDictOk and kDictYoWarning leave the dictionary ready.
        EXPECT_EQ(state.DictReady, c.status >= 0);
        EXPECT_EQ(clipboard.text, c.status < 0 ? ru(c.wordLine) : "untouched");
        // stats[1] counts distinct words. Every passing case holds at least one word, so a zero
        // here marks a failure exactly.
        EXPECT_EQ(state.stats[1] == 0, c.status < 0);
        // Each case has to use up its own messages, so the next case starts with an empty queue.
        EXPECT_TRUE(dialogs.AllConsumed());
    }
}

TEST_F(DictCheck, CountsWordsOncePerFileAndEveryEntry) {
    Files({{3, ru("кот\r\nзверь\r\nдом\r\nжильё\r\nкот\r\nпесня\r\nсад\r\nдеревья\r\nкот\r\nтоже\r\n")},
           {4, ru("ёлка\r\nдерево\r\nелка\r\nтоже дерево\r\n")}});
    dialogs.ExpectMsg(kYoText, "Внимание", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    EXPECT_EQ(Check(), kDictYoWarning);

    // Maps the single Windows-1251 byte of a letter to its counter slot. The checks at the end
    // show а at 17 and я at 48.
    auto letter = [](const char* utf8) { return DictLetterSlot(static_cast<unsigned char>(ru(utf8)[0])); };
    TDictStats want;
    // Words are distinct within a file: dict.3 has 3 (кот, дом, сад) and dict.4 has 2, which makes
    // 5.
    want[1] = 5; // кот, дом, сад, ёлка, елка: ё and е spellings are two words
    // Slot n holds the distinct words of length n.
    want[3] = 3;
    want[4] = 2;
    // Slot 49 is the largest of the per-length counts: max(3, 2) = 3.
    want[49] = 3;
    want[letter("к")] = 1;
    want[letter("д")] = 1;
    want[letter("с")] = 1;
    // A word that starts with ё is counted under е, so ёлка and елка give 2 there.
    want[letter("е")] = 2; // ёлка counts under е
    // Slot 50 is the largest per-letter count of distinct words, here 2 for е.
    want[50] = 2;
    // Slot 51 counts every entry, repeats included: 5 in dict.3 and 2 in dict.4, which makes 7.
    want[51] = 7;
    // Slot n + 50 counts every entry of length n: the five three-letter entries go to 53.
    want[53] = 5;
    want[54] = 2;
    // Slot letter + 50 counts entries by first letter, so the three кот entries give 3.
    want[letter("к") + 50] = 3;
    want[letter("д") + 50] = 1;
    want[letter("с") + 50] = 1;
    want[letter("е") + 50] = 2;
    EXPECT_EQ(state.stats, want);
    EXPECT_EQ(letter("а"), 17);
    EXPECT_EQ(letter("я"), 48);
    EXPECT_TRUE(state.DictReady);
}

TEST_F(DictCheck, MissingFileStopsAtItAndClearsEveryCounter) {
    // dict.9 is left out. dict.12 is broken, but it is never reached because the check stops at
    // the missing file.
    Files({{3, ru("кот\r\nзверь\r\n")}, {8, ru("карандаш\r\nпишет\r\n")}, {12, ru("Неправильно\r\n")}}, {9});
    clipboard.text = "untouched";
    // A missing file uses its own box, with a Cancel button and without the line-error layout.
    dialogs.ExpectMsg("НЕТ словаря \"Dict.9\"", "Ошибка !", kBtnCancel, kBtnCancel, kIconWarn, kBtnCancel);
    EXPECT_EQ(Check(), kDictMissingFile);
    EXPECT_EQ(state.stats, TDictStats{});
    EXPECT_FALSE(state.DictReady);
    EXPECT_EQ(clipboard.text, "untouched");
    // The bar went to the last complete file, and the cursor and bar were restored.
    EXPECT_EQ(busy.progress.back(), 100 * 8 / 16);
    // A zero maximum and zero busy depth after the return show that the bar and the busy cursor
    // are reset even when the check fails.
    EXPECT_EQ(busy.progressMax, 0);
    EXPECT_EQ(busy.busyDepth, 0);
}

TEST_F(DictCheck, ProgressRunsToTheBarMaximum) {
    Files({});
    EXPECT_EQ(Check(), kDictOk);
    // The bar starts at 0, then moves after each file: 100 * 2 / 16 = 12 after dict.2 (integer
    // division) and up to 100 after dict.16.
    std::vector<int> want = {0};
    for (int n = 2; n <= 16; ++n) want.push_back(100 * n / 16);
    EXPECT_EQ(busy.progress, want);
    EXPECT_EQ(busy.progressMax, 0);
    EXPECT_EQ(busy.busyDepth, 0);
}

// Something that is not a readable file where a dictionary file should be: a folder, or a pipe
// that nobody writes (reading it would wait forever).
TEST_F(DictCheck, UnreadableFileIsAnUnknownError) {
    // Each case puts something other than a regular file at the path of dict.5.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // dict.5 is removed and not written again, so the case's maker can create its folder or
        // pipe there.
        Files({}, {5});
        make(home.path() / "DICT/dict.5");
        // No line was read, so the box shows an empty line and a length of 0.
        dialogs.ExpectMsg(ErrorBox("Неизвестная ошибка.", "", 0), "Ошибка в словаре Dict.5", kBtnOK, kBtnOK,
                          kIconWarn, kBtnOK);
        EXPECT_EQ(Check(), kDictReadError);
        // Clears the folder or pipe, so the next case can create its own at the same path.
        fs::remove_all(home.path() / "DICT/dict.5");
    }
}

TEST_F(DictCheck, LongLineIsShownShortByItsWidth) {
    // "ш" twice as wide as "0", "i" half as wide, everything else as wide.
    TextWidthFn width = [](std::string_view s) {
        int w = 0;
        // Compares each byte with the single byte of ru("ш"). Units are 4, 1 and 2, so a digit is
        // 2 units wide.
        for (char ch : s) w += ch == ru("ш")[0] ? 4 : ch == 'i' ? 1 : 2;
        return w;
    };
    struct Case {
        std::string line; // UTF-8
        std::string shown;
    };
    // The cases show the rule. 200 'a' are 400 units, wider than 50 digits (100 units), so the
    // line is cut to 50 characters and "..." is added. 50 'a' are exactly 100 units and are shown
    // whole. 30 ш are 120 units and get "..." without being cut. 90 'i' are 90 units and are shown
    // whole even though they are over 50 characters.
    const std::string a200(200, 'a'), a50(50, 'a'), i90(90, 'i');
    std::string sh30;
    for (int i = 0; i < 30; ++i) sh30 += "ш";
    const std::vector<Case> cases = {
        {a200, a50 + "..."},
        {std::string(50, 'a'), std::string(50, 'a')},
        {sh30, sh30 + "..."}, // 30 wide letters are wider than 50 digits
        {i90, i90},           // 90 narrow ones are not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // None of these lines has five letters, so dict.5 always fails the length test.
        Files({{5, ru(c.line + "\r\nзначение\r\n")}});
        dialogs.ExpectMsg(ErrorBox("Неверная длина слова.", c.shown, Chars(c.line)), "Ошибка в словаре Dict.5",
                          kBtnOK, kBtnOK, kIconWarn, kBtnOK);
        // The printed length and the clipboard still hold the whole line, not the shortened one.
        EXPECT_EQ(Check(width), kDictBadLength);
        EXPECT_EQ(clipboard.text, ru(c.line));
    }
}

// Lines no dictionary should hold: a file from another system, a huge line, CR line ends.
TEST_F(DictCheck, BadInputGetsAStatusNotACrash) {
    const std::string tenMb(10 << 20, 'a');
    struct Case {
        const char* name;
        int n;
        std::string raw;
        int status;
        std::string wordLine; // raw bytes
    };
    // Its 6 bytes match the length of dict.6 and then fail the letter test; in dict.3 the length
    // test fails first.
    const std::string utf8Kot = "кот"; // 6 bytes as UTF-8
    // In the UTF-16 case the line ends at the LF, and the CR stays in the word line because a NUL
    // stands between it and the LF.
    const std::vector<Case> cases = {
        {"UTF-8 word of double length", 6, utf8Kot + "\r\n" + "зверь\r\n", kDictCapital, utf8Kot},
        {"UTF-8 word of another length", 3, utf8Kot + "\r\n" + "зверь\r\n", kDictBadLength, utf8Kot},
        {"KOI8-R word", 3, "\xCB\xCF\xD4\r\n\xDA\xD7\xC5\xD2\xD8\r\n", kDictCapital, "\xCB\xCF\xD4"},
        {"UTF-16 with BOM", 3, std::string("\xFF\xFE\x3A\x04\x3E\x04\x42\x04\r\0\n\0", 12), kDictBadLength,
         std::string("\xFF\xFE\x3A\x04\x3E\x04\x42\x04\r\0", 10)},
        {"NUL bytes", 3, std::string("\0\0\0\r\nx\r\n", 8), kDictNotCyrillic, std::string(3, '\0')},
        {"10 MB word line", 2, tenMb + "\r\n" + ru("да") + "\r\n", kDictBadLength, tenMb},
        {"10 MB line without an end", 2, tenMb, kDictBadLength, tenMb},
        {"10 MB of spaces", 2, std::string(10 << 20, ' ') + "\r\n", kDictEmptyWord, std::string(10 << 20, ' ')},
        {"10 MB definition is fine", 2, ru("да") + "\r\n" + tenMb + "\r\n" + ru("не\r\nнет\r\n"), kDictOk, ""},
        {"CR without LF makes one line", 3, ru("кот\rзверь\rдом\rжильё\r"), kDictBadLength,
         ru("кот\rзверь\rдом\rжильё\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files({{c.n, c.raw}});
        TDictStats stats;
        // Scans without dialogs and returns the status, the file number and the raw line that
        // failed.
        DictScanResult r = ScanDictionary(home.path(), stats);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.wordLine == c.wordLine) << r.wordLine.size();
        if (c.status >= 0) {
            // The one passing case has two entries, да and не, so slot 51 is 2.
            EXPECT_EQ(stats[51], 2u);
            continue;
        }
        EXPECT_EQ(r.file, c.n);
        // The whole check as the user sees it: the message stays short whatever the line.
        dialogs.AnswerAll(kBtnOK);
        dialogs.shown.clear();
        EXPECT_EQ(Check(), c.status);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // Shortening keeps the box under 300 bytes, even for a 10 MiB line.
        EXPECT_LT(dialogs.shown[0].text.size(), 300u);
        // The printed length is the byte size of the raw line, for example "= 10485760)." for a
        // line of 10 << 20 bytes.
        EXPECT_NE(dialogs.shown[0].text.find("= " + std::to_string(c.wordLine.size()) + ")."), std::string::npos);
        EXPECT_TRUE(clipboard.text == c.wordLine);
    }
}

// The block reader and the word set against the plain line splitter and std::set: files of a few
// megabytes of random valid entries (homonyms near and far, ё words, mixed line ends, long
// definitions) so that lines and CR LF pairs straddle the read blocks, and a file of one-letter
// definitions holding far more words than its size suggests, so that the set must grow.
TEST_F(DictCheck, LargeFilesCountLikeASimpleReading) {
    // The fixed seed makes the files the same on every run.
    std::mt19937_64 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::map<int, std::string> raw;
    for (int n : {2, 5, 9, 16}) {
        std::vector<std::string> words;
        std::string& out = raw[n];
        // dict.9 grows to 3 MiB and the others to 600 KiB.
        while (out.size() < (n == 9 ? 3u << 20 : 600u << 10)) {
            std::string w;
            // One time in five an earlier word is repeated, which makes homonyms both close
            // together and far apart.
            if (!words.empty() && pick(0, 4) == 0) {
                w = words[static_cast<size_t>(pick(0, static_cast<int>(words.size()) - 1))];
            } else {
                // dict.2 draws from only four byte values, so it has at most 16 distinct words and
                // many repeats.
                for (int i = 0; i < n; ++i) w += static_cast<char>(0xE0 + pick(0, n == 2 ? 3 : 31));
                // About one new word in 51 gets kLowerYo, so the scan is expected to end with
                // kDictYoWarning.
                if (pick(0, 50) == 0) w[static_cast<size_t>(pick(0, n - 1))] = static_cast<char>(kLowerYo);
                words.push_back(w);
            }
            const char* eol = pick(0, 3) == 0 ? "\n" : "\r\n";
            // dict.16 definitions are 1 byte long. Elsewhere, one entry in 21 may get a definition
            // of up to 5000 bytes.
            const int defMax = n == 16 ? 1 : pick(0, 20) == 0 ? 5000 : 60;
            out += w + eol + std::string(static_cast<size_t>(pick(1, defMax)), 'x') + eol;
        }
    }
    Files(raw);

    // The counters are rebuilt with ParseDictEntries and std::set using the slot rules traced in
    // CountsWordsOncePerFileAndEveryEntry.
    TDictStats want;
    for (auto& [n, text] : raw) {
        std::set<std::string> seen;
        for (const auto& e : ParseDictEntries(text)) {
            int slot = DictLetterSlot(static_cast<unsigned char>(e.word[0]));
            if (seen.insert(e.word).second) {
                ++want[1];
                want[49] = std::max(want[49], ++want[n]);
                want[50] = std::max(want[50], ++want[slot]);
            }
            ++want[51];
            ++want[n + 50];
            ++want[slot + 50];
        }
    }
    TDictStats got;
    EXPECT_EQ(ScanDictionary(home.path(), got).status, kDictYoWarning);
    EXPECT_EQ(got, want);
    // Makes sure the random data really holds enough distinct words to matter.
    EXPECT_GT(want[1], 15000u);
}

TEST_F(DictCheck, GateRunsTheCheckOnlyUntilItPasses) {
    Files({{3, ru("Кот\r\nзверь\r\n")}});
    dialogs.AnswerAll(kBtnOK);
    DictCheckEnv env{dialogs, clipboard, busy, {}, 100};
    // The capital in dict.3 fails the first call.
    EXPECT_FALSE(EnsureDictionaryChecked(home.path(), state, env));
    Files({{3, ru("кот\r\nзверь\r\n")}});
    // After the file is fixed, the gate runs the check again and takes the counters of the passing
    // check.
    EXPECT_TRUE(EnsureDictionaryChecked(home.path(), state, env));
    EXPECT_EQ(state.stats[1], 1u);
    // Once passed, the files are not read again.
    std::filesystem::remove(home.path() / "DICT/dict.2");
    EXPECT_TRUE(EnsureDictionaryChecked(home.path(), state, env));
    EXPECT_EQ(state.stats[1], 1u);
    // Only the message of the first failure was shown; the passing calls showed no box.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

} // namespace
