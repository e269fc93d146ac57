// Layout and drawing of the crossword picture and the answers picture.
#include "render/CrosPicture.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vez {
namespace {

// A function-local static, built on first use and then shared, so Paragraphs and the width test in
// LayoutCrosText both get the same converted heading.
const std::string& Horiz() {
    static const std::string s = ru("ПО ГОРИЗОНТАЛИ: ");
    return s;
}
// The vertical counterpart of Horiz; it is used only as the heading of the second part in
// Paragraphs.
const std::string& Vert() {
    static const std::string s = ru("ПО ВЕРТИКАЛИ: ");
    return s;
}

// Strips only ASCII blanks, not tabs or no-break spaces. The result is a view into the caller's
// storage, so that storage must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Breaks one paragraph into lines. `width(v)` is the width of line v (the count of lines so far),
// `appended()` runs after each line. false when a line consumed nothing (no progress).
bool BreakParagraph(const std::string& p, Canvas& m, int wW, int indent, const std::function<int(int)>& width,
                    std::vector<std::string>& out, const std::function<void()>& appended) {
    // Greedy line breaking: guess a line length, grow it to the width, then let SplitRisLine
    // choose the cut and report how many characters it used. out is shared across calls, so line
    // numbers keep counting across paragraphs.
    const int len = static_cast<int>(p.size());
    int pos = 0;
    // Clamps both the start and the count, so substr never throws even when n + indent runs past
    // the end.
    auto sub = [&](int from, int count) {
        from = std::clamp(from, 0, len);
        count = std::clamp(count, 0, len - from);
        return p.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    };
    // The last character is never set alone. Every paragraph ends in a blank (see Terminated and
    // Paragraphs), so nothing visible is lost.
    while (pos < len - 1) {
        // Only blanks left (a definition ending in a digit ends in a no-break space): nothing to set.
        if (p.find_first_not_of(" \xA0", static_cast<std::size_t>(pos)) == std::string::npos) break;
        // The width is asked for by the index of the line about to be added. LayoutCrosText uses
        // that index to narrow or widen lines beside the grid.
        const int w = width(static_cast<int>(out.size()));
        // wW is the width of a wide letter, so w / wW undershoots. For example, w = 300 and wW =
        // 12 start at n = 25, and the loop below then grows n until the text reaches w.
        int n = std::max(0, w / std::max(1, wW));
        while (m.TextWidth(sub(pos, n + indent)) < w && pos + n < len - 1) ++n;
        // A leading blank left over from the previous cut is skipped after n was measured, so the
        // candidate passed on still has n + 1 characters.
        if (p[static_cast<std::size_t>(pos)] == ' ') ++pos;
        const RisSplit s = SplitRisLine(sub(pos, n + 1));
        // Stops instead of looping forever when SplitRisLine takes nothing; callers turn false
        // into the no-progress message.
        if (s.consumed <= 0) return false;
        out.push_back(s.line);
        appended();
        pos += s.consumed;
    }
    return true;
}

// Precondition: def is not blank, because t.back() on an empty string is undefined; every caller
// checks Trim(...).empty() first. "Why?" becomes "Why? " and "River" becomes "River. ".
std::string Terminated(std::string_view def) {
    std::string t(Trim(def));
    const char last = t.back();
    if (last == '.' || last == '!' || last == '?') return t + " ";
    // A trailing number gets a dot, a no-break space and then the blank. Overprint with
    // needSpaceAfterDot then sees no plain blank after "5.", so it does not colour it as an entry
    // number.
    if (IsDigit(last)) return t + ".\xA0 ";
    return t + ". ";
}

// Paragraphs of the definitions (or answers); vParagraph: index of the vertical heading's paragraph.
std::vector<std::string> Paragraphs(const std::vector<std::string>& hEntries, const std::vector<std::string>& vEntries,
                                    bool stringText, const std::string& closing, std::size_t& vParagraph) {
    // With stringText each entry is its own paragraph and starts a new line. Otherwise each
    // direction is one paragraph: its heading followed by all of its entries.
    std::vector<std::string> ps;
    auto part = [&](const std::string& heading, const std::vector<std::string>& entries) {
        if (stringText) {
            ps.push_back(heading);
            for (const auto& e : entries) ps.push_back(e);
        } else {
            std::string all = heading;
            for (const auto& e : entries) all += e;
            ps.push_back(all);
        }
    };
    part(Horiz(), hEntries);
    // Taken before the vertical part is added, so in both modes it indexes the paragraph that
    // starts with the vertical heading.
    vParagraph = ps.size();
    part(Vert(), vEntries);
    // The closing text is terminated like a definition, so it too ends in a blank as
    // BreakParagraph expects.
    if (!closing.empty()) ps.push_back(closing + ". ");
    return ps;
}

// Header text letter-spaced, trimmed and wrapped to the width.
std::vector<std::string> HeaderLines(const std::string& text, int spaces, int W, Canvas& m, int w0) {
    // Every character is followed by `spaces` blanks. For example, "AB" with spaces = 1 becomes "A
    // B " and then "A B" after Trim.
    std::string spaced;
    for (char c : text) {
        spaced += c;
        spaced.append(static_cast<std::size_t>(spaces), ' ');
    }
    std::string rest(Trim(spaced));
    std::vector<std::string> lines;
    // Letters are `spaces` blanks apart, while a real space plus its padding makes 2*spaces+1
    // blanks. Searching for spaces+1 blanks therefore finds only word gaps; with spaces = 0 it is
    // a single blank.
    const std::string gap(static_cast<std::size_t>(spaces + 1), ' ');
    while (!rest.empty()) {
        // The room is W less a margin of w0 on each side; text that fits ends the wrapping.
        if (m.TextWidth(rest) < W - 2 * w0) {
            lines.push_back(rest);
            break;
        }
        std::size_t n = 1;
        while (n < rest.size() && m.TextWidth(rest.substr(0, n + 1)) < W - 2 * w0) ++n;
        std::size_t cut = n;
        // Looks for the last word gap starting at or before n. If there is none, or it is at
        // position 0, the cut falls mid-word at n.
        const std::size_t g = rest.rfind(gap, n);
        if (g != std::string::npos && g > 0) cut = g;
        std::string line(Trim(rest.substr(0, cut)));
        rest = std::string(Trim(rest.substr(cut)));
        if (line.empty()) { // a single letter wider than the picture: take it anyway
            line = rest.substr(0, 1);
            rest = std::string(Trim(rest.substr(1)));
        }
        lines.push_back(line);
    }
    // Empty text still yields one line, so callers always have at least one header line;
    // LayoutCrosText relies on this when it adds headerLines - 1 rows.
    if (lines.empty()) lines.push_back("");
    return lines;
}

// The title is split at its first '|': the part before it names the crossword and the part after
// it names the answers. With no bar, substr(0, npos) takes the whole title.
std::string CrosHeaderText(const TRisDoc& doc, const RisStyle& st) {
    const std::size_t bar = doc.title.find('|');
    const std::string_view own = Trim(std::string_view(doc.title).substr(0, bar));
    if (!own.empty()) return st.textHeader + " " + std::string(own);
    return MakeDefaultHeader(st, doc.name, "");
}

std::string AnswersHeaderText(const TRisDoc& doc, const RisStyle& st) {
    const std::size_t bar = doc.title.find('|');
    // Without a bar the answers have no title of their own and fall back to the default header
    // with the answers prefix.
    const std::string_view own = bar == std::string::npos ? std::string_view{} : Trim(std::string_view(doc.title).substr(bar + 1));
    if (!own.empty()) return ru("ОТВЕТЫ НА ") + st.textHeader + " " + std::string(own);
    return MakeDefaultHeader(st, doc.name, ru("ОТВЕТЫ НА "));
}

// Page handling: on the printer a row that would pass the page bottom goes to a new page.
struct Pager {
    // Records the frame sides and page breaks into rc while rows are placed; W and H are the
    // picture width and the page height.
    RecordingCanvas& rc;
    const RisStyle& st;
    int W = 0, H = 0; // H > 0: paged
    // Moves y to the top of a new page when a row of height h starting at y would pass the page.
    int Fit(int y, int h) {
        // An unpaged picture (H <= 0), or a row that still fits, keeps its y.
        if (H <= 0 || y + h <= H) return y;
        const int k = st.frameInset;
        // Before leaving the page, draws the frame sides for it. The first page gets left, top and
        // right edges; later pages get only the two sides from the page top. The new page then
        // starts at y = 0.
        if (st.frameImg) {
            rc.SetPen({st.text, 1, PenStyle::Solid});
            if (rc.PageCount() == 1) rc.Polyline({{k, H - k}, {k, k}, {W - k, k}, {W - k, H - k}});
            else {
                rc.Line(k, 0, k, H - k);
                rc.Line(W - k, 0, W - k, H - k);
            }
        }
        rc.NewPage();
        return 0;
    }
    // Closes the frame at yEnd. An unpaged or single-page picture gets a full rectangle one pixel
    // outside the inset; a later page gets its bottom and sides joined to the edges drawn by Fit.
    void Close(int yEnd) {
        if (!st.frameImg) return;
        const int k = st.frameInset;
        rc.SetPen({st.text, 1, PenStyle::Solid});
        if (H <= 0 || rc.PageCount() == 1) {
            // A clear brush, so the frame rectangle does not paint over what is already drawn.
            rc.SetBrush({0, BrushStyle::Clear});
            rc.Rectangle({k - 1, k - 1, W - k + 1, yEnd - k + 1});
        } else {
            rc.Polyline({{k, k}, {k, yEnd - k}, {W - k, yEnd - k}, {W - k, k}});
        }
    }
};

// Redraws the headings and the entry numbers of a line in the numbers colour.
void Overprint(Canvas& c, const std::string& line, int x, int y, int dx, int dy, std::size_t headingChars,
               bool needSpaceAfterDot) {
    // Redraws in the current font, which the caller has set to the numbers colour, offset by (-dx,
    // -dy). With shade the coloured copy sits one pixel up and left of the text-coloured one.
    if (headingChars) c.TextOut(x - dx, y - dy, line.substr(0, std::min(headingChars, line.size())));
    const std::size_t len = line.size();
    for (std::size_t i = 0; i + 1 < len; ++i) {
        // Finds a digit followed by '.' and walks back to the start of its word, so "12." is
        // redrawn whole at the width of the text before it. With needSpaceAfterDot, "3.5" is
        // skipped.
        if (!IsDigit(line[i]) || line[i + 1] != '.') continue;
        if (needSpaceAfterDot && !(i + 2 == len || line[i + 2] == ' ')) continue;
        std::size_t start = i;
        while (start > 0 && line[start - 1] != ' ') --start;
        c.TextOut(x - dx + c.TextWidth(line.substr(0, start)), y - dy, line.substr(start, i + 2 - start));
    }
}

// Measures each line in the font already current, so callers set the header font first. A line is
// centred inside margins of w0H: W = 600, lw = 200 and w0H = 10 give x = 200.
void DrawHeaderLines(RecordingCanvas& rc, Pager& pg, const RisStyle& st, const std::vector<std::string>& lines,
                     int& y, int hh, int w0H, int W) {
    rc.SetTransparentText(true);
    for (const auto& line : lines) {
        y = pg.Fit(y, hh);
        Font f = st.headerFont;
        const int lw = rc.TextWidth(line);
        const int x = (W - lw - 2 * w0H) / 2 + w0H;
        // The shadow goes first, one pixel down and right in the text colour, so the
        // header-coloured copy ends up on top of it.
        if (st.shade) {
            f.color = st.text;
            rc.SetFont(f);
            rc.TextOut(x + 1, y + 1, line);
        }
        f.color = st.header;
        rc.SetFont(f);
        rc.TextOut(x, y, line);
        y += hh;
    }
}

// Holds the figures filled in by Measure: heights of "0" and widths of "0", "00", "W" and "M" in
// the header and text fonts.
struct Metrics {
    int th, w0, w00, wW, thH, w0H, wM;
};

// Leaves the text font set on the canvas. th is at least 1 because LayoutCrosText divides by it.
Metrics Measure(Canvas& m, const RisStyle& st) {
    Metrics k{};
    m.SetFont(st.headerFont);
    k.thH = m.TextHeight("0");
    k.w0H = m.TextWidth("0");
    m.SetFont(st.textFont);
    k.th = std::max(1, m.TextHeight("0"));
    k.w0 = m.TextWidth("0");
    k.w00 = m.TextWidth("00");
    k.wW = m.TextWidth("W");
    k.wM = m.TextWidth("M");
    return k;
}

// The columns the last crossword layout chose; the answers under a crossword with the grid at the
// right keep them.
int g_lastColumns = 2;

// Draws the answer blocks from startY; returns the y after the last block, nullopt on no progress.
std::optional<int> DrawAnswerBlocks(const std::vector<TRisDoc>& docs, const RisStyle& st, int W, int startY,
                                    RecordingCanvas& rc, Pager& pg) {
    // Answer blocks, one per document, are laid out column-major: each is a header followed by Hc
    // rows across `columns` columns.
    const Metrics k = Measure(rc, st);
    // rowAnswer wins when it is set or when the grid is not at the right. Otherwise the columns of
    // the last crossword layout are reused.
    int columns = (st.rowAnswer != 0 || !st.gridRight) ? st.rowAnswer : g_lastColumns;
    if (columns <= 0) columns = 2;
    // The width of one column less a margin of two "0" widths.
    const int d = W / columns - 2 * k.w0;
    // With shade, numbers are offset by (1,1). Without shade, they shift one pixel left only when
    // they share the text colour.
    const int dx = st.shade ? 1 : (st.chis == st.text ? 1 : 0), dy = st.shade ? 1 : 0;
    int y = startY;
    for (const TRisDoc& doc : docs) {
        std::vector<std::string> hE, vE;
        // The first letter is uppercased and the answer is quoted when its definition ends in a
        // blank. Word 3, "river", gives "3. River. ".
        auto entry = [](int n, const std::string& letters, const std::string& def) {
            std::string w = letters;
            if (!w.empty()) w[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(w[0])));
            const bool quoted = !def.empty() && def.back() == ' ';
            return std::to_string(n) + ". " + (quoted ? "\"" + w + "\"" : w) + ". ";
        };
        // Words are numbered from 1; only words with a start column get an entry in that
        // direction.
        for (int n = 1; n <= doc.WordCount(); ++n) {
            const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
            if (w.hCol) hE.push_back(entry(n, w.hLetters, w.hDef));
            if (w.vCol) vE.push_back(entry(n, w.vLetters, w.vDef));
        }
        std::size_t vPara = 0;
        const auto paras = Paragraphs(hE, vE, st.stringText, "", vPara);
        rc.SetFont(st.textFont);
        std::vector<std::string> lines;
        std::size_t vLine = 0;
        for (std::size_t i = 0; i < paras.size(); ++i) {
            if (i == vPara) vLine = lines.size();
            if (!BreakParagraph(paras[i], rc, std::max(1, k.wM), 0, [&](int) { return d; }, lines, [] {}))
                return std::nullopt;
        }
        // Balance the columns: bring the vertical heading to the top of a column where there is room.
        const int T = static_cast<int>(lines.size());
        // Rows per column, rounded up. The balancing below adds blank lines only into spare slots,
        // so every line still fits in Hc rows.
        const int Hc = (T + columns - 1) / columns;
        if (T < columns * Hc) {
            const int t = static_cast<int>(vLine) + 1;
            int insert = 0;
            // With an odd column count, one blank line always goes before the vertical heading.
            if (columns % 2 == 1) insert = 1;
            else {
                const int r = t % Hc;
                if (r != 1) {
                    const int E = Hc - r + 1;
                    if (columns * Hc - T >= E) insert = E;
                    else if (r == 0) insert = 1;
                }
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(vLine), static_cast<std::size_t>(insert), " ");
            // Keeps vLine on the heading itself, which Overprint needs in order to colour it.
            vLine += static_cast<std::size_t>(insert);
        }
        // Header.
        rc.SetFont(st.headerFont);
        const auto header = HeaderLines(AnswersHeaderText(doc, st), st.spaceHeader, W, rc, k.w0);
        y += st.printer ? 16 : 4;
        DrawHeaderLines(rc, pg, st, header, y, k.thH, k.w0, W);
        // Pulls y back so that the first row step (y += th) lands just under the header.
        y = st.printer ? y - static_cast<int>(0.8 * k.th) : y - k.th + 4;
        Font tf = st.textFont;
        tf.color = st.text;
        Font nf = st.textFont;
        nf.color = st.chis;
        for (int p = 0; p < Hc; ++p) {
            y += k.th;
            // Each row is fitted whole, so a row is never split across pages.
            const int top = pg.Fit(y, k.th);
            y = top;
            for (int col = 0; col < columns; ++col) {
                const std::size_t li = static_cast<std::size_t>(p + col * Hc);
                if (li >= lines.size()) break;
                // The column start is computed in double and truncated, so rounding does not add
                // up across columns.
                const int x = static_cast<int>(static_cast<double>(W) / columns * col) + k.w0;
                rc.SetFont(tf);
                rc.TextOut(x, y, lines[li]);
                rc.SetFont(nf);
                const std::size_t heading = li == 0 ? 15 : (li == vLine ? 13 : 0);
                Overprint(rc, lines[li], x, y, dx, dy, heading, false);
            }
        }
        // A gap of one and a half lines is left after each answer block.
        y += static_cast<int>(1.5 * k.th);
    }
    return y;
}

} // namespace

