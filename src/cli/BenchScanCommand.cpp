// vezdar-cli bench scan: passes per second of the scanword layout generation and the time to a
// complete layout over many seeds, per size, composition area and short-word check.
#include "cli/Bench.h"
#include "cli/FillRun.h"
#include "compose/WordPool.h"
#include "platform/Text.h"
#include "scanword/ScanGenerator.h"
#include "scanword/ScanLayoutRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <sstream>

namespace vez::cli {
namespace {

// Printed alone for --help, and appended to the message for an unknown option.
constexpr const char* kUsage =
    "usage: vezdar-cli bench scan [--seeds N] [--time-limit SECONDS [--cpu-time]] [--seed FIRST]\n"
    "                             [--method random|smart] [--fill [--fill-time-limit SECONDS]] [--case WxH:Q:on|off ...]\n"
    "Per case: layouts completed within the limit, median, 95th-percentile and slowest time to a complete\n"
    "layout (runs not completed count as slower than the limit), the median processor time of a run,\n"
    "median passes, passes per second. --fill also fills each layout with the smart rule and the\n"
    "dictionary of the program folder and reports the layouts filled and the median time of layout and\n"
    "filling together (dictionary loading included).\n"
    "--cpu-time: the layout time limit counts the processor time of this process, not wall time, so\n"
    "that a machine shared with other work cuts no run short.\n"
    "Without --case: 15x10 with Q = 5, 7, 8 and 30x20, 40x40 with Q = 7, short-word check on and off.\n";

int Fail(const std::string& msg) {
    std::fprintf(stderr, "vezdar-cli bench scan: %s\n", msg.c_str());
    return 2;
}

// One table row. A seeds value of 0 means the run count comes from --seeds.
struct Case {
    int width = 15, height = 10, area = 7;
    bool shortCheck = true;
    int seeds = 0; // 0: --seeds
};

bool ParseCase(const std::string& s, Case& c) {
    char onoff[8] = {};
    int seeds = 0;
    // For example, "30x20:7:on:50" yields n = 5 (width 30, height 20, area 7, "on", 50 seeds),
    // while "15x10:5:off" yields n = 4. %3[a-z] reads at most three lowercase letters, which fits
    // in onoff. c may be partly written even when parsing fails, but the caller then discards it.
    const int n = std::sscanf(s.c_str(), "%dx%d:%d:%3[a-z]:%d", &c.width, &c.height, &c.area, onoff, &seeds);
    if (n < 4) return false;
    c.seeds = n == 5 ? seeds : 0;
    c.shortCheck = std::string(onoff) == "on";
    // Only "on" or "off" is accepted. Sides must lie within kScanMinSide … kScanMaxSide and the
    // area within 5 … 8.
    return (c.shortCheck || std::string(onoff) == "off") && c.width >= kScanMinSide && c.width <= kScanMaxSide &&
           c.height >= kScanMinSide && c.height <= kScanMaxSide && c.area >= 5 && c.area <= 8;
}

double Quantile(std::vector<double> t, double p) {
    std::sort(t.begin(), t.end());
    const std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(t.size())));
    // The same nearest-rank rule as in bench fill. With p = 1.0 the rank is n, so the call returns
    // the slowest time.
    return t[std::clamp<std::size_t>(rank, 1, t.size()) - 1];
}

std::string Seconds(double s) {
    if (std::isinf(s)) return "    >limit";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10.3f", s);
    return buf;
}

