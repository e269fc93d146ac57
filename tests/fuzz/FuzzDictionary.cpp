// The dictionary files. The first input byte picks the word length N (2 … 16), the rest is DICT/dict.N
// of a program folder whose other files are empty. Every reader of the dictionary takes it: the
// entry parser, the check, the word pools of the compose window, and an import that merges one entry
// into it; after the import the file still holds every entry it held, plus the new one.
#include "FuzzSupport.h"

#include "compose/WordPool.h"
#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "dictionary/DictMerge.h"
#include "model/Grat.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>

using namespace vez;

namespace {
const fs::path& ScratchHomeWithEmptyDictionary() {
    static const fs::path& home = [] () -> const fs::path& {
        const fs::path& h = fuzz::ScratchHome();
        for (int len = kMinDictLen; len <= kMaxDictLen; ++len) fuzz::PutFile(DictPath(h, len), "");
        return h;
    }();
    return home;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int n = kMinDictLen + data[0] % (kMaxDictLen - kMinDictLen + 1);
    std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path& home = ScratchHomeWithEmptyDictionary();
    fuzz::PutFile(DictPath(home, n), file);

    auto before = ParseDictEntries(file);
    // Blank lines at the end of a file hold no entry; an import may drop them.
    while (!before.empty() && before.back().word.empty() && before.back().definition.empty()) before.pop_back();

    TDictStats stats;
    DictScanResult scan = ScanDictionary(home, stats);
    FUZZ_CHECK(scan.status != kDictMissingFile && scan.status != kDictReadError);
    FUZZ_CHECK(scan.status == kDictOk || scan.status == kDictYoWarning || scan.file == n);
    // A file the check passes holds letters only in its word lines: a '*' or '.' would reach a grid
    // as an empty or blocked cell.
    if (scan.status >= 0)
        for (const auto& e : before) FUZZ_CHECK(IsWordText(e.word));

    // Word pools for one slot of length N.
    TGrat grat = GratFromCells(n, 1, {std::string(static_cast<std::size_t>(n), kEmptyCell)});
    SlotTable slots = FindSlots(grat);
    PoolsResult pools = BuildPools(home, slots);
    (void)pools;

    // An import of one new entry keeps every entry that was there.
    std::string word = ru("ъ") + std::string(static_cast<std::size_t>(n - 1), ru("ы")[0]);
    TDictEntry added{word, "Fuzz"};
    DictMergeResult merged = MergeIntoDictionary(home, {added});
    auto after = ReadDictEntries(DictPath(home, n));
    FUZZ_CHECK(after.has_value());
    if (merged.Ok()) {
        for (const auto& e : before)
            FUZZ_CHECK(std::any_of(after->begin(), after->end(), [&](const TDictEntry& a) {
                return a.word == e.word && a.definition == e.definition;
            }));
        FUZZ_CHECK(std::any_of(after->begin(), after->end(), [&](const TDictEntry& a) {
            return a.word == added.word && a.definition == added.definition;
        }));
    } else {
        FUZZ_CHECK(ReadFileBytes(DictPath(home, n)) == std::string(file));
    }
    fuzz::PutFile(DictPath(home, n), "");
    return 0;
}
