/*
 * Maps kinds, folders and numbers to library paths and file names, and reads document numbers back
 * out of names. It also turns a composition into document text. WriteDoc first checks the words
 * against the grid with DocWordsMismatch. It then builds the text with BuildDocText: a DocHeader
 * line, the grid rows, then definitions that a DefinitionFinder looks up. The text goes to
 * AtomicRewrite under the name DocIsMarked selects.
 */
#include "model/Document.h"

#include "dictionary/DictFile.h"
#include "platform/Text.h"

#include <cstdio>
#include <map>

namespace vez {

fs::path LibraryPath(const fs::path& home, std::string_view kind) {
    return home / (IsCrossword(std::string(kind)) ? "CROS" : "SCAN");
}

fs::path LibraryPromtPath(const fs::path& home, std::string_view kind) {
    return LibraryPath(home, kind) / "promt";
}

std::string DocFileName(std::string_view folder, int number, bool marked) {
    std::string name = LowerCase(folder) + '.';
    // Folder "ЛЕТО", number 5, marked gives "лето.05-"; numbers from 10 up are written as they
    // are.
    if (number < 10) name += '0';
    name += std::to_string(number);
    if (marked) name += '-';
    return name;
}

fs::path LibraryFolderPath(const fs::path& home, std::string_view kind, std::string_view folder) {
    const fs::path lib = LibraryPath(home, kind);
    const fs::path utf8 = lib / NameToPath(folder);
    // One ec serves both checks; an error in either reads as false, which leaves the UTF-8 path.
    std::error_code ec;
    // A folder copied from Windows may carry its name in Windows-1251 bytes, as listed.
    if (!fs::exists(utf8, ec) && fs::is_directory(lib / std::string(folder), ec))
        return lib / std::string(folder);
    return utf8;
}

fs::path DocPath(const fs::path& home, std::string_view kind, std::string_view folder, int number,
                 bool marked) {
    return LibraryFolderPath(home, kind, folder) / NameToPath(DocFileName(folder, number, marked));
}

std::optional<int> DocNumberOfName(std::string_view name) {
    // "лето.05-" gives 5. "лето." and "лето.-" give nullopt, and so does "a.b.7", because the
    // digits start right after the first '.'.
    if (name.empty() || name.back() == '.') return std::nullopt;
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view digits = name.substr(dot + 1);
    if (!digits.empty() && digits.back() == '-') digits.remove_suffix(1);
    if (digits.empty()) return std::nullopt;
    constexpr int kSaturated = 1000000; // beyond any real number, still "full"
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // Clamping at each step keeps n * 10 + 9 at most 10000009, well inside int, so a 20-digit
        // number reads as 1000000 instead of overflowing.
        n = std::min(kSaturated, n * 10 + (ch - '0'));
    }
    return n;
}

int NextDocNumber(const fs::path& folderPath) {
    int largest = 0;
    // Every entry with a document name counts, directories and marked files included.
    for (const auto& e : ListDir(folderPath))
        if (auto n = DocNumberOfName(e.name)) largest = std::max(largest, *n);
    return largest + 1;
}

std::string DocHeader(bool complete, int width, int height, int acrossCount, int downCount) {
    char buf[64];
    // A complete 15×15 grid with 30 across and 28 down gives "AS 15 15 30  28  ", 17 characters;
    // wider numbers push later columns right. 64 bytes hold four full ints, so nothing is cut.
    std::snprintf(buf, sizeof buf, "AS%c%-3d%-3d%-4d%-4d", complete ? ' ' : '.', width, height, acrossCount,
                  downCount);
    return buf;
}

char ScanCellChar(std::uint8_t code, char gridCell) {
    // A letter cell shows the grid's letter, or kEmptyCell when the grid holds no letter there;
    // every other code maps to one fixed document character.
    if (IsScanLetterCode(code)) return IsLetterCode(gridCell) ? gridCell : kEmptyCell;
    switch (code) {
    case 11:
        return '1';
    case 12:
        return '3';
    case 13:
        return '#';
    case 14:
        return '5';
    case 15:
        return '$';
    case 16:
        return '7';
    case 17:
        return '9';
    case 21:
        return '2';
    case 23:
        return '4';
    case 24:
        return '6';
    case 25:
        return '%';
    case 26:
        return '8';
    case 27:
        return '&';
    case 28:
        return '0';
    default:
        return '-'; // outside, and any code a layout should never hold: the row keeps its width
    }
}

bool DocIsMarked(const DocToWrite& doc) {
    // A scanword is always written marked, whatever finished says.
    return !IsCrossword(doc.kind) || !doc.finished;
}

namespace {

std::string Trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    // A string of spaces, or an empty one, gives "".
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Definitions of placed words: the dictionary file of the word's length first (each read once per
// document), then the entries deleted while the composition ran.
class DefinitionFinder {
  public:
    // Both references must outlive the finder; BuildDocText keeps it local to the call that owns
    // them.
    DefinitionFinder(const fs::path& home, const std::vector<std::string>& deleted)
        : home_(home), deleted_(deleted) {}

