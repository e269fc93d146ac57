// vezdar-cli compose GRIDFILE: fills a grid with the program folder's dictionary.
#include "cli/Command.h"
#include "cli/ComposeLibrary.h"
#include "cli/FillRun.h"
#include "compose/WordPool.h"
#include "platform/Text.h"

#include <chrono>
#include <cstdio>

namespace vez::cli {
namespace {

constexpr const char* kUsage =
    "usage: vezdar-cli compose GRIDFILE [--rule follow|empty|max|zigzag|random|smart] [--direction forward|backward]\n"
    "                          [--seed N] [--time-limit SECONDS]\n"
    "GRIDFILE: rows of '*' (letter cell) and '.' (blocked cell).\n"
    "Exit status: 0 filled, 3 time limit reached, 4 proven unfillable (rule smart), 2 error.\n";

int Fail(const std::string& msgUtf8) {
    std::fprintf(stderr, "vezdar-cli compose: %s\n", msgUtf8.c_str());
    return 2;
}

// Parses the options, then loads the grid and its word pools and runs one fill. It prints the
// grid, each slot's word and the run's counters, then maps the ending to the exit status: 0
// filled, 3 time limit, 4 unfillable, 2 for errors and failed runs.
int Compose(const Args& args) {
    GridRequest grid;
    ComposeLibraryOptions library;
    TFillAlgorithm rule = TFillAlgorithm::Follow;
    bool backward = false;
    // Without --seed the seed comes from the steady clock, so repeated runs differ; the seed is
    // printed so a run can be repeated with --seed.
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    double limit = 60;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // value() consumes the next argument by advancing i, so afterwards args[i] is the
            // value. The unknown-rule message relies on this to quote the rule that was typed.
            auto value = [&]() -> const std::string& { return OptionValue(args, i); };
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                std::fputs(kComposeLibraryUsage, stdout);
                return 0;
            } else if (a == "--rule") {
                auto r = ParseRule(value());
                if (!r) return Fail("unknown rule '" + args[i] + "'");
                rule = *r;
            } else if (a == "--direction") {
                const std::string& d = value();
                if (d != "forward" && d != "backward") return Fail("direction is forward or backward");
                backward = d == "backward";
            } else if (a == "--seed") {
                // std::stoull throws on text without digits, which the catch below reports as a
                // bad option value. Trailing characters are not refused: "12x" gives 12.
                seed = std::stoull(value());
            } else if (a == "--time-limit") {
                limit = std::stod(value());
                // The negated comparison also refuses NaN, for which limit > 0 is false.
                if (!(limit > 0)) return Fail("the time limit is a positive number of seconds");
            } else if (TakeGridOption(args, i, grid) || TakeComposeLibraryOption(args, i, library)) {
            } else if (!a.empty() && a[0] == '-') {
                return Fail("unknown option " + a + "\n" + kUsage);
            } else {
                SetGridFile(grid, a);
            }
        }
    } catch (const std::exception& e) {
        // Catches std::invalid_argument from OptionValue and from the library and grid options, as
        // well as the errors of stoull and stod.
        return Fail(std::string("bad option value: ") + e.what());
    }
    std::string error;
    auto loaded = LoadGridAndPools(grid, library, error);
    if (!loaded) return Fail(error);
    GridModel* model = &loaded->model;
    const TWordPool& pools = loaded->pools;

    // Everything printed and saved below comes from run.model, not from the loaded model.
    FillRunResult run = RunFill(*model, pools, rule, backward, seed, limit);
    std::fputs(GridToUtf8(run.model.grat).c_str(), stdout);
    for (int n = 1; n <= SlotCount(run.model.slots); ++n) {
        const TWordSlot& s = run.model.slots[n];
        std::printf("%3d %c %2d,%-2d %s\n", n, s.dir, s.x, s.y,
                    s.word.empty() ? "-" : Cp1251ToUtf8(s.word).c_str());
    }
    const char* outcome = run.end == FillEnd::Finished ? "filled"
                          : run.end == FillEnd::Failed ? "failed"
                          : run.end == FillEnd::Unfillable ? "unfillable"
                                                       : "time limit reached";
    std::printf("%s: rule %s, %s, seed %llu\ncycles %llu, attempts %llu, pool words scanned %llu, time %.3f s\n"
                "pools: %zu bytes\n",
                outcome, RuleName(rule), backward ? "backward" : "forward", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(run.stats.cycles), static_cast<unsigned long long>(run.stats.attempts),
                static_cast<unsigned long long>(run.stats.scanned), run.seconds, pools.Bytes());
    // Unfillable is handled before the Failed test and before saving, so a grid proven unfillable
    // is never saved.
    if (run.end == FillEnd::Unfillable) {
        std::printf("unfillable: %s\n", run.deadText.c_str());
        return 4;
    }

    // A failed run exits with status 2 and nothing is saved.
    if (run.end == FillEnd::Failed) return Fail("the run failed: " + run.failure);
    // Both a finished run and a timed-out run are saved when --save was given; the flag records
    // which one it was. A failed save replaces the exit status with 2.
    if (!library.saveFolder.empty() && SaveToLibrary(library, run.model, run.end == FillEnd::Finished) != 0) return 2;
    return run.end == FillEnd::Finished ? 0 : 3;
}

CliCommand reg{"compose", "fill a grid file with the dictionary of the program folder", Compose,
               {"--rule", "--direction", "--seed", "--time-limit", "--storage", "--cell", "--save"}};

} // namespace
} // namespace vez::cli
