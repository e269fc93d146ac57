// The puzzle picker's state and decisions: which window codes fill its lists, the folder remembered
// per mode, what a pick needs, collecting the answers list and the print orientation. The window
// (PuzzlePickerDialog) shows this state and forwards clicks and keys.
#pragma once

#include "app/AppState.h"
#include "model/DocLibrary.h"

#include <optional>
#include <string>
#include <vector>

namespace vez {

class PuzzlePicker {
  public:
    explicit PuzzlePicker(AppState& state) : state_(state) {}

    // Opening for the current window code and mode: the folders of the mode's library, the
    // remembered folder (or the first) with its documents, the first document selected. Codes that
    // pick no document leave both lists empty.
    void Open();
    static bool ListsDocuments(std::uint8_t windowCode);

    const std::vector<DirEntry>& Folders() const { return folders_; }
    const std::vector<LibraryDoc>& Docs() const { return listing_.docs; }
    int FolderIndex() const { return folder_; }
    int DocIndex() const { return doc_; }
    // Another folder: remembered for the mode, its documents listed with the first one selected.
    void SelectFolder(int index);
    void SelectDoc(int index);

    // A pick needs a selected folder and document; the result, whose folder is in upper case and
    // file name in lower case.
    std::optional<DocPick> Pick();

    // Collecting the answers list (window code 160); opening in another mode than the list's empties
    // it.
    bool Collecting() const { return state_.windowCode == wc::CollectAnswers; }
    // Adds the document to the answers list or removes it; false when the list is full.
    bool ToggleAnswer(int docIndex);
    const AnswersList& Answers() const { return state_.answers; }
    // Empties the answers list and selects the first document.
    void ClearAnswers();

    // The print group (window code 99): shown, whether the orientation can be chosen, and the
    // orientation. A crossword prints portrait; a scanword takes the remembered orientation.
    bool PrintGroupVisible() const { return state_.windowCode == wc::PrintPick; }
    bool OrientationEnabled() const { return PrintGroupVisible() && !state_.IsCros(); }
    bool Landscape() const { return OrientationEnabled() && state_.scanPrintLandscape; }
    void SetLandscape(bool landscape);

    // 1 + the largest document number of the listed folder, and its base name.
    int NextNumber() const { return listing_.nextNumber; }
    const std::string& BaseName() const { return listing_.baseName; }

  private:
    void ListDocs();
    int& RememberedFolder() { return state_.IsCros() ? crosFolder_ : scanFolder_; }

    AppState& state_;
    std::vector<DirEntry> folders_;
    FolderListing listing_;
    int folder_ = -1;
    int doc_ = -1;
    int crosFolder_ = 0;
    int scanFolder_ = 0;
};

} // namespace vez
