// The lists by length and of homonyms, and the distribution pictures of a small dictionary.
#include "dictionary/WordLists.h"

#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

std::vector<std::string> Shown(const std::vector<TDictEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& e : rows) out.push_back(Cp1251ToUtf8(ShownWord(e) + "|" + e.definition));
    return out;
}

// dict.2: 2 entries, 2 words; dict.3: 7 entries, 5 words ("кот" three times, one of them quoted).
struct SmallDict {
    TempHome home;
    SmallDict() {
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        home.Write("DICT/dict.2", ru("ёж\r\nзверёк\r\nеж\r\nтоже зверек\r\n"));
        home.Write("DICT/dict.3", ru("мёд\r\nсладость\r\nкот\r\nприбор \r\nжук\r\nжестокий\r\nкот\r\nзверь\r\n"
                                     "ёрш\r\nрыба\r\nмед\r\nмедицинский\r\nкот\r\nамбар\r\n"));
    }
    const fs::path& path() const { return home.path(); }
};

TEST(WordLists, LengthListInBucketsWithYoAndQuotedLast) {
    SmallDict d;
    const LookupResult r = ListByLength(d.path(), 3);
    EXPECT_EQ(r.status, LookupStatus::Found);
    const std::vector<std::string> expect = {
        "ёрш|рыба", "жук|жестокий", // a first ё goes into the bucket of ж, ahead of it
        "кот|амбар", "кот|зверь", "'кот'|прибор ", // the quoted entry after the plain ones
        "мед|медицинский", "мёд|сладость",         // ё inside the word after the same spelling with е
    };
    EXPECT_EQ(Shown(r.entries), expect);
    EXPECT_EQ(Cp1251ToUtf8(LengthListCaption(3)), "Cлова длиной 3");
    EXPECT_EQ(LengthListCaption(3)[0], 'C'); // Latin
}

TEST(WordLists, HomonymsAreRepeatedSpellingsOnly) {
    SmallDict d;
    const LookupResult r = ListHomonyms(d.path(), 3);
    EXPECT_EQ(r.status, LookupStatus::Found);
    EXPECT_EQ(Shown(r.entries), (std::vector<std::string>{"кот|амбар", "кот|зверь", "'кот'|прибор "}));
    EXPECT_EQ(Cp1251ToUtf8(HomonymListCaption(3)), "Омонимы слов длиной 3");

    // "ёж" and "еж" are different words.
    const LookupResult none = ListHomonyms(d.path(), 2);
    EXPECT_EQ(none.status, LookupStatus::NotFound);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(ListHomonyms(d.path(), 4).status, LookupStatus::NotFound); // empty file
}

TEST(WordLists, MissingFileIsReportedWithItsNumber) {
    SmallDict d;
    fs::remove(d.path() / "DICT/dict.5");
    for (auto list : {&ListByLength, &ListHomonyms}) {
        const LookupResult r = list(d.path(), 5);
        EXPECT_EQ(r.status, LookupStatus::MissingFile);
        EXPECT_EQ(r.file, 5);
    }
    const MsgBoxRequest m = MissingListDictMessage(5);
    EXPECT_EQ(Cp1251ToUtf8(m.text), "Нет словаря \"Dict.5\".");
    EXPECT_EQ(Cp1251ToUtf8(m.caption), "Ошибка !");
    EXPECT_EQ(m.buttons, kBtnOK);
    EXPECT_EQ(m.icon, kIconWarn);
}

// The text drawn at (x, y), or "" when none stands there.
std::string TextAt(const DistributionPicture& p, int x, int y, bool right) {
    for (const auto& t : p.texts)
        if (t.x == x && t.y == y && t.rightAligned == right) return Cp1251ToUtf8(t.text);
    return {};
}

