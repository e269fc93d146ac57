// Which documents of one library folder each placed word is in. Puzzles of a folder are published
// together, so the rework window shows beside every word how often it is already used in the other
// documents, and `vezdar-cli repeats` lists the words used more than once.
//
//   RepeatIndex index;
//   if (auto err = index.Load(home, "Cros", ru("ЛЕТО"))) dialogs.ShowMsgBox(err->message);
//   int elsewhere = index.Count(word, /*exceptNumber=*/5); // uses outside document 5
//   bool used = index.IsUsed(word);
//
// The index is built once and never updated: it describes the folder as it was read.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vez {

// One document of the folder.
struct RepeatDoc {
    std::string fileName; // Windows-1251, e.g. "лето.05-"
    int number = 0;
    fs::path path;
};

// A document of the folder that could not be read; the index is then left empty, as counts
// without that document would claim words are new that are not.
struct RepeatLoadError {
    std::string fileName;  // Windows-1251; empty when the folder itself is missing
    std::string reason;    // plain English
    MsgBoxRequest message; // what the rework window shows
};

// A word placed more than once in the folder.
struct RepeatedWord {
    std::string word;       // Windows-1251
    std::vector<int> docs;  // index into Documents(), one per use, in document order
};

class RepeatIndex {
  public:
    // Progress while loading: documents read so far, of `total`.
    using Progress = std::function<void(int done, int total)>;

    // Reads every document of CROS/<folder> (kind "Cros") or SCAN/<folder>. A document is a
    // non-empty file whose name carries a number (DocNumberOfName); words count when their slot
    // holds a word: a definition line longer than one character, or exactly "-".
    std::optional<RepeatLoadError> Load(const fs::path& home, std::string_view kind, std::string_view folder,
                                        const Progress& progress = {});
    // The same over a folder given by path; `folder` only names it in messages.
    std::optional<RepeatLoadError> LoadFolder(const fs::path& folderPath, std::string_view kind,
                                              std::string_view folder, const Progress& progress = {});

    // By number, then name.
    const std::vector<RepeatDoc>& Documents() const { return docs_; }
    // The placed words of document `doc` (index into Documents()), in its number order, across
    // word before down word.
    const std::vector<std::string>& WordsOf(int doc) const { return words_[static_cast<std::size_t>(doc)]; }
    // The document holding each use of the word (index into Documents()), in document order.
    std::span<const int> Uses(std::string_view word) const;
    bool IsUsed(std::string_view word) const { return !Uses(word).empty(); }
    // Uses of the word outside the documents numbered `exceptNumber` (0: none excepted).
    int Count(std::string_view word, int exceptNumber = 0) const;
    // The numbers of the documents holding those uses, one per use.
    std::vector<int> NumbersOf(std::string_view word, int exceptNumber = 0) const;
    // Some document other than those numbered `exceptNumber` holds a word.
    bool HasWordsOutside(int exceptNumber) const;
    // Every word placed more than once in the folder, by word (byte order).
    std::vector<RepeatedWord> Repeated() const;

  private:
    std::vector<RepeatDoc> docs_;
    std::vector<std::vector<std::string>> words_;
    std::unordered_map<std::string, std::vector<int>, StringHash, std::equal_to<>> uses_;
};

} // namespace vez
