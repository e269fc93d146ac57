/*
 * Lists the library folders and the documents of one folder, and keeps the answers list.
 * ListFolderDocs reads the folder and feeds each document number to a NumberRepair. The repair
 * renames one-digit and clashing files to parking numbers, then moves parked files back onto free
 * numbers. When anything was renamed the folder is listed again. Folder names sort through
 * SortKey, so Ё falls beside Е.
 */
#include "model/DocLibrary.h"

#include "model/Document.h"
#include "platform/Text.h"

#include <algorithm>

namespace vez {
namespace {

// Ordering key of a name as the user reads it: upper case, Ё between Е and Ж.
std::string SortKey(std::string_view name) {
    // Each byte at or above kCyrUpperA is followed by '\0', and Ё becomes Е followed by '\x01'. So
    // "ЕЖ" (Е\0Ж\0) sorts before "Ё" (Е\x01), which sorts before "Ж" (Ж\0).
    std::string key;
    for (unsigned char c : UpperCase(name)) {
        if (c == kUpperYo) {
            key += static_cast<char>(0xC5); // Е
            key += '\x01';
        } else {
            key += static_cast<char>(c);
            if (c >= kCyrUpperA) key += '\0';
        }
    }
    return key;
}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    // 5 gives "05"; 12 stays "12".
    if (n < 10) s.insert(s.begin(), '0');
    return s;
}

bool IsRegularNonEmpty(const fs::path& p) {
    std::error_code ec;
    // On failure file_size reports through ec and returns a value that is not 0, so the final !ec
    // keeps an unreadable file out of the listing.
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

// The renames of one listing of a folder whose base name is `f`.
class NumberRepair {
  public:
    // Every candidate path is <f_>.<suffix> inside dir_. The counters k_ and m_ start just below
    // their parking ranges, 101 … 199 and 201 … 299, and only move upward within one listing.
    NumberRepair(const fs::path& dir, std::string f) : dir_(dir), f_(std::move(f)) {}

    // Called once per listed name. Above 9 only a same-number pair is split, so a parked 101 is
    // left alone. For 5: "05-" is parked when "05" also exists. "5" moves to "05", or is parked as
    // complete when "05" is taken. "5-" moves to "05-", or is parked as marked.
    void ForNumber(int n) {
        if (n > 9) {
            const std::string num = std::to_string(n);
            if (Exists(num) && Exists(num + '-')) Park(num + '-', m_, 299);
            return;
        }
        const std::string two = TwoDigits(n), one = std::to_string(n);
        if (Exists(two) && Exists(two + '-')) Park(two + '-', m_, 299);
        if (Exists(one) && !Move(one, two)) Park(one, k_, 199);
        if (Exists(one + '-') && !Move(one + '-', two + '-')) Park(one + '-', m_, 299);
    }

    // Gives every parked file the first number that neither form uses.
    void PutBack() {
        // Scans the whole parking ranges, not only the numbers this run used, so files left parked
        // by earlier listings come back too. When no number 1 … 99 is free, the file stays parked.
        for (int k = 101; k <= 199; ++k)
            if (Exists(std::to_string(k)))
                if (auto j = FreeNumber()) Move(std::to_string(k), TwoDigits(*j));
        for (int m = 201; m <= 299; ++m)
            if (Exists(std::to_string(m)))
                if (auto j = FreeNumber()) Move(std::to_string(m), TwoDigits(*j) + '-');
    }

    int renamed() const { return renamed_; }

  private:
    fs::path P(std::string_view suffix) const { return dir_ / NameToPath(f_ + '.' + std::string(suffix)); }
    bool Exists(std::string_view suffix) const {
        std::error_code ec;
        return fs::exists(P(suffix), ec);
    }
    bool Move(std::string_view from, std::string_view to) {
        if (!RenameNoReplace(P(from), P(to))) return false;
        MakeWritable(P(to));
        ++renamed_;
        return true;
    }
    // To the next temporary number of the counter that is free (a file left parked by an earlier
    // run keeps its number).
    void Park(std::string_view from, int& counter, int last) {
        // The counter is shared by every Park of this listing, so successive parks take 101, 102,
        // …; once it reaches `last`, the file stays where it is.
        while (counter < last) {
            ++counter;
            if (Exists(std::to_string(counter))) continue;
            if (Move(from, std::to_string(counter))) return;
            if (!Exists(std::to_string(counter))) return; // the rename itself failed
        }
    }
    std::optional<int> FreeNumber() const {
        for (int j = 1; j <= kMaxDocsPerFolder; ++j)
            if (!Exists(TwoDigits(j)) && !Exists(TwoDigits(j) + '-')) return j;
        return std::nullopt;
    }

    fs::path dir_;
    std::string f_;
    int k_ = 100, m_ = 200;
    int renamed_ = 0;
};

} // namespace

std::vector<DirEntry> ListLibraryFolders(const fs::path& home, std::string_view kind) {
    std::vector<DirEntry> out;
    // Only directories count; plain files in the library root are ignored.
    for (auto& e : ListDir(LibraryPath(home, kind)))
        if (e.isDir) out.push_back(std::move(e));
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        const std::string ka = SortKey(a.name), kb = SortKey(b.name);
        // Names that differ only in case share a key, and the raw bytes then decide, so the order
        // does not depend on the listing order.
        return ka != kb ? ka < kb : a.name < b.name;
    });
    return out;
}

