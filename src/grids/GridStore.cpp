/*
 * Reads and writes grid storage pictures and the shapes in their cells. CellX and CellY place cell
 * c's left line at 41c, its interior pixels at offsets 1 to 40. Readers test pixels with AtOr,
 * which answers teal outside a smaller picture, and count only exact yellow as a letter square;
 * WriteShape grows the picture to the full board before painting. Saving takes the program folder
 * lock and rewrites the file through AtomicRewrite. ShapeFromRows turns text rows into a
 * TGratShape, and MakeStoreFromShapes packs such shapes row by row into a blank board.
 */
#include "grids/GridStore.h"

#include "platform/FolderLock.h"

#include <algorithm>
#include <utility>

namespace vez {

// Storage 3 is home/CROS/GratCROS3.bmp.
fs::path StorePath(const fs::path& home, int n) {
    return home / "CROS" / ("GratCROS" + std::to_string(n) + ".bmp");
}

fs::path OldStorePath(const fs::path& home) {
    return home / "CROS" / "GratCROS.bmp";
}

std::optional<TGratStore> LoadStore(const fs::path& home, int n, std::string* error) {
    return ReadBmpFile(StorePath(home, n), error);
}

bool SaveStoreFile(const fs::path& target, const TGratStore& picture) {
    return AtomicRewrite(target, EncodeBmp(picture));
}

bool SaveStore(const fs::path& home, int n, const TGratStore& picture) {
    ProgramFolderLock lock(home);
    // Without the lock nothing is written and false is returned.
    return lock && SaveStoreFile(StorePath(home, n), picture);
}

namespace {
int CellX(int c) {
    // Cell 2 has its line at x 82 and interior 83 to 122.
    return kCellPitch * c;
}
int CellY(int r) {
    return kCellPitch * r;
}

void FillInterior(TGratStore& p, int c, int r, Rgb colour) {
    for (int j = 1; j <= kCellSquares; ++j)
        for (int i = 1; i <= kCellSquares; ++i)
            p.Set(CellX(c) + i, CellY(r) + j, colour);
}
} // namespace

bool IsCellEmpty(const TGratStore& p, int c, int r) {
    const int y = CellY(r) + 1;
    const Rgb first = p.AtOr(CellX(c) + 1, y, kStoreTeal);
    // Pixels 2 to 40 of the first interior row are compared with pixel 1; a cell wholly outside a
    // cropped picture reads all teal and counts as empty.
    for (int i = 2; i <= kCellSquares; ++i)
        if (p.AtOr(CellX(c) + i, y, kStoreTeal) != first) return false;
    return true;
}

std::vector<int> FreeStoreCells(const TGratStore& p) {
    std::vector<int> free;
    for (int k = 0; k < kStoreCellCount; ++k) {
        // k 37 gives column 7, row 3.
        const int c = k % kStoreCells, r = k / kStoreCells;
        // A one-coloured first row alone is not enough: letters lower in the cell also make it
        // taken.
        if (IsCellEmpty(p, c, r) && ReadShape(p, c, r).width == 0) free.push_back(k);
    }
    return free;
}

TGratShape ReadShape(const TGratStore& p, int c, int r) {
    TGratShape s;
    for (int j = 1; j <= kCellSquares; ++j)
        for (int i = 1; i <= kCellSquares; ++i)
            if (p.AtOr(CellX(c) + i, CellY(r) + j, kStoreTeal) == kStoreYellow) {
                s.letter[i][j] = true;
                s.width = std::max(s.width, i);
                s.height = std::max(s.height, j);
            }
    return s;
}

void WriteShape(TGratStore& p, int c, int r, const TGratShape& shape) {
    // Growing first keeps every Set below inside the picture.
    GrowToStoreSize(p);
    // The interior is cleared first so yellow from a previous shape does not remain.
    FillInterior(p, c, r, kStoreTeal);
    for (int j = 1; j <= kCellSquares; ++j)
        for (int i = 1; i <= kCellSquares; ++i)
            if (shape.letter[i][j]) p.Set(CellX(c) + i, CellY(r) + j, kStoreYellow);
}

void ClearCell(TGratStore& p, int c, int r) {
    FillInterior(p, c, r, kStoreTeal);
}

void GrowToStoreSize(TGratStore& p) {
    // A picture at least 411 in both directions is left as it is; a larger one stays larger.
    if (p.width >= kStoreSide && p.height >= kStoreSide) return;
    TGratStore grown(std::max(p.width, kStoreSide), std::max(p.height, kStoreSide), kStoreTeal, p.bitsPerPixel);
    grown.palette = p.palette;
    PaintBlankStore(grown);
    for (int y = 0; y < p.height; ++y) {
        const auto row = p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width;
        // Old pixels are copied row by row over the blank board at the same coordinates, since row
        // widths differ: row y of a 300-wide picture fills 300 pixels from offset y × 411.
        std::copy(row, row + p.width, grown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * grown.width);
    }
    p = std::move(grown);
}

bool HasStoreSize(const TGratStore& p) {
    return p.width == kStoreSide && p.height == kStoreSide;
}

void PaintBlankStore(TGratStore& p) {
    p.Fill(kStoreTeal);
    // k 0 to 10 draws 11 lines each way, at 0, 41, … 410, each across the whole side.
    for (int k = 0; k <= kStoreCells; ++k)
        for (int t = 0; t < kStoreSide; ++t) {
            p.Set(t, kCellPitch * k, kStoreBlack);
            p.Set(kCellPitch * k, t, kStoreBlack);
        }
}

TGratStore MakeBlankStore() {
    TGratStore p(kStoreSide, kStoreSide, kStoreTeal, 4);
    PaintBlankStore(p);
    return p;
}

bool CreateBlankStore(const fs::path& home, int n) {
    ProgramFolderLock lock(home); // "N does not exist yet" must still hold when it is written
    if (!lock) return false;
    std::error_code ec;
    // An existing storage N is never overwritten.
    if (fs::exists(StorePath(home, n), ec)) return false;
    auto first = LoadStore(home, 1);
    if (!first) return false;
    // Storage 1 only lends its pixel format: a new storage always gets the full board, even when
    // storage 1 was cropped by a paint program.
    TGratStore p(kStoreSide, kStoreSide, kStoreTeal, first->bitsPerPixel);
    p.palette = first->palette;
    PaintBlankStore(p);
    return SaveStore(home, n, p);
}

int FirstFreeStoreNumber(const fs::path& home, int from) {
    std::error_code ec;
    int m = std::max(from, 1);
    // Storages 1 and 2 existing and from 1 give 3; a value of from below 1 starts at 1.
    while (fs::exists(StorePath(home, m), ec))
        ++m;
    return m;
}

std::optional<TGratShape> ShapeFromRows(const std::vector<std::string>& rows) {
    if (rows.size() > static_cast<size_t>(kMaxGridSide)) return std::nullopt;
    TGratShape s;
    for (size_t j = 0; j < rows.size(); ++j) {
        if (rows[j].size() > static_cast<size_t>(kMaxGridSide)) return std::nullopt;
        for (size_t i = 0; i < rows[j].size(); ++i) {
            const char ch = rows[j][i];
            if (ch != kEmptyCell && ch != kBlockedCell) return std::nullopt;
            if (ch != kEmptyCell) continue;
            // Text positions are 0-based, shape squares 1-based: row 0, column 0 is square (1, 1).
            const int x = static_cast<int>(i) + 1, y = static_cast<int>(j) + 1;
            s.letter[x][y] = true;
            s.width = std::max(s.width, x);
            s.height = std::max(s.height, y);
        }
    }
    return s;
}

std::optional<TGratStore> MakeStoreFromShapes(const std::vector<std::vector<std::string>>& shapes) {
    // Any bad shape rejects the whole storage; shape k goes to cell (k % 10, k / 10).
    if (shapes.size() > static_cast<size_t>(kStoreCellCount)) return std::nullopt;
    TGratStore p = MakeBlankStore();
    for (size_t k = 0; k < shapes.size(); ++k) {
        auto shape = ShapeFromRows(shapes[k]);
        if (!shape) return std::nullopt;
        WriteShape(p, static_cast<int>(k % kStoreCells), static_cast<int>(k / kStoreCells), *shape);
    }
    return p;
}

} // namespace vez
