// One rework of a stored puzzle: the words and definitions of a composed crossword or scanword are
// replaced, deleted or written back into the dictionary, and the document is saved again in place.
// The rework window only shows this state and forwards keys and clicks to it; every question and
// refusal goes through `Dialogs`.
//
// The document's words are kept beside its grid: a replacement writes its letters into the grid,
// and a save is refused while a placed word disagrees with the letters of the grid (a document
// written with a hole in a word, whose crossing word was then replaced), since the file keeps only
// the grid and a reader would rebuild another word from it.
#pragma once

#include "dictionary/DictCheck.h"
#include "model/DocLibrary.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "rework/RepeatIndex.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

enum class ReworkDir { Across, Down };

struct WordRef {
    int number = 0;
    ReworkDir dir = ReworkDir::Across;
    bool operator==(const WordRef&) const = default;
};

// One word place of the document.
struct ReworkSlot {
    int number = 0;
    ReworkDir dir = ReworkDir::Across;
    int col = 0, row = 0, len = 0;
    std::string word; // the placed letters; empty for an empty slot
    // The definition line: "." an empty slot, "-" or "- " a word without a definition, else the
    // definition (a trailing space marks a word shown in quotes).
    std::string def;

    bool Empty() const { return def == "."; }
    bool HasDefinition() const { return !Empty() && def != "-" && def != "- "; }
    bool Quoted() const { return !def.empty() && def.back() == ' '; }
};

// Suggestions beyond this many are left out, with a message asking for a crossing word.
inline constexpr std::size_t kMaxSuggestions = 20000;

// A dictionary word that fits the current slot.
struct Suggestion {
    std::string word;
    std::string definition; // as stored, quote marker included
    int repeats = 0;
    std::string text; // the row as listed
};

// The repeats table of one word: the cells of an 11 x 11 table, column n mod 10 + 1 and row
// n div 10 + 1 for document n.
struct RepeatTable {
    int currentNumber = 0;
    std::vector<int> numbers; // the documents holding the word, one per use
    static int Column(int number) { return number % 10 + 1; }
    static int Row(int number) { return number / 10 + 1; }
};

enum class ReworkOutcome {
    Unchanged, // nothing to do
    Changed,   // applied
    Refused,   // a message said why; nothing changed
    Deleted,   // the word field was empty: the word was deleted
};

enum class ReworkSave {
    Cancelled, // Cancel, or a refusal: the window stays open
    Declined,  // No: the window closes (after its close question)
    Saved,     // written; the window closes without a question
    Failed,    // the failure was shown; the window stays open and the file is as it was
};

class Rework {
  public:
    struct Env {
        fs::path home;
        Dialogs& dialogs;
        TDictStats& stats;
        std::function<bool()> onlyCyrillic; // the OnlyCirillic setting; empty: on
    };
    explicit Rework(Env env);

    // Builds the repeat index of the document's folder, then loads the document. False with the
    // message shown when a document of the folder or the document itself cannot be read; the
    // rework then stays without a document.
    bool Open(std::string_view kind, const DocPick& pick, const RepeatIndex::Progress& progress = {});
    bool IsOpen() const { return open_; }
    void CloseDocument();
    bool IsCros() const { return kind_ == "Cros"; }
    // The document's file name in upper case, as the caption and the questions show it.
    const std::string& DocName() const { return docName_; }
    int DocNumber() const { return number_; }
    const RepeatIndex& Repeats() const { return index_; }
    // Another document of the folder holds words: the repeats button is shown.
    bool HasRepeatsButton() const { return index_.HasWordsOutside(number_); }

    // ---- Grid and words ----
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    unsigned char Cell(int col, int row) const { return cell_[col][row]; }
    const std::vector<ReworkSlot>& Slots() const { return slots_; }
    const ReworkSlot* Find(WordRef ref) const;
    // The cells of a word, first letter first.
    std::vector<std::pair<int, int>> CellsOf(WordRef ref) const;
    int HeaderTotal() const { return hCount_ + vCount_; }

