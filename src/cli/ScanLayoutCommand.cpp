// vezdar-cli scan-layout: composes a scanword layout as the builder does; optionally fills it with
// the dictionary of the program folder and stores it in the scanword library.
#include "cli/Command.h"
#include "cli/ComposeLibrary.h"
#include "cli/ConsoleDialogs.h"
#include "cli/FillRun.h"
#include "compose/ComposeSave.h"
#include "compose/WordPool.h"
#include "model/Document.h"
#include "platform/Text.h"
#include "scanword/ScanGenerator.h"
#include "scanword/ScanLayoutRun.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace vez::cli {
namespace {

constexpr const char* kUsage =
    "usage: vezdar-cli scan-layout --width W --height H [--area Q] [--permit-arrows] [--short 2,3,16|--no-short]\n"
    "                              [--method random|smart] [--exclude X,Y ...] [--seed S] [--time-limit S]\n"
    "                              [--compose [--rule R] [--fill-time-limit S]] [--save FOLDER]\n"
    "Prints the layout with the document's cell characters (letter cells '*', or their letters after\n"
    "--compose; '-' outside), the word counts, passes and time. --save writes the scanword into\n"
    "SCAN/FOLDER of the program folder (created when missing). Exit status: 0 complete, 3 time limit\n"
    "reached (layout or filling), 4 proven unfillable (rule smart), 5 no layout (method smart: the\n"
    "short-word limits cannot be met, or the search gave up), 2 error, 1 not saved.\n"
    "--method random (the default) composes block by block at random; smart repairs a regular\n"
    "layout until every rule holds.\n";

// Prints the message with the command's prefix and returns status 2, so a parse error can be
// written as `return Fail(...)`.
int Fail(const std::string& msgUtf8) {
    std::fprintf(stderr, "vezdar-cli scan-layout: %s\n", msgUtf8.c_str());
    return 2;
}

// Appends the comma-separated integers of s to out; "2,3,16" gives {2,3,16}. A part with trailing
// text such as "3x" returns false. An empty or non-numeric part makes stoi throw, which the option
// loop turns into status 2.
bool ParseInts(const std::string& s, std::vector<int>& out) {
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, ',');) {
        std::size_t used = 0;
        const int v = std::stoi(part, &used);
        if (used != part.size()) return false;
        out.push_back(v);
    }
    return true;
}

// Prints rows y = 1…height and columns x = 1…width, both 1-based. Without a grid each cell gets
// kEmptyCell as its letter, so only the layout's own characters show.
void PrintLayout(const TScanLayout& l, const TGrat* grat) {
    for (int y = 1; y <= l.height; ++y) {
        std::string row;
        for (int x = 1; x <= l.width; ++x)
            row += ScanCellChar(l.cells[x][y], grat ? grat->at(x, y) : kEmptyCell);
        std::printf("%s\n", Cp1251ToUtf8(row).c_str());
    }
}

