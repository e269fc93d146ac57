// The name check of new library folders on the compose window's road (crosswords and scanwords):
// a refused name shows the rule it broke and creates nothing; a taken name is created and a
// document can be written into it.
#include "compose/ComposeSave.h"
#include "platform/Names.h"
#include "platform/Text.h"
#include "support/NameCases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

TEST(LibraryFolderNames, OneRuleForCrosswordAndScanwordFolders) {
    for (const char* kind : {"Cros", "Scan"}) {
        for (const test::NameCase& c : test::LibraryFolderNameCases()) {
            if (!c.typedInWindow) continue;
            SCOPED_TRACE(std::string(kind) + " '" + c.typed + "'");
            test::TempHome home;
            test::FakeDialogs dialogs;
            dialogs.AnswerAll(kBtnCancel);
            const auto made =
                CreateLibraryFolder(home.path(), dialogs, kind, Utf8ToCp1251(c.typed, kNotStorable));
            if (c.message) {
                EXPECT_FALSE(made);
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_NE(Cp1251ToUtf8(dialogs.shown[0].text).find(c.message), std::string::npos)
                    << Cp1251ToUtf8(dialogs.shown[0].text);
                EXPECT_EQ(Cp1251ToUtf8(dialogs.shown[0].caption), c.caption);
                EXPECT_EQ(dialogs.shown[0].icon, kIconError);
                EXPECT_TRUE(LibraryFolders(home.path(), kind).empty());
                continue;
            }
            ASSERT_TRUE(made);
            EXPECT_EQ(Cp1251ToUtf8(*made), c.created);
            DocToWrite doc = test::UnfinishedDoc(kind);
            doc.folder = *made;
            const SaveResult res = SaveComposition(home.path(), dialogs, doc);
            EXPECT_EQ(res.outcome, SaveOutcome::Written);
            EXPECT_TRUE(fs::exists(res.path));
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
}

} // namespace
} // namespace vez
