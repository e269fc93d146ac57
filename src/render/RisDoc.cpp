/*
 * Turns a document's text into a TRisDoc. The first line carries an "AS" mark and a completeness
 * flag, then fixed-column sizes and word counts, then the title. Grid rows follow, then the across
 * definitions, then the down ones. Parsing numbers the words by scanning the grid, builds the
 * per-row outline for the crossword picture and clears field cells for the solve window.
 * LoadRisDoc maps a FOLDER\file name onto a path below CROS or SCAN, LoadRisDocFile reads the
 * bytes and ParseRisDoc parses them. Every failure returns with `doc` empty, and all but the
 * too-short name carry a message box and a reason.
 */
#include "render/RisDoc.h"

#include "platform/Text.h"

#include <charconv>

namespace vez {
namespace {

// Leaves `doc` empty; the caller tells failure apart by `doc` alone.
RisLoadResult Fail(std::string text, std::string caption, std::string reason) {
    RisLoadResult r;
    r.message = MsgBoxRequest{.text = std::move(text), .caption = std::move(caption)};
    r.reason = std::move(reason);
    return r;
}

// All structural faults show the same message box; only `reason` tells them apart.
RisLoadResult Malformed(std::string reason) {
    return Fail(ru("Закройте программу !"), ru("Критическая ошибка !"), std::move(reason));
}

// Splits on '\n' and drops one trailing '\r' per line. A final newline adds no empty last line,
// and empty text gives no lines at all. Example: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = next;
    }
    return lines;
}

// A header field: columns [from, from + width) trimmed, read as a decimal number.
std::optional<int> Field(std::string_view header, std::size_t from, std::size_t width) {
    // A header shorter than `from` has no such field; substr clamps `width` at the end of the
    // header, so a short last field is still read.
    if (header.size() <= from) return std::nullopt;
    std::string_view f = header.substr(from, width);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    if (f.empty()) return std::nullopt;
    int v = 0;
    // Only a fully numeric field counts, so " 1x" is rejected. from_chars also accepts a leading
    // '-', which is why the word counts are checked for negatives later.
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p != f.data() + f.size()) return std::nullopt;
    return v;
}

bool IsCros(std::string_view kind) { return kind == "Cros"; }

bool NeedsComplete(RisPurpose p) {
    return p == RisPurpose::CrosPicture || p == RisPurpose::Answers || p == RisPurpose::Lettice;
}

// The cell before a word start must not take part in a word: codes below '=' other than '*'.
bool StopsWord(unsigned char c) { return c < '=' && c != '*'; }

} // namespace

