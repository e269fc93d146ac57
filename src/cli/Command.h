// The commands of vezdar-cli. Each command file registers itself with one static CliCommand:
//   static vez::cli::CliCommand reg{"check-dict", "check the dictionary of the program folder", Run};
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vez::cli {

using Args = std::vector<std::string>;
// Returns the exit status.
using CommandFn = std::function<int(const Args& args)>;

// The `--` options a command takes besides --help. Any other argument starting with "--" is refused
// before the command runs, so that a mistyped option is never taken for a file name or a word.
// A command whose arguments go to a subcommand (which checks them itself) says so instead.
struct HandedToSubcommand {};
inline constexpr HandedToSubcommand kHandedToSubcommand{};

struct CliCommand {
    CliCommand(std::string name, std::string summary, CommandFn fn, std::vector<std::string> options = {});
    CliCommand(std::string name, std::string summary, CommandFn fn, HandedToSubcommand);
};

struct CommandInfo {
    std::string name, summary;
    CommandFn fn;
    std::optional<std::vector<std::string>> options; // nullopt: handed to a subcommand
};
std::vector<CommandInfo>& Registry();

// Runs the command (`prog` names it in messages: "vezdar-cli bench fill") on `args`, or refuses an
// unknown `--` option with exit status 2.
int RunCommand(const CommandInfo& command, const Args& args, const std::string& prog);

// The value of the option args[i]: the next argument, consumed (i advances); throws
// std::invalid_argument when the option is the last argument.
inline const std::string& OptionValue(const Args& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

} // namespace vez::cli
