// The repair search is checked against a reading of the layout rules written here from scratch:
// it shares no code with either generator's validation, so a fault in the rules as the generators
// read them does not hide itself.
#include "scanword/ScanBuilder.h"
#include "scanword/ScanSmartGenerator.h"
#include "scanword/ScanTileEdges.h"
#include "settings/Config.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <set>
#include <string>
#include <vector>

using namespace vez;

namespace {

// Limits a case asks of both the generator and CheckLayout: check turns the short-word limits on,
// two, three and four cap the counts of words of that many letters, and permit lets the four
// nonstandard definition codes through. The defaults 2, 3 and 16 are the bounds the large-grid
// test checks.
struct Limits {
    bool check = true;
    int two = 2, three = 3, four = 16;
    bool permit = false;
};

// Where a definition's word starts and which way it runs, from the code alone.
bool Target(int code, int x, int y, int& sx, int& sy, bool& across) {
    // A definition code is ten times its direction plus a position: direction 1 makes the word run
    // across, 2 down, and position 1 to 8 picks the neighbour of (x, y) that holds the word's
    // first letter. For code 14 the word starts at (x + 1, y) and runs across; for 26 it starts at
    // (x, y + 1) and runs down.
    const int dir = code / 10, pos = code % 10;
    if (dir != 1 && dir != 2) return false;
    // Offsets for positions 1 to 8, clockwise from the upper left neighbour: 1 is (-1, -1), 2
    // straight up, 4 to the right, 6 straight down, 8 to the left; index 0 is never used.
    static const int dx[] = {0, -1, 0, 1, 1, 1, 0, -1, -1}, dy[] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    // An across word cannot start at the left neighbour (position 8), nor a down word at the one
    // above (position 2). Those codes, like positions outside 1 to 8, name no target, and the
    // caller skips them.
    if (pos < 1 || pos > 8 || (dir == 1 && pos == 8) || (dir == 2 && pos == 2)) return false;
    sx = x + dx[pos];
    sy = y + dy[pos];
    across = dir == 1;
    return true;
}

// Holds the faults as text, the word counts by length with only indexes 2 to 4 filled, and the
// total of words of two or more letters.
struct Report {
    std::vector<std::string> faults;
    int shortWords[5] = {0, 0, 0, 0, 0};
    int words = 0;
};

// Every rule a finished layout must keep.
Report CheckLayout(const TScanLayout& l, const ExcludedMap& excluded, const Limits& lim) {
    // Reads the layout in stages: every cell's code, then the words as runs of letters, then
    // letter codes against the words through them, then definitions against word starts, then the
    // shape rules and connection. Faults are gathered rather than stopped at, so one layout can
    // report several.
    Report r;
    const int W = l.width, H = l.height;
    auto fault = [&](const std::string& what, int x, int y) {
        r.faults.push_back(what + " at " + std::to_string(x) + "," + std::to_string(y));
    };
    // Cells past the grat array read as 99, the code every cell outside the grid must hold. A
    // neighbour lookup at an edge therefore never counts as a letter and never indexes out of
    // range. Codes up to 3 are letters.
    auto cell = [&](int x, int y) -> int { return x < 0 || y < 0 || x >= kGratSize || y >= kGratSize ? 99 : l.cells[x][y]; };
    auto letter = [&](int x, int y) { return cell(x, y) <= 3; };
    for (int x = 0; x < kGratSize; ++x)
        for (int y = 0; y < kGratSize; ++y) {
            const int c = l.cells[x][y];
            // The grid is 1-based: column and row 0, everything past W or H, and every excluded
            // cell must hold 99.
            const bool in = x >= 1 && x <= W && y >= 1 && y <= H && !excluded[x][y];
            if (!in) {
                if (c != 99) fault("outside cell not 99", x, y);
                continue;
            }
            // An inside cell may hold only letter codes up to 3 or the definition codes 11 to 17,
            // 21 and 23 to 28; 18 and 22 are left out, as Target rejects them too.
            const bool known = c <= 3 || (c >= 11 && c <= 17) || c == 21 || (c >= 23 && c <= 28);
            if (!known) fault("unknown code " + std::to_string(c), x, y);
            // These four definition codes are faults unless the limits permit them; they stay
            // known codes either way.
            if ((c == 13 || c == 15 || c == 25 || c == 27) && !lim.permit) fault("nonstandard arrow", x, y);
        }
    // Words: runs of two or more letters.
    struct W_ {
        int x, y, len;
        bool across;
    };
    std::vector<W_> words;
    std::set<std::tuple<int, int, bool>> starts;
    // Down words are collected first (across 0), then across words. A run starts at a letter whose
    // predecessor in its direction is not a letter: the left neighbour for across, the one above
    // for down.
    for (int across = 0; across < 2; ++across)
        for (int y = 1; y <= H; ++y)
            for (int x = 1; x <= W; ++x) {
                const int px = across ? x - 1 : x, py = across ? y : y - 1;
                if (!letter(x, y) || letter(px, py)) continue;
                int len = 0;
                while (letter(across ? x + len : x, across ? y : y + len)) ++len;
                // A lone letter is no word in this direction; it must still belong to a word the
                // other way, which the letter pass checks.
                if (len < 2) continue;
                words.push_back({x, y, len, across == 1});
                starts.insert({x, y, across == 1});
            }
    r.words = static_cast<int>(words.size());
    // A bitmask per cell: 1 for an across word through it, 2 for a down word. A letter in both
    // holds 3, the value its code must then have.
    std::vector<std::vector<int>> inWord(kGratSize, std::vector<int>(kGratSize, 0));
    for (const W_& w : words) {
        int crossed = 0;
        for (int i = 0; i < w.len; ++i) {
            const int x = w.across ? w.x + i : w.x, y = w.across ? w.y : w.y + i;
            inWord[x][y] |= w.across ? 1 : 2;
            // crossed counts the word's letters that have a letter beside them across its
            // direction. An across word whose cells have letters above or below at two places gets
            // 2.
            crossed += w.across ? (letter(x, y - 1) || letter(x, y + 1)) : (letter(x - 1, y) || letter(x + 1, y));
        }
        if (w.len > 16) fault("word longer than 16", w.x, w.y);
        // Grids of width or height 4 or less are exempt from the crossing rule.
        if (W > 4 && H > 4 && crossed < 2) fault("word crossed fewer than twice", w.x, w.y);
        // len is at least 2 here, so only indexes 2 to 4 are ever counted.
        if (w.len <= 4) ++r.shortWords[w.len];
    }
    if (lim.check) {
        // Limits are indexed by length, with 0 and 1 unused. A count over its limit is a fault of
        // the whole grid and is reported at 0,0.
        const int limit[5] = {0, 0, lim.two, lim.three, lim.four};
        for (int n = 2; n <= 4; ++n)
            if (r.shortWords[n] > limit[n]) fault(std::to_string(n) + "-letter words over the limit", 0, 0);
    }
    // Every letter in a word, with the code telling which.
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x) {
            if (!letter(x, y)) continue;
            if (!inWord[x][y]) fault("letter in no word", x, y);
            // The letter's code must equal the mask built above. A 1 on a letter that lies only in
            // a down word is a fault, and so is a 3 on a letter in one word.
            if (cell(x, y) != inWord[x][y]) fault("letter code does not tell its words", x, y);
        }
    // One definition per word, pointing at its first letter.
    std::set<std::tuple<int, int, bool>> defined;
    // Every inside cell that is neither a letter nor 99 counts as a definition, including codes
    // Target cannot read. A bad code therefore also unbalances the totals below.
    int definitions = 0;
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x) {
            const int c = cell(x, y);
            if (c <= 3 || c == 99) continue;
            ++definitions;
            int sx, sy;
            bool across;
            if (!Target(c, x, y, sx, sy, across)) continue;
            // A word start in the pointed direction must exist. The else-if keeps a second
            // definition of the same word from also being reported as pointing nowhere.
            if (!starts.count({sx, sy, across})) fault("definition points at no word start", x, y);
            else if (!defined.insert({sx, sy, across}).second) fault("second definition of a word", x, y);
        }
    // Both totals must equal the word count: every non-letter cell defines exactly one word, and
    // every word gets one definition.
    if (definitions != r.words || static_cast<int>(defined.size()) != r.words)
        fault("words " + std::to_string(r.words) + " definitions " + std::to_string(definitions), 0, 0);
    // No 3 x 3 square of letters; no three standard arrows side by side across their direction.
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x) {
            // A cell is faulted when it and its eight neighbours are all letters. Border cells see
            // 99 beyond the edge, so they never match.
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) all = all && letter(x + dx, y + dy);
            if (all) fault("3x3 letters", x, y);
            // Three 26 codes side by side, or three 14 codes stacked, are faults; each is reported
            // at its middle cell.
            if (cell(x, y) == 26 && cell(x - 1, y) == 26 && cell(x + 1, y) == 26) fault("three 26 in a row", x, y);
            if (cell(x, y) == 14 && cell(x, y - 1) == 14 && cell(x, y + 1) == 14) fault("three 14 in a column", x, y);
        }
    // All letters connected, reached from the bottom row.
    std::vector<std::pair<int, int>> stack;
    std::vector<std::vector<bool>> seen(kGratSize, std::vector<bool>(kGratSize, false));
    // The flood fill starts from the rightmost letter of the bottom row. With no letter there the
    // stack stays empty, and the first letter met below is reported.
    for (int x = W; x >= 1 && stack.empty(); --x)
        if (letter(x, H)) stack.push_back({x, H}), seen[x][H] = true;
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // Only the four side neighbours count, so letters touching at a corner are not connected.
        const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i)
            if (letter(nx[i], ny[i]) && !seen[nx[i]][ny[i]]) seen[nx[i]][ny[i]] = true, stack.push_back({nx[i], ny[i]});
    }
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x)
            if (letter(x, y) && !seen[x][y]) {
                fault("letter not connected to the bottom row", x, y);
                // Only the first unconnected letter is reported: moving y past H and breaking ends
                // both loops.
                y = H + 1;
                break;
            }
    return r;
}

