/*
 * Tests PuzzlePicker, the model behind the document picker: which window codes fill the folder and
 * document lists, how document names are listed and repaired, the folder remembered for each mode,
 * collecting up to twelve answer documents, and print orientation. The Library fixture writes a
 * CROS library with two folders and a SCAN library with one. OpenWith sets the window code and the
 * mode and then calls Open, which has to come before any read of the lists.
 */
#include "app/PuzzlePicker.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// Fixture holding a temporary library and a picker over its state.
struct Library {
    TempHome home;
    AppState state;
    PuzzlePicker picker{state};
    Library() {
        state.programFolder = home.path();
        // Content "AS." marks an incomplete document, and a name ending in '-' is left out of
        // solving lists; осень.01- holds a plain "AS" and is still not offered.
        home.Write("CROS/ЗИМА/зима.01", "AS");
        home.Write("CROS/ЛЕТО/лето.01", "AS");
        home.Write("CROS/ЛЕТО/лето.02-", "AS.");
        // The one-digit name лето.3 is listed and picked as лето.03.
        home.Write("CROS/ЛЕТО/лето.3", "AS");
        home.Write("SCAN/ОСЕНЬ/осень.01-", "AS");
        home.Write("SCAN/ОСЕНЬ/осень.02", "AS");
    }
    // Names of the current folder's documents, converted to UTF-8.
    std::vector<std::string> Docs() const {
        std::vector<std::string> out;
        for (const auto& d : picker.Docs())
            out.push_back(Cp1251ToUtf8(d.name));
        return out;
    }
    // Defaults to crossword mode; Open reloads the lists for the code and mode.
    void OpenWith(std::uint8_t code, const char* kind = kModeCros) {
        state.windowCode = code;
        state.CrosKind = kind;
        picker.Open();
    }
};

} // namespace

// Codes that do not choose a document leave both lists empty and Pick returns nothing; document
// codes list the two CROS folders and start with ЗИМА.
TEST(PuzzlePicker, OnlyDocumentCommandsFillTheLists) {
    Library lib;
    for (std::uint8_t code :
         {wc::Main, wc::ComposePick, wc::Browse, wc::LetticePicturePick, std::uint8_t(82)}) {
        lib.OpenWith(code);
        EXPECT_TRUE(lib.picker.Folders().empty()) << int(code);
        EXPECT_FALSE(lib.picker.Pick()) << int(code);
    }
    for (std::uint8_t code : {wc::SolvePick, wc::FirstPicture, wc::PicturePick, wc::FirstPrint, wc::PrintPick,
                              wc::CollectAnswers}) {
        lib.OpenWith(code);
        ASSERT_EQ(lib.picker.Folders().size(), 2u) << int(code);
        EXPECT_EQ(lib.Docs(), (std::vector<std::string>{"зима.01"})) << int(code);
    }
    lib.OpenWith(wc::ReworkPick);
    lib.picker.SelectFolder(1);
    // Reworking lists the incomplete лето.02- as well, next to the repaired лето.03.
    EXPECT_EQ(lib.Docs(), (std::vector<std::string>{"лето.01", "лето.02-", "лето.03"}));
    lib.OpenWith(wc::SolvePick, kModeJapan); // the japanese mode looks in SCAN
    EXPECT_EQ(lib.Docs(), (std::vector<std::string>{"осень.02"}));
    // With осень.01- and осень.02 in the folder, the next number is 3.
    EXPECT_EQ(lib.picker.NextNumber(), 3);
}

TEST(PuzzlePicker, RemembersTheFolderPerModeAndPicksUpperFolderLowerFile) {
    Library lib;
    lib.OpenWith(wc::PicturePick);
    lib.picker.SelectFolder(1);
    // Under PicturePick the folder ЛЕТО lists лето.01 and лето.03, so index 1 picks лето.03.
    lib.picker.SelectDoc(1);
    auto pick = lib.picker.Pick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(Cp1251ToUtf8(pick->folder), "ЛЕТО");
    EXPECT_EQ(Cp1251ToUtf8(pick->fileName), "лето.03");
    EXPECT_EQ(pick->path, lib.home.path() / "CROS/ЛЕТО/лето.03");

    // Scanword mode keeps its own remembered folder, starting at 0, and does not inherit the
    // crossword folder index 1.
    lib.OpenWith(wc::PicturePick, kModeScan);
    EXPECT_EQ(lib.picker.FolderIndex(), 0);
    lib.OpenWith(wc::SolvePick);
    EXPECT_EQ(lib.picker.FolderIndex(), 1); // ЛЕТО again, its first document selected
    EXPECT_EQ(lib.picker.DocIndex(), 0);

    // A remembered index beyond the folders falls back to the first.
    fs::remove_all(lib.home.path() / "CROS/ЗИМА");
    lib.OpenWith(wc::SolvePick);
    EXPECT_EQ(lib.picker.FolderIndex(), 0);
    EXPECT_EQ(lib.Docs(), (std::vector<std::string>{"лето.01", "лето.03"}));

    // An empty library: nothing to pick.
    fs::remove_all(lib.home.path() / "CROS");
    lib.OpenWith(wc::SolvePick);
    EXPECT_FALSE(lib.picker.Pick());
}

// ЗИМА then holds 14 documents, зима.01 plus the thirteen written here, which are listed with
// two-digit numbers.
TEST(PuzzlePicker, CollectsAnswersAndSetsTheOrientation) {
    Library lib;
    for (int i = 2; i <= 14; ++i)
        lib.home.Write("CROS/ЗИМА/зима." + std::to_string(i), "AS");
    lib.OpenWith(wc::CollectAnswers);
    ASSERT_TRUE(lib.picker.Collecting());
    ASSERT_EQ(lib.picker.Docs().size(), 14u);
    // The answers list takes at most twelve entries; toggling the thirteenth returns false and
    // adds nothing.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(lib.picker.ToggleAnswer(i));
    EXPECT_FALSE(lib.picker.ToggleAnswer(12));
    // Removing зима.01 leaves 11 entries, with зима.02 now first.
    EXPECT_TRUE(lib.picker.ToggleAnswer(0)); // clicking a listed one removes it
    EXPECT_EQ(lib.state.answers.entries.size(), 11u);
    EXPECT_EQ(Cp1251ToUtf8(lib.state.answers.entries.front()), "зима.02");
    // ClearAnswers empties the list and also resets the document selection from 5 to 0.
    lib.picker.SelectDoc(5);
    lib.picker.ClearAnswers();
    EXPECT_TRUE(lib.state.answers.entries.empty());
    EXPECT_EQ(lib.picker.DocIndex(), 0);

    lib.OpenWith(wc::PrintPick);
    EXPECT_TRUE(lib.picker.PrintGroupVisible());
    // Orientation is locked for a crossword, so SetLandscape has no effect.
    EXPECT_FALSE(lib.picker.OrientationEnabled()); // a crossword prints portrait
    lib.picker.SetLandscape(true);
    EXPECT_FALSE(lib.picker.Landscape());
    lib.OpenWith(wc::PrintPick, kModeScan);
    EXPECT_TRUE(lib.picker.OrientationEnabled());
    // In scanword mode the landscape choice is kept across Open calls.
    lib.picker.SetLandscape(true);
    lib.OpenWith(wc::PrintPick, kModeScan);
    EXPECT_TRUE(lib.picker.Landscape()); // remembered for the next scanword print
    lib.OpenWith(wc::PicturePick, kModeScan);
    // The print group belongs to print codes only.
    EXPECT_FALSE(lib.picker.PrintGroupVisible());
}
