#include "scanword/ScanSmartGenerator.h"

#include "scanword/ScanBuilder.h"
#include "scanword/ScanTileEdges.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace vez {
namespace {

// Where a definition may stand relative to its word's first letter s, and the code it then gets.
// Standard arrows first: the matching tries them first, so most words get the plain arrow.
struct Offset {
    std::int8_t dx, dy;
    std::uint8_t code;
    bool nonstandard;
};
constexpr Offset kAcross[] = {
    {-1, 0, 14, false}, {0, -1, 16, false}, {0, 1, 12, false}, {1, -1, 17, false},
    {1, 1, 11, false},  {-1, 1, 13, true},  {-1, -1, 15, true},
};
constexpr Offset kDown[] = {
    {0, -1, 26, false}, {-1, 0, 24, false}, {1, 0, 28, false}, {1, 1, 21, false},
    {-1, 1, 23, true},  {-1, -1, 25, true}, {1, -1, 27, true},
};

// Weights of the violations: the ones that need several moves to mend weigh more, so that a move
// mending one of them is taken even if it opens a cheaper one.
constexpr int kLonely = 3;      // a letter in no word
constexpr int kTooLong = 2;     // plus one per letter over 16
constexpr int kShort = 2;       // a short word over its limit
constexpr int kUncrossed = 2;   // per missing crossed letter
constexpr int kSquare = 2;      // a 3 x 3 square of letters
constexpr int kApart = 3;       // a group of letters not joined to the largest
constexpr int kUnmatched = 2;   // a word without definition or a definition without word
constexpr int kStacked = 1;     // three standard definitions in a line
constexpr int kBottom = 3;      // no letter in the bottom row: the connection test starts there
// A violation outweighs the small cost of short words within the limits.
constexpr int kHardScale = 4;

std::uint16_t Pack(int x, int y) { return static_cast<std::uint16_t>(x << 8 | y); }

} // namespace

std::string ScanSmartGenerator::ProveImpossible(int width, int height, const ExcludedMap& excluded,
                                                const ScanOptions& opt) {
    // The longest line of cells that are not excluded bounds every word.
    int longest = 0, cells = 0;
    for (int y = 1; y <= height; ++y)
        for (int x = 1, run = 0; x <= width; ++x) {
            run = excluded[x][y] ? 0 : run + 1;
            longest = std::max(longest, run);
            cells += !excluded[x][y];
        }
    for (int x = 1; x <= width; ++x)
        for (int y = 1, run = 0; y <= height; ++y) {
            run = excluded[x][y] ? 0 : run + 1;
            longest = std::max(longest, run);
        }
    if (longest < 2) return "no line of the grid holds a word of two letters";
    if (!opt.shortCheck || longest > 4) return {};
    // Every word is short. A word of n letters and its definition cover at most n + 1 cells (a
    // letter may lie in two words, which only lowers the cover), and every cell is a letter of some
    // word or a definition, so the allowed words must be able to cover all cells.
    int cover = 0;
    for (int n = 2; n <= longest; ++n) cover += (n + 1) * opt.maxShort[n];
    if (cover < cells)
        return "every word is at most " + std::to_string(longest) + " letters long; the short-word limits allow words "
               "and definitions for at most " + std::to_string(cover) + " of the " + std::to_string(cells) + " cells";
    return {};
}

ScanSmartGenerator::ScanSmartGenerator(int width, int height, const ExcludedMap& excluded, const ScanOptions& options,
                                       std::uint64_t seed)
    : W_(width), H_(height), opt_(options), excluded_(excluded), state_(seed) {
    layout_.width = W_;
    layout_.height = H_;
    for (int y = 1; y <= H_; ++y)
        for (int x = 1; x <= W_; ++x) {
            if (excluded_[x][y]) continue;
            inside_[y] |= 1ull << x;
            layout_.cells[x][y] = 0;
        }
    reason_ = ProveImpossible(W_, H_, excluded_, opt_);
    if (!reason_.empty()) {
        status_ = Status::Impossible;
        return;
    }
    Restart();
}

void ScanSmartGenerator::Toggle(int x, int y) {
    def_[y] ^= 1ull << x;
    rows_[y] ^= 1ull << x;
    cols_[x] ^= 1ull << y;
}

