// Runs the built vezdar-cli from a test and collects its exit status and output.
#pragma once

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vez::test {

// vezdar-cli beside the tests folder of the build tree; empty when it was not built. test_cli
// depends on vezdar-cli, so a missing program is a failure of the test, never a reason to skip.
inline fs::path CliPath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "vezdar-cli";
    return fs::exists(p) ? p : fs::path();
}

struct CliRun {
    int status = -1;
    std::string out; // stdout and stderr together
};

inline CliRun RunCli(const std::string& args) {
    CliRun r;
    if (CliPath().empty()) {
        ADD_FAILURE() << "vezdar-cli is not built beside the tests folder";
        return r;
    }
    FILE* f = ::popen((CliPath().string() + " " + args + " 2>&1").c_str(), "r");
    if (!f) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        r.out.append(buf, n);
    const int st = ::pclose(f);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A vezdar-cli started in the background (output collected by Finish), so that several run at once.
// Every run is cut off after `seconds`, so a command that hangs fails the test instead of blocking it.
class CliProcess {
  public:
    explicit CliProcess(const std::string& args, int seconds = 30)
        : f_(::popen(("timeout " + std::to_string(seconds) + " " + CliPath().string() + " " + args + " 2>&1").c_str(),
                     "r")) {}
    ~CliProcess() {
        if (f_) Finish();
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;
    CliRun Finish() {
        CliRun r;
        if (!f_) return r;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f_)) > 0;)
            r.out.append(buf, n);
        const int st = ::pclose(f_);
        f_ = nullptr;
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }

  private:
    FILE* f_;
};

} // namespace vez::test