// Decides cell size, grid position, how many text lines sit beside the grid, the column count
// below it and the broken lines. nullopt means that line breaking stalled.
std::optional<TRisLayout> LayoutCrosText(const TRisDoc& doc, const RisStyle& st, int W, Canvas& m) {
    const Metrics k = Measure(m, st);
    TRisLayout L;
    L.W = W;
    const int cols = doc.cols, rows = doc.rows;
    // For example, W = 800 and hutch = 20 give cs = 40. With 25 columns the grid would be 1000
    // wide, so cs falls to W / 40 = 20.
    int cs = W / std::max(1, st.hutch);
    if (W < cols * cs) cs = W / 40;
    cs = std::max(cs, 1);
    L.cellSize = cs;
    const int margin = st.printer ? 16 : 4;
    L.textTop = k.thH + cs + margin;
    // A right grid sits against the right edge; a left grid starts at w0 on the printer or 6 on
    // screen.
    if (st.gridRight) L.gridX = st.printer ? W - cols * cs - k.w0 : W - cols * cs - (st.shade ? 7 : 6);
    else L.gridX = st.printer ? k.w0 : 6;
    L.besideWidth = st.gridRight ? L.gridX - k.w00 : W - cols * cs - L.gridX - k.w00;
    // Grid height plus two lines, in text lines. th = 20, rows = 10 and cs = 30 give (40 + 300) /
    // 20 = 17 lines beside the grid.
    L.linesBeside = (2 * k.th + rows * cs) / k.th;
    L.columns = (W / 2 < L.besideWidth) ? 1 : 2;
    const int hw = m.TextWidth(Horiz());
    // When even the horizontal heading does not fit beside the grid, the grid is centred and the
    // text moves below it. Four, then two, then one column are tried until the heading fits a
    // column.
    if (L.besideWidth < hw) {
        L.linesBeside = 0;
        L.gridX = (W - cols * cs) / 2;
        L.textTop += rows * cs + k.th / 2;
        L.columns = 4;
        L.besideWidth = W / 4 - k.w00;
        if (L.besideWidth < hw) {
            L.columns = 2;
            L.besideWidth = W / 2 - k.w00;
        }
        if (L.besideWidth < hw) {
            L.columns = 1;
            L.besideWidth = W - k.w00;
        }
    }
    // Text beside a grid at the left is always a single column.
    if (!st.gridRight && L.linesBeside >= 1) L.columns = 1;
    if (st.rowCros != 0) {
        L.columns = st.rowCros;
        // A forced column count also resizes the column width, but only when no text sits beside
        // the grid.
        if (L.linesBeside == 0) L.besideWidth = W / L.columns - k.w00;
    }

    // Header lines decide where the grid and the text start.
    m.SetFont(st.headerFont);
    // The header's line count moves both the grid and the text down; textTop already counted one
    // header line.
    const auto header = HeaderLines(CrosHeaderText(doc, st), st.spaceHeader, W, m, k.w0H);
    L.headerLines = static_cast<int>(header.size());
    L.gridY = margin + L.headerLines * k.thH + cs;
    L.textTop += k.thH * (L.headerLines - 1);
    m.SetFont(st.textFont);

    // Entries and paragraphs.
    std::vector<std::string> hE, vE;
    for (int n = 1; n <= doc.WordCount(); ++n) {
        const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
        // Only words that have a start column and a non-blank definition get an entry.
        if (w.hCol && !Trim(w.hDef).empty()) hE.push_back(std::to_string(n) + ". " + Terminated(w.hDef));
        if (w.vCol && !Trim(w.vDef).empty()) vE.push_back(std::to_string(n) + ". " + Terminated(w.vDef));
    }
    std::size_t vPara = 0;
    const auto paras = Paragraphs(hE, vE, st.stringText, st.textAfter, vPara);

    // A copy, because the width lambda overwrites LeftGap for the last line beside the grid.
    auto contour = doc.contour;
    int besideWidth = L.besideWidth;
    // With followOutline, a line beside the grid follows the grid's outline at the row under the
    // line's bottom: th * (v + 1) / cs + 1. For example, th = 20, cs = 30 and v = 2 give row 3.
    auto width = [&](int v) {
        int w = besideWidth;
        if (!st.followOutline || v >= L.linesBeside) return w;
        int row = static_cast<int>(static_cast<long long>(k.th) * (v + 1) / cs) + 1;
        row = std::clamp(row, 1, static_cast<int>(contour.size()) - 1);
        if (st.gridRight) {
            // The line also reaches the row above, so the narrower of the two gaps is used.
            if (row > 1 && contour[row - 1].LeftGap < contour[row].LeftGap) --row;
            // The last line beside the grid is widened to a full column, W / columns.
            if (v + 1 == L.linesBeside)
                contour[row].LeftGap = static_cast<int>((static_cast<double>(W) / L.columns - besideWidth) / cs);
            w += contour[row].LeftGap * cs;
        } else {
            if (row > 1 && contour[row].RightEnd < contour[row - 1].RightEnd) --row;
            // Lines are asked for in order, so lineX grows one entry per line; BuildCrosPicture
            // reads it as the x where each line starts.
            L.lineX.resize(static_cast<std::size_t>(v) + 1);
            L.lineX[static_cast<std::size_t>(v)] = contour[row].RightEnd * cs;
            w += (cols - contour[row].RightEnd + 1) * cs - k.w00;
        }
        return w;
    };
    auto appended = [&] {
        // Once the beside lines are filled, further lines take the full column width below the
        // grid.
        if (static_cast<int>(L.lines.size()) == L.linesBeside) besideWidth = W / L.columns - k.w00;
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (i == vPara) L.vStart = static_cast<int>(L.lines.size());
        if (!BreakParagraph(paras[i], m, std::max(1, k.wW), st.indent, width, L.lines, appended)) return std::nullopt;
    }

    const int T = static_cast<int>(L.lines.size());
    // When all text fits beside the grid, nothing goes below it and the text is shown as one
    // column.
    if (L.linesBeside >= T) {
        L.effectiveBeside = 0;
        L.columns = 1;
    } else L.effectiveBeside = L.linesBeside;
    // The remaining lines are spread over the columns, rounded up.
    L.linesPerColumn = (T - L.effectiveBeside + L.columns - 1) / L.columns;
    return L;
}