bool ScanSmartGenerator::TileStart() {
    // A pattern repeated over the grid in which every rule holds away from the edges: on its own
    // (a torus) every word is 5 to 8 letters long and crossed twice, no 3 x 3 letters, one
    // definition per word. Bands of five rows with combs (a definition on every other row, so each
    // opens a five-letter word across) are parted by a row of definitions that ends the down words
    // and starts the next ones, the combs moving one column at each parting. The short down words
    // are what makes large layouts fillable: the two letter columns between combs run side by side
    // for at most a band, so no tall block of five-letter words is tied together. The patterns were
    // found by an annealing search on a 6 x 12 torus (scripts/scan-torus-search.cpp, MAXLEN=8); a
    // fresh start draws one of them and its offset; edge strips replace it at the sides (below).
    if (W_ < 10 || H_ < 10) return false;
    static constexpr const char* kTiles[][12] = {
        {"D.DD.D", "....D.", "....D.", ".D....", "....D.", ".D....", "DD.D.D", ".....D", ".....D", "..D...", ".....D", "..D..."},
        {"...D..", "...D..", "D.....", "...D..", "D.....", "DD.DD.", ".....D", "..D...", ".....D", "..D...", ".....D", ".DD.DD"},
        {".....D", "..D...", ".....D", "..D...", ".....D", "DDD.D.", "...D..", "D.....", "...D..", "D.....", "...D..", "DD.DD."},
    };
    constexpr int kTileCount = static_cast<int>(std::size(kTiles));
    constexpr int th = static_cast<int>(std::size(kTiles[0]));
    static_assert(kTileCount == kEdgeTiles);
    // Where the grid is large enough, each side gets the edge strip made for the pattern and the
    // place where the side cuts it (ScanTileEdges.h); the search is left with the corners.
    struct Edges {
        EdgeStrip left, right, top, bottom;
        bool across = false, down = false; // left and right strips used; top and bottom ones
        int Count() const {
            return across * ((left.width > 0) + (right.width > 0)) + down * ((top.height > 0) + (bottom.height > 0));
        }
    };
    const auto edges = [&](int t, int ox, int oy) {
        Edges e;
        e.left = TileEdge(t, EdgeSide::Left, (1 + ox) % 6);
        e.top = TileEdge(t, EdgeSide::Top, (1 + oy) % th);
        // The right and bottom strips are found by where the pattern would go on past the edge.
        e.right = TileEdge(t, EdgeSide::Right, (W_ + 1 + ox) % 6);
        e.bottom = TileEdge(t, EdgeSide::Bottom, (H_ + 1 + oy) % th);
        e.across = W_ >= e.left.width + e.right.width + 6;
        e.down = H_ >= e.top.height + e.bottom.height + 6;
        return e;
    };
    // Not every place where a side cuts a pattern has a strip: where strips can cover all four
    // sides, only such placements are drawn. A grid too narrow or too low for a pair of strips gets
    // none: the search mends its sides from the pattern of any placement (on 12x30 the one pattern
    // with strips at the top and bottom alone made 1 layout of 5 within 10 s, all three patterns
    // without strips 5).
    std::vector<std::array<int, 3>> choices;
    int most = 0;
    for (int t = 0; t < kTileCount; ++t)
        for (int ox = 0; ox < 6; ++ox)
            for (int oy = 0; oy < th; ++oy) {
                const int n = edges(t, ox, oy).Count();
                if (n > most) choices.clear();
                if (n >= most) choices.push_back({t, ox, oy});
                most = std::max(most, n);
            }
    const bool covered = most == 4;
    if (!covered) {
        choices.clear();
        for (int t = 0; t < kTileCount; ++t)
            for (int ox = 0; ox < 6; ++ox)
                for (int oy = 0; oy < th; ++oy) choices.push_back({t, ox, oy});
    }
    // `sides` has a bit per corner (1 top left, 2 top right, 4 bottom left, 8 bottom right): there the
    // left or right strip wins over the top or bottom one. Which is better depends on the corner.
    const auto place = [&](int t, int ox, int oy, unsigned sides) {
        const Edges e = covered ? edges(t, ox, oy) : Edges{};
        def_.fill(0);
        for (int y = 1; y <= H_; ++y)
            for (int x = 1; x <= W_; ++x) {
                const bool left = e.across && x <= e.left.width, right = e.across && x > W_ - e.right.width;
                const bool top = e.down && y <= e.top.height, bottom = e.down && y > H_ - e.bottom.height;
                const unsigned corner = (left || right) && (top || bottom) ? 1u << (2 * bottom + right) : 0;
                bool def = kTiles[t][(y + oy) % th][(x + ox) % 6] == 'D';
                if ((top || bottom) && !(corner & sides))
                    def = top ? e.top.At((x + ox) % 6, y - 1)
                              : e.bottom.At((x + ox) % 6, y - (H_ - e.bottom.height + 1));
                else if (left || right)
                    def = left ? e.left.At(x - 1, (y + oy) % th)
                               : e.right.At(x - (W_ - e.right.width + 1), (y + oy) % th);
                if (def && (inside_[y] >> x & 1)) def_[y] |= 1ull << x;
            }
        cols_.fill(0);
        for (int y = 1; y <= H_; ++y) {
            rows_[y] = inside_[y] & ~def_[y];
            for (std::uint64_t m = rows_[y]; m; m &= m - 1) cols_[std::countr_zero(m)] |= 1ull << y;
        }
    };
    // How well a pattern meets the edges depends on where they cut it: of 40 draws of pattern and
    // offset the one with the fewest violations is kept (some 30x20 layouts in ten more complete
    // within 8 s than with one draw; 300 draws did no better).
    int bestT = 0, bestX = 0, bestY = 0, bestCost = -1;
    unsigned bestSides = 0;
    for (int k = 0; k < 40; ++k) {
        const auto [t, ox, oy] = choices[static_cast<std::size_t>(Random(static_cast<int>(choices.size())))];
        // Each corner on its own: the side strips win there when that weighs less.
        unsigned sides = 0;
        place(t, ox, oy, sides);
        int c = Evaluate();
        for (unsigned corner = 1; corner < 16 && covered; corner <<= 1) {
            place(t, ox, oy, sides | corner);
            const int cc = Evaluate();
            if (cc < c) {
                c = cc;
                sides |= corner;
            }
        }
        if (bestCost < 0 || c < bestCost) {
            bestCost = c;
            bestT = t;
            bestX = ox;
            bestY = oy;
            bestSides = sides;
        }
    }
    place(bestT, bestX, bestY, bestSides);
    return true;
}

