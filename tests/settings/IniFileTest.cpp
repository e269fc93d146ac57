#include "settings/IniFile.h"

#include <gtest/gtest.h>

using namespace vez;

namespace {

// Everything a hand-edited file may hold: a byte order mark, comments, blank lines, an unknown
// section, an unknown key, garbage, a broken section line, LF and CR LF ends, no end on the last line.
const std::string kMessy = "\xEF\xBB\xBF[OtherParam]\r\n"
                           "; comment=not a key\r\n"
                           "  WidthRis =  70 \r\n"
                           "Mine=kept\n"
                           "garbage without equals\r\n"
                           "\r\n"
                           "# another comment\r\n"
                           "[Unknown]\r\n"
                           "WidthRis=99\r\n"
                           "[broken section\r\n"
                           "x=1\r\n"
                           "[ColorRis]\r\n"
                           "ColorRisFon=255";

} // namespace

TEST(IniFile, ParsesAndWritesBackEveryByte) {
    for (const std::string& text :
         {kMessy, std::string(), std::string("\n\n"), std::string("a=b\r\r\n\0c", 9)})
        EXPECT_EQ(IniFile::Parse(text).Text(), text);
}

TEST(IniFile, FindsKeysLikeTheWindowsProfileFunctions) {
    IniFile ini = IniFile::Parse(kMessy);
    struct Case {
        const char *section, *key;
        std::optional<std::string> value;
    } cases[] = {
        {"OtherParam", "WidthRis", "70"}, // trimmed name and value, BOM skipped
        {"otherparam", "WIDTHRIS", "70"}, // names without regard to case
        {"OtherParam", "Mine", "kept"},
        {"OtherParam", "; comment", std::nullopt},
        {"Unknown", "WidthRis", "99"},
        {"Unknown", "x", "1"}, // a broken section line does not open a section
        {"ColorRis", "ColorRisFon", "255"},
        {"ColorRis", "Missing", std::nullopt},
        {"Absent", "x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_TRUE(ini.HasSection("colorris"));
    EXPECT_FALSE(ini.HasSection("broken section"));
}

TEST(IniFile, FirstOfDuplicatesIsReadAndWritten) {
    IniFile ini = IniFile::Parse("[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
    EXPECT_EQ(ini.Get("A", "k"), "1");
    EXPECT_EQ(ini.Get("A", "j"), "4"); // a repeated section continues the first
    ini.Set("A", "k", "9");
    EXPECT_EQ(ini.Text(), "[A]\r\nk=9\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
}

TEST(IniFile, SetChangesOnlyItsLineAndAddsMissingKeysWhereTheyBelong) {
    IniFile ini = IniFile::Parse(kMessy);
    ini.Set("OtherParam", "WidthRis", "40");  // in place, keeps its CR LF
    ini.Set("OtherParam", "RowCros", "2");    // after the last key of the section
    ini.Set("ColorRis", "ColorRisText", "0"); // the last line gets a line end first
    ini.Set("ScanRis", "ColorFonRis", "1");   // a new section at the end
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[OtherParam]\r\n"
                          "; comment=not a key\r\n"
                          "WidthRis=40\r\n"
                          "Mine=kept\n"
                          "RowCros=2\r\n"
                          "garbage without equals\r\n"
                          "\r\n"
                          "# another comment\r\n"
                          "[Unknown]\r\n"
                          "WidthRis=99\r\n"
                          "[broken section\r\n"
                          "x=1\r\n"
                          "[ColorRis]\r\n"
                          "ColorRisFon=255\r\n"
                          "ColorRisText=0\r\n"
                          "\r\n"
                          "[ScanRis]\r\n"
                          "ColorFonRis=1\r\n");
}

TEST(IniFile, NewLinesFollowTheFilesLineEnds) {
    IniFile ini = IniFile::Parse("[A]\nk=1\n");
    ini.Set("A", "j", "2");
    ini.Set("B", "k", "3");
    EXPECT_EQ(ini.Text(), "[A]\nk=1\nj=2\n\n[B]\nk=3\n");
    IniFile empty;
    empty.Set("A", "k", "1");
    EXPECT_EQ(empty.Text(), "[A]\r\nk=1\r\n");
}

TEST(IniFile, AValueCannotPlantLinesOfItsOwn) {
    IniFile ini = IniFile::Parse("[A]\r\nk=1\r\n");
    ini.Set("A", "k", "x\r\n[B]\r\ny=2");
    EXPECT_EQ(ini.Text(), "[A]\r\nk=x  [B]  y=2\r\n");
    EXPECT_FALSE(ini.HasSection("B"));
}

TEST(IniFile, RemoveDeletesEveryLineOfTheKeyOnly) {
    IniFile ini = IniFile::Parse("[T]\r\nk=1\r\n;c\r\nj=2\r\n[t]\r\nK=3\r\n[U]\r\nk=4\r\n");
    EXPECT_TRUE(ini.Remove("T", "k"));
    EXPECT_FALSE(ini.Remove("T", "k"));
    EXPECT_EQ(ini.Text(), "[T]\r\n;c\r\nj=2\r\n[t]\r\n[U]\r\nk=4\r\n");
}

// Keys are found through an index kept while lines are inserted and removed; after any mix of
// changes every key must read as a fresh parse of the written text reads it.
TEST(IniFile, LookupsFollowEveryChange) {
    IniFile ini = IniFile::Parse("pre=0\r\n[A]\r\nk=1\r\n;c\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n[]\r\nn=5");
    const std::vector<std::pair<std::string, std::string>> names = {
        {"A", "k"}, {"a", "J"}, {"B", "k"}, {"B", "new"}, {"A", "new"}, {"C", "k"}, {"", "pre"}, {"", "n"},
        {"A", "k=x"}, {"A=k", "x"}};
    int step = 0;
    auto check = [&] {
        const IniFile fresh = IniFile::Parse(ini.Text());
        for (const auto& [s, k] : names) {
            SCOPED_TRACE("step " + std::to_string(step) + ": [" + s + "] " + k);
            EXPECT_EQ(ini.Get(s, k), fresh.Get(s, k));
            EXPECT_EQ(ini.HasSection(s), fresh.HasSection(s));
        }
        ++step;
    };
    check();
    ini.Set("A", "new", "a");   // into the first [A] block, before [B]
    check();
    ini.Set("B", "new", "b");
    check();
    ini.Set("a", "J", "j");     // the key of the second block, changed in place
    check();
    ini.Set("C", "k", "c");     // a new section at the end
    ini.Set("c", "z", "z");     // and a key after it
    check();
    EXPECT_TRUE(ini.Remove("A", "k"));
    check();
    ini.Set("A", "k", "again"); // now after A's last key
    ini.Set("", "pre", "p");
    check();
    EXPECT_EQ(ini.Text(), "pre=p\r\n[A]\r\nnew=a\r\nk=again\r\n;c\r\n[B]\r\nk=2\r\nnew=b\r\n[a]\r\nJ=j\r\n[]\r\n"
                          "n=5\r\n\r\n[C]\r\nk=c\r\nz=z\r\n");
}

// A settings file of 100,000 header templates (5 MB) is read and extended whole: each lookup is
// one step, not a pass over the file.
TEST(IniFile, LargeFileReadsEveryKey) {
    auto value = [](int i) { return std::string(40, 'x').append(std::to_string(i)); };
    std::string text = "[Main]\r\nCrosScan=Scan\r\n[HeaderTemplates]\r\n";
    constexpr int kCount = 100000;
    for (int i = 1; i <= kCount; ++i)
        text.append("T").append(std::to_string(i)).append("=").append(value(i)).append("\r\n");
    IniFile ini = IniFile::Parse(text);
    int found = 0;
    for (int i = 1; i <= kCount; ++i)
        found += ini.Get("headertemplates", std::string("t").append(std::to_string(i))) == value(i);
    EXPECT_EQ(found, kCount);
    std::string added;
    for (int i = 1; i <= 1000; ++i) {
        const std::string key = std::string("K").append(std::to_string(i));
        ini.Set("Main", key, std::to_string(i));
        added.append(key).append("=").append(std::to_string(i)).append("\r\n");
    }
    EXPECT_EQ(ini.Get("Main", "K1000"), "1000");
    EXPECT_EQ(ini.Get("HeaderTemplates", "T1"), value(1));
    const std::string head = "[Main]\r\nCrosScan=Scan\r\n";
    EXPECT_EQ(ini.Text(), head + added + text.substr(head.size()));
}
