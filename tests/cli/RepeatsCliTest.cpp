// vezdar-cli repeats: the words used in more than one document of a library folder.
#include "CliRunner.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::CliPath;
using test::RunCli;

TEST(RepeatsCli, ListsEveryRepeatedWordWithItsDocuments) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome home;
    // Both tests start from the same folder ЛЕТО written by WriteRepeatFolder.
    test::WriteRepeatFolder(home);
    struct Case {
        const char* args;
        const char* out;
    };
    // Each line gives a word, a count and the documents holding it. The folder matches as лето or
    // ЛЕТО. --document takes a full name or just a number, 12 naming лето.12-, and the listed
    // documents then leave that one out.
    const Case cases[] = {
        {"repeats лето", "кам\t2\tлето.01 лето.12-\n"
                         "кот\t3\tлето.01 лето.3 лето.12-\n"
                         "тур\t3\tлето.01 лето.3 лето.12-\n"},
        // The words of one document that the others hold; мир and кам are in no other of лето.3's.
        {"repeats ЛЕТО --document лето.3", "кот\t2\tлето.01 лето.12-\n"
                                           "тур\t2\tлето.01 лето.12-\n"},
        {"repeats ЛЕТО --document 12", "кот\t2\tлето.01 лето.3\n"
                                       "кам\t1\tлето.01\n"
                                       "тур\t2\tлето.01 лето.3\n"},
    };
    // The output must match exactly, line order included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(RepeatsCli, MissingFoldersDocumentsAndDamagedFilesFail) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome home;
    test::WriteRepeatFolder(home);
    // A document whose 3 x 3 header is followed by a single row, which makes repeats on ЗИМА fail.
    home.Write("CROS/ЗИМА/зима.01", "AS 3  3  1   1   \r\nкот\r\n");
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // Status 1 marks a missing folder, a missing document or a damaged file, and 2 a malformed
    // command line.
    const Case cases[] = {
        {"repeats ОСЕНЬ", 1, "no folder ОСЕНЬ"},
        {"repeats --scan ЛЕТО", 1, "no folder ЛЕТО in SCAN"},
        {"repeats ЛЕТО --document лето.05", 1, "no document лето.05"},
        {"repeats ЗИМА", 1, "Удалите кроссворд"},
        {"repeats", 2, "usage:"},
        {"repeats ЛЕТО --document", 2, "needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace vez
