// vezdar-cli make-default-store OUT.bmp [--dict HOME]: builds the default grid storage from its
// fixed plan, keeping only shapes the dictionary of HOME fills, and prints the table of kept shapes.
#include "cli/Command.h"
#include "grids/AutoGrid.h"
#include "cli/DefaultStore.h"
#include "platform/Text.h"

#include <cstdio>
#include <string>

namespace {

using namespace vez;

// Printed after the reason of each refusal and alone for --help; HOME names the folder whose DICT
// subfolder supplies the words.
constexpr const char* kUsage =
    "usage: vezdar-cli make-default-store OUT.bmp [--dict HOME]\n"
    "  HOME: program folder whose DICT fills the candidates (default: the program folder)\n";

// Every refusal of this command goes through here: the reason and the usage go to stderr, and the
// exit status is 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vezdar-cli make-default-store: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Values other than the three named symmetry constants all print as "none".
const char* SymmetryName(int s) {
    switch (s) {
    case kSymmetryFull:
        return "full";
    case kSymmetryHorizontal:
        return "horizontal";
    case kSymmetryVertical:
        return "vertical";
    default:
        return "none";
    }
}

std::string Size(const DefaultShapePlan& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// Parses the options, builds the word pools of HOME, chooses the shapes, writes the storage and
// then prints the table. The build can run long, because each candidate is filled up to ten times.
int Run(const cli::Args& args) {
    fs::path out, home = ProgramFolder();
    // The first non-option argument is the output file, and a second one is refused. --help or -h
    // returns 0 as soon as it is reached, without checking any argument after it.
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--help" || args[k] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[k] == "--dict") {
            if (k + 1 >= args.size()) return Fail("missing value after --dict");
            home = args[++k];
        } else if (!args[k].empty() && args[k][0] == '-')
            return Fail("unknown option " + args[k]);
        else if (out.empty())
            out = args[k];
        else
            return Fail("more than one output file");
    }
    if (out.empty()) return Fail("no output file");

    PoolsResult pools = BuildAllPools(home);
    // The pools' error text is Windows-1251. It is converted for the terminal and followed by the
    // DICT path that was read.
    if (!pools.ok()) return Fail(Cp1251ToUtf8(pools.error) + " (" + (home / "DICT").string() + ")");

    const auto& plan = DefaultStorePlan();
    // The trial binds the pools built above and keeps RunFillTrial's default rule, run count,
    // needed fills and time limit. The second callback logs every candidate on stderr as soon as
    // its trial ends, so progress shows during the build.
    DefaultStoreChoice choice = ChooseDefaultShapes(
        plan, kDefaultSeedTries, [&](const TGratShape& s) { return RunFillTrial(s, pools.pools); },
        [&](const DefaultStoreShape& c, bool kept) {
            std::fprintf(stderr, "%-6s %-10s seed %-5llu fill %2d%%  filled %d/%d  median %.2f s  %s\n",
                         Size(c.plan).c_str(), SymmetryName(c.plan.symmetry),
                         static_cast<unsigned long long>(c.seed), FillPercent(c.shape), c.trial.filled,
                         c.trial.runs, c.trial.medianSeconds, kept ? "kept" : "rejected");
        });
    // Places that missed do not stop the command. Only a plan with no kept shape at all writes
    // nothing.
    if (choice.kept.empty()) return Fail("no candidate passed the fill trial");

    auto store = StoreOfShapes(choice.kept);
    if (!store) return Fail("more shapes than a storage holds");
    if (!SaveStoreFile(out, *store)) return Fail("cannot write " + out.string());

    std::printf("cell    size   symmetry    seed   fill %%  filled  median s\n");
    for (std::size_t k = 0; k < choice.kept.size(); ++k) {
        const DefaultStoreShape& s = choice.kept[k];
        // Column, then row, both counted from 1. For example, with 10 cells per row, shape k = 12
        // is labelled "3 : 2".
        const std::string cell =
            std::to_string(k % kStoreCells + 1) + " : " + std::to_string(k / kStoreCells + 1);
        std::printf("%-7s %-6s %-10s %6llu  %5d  %3d/%-3d %8.2f\n", cell.c_str(), Size(s.plan).c_str(),
                    SymmetryName(s.plan.symmetry), static_cast<unsigned long long>(s.seed),
                    FillPercent(s.shape), s.trial.filled, s.trial.runs, s.trial.medianSeconds);
    }
    // Each missed place is reported with its first seed only. The seeds tried for it run on from
    // that one.
    for (const DefaultShapePlan& m : choice.missed)
        std::printf("no fillable candidate: %s %s (seeds %llu ...)\n", Size(m).c_str(),
                    SymmetryName(m.symmetry), static_cast<unsigned long long>(m.firstSeed));
    std::printf("%zu shapes written to %s\n", choice.kept.size(), out.string().c_str());
    return 0;
}

// Registers the command under its name at static initialisation, with "--dict" as its option list.
cli::CliCommand reg{"make-default-store", "build the default grid storage from fixed seeds", Run, {"--dict"}};

} // namespace
