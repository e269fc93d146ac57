// vezdar-cli pictures: the library listed with its damaged files, the pictures without words put
// into the waiting list, rename and delete with the window's checks.
#include "CliRunner.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::CliPath;
using test::CliRun;
using test::RunCli;

// A minimal header that stores the height, then the width, as two big-endian bytes each. The whole
// string is 23 bytes.
std::string JpegHeader(int w, int h) {
    std::string s("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    for (int v : {h, w}) {
        s += static_cast<char>(v >> 8);
        s += static_cast<char>(v & 0xFF);
    }
    return s + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
}

TEST(PicturesCli, ListsFindsRenamesAndDeletes) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome home;
    home.Write("DICT/dict.3", ru("кот\r\nЗверь\r\n"));
    home.Write("Pict/кот.jpg", JpegHeader(40, 30));
    home.Write("Pict/бык.jpg", JpegHeader(20000, 20000));
    home.Write("Pict/лес.jpg", "not a picture");
    CliRun r = RunCli("pictures");
    EXPECT_EQ(r.status, 0);
    // Each line gives a name, the file size in bytes, then the size in pixels or why the file is
    // damaged. The header is 23 bytes and "not a picture" is 13.
    EXPECT_EQ(r.out, "бык\t23\tdamaged: the header claims 20000 x 20000 pixels, more than a picture may have\n"
                     "кот\t23\t40x30\n"
                     "лес\t13\tdamaged: not a JPEG picture, or its header is damaged\n");

    // кот has an entry in dict.3, so only бык and лес lack words.
    EXPECT_EQ(RunCli("pictures --without-words").out, "бык\nлес\n");
    EXPECT_FALSE(fs::exists(home.path() / "DICT/dict.1"));
    // --add writes them, one per line, into dict.1, after which none are without words.
    r = RunCli("pictures --without-words --add");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadFileBytes(home.path() / "DICT/dict.1"), ru("бык\r\nлес\r\n"));
    EXPECT_EQ(RunCli("pictures --without-words").out, "");

    r = RunCli("pictures --rename кот ../кошка");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("Недопустимый символ"), std::string::npos) << r.out;
    // Renaming onto an existing name replaces it, so лес.jpg now holds the bytes of кот.jpg.
    EXPECT_EQ(RunCli("pictures --rename кот лес").status, 0);
    EXPECT_EQ(ReadFileBytes(home.path() / "Pict/лес.jpg"), JpegHeader(40, 30));
    EXPECT_FALSE(fs::exists(home.path() / "Pict/кот.jpg"));
    // Deleting a picture that is not there gives status 3.
    EXPECT_EQ(RunCli("pictures --delete кот").status, 3);
    EXPECT_EQ(RunCli("pictures --delete лес").status, 0);
    EXPECT_EQ(RunCli("pictures").out, "бык\t23\tdamaged: the header claims 20000 x 20000 pixels, more than a "
                                      "picture may have\n");
}

} // namespace
} // namespace vez
