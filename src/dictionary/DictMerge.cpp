/*
 * Merges imported entries into DICT/dict.2 … dict.16. The entries are first sorted into one
 * LengthBatch per word length and deduplicated by word and definition. Then, under the program
 * folder lock, every file is read and checked, and its new content is planned in memory. Only
 * after all fifteen plans succeed are the files replaced, one by one, through AtomicRewrite.
 * DictMergeResult carries the per-length counts, which MergeSummary turns into a printed table.
 */
#include "dictionary/DictMerge.h"

#include "platform/FolderLock.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace vez {

namespace {

// Key of one word/definition pair. The newline separator keeps "ab" + "c" apart from "a" + "bc".
std::string PairKey(std::string_view word, std::string_view def) {
    std::string k(word);
    k += '\n';
    k += def;
    return k;
}

std::string FileName(int n) {
    return "DICT/dict." + std::to_string(n);
}

// New entries of one length, grouped by word in the order the words first came.
struct LengthBatch {
    // Holds the words in order of their first new entry. defs holds each word's definitions in
    // arrival order, and seen holds every pair already taken.
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<std::string>> defs;
    std::unordered_set<std::string> seen;
    void Add(const TDictEntry& e) {
        // A repeated pair is dropped: (ab,x), (cd,y), (ab,x), (ab,z) gives order ab, cd with ab →
        // x, z.
        if (!seen.insert(PairKey(e.word, e.definition)).second) return;
        auto [it, isNew] = defs.try_emplace(e.word);
        if (isNew) order.push_back(e.word);
        it->second.push_back(e.definition);
    }
};

void AppendEntry(std::string& out, std::string_view word, std::string_view def) {
    out.append(word).append("\r\n").append(def).append("\r\n");
}

} // namespace

// Sums only the lengths kMinDictLen … kMaxDictLen; the array slots below them stay unused.
int DictMergeResult::TotalWords() const {
    int t = 0;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n)
        t += words[static_cast<size_t>(n)];
    return t;
}

int DictMergeResult::TotalAdded() const {
    int t = 0;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n)
        t += added[static_cast<size_t>(n)];
    return t;
}