// Copies the limits into the generator's options, with maxShort indexed by word length as in
// Limits.
ScanOptions Options(const Limits& lim) {
    ScanOptions o;
    o.shortCheck = lim.check;
    o.maxShort[2] = lim.two;
    o.maxShort[3] = lim.three;
    o.maxShort[4] = lim.four;
    o.permitArrows = lim.permit;
    return o;
}

// Joins at most the first five faults, each followed by "; ", so a failing layout prints five at
// most.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size() && i < 5; ++i) s += v[i] + "; ";
    return s;
}

} // namespace

// Twenty seeds for the sizes that matter most, five for the variants; each layout checked against
// the rules above. Large grids under the default limits follow below.
TEST(ScanSmartGenerator, EveryLayoutKeepsEveryRule) {
    // Each case runs `seeds` consecutive seeds starting at `first`: twenty from 1 by default, five
    // for the variants, and a single seed, 5, for the last case.
    struct Case {
        int w, h;
        Limits lim;
        std::vector<std::pair<int, int>> excluded;
        std::uint64_t seeds = 20, first = 1;
    } cases[] = {
        {15, 10, {}, {}},
        {15, 10, {true, 2, 3, 16, true}, {}, 5},
        {15, 10, {}, {{7, 4}, {8, 4}, {7, 5}, {8, 5}}, 5},
        {12, 12, {}, {}, 5},
        {4, 9, {false, 0, 0, 0, false}, {}, 5},
        {30, 20, {true, 10, 20, 100, false}, {}},
        {30, 20, {}, {}, 1, 5},
    };
    for (const Case& c : cases) {
        ExcludedMap ex{};
        // Excluded cells are marked 1 in the map given to both the generator and the checker; the
        // third case cuts a 2 x 2 block from the middle of 15 x 10.
        for (auto [x, y] : c.excluded) ex[x][y] = 1;
        for (std::uint64_t seed = c.first; seed < c.first + c.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " seed " + std::to_string(seed));
            ScanSmartGenerator g(c.w, c.h, ex, Options(c.lim), seed);
            // Run must succeed for every seed. On failure the generator's reason is printed and
            // the test ends there.
            ASSERT_TRUE(g.Run([] { return true; })) << g.reason();
            const Report r = CheckLayout(g.layout(), ex, c.lim);
            EXPECT_TRUE(r.faults.empty()) << Join(r.faults);
            // The generator's own counts must match the ones found independently, both the total
            // and each length from 2 to 4.
            EXPECT_EQ(g.counts().words, r.words);
            for (int n = 2; n <= 4; ++n) EXPECT_EQ(g.counts().byLength[n], r.shortWords[n]);
        }
    }
}

