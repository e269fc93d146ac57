// Crossword and scanword documents as the pictures read them. The input up to the first NUL byte is
// the document; what follows it is a document name (FOLDER\file) typed or picked by the user. The
// document is read for every purpose as either kind: a document read has its size, numbering and
// outline inside the grid, one word per across and down count, and the cells outside the grid empty;
// a refused one has its message. Read through the program folder it gives the same result, and no
// name ever reaches a document outside the library (one lies in the program folder beside CROS and SCAN, as bait).
#include "FuzzSupport.h"

#include "render/RisDoc.h"

#include <cstdint>

using namespace vez;

namespace {

constexpr RisPurpose kPurposes[] = {RisPurpose::CrosPicture, RisPurpose::Answers, RisPurpose::Lettice,
                                    RisPurpose::Solve, RisPurpose::Rework};

void CheckDoc(const TRisDoc& d, RisPurpose purpose) {
    FUZZ_CHECK(d.cols >= 1 && d.cols <= kRisMaxSide && d.rows >= 1 && d.rows <= kRisMaxSide);
    FUZZ_CHECK(!d.words.empty());
    for (int c = 0; c <= kRisMaxSide + 1; ++c)
        for (int r = 0; r <= kRisMaxSide + 1; ++r) {
            const bool inside = c >= 1 && c <= d.cols && r >= 1 && r <= d.rows;
            if (!inside) FUZZ_CHECK(d.cell[c][r] == 0);
            if (purpose == RisPurpose::Solve) FUZZ_CHECK(!IsRisFieldCell(d.cell[c][r]));
        }
    int across = 0, down = 0;
    for (int n = 1; n <= d.WordCount(); ++n) {
        const TRisWord& w = d.words[n];
        FUZZ_CHECK(w.hCol != 0 || w.vCol != 0);
        if (w.hCol) {
            ++across;
            FUZZ_CHECK(w.hCol >= 1 && w.hRow >= 1 && w.hRow <= d.rows);
            FUZZ_CHECK(w.hLetters.size() >= 2 && static_cast<int>(w.hLetters.size()) <= d.cols - w.hCol + 1);
        }
        if (w.vCol) {
            ++down;
            FUZZ_CHECK(w.vRow >= 1 && w.vCol >= 1 && w.vCol <= d.cols);
            FUZZ_CHECK(w.vLetters.size() >= 2 && static_cast<int>(w.vLetters.size()) <= d.rows - w.vRow + 1);
        }
        // Numbers go row by row, within a row column by column.
        if (n > 1) {
            const TRisWord& p = d.words[n - 1];
            const int row = w.hCol ? w.hRow : w.vRow, col = w.hCol ? w.hCol : w.vCol;
            const int prow = p.hCol ? p.hRow : p.vRow, pcol = p.hCol ? p.hCol : p.vCol;
            FUZZ_CHECK(row > prow || (row == prow && col > pcol));
        }
    }
    FUZZ_CHECK(across == d.hCount && down == d.vCount);
    for (const TRowContour& c : d.contour) FUZZ_CHECK(c.LeftGap >= 0 && c.RightEnd <= d.cols + 1);
}

bool SameWords(const TRisDoc& a, const TRisDoc& b) {
    if (a.WordCount() != b.WordCount() || a.title != b.title) return false;
    for (int n = 1; n <= a.WordCount(); ++n) {
        const TRisWord &x = a.words[n], &y = b.words[n];
        if (x.hCol != y.hCol || x.hRow != y.hRow || x.hLetters != y.hLetters || x.hDef != y.hDef ||
            x.vCol != y.vCol || x.vRow != y.vRow || x.vLetters != y.vLetters || x.vDef != y.vDef)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = in.find('\0');
    const std::string_view text = in.substr(0, nul);
    const std::string_view typed = nul == std::string_view::npos ? std::string_view() : in.substr(nul + 1);
    const fs::path& home = fuzz::ScratchHome();

    for (const char* kind : {"Cros", "Scan"}) {
        std::optional<TRisDoc> rework;
        for (RisPurpose purpose : kPurposes) {
            const RisLoadResult r = ParseRisDoc(text, kind, "FUZZ\\doc.01", purpose);
            FUZZ_CHECK(r.doc.has_value() != r.message.has_value());
            if (!r.doc) continue;
            CheckDoc(*r.doc, purpose);
            if (purpose == RisPurpose::Rework) rework = r.doc;
        }
        // The stricter purposes refuse more documents, but a document they read is numbered alike.
        const RisLoadResult picture = ParseRisDoc(text, kind, "FUZZ\\doc.01", RisPurpose::CrosPicture);
        if (picture.doc) FUZZ_CHECK(rework && SameWords(*picture.doc, *rework));
    }

    // The same document read from the library.
    fuzz::PutFile(home / "CROS" / "FUZZ" / "doc.01", text);
    const RisLoadResult fromFile = LoadRisDoc(home, "Cros", "FUZZ\\doc.01", RisPurpose::Rework);
    const RisLoadResult fromText = ParseRisDoc(text, "Cros", "FUZZ\\doc.01", RisPurpose::Rework);
    FUZZ_CHECK(fromFile.doc.has_value() == fromText.doc.has_value());
    if (fromFile.doc) FUZZ_CHECK(SameWords(*fromFile.doc, *fromText.doc));

    // A typed name finds documents of the library only: the bait beside CROS is never read.
    if (!typed.empty()) {
        fuzz::PutFile(home / "bait.01", "AS 2  2  1   0   bait\r\nab\r\n  \r\nbait\r\n");
        for (const char* kind : {"Cros", "Scan"}) {
            const RisLoadResult r = LoadRisDoc(home, kind, typed, RisPurpose::Rework);
            if (r.doc) FUZZ_CHECK(r.doc->title != "bait");
        }
    }
    return 0;
}