namespace {

void DrawGrid(RecordingCanvas& rc, const TRisDoc& doc, const RisStyle& st, const TRisLayout& L, const Metrics&) {
    const int cs = L.cellSize, gx = L.gridX, gy = L.gridY, cols = doc.cols, rows = doc.rows;
    // Field.
    if (st.frameGrat) {
        rc.SetPen({st.resh, 1, PenStyle::Solid});
        rc.SetBrush({st.pole, BrushStyle::Solid});
        const int in = st.printer ? 8 : 3, out = st.printer ? (st.shade ? 12 : 8) : (st.shade ? 4 : 2);
        rc.Rectangle({gx - in, gy - in, gx + cols * cs + out, gy + rows * cs + out});
    } else {
        rc.SetPen({st.pole, 1, PenStyle::Solid});
        rc.SetBrush({st.pole, BrushStyle::Solid});
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                if (!IsRisFieldCell(doc.cell[c][r])) continue;
                // Cells are 1-based and each rectangle starts one pixel up and left, so
                // neighbouring borders overlap. With cs = 30 and gx = gy = 10, cell (2,1) is {39,
                // 9, 70, 40}.
                const CanvasRect R{(c - 1) * cs + gx - 1, (r - 1) * cs + gy - 1, c * cs + gx, r * cs + gy};
                if (st.formCell == 1) {
                    const int e = static_cast<int>(0.2 * cs);
                    rc.RoundRect({R.left - e, R.top - e, R.right + e, R.bottom + e}, cs / 2, cs / 2);
                } else if (st.formCell == 2) {
                    const int e = static_cast<int>(0.5 * cs);
                    rc.Ellipse({R.left - e, R.top - e, R.right + e, R.bottom + e});
                } else rc.Rectangle(R);
            }
    }
    // Cells, each after its shadow.
    rc.SetPen({st.resh, 1, PenStyle::Solid});
    rc.SetBrush({st.fon, BrushStyle::Solid});
    // The shadow offset is a fifteenth of a cell on the printer and a tenth on screen.
    const int o = st.printer ? cs / 15 : cs / 10;
    const int a = st.printer ? 0 : 1;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            if (!IsRisDrawnCell(doc.cell[c][r])) continue;
            const CanvasRect R{(c - 1) * cs + gx - 1, (r - 1) * cs + gy - 1, c * cs + gx, r * cs + gy};
            const CanvasRect S{R.left + o, R.top + o, R.right + o, R.bottom + o};
            // The shadow is drawn first with the cell's own pen and brush; the cell drawn after it
            // covers all but the right and bottom strip.
            if (st.shade) {
                if (st.formCell == 1) rc.RoundRect(S, cs / 2, cs / 2);
                else if (st.formCell == 2) rc.Ellipse(S);
                else
                    rc.Polygon({{R.right - a, R.top},
                                {R.right + o, R.top + o + a},
                                {R.right + o, R.bottom + o},
                                {R.left + o + a, R.bottom + o},
                                {R.left, R.bottom - a}});
            }
            if (st.formCell == 1) rc.RoundRect(R, cs / 2, cs / 2);
            else if (st.formCell == 2) rc.Ellipse(R);
            else rc.Rectangle(R);
        }
    // Numbers: the largest size at which "1000" fits a cell.
    Font nf;
    nf.name = st.textFont.name;
    nf.color = st.chis;
    int size = 24;
    for (;;) {
        // Points are turned into pixels by dpi, rounded. Size 24 at dpi 96 gives (2304 + 36) / 72
        // = 32.
        nf.height = std::max(1, (size * st.dpi + 36) / 72);
        rc.SetFont(nf);
        if (rc.TextWidth("1000") <= cs) break;
        // The size shrinks by 1%, or by at least 1 once 1% truncates to nothing. Below size 8 the
        // small font is taken once; the loop stops at size 2 even if "1000" still does not fit.
        const int next = static_cast<int>(size * 0.99);
        size = next < size ? next : size - 1;
        if (size < 8 && nf.name == st.textFont.name) nf.name = st.smallFont;
        if (size < 2) {
            size = 2;
            nf.height = std::max(1, (size * st.dpi + 36) / 72);
            rc.SetFont(nf);
            break;
        }
    }
    rc.SetTransparentText(true);
    for (int n = 1; n <= doc.WordCount(); ++n) {
        const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
        // A number goes in the cell where the horizontal word starts, otherwise where the vertical
        // one starts; a word with neither is skipped.
        const int x = w.hCol ? w.hCol : w.vCol, y = w.hCol ? w.hRow : w.vRow;
        if (!x) continue;
        // The clip lies one pixel inside the cell's right and bottom edges, so the number cannot
        // paint over the border.
        const CanvasRect clip{(x - 1) * cs + gx, (y - 1) * cs + gy, x * cs + gx - 1, y * cs + gy - 1};
        // Numbers of 100 and up get a smaller inset. Ellipse cells use a share of the cell
        // instead, so the number stays inside the curve.
        int ox = st.printer ? (n < 100 ? 8 : 4) : (n < 100 ? 1 : 0), oy = 0;
        if (st.formCell == 2) ox = oy = static_cast<int>(cs * (st.printer ? 0.14 : 0.1));
        rc.TextRect(clip, clip.left + ox, clip.top + oy, std::to_string(n));
    }
}

