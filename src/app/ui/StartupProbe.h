// What `vezdar --startup-bench` reports: the time from the start of the process to the shown main
// window and the process's memory (peak and current resident size), read from /proc.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vez {

class StartupProbe {
  public:
    StartupProbe();
    // "startup_ms=… main_ms=… vmhwm_kb=… vmrss_kb=… folder=…"; startup_ms counts from the process's
    // start (the kernel's record, 10 ms steps), main_ms from entering main().
    std::string Report(const std::filesystem::path& folder) const;

  private:
    std::chrono::steady_clock::time_point mainEntered_;
};

// Milliseconds since this process was started, from /proc/self/stat; -1 when unknown.
double MillisecondsSinceProcessStart();
// A "Vm…:" line of /proc/self/status in kB; -1 when missing.
long ProcStatusKb(const char* key);

} // namespace vez
