// The document browser's core: the library folders of one kind, which of the numbers 0 … 99 of a
// folder hold a document and in which state, a document's header (size, word counts, the two title
// texts), writing the titles, deleting a document with the folder renumbered, deleting and renaming
// a folder. The window (DocumentBrowserWindow) shows this state and forwards clicks and keys.
//
// Nothing is lost whatever moment the process dies at: every rename of a document refuses to
// replace an existing file (RenameNoReplace), so at every instant each document has exactly one
// name. A renumbering cut short leaves a gap or a document under its old number; a folder rename
// cut short leaves documents named after the old folder, and a repair parked under 101 … 299. The
// next listing of the folder gives those their folder's name and a free number (RepairStems and
// the picker's numbering repair), so every document is listed again under a valid name. Where the
// file system lacks renames that refuse to replace, a rename is a link and an unlink; a document
// left under both names is listed once again (the second name is dropped).
#pragma once

#include "model/DocLibrary.h"
#include "model/Document.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "settings/Config.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

inline constexpr int kBrowserCells = 100; // numbers 0 … 99

// The texts that depend on the kind (crosswords under CROS for the mode "Cros", scanwords under
// SCAN otherwise).
struct BrowserTexts {
    std::string caption; // "Просмотр кроссвордов" / "Просмотр сканвордов"
    std::string folderLabel;  // "Имя кроссворда" / "Имя сканворда"
    std::string titleLabel;   // TextHeader / TextHeaderScan
    std::string answersLabel; // "ОТВЕТЫ НА " + the title label
    std::string k1, k2, k3; // "кроссворда", "кроссворд!", "кроссворд ?" and the scanword forms
};
BrowserTexts BrowserTextsFor(std::string_view kind, const Settings& s);

// One listing of a library folder: the mark of each number (0 none, '*' a name without a
// trailing '-', '#' one with it) and the documents' base name.
struct BrowserListing {
    std::array<char, kBrowserCells> marks{};
    std::string base;             // the part before the first '.' of the documents' names
    std::vector<LibraryDoc> docs; // every document, by number (numbers above 99 included)
    int renamed = 0;              // files the repairs gave another name
};

// Lists a folder of the library, repairing it first: documents named after another folder (a
// folder rename cut short) take this folder's name, one-digit numbers get two digits, and a
// complete and an incomplete document sharing a number are separated. Empty files are listed too
// (showing one says it is empty); files whose name carries no number are ignored.
BrowserListing ListBrowserFolder(const fs::path& folderPath, std::string_view folder);

// The header of a document as the browser shows it.
struct DocHeaderInfo {
    int width = 0, height = 0, acrossCount = 0, downCount = 0;
    std::string title, answerTitle; // trimmed; answerTitle = title when the header has no '|'
    std::vector<std::string> rows;  // the grid lines
};
enum class DocReadFault { None, Missing, Empty, NotDocument, ShortRow };
struct DocReadResult {
    DocReadFault fault = DocReadFault::None;
    DocHeaderInfo info;
};
DocReadResult ReadDocForBrowser(const fs::path& file);

// The header line with new titles: its first 17 characters (cut, or padded with spaces), the
// trimmed title, '|' and the trimmed answers title; the '|' only when either field is non-empty.
// A '|', CR or LF inside a field is dropped (the header is one line and splits at the first '|').
std::string HeaderWithTitles(std::string_view header, std::string_view title, std::string_view answerTitle);
// Writes the titles into the document in one atomic step (a temporary file in `promtDir` renamed
// over it); false when the document cannot be read or replaced (it is then unchanged).
bool WriteDocTitles(const fs::path& file, const fs::path& promtDir, std::string_view title,
                    std::string_view answerTitle);

// The file name of number n in a folder whose documents are named `base`: base + ".0" for 0,
// base + ".0n" for 1 … 9, base + ".nn" above; '-' appended for a marked document.
std::string BrowserDocName(std::string_view base, int n, bool marked);

// Deletes document `name` of the folder and moves every document above the gap it leaves down by
// one (one-digit names are first given two digits). False when the file could not be deleted:
// then nothing is renumbered.
bool DeleteDocRenumber(const fs::path& folderPath, std::string_view base, std::string_view name);

