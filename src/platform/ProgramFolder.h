// Which folder the program works in. A development build or a copied program folder works beside its
// executable (or at $VEZDAR_HOME); an installed program, whose folder beside the executable holds no
// settings or cannot be written, works in a per-user folder ($XDG_DATA_HOME/vezdar, by default
// ~/.local/share/vezdar) that is made from the installed default data on first start.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace vez {

namespace fs = std::filesystem;

struct ProgramFolderInputs {
    std::optional<fs::path> vezdarHome; // $VEZDAR_HOME, when set and not empty
    fs::path exeFolder;
    fs::path installedData;             // the installed default data (<prefix>/share/vezdar)
    std::optional<fs::path> xdgDataHome; // $XDG_DATA_HOME, when set and absolute
    fs::path userHome;                  // $HOME
    std::function<bool(const fs::path&)> writable;
    std::function<bool(const fs::path&)> exists;
};

struct ProgramFolderChoice {
    fs::path folder;
    bool perUser = false;
    std::optional<fs::path> seed; // the installed data to make a new per-user folder from
};

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderInputs& in);

// Makes `folder` from a copy of `seed` when it does not hold a settings file yet. The copy is made
// beside it and renamed into place in one step, so a start cut short never leaves half a folder;
// an existing folder only gets the files it lacks. False when nothing usable could be made.
bool PreparePerUserFolder(const fs::path& folder, const fs::path& seed);

// The inputs of this process: its environment, its executable and the installed data beside it.
ProgramFolderInputs CurrentProgramFolderInputs(const char* argv0);

} // namespace vez
