// The rewrite of the whole dictionary that gathers the entries of each word (homonyms) and writes
// every "ё" of a word as "е". Files are rewritten one at a time, each through a temporary file and one rename; a stop
// leaves the files before it rewritten and the rest untouched.
#pragma once

#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vez {

// One file's entries regrouped: for each word in order of its first entry, its later entries
// (the last found first), then the first entry. "ё" in words becomes "е"; definitions are copied
// as they are. `distinct` receives the number of different words.
std::vector<TDictEntry> GroupHomonyms(const std::vector<TDictEntry>& entries, std::uint32_t* distinct);

struct RegroupResult {
    bool completed = false;
    int stoppedAt = 0; // the dict.N where it stopped (missing, unreadable, damaged or not writable)
    bool damaged = false; // it stopped at a file whose entries are out of step
    std::uint32_t distinct = 0, entries = 0;
};

// The run after the start questions (both asked when `ask`): files 2 … 16, the progress list
// through `line`, the closing message. `line` also gets the totals.
RegroupResult RunRegroup(const fs::path& home, Dialogs& dialogs, const std::function<void(const std::string&)>& line,
                         bool ask = true);

} // namespace vez
