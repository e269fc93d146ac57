// vezdar-cli library and retitle on a small library (VEZDAR_HOME points the tool at it).
#include "CliRunner.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::CliRun;
using test::RunCli;

TEST(LibraryCli, ListsFoldersAndDocumentsAndRepairs) {
    test::TempHome home;
    // зима.1 has a one-digit number, зима.03- an "AS." header, and зима.04 is not a document.
    // readme.txt is the only file of ЛЕТО.
    home.Write("CROS/ЗИМА/зима.1", ru("AS 2  1  1   0   Снег|Ответы\r\nab\r\nx\r\n"));
    home.Write("CROS/ЗИМА/зима.03-", "AS.3  1  1   0   \r\na*b\r\nx\r\n");
    home.Write("CROS/ЗИМА/зима.04", "junk\r\n");
    home.Write("CROS/ЛЕТО/readme.txt", "x");
    home.Write("SCAN/ОСЕНЬ/осень.01-", "AS.2  1  1   0   \r\n5a\r\nx\r\n");
    CliRun r = RunCli("library");
    EXPECT_EQ(r.status, 0);
    // Each folder is listed with its count of files. readme.txt does not count, so ЛЕТО shows 0.
    EXPECT_EQ(r.out, "ЗИМА\t3\nЛЕТО\t0\n");
    r = RunCli("library зима");
    EXPECT_EQ(r.status, 0);
    // Listing a folder first renames зима.1 to зима.01. Each line gives the number, name, state,
    // size from the header, and title, with '|' shown as ' | '.
    EXPECT_EQ(r.out, "repaired: 1 file(s) renamed\n"
                     "01\tзима.01\tcomplete\t2x1\tСнег | Ответы\n"
                     "03\tзима.03-\tincomplete\t3x1\t\n"
                     "04\tзима.04\tcomplete\t-\t(not a document)\n");
    EXPECT_EQ(RunCli("library --scan").out, "ОСЕНЬ\t1\n");
    EXPECT_EQ(RunCli("library --scan ОСЕНЬ").out, "01\tосень.01-\tunedited\t2x1\t\n");
    // A path that leaves the library and a folder that does not exist both give status 1.
    EXPECT_EQ(RunCli("library ../SCAN").status, 1);
    EXPECT_EQ(RunCli("library ВЕСНА").status, 1);
}

TEST(LibraryCli, Retitle) {
    test::TempHome home;
    const fs::path doc = home.Write("CROS/ЗИМА/зима.01", ru("AS 2  1  1   0   Снег\r\nab\r\nx\r\n"));
    // A single title is written on both sides of the '|'.
    EXPECT_EQ(RunCli("retitle ЗИМА/зима.01 'Зима 2026'").status, 0);
    EXPECT_EQ(ReadFileBytes(doc), ru("AS 2  1  1   0   Зима 2026|Зима 2026\r\nab\r\nx\r\n"));
    EXPECT_EQ(RunCli("retitle ЗИМА/зима.01 Зима Ответы").status, 0);
    EXPECT_EQ(ReadFileBytes(doc), ru("AS 2  1  1   0   Зима|Ответы\r\nab\r\nx\r\n"));
    // Refused: a '|' or a line end in a title, a path instead of a name, a missing document.
    for (const char* args : {"ЗИМА/зима.01 'a|b'", "ЗИМА/зима.01 'a\nb'", "ЗИМА/../../Vezd.01 x",
                             "ЗИМА/зима.02 x", "ЗИМА x", "../ЗИМА/зима.01 x"}) {
        CliRun r = RunCli(std::string("retitle ") + args);
        EXPECT_EQ(r.status, 1) << args << r.out;
    }
    // None of the refused commands touched the document.
    EXPECT_EQ(ReadFileBytes(doc), ru("AS 2  1  1   0   Зима|Ответы\r\nab\r\nx\r\n"));
}

} // namespace
} // namespace vez
