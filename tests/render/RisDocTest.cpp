// Reading documents for the pictures: numbering, shared numbers, outline, and every bad document.
#include "platform/Text.h"
#include "render/RisDoc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

std::string Doc(const std::string& header, const std::vector<std::string>& lines) {
    std::string s = ru(header) + "\r\n";
    for (const auto& l : lines) s += ru(l) + "\r\n";
    return s;
}

// 3 x 3: across кот / оса / тир, down кот / оси / тар.
const std::string kFull = Doc("AS 3  3  3   3   Зимний|Летний",
                              {"кот", "оса", "тир", "Зверь", ".", "Тир", "Зверь2", "Оси", "Тара "});

TEST(RisDoc, NumbersWordsRowByRowAndSharesNumbersAtCommonStarts) {
    const RisLoadResult r = ParseRisDoc(kFull, "Cros", ru("ЗИМА\\зима.01"), RisPurpose::CrosPicture);
    ASSERT_TRUE(r.doc) << r.reason;
    const TRisDoc& d = *r.doc;
    EXPECT_EQ(d.title, ru("Зимний|Летний"));
    ASSERT_EQ(d.WordCount(), 5);
    // 1 starts both ways at (1,1); 2 and 3 are down only; 4 and 5 across only.
    EXPECT_EQ(d.words[1].hLetters, ru("кот"));
    EXPECT_EQ(d.words[1].vLetters, ru("кот"));
    EXPECT_EQ(d.words[1].vDef, ru("Зверь2"));
    EXPECT_EQ(d.words[2].hCol, 0);
    EXPECT_EQ(d.words[2].vLetters, ru("оси"));
    EXPECT_EQ(d.words[3].vDef, ru("Тара ")); // the trailing space (quotes in answers) is kept
    // A definition "." hides its word as asterisks.
    EXPECT_EQ(d.words[4].hLetters, "***");
    EXPECT_EQ(d.words[5].hLetters, ru("тир"));
}

TEST(RisDoc, OutlineRecordsFirstAndLastDrawnCellAndCopiesTheLastRowBelow) {
    const std::string doc = Doc("AS 4  4  1   1   ", {"   д", "   а", "   м", "сама", "Женщина", "Лично"});
    const RisLoadResult r = ParseRisDoc(doc, "Cros", ru("А\\а.01"), RisPurpose::CrosPicture);
    ASSERT_TRUE(r.doc) << r.reason;
    const auto& c = r.doc->contour;
    EXPECT_EQ(c[1].LeftGap, 3);
    EXPECT_EQ(c[1].RightEnd, 5);
    EXPECT_EQ(c[4].LeftGap, 0);
    EXPECT_EQ(c[5].RightEnd, 5); // the row below the grid follows its bottom edge
    EXPECT_EQ(c[6].RightEnd, 0);
}

TEST(RisDoc, BadDocumentsGiveTheirMessageAndNoDocument) {
    struct Case {
        const char* name;
        std::string text;
        const char* message; // UTF-8
    } cases[] = {
        {"not a document", Doc("XX 3  3  3   3   ", {"кот"}), "Это не кроссворд !"},
        {"incomplete", Doc("AS.3  3  3   3   ", {"кот", "о*а", "тир"}), "Кроссворд не завершен !"},
        {"size not a number", Doc("AS x  3  3   3   ", {}), "Закройте программу !"},
        {"size beyond 40", Doc("AS 41 3  3   3   ", {}), "Закройте программу !"},
        {"header cut short", "AS 3  3", "Закройте программу !"},
        {"grid cut short", Doc("AS 3  3  3   3   ", {"кот", "оса"}), "Закройте программу !"},
        {"short row", Doc("AS 3  3  3   3   ", {"кот", "ос", "тир", "a", "b", "c", "d", "e", "f"}),
         "Закройте программу !"},
        {"definitions cut short", Doc("AS 3  3  3   3   ", {"кот", "оса", "тир", "a", "b", "c", "d"}),
         "Закройте программу !"},
        {"counts disagree with the grid", Doc("AS 3  3  2   4   ", {"кот", "оса", "тир", "a", "b", "c", "d", "e", "f"}),
         "Закройте программу !"},
        {"more words than counted", Doc("AS 3  3  1   1   ", {"кот", "оса", "тир", "a", "b"}), "Закройте программу !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RisLoadResult r = ParseRisDoc(c.text, "Cros", ru("А\\а.01"), RisPurpose::CrosPicture);
        EXPECT_FALSE(r.doc);
        ASSERT_TRUE(r.message);
        EXPECT_EQ(r.message->text, ru(c.message));
    }
    // The solve window reads incomplete documents and clears the field cells.
    const RisLoadResult solve =
        ParseRisDoc(Doc("AS.3  3  2   2   ", {"к*т", "о.а", "тир", "a", "b", "c", "d"}), "Cros", "x", RisPurpose::Solve);
    ASSERT_TRUE(solve.doc) << solve.reason;
    EXPECT_EQ(solve.doc->cell[2][2], 0);
}

TEST(RisDoc, LoadsFromTheLibraryOrSaysTheFileIsMissing) {
    test::TempHome home;
    home.Write(fs::path("CROS") / "ЗИМА" / "зима.01", kFull);
    const RisLoadResult ok = LoadRisDoc(home.path(), "Cros", ru("ЗИМА\\зима.01"), RisPurpose::CrosPicture);
    EXPECT_TRUE(ok.doc) << ok.reason;
    const RisLoadResult missing = LoadRisDoc(home.path(), "Cros", ru("ЗИМА\\зима.02"), RisPurpose::CrosPicture);
    ASSERT_TRUE(missing.message);
    EXPECT_EQ(missing.message->text, ru("Не найден файл ЗИМА\\зима.02"));
    EXPECT_EQ(missing.message->caption, ru(" Ошибка !"));
    // No name reaches a document outside the library, however its parts are written.
    home.Write("bait.01", kFull);
    const std::string abs = (home.path() / "bait.01").string();
    for (const std::string& name : {std::string("..\\bait.01"), ru("ЗИМА\\../../bait.01"), "X\\" + abs, abs,
                                    ru("ЗИМА\\зима.01") + std::string("\0x", 2)}) {
        SCOPED_TRACE(name);
        const RisLoadResult outside = LoadRisDoc(home.path(), "Cros", name, RisPurpose::CrosPicture);
        EXPECT_FALSE(outside.doc);
        EXPECT_TRUE(outside.message);
    }
    // A name under four characters fails without a message.
    const RisLoadResult tiny = LoadRisDoc(home.path(), "Cros", "a\\b", RisPurpose::CrosPicture);
    EXPECT_FALSE(tiny.doc);
    EXPECT_FALSE(tiny.message);
}

} // namespace
} // namespace vez
