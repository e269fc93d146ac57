// Arguments that look like options: an unknown `--` option is refused by every command before it runs
// (a mistyped option once became a file of that name), and --help never becomes a file name.
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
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

// The option list a command registers and the usage it prints are kept by hand in two places; an
// option the usage offers but the list lacks is refused (bench scan once refused its own --cpu-time).
// Each option of the usage is given together with an unknown one, so the command never runs: the
// refusal must name the unknown option, not the documented one.
TEST(CliOptions, EveryOptionTheUsageOffersIsAccepted) {
    ASSERT_FALSE(CliPath().empty());
    for (const std::string& cmd : AllCommands()) {
        const std::string usage = test::RunCli(cmd + " --help").out;
        std::set<std::string> offered;
        for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
            std::size_t end = at + 2;
            while (end < usage.size() && (std::islower(static_cast<unsigned char>(usage[end])) || usage[end] == '-')) ++end;
            if (end > at + 2 && (at == 0 || usage[at - 1] != '-')) offered.insert(usage.substr(at, end - at));
        }
        for (const std::string& opt : offered) {
            if (opt == "--help" || opt == "--no-such-option") continue;
            SCOPED_TRACE(cmd + " " + opt);
            test::TempHome home;
            const auto r = RunIn(home.path(), cmd + " " + opt + " --no-such-option");
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_NE(r.out.find("unknown option '--no-such-option'"), std::string::npos) << r.out;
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
