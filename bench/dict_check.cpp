// The dictionary check on a generated dictionary of 1,000,000 entries, next to `wc -l` on the same
// files in the same run (the floor set by just reading the files and finding their line ends).
// The dictionary imitates a real one: word lengths spread as in the Russian thesaurus, letters by
// their Russian frequency, one entry in eight a further definition of the word before it,
// definitions of about forty bytes. After the runs the median times and their ratio are printed.
#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "GeneratedDict.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace vez;
using vez::bench::Dict;
using vez::bench::GeneratedDict;
using vez::bench::kEntries;

class SilentDialogs : public Dialogs {
public:
    int ShowMsgBox(const MsgBoxRequest&, std::string*) override { return ++shown, kBtnOK; }
    int shown = 0;
};
class NoClipboard : public Clipboard {
public:
    void SetText(const std::string&) override {}
};

void BM_CheckDictionary(benchmark::State& state) {
    GeneratedDict& d = Dict();
    SilentDialogs dialogs;
    NoClipboard clipboard;
    Busy busy;
    DictState ds;
    for (auto _ : state) {
        ds.DictCheckStatus = 0;
        benchmark::DoNotOptimize(CheckDictionary(d.home, ds, {dialogs, clipboard, busy, {}, 100}));
    }
    if (ds.DictCheckStatus != 0 || dialogs.shown != 0 || ds.stats[51] != kEntries)
        state.SkipWithError("the generated dictionary did not pass the check");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
    state.counters["words"] = ds.stats[1];
    state.counters["entries"] = ds.stats[51];
}

// `wc -l` on the same fifteen files, started directly (no shell), its output thrown away.
void BM_WcLines(benchmark::State& state) {
    GeneratedDict& d = Dict();
    std::vector<char*> argv = {const_cast<char*>("wc"), const_cast<char*>("-l")};
    for (auto& f : d.files) argv.push_back(f.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "wc", &actions, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("wc -l failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
}

BENCHMARK(BM_CheckDictionary)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);


} // namespace

int main(int argc, char** argv) {
    // The check and wc alternate, so that a busy machine slows both alike.
    vez::bench::InitializeInterleaved(argc, argv);
    GeneratedDict& d = Dict();
    std::printf("dictionary: %d entries, %.1f MB in %s\n", kEntries, static_cast<double>(d.bytes) / 1e6,
                (d.home / "DICT").c_str());
    vez::bench::MedianReporter reporter(::isatty(1) ? benchmark::ConsoleReporter::OO_Defaults
                                        : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto check = reporter.medians.find("BM_CheckDictionary");
    auto wc = reporter.medians.find("BM_WcLines");
    if (check != reporter.medians.end() && wc != reporter.medians.end() && wc->second > 0)
        std::printf("median check %.1f ms, median wc -l %.1f ms, ratio %.2f\n", check->second, wc->second,
                    check->second / wc->second);
    benchmark::Shutdown();
    return 0;
}
