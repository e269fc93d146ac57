// The picture library: listing with the header check, the scanword picture list, rename and delete.
#include "dictionary/PictLibrary.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

// A JPEG start with a baseline frame header of the given size (enough for the header check).
std::string JpegHeader(int w, int h, const std::string& tail = "\xFF\xD9") {
    std::string s = "\xFF\xD8";
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xFF);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s + tail;
}

TEST(JpegHeaderSize, ReadsTheFrameAndRefusesOtherBytes) {
    const auto s = JpegHeaderSize(JpegHeader(120, 80));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 120);
    EXPECT_EQ(s->height, 80);
    EXPECT_FALSE(JpegHeaderSize("GIF89a........"));
    EXPECT_FALSE(JpegHeaderSize(JpegHeader(120, 80).substr(0, 24))); // cut inside the frame header
    EXPECT_FALSE(JpegHeaderSize(std::string("\xFF\xD8\xFF\xE0\x00\x00", 6))); // a segment length below 2
    EXPECT_FALSE(JpegHeaderSize(JpegHeader(0, 80)));
}

TEST(PictLibrary, ListsSortedAndMarksDamagedHugeAndForeignFiles) {
    test::TempHome home;
    home.Write("PICT/" + Cp1251ToUtf8(ru("кот")) + ".jpg", JpegHeader(40, 30));
    home.Write("PICT/" + Cp1251ToUtf8(ru("Дом")) + ".jpg", JpegHeader(30, 60));
    home.Write("PICT/" + Cp1251ToUtf8(ru("бык")) + ".jpg", JpegHeader(20000, 20000));
    home.Write("PICT/" + Cp1251ToUtf8(ru("лес")) + ".jpg", "this is text, not a picture");
    home.Write("PICT/" + Cp1251ToUtf8(ru("сад")) + ".jpg", std::string("\xFF\xD8\xFF", 3));
    home.Write("PICT/a.jpg", JpegHeader(10, 10));  // name under 2 characters
    home.Write("PICT/notes.txt", "x");             // not a .jpg
    const PictList list = ReadPictureList(home.path());
    ASSERT_EQ(list.entries.size(), 5u);
    std::vector<std::string> names;
    for (const auto& e : list.entries) names.push_back(Cp1251ToUtf8(e.name) + (e.damaged ? "!" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"бык!", "Дом", "кот", "лес!", "сад!"}));
    EXPECT_EQ(list.entries[1].size.width, 30);
    EXPECT_EQ(list.Usable(), 2);
    EXPECT_EQ(PictWindowCaption(list), ru("Картинки (5)"));

    // Only usable pictures go into the scanword list; a word of two slots gives two items.
    const auto items = BuildScanPictureList({ru("кот"), ru("бык"), ru("дом"), ru("кот"), ru("лес")}, list);
    std::vector<std::string> words;
    for (const auto& i : items) words.push_back(Cp1251ToUtf8(i.word) + (i.ticked ? "+" : ""));
    EXPECT_EQ(words, (std::vector<std::string>{"дом+", "кот+", "кот+"}));
}

TEST(PictLibrary, RenameReplacesAndDeleteRemoves) {
    test::TempHome home;
    home.Write("Pict/" + Cp1251ToUtf8(ru("кот")) + ".jpg", JpegHeader(40, 30));
    home.Write("Pict/" + Cp1251ToUtf8(ru("кошка")) + ".jpg", JpegHeader(50, 50));
    PictList list = ReadPictureList(home.path());
    EXPECT_FALSE(RenamePicture(list, ru("кот"), "../x"));
    EXPECT_FALSE(RenamePicture(list, ru("кот"), ""));
    EXPECT_FALSE(RenamePicture(list, ru("нет"), ru("да")));
    ASSERT_TRUE(RenamePicture(list, ru("кот"), ru("кошка")));
    list = ReadPictureList(home.path());
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].size.width, 40); // the old picture under the new name
    EXPECT_FALSE(fs::exists(list.folder / "promt"));
    EXPECT_FALSE(DeletePicture(list, ru("кот")));
    EXPECT_TRUE(DeletePicture(list, ru("кошка")));
    EXPECT_TRUE(ReadPictureList(home.path()).entries.empty());
}

} // namespace
} // namespace vez
