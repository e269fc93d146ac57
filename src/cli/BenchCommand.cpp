// vezdar-cli bench SUBCOMMAND: measurements of the core on real data.
#include "cli/Bench.h"

#include <cstdio>

namespace vez::cli {

// A function-local static, so the vector already exists when a static BenchSubcommand in another
// translation unit registers into it, whatever order static initialization runs in.
std::vector<CommandInfo>& BenchRegistry() {
    static std::vector<CommandInfo> r;
    return r;
}

BenchSubcommand::BenchSubcommand(std::string name, std::string summary, CommandFn fn, std::vector<std::string> options) {
    BenchRegistry().push_back({std::move(name), std::move(summary), std::move(fn), std::move(options)});
}

namespace {
// A first argument that matches a registered name runs that subcommand with the remaining
// arguments; anything else prints the subcommand list.
int Bench(const Args& args) {
    if (!args.empty())
        for (auto& c : BenchRegistry())
            if (c.name == args[0]) return RunCommand(c, Args(args.begin() + 1, args.end()), "vezdar-cli bench " + c.name);
    std::puts("usage: vezdar-cli bench SUBCOMMAND [options]\n\nsubcommands:");
    for (auto& c : BenchRegistry()) std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
    // Exits with 0 for no arguments or --help, and with 2 for an unknown subcommand name.
    return args.empty() || args[0] == "--help" ? 0 : 2;
}
CliCommand reg{"bench", "measure the core (bench fill …)", Bench, kHandedToSubcommand};
} // namespace

} // namespace vez::cli
