/*
 * Tests the document library. ListFolderDocs lists a folder, renames documents to two-digit
 * numbers and moves colliding ones to free numbers, without losing or changing any file's content.
 * It also gives the next free number. Library folders are listed in alphabet order per mode, and
 * the answers list is checked for its size limit and its tie to a mode.
 */
#include "model/DocLibrary.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace vez;
using namespace vez::test;

namespace {

// The files of CROS/ЛЕТО as name (UTF-8) → content.
using Files = std::map<std::string, std::string>;

// Maps each file name to its content, with "?" where a file cannot be read.
Files FolderFiles(const fs::path& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = ReadFileBytes(e.path()).value_or("?");
    return out;
}

// Names are converted from Windows-1251 so they compare with the UTF-8 expectations.
std::vector<std::string> Names(const FolderListing& l) {
    std::vector<std::string> out;
    for (const auto& d : l.docs)
        out.push_back(Cp1251ToUtf8(d.name));
    return out;
}

// One listing scenario: the files before, whether incomplete documents (names ending in '-') are
// listed, and the expected names, files and next number.
struct ListingCase {
    const char* what;
    Files before;    // content "" makes an empty file
    bool withMarked; // listed for rework
    std::vector<std::string> listed;
    Files after; // every file of the folder afterwards
    int nextNumber;
};

} // namespace

// Each case lists CROS/ЛЕТО once; no case may lose or change the content of any file.
TEST(DocLibrary, ListingRepairsNumberingWithoutLosingDocuments) {
    // Take "the same above nine": 01 is taken, so the incomplete 12- moves to the first free
    // number, 02-, and the next number is 12 + 1 = 13. In the parked-file case, лето.101 takes 01
    // and the one-digit 5 takes 02 because 05 is taken. The empty 01 is not listed, but the next
    // number still follows 02.
    const ListingCase cases[] = {
        {"incomplete documents only for rework",
         {{"лето.01", "a"}, {"лето.02-", "b"}, {"лето.03", "c"}},
         false,
         {"лето.01", "лето.03"},
         {{"лето.01", "a"}, {"лето.02-", "b"}, {"лето.03", "c"}},
         4},
        {"rework lists all three",
         {{"лето.01", "a"}, {"лето.02-", "b"}, {"лето.03", "c"}},
         true,
         {"лето.01", "лето.02-", "лето.03"},
         {{"лето.01", "a"}, {"лето.02-", "b"}, {"лето.03", "c"}},
         4},
        {"one digit gets two", {{"лето.5", "a"}}, false, {"лето.05"}, {{"лето.05", "a"}}, 6},
        {"one digit incomplete gets two", {{"лето.7-", "a"}}, true, {"лето.07-"}, {{"лето.07-", "a"}}, 8},
        {"complete and incomplete with one number are separated",
         {{"лето.04", "a"}, {"лето.04-", "b"}},
         true,
         {"лето.01-", "лето.04"},
         {{"лето.04", "a"}, {"лето.01-", "b"}},
         5},
        {"the same above nine",
         {{"лето.12", "a"}, {"лето.12-", "b"}, {"лето.01", "c"}},
         true,
         {"лето.01", "лето.02-", "лето.12"},
         {{"лето.12", "a"}, {"лето.02-", "b"}, {"лето.01", "c"}},
         13},
        {"one-digit name whose two-digit form is taken moves to a free number, never over it",
         {{"лето.5", "a"}, {"лето.05", "b"}},
         false,
         {"лето.01", "лето.05"},
         {{"лето.01", "a"}, {"лето.05", "b"}},
         6},
        {"the same for incomplete ones",
         {{"лето.3-", "a"}, {"лето.03-", "b"}, {"лето.01", "c"}},
         true,
         {"лето.01", "лето.02-", "лето.03-"},
         {{"лето.02-", "a"}, {"лето.03-", "b"}, {"лето.01", "c"}},
         4},
        {"a file parked by an earlier run is neither replaced nor lost",
         {{"лето.101", "old"}, {"лето.5", "a"}, {"лето.05", "b"}},
         false,
         {"лето.01", "лето.02", "лето.05"},
         {{"лето.01", "old"}, {"лето.02", "a"}, {"лето.05", "b"}},
         6},
        {"empty files and stray names are not listed",
         {{"лето.01", ""}, {"лето.02", "a"}, {"readme.txt", "r"}, {"лето.", "x"}, {"лето.x1", "y"}},
         true,
         {"лето.02"},
         {{"лето.01", ""}, {"лето.02", "a"}, {"readme.txt", "r"}, {"лето.", "x"}, {"лето.x1", "y"}},
         3},
    };
    // Every case starts in a fresh home, and every listed path must exist after the renames.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        for (const auto& [name, content] : c.before)
            home.Write(fs::path("CROS/ЛЕТО") / name, content);
        const fs::path dir = home.path() / "CROS/ЛЕТО";
        const FolderListing l = ListFolderDocs(dir, ru("ЛЕТО"), c.withMarked);
        EXPECT_EQ(Names(l), c.listed);
        EXPECT_EQ(FolderFiles(dir), c.after);
        EXPECT_EQ(l.nextNumber, c.nextNumber);
        for (const auto& d : l.docs)
            EXPECT_TRUE(fs::exists(d.path)) << d.path;
    }
}