PictureOutcome Failure(MsgBoxRequest m) {
    PictureOutcome out;
    out.failure = std::move(m);
    out.status = "Error";
    return out;
}

// Skipped for the printer. The background rectangle goes first on page 0 and crosOps grows by the
// same count, so the crossword-only part still ends where it did.
void FillBackground(Picture& pic, const RisStyle& st) {
    if (st.printer || pic.pages.empty()) return;
    std::vector<PictureOp> bg{op::SetPen{{st.background, 1, PenStyle::Clear}}, op::SetBrush{{st.background, BrushStyle::Solid}},
                              op::Rectangle{{0, 0, pic.width + 1, pic.height + 1}}};
    auto& ops = pic.pages[0].ops;
    ops.insert(ops.begin(), bg.begin(), bg.end());
    pic.crosOps += bg.size();
}

} // namespace

// Breaks with a fixed width d, using the width of "M" in the current font as the unit for the
// first guess.
bool BreakRisParagraph(const std::string& p, Canvas& m, int d, std::vector<std::string>& out) {
    return BreakParagraph(p, m, std::max(1, m.TextWidth("M")), 0, [d](int) { return d; }, out, [] {});
}

std::vector<std::string> WrapRisHeader(const std::string& text, int spaces, int width, Canvas& m, int w0) {
    return HeaderLines(text, spaces, width, m, w0);
}