void ScanSmartGenerator::CombStart() {
    // A regular start that already keeps most rules away from the edges: "comb" columns every third
    // column (x = 2, 5, 8, ...) hold a definition on every other row, the phase alternating from comb
    // to comb, so that each comb definition starts a five-letter word across and the letters between
    // its definitions lie in those words. The two columns between combs run down as long words; the
    // first row and break rows (every eight rows or so) hold definitions for them, each break row
    // letting one of the two columns run on so that the down words alternate their breaks. The search
    // mends the edges and the break rows.
    def_.fill(0);
    rows_ = inside_;
    cols_.fill(0);
    const int phase = Random(2);
    const int segments = std::max(1, (H_ + 7) / 8);
    for (int y = 1; y <= H_; ++y) {
        int brk = y == 1 ? 0 : -1;
        for (int k = 1; k < segments; ++k)
            if (y == 1 + k * H_ / segments) brk = k;
        for (int x = 1; x <= W_; ++x) {
            const bool on = brk >= 0 ? !(x == 1 && brk == 0) && x % 3 != (brk % 2 == 0 ? 0 : 1)
                                     : x >= 2 && x % 3 == 2 && (y + (x - 2) / 3 + phase) % 2 == 0;
            if ((inside_[y] >> x & 1) && on) {
                def_[y] |= 1ull << x;
                rows_[y] &= ~(1ull << x);
            }
        }
    }
}

void ScanSmartGenerator::Restart() {
    // The repeated pattern leaves far fewer violations; every fresh start draws it anew. The plain
    // comb serves the grids too small for it.
    if (!TileStart()) {
        CombStart();
        for (int y = 1; y <= H_; ++y)
            for (std::uint64_t m = rows_[y]; m; m &= m - 1) cols_[std::countr_zero(m)] |= 1ull << y;
    }
    cost_ = Evaluate();
    best_ = cost_;
    sinceBest_ = 0;
    ++restarts_;
}