DictMergeResult MergeIntoDictionary(const fs::path& home, const std::vector<TDictEntry>& entries) {
    DictMergeResult r;
    // The batch index is the word's byte length, so the array needs kMaxDictLen + 1 slots.
    std::array<LengthBatch, kMaxDictLen + 1> batches;
    // Any entry out of range stops the merge before the lock is taken or any file is touched.
    for (const auto& e : entries) {
        if (e.word.size() < static_cast<size_t>(kMinDictLen) ||
            e.word.size() > static_cast<size_t>(kMaxDictLen) || e.definition.empty()) {
            r.error = "an imported entry is not a dictionary entry";
            return r;
        }
        batches[e.word.size()].Add(e);
    }

    // The lock is taken before the first read, so no other writer can change a file between
    // reading it and replacing it.
    ProgramFolderLock lock(home);
    if (!lock) {
        r.busy = true;
        r.error = "another copy of the program is writing into the program folder";
        return r;
    }
    const fs::path folder = DictFolder(home);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        r.error = "DICT is not a folder";
        return r;
    }

    // Plan every file first, so that a problem with any of them leaves all of them untouched.
    std::vector<std::pair<int, std::string>> rewrites;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        const auto& batch = batches[static_cast<size_t>(n)];
        const fs::path file = DictPath(home, n);
        const bool exists = fs::exists(file, ec);
        std::string bytes;
        if (exists) {
            ReadError why = ReadError::None;
            auto read = ReadFileBytes(file, kMaxDictFileBytes, &why);
            if (!read) {
                r.error = FileName(n) + " " + ReadErrorText(why);
                return r;
            }
            bytes = std::move(*read);
        }
        std::vector<std::string_view> lines;
        ForEachLine(bytes, [&](std::string_view l) { lines.push_back(l); });
        // Trailing empty lines are ignored; what remains must pair each word line with its
        // definition line.
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        if (lines.size() % 2 != 0) {
            r.error = FileName(n) + " ends with a word without a definition";
            return r;
        }

        std::unordered_set<std::string> present;
        // Maps a word to the index of its first entry, since try_emplace keeps the first. The
        // views point into bytes, which lives until this length's content is built.
        std::unordered_map<std::string_view, size_t> firstEntry;
        for (size_t k = 0; k < lines.size(); k += 2) {
            present.insert(PairKey(lines[k], lines[k + 1]));
            firstEntry.try_emplace(lines[k], k / 2);
        }

        std::unordered_map<size_t, std::vector<const std::string*>> before; // entry index → new definitions
        // Keeps the word for each such entry index. Both maps point into batches, which live until
        // the merge returns.
        std::unordered_map<size_t, const std::string*> beforeWord;
        std::string appended;
        int added = 0, distinct = 0, total = 0;
        for (const auto& word : batch.order) {
            ++distinct;
            auto known = firstEntry.find(word);
            for (const auto& def : batch.defs.at(word)) {
                ++total;
                // A pair already in the file counts in total but is not added.
                if (present.contains(PairKey(word, def))) continue;
                ++added;
                if (known != firstEntry.end()) {
                    before[known->second].push_back(&def);
                    beforeWord[known->second] = &word;
                } else {
                    AppendEntry(appended, word, def);
                }
            }
        }
        r.words[static_cast<size_t>(n)] = distinct;
        r.entries[static_cast<size_t>(n)] = total;
        r.added[static_cast<size_t>(n)] = added;
        // An existing file with nothing new is left as it is. A missing one is still planned, even
        // when empty, so every file exists afterwards.
        if (exists && added == 0) continue;

        std::string content;
        content.reserve(bytes.size() + appended.size() + 64);
        // New definitions of a known word go, in import order, before its first entry. A file with
        // (w,a), (w,b) and an import of (w,c), (w,d) becomes c, d, a, b; new words follow all old
        // lines.
        for (size_t k = 0; k < lines.size(); k += 2) {
            if (auto it = before.find(k / 2); it != before.end())
                for (const std::string* def : it->second)
                    AppendEntry(content, *beforeWord.at(k / 2), *def);
            AppendEntry(content, lines[k], lines[k + 1]);
        }
        content += appended;
        // The limit is checked on the planned content, so a file that would grow too large stops
        // the merge before any file is written.
        if (content.size() > kMaxDictFileBytes) {
            // Every reader refuses a file that large; better no import than a dictionary nobody reads.
            r.error = FileName(n) + " would grow beyond " + std::to_string(kMaxDictFileBytes / kMiB) + " MB";
            return r;
        }
        rewrites.emplace_back(n, std::move(content));
    }

    // Nothing has been written before this point. A failing write stops here, with the files
    // before it already replaced and the later ones untouched.
    fs::create_directories(folder, ec);
    for (const auto& [n, content] : rewrites) {
        if (!AtomicRewrite(DictPath(home, n), content)) {
            r.error = "cannot write " + FileName(n);
            return r;
        }
    }
    return r;
}

std::string MergeSummary(const DictMergeResult& r) {
    std::string out = "length    words  entries    added\n";
    char line[80];
    // The entries column total is summed here, since DictMergeResult offers totals only for words
    // and added.
    int entries = 0;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        auto i = static_cast<size_t>(n);
        entries += r.entries[i];
        // Each row holds four fields of 6 and 8 characters plus separators, 34 characters for
        // numbers that fit their widths, well within the buffer.
        std::snprintf(line, sizeof line, "%6d %8d %8d %8d\n", n, r.words[i], r.entries[i], r.added[i]);
        out += line;
    }
    std::snprintf(line, sizeof line, " total %8d %8d %8d\n", r.TotalWords(), entries, r.TotalAdded());
    out += line;
    return out;
}

} // namespace vez
