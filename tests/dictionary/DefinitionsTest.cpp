// Checks the hand-written definitions of resources/definitions/*.tsv, which replace the thesaurus'
// entries of their words in the default dictionary, and the spelling rule over every bundled list.
#include "PuzzleWordRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace vez {
namespace {

std::vector<fs::path> Lists(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tsv") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Definitions, EveryLineIsOneShortSenseThatKeepsItsWordHidden) {
    const auto files = Lists(test::kResources / "definitions");
    ASSERT_FALSE(files.empty());
    // Across files too: the same word and definition twice would be one entry in the dictionary.
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const fs::path& f : files) {
        const auto entries = test::ReadPuzzleList(f);
        EXPECT_GT(entries.size(), 0u) << f;
        for (const test::PuzzleEntry& e : entries) {
            const std::string where = f.filename().string() + ":" + std::to_string(e.line);
            SCOPED_TRACE(where + " " + Cp1251ToUtf8(e.word) + " / " + Cp1251ToUtf8(e.definition));
            test::ExpectPuzzleEntry(e);
            auto [it, fresh] = seen.emplace(std::pair{e.word, test::Fold(e.definition)}, where);
            EXPECT_TRUE(fresh) << "same sense as " << it->second;
        }
    }
}

TEST(Definitions, EveryBundledWordIsKnownToTheSpellingDictionary) {
    const std::set<std::string> stems = test::SpellingStems();
    if (stems.empty()) GTEST_SKIP() << test::kHunspellDic << " is missing (package hunspell-ru)";
    ASSERT_GT(stems.size(), 100000u);
    const std::set<std::string> reviewed = test::ReviewedWords();

    std::set<std::string> used;
    for (const char* folder : {"words", "definitions"})
        for (const fs::path& f : Lists(test::kResources / folder))
            for (const test::PuzzleEntry& e : test::ReadPuzzleList(f)) {
                used.insert(e.word);
                EXPECT_TRUE(stems.count(e.word) || reviewed.count(e.word))
                    << f.filename().string() << ":" << e.line << " " << Cp1251ToUtf8(e.word);
            }
    // The reviewed list holds only words the data uses and the spelling dictionary lacks.
    for (const std::string& w : reviewed) {
        EXPECT_TRUE(used.count(w)) << "unused: " << Cp1251ToUtf8(w);
        EXPECT_FALSE(stems.count(w)) << "known to the spelling dictionary: " << Cp1251ToUtf8(w);
    }
}

} // namespace
} // namespace vez
