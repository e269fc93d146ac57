/*
 * Keeps the puzzle picker's folder and document lists and their selections, reading the window
 * code and mode from state_. Open clears everything, then, for codes that list documents, fills
 * the folders and (through ListDocs) the chosen folder's documents. SelectFolder and SelectDoc
 * move the selection, Pick turns it into a DocPick, and the answer and orientation calls write
 * back into state_.
 */
#include "app/PuzzlePicker.h"

#include "platform/Text.h"

namespace vez {

bool PuzzlePicker::ListsDocuments(std::uint8_t code) {
    switch (code) {
    case wc::ReworkPick:
    case wc::SolvePick:
    case wc::FirstPicture:
    case wc::PicturePick:
    case wc::FirstPrint:
    case wc::PrintPick:
    case wc::CollectAnswers:
        return true;
    default:
        return false;
    }
}

void PuzzlePicker::Open() {
    folders_.clear();
    listing_ = {};
    folder_ = doc_ = -1;
    // Codes outside ListsDocuments return here with folder_ and doc_ at -1, so Pick gives nullopt.
    if (!ListsDocuments(state_.windowCode)) return;
    if (Collecting()) state_.answers.KeepForMode(state_.CrosKind);
    folders_ = ListLibraryFolders(state_.programFolder, state_.CrosKind);
    if (folders_.empty()) return;
    int remembered = RememberedFolder();
    // A remembered index past the end, e.g. 4 when the mode now has three folders, falls back to
    // the first folder.
    if (remembered < 0 || remembered >= static_cast<int>(folders_.size())) remembered = 0;
    folder_ = remembered;
    ListDocs();
}

void PuzzlePicker::SelectFolder(int index) {
    if (index < 0 || index >= static_cast<int>(folders_.size())) return;
    folder_ = index;
    RememberedFolder() = index;
    ListDocs();
}

void PuzzlePicker::ListDocs() {
    const DirEntry& f = folders_[folder_];
    // The third argument is true only for the rework pick code.
    listing_ = ListFolderDocs(f.path, f.name, state_.windowCode == wc::ReworkPick);
    // An empty folder leaves doc_ at -1, so Pick still gives nullopt.
    doc_ = listing_.docs.empty() ? -1 : 0;
}

void PuzzlePicker::SelectDoc(int index) {
    // An index out of range is ignored and the previous document stays selected.
    if (index >= 0 && index < static_cast<int>(listing_.docs.size())) doc_ = index;
}

std::optional<DocPick> PuzzlePicker::Pick() {
    if (folder_ < 0 || doc_ < 0) return std::nullopt;
    const LibraryDoc& d = listing_.docs[doc_];
    return DocPick{UpperCase(folders_[folder_].name), LowerCase(d.name), d.path};
}

bool PuzzlePicker::ToggleAnswer(int docIndex) {
    if (docIndex < 0 || docIndex >= static_cast<int>(listing_.docs.size())) return false;
    // The list is handed the current mode before every toggle, as Open does when collecting.
    state_.answers.KeepForMode(state_.CrosKind);
    return state_.answers.Toggle(LowerCase(listing_.docs[docIndex].name));
}

void PuzzlePicker::ClearAnswers() {
    state_.answers.entries.clear();
    doc_ = listing_.docs.empty() ? -1 : 0;
}

void PuzzlePicker::SetLandscape(bool landscape) {
    if (OrientationEnabled()) state_.scanPrintLandscape = landscape;
}

} // namespace vez