// DrawGrid reads only the cell size and the grid position from the layout, so those three fields
// are enough.
void DrawRisGrid(RecordingCanvas& rc, const TRisDoc& doc, const RisStyle& st, int cellSize, int gridX, int gridY) {
    TRisLayout L;
    L.cellSize = cellSize;
    L.gridX = gridX;
    L.gridY = gridY;
    DrawGrid(rc, doc, st, L, Metrics{});
}

// Order matters: the layout measures on `measure`, then the header, grid, text rows, optional
// answers and frame are recorded into rc, and only then are the pages taken.
PictureOutcome BuildCrosPicture(const TRisDoc& doc, const RisStyle& st, const PictureJob& job, Canvas& measure) {
    const int W = job.width;
    auto layout = LayoutCrosText(doc, st, W, measure);
    if (!layout) return Failure(NoProgressMessage());
    const TRisLayout& L = *layout;
    // Kept so that a later answers picture under a grid at the right uses the same columns.
    g_lastColumns = L.columns;
    const Metrics k = Measure(measure, st);

    RecordingCanvas rc(measure);
    // A page height of 0 or less means one endless page, on which Fit never breaks.
    Pager pg{rc, st, W, job.pageHeight};
    // Header.
    rc.SetFont(st.headerFont);
    const auto header = HeaderLines(CrosHeaderText(doc, st), st.spaceHeader, W, rc, k.w0H);
    int hy = st.printer ? 16 : 4;
    DrawHeaderLines(rc, pg, st, header, hy, k.thH, k.w0H, W);
    DrawGrid(rc, doc, st, L, k);

    // Text rows.
    const int T = static_cast<int>(L.lines.size());
    const int rowsShown = L.effectiveBeside + L.linesPerColumn;
    const int dx = st.shade ? 1 : (st.chis == st.text ? 1 : 0), dy = st.shade ? 1 : 0;
    Font tf = st.textFont;
    tf.color = st.text;
    Font nf = st.textFont;
    nf.color = st.chis;
    rc.SetTransparentText(true);
    // Starts one row above textTop because each row first adds th.
    int y = L.textTop - k.th;
    for (int p = 1; p <= rowsShown; ++p) {
        y += k.th;
        y = pg.Fit(y, k.th);
        // The first linesBeside rows show one line beside the grid; later rows show the columns.
        // line is 1-based.
        const bool besideRow = p <= L.linesBeside;
        const int shownCols = besideRow ? 1 : L.columns;
        for (int col = 0; col < shownCols; ++col) {
            const int line = besideRow ? p : p + col * L.linesPerColumn;
            if (line > T) break;
            const std::string& text = L.lines[static_cast<std::size_t>(line - 1)];
            int x = static_cast<int>(static_cast<double>(W) / L.columns * col) + k.w0;
            // With the grid at the left, a beside line starts at its outline x, or after the
            // grid's right edge.
            if (!st.gridRight && besideRow) {
                if (st.followOutline && static_cast<std::size_t>(p - 1) < L.lineX.size())
                    x = k.w0 + L.lineX[static_cast<std::size_t>(p - 1)];
                else x += L.gridX + doc.cols * L.cellSize;
            }
            rc.SetFont(tf);
            rc.TextOut(x, y, text);
            // A rule under the last beside line separates it from the columns. With the grid at
            // the right, it is drawn only when that line is wider than a column.
            if (p == L.linesBeside && L.columns > 1 &&
                (!st.gridRight || rc.TextWidth(text) > static_cast<double>(W) / L.columns)) {
                rc.SetPen({st.printer ? st.resh : st.text, 1, PenStyle::Solid});
                rc.Line(x, y + k.th, W - k.w0, y + k.th);
            }
            rc.SetFont(nf);
            // vStart is 0-based while line is 1-based, hence line - 1.
            const std::size_t heading = line == 1 ? 15 : (line - 1 == L.vStart ? 13 : 0);
            Overprint(rc, text, x, y, dx, dy, heading, true);
        }
    }

    // End of the crossword.
    const int gridBottom = L.gridY + doc.rows * L.cellSize;
    // The unpaged height is the lower of the grid or text end plus half a line. With gridBottom
    // 400, textBottom 380 and th 20, height is 410 and the answers start at 420.
    const int textBottom = L.textTop + rowsShown * k.th;
    Picture pic;
    pic.width = W;
    pic.paged = job.pageHeight > 0;
    pic.smallFont = st.smallFont;
    pic.vectorFont = st.vectorFont;
    int height = 0, answersStart = 0;
    if (!pic.paged) {
        height = gridBottom >= textBottom ? gridBottom + k.th / 2 : L.textTop + static_cast<int>((rowsShown + 0.5) * k.th);
        answersStart = gridBottom >= textBottom ? gridBottom + k.th : L.textTop + (rowsShown + 1) * k.th;
    } else {
        // On pages, y already is the last text row's top on the current page.
        const int lastPageBottom = rc.PageCount() == 1 ? std::max(gridBottom, textBottom) : y + k.th;
        // On pages, the answers follow one line under the last row.
        height = lastPageBottom + k.th;
        answersStart = height;
    }
    // The op count recorded so far, so the crossword without answers can be shown as this prefix
    // of the page. crosTail then closes its frame.
    pic.crosOps = rc.OpsOnPage();
    pic.crosHeight = height;
    if (!pic.paged && st.frameImg) {
        pic.crosTail.push_back(op::SetPen{{st.text, 1, PenStyle::Solid}});
        pic.crosTail.push_back(op::SetBrush{{0, BrushStyle::Clear}});
        pic.crosTail.push_back(op::Rectangle{{0, 0, W, height}});
    }
    if (job.answersUnder && !job.answerDocs.empty()) {
        auto end = DrawAnswerBlocks(job.answerDocs, st, W, answersStart, rc, pg);
        if (!end) return Failure(NoProgressMessage());
        height = *end;
    }
    if (pic.paged) pg.Close(height);
    else if (st.frameImg) {
        rc.SetPen({st.text, 1, PenStyle::Solid});
        rc.SetBrush({0, BrushStyle::Clear});
        rc.Rectangle({0, 0, W, height});
    }
    // When answers added pages, or the op count fell below the recorded prefix, no crossword-only
    // prefix is kept.
    if (pic.crosOps > rc.OpsOnPage() || rc.PageCount() > 1) pic.crosOps = 0; // crossword alone exists on one page only
    pic.height = pic.paged ? job.pageHeight : height;
    if (pic.paged) pic.crosHeight = job.pageHeight;
    pic.pages = rc.TakePages();
    if (!pic.paged) {
        // The prefix is clamped to the ops actually on page 0.
        pic.crosOps = std::min(pic.crosOps, pic.pages[0].ops.size());
        FillBackground(pic, st);
    }
    PictureOutcome out;
    out.layout = L;
    out.picture = std::move(pic);
    return out;
}

// The answers start at y = 0. The whole first page counts as the picture's own part, and Close
// draws the frame when frameImg is set.
PictureOutcome BuildAnswersPicture(const std::vector<TRisDoc>& docs, const RisStyle& st, const PictureJob& job,
                                   Canvas& measure) {
    RecordingCanvas rc(measure);
    Pager pg{rc, st, job.width, job.pageHeight};
    auto end = DrawAnswerBlocks(docs, st, job.width, 0, rc, pg);
    if (!end) return Failure(NoProgressMessage());
    Picture pic;
    pic.width = job.width;
    pic.paged = job.pageHeight > 0;
    const int height = *end;
    pg.Close(height);
    pic.height = pic.paged ? job.pageHeight : height;
    pic.pages = rc.TakePages();
    pic.crosOps = pic.pages[0].ops.size();
    pic.crosHeight = pic.height;
    if (!pic.paged) FillBackground(pic, st);
    PictureOutcome out;
    out.picture = std::move(pic);
    return out;
}

} // namespace vez
