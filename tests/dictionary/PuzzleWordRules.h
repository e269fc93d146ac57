// The rules every bundled list of puzzle words follows (resources/words/*.tsv and
// resources/definitions/*.tsv): one "word<TAB>definition" line per sense, a real Russian word, and a
// short definition that does not give its word away.
#pragma once

#include "dictionary/DictFile.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vez::test {

inline const fs::path kResources = fs::path(VEZDAR_SOURCE_DIR) / "resources";
inline const fs::path kHunspellDic = "/usr/share/hunspell/ru_RU.dic";

// The longest definition, in characters. A scanword puts a definition into one square cell and
// shrinks the text from half a cell down until its lines fit (FitCellText, bold only below 25
// characters); the longer the text, the smaller the print, so bundled definitions stay as short
// as puzzle definitions are anyway.
inline constexpr size_t kMaxPuzzleDefinition = 60;

// Lower case with ё folded into е: the form in which puzzle words are compared.
inline std::string Fold(std::string_view cp1251) {
    std::string s = LowerCase(cp1251);
    std::replace(s.begin(), s.end(), static_cast<char>(kLowerYo), static_cast<char>(0xE5));
    return s;
}

inline std::vector<std::string> Utf8Lines(const fs::path& p) {
    auto bytes = ReadFileBytes(p);
    EXPECT_TRUE(bytes) << "cannot read " << p;
    std::vector<std::string> lines;
    if (bytes) ForEachLine(*bytes, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

// Words of a text: runs of Russian letters, folded.
inline std::vector<std::string> Tokens(std::string_view cp1251) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : cp1251) {
        if (IsRussianLetter(static_cast<unsigned char>(c))) {
            cur += c;
        } else if (!cur.empty()) {
            out.push_back(Fold(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(Fold(cur));
    return out;
}

// A definition gives the word away when one of its words is the word itself or, for a word of four
// letters or more, begins with the word's first max(3, length-1) letters. That crude stem catches
// the usual give-aways (a case form, "кот" in "котенок" aside, "парус" in "парусный") without a
// morphology; words of two or three letters are matched whole, since their letters begin many
// unrelated words.
inline bool GivesAway(const std::string& word, const std::string& definition) {
    const size_t stem = word.size() >= 4 ? std::max<size_t>(3, word.size() - 1) : word.size();
    for (const std::string& t : Tokens(definition)) {
        if (t == word) return true;
        if (word.size() >= 4 && t.compare(0, stem, word, 0, stem) == 0) return true;
    }
    return false;
}

struct PuzzleEntry {
    int line = 0;
    std::string word, definition; // Windows-1251
};

// The entries of one list; every line that is neither an entry, a '#' comment nor empty fails.
inline std::vector<PuzzleEntry> ReadPuzzleList(const fs::path& file) {
    std::vector<PuzzleEntry> out;
    int n = 0;
    for (const std::string& line : Utf8Lines(file)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(file.filename().string() + " line " + std::to_string(n) + ": " + line);
        EXPECT_TRUE(IsValidUtf8(line));
        // Tabs separate; any other control byte (a stray CR, a form feed) would end up in DICT.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }));
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "no tab";
            continue;
        }
        PuzzleEntry e{n, Utf8ToCp1251(line.substr(0, tab)), Utf8ToCp1251(line.substr(tab + 1))};
        EXPECT_EQ(Cp1251ToUtf8(e.definition), line.substr(tab + 1)) << "not all of it is Windows-1251";
        out.push_back(std::move(e));
    }
    return out;
}

// Checks one entry: a lower-case word а … я (no ё) of a length the dictionary holds, and one short
// sense in a definition that starts with a capital letter and does not give the word away.
inline void ExpectPuzzleEntry(const PuzzleEntry& e) {
    const std::string& word = e.word;
    const std::string& definition = e.definition;
    EXPECT_GE(word.size(), size_t(kMinDictLen));
    EXPECT_LE(word.size(), size_t(kMaxDictLen));
    EXPECT_TRUE(std::all_of(word.begin(), word.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= kCyrLowerA; }));
    ASSERT_FALSE(definition.empty());
    EXPECT_EQ(definition.find('\t'), std::string::npos);
    EXPECT_TRUE(IsRussianUpper(static_cast<unsigned char>(definition[0])));
    EXPECT_NE(definition.back(), ' '); // a trailing space would mark a quoted entry
    EXPECT_LE(definition.size(), kMaxPuzzleDefinition);
    // One sense a line: several senses go on lines of their own, so each becomes an entry.
    EXPECT_EQ(definition.find(';'), std::string::npos);
    EXPECT_FALSE(GivesAway(word, definition));
}

// Stems of the spelling dictionary (its first line is the entry count), case and ё folded; empty
// when the dictionary is not installed.
inline std::set<std::string> SpellingStems() {
    std::set<std::string> stems;
    if (!fs::exists(kHunspellDic)) return stems;
    bool first = true;
    for (const std::string& line : Utf8Lines(kHunspellDic)) {
        if (std::exchange(first, false)) continue;
        stems.insert(Fold(Utf8ToCp1251(line.substr(0, line.find('/')))));
    }
    return stems;
}

// Words the spelling dictionary lacks that were reviewed by hand (names of letters, notes, coins).
inline std::set<std::string> ReviewedWords() {
    std::set<std::string> reviewed;
    for (const std::string& line : Utf8Lines(kResources / "words" / "not-in-hunspell.txt"))
        if (!line.empty()) reviewed.insert(Utf8ToCp1251(line));
    return reviewed;
}

} // namespace vez::test
