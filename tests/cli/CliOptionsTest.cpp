// Arguments that look like options: an unknown `--` option is refused by every command before it runs
// (a mistyped option once became a file of that name), and --help never becomes a file name.
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vez {
namespace {

using test::CliPath;

// Runs vezdar-cli in `dir` (also the program folder) and returns its status and output.
test::CliRun RunIn(const fs::path& dir, const std::string& args) {
    test::CliRun r;
    const std::string line =
        "cd '" + dir.string() + "' && VEZDAR_HOME=. '" + CliPath().string() + "' " + args + " 2>&1";
    FILE* f = ::popen(line.c_str(), "r");
    if (!f) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) r.out.append(buf, n);
    const int st = ::pclose(f);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::vector<std::string> FilesBelow(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    return names;
}

// Every command the program lists, with the bench subcommands in place of `bench` (which only
// hands its arguments on).
std::vector<std::string> AllCommands() {
    std::vector<std::string> commands = {"bench fill", "bench scan"};
    std::istringstream in(test::RunCli("--help").out);
    bool listing = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "commands:") listing = true;
        else if (listing && line.starts_with("  ") && !line.starts_with("  bench "))
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return commands;
}

TEST(CliOptions, EveryCommandRefusesAnUnknownOptionAndWritesNothing) {
    ASSERT_FALSE(CliPath().empty());
    const auto commands = AllCommands();
    ASSERT_GT(commands.size(), 15u);
    for (const std::string& cmd : commands) {
        // Before and after a positional argument, and as the value a path would take.
        for (const std::string& args : {cmd + " --no-such-option", cmd + " some-file --no-such-option"}) {
            SCOPED_TRACE(args);
            test::TempHome home;
            const auto r = RunIn(home.path(), args);
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_NE(r.out.find("unknown option '--no-such-option'"), std::string::npos) << r.out;
            EXPECT_EQ(FilesBelow(home.path()), std::vector<std::string>{});
        }
    }
}

TEST(CliOptions, HelpOfCommandsTakingAPathWritesNothing) {
    ASSERT_FALSE(CliPath().empty());
    for (const char* cmd : {"write-default-ini", "make-sounds", "import-words"}) {
        SCOPED_TRACE(cmd);
        test::TempHome home;
        const auto r = RunIn(home.path(), std::string(cmd) + " --help");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("usage: vezdar-cli"), std::string::npos) << r.out;
        EXPECT_EQ(FilesBelow(home.path()), std::vector<std::string>{});
    }
}

TEST(CliOptions, KnownOptionsStillReachTheCommand) {
    ASSERT_FALSE(CliPath().empty());
    test::TempHome home;
    // autogrid prints shapes without touching the program folder; library lists an empty one.
    EXPECT_EQ(RunIn(home.path(), "autogrid --width 7 --height 7 --symmetry 1 --seed 5").status, 0);
    EXPECT_EQ(RunIn(home.path(), "library --scan").status, 0);
}

} // namespace
} // namespace vez
