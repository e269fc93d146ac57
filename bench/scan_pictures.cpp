// Scanword pictures: fitting every definition into its cell, laying out and drawing a generated
// scanword (30 x 20 with 175 definitions, 40 x 40 with 520) and encoding it as a bitmap (BMP bytes,
// the replay onto a QImage included) or a PDF.
//   ./build/bench/bench_scan_pictures --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "platform/Text.h"
#include "render/ScanPicture.h"
#include "render/qt/PictureFiles.h"

#include <benchmark/benchmark.h>

#include <random>

namespace vez {
namespace {

// Tiles "5ab": a definition cell and the two letters of its across word, as many as `defs`; the
// remaining tiles are excluded cells. Built directly: the picture reads only cells and words.
TRisDoc Generated(int cols, int rows, int defs) {
    std::mt19937 rng(11);
    static const char* words[] = {"старинный", "предмет", "обихода", "река", "в", "Сибири", "город", "на",
                                  "Волге", "часть", "света", "музыкальный", "инструмент", "птица", "рыба", "цветок"};
    TRisDoc d;
    d.name = ru("ТЕСТ\\тест.01-");
    d.cols = cols;
    d.rows = rows;
    d.words.assign(1, TRisWord{});
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) d.cell[c][r] = '-';
    int made = 0;
    for (int r = 1; r <= rows && made < defs; ++r)
        for (int c = 1; c + 2 <= cols && made < defs; c += 3, ++made) {
            d.cell[c][r] = '5';
            d.cell[c + 1][r] = 0xE0 + rng() % 32;
            d.cell[c + 2][r] = 0xE0 + rng() % 32;
            TRisWord w;
            w.hCol = c + 1;
            w.hRow = r;
            w.hLetters = {static_cast<char>(d.cell[c + 1][r]), static_cast<char>(d.cell[c + 2][r])};
            std::string def;
            const int n = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < n; ++k) def += std::string(k ? " " : "") + words[rng() % 16];
            w.hDef = ru(def);
            d.words.push_back(w);
        }
    d.hCount = made;
    return d;
}

void Run(benchmark::State& state, int cols, int rows, int defs, PictureFormat format) {
    EnsurePictureRuntime();
    const TRisDoc doc = Generated(cols, rows, defs);
    const Settings settings;
    const ScanStyle style = MakeScanStyle(settings, TRisOutput::roBitmap, 96);
    ScanJob job;
    job.width = 1280 * settings.WidthRis / 100;
    std::size_t unfitted = 0;
    for (auto _ : state) {
        auto measure = MakeMeasureCanvas(format, 96);
        ScanPictureOutcome out = BuildScanPicture(doc, style, job, *measure);
        if (!out.picture) {
            state.SkipWithError("no picture");
            return;
        }
        unfitted = out.unfitted.size();
        const std::string file = EncodePicture(*out.picture, format, 96);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["definitions"] = doc.hCount;
    state.counters["unfitted"] = static_cast<double>(unfitted);
}

void BM_Scan30x20Bitmap(benchmark::State& s) { Run(s, 30, 20, 175, PictureFormat::Bmp); }
void BM_Scan40x40Bitmap(benchmark::State& s) { Run(s, 40, 40, 520, PictureFormat::Bmp); }
void BM_Scan30x20Pdf(benchmark::State& s) { Run(s, 30, 20, 175, PictureFormat::Pdf); }
BENCHMARK(BM_Scan30x20Bitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan40x40Bitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan30x20Pdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vez

BENCHMARK_MAIN();
