/*
 * Tests document file names and numbering, the header line, scanword cell characters and WriteDoc.
 * It checks the exact file text for finished, stopped and scanword documents, and failures that
 * show one error message and leave any earlier file unchanged. Ring builds the 4 × 3 crossword
 * that most WriteDoc cases use, and WriteDict3 gives it a dictionary. Each test works in its own
 * temporary home.
 */
#include "model/Document.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// A 4 x 3 crossword: a ring of four words around an enclosed black square, and a blocked column
// on the right that reaches the border.
//   с о м .     across 1 сом, 4 дух
//   а . о .     down   2 сад, 3 мох
//   д у х .
DocToWrite Ring(bool finished) {
    // FindSlots numbers the slots 1 … 4 as сом, сад, мох, дух. A stopped document leaves slot 4
    // empty, so row 3 keeps only д and х, written by the down words, and reads д*х.
    DocToWrite d;
    d.kind = "Cros";
    d.folder = ru("ЛЕТО");
    d.number = 5;
    d.grat = GratFromCells(4, 3, {"***.", "*.*.", "***."});
    d.slots = FindSlots(d.grat);
    const char* words[] = {"сом", "сад", "мох", "дух"};
    for (int i = 1; i <= 4; ++i) {
        TWordSlot& s = d.slots[i];
        if (!finished && i == 4) continue; // the stop came before the last word
        s.word = ru(words[i - 1]);
        for (int k = 1; k <= s.length; ++k) {
            CellPos c = SlotCell(s, k);
            d.grat.at(c.x, c.y) = s.word[k - 1];
        }
    }
    d.finished = finished;
    return d;
}

// The dictionary alternates word and definition lines with CRLF endings.
void WriteDict3(const TempHome& home) {
    // "сом" has a quoted definition (trailing space); "мох" was deleted while composing.
    home.Write("DICT/dict.3", ru("сом\r\nРыба \r\nсад\r\nМесто с деревьями\r\nдух\r\nПризрак\r\n"));
}

// A deleted entry is a padded word followed by its definition. Only мох is in the grid, so only
// Растение appears in the files.
const std::vector<std::string> kDeleted = {ru("мох             Растение"),
                                           ru("лес             Много деревьев")};

// Each line is converted with ru and ends in CRLF, as written documents are.
std::string Lines(std::initializer_list<const char*> utf8) {
    std::string s;
    for (const char* l : utf8)
        s += ru(l) + "\r\n";
    return s;
}

fs::path Folder(const TempHome& home, const char* lib, const char* folderUtf8) {
    return home.path() / lib / fs::path(folderUtf8);
}

// Expects exactly one error message starting "Не удалось сохранить ", with the caption "Ошибка !".
void ExpectWriteFailure(FakeDialogs& d, const char* what) {
    d.ExpectMsg(std::string("Не удалось сохранить ") + what, "Ошибка !", 1, 1, 3, 1);
}

// Makes the folder read-only and tries to create a file in it. On a refusal it returns true and
// leaves the folder read-only for the caller's check. Otherwise it removes the probe, restores
// write access and returns false.
bool PermissionsEnforced(const fs::path& dir) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const fs::path probe = dir / "probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return true;
    std::fclose(f);
    fs::remove(probe);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    return false;
}

} // namespace

