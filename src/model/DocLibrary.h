// The library of stored puzzles as the picker shows it: the folders of CROS or SCAN, the documents
// of one folder with their numbering repaired, and the list of documents whose answers are drawn
// together.
//
// Listing a folder also repairs numbering that went wrong: one-digit numbers get their two-digit
// form, and a complete and an incomplete document with the same number are separated, the
// incomplete one moving to the first free number. The repair parks files under temporary numbers
// (101 … 199 for complete documents, 201 … 299 for incomplete ones) and then gives each the first
// number 1 … 99 that neither form uses. Every rename refuses to replace an existing file, so a
// repair can leave a file under a temporary number but never loses one; a file left parked is
// listed under that number.
#pragma once

#include "platform/Files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// One stored document as the picker hands it back.
struct DocPick {
    std::string folder;   // library folder name, Windows-1251, as listed (upper case)
    std::string fileName; // e.g. "лето.05", Windows-1251
    fs::path path;        // the file on disk
};

// The sub-folders of CROS ("Cros") or SCAN (any other kind), sorted as the user reads them
// (letters without regard to case, Ё beside Е); empty when the library does not exist.
std::vector<DirEntry> ListLibraryFolders(const fs::path& home, std::string_view kind);

struct LibraryDoc {
    std::string name; // file name, Windows-1251
    fs::path path;
    int number = 0;
    bool marked = false; // the name ends in '-': an incomplete crossword or an unedited scanword
};

struct FolderListing {
    std::vector<LibraryDoc> docs; // by number, then name
    int nextNumber = 1;           // 1 + the largest number seen
    std::string baseName;         // the part before the first '.' of the last document
    int renamed = 0;              // files the repair gave another name
};

// The documents of `folderPath` (the library folder named `folder`): files whose name has a digit
// after its first '.', that do not end in '.', and that are not empty; marked ones only with
// `withMarked`. The folder's numbering is repaired first (see above).
FolderListing ListFolderDocs(const fs::path& folderPath, std::string_view folder, bool withMarked);

// Documents whose answers are drawn together, at most 12, belonging to one mode.
inline constexpr int kMaxAnswers = 12;
struct AnswersList {
    std::vector<std::string> entries; // file names "лето.05"; the folder is the base name in upper case
    bool cros = true;                 // the mode the entries belong to

    // Empties the list when it belongs to the other mode, and takes the given mode.
    void KeepForMode(std::string_view kind);
    // Adds the entry, or removes it when it is listed; false when it was not listed and the list is
    // full.
    bool Toggle(const std::string& fileName);
    bool Contains(const std::string& fileName) const;
};

// The document an answers list entry names: the folder is the entry's text before its first '.',
// in upper case.
DocPick AnswersEntryDoc(const fs::path& home, std::string_view kind, const std::string& fileName);

} // namespace vez
