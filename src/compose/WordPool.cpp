#include "compose/WordPool.h"

#include "dictionary/DictFile.h"
#include "platform/Text.h"

#include <unordered_set>

namespace vez {

std::size_t TWordPool::Bytes() const {
    std::size_t n = sizeof(*this);
    for (const auto& p : pools_) n += p.capacity() * sizeof(PoolRecord);
    return n;
}

void TWordPool::Add(int len, std::string_view word) {
    PoolRecord r;
    for (int k = 0; k < len; ++k) r.b[k] = static_cast<unsigned char>(word[k]);
    pools_[len].push_back(r);
}

std::string PoolLoadError(int len, ReadError why) {
    std::string text = ru("Ошибка доступа к файлу\r\nсловаря \"Dict.") + std::to_string(len) + "\" !";
    // A pipe, a device or a huge file in place of the dictionary file: say so, since the file
    // itself opens fine and the user would look for the fault elsewhere.
    if (auto line = ReadRefusalLine(why, kMaxDictFileBytes); !line.empty()) text += "\r\n" + line;
    return text;
}

namespace {

PoolsResult ReadPools(const fs::path& home, const std::array<bool, kMaxWordLen + 1>& wanted,
                      const std::function<void(int)>& afterLength) {
    PoolsResult res;
    for (int len = kMinDictLen; len <= kMaxWordLen; ++len) {
        if (!wanted[len]) continue;
        ReadError why = ReadError::None;
        auto entries = ReadDictEntries(DictPath(home, len), &why);
        if (!entries) {
            res.error = PoolLoadError(len, why);
            return res;
        }
        // Words of one length can only equal words of the same length, so one set per length
        // gives the same "first occurrence wins" as a table shared across lengths.
        std::unordered_set<std::string_view> seen;
        seen.reserve(entries->size());
        for (const TDictEntry& e : *entries) {
            if (e.word.size() < 2) {
                res.error = PoolLoadError(len);
                return res;
            }
            // A word with a byte that is not a letter ('*', '.', a digit) would put a grid code into
            // the grid; the dictionary check refuses it, and the pool never takes it either.
            if (static_cast<int>(e.word.size()) != len || !IsWordText(e.word)) continue;
            if (seen.insert(e.word).second) res.pools.Add(len, e.word);
        }
        res.pools.Trim(len);
        if (afterLength) afterLength(len);
    }
    return res;
}

} // namespace

PoolsResult BuildPools(const fs::path& home, const SlotTable& slots,
                       const std::function<void(int)>& afterLength) {
    std::array<bool, kMaxWordLen + 1> wanted{};
    for (int n = 1; n <= SlotCount(slots); ++n)
        if (slots[n].length >= kMinDictLen && slots[n].length <= kMaxWordLen) wanted[slots[n].length] = true;
    return ReadPools(home, wanted, afterLength);
}

PoolsResult BuildAllPools(const fs::path& home) {
    std::array<bool, kMaxWordLen + 1> wanted{};
    for (int len = kMinDictLen; len <= kMaxWordLen; ++len)
        wanted[len] = true;
    return ReadPools(home, wanted, {});
}

} // namespace vez