bool ScanSmartGenerator::Augment(int w) {
    for (int i = 0; i < candCount_[w]; ++i) {
        const int d = cand_[w][i];
        if (seenDef_[d] == stamp_) continue;
        seenDef_[d] = stamp_;
        if (matchDef_[d] < 0 || Augment(matchDef_[d])) {
            matchDef_[d] = w;
            matchWord_[w] = d;
            return true;
        }
    }
    return false;
}

int ScanSmartGenerator::Match() {
    const int nw = static_cast<int>(words_.size());
    cand_.resize(nw);
    candCode_.resize(nw);
    candCount_.assign(nw, 0);
    for (int w = 0; w < nw; ++w) {
        const Word& wd = words_[w];
        const auto add = [&](const Offset* table, int count) {
            for (int i = 0; i < count; ++i) {
                const Offset& o = table[i];
                if (o.nonstandard && !opt_.permitArrows) continue;
                const int dx = wd.x + o.dx, dy = wd.y + o.dy;
                if (dx < 1 || dy < 1 || dx > W_ || dy > H_ || !(def_[dy] >> dx & 1)) continue;
                cand_[w][candCount_[w]] = defIndex_[dx][dy];
                candCode_[w][candCount_[w]++] = o.code;
            }
        };
        if (wd.horiz)
            add(kAcross, static_cast<int>(std::size(kAcross)));
        else
            add(kDown, static_cast<int>(std::size(kDown)));
    }
    matchWord_.assign(nw, -1);
    matchDef_.assign(defs_.size(), -1);
    seenDef_.assign(defs_.size(), 0);
    stamp_ = 0;
    int matched = 0;
    // Greedy first (words with fewer choices first would be better, but reading order is nearly as
    // good on these sparse graphs), then augmenting paths for the words left over.
    for (int w = 0; w < nw; ++w)
        for (int i = 0; i < candCount_[w]; ++i)
            if (matchDef_[cand_[w][i]] < 0) {
                matchDef_[cand_[w][i]] = w;
                matchWord_[w] = cand_[w][i];
                ++matched;
                break;
            }
    for (int w = 0; w < nw; ++w)
        if (matchWord_[w] < 0) {
            ++stamp_;
            if (Augment(w)) ++matched;
        }
    return matched;
}

