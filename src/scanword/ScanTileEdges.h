#pragma once
// Edge strips for the repeated patterns the repair search starts from (ScanSmartGenerator::TileStart).
// A pattern keeps every rule on a torus; where a side of the grid cuts it, its words are cut too.
// Each strip replaces the pattern next to one side: on its own side it ends every word at the edge,
// on the other it meets the pattern, and every word it touches is five letters or longer (a few
// four-letter ones where none was found without), crossed twice and served by one definition.
// They were found once by scripts/scan-edge-strips.py (an annealing search with the pattern fixed
// beside the strip) and are data here.

namespace vez {

enum class EdgeSide { Left, Right, Top, Bottom };
constexpr int kEdgeTiles = 3; // the patterns of TileStart

struct EdgeStrip {
    const char* cells = nullptr; // rows of `width` characters separated by '/': 'D' definition, '.' letter
    int width = 0, height = 0;   // 0 x 0: no strip for that place
    bool At(int x, int y) const { return cells[y * (width + 1) + x] == 'D'; }
};

// The strip for side `side` of pattern `tile` (as numbered in TileStart). `phase` says where the
// side cuts the pattern: for the left and top sides the pattern's column (0 … 5) or row (0 … 11) of
// the grid's first column or row, for the right and bottom sides those of the column or row just
// past the edge. Left and right strips are 12 rows (indexed by the pattern's row), top and bottom
// strips 6 columns (indexed by the pattern's column). No strip (0 x 0) where none was found or the
// table's entry is malformed.
EdgeStrip TileEdge(int tile, EdgeSide side, int phase);

} // namespace vez
