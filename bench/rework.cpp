// The rework window's two scans: the repeat index over a library folder of 1,000 generated 15 x 15
// crosswords (46 words each), and the suggestions for a nine-letter slot (the largest dict.N) in
// the generated 1,000,000-entry dictionary, once with one letter given by a crossing word and once
// with none (every entry of the file fits). Medians of nine repetitions are printed at the end.
#include "GeneratedDict.h"
#include "MedianReporter.h"

#include "model/Document.h"
#include "platform/Text.h"
#include "rework/RepeatIndex.h"
#include "rework/Rework.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

using namespace vez;

struct NullDialogs : Dialogs {
    int ShowMsgBox(const MsgBoxRequest&, std::string*) override { return kBtnOK; }
};

bool Letter(int x, int y) { return !(x % 4 == 0 && y % 4 == 0); }

// A 15 x 15 crossword of random letters with black squares where both coordinates are multiples of
// four: 23 across and 23 down words.
std::string MakeDocument(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> letter(0, 31);
    std::string rows;
    int across = 0, down = 0;
    auto inside = [](int v) { return v >= 1 && v <= 15; };
    for (int y = 1; y <= 15; ++y) {
        for (int x = 1; x <= 15; ++x) {
            rows += Letter(x, y) ? static_cast<char>(0xE0 + letter(rng)) : '.';
            if (!Letter(x, y)) continue;
            if ((!inside(x - 1) || !Letter(x - 1, y)) && inside(x + 1) && Letter(x + 1, y)) ++across;
            if ((!inside(y - 1) || !Letter(x, y - 1)) && inside(y + 1) && Letter(x, y + 1)) ++down;
        }
        rows += "\r\n";
    }
    std::string doc = DocHeader(true, 15, 15, across, down) + "\r\n" + rows;
    for (int i = 0; i < across + down; ++i) doc += ru("Определение слова номер ") + std::to_string(i) + "\r\n";
    return doc;
}

struct Library {
    fs::path home = fs::temp_directory_path() / ("vezdar-bench-rework-" + std::to_string(::getpid()));
    Library() {
        fs::remove_all(home);
        const fs::path dir = home / "CROS" / NameToPath(ru("ЛЕТО"));
        fs::create_directories(dir);
        std::mt19937_64 rng(20261213);
        for (int n = 1; n <= 1000; ++n)
            AtomicRewrite(dir / NameToPath(ru("лето.") + (n < 10 ? "0" : "") + std::to_string(n)), MakeDocument(rng));
        // The suggestions' documents: a nine-letter across slot, its first letter from a placed
        // down word (лето.1001) or from an empty one (лето.1002).
        const fs::path sdir = home / "CROS" / NameToPath(ru("СЛОТ"));
        fs::create_directories(sdir);
        const std::string grid = ru("к********\r\nо........\r\nт........\r\n");
        AtomicRewrite(sdir / NameToPath(ru("слот.01-")), DocHeader(false, 9, 3, 1, 1) + "\r\n" + grid + ".\r\n" +
                                                             ru("Зверь") + "\r\n");
        AtomicRewrite(sdir / NameToPath(ru("слот.02-")), DocHeader(false, 9, 3, 1, 1) + "\r\n" + grid + ".\r\n.\r\n");
        fs::create_directory_symlink(bench::Dict().home / "DICT", home / "DICT");
    }
    ~Library() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
};

Library& Lib() {
    static Library l;
    return l;
}

void BM_RepeatIndex1000Documents(benchmark::State& state) {
    const fs::path home = Lib().home;
    std::size_t words = 0;
    for (auto _ : state) {
        RepeatIndex index;
        if (index.Load(home, "Cros", ru("ЛЕТО"))) state.SkipWithError("a document was not read");
        words = index.WordsOf(0).size() * index.Documents().size();
        benchmark::DoNotOptimize(index);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_RepeatIndex1000Documents)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

void Suggest(benchmark::State& state, const char* file) {
    NullDialogs dialogs;
    TDictStats stats;
    Rework rework({Lib().home, dialogs, stats, {}});
    const fs::path dir = Lib().home / "CROS" / NameToPath(ru("СЛОТ"));
    if (!rework.Open("Cros", DocPick{ru("СЛОТ"), ru(file), dir / NameToPath(ru(file))})) {
        state.SkipWithError("the document did not open");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = rework.Suggest();
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
void BM_SuggestOneLetterGiven(benchmark::State& state) { Suggest(state, "слот.01-"); }
void BM_SuggestNoLetterGiven(benchmark::State& state) { Suggest(state, "слот.02-"); }
BENCHMARK(BM_SuggestOneLetterGiven)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SuggestNoLetterGiven)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vez::bench::Dict();
    Lib();
    vez::bench::MedianReporter reporter(::isatty(1) ? benchmark::ConsoleReporter::OO_Defaults
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ms] : reporter.medians) std::printf("median %s %.1f ms\n", name.c_str(), ms);
    benchmark::Shutdown();
    return 0;
}