TEST(WordLists, DistributionsOfASmallDictionary) {
    SmallDict d;
    TDictStats st;
    ASSERT_GE(ScanDictionary(d.path(), st).status, 0);
    const int w = 10, h = 13;

    // By length: the largest counter is dict.3's 5 words; 500 pixels right of the numbers.
    const DistributionPicture len = LayoutDistribution(st, kDistributionByLength, 4 + 18 * w + 500, w, h);
    EXPECT_EQ(Cp1251ToUtf8(len.caption), "Распределение слов в Словаре по длине");
    EXPECT_EQ(len.height, 218); // 16.8 rows of 13 pixels
    ASSERT_EQ(len.bars.size(), 15u);
    const struct {
        int n, entries, words, bar;
    } lengths[] = {{2, 2, 2, 200}, {3, 7, 5, 500}, {4, 0, 0, 0}, {16, 0, 0, 0}};
    for (const auto& c : lengths) {
        const int y = (c.n - 2) * h;
        EXPECT_EQ(TextAt(len, 10 * w, y, true), std::to_string(c.entries)) << c.n;
        EXPECT_EQ(TextAt(len, 2 * w + 2, y, true), std::to_string(c.n));
        EXPECT_EQ(TextAt(len, 17 * w, y, true), std::to_string(c.words));
        EXPECT_EQ(len.bars[static_cast<size_t>(c.n - 2)].width, c.bar) << c.n;
        EXPECT_EQ(len.bars[static_cast<size_t>(c.n - 2)].x, 18 * w);
        EXPECT_EQ(len.bars[static_cast<size_t>(c.n - 2)].y, y + 1);
    }
    EXPECT_EQ(TextAt(len, 10 * w, 201, true), "9"); // totals at 15.5 rows: all entries, all words
    EXPECT_EQ(TextAt(len, 17 * w, 201, true), "7");
    EXPECT_EQ(len.lineY, 198);
    EXPECT_EQ(len.lineX2, 17 * w);
    EXPECT_EQ(len.sigmaY, 203);

    // By alphabet: "ё" counts as "е" (ёж, еж, ёрш), the largest letter counter is 3.
    const DistributionPicture abc = LayoutDistribution(st, kDistributionByAlphabet, 4 + 18 * w + 300, w, h);
    EXPECT_EQ(Cp1251ToUtf8(abc.caption), "Распределение слов в Словаре по алфавиту");
    EXPECT_EQ(abc.height, 413); // 31.8 rows
    ASSERT_EQ(abc.bars.size(), 30u);
    const struct {
        int row;
        const char* label;
        int entries, words, bar;
    } letters[] = {{0, "а -", 0, 0, 0}, {5, "е -", 3, 3, 300}, {6, "ж -", 1, 1, 100}, {10, "к -", 3, 1, 100},
                   {12, "м -", 2, 2, 200}, {26, "ы -", 0, 0, 0}, {29, "я -", 0, 0, 0}};
    for (const auto& c : letters) {
        EXPECT_EQ(TextAt(abc, w, c.row * h, false), c.label);
        EXPECT_EQ(TextAt(abc, 10 * w, c.row * h, true), std::to_string(c.entries)) << c.label;
        EXPECT_EQ(TextAt(abc, 17 * w, c.row * h, true), std::to_string(c.words)) << c.label;
        EXPECT_EQ(abc.bars[static_cast<size_t>(c.row)].width, c.bar) << c.label;
    }
    EXPECT_EQ(abc.lineY, 393);  // 30.3 rows
    EXPECT_EQ(abc.sigmaY, 398); // 30.65 rows
}

TEST(WordLists, EmptyDictionaryOrNarrowWindowDrawsNoBarWidth) {
    const DistributionPicture empty = LayoutDistribution(TDictStats{}, kDistributionByLength, 800, 8, 12);
    EXPECT_TRUE(empty.bars.empty());
    EXPECT_EQ(TextAt(empty, 80, 0, true), "0");

    TDictStats st;
    st[3] = 10;
    st[49] = 10;
    const DistributionPicture narrow = LayoutDistribution(st, kDistributionByLength, 50, 8, 12);
    ASSERT_EQ(narrow.bars.size(), 15u);
    for (const auto& b : narrow.bars) EXPECT_EQ(b.width, 0);
}

} // namespace
