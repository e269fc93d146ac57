/*
 * Hands out the edge strips stored as text in a constant table, indexed by pattern, side and
 * phase. TileEdge returns a strip whose cells point straight into the table, with its width and
 * height measured from the string. A strip is handed out only after each row has been checked for
 * shape and the strip's size along the side matches the pattern. A missing or malformed entry
 * yields the default 0 x 0 strip, which callers treat as no strip.
 */
#include "scanword/ScanTileEdges.h"

#include <cstring>
#include <iterator>

namespace vez {
namespace {

// [pattern][left, right, top, bottom][phase]; made by scripts/scan-edge-strips.py --cpp. Only the
// first pattern has strips; the others are left out.
constexpr const char* kStrips[][4][12] = {
// BEGIN TABLE
    {
        { // left
            ".....D/D.D.../.D.DD./....../.D.DD./.D..../.....D/DDD.../.....D/D.D.../.....D/D.D...",
            "....DD/DD..../.D.D../....../.D.D../....../.D.D.D/....../D.D.D./....../D.D.D./D.....",
            "D.DDD./....../D.D.../.....D/.DD.../.....D/.DD.DD/....../.D.D../....../DD.D../......",
            "..../.DD./..../D.D./..../D.D./..../D.../.D../.D.D/..../.D.D",
            "......D/.D.D.../......D/.D.D.../......D/.D.D.../.D...../.D.D.D./......./D.D.D../......./D.D.D..",
            "...../D.DDD/...../D.D../...../D.D../D..../.D.DD/...../.D.D./...../.D.D.",
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
        },
        { // right
            ".D.D./...../...../D.D.D/...../...../.D.D./...../...../D.D.D/...../.....",
            nullptr,
            nullptr,
            nullptr,
            "D...../...D.D/D...../....../D.D.D./....../....../.D.D.D/.D..../....../.DD.D./......",
            "DD.D.D/....../....../..D.D./....../....../DD.D.D/D...../D...../..D.D./D...../......",
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
        },
        { // top
            ".DD.DD/.D..../....D./.D....",
            "D...../DDD.D./.D..../....D./.D..../.D.D.D",
            "..D.../D.DDD./D...../...D../.D.D.D",
            nullptr,
            "....D./D.D.DD/.....D/..D...",
            "D.DD.D/.....D/..D...",
            ".DD.DD/..D.../.....D",
            ".DD.DD/.....D/..D...",
            nullptr,
            nullptr,
            "....D./.DD.DD/....D./.D....",
            ".D..../.DD.DD/.D....",
        },
        { // bottom
            "..D.../.....D/..D...",
            ".....D/..D.../.....D",
            "..D.../.....D/..D...",
            ".....D/..D.../.....D",
            ".....D/..D.../.....D/..D...",
            ".....D/..D.../.....D/..D.../.....D",
            ".D..../....D./.D....",
            "....D./.D..../....D.",
            ".D..../....D./.D....",
            "....D./.D..../....D.",
            "....D./.D..../....D./.D....",
            nullptr,
        },
    },
// END TABLE
};

} // namespace

EdgeStrip TileEdge(int tile, EdgeSide side, int phase) {
    const bool alongRows = side == EdgeSide::Left || side == EdgeSide::Right;
    const int tiles = static_cast<int>(std::size(kStrips));
    // Left and right strips have six phases, one per pattern column, so only the first six table
    // entries of those sides can be reached; top and bottom have twelve, one per pattern row.
    if (tile < 0 || tile >= tiles || phase < 0 || phase >= (alongRows ? 6 : 12)) return {};
    const char* cells = kStrips[tile][static_cast<int>(side)][phase];
    if (!cells) return {};
    const std::size_t length = std::strlen(cells);
    const char* slash = std::strchr(cells, '/');
    EdgeStrip strip;
    strip.cells = cells;
    // The first row ends at the first '/'; a strip with no '/' is a single row as long as the
    // whole string.
    strip.width = static_cast<int>(slash ? slash - cells : length);
    // Each row but the last is followed by a '/', so one more than the length is a whole number of
    // (width + 1) blocks; for example, three rows of 6 take 6 + 1 + 6 + 1 + 6 = 20 characters, and
    // (20 + 1) / 7 = 3.
    strip.height = static_cast<int>((length + 1) / (strip.width + 1));
    // Every row as wide as the first and the length along the side one repetition of the pattern;
    // anything else is not used (the pattern stays at that side).
    bool even = (length + 1) % (strip.width + 1) == 0;
    // The bound on the index stops the scan at the string's end, so the last row needs no '/';
    // every other row must have '/' exactly at position width and only 'D' or '.' before it.
    for (int y = 0; even && y < strip.height; ++y)
        for (int x = 0; even && x <= strip.width && y * (strip.width + 1) + x < static_cast<int>(length); ++x) {
            const char c = cells[y * (strip.width + 1) + x];
            even = x == strip.width ? c == '/' : c == 'D' || c == '.';
        }
    // A strip must span one full period of the pattern along its side: 12 rows for the left and
    // right sides, 6 columns for the top and bottom.
    if (!even || (alongRows ? strip.height != 12 : strip.width != 6)) return {};
    return strip;
}

} // namespace vez
