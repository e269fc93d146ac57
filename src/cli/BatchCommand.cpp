// vezdar-cli batch: a week of puzzles in one command. Composes N crosswords or scanwords of one size
// with the smart rule into a library folder, optionally with no word placed twice across the folder
// (the folder's repeat index, the same one the rework window shows), and writes each puzzle's PDF
// and its answers.
#include "cli/Command.h"
#include "cli/ComposeLibrary.h"
#include "cli/ConsoleDialogs.h"
#include "cli/DocPicture.h"
#include "cli/FillRun.h"
#include "compose/WordPool.h"
#include "grids/AutoGrid.h"
#include "model/Document.h"
#include "platform/Text.h"
#include "render/RisDoc.h"
#include "rework/RepeatIndex.h"
#include "scanword/ScanCodes.h"
#include "scanword/ScanGenerator.h"
#include "scanword/ScanOperSettings.h"
#include "scanword/ScanLayoutRun.h"
#include "settings/Config.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>

namespace vez::cli {
namespace {

constexpr const char* kUsage =
    "usage: vezdar-cli batch --kind crossword|scanword --count N --size WxH --folder FOLDER\n"
    "                        [--avoid-repeats] [--pdf DIR] [--method smart|random] [--seed S] [--time-limit S]\n"
    "                        [--jobs N]\n"
    "Composes N puzzles (1 ... 99) of W x H cells with the smart rule into the library folder FOLDER\n"
    "(CROS/FOLDER or SCAN/FOLDER, created when missing). Crossword grids are generated (full symmetry,\n"
    "7 ... 40 cells a side); scanword layouts (4 ... 40) follow the limits and arrows of the scanword\n"
    "settings of Vezd.ini and are made by repair search (--method smart, the default: large layouts in\n"
    "seconds) or block by block at random (--method random, the builder's first method).\n"
    "--avoid-repeats: no word is placed that a document of the folder (or an earlier puzzle of the\n"
    "batch) already holds; every puzzle but the last prefers words of less common letters, leaving\n"
    "those that cross best to the later ones. --pdf DIR: each puzzle's picture and its answers as\n"
    "PDF files of printed pages (DIR/<document>.pdf, DIR/<document>-answers.pdf). --time-limit:\n"
    "seconds per puzzle for its grids and fills together (default 60); a grid that is not filled\n"
    "within a twelfth of that (at least 1 s) is replaced by a new one. --jobs: grids filled side by\n"
    "side (default: one per processor, at most 8; 1 repeats a series exactly for a --seed, as far\n"
    "as its fills end in time).\n"
    "Exit status: 0 all composed, 2 bad input, 1 a file could not be read or written, 3 fewer puzzles\n"
    "than asked could be composed.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "vezdar-cli batch: %s\n%s", message.c_str(), kUsage);
    return 2;
}

using Clock = std::chrono::steady_clock;

// The words of the folder so far, and those placed by this batch.
class UsedWords {
public:
    void Add(std::string_view w) { words_.emplace(w); }
    bool Has(std::string_view w) const { return words_.find(w) != words_.end(); }
    std::size_t size() const { return words_.size(); }

private:
    // Looked up by view: the pools ask for every word of every length they hold.
    std::unordered_set<std::string, StringHash, std::equal_to<>> words_;
};

// The pools without the words already used.
TWordPool Without(const TWordPool& pools, const UsedWords& used) {
    TWordPool out;
    for (int len = 2; len <= kMaxWordLen; ++len) {
        for (std::size_t k = 0; k < pools.Count(len); ++k) {
            const std::string_view w = pools.Word(len, k);
            if (!used.Has(w)) out.Add(len, w);
        }
        out.Trim(len);
    }
    return out;
}

// The seeds of a run's grids and fills, one after another (splitmix64): runs with neighbouring
// --seed values share no grid, as they would if the seeds were counted up from --seed.
std::uint64_t NextSeed(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Attempt {
    GridModel model;
    TScanLayout layout; // scanwords
    std::string note; // why the grid was dropped
};

// Without repeats every puzzle but the last passes over words whose letters are the common ones
// at their places (FillOptions::spare), leaving them to the puzzles after it: the first puzzles
// fill within a second either way, the last ones fill from what the first left. Seven 30x20
// scanwords, seeds 1-20 on two cores: median 27 s without (the slowest 61 s), 15 s with 1 (72 s),
// 14 s with 2 (55 s), 19 s with 4 (49 s).
constexpr double kSpare = 2;

// A grid being filled, beside others.
struct Lane {
    TScanLayout layout; // scanwords
    std::unique_ptr<FillRunning> run;
    Clock::time_point until;
};

Clock::duration Seconds(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }

// A crossword grid of the size, generated as the grid editor generates one (full symmetry).
bool CrosGrid(int width, int height, std::uint64_t seed, Clock::time_point deadline, Attempt& a) {
    TGratShape shape;
    shape.width = width;
    shape.height = height;
    const AutoGridResult r = GenerateAutoGrid(shape, 1, seed, [&] { return Clock::now() < deadline; });
    if (r.status != AutoGridStatus::Accepted) {
        a.note = r.status == AutoGridStatus::Stopped ? "grid generation ran out of time" : "no grid of this size";
        return false;
    }
    a.model.grat = GratFromShape(shape);
    a.model.slots = FindSlots(a.model.grat);
    if (!BuildCrossings(a.model.grat, a.model.slots)) {
        a.note = "the grid has a word over 16 letters";
        return false;
    }
    return true;
}

// A scanword layout of the size by the settings' method and limits.
bool ScanGrid(int width, int height, const ScanOptions& opt, bool smart, std::uint64_t seed,
              Clock::time_point deadline, Attempt& a) {
    const ScanLayoutOutcome made =
        MakeScanLayout(width, height, ExcludedMap{}, opt, smart, seed, [&] { return Clock::now() < deadline; });
    if (made.end == ScanLayoutOutcome::End::NoLayout) {
        a.note = "no layout: " + made.reason;
        return false;
    }
    if (made.end == ScanLayoutOutcome::End::OutOfTime) {
        a.note = "the layout ran out of time";
        return false;
    }
    a.layout = made.layout;
    a.model.grat = GratFromScan(a.layout);
    a.model.slots = FindSlots(a.model.grat);
    if (!BuildCrossings(a.model.grat, a.model.slots)) {
        a.note = "the layout has a crossing beyond a word's 16th letter";
        return false;
    }
    return true;
}

int Batch(const Args& args) {
    std::string kindName, folder, pdfDir;
    int count = 0, width = 0, height = 0, jobs = 0;
    bool avoid = false, smartLayout = true;
    double limit = 60;
    std::uint64_t seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--kind") kindName = OptionValue(args, i);
            else if (a == "--count") count = std::stoi(OptionValue(args, i));
            else if (a == "--size") {
                const std::string v = OptionValue(args, i);
                const std::size_t x = v.find_first_of("xX");
                if (x == std::string::npos) return Fail("--size is WxH, e.g. 30x20");
                std::size_t used = 0;
                width = std::stoi(v.substr(0, x), &used);
                if (used != x) return Fail("--size is WxH, e.g. 30x20");
                height = std::stoi(v.substr(x + 1), &used);
                if (used != v.size() - x - 1) return Fail("--size is WxH, e.g. 30x20");
            } else if (a == "--folder") folder = OptionValue(args, i);
            else if (a == "--avoid-repeats") avoid = true;
            else if (a == "--method") {
                const std::string m = OptionValue(args, i);
                if (m != "smart" && m != "random") return Fail("--method is smart or random");
                smartLayout = m == "smart";
            }
            else if (a == "--pdf") pdfDir = OptionValue(args, i);
            else if (a == "--jobs") {
                jobs = std::stoi(OptionValue(args, i));
                if (jobs < 1 || jobs > 64) return Fail("--jobs is 1 ... 64");
            } else if (a == "--seed") seed = std::stoull(OptionValue(args, i));
            else if (a == "--time-limit") {
                limit = std::stod(OptionValue(args, i));
                if (!(limit > 0 && limit <= 3600)) return Fail("--time-limit is 0 ... 3600 seconds");
            } else return Fail("unknown option " + a);
        }
    } catch (const std::exception& e) {
        return Fail(std::string("bad option value: ") + e.what());
    }
    const bool scanword = kindName == "scanword";
    if (!scanword && kindName != "crossword") return Fail("--kind is crossword or scanword");
    if (count < 1 || count > kMaxDocsPerFolder) return Fail("--count is 1 ... 99");
    const int minSide = scanword ? kScanMinSide : 7, maxSide = scanword ? kScanMaxSide : kMaxGridSide;
    if (width < minSide || width > maxSide || height < minSide || height > maxSide)
        return Fail("--size: each side is " + std::to_string(minSide) + " ... " + std::to_string(maxSide));
    if (folder.empty()) return Fail("--folder is required");

