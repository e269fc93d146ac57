// The library browser on a folder of 2,000 documents (numbers 1 … 2000, 15 x 15 crosswords) and on
// a full folder of 99: opening it (listing with its repair, and the first document read for the
// preview), and deleting one document with the folder renumbered and listed again.
#include "browse/DocBrowser.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace vez {
namespace {

struct NullDialogs : Dialogs {
    int ShowMsgBox(const MsgBoxRequest&, std::string*) override { return kBtnYes; }
};

fs::path MakeLibrary(int docs) {
    const fs::path home = fs::temp_directory_path() / ("vezdar-bench-library-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const fs::path dir = home / "CROS" / NameToPath(ru("ЗИМА"));
    fs::create_directories(dir);
    std::string doc = "AS 15 15 36  37  \r\n";
    for (int y = 0; y < 15; ++y)
        doc += std::string(15, '\xE0') + "\r\n";
    for (int i = 0; i < 73; ++i)
        doc += ru("определение слова") + "\r\n";
    for (int n = 1; n <= docs; ++n) {
        std::string name = ru("зима.") + (n < 10 ? "0" : "") + std::to_string(n) + (n % 3 == 0 ? "-" : "");
        std::ofstream(dir / NameToPath(name), std::ios::binary) << doc;
    }
    return home;
}

void BM_OpenFolder(benchmark::State& state) {
    const fs::path home = MakeLibrary(static_cast<int>(state.range(0)));
    NullDialogs dialogs;
    const Settings s;
    for (auto _ : state) {
        DocBrowser b(home, dialogs);
        b.Open("Cros");
        b.SetCell(1);
        benchmark::DoNotOptimize(b.ShowCell(s, BrowserTextsFor("Cros", s)));
    }
    fs::remove_all(home);
}
BENCHMARK(BM_OpenFolder)->Arg(2000)->Arg(99)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DeleteRenumber(benchmark::State& state) {
    NullDialogs dialogs;
    const Settings s;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path home = MakeLibrary(static_cast<int>(state.range(0)));
        DocBrowser b(home, dialogs);
        b.Open("Cros");
        b.SetCell(2);
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.DeleteCurrent(BrowserTextsFor("Cros", s)));
        state.PauseTiming();
        fs::remove_all(home);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteRenumber)->Arg(2000)->Arg(99)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
} // namespace vez

BENCHMARK_MAIN();
