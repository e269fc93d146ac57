// The command line's saves (compose --save, scan-layout --save) name library folders by the same
// rule as the compose window, refuse before anything is created, and never leave an empty folder.
#include "CliRunner.h"
#include "cli/ComposeLibrary.h"
#include "compose/ComposeSave.h"
#include "platform/Text.h"
#include "support/NameCases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

// Runs every name case through the save for both library kinds, so crosswords and scanwords follow
// one rule.
TEST(CliSaveFolderNames, OneRuleForCrosswordAndScanwordFolders) {
    for (const char* kind : {"Cros", "Scan"}) {
        for (const test::NameCase& c : test::LibraryFolderNameCases()) {
            SCOPED_TRACE(std::string(kind) + " '" + c.typed + "'");
            test::TempHome home;
            test::FakeDialogs dialogs;
            dialogs.AnswerAll(kBtnCancel);
            const auto path =
                cli::SaveIntoTypedFolder(home.path(), dialogs, test::UnfinishedDoc(kind), c.typed);
            // A refused name shows exactly one dialog, with the case's text and caption, and
            // leaves no library folder behind.
            if (c.message) {
                EXPECT_FALSE(path);
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_NE(Cp1251ToUtf8(dialogs.shown[0].text).find(c.message), std::string::npos)
                    << Cp1251ToUtf8(dialogs.shown[0].text);
                EXPECT_EQ(Cp1251ToUtf8(dialogs.shown[0].caption), c.caption);
                EXPECT_TRUE(LibraryFolders(home.path(), kind).empty());
                continue;
            }
            ASSERT_TRUE(path);
            EXPECT_TRUE(fs::exists(*path));
            // An accepted name makes exactly one folder, named as the case expects once converted
            // to CP1251, and shows no dialog.
            EXPECT_EQ(LibraryFolders(home.path(), kind), std::vector<std::string>{Utf8ToCp1251(c.created)});
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
}

TEST(CliSaveFolderNames, FailedWriteLeavesNoEmptyFolderButKeepsAnExistingOne) {
    for (const char* kind : {"Cros", "Scan"}) {
        SCOPED_TRACE(kind);
        test::TempHome home;
        // ЗИМА exists before the saves, and ЛЕТО does not.
        fs::create_directories(LibraryPath(home.path(), kind) / "ЗИМА");
        test::FakeDialogs dialogs;
        dialogs.AnswerAll(kBtnCancel);
        {
            test::RefuseFileWrites full; // the document cannot be written, also as root
            // Both saves fail. The checks below expect no new ЛЕТО and the existing ЗИМА kept.
            EXPECT_FALSE(cli::SaveIntoTypedFolder(home.path(), dialogs, test::UnfinishedDoc(kind), "лето"));
            EXPECT_FALSE(cli::SaveIntoTypedFolder(home.path(), dialogs, test::UnfinishedDoc(kind), "зима"));
        }
        EXPECT_FALSE(fs::exists(LibraryPath(home.path(), kind) / "ЛЕТО"));
        EXPECT_TRUE(fs::exists(LibraryPath(home.path(), kind) / "ЗИМА"));
    }
}

TEST(CliSaveFolderNames, ScanLayoutRefusesBeforeComposing) {
    ASSERT_FALSE(test::CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome home;
    // The ':' in the folder name is refused with status 2 before any layout is generated. So the
    // output never mentions words, and SCAN is never created.
    const test::CliRun r = test::RunCli("scan-layout --width 6 --height 6 --seed 1 --save 'a:b'");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("Недопустимый символ"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("words"), std::string::npos) << r.out; // nothing was generated
    EXPECT_FALSE(fs::exists(home.path() / "SCAN"));
}

} // namespace
} // namespace vez
