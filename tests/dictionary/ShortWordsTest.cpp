// Checks the bundled supplement of short puzzle words (resources/words/short.tsv): its line format
// and that no definition gives its word away. The spelling rule is checked over every bundled list
// in DefinitionsTest.cpp.
#include "PuzzleWordRules.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace vez {
namespace {

using test::GivesAway;

TEST(ShortWords, GiveAwayRule) {
    struct Case { const char* word; const char* definition; bool givesAway; };
    const Case cases[] = {
        {"кот", "Домашний мурлыка", false},
        {"кот", "Кот в сапогах", true},
        {"ус", "Волос над губой", false},
        {"парус", "Парусное судно", true},
        {"парус", "Ткань на мачте", false},
        {"елка", "Ёлка в лесу", true},           // ё is folded before comparing
        {"рысь", "Зверь рыси", true},
        {"ил", "Донный осадок", false},          // "ил" inside other words is no give-away
    };
    for (const Case& c : cases)
        EXPECT_EQ(GivesAway(ru(c.word), ru(c.definition)), c.givesAway) << c.word << " / " << c.definition;
}

TEST(ShortWords, LinesAreWellFormedPuzzleEntries) {
    std::set<std::pair<std::string, std::string>> seen;
    const auto entries = test::ReadPuzzleList(test::kResources / "words" / "short.tsv");
    for (const test::PuzzleEntry& e : entries) {
        SCOPED_TRACE("line " + std::to_string(e.line) + ": " + Cp1251ToUtf8(e.word));
        test::ExpectPuzzleEntry(e);
        EXPECT_TRUE(seen.emplace(e.word, e.definition).second) << "duplicate entry";
    }
    EXPECT_GT(entries.size(), 0u);
}

} // namespace
} // namespace vez
