// vezdar-cli: the core's operations from the command line.
#include "cli/Command.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vez::cli {
// A function-local static, so CliCommand objects built during other files' static initialisation
// can add to it whatever the order in which those files are initialised.
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> r;
    return r;
}
CliCommand::CliCommand(std::string name, std::string summary, CommandFn fn, std::vector<std::string> options) {
    Registry().push_back({std::move(name), std::move(summary), std::move(fn), std::move(options)});
}
// Stores no option list, so RunCommand passes every argument to the command unchecked.
CliCommand::CliCommand(std::string name, std::string summary, CommandFn fn, HandedToSubcommand) {
    Registry().push_back({std::move(name), std::move(summary), std::move(fn), std::nullopt});
}

// Rejects any argument starting with "--" that is not in the command's option list, except --help.
// Single-dash arguments and option values are left for the command to judge.
int RunCommand(const CommandInfo& command, const Args& args, const std::string& prog) {
    if (command.options)
        for (const std::string& a : args) {
            if (!a.starts_with("--") || a == "--help") continue;
            if (std::find(command.options->begin(), command.options->end(), a) != command.options->end()) continue;
            std::fprintf(stderr, "%s: unknown option '%s' (see %s --help)\n", prog.c_str(), a.c_str(), prog.c_str());
            return 2;
        }
    return command.fn(args);
}
} // namespace vez::cli

int main(int argc, char** argv) {
    using namespace vez::cli;
    auto& reg = Registry();
    // Sorted by name so the help lists commands in a stable order, whatever the order of
    // registration.
    std::sort(reg.begin(), reg.end(), [](auto& a, auto& b) { return a.name < b.name; });
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd.empty() || cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::puts("usage: vezdar-cli COMMAND [options]\n\ncommands:");
        for (auto& c : reg) std::printf("  %-18s %s\n", c.name.c_str(), c.summary.c_str());
        // A bare call prints the list and fails with 2; an explicit request for help succeeds.
        return cmd.empty() ? 2 : 0;
    }
    for (auto& c : reg)
        if (c.name == cmd) return RunCommand(c, Args(argv + 2, argv + argc), "vezdar-cli " + c.name);
    std::fprintf(stderr, "vezdar-cli: unknown command '%s' (see vezdar-cli --help)\n", cmd.c_str());
    return 2;
}
