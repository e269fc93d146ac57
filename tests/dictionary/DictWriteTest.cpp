#include "dictionary/DictWrite.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <optional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vez;
using namespace vez::test;

namespace {

std::string Read(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

TEST(DictWrite, ReplaceAppliesTheChangeAndLeavesNoScratchFile) {
    TempHome home;
    const fs::path dict3 = home.Write("DICT/dict.3", ru("кот\r\nзверь\r\nдом\nжильё\r\nлес\r\nбор "));
    fs::permissions(dict3, fs::perms::owner_read); // a read-only file is replaced all the same

    ASSERT_TRUE(ReplaceDictEntries(dict3, [](std::vector<TDictEntry>& e) {
        e.erase(e.begin() + 1);
        e.insert(e.begin(), {ru("кот"), ru("Мурлыка")});
        return true;
    }));
    EXPECT_EQ(Read(dict3), ru("кот\r\nМурлыка\r\nкот\r\nзверь\r\nлес\r\nбор \r\n"));
    EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());

    ASSERT_TRUE(ReplaceDictFile(dict3, [](std::vector<std::string>& lines) {
        lines.resize(2);
        return true;
    }));
    EXPECT_EQ(Read(dict3), ru("кот\r\nМурлыка\r\n"));
}

TEST(DictWrite, ListWithoutDefinitionsGoesAwayWhenEmptied) {
    TempHome home;
    const fs::path dict1 = home.Write("DICT/dict.1", ru("кот\r\nдом\r\n"));
    auto drop = [](const std::string& w) {
        return [w](std::vector<std::string>& lines) {
            std::erase(lines, ru(w));
            return true;
        };
    };
    ASSERT_TRUE(ReplaceDictFile(dict1, drop("кот")));
    EXPECT_EQ(Read(dict1), ru("дом\r\n"));
    ASSERT_TRUE(ReplaceDictFile(dict1, drop("дом")));
    EXPECT_FALSE(fs::exists(dict1));
}

// Every failure leaves the source as it was and no temporary file behind.
TEST(DictWrite, FailedReplaceKeepsTheSource) {
    const std::string original = ru("кот\r\nзверь\r\n");
    struct Case {
        const char* name;
        std::function<void(TempHome&)> arrange;
        DictLinesChange change;
        bool diskFull = false;
    };
    auto keep = [](std::vector<std::string>&) { return true; };
    const std::vector<Case> cases = {
        {"change refused", [](TempHome&) {}, [](std::vector<std::string>&) { return false; }},
        {"change throws", [](TempHome&) {},
         [](std::vector<std::string>&) -> bool { throw std::runtime_error("broken"); }},
        {"disk refuses the new file", [](TempHome&) {}, keep, true},
        {"source missing", [](TempHome& h) { fs::remove(h.path() / "DICT/dict.3"); }, keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const fs::path dict3 = home.Write("DICT/dict.3", original);
        c.arrange(home);
        const std::string before = Read(dict3);
        {
            std::optional<test::RefuseFileWrites> full;
            if (c.diskFull) full.emplace();
            EXPECT_FALSE(ReplaceDictFile(dict3, c.change));
        }
        EXPECT_EQ(Read(dict3), before);
        EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
    }
}

TEST(DictWrite, AppendEndsTheLastLineAndCreatesTheList) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"missing file is created", std::nullopt, "лес\r\nбор\r\n"},
        {"empty file", "", "лес\r\nбор\r\n"},
        {"CR LF ended", "кот\r\n", "кот\r\nлес\r\nбор\r\n"},
        {"LF ended", "кот\n", "кот\nлес\r\nбор\r\n"},
        {"last line without its end", "кот\r\nзверь", "кот\r\nзверь\r\nлес\r\nбор\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        fs::create_directories(home.path() / "DICT");
        const fs::path dict1 = home.path() / "DICT/dict.1";
        if (c.before) {
            home.Write("DICT/dict.1", ru(*c.before));
            fs::permissions(dict1, fs::perms::owner_read);
        }
        ASSERT_TRUE(AppendDictLines(dict1, {ru("лес"), ru("бор")}));
        EXPECT_EQ(Read(dict1), ru(c.after));
    }
    TempHome home;
    EXPECT_FALSE(AppendDictLines(home.path() / "NO/dict.1", {"x"}));
    // An append goes through a rewrite file too: where that cannot be written, the list stays as it
    // was rather than half written.
    const fs::path dict1 = home.Write("DICT/dict.1", ru("кот\r\n"));
    {
        test::RefuseFileWrites full;
        EXPECT_FALSE(AppendDictLines(dict1, {ru("лес")}));
    }
    EXPECT_EQ(Read(dict1), ru("кот\r\n"));
    EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
}

// A pipe in place of the file is refused at once (nothing waits for a reader), and while another
// writer keeps the program folder no write happens at all.
TEST(DictWrite, PipesAndABusyFolderAreRefused) {
    TempHome home;
    const fs::path pipe = home.path() / "DICT/dict.1";
    fs::create_directories(pipe.parent_path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(AppendDictLines(pipe, {ru("лес")}));
    EXPECT_FALSE(ReplaceDictFile(pipe, [](std::vector<std::string>&) { return true; }));
    EXPECT_TRUE(fs::is_fifo(pipe));

    const fs::path dict3 = home.Write("DICT/dict.3", ru("кот\r\nзверь\r\n"));
    auto add = [](std::vector<TDictEntry>& e) {
        e.push_back({ru("лес"), ru("Деревья")});
        return true;
    };
    {
        test::OtherWriter other(home.path());
        EXPECT_FALSE(ReplaceDictEntries(dict3, add));
        EXPECT_FALSE(AppendDictLines(dict3, {ru("дом"), ru("Жилище")}));
    }
    EXPECT_EQ(Read(dict3), ru("кот\r\nзверь\r\n"));
    EXPECT_TRUE(ReplaceDictEntries(dict3, add));
}

} // namespace