// Parses and checks the options, then composes the layout under a deadline. It prints the result
// and, with --compose or --save, fills the layout from the dictionary and may store it. The exit
// status follows the usage text.
int ScanLayout(const Args& args) {
    int width = 0, height = 0;
    ScanOptions opt;
    ExcludedMap excluded{};
    std::vector<CellPos> excludes;
    // The default seed comes from the clock. It is printed with every result, so a run can be
    // repeated with --seed.
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    double limit = 60, fillLimit = 60;
    bool compose = false;
    bool smart = false;
    TFillAlgorithm rule = TFillAlgorithm::Follow;
    std::string folder;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // OptionValue takes i by reference, so calling value() moves past the option's value.
            auto value = [&]() -> const std::string& { return OptionValue(args, i); };
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--width") {
                width = std::stoi(value());
            } else if (a == "--height") {
                height = std::stoi(value());
            } else if (a == "--area") {
                opt.area = std::stoi(value());
                if (opt.area < 5 || opt.area > 8) return Fail("the area is 5 … 8");
            } else if (a == "--permit-arrows") {
                opt.permitArrows = true;
            } else if (a == "--method") {
                const std::string& m = value();
                if (m != "random" && m != "smart") return Fail("--method is random or smart");
                smart = m == "smart";
            } else if (a == "--no-short") {
                opt.shortCheck = false;
            } else if (a == "--short") {
                std::vector<int> v;
                // The three limits are for words of lengths 2, 3 and 4: "--short 2,3,16" sets
                // maxShort[2]=2, maxShort[3]=3 and maxShort[4]=16.
                if (!ParseInts(value(), v) || v.size() != 3 || v[0] < 0 || v[0] > 10 || v[1] < 0 || v[1] > 20 ||
                    v[2] < 0 || v[2] > 100)
                    return Fail("--short takes three limits: 0 … 10, 0 … 20, 0 … 100");
                opt.shortCheck = true;
                for (int n = 2; n <= 4; ++n) opt.maxShort[n] = v[n - 2];
            } else if (a == "--exclude") {
                // One or more cells: --exclude 3,4 5,6
                value();
                // value() demands at least one argument after --exclude. Stepping i back lets the
                // loop read that same argument as the first cell. Then every following argument
                // that does not start with "--" is taken, so "--exclude 3,4 5,6 --seed 7" gives
                // two cells.
                --i;
                while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                    std::vector<int> v;
                    if (!ParseInts(args[++i], v) || v.size() != 2) return Fail("--exclude takes X,Y cells");
                    excludes.push_back({v[0], v[1]});
                }
            } else if (a == "--seed") {
                seed = std::stoull(value());
            } else if (a == "--time-limit") {
                limit = std::stod(value());
                // Written as !(limit > 0) so that NaN is refused as well as zero and negative
                // values.
                if (!(limit > 0)) return Fail("the time limit is a positive number of seconds");
            } else if (a == "--fill-time-limit") {
                fillLimit = std::stod(value());
                if (!(fillLimit > 0)) return Fail("the time limit is a positive number of seconds");
            } else if (a == "--compose") {
                compose = true;
            } else if (a == "--rule") {
                auto r = ParseRule(value());
                // value() has already moved i onto the rule's text, so args[i] is the rejected
                // name.
                if (!r) return Fail("unknown rule '" + args[i] + "'");
                rule = *r;
            } else if (a == "--save") {
                folder = value();
            } else {
                return Fail("unknown option " + a + "\n" + kUsage);
            }
        }
    } catch (const std::exception& e) {
        return Fail(std::string("bad option value: ") + e.what());
    }
    if (width < kScanMinSide || width > kScanMaxSide || height < kScanMinSide || height > kScanMaxSide)
        return Fail("--width and --height are 4 … 40\n" + std::string(kUsage));
    // Excluded cells are checked only here because --width and --height may come after --exclude;
    // coordinates are 1-based.
    for (const CellPos& p : excludes) {
        if (p.x < 1 || p.x > width || p.y < 1 || p.y > height) return Fail("an excluded cell lies outside the grid");
        excluded[p.x][p.y] = 1;
    }
    if (!folder.empty()) {
        // Refused before the long generation and fill, with the message the windows show.
        ConsoleDialogs dialogs(stderr);
        if (!TypedLibraryFolder(ProgramFolder(), dialogs, "Scan", folder)) return 2;
        compose = true; // a scanword is stored filled
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The limit in seconds is converted to the steady clock's duration. The callback given to
    // MakeScanLayout returns false once the deadline has passed.
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    const ScanLayoutOutcome made =
        MakeScanLayout(width, height, excluded, opt, smart, seed, [&] { return Clock::now() < deadline; });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const TScanLayout& layout = made.layout;
    const unsigned long long passes = made.passes;
    // No layout is printed in this case, only the reason, with status 5.
    if (made.end == ScanLayoutOutcome::End::NoLayout) {
        std::printf("no layout: %s; moves %llu, time %.3f s, seed %llu\n", made.reason.c_str(), passes, seconds,
                    static_cast<unsigned long long>(seed));
        return 5;
    }
    // The unfinished layout is printed. For smart the progress figure is the number of violations
    // left; for random it is the block reached.
    if (made.end == ScanLayoutOutcome::End::OutOfTime) {
        PrintLayout(layout, nullptr);
        std::printf("time limit reached: %s %d, passes %llu, time %.3f s, seed %llu\n", smart ? "violations" : "block",
                    made.progress, passes, seconds, static_cast<unsigned long long>(seed));
        return 3;
    }
    const ScanWordCounts& counts = made.counts;
    // When the layout is to be filled, it is printed after filling, with its letters.
    if (!compose) PrintLayout(layout, nullptr);
    std::printf("words %d = %d + %d, passes %llu, time %.3f s, seed %llu\n", counts.words, counts.horizontal,
                counts.vertical, passes, seconds, static_cast<unsigned long long>(seed));
    std::printf("lengths:");
    // Only word lengths that occur are listed: " 3:12 5:4" means twelve 3-letter and four 5-letter
    // words.
    for (int n = 2; n <= 16; ++n)
        if (counts.byLength[n]) std::printf(" %d:%d", n, counts.byLength[n]);
    std::printf("\n");
    if (!compose) return 0;

    GridModel model;
    model.grat = GratFromScan(layout);
    model.slots = FindSlots(model.grat);
    // The fill works on slots and crossings built from the scanword grid, just as for a crossword.
    if (!BuildCrossings(model.grat, model.slots)) return Fail("the layout has a crossing beyond a word's 16th letter");
    const fs::path home = ProgramFolder();
    PoolsResult pools = BuildPools(home, model.slots);
    // The word pools come from the DICT folder of the program folder, whose path is added to the
    // error.
    if (!pools.ok()) return Fail(Cp1251ToUtf8(pools.error) + " (" + (home / "DICT").string() + ")");
    FillRunResult run = RunFill(model, pools.pools, rule, false, seed, fillLimit);
    PrintLayout(layout, &run.model.grat);
    const char* outcome = run.end == FillEnd::Finished     ? "filled"
                          : run.end == FillEnd::Failed     ? "failed"
                          : run.end == FillEnd::Unfillable ? "unfillable"
                                                           : "time limit reached";
    std::printf("%s: rule %s, slots %d, attempts %llu, time %.3f s\n", outcome, RuleName(rule), SlotCount(run.model.slots),
                static_cast<unsigned long long>(run.stats.attempts), run.seconds);
    // A failed fill stops with status 2 before anything is saved.
    if (run.end == FillEnd::Failed) return Fail("the filling failed: " + run.failure);
    // An unfillable grid is still saved when --save is given, as an unfinished document.
    if (run.end == FillEnd::Unfillable) std::printf("unfillable: %s\n", run.deadText.c_str());

    if (!folder.empty()) {
        DocToWrite doc;
        doc.kind = "Scan";
        doc.grat = run.model.grat;
        doc.slots = run.model.slots;
        doc.finished = run.end == FillEnd::Finished;
        doc.layout = layout;
        ConsoleDialogs dialogs(stderr);
        auto path = SaveIntoTypedFolder(home, dialogs, std::move(doc), folder);
        if (!path) {
            std::fprintf(stderr, "vezdar-cli scan-layout: not saved into SCAN/%s\n", folder.c_str());
            return 1;
        }
        std::printf("saved %s\n", path->string().c_str());
    }
    // Finished gives 0, Unfillable 4, and the remaining case (time limit) 3; Failed has already
    // returned.
    return run.end == FillEnd::Finished ? 0 : run.end == FillEnd::Unfillable ? 4 : 3;
}

CliCommand reg{"scan-layout", "compose a scanword layout (and fill and save it)", ScanLayout,
               {"--width", "--height", "--area", "--permit-arrows", "--method", "--no-short", "--short",
                "--exclude", "--seed", "--time-limit", "--fill-time-limit", "--compose", "--rule", "--save"}};

} // namespace
} // namespace vez::cli
