// Saving a composition into the library: the folder list, new folder names and the document with
// the next free number. Shared by the compose window and the command line, so both write the same
// files with the same checks.
#pragma once

#include "model/Document.h"
#include "platform/Names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// Characters a new library folder name may not hold besides those no name may hold (the other
// windows cannot store them in a document name).
inline constexpr std::string_view kFolderForbidden = "\"'*+,.:;<=>?[\\]`|\xB9";
// The name check of a new library folder (Windows-1251, as typed): the shared rules, the
// characters above, and room for the longest document name the folder will hold.
NameCheck CheckLibraryFolderName(std::string_view typedName);

// The sub-folders of CROS (crossword) or SCAN (any other kind), sorted by their Windows-1251 names.
std::vector<std::string> LibraryFolders(const fs::path& home, std::string_view kind);

// Creates the library folder for a typed name (upper-cased; the library itself is created when
// missing). A name the check refuses shows which rule it broke and creates nothing; an existing
// folder shows "уже существует !", another failure to create it says so. Returns the folder's name,
// or nullopt.
std::optional<std::string> CreateLibraryFolder(const fs::path& home, Dialogs& dialogs, std::string_view kind,
                                               std::string_view typedName);

enum class SaveOutcome { Written, FolderFull, WriteFailed, Busy };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::WriteFailed;
    fs::path path; // the document written
};

// Writes `doc` (its number is chosen here) as the next document of `doc.folder`. The number is
// chosen and the file written under the program folder's lock, so two writers never take the same
// number. A full folder shows "Папка заполнена !…" and writes nothing; a failed write was reported by
// the writer; a folder kept busy by another writer shows the busy message (Busy: nothing written).
SaveResult SaveComposition(const fs::path& home, Dialogs& dialogs, DocToWrite doc);

} // namespace vez