    // ---- Selection ----
    WordRef Current() const { return current_; }
    WordRef Previous() const { return previous_; }
    bool Select(WordRef ref);
    // The word a click on the cell selects: the across word through it, or the down word when the
    // current word is an across word and the cell has one.
    std::optional<WordRef> WordAtCell(int col, int row) const;
    // The next (+1) or previous (-1) number with a word in `dir`, wrapping around.
    std::optional<WordRef> Step(ReworkDir dir, int delta) const;

    // ---- Texts of the window ----
    std::vector<std::string> ListRows() const; // the word list, in number order, across before down
    // The whole puzzle as a table of three columns: a header row ("№", or "Длина" in a scanword, and
    // "ПО ГОРИЗОНТАЛИ:"), a row per across word (its number, or in a scanword the length of its shown
    // definition; the word; the definition shown), an empty row, "ПО ВЕРТИКАЛИ:" and the down words
    // likewise. An empty slot leaves the word empty, "." and "-" leave the definition empty.
    std::vector<std::array<std::string, 3>> WholeListRows() const;
    int ListRowOf(WordRef ref) const;
    std::optional<WordRef> RefOfRow(int row) const;
    int WordsLeft() const;
    int DefinitionsLeft() const;
    std::array<std::string, 3> StatusPanels() const;
    std::string WordFieldText() const;       // the current word
    std::string DefinitionFieldText() const; // its definition trimmed; empty for "." and "-"
    // The word field after typing, lowered: a text with "*" is emptied; with OnlyCirillic every character
    // below "а" other than "ё" is dropped.
    std::string FilterWordField(std::string_view text) const;
    // The letters a word must keep: those of placed crossing words, "*" elsewhere.
    std::string Mask(WordRef ref) const;
    // The repeats table of the current word; nullopt when it is in no other document.
    std::optional<RepeatTable> CurrentRepeatTable() const;

    // Quote mode of the word field.
    bool Quoted() const { return quoted_; }
    void SetQuoted(bool q) { quoted_ = q; }
    // The quote mode the current word's stored definition gives.
    void QuoteFromCurrent();

    // ---- Edits ----
    // Enter in the word field (`fromWordField`) or before a definition edit.
    ReworkOutcome ApplyWord(std::string_view typed, bool fromWordField);
    // Enter in the definition field: the word field first, then the definition, then the
    // dictionary write-back. `definitionField` receives what the field shows afterwards.
    ReworkOutcome ApplyDefinition(std::string_view wordField, std::string& definitionField);
    void DeleteCurrent();
    // Ctrl+F8, after its question.
    bool Clear();
    // F3: the dictionary words that fit the current slot, sorted; a message when none fits, or
    // when more than kMaxSuggestions fit (the first of them are listed).
    std::vector<Suggestion> Suggest();
    bool TakeSuggestion(const Suggestion& s);

    // ---- Saving and closing ----
    // Why the document cannot be written as it stands (Windows-1251), or empty.
    std::string CrossingFault() const;
    // The document as it would be written now.
    std::string DocumentText() const;
    ReworkSave Save();
    // The close question; true when the window may close.
    bool ConfirmClose();

  private:
    ReworkSlot* FindMut(WordRef ref);
    int SlotIndex(WordRef ref) const;
    bool PlacedCrossing(const ReworkSlot& s, int pos) const;
    bool RepeatsInDocument(std::string_view word, WordRef except) const;
    void PutWord(ReworkSlot& s, const std::string& word);
    std::string RowText(const ReworkSlot& s) const;
    std::string KindText(const char* cros, const char* scan) const;

    Env env_;
    bool open_ = false;
    std::string kind_ = "Cros";
    DocPick pick_;
    std::string docName_;
    int number_ = 0;
    RepeatIndex index_;
    int cols_ = 0, rows_ = 0, hCount_ = 0, vCount_ = 0;
    std::string title_;
    std::array<std::array<unsigned char, 42>, 42> cell_{};
    // Slot index through each cell, per direction; -1 none.
    std::array<std::array<int, 42>, 42> across_{}, down_{};
    std::vector<ReworkSlot> slots_; // in number order, an across slot before the down slot of its number
    WordRef current_, previous_;
    bool quoted_ = false;
};

} // namespace vez
