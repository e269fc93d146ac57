/*
 * Implements the compose command's storage and library options: parsing --storage, --cell and
 * --save, building a grid model from a storage cell, and saving a composed grid into a library
 * folder. LoadGridAndPools picks either the storage cell or the grid file, then builds the word
 * pools of the program folder's dictionary for its slots. Saving goes through TypedLibraryFolder,
 * then the program folder lock, then folder creation and SaveComposition. A folder created by the
 * save is removed again when nothing was written. Messages from the shared saving code pass
 * through a local dialogs class that writes them to stderr and answers without asking.
 */
#include "cli/ComposeLibrary.h"

#include "compose/ComposeSave.h"
#include "grids/GridStore.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace vez::cli {

namespace {

// Messages of the shared saving code go to the terminal; every question takes its first button.
class ConsoleDialogs : public Dialogs {
  public:
    // The text is converted to UTF-8 first; then LF is dropped and CR becomes a space, so a box
    // with several lines prints as one stderr line. shown counts the boxes printed.
    int ShowMsgBox(const MsgBoxRequest& req, std::string*) override {
        std::string text;
        for (char c : Cp1251ToUtf8(req.text))
            if (c != '\n') text += c == '\r' ? ' ' : c;
        std::fprintf(stderr, "vezdar-cli compose: %s: %s\n", Cp1251ToUtf8(req.caption).c_str(), text.c_str());
        ++shown;
        // Answers with req.buttons itself when that code lies in the range kBtnOK … kBtnDefault,
        // otherwise with kBtnOK.
        return req.buttons >= kBtnOK && req.buttons <= kBtnDefault ? req.buttons : kBtnOK;
    }
    int shown = 0;
};

// std::stoi throws when there are no digits or the value overflows. The used check also refuses
// trailing text: "3x" stops after 1 of 2 characters and throws.
int ParseInt(const std::string& s, const char* what) {
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size()) throw std::invalid_argument(std::string(what) + " is a whole number");
    return v;
}

} // namespace

const char* const kComposeLibraryUsage =
    "  --storage N --cell C,R   the grid of cell C : R (1 … 10) of the grid storage CROS/GratCROS<N>.bmp\n"
    "                           (storage 1 when only --cell is given)\n"
    "  --save FOLDER            write the document into CROS/FOLDER as the next number (the folder is\n"
    "                           created, upper-cased, when missing)\n";

bool TakeComposeLibraryOption(const Args& args, std::size_t& i, ComposeLibraryOptions& opt) {
    const std::string& a = args[i];
    if (a != "--storage" && a != "--cell" && a != "--save") return false;
    // i is moved past the value, so the caller's loop resumes with the argument after it.
    if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--storage") {
        opt.storage = ParseInt(v, "--storage");
        if (*opt.storage < 1 || *opt.storage > kMaxStoreNumber)
            throw std::invalid_argument("--storage is 1 … " + std::to_string(kMaxStoreNumber));
    } else if (a == "--cell") {
        // Splits at the first comma: "3,4" gives column 3, row 4. "3,4,5" is refused because
        // ParseInt sees trailing text in "4,5".
        const std::size_t comma = v.find(',');
        if (comma == std::string::npos) throw std::invalid_argument("--cell is C,R");
        const int c = ParseInt(v.substr(0, comma), "--cell");
        const int r = ParseInt(v.substr(comma + 1), "--cell");
        if (c < 1 || c > kStoreCells || r < 1 || r > kStoreCells)
            throw std::invalid_argument("--cell column and row are 1 … 10");
        // Kept 1-based, as typed; LoadStorageGrid subtracts 1 before reading the store.
        opt.cell = {c, r};
    } else {
        if (v.empty()) throw std::invalid_argument("--save needs a folder name");
        opt.saveFolder = v;
    }
    return true;
}

std::optional<GridModel> LoadStorageGrid(const ComposeLibraryOptions& opt, std::string& error) {
    // --storage without --cell is refused; --cell alone reads storage 1.
    if (!opt.cell) {
        error = "--storage needs --cell C,R";
        return std::nullopt;
    }
    const int n = opt.storage.value_or(1);
    const fs::path home = ProgramFolder();
    std::string why;
    auto store = LoadStore(home, n, &why);
    if (!store) {
        error = "cannot read " + StorePath(home, n).string() + ": " + why;
        return std::nullopt;
    }
    const int c = opt.cell->first - 1, r = opt.cell->second - 1;
    const TGratShape shape = ReadShape(*store, c, r);
    // A cell whose shape is narrower or shorter than 2 cells is treated like an empty cell.
    if (IsCellEmpty(*store, c, r) || shape.width < 2 || shape.height < 2) {
        error = "cell " + std::to_string(c + 1) + " : " + std::to_string(r + 1) + " of storage " +
                std::to_string(n) + " holds no grid";
        return std::nullopt;
    }
    // Slots are found on the grat built from the shape, and crossings are then built over them. A
    // failure of BuildCrossings refuses the grid.
    GridModel m{GratFromShape(shape), {}};
    m.slots = FindSlots(m.grat);
    if (!BuildCrossings(m.grat, m.slots)) {
        error = "Ошибка при загрузке решетки !";
        return std::nullopt;
    }
    return m;
}

