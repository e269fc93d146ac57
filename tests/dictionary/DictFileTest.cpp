/*
 * Checks how ParseDictEntries pairs a file's lines into word and definition entries, with CR LF or
 * a bare LF ending each line.
 */
#include "dictionary/DictFile.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace vez;

TEST(DictFile, ReadsCrLfAndBareLfAndAMissingLastDefinition) {
    // The trailing space after Зверь makes the first entry quoted, and a last word with no
    // definition line still forms an entry.
    auto e = ParseDictEntries(ru("кот\r\nЗверь \r\nдом\nЖильё\r\nлес"));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].word, ru("кот"));
    EXPECT_TRUE(e[0].Quoted());
    EXPECT_EQ(e[1].definition, ru("Жильё"));
    EXPECT_EQ(e[2].word, ru("лес"));
    EXPECT_EQ(e[2].definition, "");
}

TEST(DictFile, LoneCrStaysInTheLine) {
    // Only CR LF or LF ends a line, so the lines are ab\rcd and x, and x is the single entry's
    // definition.
    auto e = ParseDictEntries("ab\rcd\r\nx\r\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].word, "ab\rcd");
}
