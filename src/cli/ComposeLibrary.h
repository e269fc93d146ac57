// The compose command's grid-storage and library options: a grid taken from a cell of a grid
// storage (--storage N --cell C,R) and the document saved into a library folder (--save FOLDER)
// by the same code the compose window uses.
#pragma once

#include "compose/WordPool.h"
#include "model/Document.h"
#include "platform/Dialogs.h"

#include "cli/GridSource.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vez::cli {

struct ComposeLibraryOptions {
    std::optional<int> storage;              // CROS/GratCROS<N>.bmp
    std::optional<std::pair<int, int>> cell; // column, row 1 … 10, as the storage window shows them
    std::string saveFolder;                  // UTF-8, as typed
};

extern const char* const kComposeLibraryUsage;

// Consumes args[i] (and its value) when it is one of the options; throws std::invalid_argument on a
// bad value.
bool TakeComposeLibraryOption(const Args& args, std::size_t& i, ComposeLibraryOptions& opt);
// A storage cell was asked for.
inline bool WantsStorageGrid(const ComposeLibraryOptions& opt) {
    return opt.storage || opt.cell;
}
// The shape of the storage cell with its slots and crossings; nullopt with a UTF-8 message.
std::optional<GridModel> LoadStorageGrid(const ComposeLibraryOptions& opt, std::string& error);
// A command's grid (the storage cell when one was asked for, else the grid file) and the word pools
// of the program folder's dictionary for its slots; nullopt with a UTF-8 message.
struct GridAndPools {
    GridModel model;
    TWordPool pools;
};
std::optional<GridAndPools> LoadGridAndPools(const GridRequest& grid, const ComposeLibraryOptions& library,
                                             std::string& error);
// Writes the composed model into CROS/<FOLDER> (created when missing) as the next document;
// prints its path. Returns the exit status (0, or 2 on failure).
int SaveToLibrary(const ComposeLibraryOptions& opt, const GridModel& model, bool finished);

// The library folder of `kind` typed on the command line (UTF-8): an existing folder of that name
// (upper-cased) as it stands, otherwise a name that passes the check of new library folders.
// nullopt when refused (the message was shown). Creates nothing.
std::optional<std::string> TypedLibraryFolder(const fs::path& home, Dialogs& dialogs, std::string_view kind,
                                              std::string_view typedUtf8);
// Writes `doc` as the next document of the typed library folder, creating the folder when missing
// and removing it again when no document could be written into it, so a refused or failed save
// leaves nothing behind. The path written, or nullopt (the reason was shown).
std::optional<fs::path> SaveIntoTypedFolder(const fs::path& home, Dialogs& dialogs, DocToWrite doc,
                                            std::string_view typedUtf8);

} // namespace vez::cli