    const fs::path home = ProgramFolder();
    const char* kind = scanword ? "Scan" : "Cros";
    ConsoleDialogs dialogs(stderr);
    const auto typed = TypedLibraryFolder(home, dialogs, kind, folder);
    if (!typed) return 2;
    if (!pdfDir.empty()) {
        std::error_code ec;
        fs::create_directories(fs::path(pdfDir), ec);
        if (!fs::is_directory(fs::path(pdfDir), ec)) {
            std::fprintf(stderr, "vezdar-cli batch: cannot make the folder %s\n", pdfDir.c_str());
            return 1;
        }
    }

    // The words the folder holds already. A folder that does not exist yet holds none; a document
    // that cannot be read stops the batch, as its words are unknown.
    UsedWords used;
    if (avoid && fs::is_directory(LibraryFolderPath(home, kind, *typed))) {
        RepeatIndex index;
        if (auto err = index.Load(home, kind, *typed)) {
            std::fprintf(stderr, "vezdar-cli batch: %s: %s\n",
                         Cp1251ToUtf8(err->fileName.empty() ? *typed : err->fileName).c_str(), err->reason.c_str());
            return 1;
        }
        for (std::size_t d = 0; d < index.Documents().size(); ++d)
            for (const std::string& w : index.WordsOf(static_cast<int>(d))) used.Add(w);
        std::printf("the folder holds %zu documents, %zu distinct words\n", index.Documents().size(), used.size());
    }

