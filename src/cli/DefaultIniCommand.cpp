// vezdar-cli write-default-ini PATH: writes a complete Vezd.ini with every key at its default. An
// intact file is kept; an empty or damaged one (left by a crash while it was written) is replaced
// and reported.
#include "settings/Config.h"
#include "cli/Command.h"

#include <cstdio>
#include <system_error>

namespace {

int Run(const vez::cli::Args& args) {
    if (args.size() != 1 || args[0] == "--help" || args[0] == "-h") {
        const bool asked = args.size() == 1;
        std::fputs("usage: vezdar-cli write-default-ini PATH\n", asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    const vez::fs::path path = args[0];
    std::error_code ec;
    bool damaged = false;
    if (vez::fs::exists(path, ec)) {
        const auto bytes = vez::ReadFileBytes(path);
        damaged = bytes && vez::IniTextDamaged(*bytes);
        if (!damaged) {
            std::fprintf(stderr, "write-default-ini: %s already exists; it is left as it is\n", path.c_str());
            return 1;
        }
    }
    if (!vez::WriteDefaultIni(path)) {
        std::fprintf(stderr, "write-default-ini: cannot write %s\n", path.c_str());
        return 1;
    }
    if (damaged)
        std::fprintf(stderr,
                     "write-default-ini: %s was empty or damaged (no settings in it); it is replaced by "
                     "the default settings\n",
                     path.c_str());
    return 0;
}

vez::cli::CliCommand reg{"write-default-ini", "write a Vezd.ini with every setting at its default", Run};

} // namespace