// CROS is used for Cros, SCAN for both Scan and Japan. The name is the lower-cased folder, a dot,
// the number in two digits, and '-' when marked.
TEST(DocNames, FolderNameLowerCasedNumberInTwoDigitsAndMark) {
    struct Case {
        const char* kind;
        int number;
        bool marked;
        const char* path; // UTF-8, below the program folder
    };
    const Case cases[] = {
        {"Cros", 5, true, "CROS/ЛЕТО/лето.05-"},
        {"Cros", 12, false, "CROS/ЛЕТО/лето.12"},
        {"Scan", 99, true, "SCAN/ЛЕТО/лето.99-"},
        {"Japan", 1, false, "SCAN/ЛЕТО/лето.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocPath("/h", c.kind, ru("ЛЕТО"), c.number, c.marked), fs::path("/h") / fs::path(c.path))
            << c.path;
}

// An existing folder is preferred. At first only the raw Windows-1251 name exists; once the UTF-8
// name exists too, that one is chosen.
TEST(DocNames, FolderCopiedWithAWindowsNameIsFound) {
    TempHome home;
    const std::string folder = ru("ЛЕТО");
    fs::create_directories(home.path() / "CROS" / folder); // raw Windows-1251 bytes on disk
    EXPECT_EQ(DocPath(home.path(), "Cros", folder, 3, false).parent_path(), home.path() / "CROS" / folder);
    fs::create_directories(home.path() / "CROS" / "ЛЕТО");
    EXPECT_EQ(DocPath(home.path(), "Cros", folder, 3, false).parent_path(), home.path() / "CROS" / "ЛЕТО");
}

// Only names of the form folder-dot-number, with an optional '-', count. 7- counts as 7, giving 8,
// and 99 gives 100, which makes the folder full. A number too long for int still gives the fixed
// value 1000001, and a missing folder gives 1.
TEST(NextDocNumber, OneAboveTheLargestDocumentNumber) {
    struct Case {
        const char* name;
        std::vector<const char*> files; // UTF-8
        int next;
    };
    const Case cases[] = {
        {"empty folder", {}, 1},
        {"gaps below the largest", {"лето.12"}, 13},
        {"marked and unmarked", {"лето.12-", "лето.07"}, 13},
        {"unrelated files only", {"readme.txt", "notes", "x.", "лето.05.bak", "лето.-"}, 1},
        {"old one-digit number", {"лето.7-", "лето.03"}, 8},
        {"full folder", {"лето.99", "лето.01"}, 100},
        {"absurdly long number", {"лето.123456789012345678901234567890"}, 1000001},
    };
    for (const Case& c : cases) {
        TempHome home;
        const fs::path folder = Folder(home, "CROS", "ЛЕТО");
        fs::create_directories(folder);
        for (const char* f : c.files)
            home.Write(fs::path("CROS/ЛЕТО") / fs::path(f), "x");
        EXPECT_EQ(NextDocNumber(folder), c.next) << c.name;
        EXPECT_EQ(FolderIsFull(folder), c.next > 99) << c.name;
    }
    EXPECT_EQ(NextDocNumber("/nonexistent/folder"), 1);
}

// After "AS" comes ' ' for finished or '.' for stopped, then fields of 3, 3, 4 and 4 characters
// padded on the right. Values that fill a field, such as 100 or 9999, leave no gap at all.
TEST(DocHeader, FixedColumnsLeftAligned) {
    EXPECT_EQ(DocHeader(true, 15, 15, 36, 37), "AS 15 15 36  37  ");
    EXPECT_EQ(DocHeader(false, 4, 3, 2, 2), "AS.4  3  2   2   ");
    EXPECT_EQ(DocHeader(false, 40, 100, 1000, 9999), "AS.40 10010009999");
}

// Codes 11 … 28 have characters, and other codes above 3, such as 42 and 99, give '-'. Codes 0 … 3
// pass the grid character through unchanged.
TEST(ScanCellChar, EveryLayoutCodeHasItsCharacter) {
    const std::pair<int, char> defs[] = {{11, '1'}, {12, '3'}, {13, '#'}, {14, '5'}, {15, '$'}, {16, '7'},
                                         {17, '9'}, {21, '2'}, {23, '4'}, {24, '6'}, {25, '%'}, {26, '8'},
                                         {27, '&'}, {28, '0'}, {99, '-'}, {42, '-'}};
    for (auto [code, ch] : defs)
        EXPECT_EQ(ScanCellChar(static_cast<std::uint8_t>(code), 'x'), ch) << code;
    const char letter = ru("ж")[0];
    for (int code = 0; code <= 3; ++code) {
        EXPECT_EQ(ScanCellChar(static_cast<std::uint8_t>(code), letter), letter);
        EXPECT_EQ(ScanCellChar(static_cast<std::uint8_t>(code), '*'), '*');
    }
}

// Rows end in a space for the right-hand column that reaches the border, while the enclosed square
// is '.'. Definitions follow in slot order: across сом, дух, then down сад, мох. An unfilled slot
// writes ".", and a word missing from the dictionary writes "-". Writing number 5 makes 6 the next
// number.
TEST(WriteDoc, CrosswordsFinishedAndStopped) {
    struct Case {
        const char* name;
        bool finished;
        bool dictHasDukh;
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {"finished", true, true, "лето.05",
         Lines({"AS 4  3  2   2   ", "сом ", "а.о ", "дух ", "Рыба ", "Призрак", "Место с деревьями",
                "Растение"})},
        {"stopped", false, true, "лето.05-",
         Lines({"AS.4  3  2   2   ", "сом ", "а.о ", "д*х ", "Рыба ", ".", "Место с деревьями", "Растение"})},
        {"word found nowhere", true, false, "лето.05",
         Lines({"AS 4  3  2   2   ", "сом ", "а.о ", "дух ", "Рыба ", "-", "Место с деревьями", "Растение"})},
    };
    for (const Case& c : cases) {
        TempHome home;
        fs::create_directories(Folder(home, "CROS", "ЛЕТО"));
        if (c.dictHasDukh)
            WriteDict3(home);
        else
            home.Write("DICT/dict.3", ru("сом\r\nРыба \r\nсад\r\nМесто с деревьями\r\n"));
        DocToWrite doc = Ring(c.finished);
        doc.deletedEntries = kDeleted;
        FakeDialogs d;
        ASSERT_TRUE(WriteDoc(home.path(), d, doc)) << c.name;
        const fs::path file = Folder(home, "CROS", "ЛЕТО") / fs::path(c.file);
        auto text = ReadFileBytes(file);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(Cp1251ToUtf8(*text), Cp1251ToUtf8(c.text)) << c.name;
        EXPECT_FALSE(fs::exists(home.path() / "CROS" / "promt")) << c.name;
        EXPECT_EQ(NextDocNumber(file.parent_path()), 6) << c.name;
    }
}

// Row 1 codes 14,1,1,1 give '5' followed by the word's letters, and row 2 codes 99,13,12,28 give
// "-#30". Although finished, the header uses '.' and the name gets '-'.
TEST(WriteDoc, ScanwordWritesLayoutCharactersAndIsAlwaysMarked) {
    TempHome home;
    fs::create_directories(Folder(home, "SCAN", "ОСЕНЬ"));
    WriteDict3(home);
    DocToWrite doc;
    doc.kind = "Scan";
    doc.folder = ru("ОСЕНЬ");
    doc.number = 1;
    doc.finished = true;
    doc.layout.width = 4;
    doc.layout.height = 2;
    const std::uint8_t codes[2][4] = {{14, 1, 1, 1}, {99, 13, 12, 28}};
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 4; ++x)
            doc.layout.at(x, y) = codes[y - 1][x - 1];
    doc.grat = GratFromScan(doc.layout);
    doc.slots = FindSlots(doc.grat);
    ASSERT_EQ(SlotCount(doc.slots), 1);
    doc.slots[1].word = ru("сом");
    for (int x = 2; x <= 4; ++x)
        doc.grat.at(x, 1) = doc.slots[1].word[x - 2];

    FakeDialogs d;
    ASSERT_TRUE(WriteDoc(home.path(), d, doc));
    auto text = ReadFileBytes(Folder(home, "SCAN", "ОСЕНЬ") / fs::path("осень.01-"));
    ASSERT_TRUE(text);
    EXPECT_EQ(Cp1251ToUtf8(*text), Cp1251ToUtf8(Lines({"AS.4  2  1   0   ", "5сом", "-#30", "Рыба "})));
}

// Each spoiled case must show the message, write nothing new and keep the earlier лето.05 as the
// folder's only file. The last block checks a scanword with no DICT folder at all.
TEST(WriteDoc, FailuresShowTheMessageAndLoseNoDocument) {
    struct Case {
        const char* name;
        void (*spoil)(const TempHome&, DocToWrite&);
    };
    const Case cases[] = {
        {"dictionary file missing",
         [](const TempHome& h, DocToWrite&) { fs::remove(h.path() / "DICT" / "dict.3"); }},
        {"disk refuses the new file",
         [](const TempHome& h, DocToWrite&) {
             // A folder named promt, with content inside, blocks the temporary file in CROS.
             fs::create_directories(h.path() / "CROS" / "promt" / "keep");
         }},
        {"library folder missing", [](const TempHome&, DocToWrite& doc) { doc.folder = ru("ЗИМА"); }},
        {"number beyond the cap", [](const TempHome&, DocToWrite& doc) { doc.number = 100; }},
    };
    for (const Case& c : cases) {
        TempHome home;
        WriteDict3(home);
        // An earlier document of the same name must survive a failed overwrite.
        const fs::path existing = home.Write("CROS/ЛЕТО/лето.05", "earlier document");
        DocToWrite doc = Ring(true);
        doc.deletedEntries = kDeleted;
        c.spoil(home, doc);
        FakeDialogs d;
        ExpectWriteFailure(d, "кроссворд.");
        EXPECT_FALSE(WriteDoc(home.path(), d, doc)) << c.name;
        EXPECT_TRUE(d.AllConsumed()) << c.name;
        EXPECT_EQ(*ReadFileBytes(existing), "earlier document") << c.name;
        EXPECT_EQ(ListDir(existing.parent_path()).size(), 1u) << c.name;
    }
    {
        TempHome home;
        fs::create_directories(Folder(home, "SCAN", "ОСЕНЬ"));
        DocToWrite doc = Ring(true);
        doc.kind = "Scan";
        doc.folder = ru("ОСЕНЬ");
        FakeDialogs d;
        ExpectWriteFailure(d, "сканворд.");
        EXPECT_FALSE(WriteDoc(home.path(), d, doc)) << "no dictionary at all";
        EXPECT_TRUE(ListDir(Folder(home, "SCAN", "ОСЕНЬ")).empty());
    }
}

// Each spoiled case adds the reason after "\r" in the message and leaves no promt behind. The
// check before spoiling confirms that Ring itself is consistent.
TEST(WriteDoc, RefusesWordsThatDisagreeWithTheGridAndWritesNothing) {
    struct Case {
        const char* name;
        void (*spoil)(DocToWrite&);
        const char* reason;
    };
    // Slot 1 is across "сом" in row 1; slot 2 is down "сад" from the same corner.
    const Case cases[] = {
        {"grid code inside a word, in the grid too",
         [](DocToWrite& d) {
             d.slots[1].word = ru("с*м");
             d.grat.at(2, 1) = '*';
         },
         "В слове \"с*м\" есть символ, который не является буквой."},
        {"grid letter differs from the word",
         [](DocToWrite& d) { d.grat.at(3, 1) = ru("к")[0]; },
         "Слово \"сом\" не совпадает с буквами решетки."},
        {"word longer than its slot",
         [](DocToWrite& d) { d.slots[2].word = ru("сады"); },
         "Слово \"сады\" не совпадает с буквами решетки."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        WriteDict3(home);
        const fs::path existing = home.Write("CROS/ЛЕТО/лето.05", "earlier document");
        DocToWrite doc = Ring(true);
        doc.deletedEntries = kDeleted;
        ASSERT_EQ(DocWordsMismatch(doc), "");
        c.spoil(doc);
        FakeDialogs d;
        d.ExpectMsg(std::string("Не удалось сохранить кроссворд.\r") + c.reason, "Ошибка !", 1, 1, 3, 1);
        EXPECT_FALSE(WriteDoc(home.path(), d, doc));
        EXPECT_TRUE(d.AllConsumed());
        EXPECT_EQ(*ReadFileBytes(existing), "earlier document");
        EXPECT_EQ(ListDir(existing.parent_path()).size(), 1u);
        EXPECT_FALSE(fs::exists(home.path() / "CROS" / "promt"));
    }
}

TEST(WriteDoc, ReplacesAReadOnlyDocumentOfTheSameName) {
    TempHome home;
    WriteDict3(home);
    const fs::path existing = home.Write("CROS/ЛЕТО/лето.05", "earlier document");
    // The earlier file is owner-read-only, yet the write replaces it: the new content starts with
    // "AS".
    fs::permissions(existing, fs::perms::owner_read, fs::perm_options::replace);
    DocToWrite doc = Ring(true);
    doc.deletedEntries = kDeleted;
    FakeDialogs d;
    ASSERT_TRUE(WriteDoc(home.path(), d, doc));
    EXPECT_EQ(ReadFileBytes(existing)->substr(0, 2), "AS");
}

TEST(WriteDoc, ReadOnlyLibraryFolderIsAFailure) {
    TempHome home;
    WriteDict3(home);
    const fs::path existing = home.Write("CROS/ЛЕТО/лето.05", "earlier document");
    // The read-only folder is CROS, which holds the temporary file promt, so the write fails even
    // though ЛЕТО itself stays writable.
    if (!PermissionsEnforced(home.path() / "CROS"))
        GTEST_SKIP() << "permissions are not enforced for this user";
    FakeDialogs d;
    ExpectWriteFailure(d, "кроссворд.");
    DocToWrite doc = Ring(true);
    doc.deletedEntries = kDeleted;
    EXPECT_FALSE(WriteDoc(home.path(), d, doc));
    EXPECT_EQ(*ReadFileBytes(existing), "earlier document");
}