int ScanSmartGenerator::Evaluate() {
    hot_.clear();
    words_.clear();
    int cost = 0, soft = 0;
    int shortCount[5] = {0, 0, 0, 0, 0};
    const bool crossTest = W_ > 4 && H_ > 4;
    const auto hot = [&](int x, int y) { hot_.push_back(Pack(x, y)); };
    // Runs along rows (lines_ = rows_) or columns (lines_ = cols_); `a` is the line, bits the other
    // coordinate.
    const auto runs = [&](const std::array<std::uint64_t, kGratSize>& lines, const std::array<std::uint64_t, kGratSize>& other,
                          int count, bool horiz) {
        for (int a = 1; a <= count; ++a) {
            const std::uint64_t side = lines[a - 1] | lines[a + 1];
            for (std::uint64_t m = lines[a]; m;) {
                const int s = std::countr_zero(m);
                const int len = std::countr_one(m >> s);
                const std::uint64_t run = (len >= 64 ? ~0ull : ((1ull << len) - 1)) << s;
                m &= ~run;
                const int x = horiz ? s : a, y = horiz ? a : s;
                if (len == 1) {
                    // A letter alone in its line must be in a word across it.
                    if (!((other[s] >> (a - 1)) & 5)) {
                        cost += kLonely;
                        hot(x, y);
                    }
                    continue;
                }
                words_.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                  static_cast<std::uint8_t>(len), horiz});
                const int mid = s + Random(len);
                if (len > kMaxWordLen) {
                    cost += kTooLong + len - kMaxWordLen;
                    hot(horiz ? mid : a, horiz ? a : mid);
                }
                // Short words cost a little even within the limits: the search drifts towards
                // longer words, which also leaves room under the limits for the edges.
                if (len <= 4) soft += 5 - len;
                if (opt_.shortCheck && len <= 4 && ++shortCount[len] > opt_.maxShort[len]) {
                    cost += kShort;
                    hot(x, y);
                    hot(horiz ? s + len - 1 : a, horiz ? a : s + len - 1);
                }
                if (crossTest) {
                    const int crossed = std::popcount(run & side);
                    if (crossed < 2) {
                        cost += kUncrossed * (2 - crossed);
                        hot(horiz ? mid : a, horiz ? a : mid);
                    }
                }
            }
        }
    };
    runs(rows_, cols_, H_, true);
    runs(cols_, rows_, W_, false);
    for (int y = 2; y < H_; ++y) {
        const std::uint64_t t = rows_[y - 1] & rows_[y] & rows_[y + 1];
        for (std::uint64_t sq = t & (t << 1) & (t >> 1); sq; sq &= sq - 1) {
            cost += kSquare;
            hot(std::countr_zero(sq), y);
        }
    }
    if (!rows_[H_]) {
        cost += kBottom;
        hot(1 + Random(W_), H_);
    }
    // Groups of connected letters: all but the largest are violations.
    {
        std::array<std::uint64_t, kGratSize> left = rows_, reach{};
        int groups = 0, largest = 0;
        std::uint16_t largestSeed = 0;
        std::vector<std::uint16_t> seeds;
        for (;;) {
            int sy = 1;
            while (sy <= H_ && !left[sy]) ++sy;
            if (sy > H_) break;
            reach.fill(0);
            reach[sy] = left[sy] & (0 - left[sy]);
            for (bool changed = true; changed;) {
                changed = false;
                const auto grow = [&](int y) {
                    std::uint64_t r = reach[y] | ((reach[y - 1] | reach[y + 1]) & left[y]);
                    for (std::uint64_t p = 0; p != r;) {
                        p = r;
                        r |= ((r << 1) | (r >> 1)) & left[y];
                    }
                    if (r != reach[y]) {
                        reach[y] = r;
                        changed = true;
                    }
                };
                for (int y = 1; y <= H_; ++y) grow(y);
                for (int y = H_; y >= 1; --y) grow(y);
            }
            int size = 0;
            for (int y = 1; y <= H_; ++y) {
                size += std::popcount(reach[y]);
                left[y] &= ~reach[y];
            }
            const std::uint16_t seed = Pack(std::countr_zero(reach[sy]), sy);
            ++groups;
            if (size > largest) {
                if (groups > 1) seeds.push_back(largestSeed);
                largest = size;
                largestSeed = seed;
            } else {
                seeds.push_back(seed);
            }
        }
        if (groups > 1) {
            cost += kApart * (groups - 1);
            hot_.insert(hot_.end(), seeds.begin(), seeds.end());
        }
    }
    // Definitions and their words.
    defs_.clear();
    for (int y = 1; y <= H_; ++y)
        for (std::uint64_t m = def_[y]; m; m &= m - 1) {
            const int x = std::countr_zero(m);
            defIndex_[x][y] = static_cast<std::int16_t>(defs_.size());
            defs_.push_back(Pack(x, y));
        }
    const int matched = Match();
    const int unmatched = static_cast<int>(words_.size()) - matched + static_cast<int>(defs_.size()) - matched;
    if (unmatched) {
        cost += kUnmatched * unmatched;
        for (std::size_t w = 0; w < words_.size(); ++w)
            if (matchWord_[w] < 0) hot(words_[w].x, words_[w].y);
        for (std::size_t d = 0; d < defs_.size(); ++d)
            if (matchDef_[d] < 0) hot_.push_back(defs_[d]);
    }
    for (const std::uint16_t p : defs_) code_[p >> 8][p & 0xFF] = 14;
    for (std::size_t w = 0; w < words_.size(); ++w)
        if (matchWord_[w] >= 0) {
            const std::uint16_t p = defs_[matchWord_[w]];
            for (int i = 0; i < candCount_[w]; ++i)
                if (cand_[w][i] == matchWord_[w]) code_[p >> 8][p & 0xFF] = candCode_[w][i];
        }
    if (!unmatched)
        for (const std::uint16_t p : defs_) {
            const int x = p >> 8, y = p & 0xFF;
            const std::uint8_t c = code_[x][y];
            const bool stacked = (c == 26 && x > 1 && x < W_ && (def_[y] >> (x - 1) & 7) == 7 &&
                                  code_[x - 1][y] == 26 && code_[x + 1][y] == 26) ||
                                 (c == 14 && y > 1 && y < H_ && (def_[y - 1] >> x & 1) && (def_[y + 1] >> x & 1) &&
                                  code_[x][y - 1] == 14 && code_[x][y + 1] == 14);
            if (stacked) {
                cost += kStacked;
                hot(x, y);
            }
        }
    hard_ = cost;
    return cost * kHardScale + soft;
}

