// Crash injection: every vezdar-cli command that rewrites a file of the program folder is killed
// (SIGKILL) at each step of its writes in turn — after the open, after every 512-byte piece, after
// the sync, after the close, after the rename (VEZDAR_CRASH_AT, see src/platform/Files.cpp). After
// each kill every file the command writes must be exactly as before or exactly as a complete run
// leaves it, the program must read it, and the command run again must finish.
#include "browse/DocBrowser.h"
#include "dictionary/DictFile.h"
#include "grids/GridStore.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vez {
namespace {

using test::CliPath;

constexpr const char* kEmptyFolder = "<empty folder>";

// The files below `home` (relative path → bytes), without the rewrite files the commands use and
// the program folder's lock file (no data; a killed writer may leave either behind). An empty
// folder is an entry too (kEmptyFolder): a folder delete killed after its last file is not done.
std::map<std::string, std::string> Snapshot(const fs::path& home) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory() && fs::is_empty(it->path())) files[fs::relative(it->path(), home).string() + "/"] = kEmptyFolder;
        if (!it->is_regular_file()) continue;
        const std::string rel = fs::relative(it->path(), home).string();
        const std::string name = it->path().filename().string();
        if (name.find("promt") != std::string::npos || name.ends_with(".lock")) continue;
        files[rel] = ReadFileBytes(it->path()).value_or("<unreadable>");
    }
    return files;
}

// The temporary files of rewrites below `home`, one a line.
std::string Leftovers(const fs::path& home) {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.path().filename().string().starts_with("promt-")) out += fs::relative(e.path(), home).string() + "\n";
    return out;
}

void Put(const fs::path& dir, const fs::path& rel, const std::string& bytes) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << bytes;
    ASSERT_TRUE(fs::exists(dir / rel));
}

// The names whose bytes differ between two snapshots, with their sizes; empty when equal.
std::string Differences(const std::map<std::string, std::string>& got,
                        const std::map<std::string, std::string>& want) {
    std::string out;
    std::set<std::string> names;
    for (const auto& [k, v] : got) names.insert(k);
    for (const auto& [k, v] : want) names.insert(k);
    for (const std::string& n : names) {
        auto g = got.find(n), w = want.find(n);
        if (g != got.end() && w != want.end() && g->second == w->second) continue;
        out += n + ": " + (g == got.end() ? "missing" : std::to_string(g->second.size()) + " bytes") + " instead of " +
               (w == want.end() ? "missing" : std::to_string(w->second.size()) + " bytes") + "\n";
    }
    return out;
}

struct ChildEnd {
    bool killed = false; // ended by SIGKILL
    int status = -1;     // exit status otherwise
};

// Runs vezdar-cli with `args` in program folder `home`, killed at write step `crashAt` (0: never).
ChildEnd RunCli(const fs::path& home, const std::vector<std::string>& args, long crashAt) {
    const std::string cli = CliPath().string();
    std::vector<std::string> argv = {cli};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("VEZDAR_HOME", home.c_str(), 1);
        if (crashAt > 0)
            ::setenv("VEZDAR_CRASH_AT", std::to_string(crashAt).c_str(), 1);
        else
            ::unsetenv("VEZDAR_CRASH_AT");
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        ::execv(cli.c_str(), cargv.data());
        ::_exit(127);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ChildEnd end;
    end.killed = WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
    end.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return end;
}

// A dictionary file of `count` entries of words of `len` letters ("ааа…" counted in base 32).
std::string DictFileText(int len, int count, const std::string& definition) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string word(static_cast<std::size_t>(len), '\xE0');
        for (int k = len - 1, v = i; k >= 0 && v > 0; --k, v /= 32)
            word[static_cast<std::size_t>(k)] = static_cast<char>(0xE0 + v % 32);
        text += word + "\r\n" + definition + " " + std::to_string(i) + "\r\n";
    }
    return text;
}

std::string WithoutFirstEntry(const std::string& dictText) {
    return dictText.substr(dictText.find("\r\n", dictText.find("\r\n") + 2) + 2);
}