RisLoadResult ParseRisDoc(std::string_view text, std::string_view kind, std::string_view name, RisPurpose purpose) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::string_view header = lines.empty() ? std::string_view{} : lines[0];
    // Only pictures, answers and the grid with answers need a finished document; Solve and Rework
    // skip these checks.
    if (NeedsComplete(purpose)) {
        if (header.substr(0, 2) != "AS")
            return Fail(ru(IsCros(kind) ? "Это не кроссворд !" : "Это не сканворд !"), ru(" Выход из режима"),
                        "the file is not a document (it does not start with AS)");
        // Every scanword is written with the '.' flag; an empty slot shows as '*' in its grid instead.
        if (header.size() < 3 || (IsCros(kind) && header[2] == '.'))
            return Fail(ru(IsCros(kind) ? "Кроссворд не завершен !" : "Сканворд не завершен !"),
                        ru(" Выход из режима"), "the document is incomplete");
    }
    // Header layout (0-based): "AS" at 0–1, the flag at 2, columns at 3–5, rows at 6–8, the across
    // count at 9–12, the down count at 13–16 and the title from 17 on.
    const auto cols = Field(header, 3, 3), rows = Field(header, 6, 3);
    const auto hCount = Field(header, 9, 4), vCount = Field(header, 13, 4);
    if (!cols || !rows || !hCount || !vCount) return Malformed("the header line does not hold the sizes");
    if (*cols < 1 || *cols > kRisMaxSide || *rows < 1 || *rows > kRisMaxSide)
        return Malformed("the grid size is outside 1 ... 40");
    if (*hCount < 0 || *vCount < 0) return Malformed("negative word counts");

    TRisDoc doc;
    doc.name = std::string(name);
    doc.cols = *cols;
    doc.rows = *rows;
    doc.hCount = *hCount;
    doc.vCount = *vCount;
    if (header.size() > 17) doc.title = std::string(header.substr(17));

    // The header line plus one line per grid row must be present before any cell is read.
    if (lines.size() < static_cast<std::size_t>(1 + doc.rows))
        return Malformed("the document ends inside the grid");
    for (int r = 1; r <= doc.rows; ++r) {
        const std::string_view row = lines[static_cast<std::size_t>(r)];
        if (row.size() < static_cast<std::size_t>(doc.cols))
            return Malformed("grid row " + std::to_string(r) + " is shorter than the grid");
        // Cells are stored 1-based. Column 0, row 0 and everything past the grid stay 0, so the
        // neighbour reads at c−1, c+1, r−1 and r+1 below never leave the array, even for a 40-wide
        // grid.
        for (int c = 1; c <= doc.cols; ++c) doc.cell[c][r] = static_cast<unsigned char>(row[c - 1]);
    }
    if (!IsCros(kind) && NeedsComplete(purpose))
        for (int r = 1; r <= doc.rows; ++r)
            for (int c = 1; c <= doc.cols; ++c)
                if (doc.cell[c][r] == '*')
                    return Fail(ru("Сканворд не завершен !"), ru(" Выход из режима"), "the scanword has an empty slot");
    // Definitions start right after the grid: all `hCount` across ones first, then the `vCount`
    // down ones.
    const std::size_t defsStart = 1 + static_cast<std::size_t>(doc.rows);
    if (lines.size() < defsStart + static_cast<std::size_t>(doc.hCount + doc.vCount))
        return Malformed("the document ends before its last definition");

    // Numbering: row by row, within a row column by column.
    const auto& cell = doc.cell;
    int hNext = 0, vNext = 0, number = 0;
    // Slot 0 is a placeholder, so each word's index equals its printed number.
    doc.words.assign(1, TRisWord{});
    for (int r = 1; r <= doc.rows; ++r)
        for (int c = 1; c <= doc.cols; ++c) {
            if (!IsRisLetterCell(cell[c][r])) continue;
            // A word starts where this cell and the next are letter cells and the cell before
            // stops a word. The border value 0 stops a word, but '*' does not, because an empty
            // slot is part of its word.
            const bool h = IsRisLetterCell(cell[c + 1][r]) && StopsWord(cell[c - 1][r]);
            const bool v = IsRisLetterCell(cell[c][r + 1]) && StopsWord(cell[c][r - 1]);
            // One number covers both an across and a down word that start on the same cell.
            if (!h && !v) continue;
            doc.words.emplace_back();
            TRisWord& w = doc.words.back();
            ++number;
            if (h) {
                // This check stops the definition index from running past the lines confirmed
                // above when the grid holds more words than the header states.
                if (hNext >= doc.hCount) return Malformed("the grid holds more across words than the header counts");
                w.hCol = c;
                w.hRow = r;
                // Letters are collected until the first non-letter cell; the 0 beyond the last
                // column ends the loop at the latest.
                for (int x = c; x <= doc.cols && IsRisLetterCell(cell[x][r]); ++x)
                    w.hLetters += static_cast<char>(cell[x][r]);
                w.hDef = std::string(lines[defsStart + static_cast<std::size_t>(hNext++)]);
                // A definition of "." masks the word: each of its letters becomes '*'.
                if (w.hDef == ".") w.hLetters.assign(w.hLetters.size(), '*');
            }
            if (v) {
                if (vNext >= doc.vCount) return Malformed("the grid holds more down words than the header counts");
                w.vCol = c;
                w.vRow = r;
                for (int y = r; y <= doc.rows && IsRisLetterCell(cell[c][y]); ++y)
                    w.vLetters += static_cast<char>(cell[c][y]);
                // Down definitions are offset by `hCount`, because they follow every across one.
                w.vDef = std::string(lines[defsStart + static_cast<std::size_t>(doc.hCount + vNext++)]);
                if (w.vDef == ".") w.vLetters.assign(w.vLetters.size(), '*');
            }
        }
    // Counts that disagree with the grid would pair every later word with a wrong definition.
    if (hNext != doc.hCount || vNext != doc.vCount)
        return Malformed("the grid holds " + std::to_string(hNext) + " across and " + std::to_string(vNext) +
                         " down words, the header counts " + std::to_string(doc.hCount) + " and " +
                         std::to_string(doc.vCount));

    // For each row, the outline runs from one before the first drawn cell (code above '0') to one
    // after the last. Example: drawn cells in columns 3–9 give {2, 10}. Rows with no drawn cell
    // keep {0, 0}.
    if (purpose == RisPurpose::CrosPicture) {
        int last = 0;
        for (int r = 1; r <= doc.rows; ++r) {
            int first = 0, end = 0;
            for (int c = 1; c <= doc.cols; ++c)
                if (IsRisDrawnCell(cell[c][r])) {
                    if (!first) first = c;
                    end = c;
                }
            if (first) {
                doc.contour[r] = {first - 1, end + 1};
                last = r;
            }
        }
        // The row under the last drawn row copies that row's outline; with at most 40 rows this is
        // index 41 at most, which fits the 43 entries.
        if (last) doc.contour[last + 1] = doc.contour[last];
    }
    // Field cells are cleared only after numbering; both '.' and 0 stop words, so the numbers are
    // the same either way.
    if (purpose == RisPurpose::Solve)
        for (int r = 1; r <= doc.rows; ++r)
            for (int c = 1; c <= doc.cols; ++c)
                if (doc.cell[c][r] == '.') doc.cell[c][r] = 0;

    RisLoadResult ok;
    ok.doc = std::move(doc);
    return ok;
}

