/*
 * Checks the conversion between UTF-8 and Windows-1251 text and the file helpers built on it:
 * lossless round trips, '?' for what cannot be mapped, case mapping of Cyrillic and Latin letters,
 * rewrites that replace a file whole or leave it untouched, directory listings that accept names
 * in either encoding, case-blind lookup, and renames that refuse to overwrite.
 */
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;

TEST(Text, RoundTripsEveryByteThroughUtf8) {
    std::string all;
    // Every byte from 1 to 255 is included, so the round trip holds only if each of those bytes
    // maps to a distinct character and back.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Text, RussianLettersAndYo) {
    EXPECT_EQ(ru("абвя"), "\xE0\xE1\xE2\xFF");
    EXPECT_EQ(ru("ёЁ№"), "\xB8\xA8\xB9");
    EXPECT_EQ(Cp1251ToUtf8("\xCB\xE5\xF2\xEE"), "Лето");
}

TEST(Text, UnmappableAndMalformedUtf8BecomeSubstitute) {
    // A whole three-byte character with no Windows-1251 form becomes a single '?', not one per
    // byte.
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b"); // a Chinese character
    // Each bad byte counts on its own: the stray byte and the lead byte cut off at the end give
    // two '?'.
    EXPECT_EQ(Utf8ToCp1251("a\xFF\xC3"), "a??");       // malformed bytes
    EXPECT_FALSE(IsValidUtf8("\xCB\xE5"));
    EXPECT_TRUE(IsValidUtf8("Лето"));
}

TEST(Text, CaseOfCyrillicLatinAndYo) {
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {{"лето", "ЛЕТО"}, {"ёлка", "ЁЛКА"}, {"abc z", "ABC Z"}, {"я1-ю", "Я1-Ю"}, {"їґ", "ЇҐ"}};
    for (const auto& c : cases) {
        // The cases need both directions, and digits, spaces and hyphens must pass through
        // unchanged.
        EXPECT_EQ(UpperCase(ru(c.lower)), ru(c.upper)) << c.lower;
        EXPECT_EQ(LowerCase(ru(c.upper)), ru(c.lower)) << c.upper;
    }
}

TEST(Files, AtomicRewriteReplacesReadOnlyTargetAndLeavesNoPromt) {
    test::TempHome home;
    fs::path target = home.Write("DICT/dict.2", "old");
    // Only the owner may read the target, yet the rewrite must still replace it.
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    ASSERT_TRUE(AtomicRewrite(target, "new"));
    EXPECT_EQ(*ReadFileBytes(target), "new");
    EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
}

TEST(Files, FailedRewriteKeepsTheOldFile) {
    test::TempHome home;
    fs::path target = home.Write("DICT/dict.2", "old");
    // The temporary file lies in a folder that does not exist: the write fails before any rename.
    EXPECT_FALSE(AtomicRewrite(home.path() / "NOPE/promt", target, "new"));
    EXPECT_EQ(*ReadFileBytes(target), "old");
    {
        // The guard lasts until the closing brace, so the reads after it run with writes allowed
        // again.
        test::RefuseFileWrites full; // the disk refuses the new content
        EXPECT_FALSE(AtomicRewrite(target, "new"));
    }
    EXPECT_EQ(*ReadFileBytes(target), "old");
    EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
}

TEST(Files, ListingFallsBackToCp1251NamesAndFindsNoCase) {
    test::TempHome home;
    // NameToPath gives the on-disk form; the listing must turn it back into the same Windows-1251
    // name.
    home.Write(NameToPath(ru("ЛЕТО")) / "x", "");
    home.Write(fs::path("\xCB\xE5\xF2\xEE.txt"), ""); // a Windows-1251 name copied as is
    fs::create_directories(home.path() / "Pict");
    std::vector<std::string> names;
    for (auto& e : ListDir(home.path())) names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), ru("ЛЕТО")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), ru("Лето.txt")), names.end());
    // The lookup ignores case but returns the entry's spelling as stored on disk.
    auto pict = FindEntryNoCase(home.path(), "PICT");
    ASSERT_TRUE(pict);
    EXPECT_EQ(pict->filename(), "Pict");
}

TEST(Files, RenameNoReplaceNeverOverwrites) {
    test::TempHome home;
    const fs::path a = home.Write("a", "A"), b = home.Write("b", "B");
    // The rename fails when the destination exists, and both files keep their contents.
    EXPECT_FALSE(RenameNoReplace(a, b));
    EXPECT_EQ(ReadFileBytes(a), "A");
    EXPECT_EQ(ReadFileBytes(b), "B");
    EXPECT_TRUE(RenameNoReplace(a, home.path() / "c"));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(ReadFileBytes(home.path() / "c"), "A");
    EXPECT_FALSE(RenameNoReplace(home.path() / "missing", home.path() / "d"));
}
