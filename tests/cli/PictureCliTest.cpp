// End to end: vezdar-cli picture on documents of a temporary program folder, every format, the
// PDF's text read back with pdftotext and the metafile read back record by record.
#include "platform/Bmp.h"
#include "platform/Text.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vez {
namespace {

using test::CliPath;
using test::CliRun;
using test::RunCli;

// 5 x 5: across words in rows 1, 3, 5; down words in columns 1, 3, 5.
const std::vector<std::string> kAcross = {"Домашний зверь", "Столица Италии", "Часть суток"};
const std::vector<std::string> kDown = {"Колесо истории", "Буква греческая", "Небольшой залив"};

// A finished 5 x 5 document: header, five grid rows, then the across and the down definitions,
// each line ending in CRLF. The default header's 3 and 3 match the three words each way. Cases
// below change the header to "AS." or to 2 and 4.
std::string Document(const char* header = "AS 5  5  3   3   ") {
    std::string s = std::string(header) + "\r\n";
    for (const char* row : {"котик", "о.о.у", "рим.х", "а.ю.т", "вечер"}) s += ru(row) + "\r\n";
    for (const auto& d : kAcross) s += ru(d) + "\r\n";
    for (const auto& d : kDown) s += ru(d) + "\r\n";
    return s;
}

struct Home {
    test::TempHome home;
    fs::path doc;
    // Writes the document as CROS/ЗИМА/зима.01 inside the temporary home. doc keeps the full path,
    // though most commands name it as ЗИМА/зима.01.
    explicit Home(const std::string& text = Document()) {
        doc = home.Write(fs::path("CROS") / "ЗИМА" / "зима.01", text);
    }
    fs::path Out(const std::string& name) const { return home.path() / name; }
};

// A file that is not there reads as empty, so the byte checks fail instead of throwing.
std::string Read(const fs::path& p) { return ReadFileBytes(p).value_or(""); }

// pdftotext splits the text where the PDF lines break. For example "Не-\nбольшой  залив\n"
// flattens to "Небольшой залив ", ready for plain substring searches.
std::string Flatten(std::string s) {
    // Lines joined, hyphenated breaks undone, runs of blanks made one space.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A hyphen right before a line end is taken as a break and dropped together with the
        // newline, even if it was a real hyphen.
        if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        const char c = (s[i] == '\n' || s[i] == '\f' || s[i] == '\r') ? ' ' : s[i];
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

TEST(PictureCli, PdfTextHoldsHeadingsAndEveryDefinitionInOrder) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    // std::system returns 0 here only when the shell finds pdftotext on the PATH.
    ASSERT_EQ(std::system("command -v pdftotext > /dev/null"), 0) << "pdftotext (poppler-utils) is needed";
    Home h;
    for (const char* layout : {"", "--print-layout"}) {
        SCOPED_TRACE(layout);
        const fs::path out = h.Out("c.pdf");
        // The document path is quoted for the shell. With layout empty, the command just ends in a
        // blank.
        CliRun r = RunCli(std::string("picture ") + "'" + h.doc.string() + "'" + " --format pdf --out " + out.string() + " " + layout);
        ASSERT_EQ(r.status, 0) << r.out;
        const fs::path txt = h.Out("c.txt");
        ASSERT_EQ(std::system(("pdftotext -enc UTF-8 " + out.string() + " " + txt.string()).c_str()), 0);
        const std::string text = Flatten(Read(txt));
        // Each search starts after the previous match, so the headings and definitions must appear
        // in exactly this order, not merely somewhere.
        std::size_t at = 0;
        std::vector<std::string> want = {"ПО ГОРИЗОНТАЛИ:"};
        for (const auto& d : kAcross) want.push_back(d);
        want.push_back("ПО ВЕРТИКАЛИ:");
        for (const auto& d : kDown) want.push_back(d);
        for (const auto& w : want) {
            const std::size_t found = text.find(w, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << w << "\nin: " << text;
            at = found + w.size();
        }
    }
}

// Copies four bytes in host order, which reads the metafile's little-endian fields correctly on a
// little-endian machine. off is not range-checked here, so callers check it first.
std::uint32_t U32(const std::string& b, std::size_t off) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
std::int32_t I32(const std::string& b, std::size_t off) { return static_cast<std::int32_t>(U32(b, off)); }

// Reads n little-endian UTF-16 units, maps each to CP1251 and the result to UTF-8. A character
// CP1251 lacks comes out as '?'.
std::string Utf16ToUtf8(const std::string& b, std::size_t off, std::size_t n) {
    std::string cp;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned u = static_cast<unsigned char>(b[off + 2 * i]) | static_cast<unsigned char>(b[off + 2 * i + 1]) << 8;
        const int c = UnicodeToCp1251(u);
        cp += c < 0 ? '?' : static_cast<char>(c);
    }
    return Cp1251ToUtf8(cp);
}

TEST(PictureCli, MetafileReadBackRecordByRecord) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    Home h;
    const fs::path out = h.Out("c.emf");
    // With answers asked for: the metafile holds the crossword alone.
    CliRun r = RunCli("picture ЗИМА/зима.01 --answers --format emf --width 700 --out " + out.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string b = Read(out);
    // Keeps the fixed header offsets read below, up to byte 67, inside the file.
    ASSERT_GE(b.size(), 108u);
    // Header: type 1, bounds in pixels, " EMF" signature, sizes that match the file.
    EXPECT_EQ(U32(b, 0), 1u);
    EXPECT_EQ(I32(b, 8), 0);
    // --width 700 gives 700 pixels, 0 through 699.
    EXPECT_EQ(I32(b, 16), 699); // right, inclusive
    EXPECT_EQ(U32(b, 40), 0x464D4520u);
    // Offset 48 holds the whole file's size, and offset 52, checked after the walk, holds its
    // record count.
    EXPECT_EQ(U32(b, 48), b.size());
    // These are the description's length in UTF-16 units and its byte offset from the start of the
    // file.
    const std::uint32_t nDesc = U32(b, 60), offDesc = U32(b, 64);
    EXPECT_NE(Utf16ToUtf8(b, offDesc, nDesc).find("Program \"Vezdar\""), std::string::npos);

    // Walks the records by their size fields. The size checks stop the loop at once on a size of
    // 0, which would never advance off, or on a record running past the end.
    std::size_t off = 0, records = 0;
    std::uint32_t lastType = 0;
    std::vector<std::string> texts;
    while (off < b.size()) {
        ASSERT_LE(off + 8, b.size());
        const std::uint32_t type = U32(b, off), size = U32(b, off + 4);
        ASSERT_GE(size, 8u);
        ASSERT_EQ(size % 4, 0u);
        ASSERT_LE(off + size, b.size());
        if (type == 84) { // EXTTEXTOUTW: UTF-16 text with one advance per character
            // These are the character count, the string offset and the advance-array offset, both
            // offsets counted from the record's start. A positive sum of advances shows real
            // widths were written.
            const std::uint32_t n = U32(b, off + 44), offString = U32(b, off + 48), offDx = U32(b, off + 72);
            ASSERT_LE(offString + 2 * n, size);
            ASSERT_LE(offDx + 4 * n, size);
            std::uint32_t sum = 0;
            for (std::uint32_t i = 0; i < n; ++i) sum += U32(b, off + offDx + 4 * i);
            EXPECT_GT(sum, 0u);
            texts.push_back(Utf16ToUtf8(b, off + offString, n));
        }
        lastType = type;
        off += size;
        ++records;
    }
    EXPECT_EQ(records, U32(b, 52));
    EXPECT_EQ(lastType, 14u); // EOF
    auto has = [&](const std::string& s) {
        for (const auto& t : texts)
            if (t.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("ПО ГОРИЗОНТАЛИ:"));
    EXPECT_TRUE(has("ПО ВЕРТИКАЛИ:"));
    for (const auto& d : kDown) EXPECT_TRUE(has(d)) << d;
    EXPECT_FALSE(has("ОТВЕТЫ"));
}

// Each format is checked by the first bytes of its file, and no temporary file may remain beside
// it.
TEST(PictureCli, EveryFormatWritesItsKindOfFile) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    Home h;
    struct Case {
        const char* format;
        std::string magic;
    } cases[] = {{"bmp", "BM"}, {"jpg", "\xFF\xD8\xFF"}, {"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF"},
                 {"emf", std::string("\x01\0\0\0", 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const fs::path out = h.Out(std::string("p.") + c.format);
        CliRun r = RunCli(std::string("picture ЗИМА/зима.01 --answers-only --format ") + c.format + " --out " + out.string());
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string b = Read(out);
        EXPECT_EQ(b.substr(0, c.magic.size()), c.magic);
        EXPECT_TRUE(test::TempFilesIn(out.parent_path()).empty());
    }
    const auto bmp = DecodeBmp(Read(h.Out("p.bmp")));
    ASSERT_TRUE(bmp);
    // 1280 * 60 / 100 = 768 pixels.
    EXPECT_EQ(bmp->width, 1280 * 60 / 100); // a 1280-pixel screen times WidthRis
}

// Each broken or missing document gives status 2 with the window's message and creates no output
// file.
TEST(PictureCli, BadDocumentsAndFailedWritesLeaveNoPicture) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    struct Case {
        const char* name;
        std::string doc;
        std::string arg;
        int status;
        const char* message;
    } cases[] = {
        {"missing", Document(), "ЗИМА/зима.07", 2, "Не найден файл ЗИМА\\зима.07"},
        {"incomplete", Document("AS.5  5  3   3   "), "ЗИМА/зима.01", 2, "Кроссворд не завершен !"},
        {"not a crossword", "hello\r\n", "ЗИМА/зима.01", 2, "Это не кроссворд !"},
        {"truncated", Document().substr(0, 40), "ЗИМА/зима.01", 2, "Закройте программу !"},
        {"grid disagrees with its words", Document("AS 5  5  2   4   "), "ЗИМА/зима.01", 2, "Закройте программу !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own home with its own зима.01.
        Home h(c.doc);
        const fs::path out = h.Out("x.png");
        CliRun r = RunCli("picture " + c.arg + " --format png --out " + out.string());
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(out));
    }
    // A write that fails (a disk that takes no bytes) keeps the old picture.
    Home h;
    const fs::path out = h.Out("Crosword.bmp");
    h.home.Write("Crosword.bmp", "old");
    // r is declared outside the block, so the refusal of writes ends before the checks below read
    // the files.
    CliRun r;
    {
        test::RefuseFileWrites full; // inherited by the child process
        r = RunCli("picture ЗИМА/зима.01 --format bmp --out " + out.string());
    }
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("Рисунок кроссворда не сохранен !"), std::string::npos) << r.out;
    EXPECT_EQ(Read(out), "old");
    EXPECT_TRUE(test::TempFilesIn(out.parent_path()).empty());
}

} // namespace
} // namespace vez
