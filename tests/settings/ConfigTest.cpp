/*
 * Checks how settings pass between INI text and the Settings struct: numbers, booleans, style
 * flags and Windows-1251 texts are parsed, with bad values clamped or refused and a SettingProblem
 * recorded for each. Reading goes through IniFile::Parse and ReadSettings, or through LoadSettings
 * on a file in a temporary home. Writing goes through SaveSettings, ResetSettings and the
 * single-key writers, whose results are read back with IniFile::Load. The write tests require that
 * lines, sections and keys the program does not own survive byte for byte, and that empty, zeroed,
 * junk or unreadable files are handled as the cases expect.
 */
#include "settings/Config.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vez {
// Failures show the settings as the file would hold them.
void PrintTo(const Settings& s, std::ostream* os) {
    *os << "\n" << Cp1251ToUtf8(SettingsToIni(s).Text());
}
} // namespace vez

using namespace vez;
using namespace std::string_literals;
using vez::test::TempHome;

namespace {

// Parses the text and reads every group from it into default settings, keeping the problems the
// reader reports.
struct Read {
    Settings s;
    std::vector<SettingProblem> problems;
    explicit Read(const std::string& text) {
        ReadSettings(IniFile::Parse(text), s, SettingsGroup::All, &problems);
    }
};

// Splits on line feeds only, so each line of a file written with CR LF keeps its trailing \r.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// A file that cannot be read yields "<missing>", which compares unequal to any expected text.
std::string FileText(const fs::path& p) {
    return ReadFileBytes(p).value_or("<missing>");
}

} // namespace

TEST(Config, DefaultFileReadsBackAsTheDefaultsWithoutProblems) {
    const std::string text = DefaultIniText();
    Read r(text);
    EXPECT_EQ(r.s, Settings());
    EXPECT_TRUE(r.problems.empty());
    // Every key was written: reading the file over settings that differ everywhere restores them all.
    Settings other = ResetValues();
    other.TextHeader = other.TextAfter = other.CrosScan = "x";
    other.HutchRis = 40;
    ReadSettings(IniFile::Parse(text), other);
    EXPECT_EQ(other, Settings());
    // The default file also holds the default header templates.
    EXPECT_EQ(ReadHeaderTemplates(IniFile::Parse(text)), DefaultHeaderTemplates());
}

TEST(Config, DeliveredFileIsTheOneTheProgramWrites) {
    // The file delivered in the data directory must equal the text the program generates now.
    EXPECT_EQ(FileText(fs::path(VEZDAR_DATA_DIR) / kIniFileName), DefaultIniText())
        << "data/Vezd.ini is stale: regenerate it with vezdar-cli write-default-ini";
}

TEST(Config, OnlyTheModeGivenLeavesEverythingElseAtItsDefault) {
    // A file with a single key changes only that key.
    Read r("[OtherParam]\r\nCrosScan=Scan\r\n");
    Settings expected;
    expected.CrosScan = "Scan";
    EXPECT_EQ(r.s, expected);
    EXPECT_EQ(Settings().TextHeader, ru("КРОССВОРД"));
    EXPECT_EQ(Settings().TextHeaderScan, ru("СКАНВОРД"));
}

TEST(Config, IntegersAreDecimalOrDollarHex) {
    struct Case {
        const char* stored;
        TColor colour; // ColorRisText, default 0 (unreadable gives 0 too, so -7 marks it)
    } cases[] = {
        {"255", 255},
        {"$FF", 255},
        {"$ff", 255},
        {"  8421376 ", 8421376},
        {"+12", 12},
        {"-2147483643", kSysWindow},
        {"$80000005", kSysWindow},
        {"$FFFFFFFF", -1},
        {"-$1", -1},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", -7},
        {"99999999999999999999", -7},
        {"$123456789", -7},
        {"$", -7},
        {"", -7},
        {"-", -7},
        {"0x10", -7},
        {"12abc", -7},
        {"1 2", -7},
        {"1e3", -7},
        {"$G0", -7},
    };
    // Accepted forms are decimal with surrounding spaces and a sign, and $ followed by hex in
    // either case, optionally after a minus. Up to eight hex digits wrap into 32 bits: $80000005
    // is -2147483648 + 5 = -2147483643, the same value as its decimal case. Values outside int32,
    // longer hex, empty text, 0x, exponents and trailing text are unreadable.
    for (const Case& c : cases) {
        Settings s;
        // Starting from -7 shows that an unreadable value does not keep the old content; it falls
        // back to the default 0.
        s.ColorRisText = -7;
        IniFile ini = IniFile::Parse(std::string("[ColorRis]\r\nColorRisText=") + c.stored + "\r\n");
        ReadSettings(ini, s);
        EXPECT_EQ(s.ColorRisText, c.colour == -7 ? 0 : c.colour) << c.stored;
    }
}

