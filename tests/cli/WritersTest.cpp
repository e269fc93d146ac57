// Several writers on one program folder at once: real vezdar-cli processes started together (and the
// compose window's saving code in this process against one of them), many rounds each. Nothing may
// be lost or repeated, and the dictionary must stay clean. Files that are not files are refused at
// once.
#include "cli/GridSource.h"
#include "compose/ComposeSave.h"
#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace vez {
namespace {

using test::CliPath;
using test::CliProcess;
using test::CliRun;
using test::TempHome;

// A distinct word for every n < 1024: n in base 32 over а … я, padded with "а" to 2 … 10 letters.
std::string WordOf(int n) {
    std::string w;
    for (int v = n; v > 0; v /= 32)
        w.insert(w.begin(), static_cast<char>(0xE0 + v % 32));
    const size_t len = 2 + static_cast<size_t>(n % 9);
    while (w.size() < len)
        w.insert(w.begin(), static_cast<char>(0xE0));
    return w;
}

std::string DefinitionOf(int n) { return ru("Значение ") + std::to_string(n); }

// The entries of every dict.N, counted by word and definition.
std::map<std::pair<std::string, std::string>, int> Entries(const fs::path& home) {
    std::map<std::pair<std::string, std::string>, int> all;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        auto entries = ReadDictEntries(DictPath(home, n));
        EXPECT_TRUE(entries) << n;
        if (entries)
            for (const auto& e : *entries) ++all[{e.word, e.definition}];
    }
    return all;
}

int CheckStatus(const fs::path& home) {
    TDictStats stats;
    return ScanDictionary(home, stats).status;
}

// Document numbers found in a library folder (every name counts, so a stray file shows up too).
std::multiset<int> DocNumbers(const fs::path& folder) {
    std::multiset<int> numbers;
    for (const auto& e : ListDir(folder)) numbers.insert(DocNumberOfName(e.name).value_or(-1));
    return numbers;
}

// Two imports of 300 new words each, started together, into a dictionary that already holds words of
// the lengths both touch.
TEST(Writers, TwoImportsAtOnceLoseNothing) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        TempHome home;
        std::map<std::pair<std::string, std::string>, int> want;
        for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
            const std::string word(static_cast<size_t>(n), ru("ы")[0]);
            home.Write("DICT/dict." + std::to_string(n), word + "\r\n" + ru("Прежнее") + "\r\n");
            want[{word, ru("Прежнее")}] = 1;
        }
        std::string lists[2];
        for (int k = 0; k < 600; ++k) {
            lists[k / 300] += Cp1251ToUtf8(WordOf(k) + "\t" + DefinitionOf(k)) + "\n";
            want[{WordOf(k), DefinitionOf(k)}] = 1;
        }
        const fs::path a = home.Write("a.tsv", lists[0]), b = home.Write("b.tsv", lists[1]);
        CliProcess first("import-words " + a.string()), second("import-words " + b.string());
        const CliRun ra = first.Finish(), rb = second.Finish();
        EXPECT_EQ(ra.status, 0) << ra.out;
        EXPECT_EQ(rb.status, 0) << rb.out;
        EXPECT_EQ(Entries(home.path()), want);
        EXPECT_EQ(CheckStatus(home.path()), kDictOk);
        EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
    }
}

// Two saves into one library folder that does not exist yet: one creates it, each gets its own
// number, and every document holds what its writer wrote.
TEST(Writers, TwoSavesAtOnceTakeTwoNumbers) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    struct Kind {
        const char* name;
        const char* library;
        std::string args;
        std::set<int> statuses; // a scanword that was not filled in time is saved all the same
    } kinds[] = {
        {"crossword", "CROS", "compose GRID --seed 1 --save лето", {0}},
        {"scanword", "SCAN", "scan-layout --width 6 --height 5 --seed 3 --compose --fill-time-limit 0.05 --save лето",
         {0, 3, 4}},
    };
    for (const Kind& kind : kinds) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(std::string(kind.name) + " round " + std::to_string(round));
            TempHome home;
            for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
                std::string text;
                for (int k = 0; k < 40; ++k)
                    text += std::string(static_cast<size_t>(n), static_cast<char>(0xE0 + (k * 7 + n) % 32)) + "\r\n" +
                            DefinitionOf(k) + "\r\n";
                home.Write("DICT/dict." + std::to_string(n), text);
            }
            const fs::path grid = home.Write("grid.txt", "***\n");
            std::string args = kind.args;
            if (auto at = args.find("GRID"); at != std::string::npos) args.replace(at, 4, grid.string());
            CliProcess first(args), second(args);
            const CliRun runs[2] = {first.Finish(), second.Finish()};
            std::set<std::string> saved;
            for (const CliRun& r : runs) {
                EXPECT_TRUE(kind.statuses.count(r.status)) << r.out;
                const size_t at = r.out.find("saved ");
                ASSERT_NE(at, std::string::npos) << r.out;
                const std::string path = r.out.substr(at + 6, r.out.find('\n', at) - at - 6);
                saved.insert(path);
                auto text = ReadFileBytes(path);
                ASSERT_TRUE(text) << path;
                EXPECT_EQ(text->substr(0, 2), "AS") << path;
            }
            EXPECT_EQ(saved.size(), 2u);
            const fs::path folder = home.path() / kind.library / NameToPath(ru("ЛЕТО"));
            EXPECT_EQ(DocNumbers(folder), (std::multiset<int>{1, 2}));
            EXPECT_EQ(ListDir(home.path() / kind.library).size(), 1u); // the folder, no temporary file
        }
    }
}