// The large grids under the default limits, twenty seeds each, checked the same way (the search is
// exact per seed, so every seed must make its layout; about 8 s in all).
TEST(ScanSmartGenerator, TwentySeedsOfLargeGridsUnderTheDefaultLimits) {
    // The default limits allow at most 2, 3 and 16 words of two, three and four letters, as the
    // checks below repeat.
    const Limits lim{};
    for (const auto& [w, h] : {std::pair{30, 20}, std::pair{40, 40}}) {
        int found = 0;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " seed " + std::to_string(seed));
            ScanSmartGenerator g(w, h, ExcludedMap{}, Options(lim), seed);
            ASSERT_TRUE(g.Run([] { return true; })) << g.reason();
            ++found;
            const Report r = CheckLayout(g.layout(), ExcludedMap{}, lim);
            EXPECT_TRUE(r.faults.empty()) << Join(r.faults);
            EXPECT_LE(r.shortWords[2], 2);
            EXPECT_LE(r.shortWords[3], 3);
            EXPECT_LE(r.shortWords[4], 16);
        }
        std::printf("%dx%d under the default limits: %d of 20 seeds made a layout\n", w, h, found);
    }
}

// The strips that replace the repeated pattern at the sides: each has the shape its side needs, and
// the first pattern has strips enough that every large grid has a placement with all four sides
// covered (the start draws only among those).
TEST(ScanTileEdges, StripsFitTheirSidesAndCoverEveryLargeGrid) {
    // Left and right strips run along rows and come in 6 phases, top and bottom strips in 12. A
    // strip of width 0 means the phase has none and is skipped.
    for (int t = 0; t < kEdgeTiles; ++t)
        for (const EdgeSide side : {EdgeSide::Left, EdgeSide::Right, EdgeSide::Top, EdgeSide::Bottom}) {
            const bool alongRows = side == EdgeSide::Left || side == EdgeSide::Right;
            for (int phase = 0; phase < (alongRows ? 6 : 12); ++phase) {
                const EdgeStrip s = TileEdge(t, side, phase);
                if (!s.width) continue;
                SCOPED_TRACE("pattern " + std::to_string(t) + " side " + std::to_string(static_cast<int>(side)) +
                             " phase " + std::to_string(phase));
                // Left and right strips are 12 rows tall, top and bottom ones 6 columns wide; each
                // reaches 2 to 8 cells into the grid.
                EXPECT_EQ(alongRows ? s.height : s.width, alongRows ? 12 : 6);
                EXPECT_GE(alongRows ? s.width : s.height, 2);
                EXPECT_LE(alongRows ? s.width : s.height, 8);
            }
        }
    // Phase 6 lies past the six left phases and yields no strip.
    EXPECT_FALSE(TileEdge(0, EdgeSide::Left, 6).width) << "a phase past the pattern";
    const auto has = [](EdgeSide side, int phase) { return TileEdge(0, side, phase).width > 0; };
    // For each size from 20 to 31, some shift must put a strip of pattern 0 on all four sides. For
    // w = 20 and ox = 0, the left side takes phase 1 and the right phase 21 % 6 = 3. The sizes
    // cover every remainder of 6 and of 12.
    for (int w = 20; w < 32; ++w)
        for (int h = 20; h < 32; ++h) {
            bool covered = false;
            for (int ox = 0; ox < 6; ++ox)
                for (int oy = 0; oy < 12; ++oy)
                    covered = covered || (has(EdgeSide::Left, (1 + ox) % 6) && has(EdgeSide::Right, (w + 1 + ox) % 6) &&
                                          has(EdgeSide::Top, (1 + oy) % 12) && has(EdgeSide::Bottom, (h + 1 + oy) % 12));
            EXPECT_TRUE(covered) << w << "x" << h;
        }
}