void SmallDictionary(const fs::path& home) {
    for (int len = kMinDictLen; len <= kMaxDictLen; ++len) {
        const int count = len == 3 ? 150 : len == 5 ? 40 : 2;
        Put(home, "DICT/dict." + std::to_string(len), DictFileText(len, count, ru("Значение")));
    }
}

struct Scenario {
    const char* name;
    std::function<void(const fs::path& home, const fs::path& inputs)> prepare;
    std::vector<std::string> args; // "{HOME}" and "{IN}" are replaced
    // The program reads what the command wrote; empty text when it does.
    std::function<std::string(const fs::path& home)> reads;
    bool rerunGivesSameFiles = true; // a document is saved under the next number instead
    // Exit status of the run again when the kill came after the file was complete (write-default-ini
    // leaves an existing settings file alone).
    int rerunStatusWhenComplete = 0;
    // The command locks the program folder, so the run again removes the kill's temporary file.
    bool locksFolder = true;
    bool renames = false; // moves files to other names instead of rewriting them
    // The run again after a kill, when it is not the same command (a delete run again would delete
    // the next document; a renamed folder is found under its new name).
    std::vector<std::string> rerunArgs = {};
};

std::vector<std::string> Expand(const std::vector<std::string>& args, const fs::path& home, const fs::path& in) {
    std::vector<std::string> out;
    for (std::string a : args) {
        if (auto p = a.find("{HOME}"); p != std::string::npos) a.replace(p, 6, home.string());
        if (auto p = a.find("{IN}"); p != std::string::npos) a.replace(p, 4, in.string());
        out.push_back(a);
    }
    return out;
}

// A 3 x 3 crossword document (across кот / оса / тир, down кот / оси / тар) titled `title`.
std::string CrosDoc(const std::string& title) {
    std::string s = ru("AS 3  3  3   3   ") + ru(title) + "\r\n";
    for (const char* l : {"кот", "оса", "тир", "Зверь", "Жалит", "Стрельбище", "Зверь", "Оси", "Тара"})
        s += ru(l) + "\r\n";
    return s;
}

// Every document of the library folder reads as a document.
std::string LibraryReads(const fs::path& folder) {
    for (const auto& e : ListDir(folder))
        if (!e.isDir && DocNumberOfName(e.name) && ReadDocForBrowser(e.path).fault != DocReadFault::None)
            return Cp1251ToUtf8(e.name) + " is no document";
    return {};
}

