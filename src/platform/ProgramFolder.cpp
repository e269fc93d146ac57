#include "platform/ProgramFolder.h"

#include "platform/Files.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

#ifndef VEZDAR_DATA_RELDIR
#define VEZDAR_DATA_RELDIR "../share/vezdar"
#endif

namespace vez {

namespace {

constexpr const char* kSettingsFile = "Vezd.ini";

std::optional<fs::path> EnvPath(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return fs::path(v);
}

} // namespace

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderInputs& in) {
    const fs::path base = in.vezdarHome ? *in.vezdarHome : in.exeFolder;
    const bool installed = in.exists(in.installedData / kSettingsFile);
    // A folder named by $VEZDAR_HOME, one beside the executable that holds the settings, or one
    // that is not an installation (a development build before its data is staged) is the program's
    // own folder, as long as it can be written.
    if (in.writable(base) && (in.vezdarHome || in.exists(base / kSettingsFile) || !installed)) return {base, false, {}};
    fs::path data = in.xdgDataHome ? *in.xdgDataHome : in.userHome / ".local" / "share";
    ProgramFolderChoice c{data / "vezdar", true, {}};
    if (installed) c.seed = in.installedData;
    return c;
}

bool PreparePerUserFolder(const fs::path& folder, const fs::path& seed) {
    std::error_code ec;
    if (fs::exists(folder / kSettingsFile, ec)) return true;
    fs::create_directories(folder.parent_path(), ec);
    const auto options = fs::copy_options::recursive | fs::copy_options::skip_existing;
    if (!fs::exists(folder, ec)) {
        const fs::path scratch = folder.parent_path() / (folder.filename().string() + ".new-" + std::to_string(::getpid()));
        fs::remove_all(scratch, ec);
        fs::copy(seed, scratch, options, ec);
        // The copy is writable by its owner, whatever the installed files' modes.
        for (auto it = fs::recursive_directory_iterator(scratch, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            MakeWritable(it->path());
        MakeWritable(scratch);
        // Another start may have made the folder meanwhile; then its copy stands.
        if (ec || !RenameNoReplace(scratch, folder)) fs::remove_all(scratch, ec);
        return fs::exists(folder / kSettingsFile, ec);
    }
    fs::copy(seed, folder, options, ec);
    return fs::exists(folder / kSettingsFile, ec);
}

ProgramFolderInputs CurrentProgramFolderInputs(const char* argv0) {
    ProgramFolderInputs in;
    in.vezdarHome = EnvPath("VEZDAR_HOME");
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = argv0 && *argv0 ? fs::absolute(fs::path(argv0), ec) : fs::current_path(ec) / "x";
    in.exeFolder = exe.parent_path();
    in.installedData = (in.exeFolder / VEZDAR_DATA_RELDIR).lexically_normal();
    if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) in.xdgDataHome = xdg;
    in.userHome = EnvPath("HOME").value_or(fs::path("/tmp"));
    in.writable = [](const fs::path& p) { return ::access(p.c_str(), W_OK | X_OK) == 0; };
    in.exists = [](const fs::path& p) {
        std::error_code e;
        return fs::exists(p, e);
    };
    return in;
}

} // namespace vez