TEST(ScanSmartGenerator, LimitsTheGridCannotMeetAreReportedAtOnce) {
    ExcludedMap none{};
    struct Case {
        int w, h;
        Limits lim;
        bool impossible;
    } cases[] = {
        // Every line is 4 cells: 16 cells need 4 words of 3 letters (with definitions), 3 are allowed.
        {4, 4, {true, 0, 3, 0, false}, true},
        {4, 4, {true, 0, 4, 0, false}, false},
        {4, 40, {true, 2, 3, 16, false}, false}, // columns hold long words
        {15, 10, {true, 0, 0, 0, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ScanSmartGenerator g(c.w, c.h, none, Options(c.lim), 1);
        // Impossible limits are known right after construction, before any Run. The status and
        // ProveImpossible must agree, with ProveImpossible giving an empty result exactly when it
        // finds no proof.
        EXPECT_EQ(g.status() == ScanSmartGenerator::Status::Impossible, c.impossible) << g.reason();
        EXPECT_EQ(ScanSmartGenerator::ProveImpossible(c.w, c.h, none, Options(c.lim)).empty(), !c.impossible);
    }
    // Excluded cells shorten the lines: a 10 x 10 grid cut by excluded rows and columns every fifth cell.
    ExcludedMap cut{};
    // Columns and rows 5 and 10 are excluded, leaving four 4 x 4 blocks whose lines hold at most
    // four cells. With every short-word limit at 0, no word fits.
    for (int i = 1; i <= 10; ++i) cut[5][i] = cut[10][i] = cut[i][5] = cut[i][10] = 1;
    EXPECT_FALSE(ScanSmartGenerator::ProveImpossible(10, 10, cut, Options({true, 0, 0, 0, false})).empty());
}

TEST(ScanSmartGenerator, BuilderUsesTheMethodOfTheSettingsAndTellsWhenThereIsNoLayout) {
    Settings settings;
    ScanOperSettings oper;
    ScanBuilder builder{settings, oper};
    test::FakeDialogs dialogs;
    EXPECT_EQ(ScanOperSettings::method(settings), ScanOperSettings::kSmartMethod); // the default
    // The first build uses the default settings, and its shown layout is checked against default
    // Limits and the builder's own excluded cells.
    ASSERT_TRUE(builder.PressBuild(3));
    EXPECT_EQ(builder.Run(dialogs, [] {}, ScanBuilder::Clock::duration::zero()), ScanBuilder::RunEnd::Complete);
    EXPECT_TRUE(builder.layoutReady());
    EXPECT_TRUE(CheckLayout(builder.display(), builder.excluded(), {}).faults.empty());
    // After a build, the operative settings hold the counts of short words found; at least one
    // word of 2 to 4 letters is expected.
    EXPECT_EQ(oper.lengthCount(2) + oper.lengthCount(3) + oper.lengthCount(4) > 0, true);

    builder.SetWidth(4);
    builder.SetHeight(4);
    oper.SetLimit(2, 0);
    oper.SetLimit(3, 0);
    oper.SetLimit(4, 0);
    // A 4 x 4 grid with every short-word limit at 0 cannot hold a layout. The run must show
    // exactly this warning and end with NoLayout, leaving no layout and no build running.
    dialogs.ExpectMsg("При заданных ограничениях на число коротких слов решетку такого размера составить нельзя.",
                      " Программа \"Вездар\"", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    ASSERT_TRUE(builder.PressBuild(3));
    EXPECT_EQ(builder.Run(dialogs, [] {}, ScanBuilder::Clock::duration::zero()), ScanBuilder::RunEnd::NoLayout);
    // AllConsumed confirms the expected message was actually shown.
    EXPECT_TRUE(dialogs.AllConsumed());
    EXPECT_FALSE(builder.layoutReady());
    EXPECT_FALSE(builder.building());
}