bool ScanSmartGenerator::Pass() {
    if (status_ != Status::Searching) return status_ == Status::Done;
    // Budget: a stalled search starts again, soon: a search that has not mended the start's few
    // violations in a few thousand moves rarely does later (20 seeds of 40 x 40: with 200 moves
    // per cell before a fresh start 18 made a layout within 10 s, with 5 all of them, the slowest
    // in 0.6 s; 12 x 30, without strips, 9 of 10 against 6 of 10). After as many moves as 40 long
    // stalls the grid is given up on.
    const std::uint64_t cells = static_cast<std::uint64_t>(W_ * H_);
    const std::uint64_t stall = 4000 + 5 * cells, budget = 40 * (4000 + 200 * cells);
    for (int i = 0; i < 16 && hard_ > 0; ++i) {
        ++moves_;
        const std::uint16_t h = hot_[Random(static_cast<int>(hot_.size()))];
        const int r = Random(4) == 0 ? 2 : 1;
        const int x = (h >> 8) + Random(2 * r + 1) - r, y = (h & 0xFF) + Random(2 * r + 1) - r;
        if (x < 1 || y < 1 || x > W_ || y > H_ || !(inside_[y] >> x & 1)) continue;
        int x2 = 0, y2 = 0;
        if (Random(10) < 3) {
            // Move a definition to a neighbour (or a letter): two cells of different kinds swap.
            const int dir = Random(4);
            x2 = x + (dir == 0) - (dir == 1);
            y2 = y + (dir == 2) - (dir == 3);
            if (x2 < 1 || y2 < 1 || x2 > W_ || y2 > H_ || !(inside_[y2] >> x2 & 1) ||
                ((def_[y] >> x) & 1) == ((def_[y2] >> x2) & 1))
                x2 = 0;
        }
        Toggle(x, y);
        if (x2) Toggle(x2, y2);
        savedHot_.swap(hot_);
        const int hardBefore = hard_;
        const int cost = Evaluate();
        const int delta = cost - cost_;
        // Fixed low temperature: sideways moves always, one more violation about once in five.
        if (delta <= 0 || static_cast<double>(Next() >> 11) * 0x1.0p-53 < std::exp(-delta / (0.6 * kHardScale))) {
            cost_ = cost;
            if (cost_ < best_) {
                best_ = cost_;
                sinceBest_ = 0;
            }
        } else {
            Toggle(x, y);
            if (x2) Toggle(x2, y2);
            hot_.swap(savedHot_);
            hard_ = hardBefore;
        }
        if (++sinceBest_ > stall) {
            if (moves_ >= budget) {
                status_ = Status::GaveUp;
                reason_ = "no layout found within the search budget";
                return false;
            }
            Restart();
        }
    }
    if (hard_ == 0) {
        Evaluate(); // the matching of the state kept
        Finish();
        return true;
    }
    ShowState();
    return false;
}

void ScanSmartGenerator::ShowState() {
    for (int y = 1; y <= H_; ++y)
        for (int x = 1; x <= W_; ++x)
            if (inside_[y] >> x & 1) layout_.cells[x][y] = (def_[y] >> x & 1) ? code_[x][y] : 0;
}

void ScanSmartGenerator::Finish() {
    // The state was evaluated last (a move that reaches zero is always taken), so the matching
    // codes belong to it.
    ShowState();
    MarkWordCells(layout_);
    counts_ = {};
    for (const Word& w : words_) {
        ++counts_.words;
        ++(w.horiz ? counts_.horizontal : counts_.vertical);
        ++counts_.byLength[std::min<int>(w.len, 16)];
    }
    // The exchanges give more natural arrows but were made for the block method's layouts; one that
    // would break a rule here is not kept.
    TScanLayout exchanged = layout_;
    ApplyScanExchanges(exchanged, opt_.permitArrows);
    auto check = std::make_unique<ScanGenerator>(W_, H_, excluded_, opt_, 0);
    check->SetLayout(exchanged);
    if (!ScanLayoutError(*check)) layout_ = exchanged;
    status_ = Status::Done;
}

} // namespace vez