// Each case reads one key and expects both its value and exactly one problem naming the section,
// key and kind. Clamped values move to the nearest end of the range: HutchRis 5 becomes 10 and 99
// becomes 80, and HutchPrint -$10 (-16) becomes 10. Refused values keep the key's default and are
// marked Unreadable.
TEST(Config, NumbersOutOfRangeAreClampedOrRefused) {
    struct Case {
        const char *section, *key, *stored;
        // A pointer to the int member the key is read into, so one loop can check every key.
        int Settings::*member;
        int expected;
        SettingProblem::Kind problem;
    } cases[] = {
        {"OtherParam", "HutchRis", "5", &Settings::HutchRis, 10, SettingProblem::Clamped},
        {"OtherParam", "HutchRis", "99", &Settings::HutchRis, 80, SettingProblem::Clamped},
        {"OtherParam", "HutchPrint", "-$10", &Settings::HutchPrint, 10, SettingProblem::Clamped},
        {"OtherParam", "WidthRis", "0", &Settings::WidthRis, 30, SettingProblem::Clamped},
        {"OtherParam", "WidthRis", "500", &Settings::WidthRis, 100, SettingProblem::Clamped},
        {"OtherParam", "SpaceHeaderPrint", "-1", &Settings::SpaceHeaderPrint, 0, SettingProblem::Clamped},
        {"OtherParam", "RowCros", "7", &Settings::RowCros, 6, SettingProblem::Clamped},
        {"ScanOtherParam", "BetwCellScan", "9", &Settings::BetwCellScan, 5, SettingProblem::Clamped},
        {"ScanOtherParam", "RowAnswerScan", "256", &Settings::RowAnswerScan, 255, SettingProblem::Clamped},
        {"OtherParam", "AddToHeader", "3", &Settings::AddToHeader, 0, SettingProblem::Unreadable},
        {"OtherParam", "FormCellRis", "-1", &Settings::FormCellRis, 1, SettingProblem::Unreadable},
        {"ScanOtherParam", "ArrowScan", "4", &Settings::ArrowScan, 0, SettingProblem::Unreadable},
        {"FontForm", "FontFormSize", "0", &Settings::FontFormSize, 8, SettingProblem::Unreadable},
        {"OtherParam", "CurrGrat", "101", &Settings::CurrGrat, 1, SettingProblem::Unreadable},
    };
    for (const Case& c : cases) {
        Read r(std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
        EXPECT_EQ(r.s.*c.member, c.expected) << c.key << "=" << c.stored;
        EXPECT_EQ(r.problems, (std::vector<SettingProblem>{{c.section, c.key, c.problem}})) << c.key;
    }
    // The ends of the ranges are taken as they are.
    Read ends("[OtherParam]\r\nHutchRis=10\r\nHutchPrint=80\r\nFormCellPrint=2\r\n");
    EXPECT_EQ(ends.s.HutchRis, 10);
    EXPECT_EQ(ends.s.HutchPrint, 80);
    EXPECT_EQ(ends.s.FormCellPrint, 2);
    EXPECT_TRUE(ends.problems.empty());
}

TEST(Config, BooleansAreAnyNonZeroInteger) {
    // TextAnswerUnderPrint defaults to true, ReshAnswerUnderRis to false.
    struct Case {
        const char* stored;
        // Each stored text goes to a key whose default is true and to one whose default is false.
        // A readable non-zero integer, including the $ form, is true and 0 is false. Unreadable
        // text leaves each key at its default, which the differing columns show.
        bool onTrueKey, onFalseKey;
    } cases[] = {{"1", true, true},    {"0", false, false},  {"2", true, true}, {"-1", true, true},
                 {"$0", false, false}, {"yes", true, false}, {"", true, false}, {"true", true, false}};
    for (const Case& c : cases) {
        Read r(std::string("[OtherParam]\r\nTextAnswerUnderPrint=") + c.stored +
               "\r\nReshAnswerUnderRis=" + c.stored + "\r\n");
        EXPECT_EQ(r.s.TextAnswerUnderPrint, c.onTrueKey) << c.stored;
        EXPECT_EQ(r.s.ReshAnswerUnderRis, c.onFalseKey) << c.stored;
    }
}

// Four characters in the order bold, italic, underline, strike-out: 1 turns a flag on and any
// other character leaves it off. A text of another length is refused, and the default, bold only,
// stays.
TEST(Config, FontStylesAreFourFlags) {
    struct Case {
        const char* stored;
        FontStyle style; // FontRisHeaderStyle, default bold
    } cases[] = {
        {"0100", {.Italic = true}},
        {"1111", {true, true, true, true}},
        {"x1x1", {.Italic = true, .StrikeOut = true}},
        {"0000", {}},
        {"010", {.Bold = true}},
        {"01000", {.Bold = true}},
        {"", {.Bold = true}},
    };
    for (const Case& c : cases) {
        Read r(std::string("[FontRis]\r\nFontRisHeaderStyle=") + c.stored + "\r\n");
        EXPECT_EQ(r.s.FontRisHeaderStyle, c.style) << c.stored;
        // FontStyleText always yields four characters, so any style written reads back in the same
        // form.
        EXPECT_EQ(FontStyleText(c.style).size(), 4u);
    }
    EXPECT_EQ(FontStyleText({.Italic = true}), "0100");
}

// A text is taken only when it fits kMaxIniText and has no NUL, no control byte and no byte such
// as 0x98 that has no Windows-1251 character; otherwise the default stays. An empty value is taken
// as given, except FontFormName, which falls back to its default. FormatRis is lower-cased; png
// and bmpx become bmp.
TEST(Config, TextsMustBeWindows1251AndFitTheirKey) {
    struct Case {
        const char* key;
        std::string stored;
        std::string Settings::*member;
        std::string expected;
    } cases[] = {
        {"TextHeader", ru("ЛЕТНИЙ КРОССВОРД"), &Settings::TextHeader, ru("ЛЕТНИЙ КРОССВОРД")},
        {"TextHeader", "", &Settings::TextHeader, ""}, // an emptied header is a value
        {"TextHeader", "\xD0\x9B\xD0\x95\xD0\xA2\xD0\x9E", &Settings::TextHeader, ru("КРОССВОРД")}, // UTF-8
        {"TextHeader", std::string("A\0B", 3), &Settings::TextHeader, ru("КРОССВОРД")},
        {"TextHeader",
         "A\x98"
         "B",
         &Settings::TextHeader, ru("КРОССВОРД")},
        {"TextHeader",
         "A\x01"
         "B",
         &Settings::TextHeader, ru("КРОССВОРД")},
        {"TextAfter", std::string(kMaxIniText, 'x'), &Settings::TextAfter, std::string(kMaxIniText, 'x')},
        {"TextAfter", std::string(kMaxIniText + 1, 'x'), &Settings::TextAfter, ""},
        {"FontFormName", "", &Settings::FontFormName, "MS Sans Serif"},
        {"FontFormName", "DejaVu Sans", &Settings::FontFormName, "DejaVu Sans"},
        {"FormatRis", "JPG", &Settings::FormatRis, "jpg"},
        {"FormatRis", "emf", &Settings::FormatRis, "emf"},
        {"FormatRis", "png", &Settings::FormatRis, "bmp"},
        {"FormatRis", "bmpx", &Settings::FormatRis, "bmp"},
    };
    for (const Case& c : cases) {
        // Keys beginning with Font are read from FontForm and all others here from OtherParam.
        const char* section = std::string_view(c.key).starts_with("Font") ? "FontForm" : "OtherParam";
        Read r(std::string("[") + section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
        // Only the first 40 bytes of a stored text are printed, converted to UTF-8.
        EXPECT_EQ(r.s.*c.member, c.expected) << c.key << "=" << Cp1251ToUtf8(c.stored.substr(0, 40));
    }
}

TEST(Config, BadInputTakesDefaultsAndLaterWritesKeepForeignLines) {
    TempHome home;
    // 100 KiB of digits, far past any 32-bit integer.
    const std::string big(100 * 1024, '7');
    const std::vector<std::string> foreign = {
        "\xFF\xFE garbage \x00\x01\x02 line"s,
        "=value without key",
        "[NotOurs]",
        "ColorRisFon=1", // our name, foreign section
        "; comment",
        "",
        "TextHeaderBig=" + std::string(100 * 1024, 'z'),
    };
    const std::string longHeader(100 * 1024, '\xCA');
    const std::vector<std::string> ours = {
        "[ColorRis]",
        "ColorRisFon=" + big,     // too big a number
        "ColorRisText=\xD0\xBA",  // not a number at all
        "ColorRisChis=$80000008", // fine: window text
        "[OtherParam]",
        "TextHeader=" + longHeader, // too long
        "TextAfter=\xC8\x98\xC2",   // a byte outside the code page
        "RowCros=\x00\x00"s,        // wrong type
        "WidthRis=45",
    };
    std::string text;
    // Both groups are joined with CR LF, ours first. The first two foreign lines therefore fall
    // inside [OtherParam], and the rest follow [NotOurs].
    for (const auto* group : {&ours, &foreign})
        for (const std::string& l : *group)
            text += l + "\r\n";
    fs::path ini = home.Write(kIniFileName, text);

    LoadedSettings loaded = LoadSettings(ini);
    ASSERT_TRUE(loaded.FileFound);
    Settings expected;
    expected.ColorRisChis = kSysWindowText;
    expected.WidthRis = 45;
    // Of our keys only ColorRisChis and WidthRis are taken; the others are refused and stay at
    // their defaults. ColorRisFon=1 under [NotOurs] is not read as ours.
    EXPECT_EQ(loaded.Values, expected);
    auto has = [&](const char* key) {
        return std::any_of(loaded.Problems.begin(), loaded.Problems.end(),
                           [&](const SettingProblem& p) { return p.Key == key; });
    };
    for (const char* key : {"ColorRisFon", "ColorRisText", "TextHeader", "TextAfter", "RowCros"})
        EXPECT_TRUE(has(key)) << key;
    // Exactly five problems: the foreign lines, even the garbage inside [OtherParam], raise none.
    EXPECT_EQ(loaded.Problems.size(), 5u);

    ASSERT_TRUE(SaveSettings(ini, loaded.Values));
    const std::string after = FileText(ini);
    auto lines = Lines(after);
    for (const std::string& l : foreign)
        EXPECT_NE(std::find(lines.begin(), lines.end(), l + "\r"), lines.end());
    // The header is written only by its own command, so its line stays as it was.
    EXPECT_NE(after.find("TextHeader=" + longHeader + "\r\n"), std::string::npos);
    // The saved file reads back to the same values. Refused keys come back as the defaults written
    // over them, ColorRisFon as 16777215, and $80000008 is written in decimal as -2147483648 + 8 =
    // -2147483640.
    EXPECT_EQ(LoadSettings(ini).Values, expected);
    EXPECT_NE(after.find("ColorRisFon=16777215\r\n"), std::string::npos);
    EXPECT_NE(after.find("ColorRisChis=-2147483640\r\n"), std::string::npos);
}

TEST(Config, AnyBytesAtAllLoadWithoutHarm) {
    TempHome home;
    std::string junk;
    // 200,000 bytes of a fixed arithmetic pattern, followed by cases for an unclosed section,
    // empty keys and sections, and 1 MiB of '['.
    for (int i = 0; i < 200000; ++i)
        junk += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    for (const std::string& bytes :
         {junk, std::string("[OtherParam"), std::string("=\r\n[]\r\n=="), std::string(1 << 20, '[')}) {
        fs::path ini = home.Write(kIniFileName, bytes);
        LoadedSettings loaded = LoadSettings(ini);
        EXPECT_EQ(loaded.Values, Settings());
        ASSERT_TRUE(WriteCrosScan(ini, "Scan"));
        const std::string after = FileText(ini);
        // WriteCrosScan must keep the old bytes as the start of the file and add its line after
        // them, and the reload must find the new mode.
        EXPECT_EQ(after.substr(0, bytes.size()), bytes);
        EXPECT_EQ(LoadSettings(ini).Values.CrosScan, "Scan");
    }
}

TEST(Config, MissingFileGivesDefaultsAndWritesCreateIt) {
    TempHome home;
    fs::path ini = home.path() / kIniFileName;
    LoadedSettings loaded = LoadSettings(ini);
    EXPECT_FALSE(loaded.FileFound);
    EXPECT_EQ(loaded.Values, Settings());
    ASSERT_TRUE(WriteCurrGrat(ini, 3));
    // A write to a missing file creates it with only the one section and key.
    EXPECT_EQ(FileText(ini), "[OtherParam]\r\nCurrGrat=3\r\n");
}

TEST(Config, SaveWritesTheSettingsWindowKeysButNotTheOnesWrittenAtOnce) {
    TempHome home;
    // The file holds keys written at once (HutchRis, CrosScan, TextAfter) with values that differ
    // from memory. SaveSettings must leave those lines as they are and must not add such keys,
    // HutchPrint for one, where they were absent.
    fs::path ini = home.Write(kIniFileName, "[OtherParam]\r\nHutchRis=40\r\nCrosScan=Scan\r\nTextAfter=me\r\n"
                                            "[ScanForm]\r\nColorFonForm=5\r\n");
    Settings mem;
    mem.HutchRis = 50;
    mem.HutchPrint = 60;
    mem.CrosScan = "Cros";
    mem.TextAfter = "other";
    mem.ShowPanelMenu = false;
    mem.ColorFonForm = kSysBtnFace;
    mem.FontPrintStyle = {.Underline = true};
    mem.FontRisName = ru("Шрифт");
    ASSERT_TRUE(SaveSettings(ini, mem));

    IniFile file = *IniFile::Load(ini);
    EXPECT_EQ(file.Get("OtherParam", "HutchRis"), "40");
    EXPECT_EQ(file.Get("OtherParam", "HutchPrint"), std::nullopt);
    EXPECT_EQ(file.Get("OtherParam", "CrosScan"), "Scan");
    EXPECT_EQ(file.Get("OtherParam", "TextAfter"), "me");
    for (const char* key : {"ShowPanelMenu", "TextHeader", "CurrGrat", "DefVectFont"})
        EXPECT_EQ(file.Get("OtherParam", key), std::nullopt) << key;
    EXPECT_EQ(file.Get("FontForm", "OnlyCirillic"), std::nullopt);
    EXPECT_EQ(file.Get("ScanOtherParam", "TextHeaderScan"), std::nullopt);
    // System colours are written as signed decimal, kSysBtnFace as -2147483633, and styles in
    // their four-character form.
    EXPECT_EQ(file.Get("ScanForm", "ColorFonForm"), "-2147483633");
    EXPECT_EQ(file.Get("FontPrint", "FontPrintStyle"), "0010");

    // Read back, the keys written at once show the file's values or, where absent, their defaults
    // (HutchPrint 26, ShowPanelMenu true); everything else equals memory.
    Settings back = LoadSettings(ini).Values;
    Settings expected = mem;
    expected.HutchRis = 40;
    expected.HutchPrint = 26;
    expected.CrosScan = "Scan";
    expected.TextAfter = "me";
    expected.ShowPanelMenu = true;
    EXPECT_EQ(back, expected);
}

TEST(Config, ResetWritesResetValuesAndReloadsOnlyTheCrosswordSettings) {
    TempHome home;
    fs::path ini = home.Write(kIniFileName, "[OtherParam]\r\nCrosScan=Scan\r\nHutchRis=40\r\nTextHeader=T\r\n"
                                            "[Mine]\r\nx=1\r\n");
    Settings mem;
    mem.ColorRisFon = 5;
    mem.TextHeader = "changed in memory";
    mem.ArrowScan = 1;
    mem.ColorMeanRis = 7;
    // ResetSettings writes the reset values to the file but keeps the foreign section, CrosScan
    // and TextHeader.
    ASSERT_TRUE(ResetSettings(ini, mem));

    IniFile file = *IniFile::Load(ini);
    EXPECT_EQ(file.Get("Mine", "x"), "1");
    EXPECT_EQ(file.Get("OtherParam", "CrosScan"), "Scan");
    EXPECT_EQ(file.Get("OtherParam", "TextHeader"), "T");
    EXPECT_EQ(file.Get("OtherParam", "HutchRis"), "26");
    EXPECT_EQ(file.Get("ScanOtherParam", "ArrowScan"), "3");
    EXPECT_EQ(file.Get("ScanRis", "ColorMeanRis"), "65535");

    // A missing header colour is red; after a reset it is green.
    EXPECT_EQ(Settings().ColorRisHeader, 255);
    // Memory becomes ResetValues, except for the mode and header taken from the file.
    Settings expected = ResetValues();
    expected.CrosScan = "Scan";
    expected.TextHeader = "T";
    // The scanword values in memory stay as they were until the next start.
    expected.ArrowScan = 1;
    expected.ColorMeanRis = 7;
    // These four colours keep the values memory held before the reset, like the scanword pair
    // above, instead of taking the reset ones.
    expected.ColorFonForm = kSysWindow;
    expected.ColorEmptyPrint = kSysWindow;
    expected.ColorFillPrint = 12632256;
    expected.ColorMeanPrint = 8421376;
    EXPECT_EQ(mem, expected);
    EXPECT_EQ(mem.ColorRisHeader, 32768);
    EXPECT_EQ(mem.FontFormSize, 10);
    // A later load picks up the scanword reset value from the file.
    EXPECT_EQ(LoadSettings(ini).Values.ArrowScan, 3);
}

TEST(Config, KeysWrittenAtOnceTouchOnlyTheirOwnLine) {
    // HutchRis 3 is stored as 10 and HutchPrint 200 as 80, so the single-key writers clamp the way
    // the reader does.
    struct Case {
        const char *section, *key, *value;
        bool (*write)(const fs::path&);
    } cases[] = {
        {"OtherParam", "CrosScan", "Japan", [](const fs::path& p) { return WriteCrosScan(p, "Japan"); }},
        {"OtherParam", "ShowPanelMenu", "0", [](const fs::path& p) { return WriteShowPanelMenu(p, false); }},
        {"FontForm", "OnlyCirillic", "0", [](const fs::path& p) { return WriteOnlyCirillic(p, false); }},
        {"OtherParam", "TextHeader", "\xCA", [](const fs::path& p) { return WriteTextHeader(p, "\xCA"); }},
        {"ScanOtherParam", "TextHeaderScan", "S",
         [](const fs::path& p) { return WriteTextHeaderScan(p, "S"); }},
        {"OtherParam", "HutchRis", "33", [](const fs::path& p) { return WriteHutchRis(p, 33); }},
        {"OtherParam", "HutchRis", "10", [](const fs::path& p) { return WriteHutchRis(p, 3); }},
        {"OtherParam", "HutchPrint", "80", [](const fs::path& p) { return WriteHutchPrint(p, 200); }},
        {"OtherParam", "CurrGrat", "7", [](const fs::path& p) { return WriteCurrGrat(p, 7); }},
        {"OtherParam", "TextAfter", "Name", [](const fs::path& p) { return WriteTextAfter(p, "Name"); }},
        {"OtherParam", "DefVectFont", "Serif",
         [](const fs::path& p) { return WriteDefVectFont(p, "Serif"); }},
    };
    // The original has a leading comment, a key after TextHeader, a blank line, and a CrosScan
    // under another section that must not be the one changed.
    const std::string original = "; mine\r\n[OtherParam]\r\nWidthRis=45\r\nTextHeader=old\r\nX=1\r\n\r\n"
                                 "[Other]\r\nCrosScan=keep\r\n";
    for (const Case& c : cases) {
        TempHome home;
        fs::path ini = home.Write(kIniFileName, original);
        ASSERT_TRUE(c.write(ini)) << c.key;
        IniFile file = *IniFile::Load(ini);
        EXPECT_EQ(file.Get(c.section, c.key), c.value) << c.key;
        // Put the key back as it was: the rest of the file must be untouched.
        if (std::string_view(c.key) == "TextHeader")
            file.Set(c.section, c.key, "old");
        else
            file.Remove(c.section, c.key);
        std::string rest = file.Text();
        // A key written to a section the file lacked adds a blank line and that section's header.
        // Removing the key leaves the header, so it is cut off before comparing.
        if (std::string_view(c.section) == "ScanOtherParam" || std::string_view(c.section) == "FontForm") {
            const std::string added = std::string("\r\n[") + c.section + "]\r\n";
            ASSERT_TRUE(rest.ends_with(added)) << c.key;
            rest.resize(rest.size() - added.size());
        }
        // Once the key is restored, the text must equal the original byte for byte.
        EXPECT_EQ(rest, original) << c.key;
    }
}

TEST(Config, HeaderTemplatesFollowTheirNumbers) {
    TempHome home;
    // A missing file gives an empty list.
    EXPECT_TRUE(LoadHeaderTemplates(home.path() / kIniFileName).empty());
    fs::path ini = home.Write(kIniFileName, "[OtherParam]\r\nTextHeader=X\r\n[TextHeader]\r\nNote=mine\r\n"
                                            "TextHeader1=A\r\nTextHeader2=B\r\nTextHeader3=C\r\n"
                                            "TextHeader5=far\r\n");
    // Templates are read as TextHeader1, 2, 3 and onward from [TextHeader], stopping at the first
    // missing number, so TextHeader5 is not reached while 4 is missing.
    EXPECT_EQ(LoadHeaderTemplates(ini), (std::vector<std::string>{"A", "B", "C"}));

    ASSERT_TRUE(WriteHeaderTemplate(ini, 4, "D"));
    // With number 4 written, the sequence runs on to 5.
    EXPECT_EQ(LoadHeaderTemplates(ini), (std::vector<std::string>{"A", "B", "C", "D", "far"}));

    // Deleting B and D: the list is rewritten and the numbers beyond its end deleted.
    ASSERT_TRUE(WriteHeaderTemplates(ini, {"A", "C", "far"}));
    IniFile file = *IniFile::Load(ini);
    // The other key in the section and TextHeader in [OtherParam] are left alone.
    EXPECT_EQ(file.Keys("TextHeader"),
              (std::vector<std::string>{"Note", "TextHeader1", "TextHeader2", "TextHeader3"}));
    EXPECT_EQ(file.Get("TextHeader", "TextHeader2"), "C");
    EXPECT_EQ(file.Get("OtherParam", "TextHeader"), "X");

    // An unreadable template keeps its place, so the ones after it are not lost.
    home.Write(kIniFileName, "[TextHeader]\r\nTextHeader1=A\r\nTextHeader2=\x98\r\nTextHeader3=C\r\n");
    // Number 2 comes back empty, and 3 still follows it.
    EXPECT_EQ(LoadHeaderTemplates(ini), (std::vector<std::string>{"A", "", "C"}));
}

// Non-negative colours hold red in the low byte, then green, then blue: 8421376 is 0x808000,
// giving red 0, green 128, blue 128. System colours are -2147483648 plus a palette index. custom
// changes only index 5, so only kSysWindow resolves differently, and index 255 resolves to black.
TEST(Config, ColoursResolveToRgb) {
    SystemPalette custom = ClassicSystemPalette();
    custom[5] = {1, 2, 3};
    struct Case {
        TColor stored;
        Rgb classic, withCustom;
    } cases[] = {
        {255, {255, 0, 0}, {255, 0, 0}},
        {8421376, {0, 128, 128}, {0, 128, 128}},
        {8388608, {0, 0, 128}, {0, 0, 128}},
        {16777215, {255, 255, 255}, {255, 255, 255}},
        {kSysWindow, {255, 255, 255}, {1, 2, 3}},
        {kSysWindowText, {0, 0, 0}, {0, 0, 0}},
        {kSysInfoBk, {255, 255, 225}, {255, 255, 225}},
        {-2147483393, {0, 0, 0}, {0, 0, 0}}, // index 255: no such system colour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveColor(c.stored), c.classic) << c.stored;
        EXPECT_EQ(ResolveColor(c.stored, custom), c.withCustom) << c.stored;
    }
}

TEST(Config, DefaultFileIsWrittenOnlyWhereNoneOrOnlyADamagedOneExists) {
    TempHome home;
    fs::path ini = home.path() / kIniFileName;
    ASSERT_TRUE(WriteDefaultIni(ini));
    EXPECT_EQ(FileText(ini), DefaultIniText());
    // A successful write leaves no Vezd.ini.promt behind.
    EXPECT_FALSE(fs::exists(home.path() / "Vezd.ini.promt"));
    home.Write(kIniFileName, "[OtherParam]\r\nCrosScan=Scan\r\n");
    // A file that holds a setting is refused and left as it was.
    EXPECT_FALSE(WriteDefaultIni(ini));
    EXPECT_EQ(FileText(ini), "[OtherParam]\r\nCrosScan=Scan\r\n");

    // What a crash while the file was written leaves is replaced.
    for (const std::string& damaged : {std::string(), std::string(300, '\0')}) {
        home.Write(kIniFileName, damaged);
        // An empty file and one of 300 zero bytes count as damaged and are replaced.
        EXPECT_TRUE(WriteDefaultIni(ini)) << damaged.size();
        EXPECT_EQ(FileText(ini), DefaultIniText());
    }

    // Written through the rewrite file: where that cannot be written, no file appears at all
    // (never an empty one).
    fs::remove(ini);
    // A non-empty directory in place of the rewrite file makes the write fail before any INI
    // appears.
    fs::create_directories(home.path() / "Vezd.ini.promt" / "keep");
    EXPECT_FALSE(WriteDefaultIni(ini));
    EXPECT_FALSE(fs::exists(ini));
}

TEST(Config, AFileWithoutAnySettingIsDamaged) {
    const struct {
        std::string text;
        bool damaged;
    } cases[] = {
        {"", true},
        {std::string(4096, '\0'), true},                         // a crash may leave the blocks zeroed
        {"[OtherParam]\r\nCrosScan=Scan\r\n" + std::string(10, '\0'), true}, // cut short, then zeros
        {"\r\n\r\n; nothing but a comment\r\n", true},
        {"[OtherParam]\r\n", true},
        {"[OtherParam]\r\nCrosScan=Scan", false},
        {"Sound=1\r\n", false}, // a key before any section is still a setting the reader sees
        {DefaultIniText(), false},
    };
    for (const auto& c : cases) {
        // A file is damaged when it holds no setting line at all: empty, zeros, comments only, or
        // a bare section. A file whose settings are followed by zero bytes is damaged too. A
        // missing final line break, or a key before any section, still counts as a setting.
        EXPECT_EQ(IniTextDamaged(c.text), c.damaged) << c.text.size() << " bytes: " << c.text.substr(0, 20);
        TempHome home;
        const LoadedSettings loaded = LoadSettings(home.Write(kIniFileName, c.text));
        EXPECT_TRUE(loaded.FileFound);
        // LoadSettings reports each file as found and flags damage exactly as IniTextDamaged does.
        EXPECT_EQ(loaded.FileDamaged, c.damaged);
    }
}

TEST(Config, AFileThatCannotBeReadIsNeverRewritten) {
    TempHome home;
    const std::string text = "[OtherParam]\r\nCrosScan=Scan\r\n[Mine]\r\nx=1\r\n";
    fs::path ini = home.Write(kIniFileName, text);
    fs::permissions(ini, fs::perms::none);
    // With all permissions removed the file should be unreadable; a user who can read it anyway
    // skips the test.
    if (ReadFileBytes(ini)) GTEST_SKIP() << "this user reads files without permission";
    EXPECT_FALSE(WriteCrosScan(ini, "Cros"));
    EXPECT_FALSE(SaveSettings(ini, Settings()));
    Settings mem;
    mem.CrosScan = "Scan";
    // Every write fails without touching the file, ResetSettings included, yet the reset still
    // changes memory. CrosScan stays as memory had it, because the file's value cannot be read.
    EXPECT_FALSE(ResetSettings(ini, mem));
    EXPECT_EQ(mem.ColorRisHeader, 32768); // the reset still holds for this run
    EXPECT_EQ(mem.CrosScan, "Scan");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    // With access restored, the text is exactly as it was written.
    EXPECT_EQ(FileText(ini), text);
}
