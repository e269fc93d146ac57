// Dictionary mode on a generated dictionary of 1,000,000 entries: entering it (the check, the only
// pass over the files; the window keeps no copy of the dictionary), Find of one word, Mask over all
// words and over all definitions next to `grep -c` of the equivalent regular expression on the same
// files in the same run, and Add and Delete of one definition (one file rewritten). The medians and
// the ratios to grep are printed at the end.
#include "GeneratedDict.h"
#include "MedianReporter.h"
#include "dictionary/DictCheck.h"
#include "dictionary/DictEdit.h"
#include "dictionary/DictLookup.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace vez;
using vez::bench::Dict;
using vez::bench::GeneratedDict;

// Answers every question with its first button (OK, Yes), as a user who confirms.
class ConfirmDialogs : public Dialogs {
public:
    int ShowMsgBox(const MsgBoxRequest& req, std::string*) override {
        ++shown;
        return req.buttons == 11 ? kBtnYes : kBtnOK;
    }
    int shown = 0;
};
class NoClipboard : public Clipboard {
public:
    void SetText(const std::string&) override {}
};

// A word of dict.8 that the generator made (the largest file), found once.
const std::string& SomeWord() {
    static const std::string w = [] {
        auto entries = ReadDictEntries(DictPath(Dict().home, 8));
        return entries && !entries->empty() ? (*entries)[entries->size() / 2].word : std::string();
    }();
    return w;
}

// The masks: three letters over words, the same letters over definitions (any case).
const std::string kMask = ru("ост");

void BM_EnterDictionary(benchmark::State& state) {
    GeneratedDict& d = Dict();
    ConfirmDialogs dialogs;
    NoClipboard clipboard;
    Busy busy;
    DictState ds;
    for (auto _ : state) {
        ds.DictCheckStatus = 0;
        ds.DictReady = false;
        benchmark::DoNotOptimize(EnsureDictionaryChecked(d.home, ds, {dialogs, clipboard, busy, {}, 100}));
    }
    if (!ds.DictReady) state.SkipWithError("the generated dictionary did not pass the check");
}

void BM_Find(benchmark::State& state) {
    const fs::path home = Dict().home;
    std::size_t found = 0;
    for (auto _ : state) {
        LookupResult r = FindWord(home, SomeWord());
        SortDictList(r.entries);
        found = r.entries.size();
    }
    if (found == 0) state.SkipWithError("the word was not found");
    state.counters["entries"] = static_cast<double>(found);
}

void BM_MaskWords(benchmark::State& state) {
    const fs::path home = Dict().home;
    const WordMask mask = *ParseWordMask(kMask, nullptr);
    std::size_t found = 0;
    for (auto _ : state) {
        LookupResult r = MaskWords(home, mask);
        found = r.entries.size();
    }
    state.counters["entries"] = static_cast<double>(found);
}

void BM_MaskDefinitions(benchmark::State& state) {
    const fs::path home = Dict().home;
    std::size_t found = 0;
    for (auto _ : state) {
        LookupResult r = MaskDefinitions(home, kMask);
        found = r.entries.size();
    }
    state.counters["entries"] = static_cast<double>(found);
}

// `grep -c` (C locale, the bytes as they are) over the fifteen files. Its output goes to a file:
// GNU grep notices /dev/null and stops at the first match.
void RunGrep(benchmark::State& state, const std::string& regex) {
    GeneratedDict& d = Dict();
    std::string pattern = regex;
    std::vector<char*> argv = {const_cast<char*>("grep"), const_cast<char*>("-c"), const_cast<char*>("-E"),
                               pattern.data()};
    for (auto& f : d.files) argv.push_back(f.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C"};
    std::vector<char*> envp = {env[0].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (d.home / "grep-count.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), envp.data()) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError("grep failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ec;
    fs::remove(out, ec);
}

// A word line containing the letters: the letters with only small letters around them to the end.
void BM_GrepWords(benchmark::State& state) {
    RunGrep(state, "^[\xE0-\xFF]*" + kMask + "[\xE0-\xFF]*\r?$");
}

// The letters in any case, anywhere in a line.
void BM_GrepDefinitions(benchmark::State& state) {
    std::string re;
    for (char c : kMask) re += std::string("[") + static_cast<char>(UpperChar(static_cast<unsigned char>(c))) + c + "]";
    RunGrep(state, re);
}

// Add of a further definition of a dict.8 word, then (not timed) its delete, and the other way round.
void EditRound(benchmark::State& state, bool timeAdd) {
    ConfirmDialogs dialogs;
    TDictStats stats;
    const DictEditEnv env{Dict().home, dialogs, stats, nullptr, {}};
    const std::string def = ru("Значение для замера");
    for (auto _ : state) {
        if (!timeAdd) state.PauseTiming();
        const EditResult a = AddWord(env, SomeWord(), def, false);
        if (!timeAdd) state.ResumeTiming();
        if (timeAdd) state.PauseTiming();
        const EditResult d = DeleteWord(env, SomeWord(), def);
        if (timeAdd) state.ResumeTiming();
        if (a.outcome != EditOutcome::Done || d.outcome != EditOutcome::Done) {
            state.SkipWithError("the edit failed");
            break;
        }
    }
}
void BM_AddWord(benchmark::State& state) { EditRound(state, true); }
void BM_DeleteWord(benchmark::State& state) { EditRound(state, false); }

BENCHMARK(BM_EnterDictionary)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_MaskWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_GrepWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_MaskDefinitions)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_GrepDefinitions)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_AddWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->Iterations(3);
BENCHMARK(BM_DeleteWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->Iterations(3);


} // namespace

int main(int argc, char** argv) {
    // Our scans and grep alternate, so that a busy machine slows both alike.
    vez::bench::InitializeInterleaved(argc, argv);
    GeneratedDict& d = Dict();
    std::printf("dictionary: %d entries, %.1f MB in %s; Find and edits on \"%s\"\n", vez::bench::kEntries,
                static_cast<double>(d.bytes) / 1e6, (d.home / "DICT").c_str(), Cp1251ToUtf8(SomeWord()).c_str());
    vez::bench::MedianReporter reporter(::isatty(1) ? benchmark::ConsoleReporter::OO_Defaults
                                        : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = reporter.medians;
    auto ratio = [&](const char* a, const char* b) {
        if (m.count(a) && m.count(b) && m[b] > 0)
            std::printf("median %s %.1f ms, median %s %.1f ms, ratio %.2f\n", a, m[a], b, m[b], m[a] / m[b]);
    };
    for (const char* name : {"BM_EnterDictionary", "BM_Find", "BM_AddWord", "BM_DeleteWord"})
        if (m.count(name)) std::printf("median %s %.1f ms\n", name, m[name]);
    ratio("BM_MaskWords", "BM_GrepWords");
    ratio("BM_MaskDefinitions", "BM_GrepDefinitions");
    benchmark::Shutdown();
    return 0;
}