int BenchScan(const Args& args) {
    int seeds = 20;
    double limit = 120;
    std::uint64_t firstSeed = 1;
    std::vector<Case> cases;
    bool smart = false, fill = false, cpuLimit = false;
    double fillLimit = 30;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            auto value = [&]() -> const std::string& { return OptionValue(args, i); };
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--seeds") {
                seeds = std::stoi(value());
                if (seeds < 1) return Fail("--seeds is at least 1");
            } else if (a == "--time-limit") {
                limit = std::stod(value());
                if (!(limit > 0)) return Fail("the time limit is a positive number of seconds");
            } else if (a == "--seed") {
                firstSeed = std::stoull(value());
            } else if (a == "--method") {
                const std::string& m = value();
                if (m != "random" && m != "smart") return Fail("--method is random or smart");
                smart = m == "smart";
            } else if (a == "--cpu-time") {
                cpuLimit = true;
            } else if (a == "--fill") {
                fill = true;
            } else if (a == "--fill-time-limit") {
                fillLimit = std::stod(value());
                if (!(fillLimit > 0)) return Fail("the time limit is a positive number of seconds");
            } else if (a == "--case") {
                Case c;
                if (!ParseCase(value(), c)) return Fail("a case is WxH:Q:on|off[:SEEDS], sizes 4 … 40, Q 5 … 8");
                cases.push_back(c);
            } else {
                return Fail("unknown option " + a + "\n" + kUsage);
            }
        }
    } catch (const std::exception& e) {
        return Fail(std::string("bad option value: ") + e.what());
    }
    // Without --case, the defaults are five sizes, each with the short-word check off and then on:
    // ten rows in all.
    if (cases.empty())
        for (bool on : {false, true})
            for (Case c : {Case{15, 10, 5}, Case{15, 10, 7}, Case{15, 10, 8}, Case{30, 20, 7}, Case{40, 40, 7}}) {
                c.shortCheck = on;
                cases.push_back(c);
            }

    using Clock = std::chrono::steady_clock;
    // The machine may be shared: passes per second are given per second of wall time and of this
    // process's processor time.
    std::printf("method %s%s%s\n", smart ? "smart" : "random", fill ? ", filled with the smart rule" : "",
                cpuLimit ? ", time limit in processor time" : "");
    std::printf("%-7s %2s %-5s %5s %9s %10s %10s %10s %10s %12s %12s %12s", "size", "Q", "short", "seeds", "complete",
                "median s", "p95 s", "max s", "cpu med s", "median pass", "passes/s", "passes/cpu-s");
    if (fill) std::printf(" %7s %12s", "filled", "l+f med s");
    std::printf("\n");
    const fs::path home = ProgramFolder();
    for (const Case& c : cases) {
        ScanOptions opt;
        opt.area = c.area;
        opt.shortCheck = c.shortCheck;
        // A seed count given in the case takes precedence over --seeds.
        const int runs = c.seeds ? c.seeds : seeds;
        std::vector<double> times, passes, cpuTimes, fillTimes;
        int complete = 0, filled = 0;
        double busy = 0, totalPasses = 0;
        // Processor time for the whole case. It also covers filling when --fill is set, so
        // passes/cpu-s then includes fill work.
        const std::clock_t cpuStart = std::clock();
        for (int r = 0; r < runs; ++r) {
            // Each run starts from a new, value-initialized excluded map.
            ExcludedMap ex{};
            const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(r);
            const std::clock_t runCpu = std::clock();
            const auto start = Clock::now();
            const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
            // The processor-time deadline is limit·CLOCKS_PER_SEC clock ticks after the run
            // starts. For example, 120 s with CLOCKS_PER_SEC = 1000000 is 1.2·10^8 ticks.
            const std::clock_t cpuDeadline = runCpu + static_cast<std::clock_t>(limit * CLOCKS_PER_SEC);
            // Within the limit: by wall time, or by this process's processor time with --cpu-time.
            const auto inTime = [&] { return cpuLimit ? std::clock() < cpuDeadline : Clock::now() < deadline; };
            // The generator receives inTime as its only time check, so the same call serves both
            // wall-time and processor-time limits.
            const ScanLayoutOutcome made = MakeScanLayout(c.width, c.height, ex, opt, smart, seed, inTime);
            const bool done = made.end == ScanLayoutOutcome::End::Done;
            const std::uint64_t runPasses = made.passes;
            const TScanLayout& layout = made.layout;
            // s is wall time even with --cpu-time. The processor time of the run is recorded
            // separately in cpuTimes.
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            cpuTimes.push_back(static_cast<double>(std::clock() - runCpu) / CLOCKS_PER_SEC);
            busy += s;
            totalPasses += static_cast<double>(runPasses);
            complete += done;
            // Unfinished runs are infinite in both times and passes. Their passes still count in
            // totalPasses and their time in busy, so the rates cover all work done.
            times.push_back(done ? s : std::numeric_limits<double>::infinity());
            passes.push_back(done ? static_cast<double>(runPasses) : std::numeric_limits<double>::infinity());
            if (!fill) continue;
            bool ok = false;
            // Only a completed layout whose crossings build successfully is filled. Every other
            // run counts as not filled, with infinite time.
            if (done) {
                GridModel model;
                model.grat = GratFromScan(layout);
                model.slots = FindSlots(model.grat);
                if (BuildCrossings(model.grat, model.slots)) {
                    // The pools are rebuilt from the dictionary on every run, which is why the
                    // reported time includes dictionary loading.
                    PoolsResult pools = BuildPools(home, model.slots);
                    // Any pool error stops the whole bench. The message names the DICT folder that
                    // was read.
                    if (!pools.ok()) return Fail(Cp1251ToUtf8(pools.error) + " (" + (home / "DICT").string() + ")");
                    // The fill uses the layout's seed, the forward direction and the separate fill
                    // time limit.
                    const FillRunResult run = RunFill(model, pools.pools, TFillAlgorithm::Smart, false, seed, fillLimit);
                    // Only Finished counts as filled. A layout proven unfillable is recorded as
                    // not filled.
                    ok = run.end == FillEnd::Finished;
                }
            }
            filled += ok;
            // Measured from the start of the layout run, so the figure is layout and filling
            // together.
            fillTimes.push_back(ok ? std::chrono::duration<double>(Clock::now() - start).count()
                                   : std::numeric_limits<double>::infinity());
        }
        char size[16];
        std::snprintf(size, sizeof size, "%dx%d", c.width, c.height);
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        // The median number of passes is infinite when more than half the runs did not complete.
        // It then prints as ">limit".
        const double medPasses = Quantile(passes, 0.5);
        std::printf("%-7s %2d %-5s %5d %8.0f%% %s %s %s %s %12s %12.0f %12.0f", size, c.area, c.shortCheck ? "on" : "off",
                    runs, 100.0 * complete / runs, Seconds(Quantile(times, 0.5)).c_str(),
                    Seconds(Quantile(times, 0.95)).c_str(), Seconds(Quantile(times, 1.0)).c_str(),
                    Seconds(Quantile(cpuTimes, 0.5)).c_str(),
                    std::isinf(medPasses) ? ">limit" : std::to_string(static_cast<long long>(medPasses)).c_str(),
                    totalPasses / busy, cpu > 0 ? totalPasses / cpu : 0.0);
        if (fill) std::printf(" %6.0f%% %s", 100.0 * filled / runs, Seconds(Quantile(fillTimes, 0.5)).c_str());
        std::printf("\n");
        std::fflush(stdout);
    }
    // Once the options are accepted, the exit status is 0. Errors about options or pools return 2
    // earlier.
    return 0;
}

BenchSubcommand reg{"scan", "compose scanword layouts over many seeds and report the times", BenchScan,
                    {"--seeds", "--time-limit", "--cpu-time", "--seed", "--method", "--fill", "--fill-time-limit", "--case"}};

} // namespace
} // namespace vez::cli