RisLoadResult LoadRisDocFile(const fs::path& file, std::string_view kind, std::string_view name, RisPurpose purpose) {
    std::error_code ec;
    // A folder or a missing path both report "no such document".
    if (!fs::is_regular_file(file, ec))
        return Fail(ru("Не найден файл ") + std::string(name), ru(" Ошибка !"), "no such document");
    const auto text = ReadFileBytes(file);
    if (!text) return Malformed("the document cannot be read");
    return ParseRisDoc(*text, kind, name, purpose);
}

RisLoadResult LoadRisDoc(const fs::path& home, std::string_view kind, std::string_view name, RisPurpose purpose) {
    // Fails with neither a document nor a message, so the caller shows nothing.
    if (name.size() < 4) {
        RisLoadResult r;
        r.reason = "the document name is too short";
        return r;
    }
    // name is FOLDER\file; on disk the parts are separate path components.
    fs::path file = home / (IsCros(kind) ? "CROS" : "SCAN");
    std::size_t start = 0;
    // Using `<=` also handles the part after the last backslash. A leading, trailing or doubled
    // backslash gives an empty part, which is skipped.
    while (start <= name.size()) {
        std::size_t sep = name.find('\\', start);
        if (sep == std::string_view::npos) sep = name.size();
        const std::string_view part = name.substr(start, sep - start);
        // Each part is one name of a folder entry: a '/' would make it a path of its own (an absolute
        // one replaces the library folder), and the system cuts a name at a NUL byte.
        if (part == "." || part == ".." || part.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
            return Fail(ru("Не найден файл ") + std::string(name), ru(" Ошибка !"), "no such document");
        if (!part.empty()) {
            std::error_code ec;
            fs::path exact = file / NameToPath(part);
            // The exact name is tried first, then a case-insensitive entry of the folder. If
            // neither exists, the exact path is kept, and LoadRisDocFile then reports "no such
            // document".
            auto found = fs::exists(exact, ec) ? std::optional<fs::path>(exact) : FindEntryNoCase(file, part);
            file = found ? *found : exact;
        }
        start = sep + 1;
    }
    return LoadRisDocFile(file, kind, name, purpose);
}

} // namespace vez
