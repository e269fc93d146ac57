// The repeat index over a library folder: which documents each placed word is in.
#include "rework/RepeatIndex.h"

#include "platform/Text.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

std::vector<std::string> Names(const RepeatIndex& index) {
    std::vector<std::string> out;
    for (const RepeatDoc& d : index.Documents()) out.push_back(Cp1251ToUtf8(d.fileName));
    return out;
}

TEST(RepeatIndex, CountsEveryPlacedWordOfTheFolderByDocument) {
    test::TempHome home;
    test::WriteRepeatFolder(home);
    RepeatIndex index;
    std::vector<int> progress;
    ASSERT_FALSE(index.Load(home.path(), "Cros", ru("ЛЕТО"), [&](int done, int) { progress.push_back(done); }));

    // Documents by number; the empty file and the file without a number are none.
    ASSERT_EQ(Names(index), (std::vector<std::string>{"лето.01", "лето.3", "лето.12-"}));
    EXPECT_EQ(index.Documents()[1].number, 3);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));

    struct Case {
        const char* word;
        int exceptNumber;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"кот", 0, {1, 3, 12}},
        {"кот", 12, {1, 3}},   // the reworked document's own use is not a repeat
        {"мир", 0, {1}},       // an empty slot of лето.12- is no use
        {"кам", 0, {1, 12}},   // a word without its definition ("-") is placed
        {"тур", 3, {1, 12}},   // a quoted definition (trailing space) is a definition
        {"тир", 3, {}},
        {"кит", 0, {3}},
        {"нет", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " except " + std::to_string(c.exceptNumber));
        EXPECT_EQ(index.NumbersOf(ru(c.word), c.exceptNumber), c.numbers);
        EXPECT_EQ(index.Count(ru(c.word), c.exceptNumber), static_cast<int>(c.numbers.size()));
    }
    EXPECT_FALSE(index.IsUsed(ru("нет")));
    EXPECT_TRUE(index.IsUsed(ru("тир")));

    std::vector<std::string> repeated;
    for (const RepeatedWord& r : index.Repeated())
        repeated.push_back(Cp1251ToUtf8(r.word) + ":" + std::to_string(r.docs.size()));
    EXPECT_EQ(repeated, (std::vector<std::string>{"кам:2", "кот:3", "тур:3"}));

    std::vector<std::string> words;
    for (const std::string& w : index.WordsOf(2)) words.push_back(Cp1251ToUtf8(w));
    EXPECT_EQ(words, (std::vector<std::string>{"кот", "кам", "тур"}));
}

TEST(RepeatIndex, AFolderWithOneDocumentHasNoWordsOutsideIt) {
    test::TempHome home;
    home.Write("CROS/ЗИМА/зима.01", test::DocText({"кот", "а.у", "мир"}, {"a b", "c d"}, {"e f", "g h"}));
    RepeatIndex index;
    ASSERT_FALSE(index.Load(home.path(), "Cros", ru("ЗИМА")));
    EXPECT_FALSE(index.HasWordsOutside(1));
    EXPECT_TRUE(index.HasWordsOutside(2));
    EXPECT_EQ(index.Count(ru("кот"), 1), 0);
    EXPECT_TRUE(index.Repeated().empty());
}

// A document that cannot be read stops the whole index: counts without it would call words new
// that are not. The message names the file to delete.
TEST(RepeatIndex, ADamagedDocumentIsReportedAndLeavesTheIndexEmpty) {
    test::TempHome home;
    test::WriteRepeatFolder(home);
    const std::string cut = test::DocText({"кот", "а.у", "мир"}, {"a b", "c d"}, {"e f", "g h"});
    home.Write("CROS/ЛЕТО/лето.02", cut.substr(0, cut.find(ru("мир"))));
    RepeatIndex index;
    const auto err = index.Load(home.path(), "Cros", ru("ЛЕТО"));
    ASSERT_TRUE(err);
    EXPECT_EQ(Cp1251ToUtf8(err->fileName), "лето.02");
    EXPECT_EQ(Cp1251ToUtf8(err->message.text), "Удалите кроссворд \rЛЕТО\\лето.02");
    EXPECT_EQ(Cp1251ToUtf8(err->message.caption), " Ошибка чтения файла !");
    EXPECT_EQ(err->message.icon, kIconError);
    EXPECT_TRUE(index.Documents().empty());
    EXPECT_FALSE(index.IsUsed(ru("кот")));

    EXPECT_TRUE(index.Load(home.path(), "Scan", ru("ЛЕТО"))) << "no SCAN/ЛЕТО";
}

} // namespace
} // namespace vez