std::string DictionaryReads(const fs::path& home) {
    for (int len = kMinDictLen; len <= kMaxDictLen; ++len) {
        auto bytes = ReadFileBytes(DictPath(home, len));
        if (!bytes) return "dict." + std::to_string(len) + " unreadable";
        int lines = 0;
        ForEachLine(*bytes, [&](std::string_view) { ++lines; });
        if (lines % 2) return "dict." + std::to_string(len) + " ends with a word without a definition";
    }
    return {};
}

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> all = {
        {"import-words",
         [](const fs::path& home, const fs::path& in) {
             SmallDictionary(home);
             std::string list;
             for (const char* w : {"кот", "дом", "ель", "берег", "озеро", "корова", "молоко"})
                 list += std::string(w) + "\tНовое значение\n";
             Put(in, "words.tsv", list);
         },
         {"import-words", "{IN}/words.tsv"},
         DictionaryReads},
        {"import-thesaurus",
         [](const fs::path& home, const fs::path& in) {
             SmallDictionary(home);
             Put(in, "th.dat",
                                     "UTF-8\nберег|1\n(синоним)|край|кромка\nкот|1\n(синоним)|котофей|зверь\n");
         },
         {"import-thesaurus", "{IN}/th.dat"},
         DictionaryReads},
        {"compose --save",
         [](const fs::path& home, const fs::path& in) {
             Put(home, "DICT/dict.3", ru("чай\nнапиток\nйод\nэлемент\nдом\nздание\n"));
             Put(in, "grid.txt", "***\n..*\n..*\n");
         },
         {"compose", "{IN}/grid.txt", "--rule", "empty", "--seed", "5", "--save", "лето"},
         [](const fs::path&) { return std::string(); },
         false},
        {"scan-layout --save",
         [](const fs::path& home, const fs::path&) {
             // A small dictionary that fills a 5 x 5 scanword at once.
             ASSERT_EQ(RunCli(home, {"import-words", VEZDAR_SOURCE_DIR "/resources/words/short.tsv"}, 0).status, 0);
         },
         {"scan-layout", "--width", "5", "--height", "5", "--seed", "1", "--save", "лето"},
         [](const fs::path&) { return std::string(); },
         false},
        {"autogrid --store",
         [](const fs::path& home, const fs::path&) {
             fs::create_directories(home / "CROS");
             fs::copy_file(fs::path(VEZDAR_DATA_DIR) / "CROS/GratCROS1.bmp", StorePath(home, 1));
         },
         {"autogrid", "--width", "7", "--height", "7", "--symmetry", "1", "--seed", "5", "--store", "1"},
         [](const fs::path& home) {
             std::string error;
             return LoadStore(home, 1, &error) ? std::string() : "storage 1: " + error;
         }},
        {"write-default-ini", [](const fs::path&, const fs::path&) {},
         {"write-default-ini", "{HOME}/Vezd.ini"},
         [](const fs::path& home) {
             if (!fs::exists(home / "Vezd.ini")) return std::string();
             auto loaded = LoadSettings(home / "Vezd.ini");
             return loaded.Problems.empty() ? std::string() : "Vezd.ini has keys to correct";
         },
         true, 1},
        {"make-sounds", [](const fs::path&, const fs::path&) {}, {"make-sounds", "{HOME}/Sound"},
         [](const fs::path&) { return std::string(); }},
        {"add-word",
         [](const fs::path& home, const fs::path&) { SmallDictionary(home); },
         {"add-word", "кот", "Домашний зверь"},
         DictionaryReads,
         true, 2}, // the definition is there already
        {"add-word without a definition",
         [](const fs::path& home, const fs::path&) {
             SmallDictionary(home);
             Put(home, "DICT/dict.1", ru("ель\r\n"));
         },
         {"add-word", "берег", ""},
         DictionaryReads},
        {"delete-word",
         [](const fs::path& home, const fs::path&) { SmallDictionary(home); },
         {"delete-word", "ааа"}, // the first word of dict.3, one definition
         DictionaryReads,
         true, 3},
        {"delete-word --definition",
         [](const fs::path& home, const fs::path&) {
             SmallDictionary(home);
             Put(home, "DICT/dict.3",
                 ru("ааа\r\nПервое\r\nааа\r\nВторое\r\n") + WithoutFirstEntry(DictFileText(3, 150, ru("Значение"))));
         },
         {"delete-word", "ааа", "--definition", "2"},
         DictionaryReads,
         true, 2},
        {"regroup",
         [](const fs::path& home, const fs::path&) {
             SmallDictionary(home);
             // Homonyms apart and a word with ё in two files.
             Put(home, "DICT/dict.3", ru("кот\r\nЗверь\r\nдом\r\nЗдание\r\nкот\r\nКит (разг.)\r\nёрш\r\nРыба\r\n"));
             Put(home, "DICT/dict.5", DictFileText(5, 40, ru("Значение")) + ru("ёжики\r\nЗвери\r\nберег\r\nКрай\r\n"));
         },
         {"regroup"},
         DictionaryReads,
         false}, // each run turns the order of a word's definitions round
        {"retitle",
         [](const fs::path& home, const fs::path&) {
             Put(home, "CROS/ЛЕТО/лето.01", CrosDoc("Старый|Ответы"));
             Put(home, "CROS/ЛЕТО/лето.02", CrosDoc("Другой"));
         },
         {"retitle", "ЛЕТО/лето.01", "Новый", "Новые ответы"},
         [](const fs::path& home) { return LibraryReads(home / "CROS" / "ЛЕТО"); }},
        {"library FOLDER (numbering repaired)",
         [](const fs::path& home, const fs::path&) {
             // One-digit numbers, documents of another stem (one of them clashing) and a clash of
             // a marked and an unmarked document.
             Put(home, "CROS/ЛЕТО/лето.1", CrosDoc("Один"));
             Put(home, "CROS/ЛЕТО/лето.02", CrosDoc("Два"));
             Put(home, "CROS/ЛЕТО/зима.02", CrosDoc("Зима два"));
             Put(home, "CROS/ЛЕТО/зима.3-", CrosDoc("Зима три"));
             Put(home, "CROS/ЛЕТО/лето.04", CrosDoc("Четыре"));
             Put(home, "CROS/ЛЕТО/лето.04-", CrosDoc("Четыре с минусом"));
         },
         {"library", "ЛЕТО"},
         [](const fs::path& home) { return LibraryReads(home / "CROS" / "ЛЕТО"); },
         true, 0, true, true},
        {"library --delete (renumbering)",
         [](const fs::path& home, const fs::path&) {
             Put(home, "CROS/ЛЕТО/лето.01", CrosDoc("Один"));
             Put(home, "CROS/ЛЕТО/лето.02", CrosDoc("Два"));
             Put(home, "CROS/ЛЕТО/лето.03", CrosDoc("Три"));
             Put(home, "CROS/ЛЕТО/лето.04-", CrosDoc("Четыре"));
             Put(home, "CROS/ЛЕТО/лето.05", CrosDoc("Пять"));
             Put(home, "CROS/ЛЕТО/лето.07", CrosDoc("Семь"));
         },
         {"library", "ЛЕТО", "--delete", "лето.02"},
         [](const fs::path& home) { return LibraryReads(home / "CROS" / "ЛЕТО"); },
         false, 0, true, true, // a kill inside the renumbering leaves a gap in the numbers
         {"library", "ЛЕТО"}},
        {"library --rename",
         [](const fs::path& home, const fs::path&) {
             Put(home, "CROS/ЛЕТО/лето.01", CrosDoc("Один"));
             Put(home, "CROS/ЛЕТО/лето.02-", CrosDoc("Два"));
             Put(home, "CROS/ЛЕТО/лето.03", "");
             Put(home, "CROS/ЛЕТО/зима.04", CrosDoc("Четыре"));
             Put(home, "CROS/ЛЕТО/лето.05", CrosDoc("Пять"));
             Put(home, "CROS/ЗИМА/зима.01", CrosDoc("Зима"));
         },
         {"library", "ЛЕТО", "--rename", "осень"},
         [](const fs::path& home) {
             const fs::path renamed = home / "CROS" / ru("ОСЕНЬ");
             return LibraryReads(fs::exists(renamed) ? renamed : home / "CROS" / ru("ЛЕТО"));
         },
         true, 0, true, true,
         // The user renames the folder again, now found under the new name.
         {"library", "осень", "--rename", "осень"}},
        {"library --delete-folder",
         [](const fs::path& home, const fs::path&) {
             Put(home, "CROS/ЛЕТО/лето.01", CrosDoc("Один"));
             Put(home, "CROS/ЛЕТО/лето.02-", CrosDoc("Два"));
             Put(home, "CROS/ЛЕТО/лето.03", CrosDoc("Три"));
             Put(home, "CROS/ЗИМА/зима.01", CrosDoc("Зима"));
         },
         {"library", "ЛЕТО", "--delete-folder"},
         [](const fs::path& home) { return LibraryReads(home / "CROS" / "ЗИМА"); },
         true, 1}, // run again after the folder is gone: no such folder
        {"pictures --without-words --add",
         [](const fs::path& home, const fs::path&) {
             SmallDictionary(home);
             Put(home, "DICT/dict.1", ru("сад\r\n"));
             for (const char* w : {"кот", "лось", "мышь", "слон", "жираф", "носорог"})
                 Put(home, "Pict/" + std::string(w) + ".jpg", "picture");
         },
         {"pictures", "--without-words", "--add"},
         [](const fs::path& home) {
             auto bytes = ReadFileBytes(DictPath(home, 1));
             return bytes && bytes->starts_with(ru("сад\r\n")) ? std::string() : "dict.1 lost its words";
         }},
    };
    return all;
}