    const Settings settings = LoadSettings(home / kIniFileName).Values;
    const ScanOptions scanOpt = ScanOperSettings{}.Options(settings);

    // The dictionary is read once; each puzzle fills from the words no earlier one holds.
    const PoolsResult dict = BuildAllPools(home);
    if (!dict.ok()) {
        std::fprintf(stderr, "vezdar-cli batch: %s (%s)\n", Cp1251ToUtf8(dict.error).c_str(),
                     (home / "DICT").string().c_str());
        return 1;
    }

    // Grids are filled side by side, one per processor: late in a series most grids do not fill
    // and a few fill within seconds, so the series gains with every grid tried per second.
    const int lanes = jobs > 0 ? jobs : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    int made = 0;
    std::uint64_t seeds = seed;
    for (int k = 1; k <= count; ++k) {
        TWordPool unused;
        if (avoid) unused = Without(dict.pools, used);
        const TWordPool& free = avoid ? unused : dict.pools;
        const auto start = Clock::now();
        const auto deadline = start + Seconds(limit);
        int tries = 0;
        // A grid the puzzle tried already is not tried again: the repair search ends in the same
        // layout from one seed in ten or so, and one that did not fill will not fill the next time.
        std::unordered_set<std::size_t> tried;
        std::vector<Lane> lane(static_cast<std::size_t>(lanes));
        std::optional<FillRunResult> filled;
        TScanLayout layout;
        while (!filled && Clock::now() < deadline) {
            for (Lane& l : lane) {
                if (l.run) continue;
                // An idle lane takes a new grid.
                Attempt a;
                const std::uint64_t gridSeed = NextSeed(seeds);
                const bool grid = scanword ? ScanGrid(width, height, scanOpt, smartLayout, gridSeed, deadline, a)
                                           : CrosGrid(width, height, gridSeed, deadline, a);
                if (!grid) {
                    if (a.note.rfind("no layout", 0) == 0 || a.note == "no grid of this size") {
                        std::fprintf(stderr, "vezdar-cli batch: %s\n", a.note.c_str());
                        return 1;
                    }
                    continue;
                }
                const auto& cells = a.model.grat.cells;
                const std::string_view shape(cells.data()->data(), sizeof cells);
                if (!tried.insert(std::hash<std::string_view>{}(shape)).second) continue;
                ++tries;
                // A grid the filler cannot finish soon is rarely finished later: it gets a twelfth of
                // the puzzle's time (5 s of the default minute, at least 1 s), and then a new grid
                // its chance. Late in a series without repeats most grids of a size do not fill
                // within a minute and a few fill within seconds, so many short tries beat a few long.
                l.until = std::min(deadline, Clock::now() + Seconds(std::max(1.0, limit / 12)));
                l.layout = a.layout;
                l.run = std::make_unique<FillRunning>(a.model, free, TFillAlgorithm::Smart, false, NextSeed(seeds),
                                                      avoid && k < count ? kSpare : 0);
            }
            // The first grid filled is the puzzle; a lane whose grid cannot be filled, or not in its
            // time, goes idle.
            for (Lane& l : lane) {
                if (!l.run || (l.run->Wait(0.005) == FillEnd::Running && Clock::now() < l.until)) continue;
                FillRunResult r = l.run->Finish();
                l.run.reset();
                if (r.end == FillEnd::Failed) {
                    std::fprintf(stderr, "vezdar-cli batch: the filling failed: %s\n", r.failure.c_str());
                    return 1;
                }
                if (r.end != FillEnd::Finished) continue; // unfillable or out of time: another grid
                filled = std::move(r);
                layout = l.layout;
                break;
            }
        }
        lane.clear(); // the fills still running stop
        if (!filled) {
            std::fprintf(stderr, "vezdar-cli batch: puzzle %d of %d could not be composed within %.0f s (%d grid%s tried)\n",
                         k, count, limit, tries, tries == 1 ? "" : "s");
            return 3;
        }
        const FillRunResult& run = *filled;
        DocToWrite doc;
        doc.kind = kind;
        doc.grat = run.model.grat;
        doc.slots = run.model.slots;
        doc.finished = true;
        doc.layout = layout;
        const auto path = SaveIntoTypedFolder(home, dialogs, std::move(doc), folder);
        if (!path) {
            std::fprintf(stderr, "vezdar-cli batch: puzzle %d not saved into %s/%s\n", k, kind, folder.c_str());
            return 1;
        }
        for (int i = 1; i <= SlotCount(run.model.slots); ++i) used.Add(run.model.slots[static_cast<std::size_t>(i)].word);
        const double secs = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("saved %s (%d words, %d grid%s, %.2f s)\n", path->string().c_str(), SlotCount(run.model.slots),
                    tries, tries == 1 ? "" : "s", secs);
        ++made;

        if (!pdfDir.empty()) {
            EnsurePictureRuntime();
            const std::string name = PathToName(path->filename());
            const RisLoadResult loaded = LoadRisDocFile(*path, kind, *typed + "\\" + name,
                                                        RisPurpose::CrosPicture);
            if (!loaded.doc) {
                if (loaded.message) PrintPictureMessage(*loaded.message);
                return 1;
            }
            std::string base = name;
            if (!base.empty() && base.back() == '-') base.pop_back();
            DocPictureRequest req;
            req.scanword = scanword;
            req.printLayout = true;
            req.out = fs::path(pdfDir) / NameToPath(base + ".pdf");
            if (WriteDocPicture(*loaded.doc, settings, req) != 0) return 1;
            req.answersOnly = true;
            req.out = fs::path(pdfDir) / NameToPath(base + "-answers.pdf");
            if (WriteDocPicture(*loaded.doc, settings, req) != 0) return 1;
        }
    }
    std::printf("%d puzzles composed into %s/%s\n", made, kind == std::string("Scan") ? "SCAN" : "CROS",
                folder.c_str());
    return 0;
}

CliCommand reg{"batch", "compose a series of crosswords or scanwords into a library folder (and their PDFs)", Batch,
               {"--kind", "--count", "--size", "--folder", "--avoid-repeats", "--pdf", "--method", "--seed",
                "--time-limit", "--jobs"}};

} // namespace
} // namespace vez::cli
