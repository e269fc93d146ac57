// Crossword pictures: layout plus drawing of a 40 x 40 crossword with 400 definitions into a bitmap
// (BMP bytes) and into a PDF, and the size of a 15 x 15 crossword's PDF (counter "bytes").
//   ./build/bench/bench_pictures --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "platform/Text.h"
#include "render/CrosPicture.h"
#include "render/qt/PictureFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace vez {
namespace {

// Blocks of 3 x 3 letters between blocked lines every fourth row and column: three-letter words,
// 600 definitions for side 40, 84 for side 15.
TRisDoc Generated(int side) {
    // A fixed seed makes every run build the same grid, letters and definitions.
    std::mt19937 rng(7);
    auto letter = [](int c, int r) { return r % 4 != 0 && c % 4 != 0; };
    std::string grid;
    int across = 0, down = 0;
    for (int r = 1; r <= side; ++r) {
        for (int c = 1; c <= side; ++c) {
            const bool l = letter(c, r);
            grid += l ? static_cast<char>(0xE0 + rng() % 32) : '.';
            // An across word is counted at a letter cell that starts a run of at least two: the
            // cell to its left is outside the grid or blocked, and the cell to its right is a
            // letter inside it. For side 40 this gives 10 runs in each of 30 letter rows, 300
            // across words; the down count mirrors it.
            if (l && c < side && letter(c + 1, r) && (c == 1 || !letter(c - 1, r))) ++across;
            if (l && r < side && letter(c, r + 1) && (r == 1 || !letter(c, r - 1))) ++down;
        }
        grid += "\r\n";
    }
    static const char* words[] = {"старинный", "предмет", "обихода", "река", "в", "Сибири", "город", "на",
                                  "Волге", "часть", "света", "музыкальный", "инструмент", "птица", "рыба", "цветок"};
    std::string defs;
    for (int i = 0; i < across + down; ++i) {
        std::string d;
        // Each definition has three to six words taken from the list.
        const int n = 3 + static_cast<int>(rng() % 4);
        for (int k = 0; k < n; ++k) d += std::string(k ? " " : "") + words[rng() % 16];
        std::string cp = ru(d);
        cp[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(cp[0])));
        defs += cp + "\r\n";
    }
    char header[32];
    // The header fields are left-aligned in widths 3, 3, 4 and 4: the side twice, then the across
    // and down counts.
    std::snprintf(header, sizeof header, "AS %-3d%-3d%-4d%-4d", side, side, across, down);
    RisLoadResult r = ParseRisDoc(std::string(header) + "\r\n" + grid + defs, "Cros", ru("ТЕСТ\\тест.01"),
                                  RisPurpose::CrosPicture);
    // A document the parser refuses ends the benchmark with the parser's reason.
    if (!r.doc) throw std::runtime_error(r.reason);
    return *r.doc;
}

// The document is built once, outside the timed loop. Each iteration creates its measure canvas,
// lays out and draws the picture, and encodes it, so all of these are timed.
void Run(benchmark::State& state, int side, PictureFormat format) {
    EnsurePictureRuntime();
    const TRisDoc doc = Generated(side);
    const Settings settings;
    const RisStyle style = MakeRisStyle(settings, TRisOutput::roBitmap, 96);
    PictureJob job;
    // At a WidthRis of 100 the width is 1280.
    job.width = 1280 * settings.WidthRis / 100;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto measure = MakeMeasureCanvas(format, 96);
        PictureOutcome out = BuildCrosPicture(doc, style, job, *measure);
        if (!out.picture) {
            state.SkipWithError("no picture");
            // Returning here leaves the counters unset.
            return;
        }
        const std::string file = EncodePicture(*out.picture, format, 96);
        // Only the last iteration's size reaches the counter.
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["definitions"] = doc.hCount + doc.vCount;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Bitmap40(benchmark::State& s) { Run(s, 40, PictureFormat::Bmp); }
void BM_Pdf40(benchmark::State& s) { Run(s, 40, PictureFormat::Pdf); }
void BM_Pdf15(benchmark::State& s) { Run(s, 15, PictureFormat::Pdf); }
BENCHMARK(BM_Bitmap40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf15)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vez

BENCHMARK_MAIN();
