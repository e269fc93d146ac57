// Shared by the fuzz targets: a scratch program folder for readers that take files, and a check that
// stops the run (so libFuzzer keeps the input as a crash) when a property of a reader fails.
#pragma once

#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vez::fuzz {

// A folder of this process, removed at exit; on tmpfs when there is one, since readers of files are
// fed thousands of files a second.
inline const fs::path& ScratchHome() {
    static const fs::path home = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = base / ("vezdar-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p, ec);
        fs::create_directories(p, ec);
        std::atexit([] {
            std::error_code e;
            fs::remove_all(ScratchHome(), e);
        });
        return p;
    }();
    return home;
}

// Replaces the file with exactly `bytes` (no syncing: the scratch folder is thrown away).
inline void PutFile(const fs::path& p, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

} // namespace vez::fuzz

#define FUZZ_CHECK(cond)                                                                                    \
    do {                                                                                                   \
        if (!(cond)) ::vez::fuzz::Fail(#cond, __FILE__, __LINE__);                                         \
    } while (0)