    // nullopt when the dictionary file cannot be read; "" when the word is found nowhere.
    std::optional<std::string> Find(const std::string& word) {
        const int len = static_cast<int>(word.size());
        auto it = files_.find(len);
        if (it == files_.end()) {
            // A failed read is not cached, so a later word of the same length would try the file
            // again.
            auto entries = ReadDictEntries(DictPath(home_, len));
            if (!entries) return std::nullopt;
            it = files_.emplace(len, std::move(*entries)).first;
        }
        // The dictionary wins over the deleted entries, and the first matching entry in file order
        // gives the definition.
        for (const auto& e : it->second)
            if (e.word == word) return e.definition;
        for (const auto& d : deleted_)
            if (Trimmed(std::string_view(d).substr(0, std::min<size_t>(d.size(), kMaxWordLen))) == word)
                return d.size() > kMaxWordLen ? d.substr(kMaxWordLen) : std::string();
        return std::string();
    }

  private:
    const fs::path& home_;
    const std::vector<std::string>& deleted_;
    std::map<int, std::vector<TDictEntry>> files_;
};

} // namespace

std::optional<std::string> BuildDocText(const fs::path& home, const DocToWrite& doc) {
    const bool crossword = IsCrossword(doc.kind);
    TGrat grat = doc.grat;
    // MarkOutside works on the copy, so doc.grat is left unchanged.
    if (crossword) MarkOutside(grat);

    const int total = SlotCount(doc.slots);
    int across = 0;
    // Slots are numbered from 1, and every slot whose dir is not 'H' counts as down.
    for (int i = 1; i <= total; ++i)
        across += doc.slots[i].dir == 'H';

    // Only a finished crossword gets the complete header; a scanword always gets '.'.
    std::string text = DocHeader(crossword && doc.finished, grat.width, grat.height, across, total - across);
    text += "\r\n";
    for (int y = 1; y <= grat.height; ++y) {
        for (int x = 1; x <= grat.width; ++x)
            text += crossword ? grat.at(x, y) : ScanCellChar(doc.layout.at(x, y), grat.at(x, y));
        text += "\r\n";
    }

    DefinitionFinder finder(home, doc.deletedEntries);
    // Two passes put all across definitions before all down ones, each in slot number order.
    for (char dir : {'H', 'V'})
        for (int i = 1; i <= total; ++i) {
            const TWordSlot& s = doc.slots[i];
            if (s.dir != dir) continue;
            if (s.word.empty()) {
                text += ".\r\n";
                continue;
            }
            auto def = finder.Find(s.word);
            // One unreadable dictionary file makes the whole document unwritable.
            if (!def) return std::nullopt;
            // A word without a definition is still a placed word: "-" says so, where an empty
            // line would read as an empty slot.
            text += def->empty() ? std::string("-") : *def;
            text += "\r\n";
        }
    return text;
}

std::string DocWordsMismatch(const DocToWrite& doc) {
    // Slots are checked in number order, and the first problem found is the one reported.
    for (int i = 1; i <= SlotCount(doc.slots); ++i) {
        const TWordSlot& s = doc.slots[i];
        if (s.word.empty()) continue;
        const std::string quoted = "\"" + s.word + "\"";
        if (!IsWordText(s.word))
            return ru("В слове ") + quoted + ru(" есть символ, который не является буквой.");
        // A length that differs fails before any cell is read.
        bool agrees = s.word.size() == s.length;
        // Every cell must lie within 1 … kGratSize-1 on both axes and hold the word's letter at
        // that position; the loop stops at the first cell that differs.
        for (int k = 1; agrees && k <= s.length; ++k) {
            const CellPos c = SlotCell(s, k);
            agrees = c.x >= 1 && c.y >= 1 && c.x < kGratSize && c.y < kGratSize &&
                     doc.grat.at(c.x, c.y) == s.word[static_cast<size_t>(k - 1)];
        }
        if (!agrees) return ru("Слово ") + quoted + ru(" не совпадает с буквами решетки.");
    }
    return {};
}

bool WriteDoc(const fs::path& home, Dialogs& dialogs, const DocToWrite& doc) {
    // Nothing is written for words that disagree with the grid: a reader rebuilds the words from the
    // grid, so such a document would come back as another puzzle, perhaps marked complete.
    const std::string mismatch = DocWordsMismatch(doc);
    // A number outside 1 … 99 fails without building the text, and the dialog then carries no
    // reason line.
    bool ok = mismatch.empty() && doc.number >= 1 && doc.number <= kMaxDocsPerFolder;
    if (ok) {
        auto text = BuildDocText(home, doc);
        // DocIsMarked adds '-' to the name, so a crossword saved unfinished and later finished
        // ends up in two different files.
        ok = text && AtomicRewrite(LibraryPromtPath(home, doc.kind),
                                   DocPath(home, doc.kind, doc.folder, doc.number, DocIsMarked(doc)), *text);
    }
    if (!ok)
        dialogs.Show(ru("Не удалось сохранить ") + ru(IsCrossword(doc.kind) ? "кроссворд." : "сканворд.") +
                         (mismatch.empty() ? std::string() : "\r" + mismatch),
                     ru("Ошибка !"), kBtnOK, kBtnOK, kIconInfo);
    return ok;
}

} // namespace vez