// The base name is the lower-cased folder name, and an empty folder starts numbering at 1.
TEST(DocLibrary, BaseNameAndEmptyFolder) {
    TempHome home;
    fs::create_directories(home.path() / "CROS/ЗИМА");
    const FolderListing empty = ListFolderDocs(home.path() / "CROS/ЗИМА", ru("ЗИМА"), true);
    EXPECT_TRUE(empty.docs.empty());
    EXPECT_EQ(empty.nextNumber, 1);

    home.Write("CROS/ЛЕТО/лето.02", "a");
    const FolderListing l = ListFolderDocs(home.path() / "CROS/ЛЕТО", ru("ЛЕТО"), false);
    EXPECT_EQ(Cp1251ToUtf8(l.baseName), "лето");
}

// Ё must sort between Е and Ж, following the Russian alphabet; in Windows-1251 byte order it would
// come first. The storage file in CROS is not a folder and is not listed. Scan and Japan both read
// the SCAN library, and a missing home gives an empty list.
TEST(DocLibrary, FoldersSortedAsReadPerMode) {
    TempHome home;
    for (const char* f : {"ЯНВАРЬ", "ЁЛКА", "ЖУК", "ЕЛЬ", "АПРЕЛЬ"})
        fs::create_directories(home.path() / "CROS" / f);
    home.Write("CROS/GratCROS1.bmp", "x");
    fs::create_directories(home.path() / "SCAN/ОСЕНЬ");
    std::vector<std::string> names;
    for (const auto& e : ListLibraryFolders(home.path(), "Cros"))
        names.push_back(Cp1251ToUtf8(e.name));
    EXPECT_EQ(names, (std::vector<std::string>{"АПРЕЛЬ", "ЕЛЬ", "ЁЛКА", "ЖУК", "ЯНВАРЬ"}));
    for (const char* kind : {"Scan", "Japan"}) {
        const auto scan = ListLibraryFolders(home.path(), kind);
        ASSERT_EQ(scan.size(), 1u);
        EXPECT_EQ(Cp1251ToUtf8(scan[0].name), "ОСЕНЬ");
    }
    EXPECT_TRUE(ListLibraryFolders(home.path() / "nowhere", "Cros").empty());
}

// Toggle adds a name until twelve are held and refuses a new one after that. Toggling a listed
// name removes it and returns true, which frees a place for a.13. Switching to another mode
// empties the list, except between Japan and Scan.
TEST(DocLibrary, AnswersListHoldsTwelveOfOneMode) {
    AnswersList list;
    list.KeepForMode("Cros");
    for (int i = 1; i <= kMaxAnswers; ++i)
        EXPECT_TRUE(list.Toggle("a." + std::to_string(i)));
    EXPECT_FALSE(list.Toggle("a.13"));
    EXPECT_EQ(list.entries.size(), 12u);
    EXPECT_TRUE(list.Toggle("a.5")); // a listed one is removed
    EXPECT_FALSE(list.Contains("a.5"));
    EXPECT_TRUE(list.Toggle("a.13"));
    list.KeepForMode("Japan"); // another mode empties it
    EXPECT_TRUE(list.entries.empty());
    list.Toggle("b.1");
    list.KeepForMode("Scan"); // japanese and scanword share the library
    EXPECT_EQ(list.entries.size(), 1u);

    TempHome home;
    // The folder is the upper-cased name before the dot: лето.05 gives ЛЕТО.
    const DocPick d = AnswersEntryDoc(home.path(), "Cros", ru("лето.05"));
    EXPECT_EQ(Cp1251ToUtf8(d.folder), "ЛЕТО");
    EXPECT_EQ(d.path, home.path() / "CROS/ЛЕТО/лето.05");
}
