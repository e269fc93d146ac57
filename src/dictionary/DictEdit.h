// Adding and deleting words, homonyms and definitions: the Add and Delete commands of the
// dictionary window (and of vezdar-cli), with their questions and messages through `Dialogs`.
//
// Every change replaces the whole file it touches through a temporary file and one rename (a new word is
// not appended in place), so a failure or a kill at any moment leaves the old or the new file,
// whole. A file whose entries are out of step on disk (a word line of the wrong length, a word
// without its definition at the end) is not written at all: a change would pair words with the
// wrong definitions.
#pragma once

#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// Cleans a typed definition (spacing around punctuation, stray control characters, a capital
// first letter). A result ending in three spaces is no usable definition.
std::string NormalizeDefinition(std::string s);

// Digits in groups of three, joined by no-break spaces ("12 345"), as sizes and shortfalls are shown.
std::string GroupThousands(std::uintmax_t v);

// Keeps the counters in step with one change: d and e are the changes of distinct words and of
// entries (-1, 0, +1 for d; any for e). The two maxima are recomputed from their ranges.
void UpdateStats(TDictStats& stats, std::string_view word, int d, int e);

// The word as Add stores it: trimmed, Russian capitals lowered, "ё" as "е". Empty when it is no
// word of 2 … 16 letters а … я; then `error` says why (nothing for a text under two characters,
// which the window answers by focusing the field).
std::string PrepareWord(std::string_view typed, std::string* error);

// Why dict.N cannot be changed safely, or empty: its entries are read in step (every word line N
// long, no word without a definition at the end).
std::string DamagedDictReason(std::string_view fileText, int n);

// Match status of Add and Delete.
inline constexpr int kMatchNone = 0;        // the word has no entry
inline constexpr int kMatchSame = 1;        // an entry with exactly the definition
inline constexpr int kMatchStoredQuoted = 2; // stored = typed + quote marker
inline constexpr int kMatchStoredPlain = 3;  // stored + quote marker = typed
inline constexpr int kMatchOther = -1;       // entries, none matching

struct DictEditEnv {
    fs::path home;
    Dialogs& dialogs;
    TDictStats& stats;
    // Set while a compose window is open: entries removed then are kept here for its writer.
    std::vector<std::string>* deletedEntries = nullptr;
    // Free bytes on the dictionary's file system; empty: asked of the system (0 there means unknown
    // and is not checked).
    std::function<std::uintmax_t(const fs::path&)> freeSpace;
};

enum class EditOutcome {
    Done,      // the dictionary (or dict.1) was changed
    Stopped,   // refused, cancelled or nothing to do; a message was shown where there is one
    BadInput,  // the word or definition is unusable; `error` holds the reason
    Failed,    // a file could not be read or written; the dictionary is as it was
};

struct EditResult {
    EditOutcome outcome = EditOutcome::Stopped;
    int status = kMatchNone;  // the match status, once the scan ran
    std::string word;         // the word as taken (for the word field)
    std::string definition;   // the definition for the definition field (trimmed)
    bool focusWord = true;    // which field gets the focus afterwards
    bool waitingChanged = false; // dict.1 was changed
    bool damaged = false;     // Failed because the file on disk is out of step
    std::string error;        // BadInput / Failed: the reason (Windows-1251)
};

// Add with the word field, the definition field and the quote mode.
EditResult AddWord(const DictEditEnv& env, std::string_view wordField, std::string_view definitionField,
                   bool quoted);
// Delete of the definition in the definition field (as typed).
EditResult DeleteWord(const DictEditEnv& env, std::string_view wordField, std::string_view definitionField);

// The rework window's write-back of a definition it gave a word (`definition` with its quote
// marker, if any): nothing when an entry of the word already has that definition (trimmed texts
// compared, so the quote marker alone is no new definition); otherwise, after "Новое слово !" or
// "Новое значение слова !" answered Yes, a new word is added at the end of dict.N and a new
// definition directly before the word's first entry. Under the program folder's lock, like Add.
EditResult WriteBackDefinition(const DictEditEnv& env, std::string_view word, std::string_view definition);

// The entry as DeletedEntries keeps it: the word padded to 16 characters, then its definition.
std::string DeletedEntryLine(const TDictEntry& e);

} // namespace vez
