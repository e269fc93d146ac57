/*
 * Reads /proc for how long the process has run and for its peak and current resident memory;
 * StartupProbe adds the time since its own construction and formats it all, with the program
 * folder, into one line.
 */
#include "app/ui/StartupProbe.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vez {

double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are counted from its closing bracket.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // The +2 skips the bracket and the space after it, so the first field read is field 3; field
    // 22 is the start time in clock ticks since boot, the same origin CLOCK_BOOTTIME uses.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // Ticks become milliseconds through the tick rate: 250 ticks at 100 per second is 2500 ms.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ProcStatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string want = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(want, 0) == 0) return std::stol(line.substr(want.size()));
    return -1;
}

StartupProbe::StartupProbe() : mainEntered_(std::chrono::steady_clock::now()) {}

std::string StartupProbe::Report(const std::filesystem::path& folder) const {
    const double mainMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered_).count();
    char buf[512];
    std::snprintf(buf, sizeof buf, "startup_ms=%.0f main_ms=%.1f vmhwm_kb=%ld vmrss_kb=%ld folder=%s",
                  MillisecondsSinceProcessStart(), mainMs, ProcStatusKb("VmHWM"), ProcStatusKb("VmRSS"),
                  folder.c_str());
    return buf;
}

} // namespace vez
