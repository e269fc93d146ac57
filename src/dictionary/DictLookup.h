// Looking words up in the dictionary: the order of the word list, Find (one word), Mask (a part of
// a word or of a definition), the choice of the selected row and the list of words waiting for a
// definition. Every lookup reads the files afresh, so changes made elsewhere are always seen.
#pragma once

#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// A whole dictionary file in one read (regular files only); nullopt when it cannot be read, with
// `missing` set when it does not exist.
std::optional<std::string> ReadDictText(const fs::path& p, bool* missing = nullptr);

// ---- List order ----

// Compares two texts the way the word list sorts them: without regard to case, punctuation and
// digits before Latin letters, Latin before Cyrillic, "ё" right after "е". <0, 0, >0.
int DictCollate(std::string_view a, std::string_view b);

// Orders entries as every word list shows them: by first letter (a first byte below "а", that is
// "ё", goes with "ж"), then by word, a word spelled with "ё" after the same word with "е", plain
// entries of a word before its quoted ones, then by definition.
void SortDictList(std::vector<TDictEntry>& rows);
// The sort every list of the dictionary windows shares: by a bucket, then by DictCollate of a key,
// rows equal in both keeping their order. Each row's bucket and key are computed once.
void SortByBucketAndKey(std::vector<TDictEntry>& rows, const std::function<int(const TDictEntry&)>& bucket,
                        const std::function<std::string(const TDictEntry&)>& key);

// The word as the list shows it: between apostrophes for a quoted entry.
std::string ShownWord(const TDictEntry& e);

// ---- Find ----

enum class LookupStatus { Found, NotFound, MissingFile, ReadError, BadInput };

struct LookupResult {
    LookupStatus status = LookupStatus::NotFound;
    std::vector<TDictEntry> entries; // file order
    int file = 0;                    // the dict.N concerned (MissingFile, ReadError)
    std::string error;               // BadInput: why (Windows-1251)
};

// Every entry of dict.N (N = the word's length) whose word line is exactly `word`.
LookupResult FindWord(const fs::path& home, std::string_view word);

// Find's merge: rows of other words stay, the found entries replace those of `word`, ordered.
std::vector<TDictEntry> MergeFound(const std::vector<TDictEntry>& current, const std::vector<TDictEntry>& found,
                                   std::string_view word);

// Every entry whose word begins with `letter` (exactly: "е" does not take "ё"), in list order.
LookupResult ListByLetter(const fs::path& home, char letter);
std::string LetterListCaption(char letter);

// ---- Mask ----

// A mask over words: a part of a word, letters а … я and ё; "?" stands for any one letter and "*"
// for any run of letters (also none). A mask of letters alone is a plain part of a word.
struct WordMask {
    std::string pattern; // Windows-1251, as given (upper-case letters already lowered)
    bool Matches(std::string_view word) const;
};

// The mask from a typed text: upper-case Russian letters are lowered; any other byte than the
// letters and the two wildcards, an empty mask or one of a single letter other than "ё" is refused
// with the reason in `error`.
std::optional<WordMask> ParseWordMask(std::string_view cp1251, std::string* error);

// A definition mask is a plain part of a definition, compared without regard to case. Refused:
// empty, control characters, one Russian letter or space (too common to search for; "Ё", "ё", "Ъ",
// "ъ", digits and punctuation alone are accepted).
bool CheckDefinitionMask(std::string_view cp1251, std::string* error);

// Every entry of dict.2 … dict.16 whose word matches (file order). Missing file: status MissingFile
// and the files before it are not reported.
LookupResult MaskWords(const fs::path& home, const WordMask& mask);
// Every entry whose definition contains `text`, both lowered.
LookupResult MaskDefinitions(const fs::path& home, std::string_view text);
// Only the number of matches, without building the list.
LookupResult CountMask(const fs::path& home, const WordMask* words, std::string_view definitionText,
                       std::size_t* count);

// ---- Messages ----

MsgBoxRequest MissingDictMessage(int n, int icon);             // "НЕТ словаря "Dict.N""
MsgBoxRequest WordNotFoundMessage(std::string_view word);      // Find found nothing
MsgBoxRequest WordMaskNotFoundMessage(std::string_view mask);  // word mask found nothing
MsgBoxRequest DefinitionMaskNotFoundMessage(std::string_view mask);
MsgBoxRequest ShortWordMaskMessage(std::string_view mask);     // one letter on the word field
MsgBoxRequest ShortDefinitionMaskMessage(std::string_view mask);
// Caption of the word list after a mask.
std::string WordMaskCaption(std::string_view mask);
std::string DefinitionMaskCaption(std::string_view mask);

// ---- Selected row ----

// The row to select for `word`: its first row (or the row of its homonym whose definition equals
// `definitionField`, trimmed), else the row sharing the longest leading part with it, else
// `fallback` (-1: the last row). -1 when the list is empty.
int SelectRow(const std::vector<TDictEntry>& rows, std::string_view word, std::string_view definitionField,
              int fallback);

// ---- Words waiting for a definition (dict.1) ----

std::vector<std::string> ReadWaitingWords(const fs::path& home);
// Removes every line equal to `word`; dict.1 is deleted when it is left empty. False when the
// file could not be rewritten (it is then unchanged).
bool RemoveWaitingWord(const fs::path& home, std::string_view word);

} // namespace vez