// Deletes every file of the folder, then the folder. Symbolic links are removed, never followed;
// sub-folders are left alone (the folder then stays). False when the folder could not be removed.
bool DeleteLibraryFolder(const fs::path& folderPath);

// Renaming a library folder with the name the user typed: the name in upper case is checked (the
// shared rule of typed names, and the characters a library folder name never holds); the folder
// is renamed without replacing another one, then each of its files is renamed to the new name in
// lower case followed by its extension (empty files are deleted).
enum class FolderRenameFault { None, BadName, FolderNotRenamed, FileNotRenamed };
struct FolderRenameResult {
    FolderRenameFault fault = FolderRenameFault::None;
    std::string newName;   // Windows-1251, upper case
    MsgBoxRequest message; // the message for the fault
};
FolderRenameResult RenameLibraryFolder(const fs::path& libraryRoot, const fs::path& folderPath,
                                       std::string_view typed);
// Characters a library folder's name never holds (besides the shared forbidden ones): they separate
// the file name's parts or are refused by other systems' file names.
std::string_view LibraryFolderForbidden();

// The default text of an empty title field (AddToHeader): 0 "№" and up to three characters after
// the first '.' of the document's name, 1 the name in the capitals of RegHeader, 2 nothing.
std::string DefaultTitle(std::string_view docName, int addToHeader, int regHeader);

// Moves in the number grid with wrapping: right from 9 of a row to 0 of the next, from 99 to 01;
// left from 00 or 01 to 99, from 0 of a row to 9 of the row above; up and down wrap in the column.
enum class GridMove { Left, Right, Up, Down };
int MoveInGrid(int number, GridMove move);

// Test hook: called after every rename of a document by the renumbering and the folder rename
// (tests end the process there to show that no moment loses a document).
void SetRenameStepHook(std::function<void()> hook);

// The browser's state and commands, over a program folder. Messages and questions go through
// `dialogs`.
class DocBrowser {
  public:
    DocBrowser(fs::path home, Dialogs& dialogs) : home_(std::move(home)), dialogs_(dialogs) {}

    // Opening for the kind: the folder list, the remembered folder of the kind listed.
    void Open(std::string_view kind);
    bool IsCros() const { return kind_ == "Cros"; }
    const std::string& Kind() const { return kind_; }
    fs::path LibraryRoot() const { return LibraryPath(home_, kind_); }

    const std::vector<DirEntry>& Folders() const { return folders_; }
    int FolderIndex() const { return folder_; }
    std::string FolderName() const;
    fs::path FolderPath() const;
    void SelectFolder(int index);
    // Lists the current folder again (after another window stored a document there).
    void Relist();
    // Re-reads the folder list and the remembered folder (another window stored a new document).
    void Refresh();

    const BrowserListing& Listing() const { return listing_; }
    char Mark(int n) const { return n >= 0 && n < kBrowserCells ? listing_.marks[n] : 0; }
    std::string Base() const;

    int Cell() const { return cell_; }
    void SetCell(int n) {
        if (n >= 0 && n < kBrowserCells) cell_ = n;
    }
    // The current cell's document name and path (it may not exist).
    std::string CurrentName() const;
    fs::path CurrentPath() const;

    // Reading the current document; its messages are shown. `fields` receives the two title fields
    // (defaults filled in by AddToHeader).
    struct CellView {
        bool shown = false; // a document was read; else everything is cleared
        std::string name;
        DocHeaderInfo info;
        std::string sizeText, countText; // the status panels
        std::string titleField, answerField;
    };
    CellView ShowCell(const Settings& s, const BrowserTexts& t);

    // Commands; each returns true when it changed the library.
    bool WriteTitles(std::string_view title, std::string_view answerTitle, std::string_view captionOnFailure);
    bool DeleteCurrent(const BrowserTexts& t);
    bool DeleteFolder();
    bool RenameFolder();

  private:
    int& Remembered() { return IsCros() ? crosFolder_ : scanFolder_; }
    void ReadFolders();

    fs::path home_;
    Dialogs& dialogs_;
    std::string kind_ = "Cros";
    std::vector<DirEntry> folders_;
    int folder_ = -1;
    BrowserListing listing_;
    int cell_ = 1;
    int crosFolder_ = 0, scanFolder_ = 0;
};

} // namespace vez