// The compose window's saving code in this process against a vezdar-cli save into the same folder.
TEST(Writers, WindowSavesAndCliSaveTakeDistinctNumbers) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempHome home;
        home.Write("DICT/dict.3", ru("кот\r\nЗверь\r\n"));
        const fs::path grid = home.Write("grid.txt", "***\n");
        fs::create_directories(home.path() / "CROS" / NameToPath(ru("ЛЕТО")));
        std::string error;
        auto grat = cli::ReadGridText(grid, error);
        ASSERT_TRUE(grat) << error;
        DocToWrite doc;
        doc.kind = "Cros";
        doc.folder = ru("ЛЕТО");
        doc.grat = *grat;
        doc.slots = FindSlots(doc.grat);

        CliProcess cli("compose " + grid.string() + " --seed 1 --save лето");
        test::FakeDialogs dialogs;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(SaveComposition(home.path(), dialogs, doc).outcome, SaveOutcome::Written);
        const CliRun r = cli.Finish();
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(DocNumbers(home.path() / "CROS" / NameToPath(ru("ЛЕТО"))), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
    }
}

// A writer that finds the folder locked for longer than it waits says so and writes nothing.
TEST(Writers, BusyFolderIsReportedAndLeftAlone) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    TempHome home;
    const std::string dict3 = ru("кот\r\nЗверь\r\n");
    home.Write("DICT/dict.3", dict3);
    const fs::path list = home.Write("list.tsv", "дом\tЖилище\n");
    const fs::path grid = home.Write("grid.txt", "***\n");
    ::setenv("VEZDAR_LOCK_WAIT_MS", "100", 1);
    {
        ProgramFolderLock held(home.path()); // another copy of the program at work
        ASSERT_TRUE(held);
        for (const std::string& args : {"import-words " + list.string(), "compose " + grid.string() + " --save лето"}) {
            const CliRun r = CliProcess(args).Finish();
            EXPECT_NE(r.status, 0) << args;
            EXPECT_NE(r.out.find("Другая копия программы"), std::string::npos) << r.out;
        }
    }
    ::unsetenv("VEZDAR_LOCK_WAIT_MS");
    EXPECT_EQ(*ReadFileBytes(home.path() / "DICT/dict.3"), dict3);
    EXPECT_FALSE(fs::exists(home.path() / "CROS"));
}

// A pipe, a link to an endless device or a file beyond any dictionary in place of a dictionary file:
// every command that reads the dictionary refuses it at once with a message naming the fault.
TEST(Writers, FilesThatAreNotDictionaryFilesAreRefusedAtOnce) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    const struct {
        const char* name;
        void (*make)(const fs::path&);
        const char* english; // import-words
        const char* russian; // compose, check-dict
    } cases[] = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file",
         "Это не обычный файл."},
        {"endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file",
         "Это не обычный файл."},
        {"huge",
         [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, kMaxDictFileBytes + 1);
         },
         "is too large", "Файл больше 64 МБ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        for (int n = kMinDictLen; n <= kMaxDictLen; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        fs::remove(home.path() / "DICT/dict.3");
        c.make(home.path() / "DICT/dict.3");
        const fs::path list = home.Write("list.tsv", "дом\tЖилище\n");
        const fs::path grid = home.Write("grid.txt", "***\n");
        const struct {
            std::string args;
            int status;
            const char* says;
        } runs[] = {
            {"import-words " + list.string(), 1, c.english},
            {"compose " + grid.string(), 2, c.russian},
            {"check-dict", 1, c.russian},
        };
        for (const auto& run : runs) {
            const CliRun r = CliProcess(run.args, 10).Finish();
            EXPECT_EQ(r.status, run.status) << run.args << "\n" << r.out;
            EXPECT_NE(r.out.find(run.says), std::string::npos) << run.args << "\n" << r.out;
        }
    }
    // The same for the files a command is given: a word list, a thesaurus, a grid.
    TempHome home;
    const fs::path pipe = home.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const char* command : {"import-words", "import-thesaurus", "compose"}) {
        const CliRun r = CliProcess(std::string(command) + " " + pipe.string(), 10).Finish();
        EXPECT_EQ(r.status, 2) << command << "\n" << r.out;
        EXPECT_NE(r.out.find("is not a regular file"), std::string::npos) << command << "\n" << r.out;
    }
}

} // namespace
} // namespace vez