int& TotalKillPoints() {
    static int total = 0;
    return total;
}

class CrashTest : public ::testing::TestWithParam<std::size_t> {
  public:
    static void TearDownTestSuite() { std::printf("all writers: %d kill points\n", TotalKillPoints()); }
};

TEST_P(CrashTest, EveryKillLeavesTheOldOrTheNewFile) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    const Scenario& sc = Scenarios()[GetParam()];
    test::TempHome scratch;
    const fs::path in = scratch.path() / "in";
    auto freshHome = [&](const std::string& name) {
        fs::path home = scratch.path() / name;
        fs::remove_all(home);
        fs::create_directories(home);
        sc.prepare(home, in);
        return home;
    };

    // The complete run gives the new files.
    const fs::path ref = freshHome("ref");
    const auto before = Snapshot(ref);
    ChildEnd whole = RunCli(ref, Expand(sc.args, ref, in), 0);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.status, 0);
    const auto after = Snapshot(ref);
    ASSERT_NE(before, after) << "the command wrote nothing";

    // Kill at step 1, 2, …: every step up to 100, then every tenth of the way, until a run ends.
    int points = 0;
    for (long n = 1;; n += n < 100 ? 1 : n / 10) {
        SCOPED_TRACE("killed at write step " + std::to_string(n));
        const fs::path home = freshHome("kill");
        ChildEnd end = RunCli(home, Expand(sc.args, home, in), n);
        if (!end.killed) {
            EXPECT_EQ(end.status, 0);
            EXPECT_EQ(Differences(Snapshot(home), after), "");
            break;
        }
        ++points;
        const auto now = Snapshot(home);
        if (sc.renames) {
            // Documents renamed one by one (through free numbers) have names of neither the start nor
            // the end, but every one of them is there exactly once with its bytes.
            // Empty files are no documents (a folder rename drops them).
            auto contents = [](const std::map<std::string, std::string>& m) {
                std::multiset<std::string> c;
                for (const auto& [k, v] : m)
                    if (!v.empty() && v != kEmptyFolder) c.insert(v);
                return c;
            };
            EXPECT_TRUE(contents(now) == contents(before) || contents(now) == contents(after))
                << "a document is lost or doubled:\n"
                << Differences(now, before);
        } else {
            std::set<std::string> names;
            for (const auto& [k, v] : before) names.insert(k);
            for (const auto& [k, v] : after) names.insert(k);
            for (const auto& [k, v] : now) names.insert(k);
            for (const std::string& name : names) {
                if (name.ends_with('/')) continue; // a folder holds no data of its own
                auto get = [&](const std::map<std::string, std::string>& m) -> std::optional<std::string> {
                    auto it = m.find(name);
                    return it == m.end() ? std::nullopt : std::optional<std::string>(it->second);
                };
                const auto old = get(before), fresh = get(after), got = get(now);
                EXPECT_TRUE(got == old || got == fresh)
                    << name << " is neither the old nor the new file (" << (got ? got->size() : 0) << " bytes)";
            }
        }
        EXPECT_EQ(sc.reads(home), "");
        // The command run again (the kill's leftovers present) finishes.
        const bool complete = now == after;
        ChildEnd again = RunCli(home, Expand(sc.rerunArgs.empty() ? sc.args : sc.rerunArgs, home, in), 0);
        EXPECT_FALSE(again.killed);
        EXPECT_EQ(again.status, complete ? sc.rerunStatusWhenComplete : 0);
        if (sc.rerunGivesSameFiles) {
            EXPECT_EQ(Differences(Snapshot(home), after), "");
        }
        if (sc.locksFolder) {
            EXPECT_EQ(Leftovers(home), "") << "the killed writer's temporary file stays";
        }
        if (HasFailure()) break;
        ASSERT_LT(n, 100000) << "the command never ended";
    }
    std::printf("%s: %d kill points\n", sc.name, points);
    TotalKillPoints() += points;
    EXPECT_GT(points, 2);
}

INSTANTIATE_TEST_SUITE_P(Writers, CrashTest, ::testing::Range<std::size_t>(0, Scenarios().size()),
                         [](const auto& info) {
                             std::string n = Scenarios()[info.param].name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace
} // namespace vez