FolderListing ListFolderDocs(const fs::path& folderPath, std::string_view folder, bool withMarked) {
    FolderListing result;
    // A repair that moved files is followed by a fresh listing; a few rounds settle any folder, the
    // bound only guards against a file system that keeps changing under us.
    for (int round = 0; round < 4; ++round) {
        FolderListing listing;
        // The base name is lower-cased, the form DocFileName gives file names.
        NumberRepair repair(folderPath, LowerCase(folder));
        int largest = 0;
        for (const auto& e : ListDir(folderPath)) {
            if (e.isDir) continue;
            // Numbers come from every document name, marked or empty files included, so nextNumber
            // steps over them and every clash reaches the repair.
            const std::optional<int> n = DocNumberOfName(e.name);
            if (!n) continue;
            const bool marked = e.name.back() == '-';
            if ((!marked || withMarked) && IsRegularNonEmpty(e.path))
                listing.docs.push_back({e.name, e.path, *n, marked});
            largest = std::max(largest, *n);
            repair.ForNumber(*n);
        }
        repair.PutBack();
        // A file left parked counts too: a folder with a leftover 101 reports nextNumber 102.
        listing.nextNumber = largest + 1;
        // Renames add up over the rounds, while the documents come from the last round only.
        listing.renamed = result.renamed + repair.renamed();
        result = std::move(listing);
        if (repair.renamed() == 0) break;
    }
    std::sort(result.docs.begin(), result.docs.end(), [](const LibraryDoc& a, const LibraryDoc& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    if (!result.docs.empty()) {
        const std::string& last = result.docs.back().name;
        // Taken after sorting, so it is the base name of the highest-numbered document; it stays
        // empty when nothing was listed.
        result.baseName = last.substr(0, last.find('.'));
    }
    return result;
}

void AnswersList::KeepForMode(std::string_view kind) {
    const bool c = kind == "Cros";
    // Switching between Cros and any other kind drops the entries, since they name files of the
    // other library.
    if (c != cros) entries.clear();
    cros = c;
}

bool AnswersList::Contains(const std::string& fileName) const {
    return std::find(entries.begin(), entries.end(), fileName) != entries.end();
}

bool AnswersList::Toggle(const std::string& fileName) {
    if (auto it = std::find(entries.begin(), entries.end(), fileName); it != entries.end()) {
        entries.erase(it);
        return true;
    }
    // Removal always succeeds; only adding beyond kMaxAnswers (12) is refused.
    if (static_cast<int>(entries.size()) >= kMaxAnswers) return false;
    entries.push_back(fileName);
    return true;
}

DocPick AnswersEntryDoc(const fs::path& home, std::string_view kind, const std::string& fileName) {
    // A name without a '.' becomes the folder as a whole.
    const std::string folder = UpperCase(fileName.substr(0, fileName.find('.')));
    return {folder, fileName, LibraryFolderPath(home, kind, folder) / NameToPath(fileName)};
}

} // namespace vez