int SaveToLibrary(const ComposeLibraryOptions& opt, const GridModel& model, bool finished) {
    ConsoleDialogs dialogs;
    DocToWrite doc;
    doc.kind = "Cros";
    doc.grat = model.grat;
    doc.slots = model.slots;
    doc.finished = finished;
    auto path = SaveIntoTypedFolder(ProgramFolder(), dialogs, std::move(doc), opt.saveFolder);
    // SaveIntoTypedFolder has already shown the reason through the dialogs, so only the status is
    // returned here.
    if (!path) return 2;
    std::printf("saved %s\n", path->string().c_str());
    return 0;
}

std::optional<std::string> TypedLibraryFolder(const fs::path& home, Dialogs& dialogs, std::string_view kind,
                                              std::string_view typedUtf8) {
    std::string typed;
    // Only a UTF-8 fault refuses the name at this point. The new-folder check comes after the
    // lookup, so an existing folder is accepted even when its name would fail that check.
    const NameCheck check = CheckNameUtf8(typedUtf8, {}, 0, &typed);
    if (check.fault == NameFault::BadUtf8) {
        dialogs.ShowMsgBox(NameFaultMessage(check, typed));
        return std::nullopt;
    }
    // Names are compared upper-cased: typing "words" finds an existing "WORDS".
    const std::string folder = UpperCase(typed);
    const auto existing = LibraryFolders(home, kind);
    if (std::find(existing.begin(), existing.end(), folder) != existing.end()) return folder;
    if (NameCheck c = CheckLibraryFolderName(typed); !c) {
        dialogs.ShowMsgBox(NameFaultMessage(c, typed));
        return std::nullopt;
    }
    return folder;
}

std::optional<fs::path> SaveIntoTypedFolder(const fs::path& home, Dialogs& dialogs, DocToWrite doc,
                                            std::string_view typedUtf8) {
    auto folder = TypedLibraryFolder(home, dialogs, doc.kind, typedUtf8);
    if (!folder) return std::nullopt;
    // Another writer may create the same folder or take the next number meanwhile: both steps run
    // under the program folder's lock.
    ProgramFolderLock lock(home);
    // When the lock cannot be taken, the busy message is shown and nothing is created or written.
    if (!lock) {
        ShowBusy(dialogs);
        return std::nullopt;
    }
    // The folder list is read again under the lock, because it may have changed since
    // TypedLibraryFolder looked.
    const auto existing = LibraryFolders(home, doc.kind);
    const bool made = std::find(existing.begin(), existing.end(), *folder) == existing.end();
    if (made && !CreateLibraryFolder(home, dialogs, doc.kind, *folder)) return std::nullopt;
    doc.folder = *folder;
    const SaveResult res = SaveComposition(home, dialogs, doc);
    if (res.outcome == SaveOutcome::Written) return res.path;
    if (made) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing; the failure is not
        // reported.
        fs::remove(LibraryFolderPath(home, doc.kind, doc.folder), ec); // only while still empty
    }
    return std::nullopt;
}

std::optional<GridAndPools> LoadGridAndPools(const GridRequest& grid, const ComposeLibraryOptions& library,
                                             std::string& error) {
    auto model = WantsStorageGrid(library) ? LoadStorageGrid(library, error) : LoadGrid(grid, error);
    if (!model) return std::nullopt;
    const fs::path home = ProgramFolder();
    PoolsResult pools = BuildPools(home, model->slots);
    if (!pools.ok()) {
        // pools.error is CP1251 and is converted, with the DICT folder path appended so the
        // message names where the dictionary was looked for.
        error = Cp1251ToUtf8(pools.error) + " (" + (home / "DICT").string() + ")";
        return std::nullopt;
    }
    return GridAndPools{std::move(*model), std::move(pools.pools)};
}

} // namespace vez::cli
