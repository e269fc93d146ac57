/*
 * Tests that dictionary files become per-length word pools, that a missing or broken dictionary is
 * named in the error, and that the fill report queue merges progress reports. The helpers build a
 * crossed slot table from text rows, list a pool's words as UTF-8 and join dictionary lines.
 */
#include "compose/FillTypes.h"
#include "compose/WordPool.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

// Width comes from the first row and height from the row count, so rows must not be empty.
SlotTable SlotsOf(std::vector<std::string> rows) {
    TGrat g = GratFromCells(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), rows);
    SlotTable t = FindSlots(g);
    BuildCrossings(g, t);
    return t;
}

std::vector<std::string> Words(const TWordPool& p, int len) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < p.Count(len); ++i) out.push_back(Cp1251ToUtf8(p.Word(len, i)));
    return out;
}

// Each line is converted with ru and followed by eol, which is CRLF unless given.
std::string Entries(std::initializer_list<const char*> lines, const char* eol = "\r\n") {
    std::string s;
    for (const char* l : lines) s += ru(l) + eol;
    return s;
}

TEST(BuildPools, KeepsFirstOccurrenceInFileOrderForSlotLengthsOnly) {
    test::TempHome home;
    // Across slots of 3 and 5 letters, no slot of 4.
    SlotTable slots = SlotsOf({"***.*****"});
    // Lines pair a word with its definition: of the words кот, сом, кот, ёж, ёжь, к*т, ко., сом,
    // жук, the repeats, the two-letter word and the ones with grid codes drop out, leaving кот,
    // сом, ёжь, жук.
    home.Write("DICT/dict.3", Entries({"кот", "зверь", "сом", "рыба", "кот", "другой кот", "ёж", "короткое",
                                       "ёжь", "слово", "к*т", "кот", "ко.", "кол", "сом", "рыба", "жук", "ж"},
                                      "\n")); // bare LF lines
    home.Write("DICT/dict.5", Entries({"школа", "здание", "лампа", "свет"}));
    // dict.4 does not exist: no slot needs it.
    std::vector<int> lengths;
    // The callback records each length whose dictionary is read, here 3 then 5.
    PoolsResult r = BuildPools(home.path(), slots, [&](int len) { lengths.push_back(len); });
    ASSERT_TRUE(r.ok()) << Cp1251ToUtf8(r.error);
    // Word lines of another length ("ёж") or with grid codes ("к*т", "ко.") are left out; the
    // definitions never become words.
    EXPECT_EQ(Words(r.pools, 3), (std::vector<std::string>{"кот", "сом", "ёжь", "жук"}));
    EXPECT_EQ(Words(r.pools, 5), (std::vector<std::string>{"школа", "лампа"}));
    EXPECT_EQ(r.pools.Count(4), 0u);
    EXPECT_EQ(lengths, (std::vector<int>{3, 5}));
}

TEST(BuildPools, UnreadableOrBrokenFileNamesTheLength) {
    struct Case {
        const char* name;
        std::string dict5; // empty: no file
    } cases[] = {
        {"missing file", ""},
        {"one-letter word line", Entries({"школа", "здание", "я", "буква"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        home.Write("DICT/dict.3", Entries({"кот", "зверь"}));
        // An empty string leaves dict.5 unwritten, so the missing-file case reaches the loader.
        if (!c.dict5.empty()) home.Write("DICT/dict.5", c.dict5);
        PoolsResult r = BuildPools(home.path(), SlotsOf({"***.*****"}));
        // Both cases name Dict.5 even though dict.3 reads correctly.
        EXPECT_EQ(Cp1251ToUtf8(r.error), "Ошибка доступа к файлу\r\nсловаря \"Dict.5\" !");
    }
}

TEST(FillReportQueue, MergesOnlyConsecutiveProgress) {
    FillReportQueue q;
    auto progress = [](int p) {
        FillReport r;
        r.percent = p;
        return r;
    };
    FillReport letter;
    letter.kind = FillReportKind::LetterPlaced;
    q.Report(progress(1));
    q.Report(progress(2));
    q.Report(letter);
    q.Report(progress(3));
    auto got = q.Drain();
    ASSERT_EQ(got.size(), 3u);
    // Progress 1 and 2 collapse into the later one; progress 3 stays separate because the letter
    // report sits between.
    EXPECT_EQ(got[0].percent, 2);
    EXPECT_EQ(got[1].kind, FillReportKind::LetterPlaced);
    EXPECT_EQ(got[2].percent, 3);
    EXPECT_TRUE(q.Drain().empty());
}

} // namespace
} // namespace vez
