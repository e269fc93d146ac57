// Layout and drawing of the scanword picture, its answers and the grid pictures.
#include "render/ScanPicture.h"

#include "platform/Text.h"
#include "scanword/ScanArrow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vez {
namespace {

// Strips only plain spaces from both ends, not tabs; an all-space input gives an empty view. The
// result points into the caller's storage, so that storage must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

CanvasColor ToCanvas(TColor c) {
    const Rgb v = ResolveColor(c);
    return RGBColor(v.r, v.g, v.b);
}

// Converts a point size to pixels at the given dpi, rounding to the nearest pixel; e.g. 10 pt at
// 96 dpi gives (960 + 36) / 72 = 13. The result is never below 1, so a zero or tiny size still
// yields a usable font height.
int PixelsOf(int points, int dpi) { return std::max(1, (points * dpi + 36) / 72); }

// The part of the title before '|' (own = true) or after it.
std::string TitlePart(const TRisDoc& doc, bool own) {
    // With no '|' the own part is the whole trimmed title and the other part is empty; e.g. "A |
    // B" gives "A" and "B".
    const std::size_t bar = doc.title.find('|');
    if (own) return std::string(Trim(std::string_view(doc.title).substr(0, bar)));
    if (bar == std::string::npos) return {};
    return std::string(Trim(std::string_view(doc.title).substr(bar + 1)));
}

// Scanword files always carry the incomplete mark '-' after their number; it is no part of the
// number in a header.
std::string HeaderName(const TRisDoc& doc) {
    std::string name = doc.name;
    if (!name.empty() && name.back() == '-') name.pop_back();
    return name;
}

// A non-empty own title part follows the style's header text; otherwise MakeDefaultHeader builds
// the header from the document name without its trailing '-'.
std::string ScanHeaderText(const TRisDoc& doc, const RisStyle& st) {
    const std::string own = TitlePart(doc, true);
    if (!own.empty()) return st.textHeader + " " + own;
    return MakeDefaultHeader(st, HeaderName(doc), "");
}

// Works like ScanHeaderText but uses the title part after '|' and puts a fixed answers label in
// front.
std::string AnswersHeader(const TRisDoc& doc, const RisStyle& st) {
    const std::string own = TitlePart(doc, false);
    if (!own.empty()) return ru("ОТВЕТЫ НА ") + st.textHeader + " " + own;
    return MakeDefaultHeader(st, HeaderName(doc), ru("ОТВЕТЫ НА "));
}

// Header lines centred on the width, with the shade; returns the y after the last line.
int DrawHeader(RecordingCanvas& rc, const RisStyle& st, const std::string& text, int width, int y) {
    rc.SetFont(st.headerFont);
    // The height and width of "0" in the header font set the line step and the side margin of each
    // line.
    const int hh = rc.TextHeight("0"), w0 = rc.TextWidth("0");
    rc.SetTransparentText(true);
    for (const auto& line : WrapRisHeader(text, st.spaceHeader, width, rc, w0)) {
        Font f = st.headerFont;
        const int x = (width - rc.TextWidth(line) - 2 * w0) / 2 + w0;
        // The shade is drawn first, one pixel down and right in the text colour, so the
        // header-coloured line lies on top of it.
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
    return y;
}

// Moves to a new printer page when a row of height h at y would pass the page bottom.
int FitPage(RecordingCanvas& rc, int pageHeight, int y, int h) {
    // A pageHeight of zero or less means an unpaged picture, which never breaks. After a break the
    // row starts at 0, even when it is taller than the page.
    if (pageHeight <= 0 || y + h <= pageHeight) return y;
    rc.NewPage();
    return 0;
}

void Frame(RecordingCanvas& rc, CanvasColor color, int width, int height) {
    // A clear brush leaves everything already drawn inside visible; only the 1-pixel outline is
    // added.
    rc.SetPen({color, 1, PenStyle::Solid});
    rc.SetBrush({0, BrushStyle::Clear});
    rc.Rectangle({0, 0, width, height});
}

void CellShape(Canvas& c, const CanvasRect& r, int formCell, int cs) {
    // formCell 1 gives rounded corners of radius cs / 2, 2 gives an ellipse, and any other value a
    // plain rectangle.
    if (formCell == 1) c.RoundRect(r, cs / 2, cs / 2);
    else if (formCell == 2) c.Ellipse(r);
    else c.Rectangle(r);
}

ScanPictureOutcome Failure(MsgBoxRequest m) {
    // Only the message and the "Error" status are set; the picture and the cell geometry keep
    // their default values.
    ScanPictureOutcome out;
    out.failure = std::move(m);
    out.status = "Error";
    return out;
}

void FillBackground(Picture& pic, CanvasColor color) {
    // Paged pictures and pictures with no pages get no background. The rectangle is one pixel
    // larger than the picture so it also covers the right and bottom edges.
    if (pic.paged || pic.pages.empty()) return;
    std::vector<PictureOp> bg{op::SetPen{{color, 1, PenStyle::Clear}}, op::SetBrush{{color, BrushStyle::Solid}},
                              op::Rectangle{{0, 0, pic.width + 1, pic.height + 1}}};
    auto& ops = pic.pages[0].ops;
    // The background ops go in front of the first page, so they are drawn beneath everything else.
    ops.insert(ops.begin(), bg.begin(), bg.end());
    // crosOps counts ops from the start of page 0, so it moves by the three inserted ops to keep
    // marking the same op. A value of zero stays zero.
    if (pic.crosOps) pic.crosOps += bg.size();
}

std::string Capitalised(const std::string& letters) {
    std::string w = letters;
    // Upper-cases only the first byte; the rest of the answer is kept as it is.
    if (!w.empty()) w[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(w[0])));
    return w;
}

// Text answers of scanword documents from startY; the y after the last block, nullopt when a line
// made no progress.
std::optional<int> DrawScanTextAnswers(const std::vector<TRisDoc>& docs, const ScanStyle& ss, int W, int startY,
                                       RecordingCanvas& rc, int pageHeight) {
    const RisStyle& st = ss.ris;
    rc.SetFont(st.textFont);
    const int th = std::max(1, rc.TextHeight("0")), w0 = rc.TextWidth("0");
    // A rowAnswer of 0 means two columns. MakeScanStyle clamps rowAnswer to 0..6.
    const int columns = ss.rowAnswer > 0 ? ss.rowAnswer : 2;
    // Column width without a w0 margin on each side, at least 1; e.g. W 600, 2 columns and w0 10
    // give 280.
    const int d = std::max(1, W / columns - 2 * w0);
    int y = startY;
    for (const TRisDoc& doc : docs) {
        std::vector<std::string> paras;
        auto part = [&](const std::string& heading, bool vertical) {
            std::vector<std::string> answers;
            // Words start at index 1, and a word with a zero column in a direction has no answer
            // in that direction, so it is skipped.
            for (int n = 1; n <= doc.WordCount(); ++n) {
                const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
                const std::string& letters = vertical ? w.vLetters : w.hLetters;
                const std::string& def = vertical ? w.vDef : w.hDef;
                if (!(vertical ? w.vCol : w.hCol)) continue;
                // A definition ending in a space marks its answer as quoted.
                const bool quoted = !def.empty() && def.back() == ' ';
                answers.push_back(quoted ? "\"" + Capitalised(letters) + "\"" : Capitalised(letters));
            }
            // With stringAnsw the heading and each answer become separate paragraphs. Otherwise a
            // single paragraph joins them with three spaces and turns the final three spaces into
            // ". "; e.g. "Dog" and "Cat" end as "Dog   Cat. ".
            if (ss.stringAnsw) {
                paras.push_back(heading);
                for (const auto& a : answers) paras.push_back(a + ". ");
            } else {
                std::string all = heading + "  ";
                for (const auto& a : answers) all += a + "   ";
                if (!answers.empty()) all.replace(all.size() - 3, 3, ". ");
                paras.push_back(all);
            }
        };
        part(ru("ПО ГОРИЗОНТАЛИ: "), false);
        part(ru("ПО ВЕРТИКАЛИ: "), true);
        rc.SetFont(st.textFont);
        std::vector<std::string> lines;
        for (const auto& p : paras)
            if (!BreakRisParagraph(p, rc, d, lines)) return std::nullopt;
        y += st.printer ? 16 : 4;
        // Room for three text lines is asked for, so that a header is not left alone at the foot
        // of a page.
        y = FitPage(rc, pageHeight, y, th * 3);
        y = DrawHeader(rc, st, AnswersHeader(doc, st), W, y);
        // Each row below adds th before it is drawn, so this puts the first row 4 pixels below the
        // header's end.
        y -= th - 4;
        const int T = static_cast<int>(lines.size());
        const int Hc = (T + columns - 1) / columns;
        Font tf = st.textFont;
        tf.color = st.text;
        rc.SetFont(tf);
        rc.SetTransparentText(true);
        for (int p = 0; p < Hc; ++p) {
            y += th;
            y = FitPage(rc, pageHeight, y, th);
            for (int col = 0; col < columns; ++col) {
                const std::size_t li = static_cast<std::size_t>(p + col * Hc);
                if (li >= lines.size()) break;
                // The column offset is computed in double before truncation, so column starts are
                // spread evenly over W.
                rc.TextOut(static_cast<int>(static_cast<double>(W) / columns * col) + w0, y, lines[li]);
            }
        }
        // Leaves one and a half lines of space before the next document.
        y += static_cast<int>(1.5 * th);
    }
    return y;
}

// A scanword document as the crossword grid draws it: letters kept, definition cells '1', the rest
// not drawn; and the definition cells to paint over in their colour.
TRisDoc ScanGridDoc(const TRisDoc& doc, std::vector<std::pair<int, int>>& defCells) {
    // Only the name, title and size are copied. Cells that are neither letters nor definition
    // cells stay as a newly built TRisDoc has them.
    TRisDoc g;
    g.name = doc.name;
    g.title = doc.title;
    g.cols = doc.cols;
    g.rows = doc.rows;
    // An empty word list with only the unused entry 0, so the grid shows no numbers.
    g.words.assign(1, TRisWord{});
    for (int r = 1; r <= doc.rows; ++r)
        for (int c = 1; c <= doc.cols; ++c) {
            const unsigned char v = doc.cell[c][r];
            if (IsScanLetterCell(v)) g.cell[c][r] = v;
            else if (ScanArrowTarget(v, c, r)) {
                g.cell[c][r] = '1';
                // Appended in row-major order; the caller's vector is not cleared first.
                defCells.emplace_back(c, r);
            }
        }
    return g;
}

// Grids with answers (crossword or scanword documents) from startY; the y after the last grid.
int DrawAnswerGrids(const std::vector<TRisDoc>& docs, bool scan, const ScanStyle& ss, int W, int startY,
                    bool ownPicture, RecordingCanvas& rc, int pageHeight) {
    const RisStyle& st = ss.ris;
    rc.SetFont(st.headerFont);
    const int thH = rc.TextHeight("0");
    int y = startY;
    for (const TRisDoc& src : docs) {
        const int cols = src.cols, rows = src.rows;
        int cs = 0;
        // The cell size comes from the hutch count, with W / 40 as a fallback when the grid would
        // be too wide. On screen 11 pixels of the width are kept free.
        if (st.printer) {
            cs = W / std::max(1, st.hutch);
            if (cols * cs > W) cs = W / 40;
        } else {
            cs = (W - 11) / std::max(1, st.hutch);
            if (cols * cs > W - 11) cs = (W - cs / 3) / 40;
            // A single grid in its own picture fills the width. With a shade, cs / 5 is kept for
            // it; e.g. W 411 and 10 columns give 40, then 400 < 8 + 400, so the size becomes (400
            // - 8) / 10 = 39.
            if (ownPicture && docs.size() == 1) {
                cs = (W - 11) / cols;
                if (st.shade && W - 11 < cs / 5 + cols * cs) cs = (W - 11 - cs / 5) / cols;
                if (cs < 1) cs = W / 40;
            }
        }
        cs = std::max(cs, 4);
        // The shade depth is cs / 15 on a printer and cs / 10 on screen; it is 0 when shading is
        // off.
        const int shade = st.shade ? (st.printer ? cs / 15 : cs / 10) : 0;
        // Centres the grid together with its shade.
        const int gridX = (W - cols * cs - shade) / 2;
        // The header is left out only for a single grid in its own picture while headerGratAnswer
        // is off.
        const bool header = !ownPicture || docs.size() > 1 || ss.headerGratAnswer;
        // Asks for room for the header, every row and one more cell, so a grid is not split across
        // pages.
        y = FitPage(rc, pageHeight, y, (header ? 2 * thH : 0) + rows * cs + cs);
        int gridY = 0;
        if (header) {
            const int after = DrawHeader(rc, st, AnswersHeader(src, st), W, y + (st.printer ? 16 : 4));
            gridY = after + cs / 2 + 4;
        } else gridY = y + std::max(gridX, 5);

        std::vector<std::pair<int, int>> defCells;
        TRisDoc g = scan ? ScanGridDoc(src, defCells) : src;
        g.words.assign(1, TRisWord{}); // no numbers
        RisStyle cellStyle = st;
        // Scanword grids use the scanword fill and line colours instead of the crossword ones.
        if (scan) {
            cellStyle.fon = ss.fill;
            cellStyle.resh = ss.line;
        }
        DrawRisGrid(rc, g, cellStyle, cs, gridX, gridY);
        // Definition cells are repainted in the definition colour after the grid. Each rectangle
        // starts one pixel up and left so it covers the grid line there.
        if (scan) {
            rc.SetPen({ss.line, 1, PenStyle::Solid});
            rc.SetBrush({ss.mean, BrushStyle::Solid});
            for (auto [c, r] : defCells)
                CellShape(rc, {(c - 1) * cs + gridX - 1, (r - 1) * cs + gridY - 1, c * cs + gridX, r * cs + gridY},
                          st.formCell, cs);
        }
        // Letters: the largest plain size of the text face whose "0" fits the cell.
        Font lf;
        lf.name = st.textFont.name;
        lf.color = scan ? ss.textScan : st.text;
        int size = 24;
        // For scanwords the first try uses a height of cs - 1 pixels. Point sizes take over only
        // once size has dropped below 24.
        if (scan) lf.height = std::max(1, cs - 1);
        for (;;) {
            if (!scan || size < 24) lf.height = PixelsOf(size, st.dpi);
            rc.SetFont(lf);
            // Stops at the first size whose "0" is at most cs + 1 pixels high, or at 2 points.
            // Below 8 points the next try uses the small font.
            if (rc.TextHeight("0") <= cs + 1 || size <= 2) break;
            --size;
            if (size < 8) lf.name = st.smallFont;
        }
        const int w0 = rc.TextWidth("0"), h0 = rc.TextHeight("0");
        rc.SetTransparentText(true);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const unsigned char v = src.cell[c][r];
                const bool letter = scan ? IsScanLetterCell(v) : IsRisLetterCell(v);
                if (!letter) continue;
                const int x = (c - 1) * cs + gridX, top = (r - 1) * cs + gridY;
                // The letter is centred by the "0" metrics, nudged one pixel left and two up, and
                // clipped to its cell.
                rc.TextRect({x, top, x + cs - 1, top + cs - 1}, x + (cs - w0) / 2 - 1, top + (cs - h0) / 2 - 2,
                            std::string(1, static_cast<char>(v)));
            }
        // The next grid starts 8 pixels plus the shade below this one.
        y = gridY + rows * cs + 8 + shade;
    }
    return y;
}

} // namespace

// Each colour, flag and font picks the printer or the screen setting by output. The gap, the arrow
// kind and the answer columns are clamped to 0..5, 0..3 and 0..6. The crossword header text is
// replaced with the scanword one.
ScanStyle MakeScanStyle(const Settings& s, TRisOutput output, int dpi) {
    ScanStyle ss;
    const bool pr = output == TRisOutput::roPrinter;
    ss.ris = MakeRisStyle(s, output, dpi);
    ss.ris.textHeader = s.TextHeaderScan;
    ss.fonScan = ToCanvas(pr ? s.ColorFonPrint : s.ColorFonRis);
    ss.empty = ToCanvas(pr ? s.ColorEmptyPrint : s.ColorEmptyRis);
    ss.fill = ToCanvas(pr ? s.ColorFillPrint : s.ColorFillRis);
    ss.mean = ToCanvas(pr ? s.ColorMeanPrint : s.ColorMeanRis);
    ss.textScan = ToCanvas(pr ? s.ColorTextPrint : s.ColorTextRis);
    ss.line = ToCanvas(pr ? s.ColorLinePrint : s.ColorLineRis);
    ss.gap = std::clamp(s.BetwCellScan, 0, 5);
    ss.arrow = std::clamp(s.ArrowScan, 0, 3);
    ss.includePic = pr ? s.IncludePicPrint : s.IncludePicRis;
    ss.defFont = pr ? s.FontPrintName : s.FontRisName;
    ss.vectFont = s.DefVectFont;
    ss.stringAnsw = pr ? s.StringAnswPrint : s.StringAnswRis;
    ss.rowAnswer = std::clamp(s.RowAnswerScan, 0, 6);
    ss.textAnswersUnder = pr ? s.TextAnswerUnderPrintScan : s.TextAnswerUnderRisScan;
    ss.gridAnswersUnder = pr ? s.ReshAnswerUnderPrintScan : s.ReshAnswerUnderRisScan;
    ss.headerGratAnswer = pr ? s.HeaderGratAnswerPrint : s.HeaderGratAnswerRis;
    ss.cellEmptyCaption = pr ? s.CellEmptyPrint : s.CellEmptyRis;
    return ss;
}

TCellText FitCellText(std::string_view definition, int cellSize, int gap, const ScanStyle& st, Canvas& m) {
    // One trailing space is added after trimming, so D is never empty and len is at least 1.
    const std::string D = std::string(Trim(definition)) + " ";
    const int len = static_cast<int>(D.size());
    // Usable width and height of the cell, which is the cell size less the gap, at least 1.
    const int A = std::max(1, cellSize - gap);
    const int dpi = std::max(1, st.ris.dpi);
    Font f;
    f.name = st.defFont;
    // Definitions shorter than 25 characters, the added space included, are set in bold.
    f.bold = len < 25;
    f.height = std::max(1, cellSize / 2);
    // The starting point size is that of half a cell; e.g. cs 40 at 96 dpi gives height 20 and
    // (1440 + 48) / 96 = 15 points, so the first try uses 14.
    int size = (f.height * 72 + dpi / 2) / dpi; // the point size of half a cell

    auto setSize = [&](int points) {
        size = points;
        if (size < 8) f.name = st.vectFont;
        f.height = PixelsOf(size, dpi);
        m.SetFont(f);
    };
    auto sub = [&](int from, int count) {
        from = std::clamp(from, 0, len);
        count = std::clamp(count, 0, len - from);
        return D.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    };

    TCellText out;
    std::vector<std::string> previous;
    bool accepted = false;
    for (;;) {
        // Once the next size would be below about 2 points (size 3 or less), the font is set to 2
        // points and the last successful layout is returned as not fitting.
        if (size - 1 < 2.1) { // the smallest size: keep the lines of the last attempt
            setSize(2);
            out.lines = previous;
            out.fits = false;
            break;
        }
        setSize(size - 1);
        std::vector<std::string> lines;
        bool failed = false;
        int l = 0;
        // Starts from the count of "W" glyphs that fit in A, which is a low estimate of the
        // characters per line.
        const int n0 = A / std::max(1, m.TextWidth("W"));
        while (l < len - 1) {
            if (D.find_first_not_of(' ', static_cast<std::size_t>(l)) == std::string::npos) break;
            int n = n0;
            while (m.TextWidth(sub(l, n) + "WW") < A && l + n < len) ++n;
            if (D[static_cast<std::size_t>(l)] == ' ') ++l;
            // The splitter is given three more characters than measured. A result that consumes
            // nothing marks this size as failed, which stops an endless loop.
            const RisSplit s = SplitRisLine(sub(l, n + 3));
            if (s.consumed <= 0) {
                failed = true;
                break;
            }
            lines.emplace_back(Trim(s.line));
            l += s.consumed;
        }
        const int lineHeight = std::max(1, m.TextHeight("Y"));
        // Only a size that laid out completely replaces the fallback lines.
        if (!failed) previous = lines;
        // The size is accepted when there are fewer lines than whole line heights in the cell;
        // e.g. cs 40 and line height 13 allow at most 2 lines.
        if (!failed && static_cast<int>(lines.size()) < cellSize / lineHeight) {
            out.lines = std::move(lines);
            accepted = true;
            break;
        }
    }
    // A line wider than A even with an "o" margin shrinks the whole font until it fits or reaches
    // 2 points. The lines are not broken again at the smaller size.
    if (accepted) {
        // A word wider than the cell shrinks the whole definition until it fits.
        for (const auto& line : out.lines) {
            if (m.TextWidth(line + "o") <= A) continue;
            while (m.TextWidth(line) >= A && size > 2) setSize(size - 1);
        }
        for (const auto& line : out.lines)
            if (m.TextWidth(line) >= A) out.fits = false;
        // Lines that are still too wide, or more lines than fit into A, mark the text as not
        // fitting, even though the font stays as it is.
        if (static_cast<int>(out.lines.size()) * std::max(1, m.TextHeight("o")) > A) out.fits = false;
    }
    out.font = f;
    out.points = size;
    return out;
}

// Linear lookup of the cell character. Any character not in the table gives nullopt. Otherwise the
// target is the cell shifted by the entry's offsets, which can lie outside the grid (e.g. column
// 0), together with the entry's direction and code.
std::optional<ArrowTarget> ScanArrowTarget(unsigned char cell, int c, int r) {
    struct Entry {
        unsigned char ch;
        std::uint8_t code;
        int dc, dr;
        bool vertical;
    };
    static constexpr Entry kTable[] = {
        {'1', 11, -1, -1, false}, {'3', 12, 0, -1, false}, {'#', 13, 1, -1, false}, {'5', 14, 1, 0, false},
        {'$', 15, 1, 1, false},   {'7', 16, 0, 1, false},  {'9', 17, -1, 1, false}, {'2', 21, -1, -1, true},
        {'4', 23, 1, -1, true},   {'6', 24, 1, 0, true},   {'%', 25, 1, 1, true},   {'8', 26, 0, 1, true},
        {'&', 27, -1, 1, true},   {'0', 28, -1, 0, true},
    };
    for (const Entry& e : kTable)
        if (e.ch == cell) return ArrowTarget{c + e.dc, r + e.dr, e.vertical, e.code};
    return std::nullopt;
}

ScanPictureOutcome BuildScanPicture(const TRisDoc& doc, const ScanStyle& ss, const ScanJob& job, Canvas& measure) {
    const RisStyle& st = ss.ris;
    const int cols = doc.cols, rows = doc.rows;
    // On a printer k scales margins, gaps and arrow pens, and it is at least 1. On screen k is 1.
    const int k = st.printer ? std::max(1, st.frameInset) : 1;
    const int gap = ss.gap * k;
    int cs = 0, gridX = 5, W = 0;
    if (st.printer) {
        // Printer cells fit the page width less 4k on each side and are capped at a tenth of it;
        // e.g. width 2400, k 4 and 12 columns give 2368 / 12 = 197.
        const int pw = job.width, m = 4 * k;
        cs = (pw - 2 * m) / cols;
        if (cols * cs > pw - 2 * m) cs = (pw - 2 * m) / 40;
        cs = std::min(cs, pw / 10);
        W = pw;
    } else {
        cs = job.width / cols;
        if (cols * cs > job.width) cs = job.width / 40;
    }
    cs = std::max(cs, 4);

    RecordingCanvas rc(measure);
    rc.SetFont(st.headerFont);
    const int thH = rc.TextHeight("0");
    rc.SetFont(st.textFont);
    const int th = std::max(1, rc.TextHeight("0"));
    // Screen width is 5-pixel margins on both sides plus the grid, less the gap of the last
    // column.
    if (!st.printer) W = 2 * 5 + cols * cs + 1 - gap;
    int headerEnd = DrawHeader(rc, st, ScanHeaderText(doc, st), W, st.printer ? 16 : 4);
    // The printer cell size is set only after the header is measured, because the room left for
    // the grid depends on where the header ends.
    if (st.printer && job.pageHeight > 0) {
        // The grid stays on the first page: a tall grid takes smaller cells.
        const int room = job.pageHeight - headerEnd - thH / 2 - 4 * k;
        if (rows * cs > room) cs = std::max(4, room / rows);
    }
    // On a printer the grid is centred. On screen it stays 5 pixels from the left.
    if (st.printer) gridX = (W - cols * cs) / 2;
    const int gridY = headerEnd + thH / 2;

    ScanPictureOutcome out;
    out.cellSize = cs;
    out.gridX = gridX;
    out.gridY = gridY;

    // Words by their first letter and direction.
    std::map<std::tuple<int, int, bool>, const TRisWord*> byStart;
    for (int n = 1; n <= doc.WordCount(); ++n) {
        const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
        // Keyed by start cell and direction. A later word with the same key replaces an earlier
        // one.
        if (w.hCol) byStart[{w.hCol, w.hRow, false}] = &w;
        if (w.vCol) byStart[{w.vCol, w.vRow, true}] = &w;
    }
    // Maps a cell to the word its arrow points at. The result is null for cells without an arrow
    // character and for targets where no word starts in that direction.
    auto wordOf = [&](int c, int r) -> std::pair<const TRisWord*, std::optional<ArrowTarget>> {
        const auto t = ScanArrowTarget(doc.cell[c][r], c, r);
        if (!t) return {nullptr, t};
        auto it = byStart.find({t->col, t->row, t->vertical});
        return {it == byStart.end() ? nullptr : it->second, t};
    };

    // Every definition is fitted once, horizontal words first, then vertical ones.
    std::map<std::pair<const TRisWord*, bool>, TCellText> texts;
    // The fitted texts are keyed by pointers into doc.words, which stay valid only while doc is
    // unchanged. Every answer whose text does not fit is listed in unfitted by its letters.
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 1; n <= doc.WordCount(); ++n) {
            const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
            const bool v = pass == 1;
            if (!(v ? w.vCol : w.hCol)) continue;
            TCellText t = FitCellText(v ? w.vDef : w.hDef, cs, gap, ss, rc);
            if (!t.fits) out.unfitted.push_back(v ? w.vLetters : w.hLetters);
            texts[{&w, v}] = std::move(t);
        }

    auto cellRect = [&](int c, int r) {
        // Each cell is cs less the gap, plus one pixel, so neighbouring cells are gap - 1 pixels
        // apart.
        return CanvasRect{(c - 1) * cs + gridX, (r - 1) * cs + gridY, c * cs + gridX - gap + 1,
                          r * cs + gridY - gap + 1};
    };

    // Grid background, inset so that it never shows beyond rounded or round outer cells.
    {
        // The inset is cs / 5 for rounded cells and cs / 2 for round ones, so the background stays
        // inside the corner cells.
        const int in = st.formCell == 1 ? cs / 5 : st.formCell == 2 ? cs / 2 : 0;
        rc.SetPen({ss.fonScan, 1, PenStyle::Solid});
        rc.SetBrush({ss.fonScan, BrushStyle::Solid});
        rc.Rectangle({gridX + in, gridY + in, cols * cs + gridX - gap + 1 - in, rows * cs + gridY - gap + 1 - in});
    }

    const bool withPictures = ss.includePic && !job.pictures.empty();
    // Matches the answer case-insensitively against ticked pictures with a non-zero size; the
    // first match is used.
    auto pictureFor = [&](const std::string& letters) -> const CanvasImage* {
        const std::string want = LowerCase(letters);
        for (const auto& p : job.pictures)
            if (p.ticked && LowerCase(p.word) == want && p.image.width > 0 && p.image.height > 0) return &p.image;
        return nullptr;
    };

    auto drawArrows = [&](int r) {
        for (int c = 1; c <= cols; ++c) {
            auto [w, t] = wordOf(c, r);
            if (!w) continue;
            // Printer: the arrow is laid out in screen pixels and scaled, so that it keeps its shape.
            const CanvasRect R = cellRect(c, r);
            if (k == 1) {
                DrawArrow(rc, R, cs, t->code, ss.arrow, st.formCell, ss.line, ss.empty);
                continue;
            }
            // The rectangle and cell size are divided by k, the arrow is shaped at that scale, and
            // every point is multiplied back by k and drawn with a pen k wide; e.g. with k 4 a
            // cell at left 400 is shaped at 100.
            const CanvasRect small{R.left / k, R.top / k, R.right / k, R.bottom / k};
            ArrowFigure f = ArrowGeometry(small, cs / k, t->code, ss.arrow, st.formCell);
            auto scale = [&](std::vector<CanvasPoint>& pts) {
                for (auto& p : pts) p = {p.x * k, p.y * k};
            };
            scale(f.shaft);
            scale(f.head);
            scale(f.erase);
            for (auto& [a, b] : f.strokes) {
                a = {a.x * k, a.y * k};
                b = {b.x * k, b.y * k};
            }
            rc.SetPen({ss.line, k, PenStyle::Solid});
            rc.Polyline(f.shaft);
            // The erase points are drawn in the empty-cell colour and cover part of the lines
            // already drawn.
            if (!f.erase.empty()) {
                rc.SetPen({ss.empty, k, PenStyle::Solid});
                rc.Polyline(f.erase);
                rc.SetPen({ss.line, k, PenStyle::Solid});
            }
            rc.SetBrush({ss.line, BrushStyle::Solid});
            if (f.headClosed) rc.Polygon(f.head);
            else rc.Polyline(f.head);
            for (const auto& [a, b] : f.strokes) rc.Line(a.x, a.y, b.x, b.y);
        }
    };

    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const unsigned char v = doc.cell[c][r];
            const CanvasRect R = cellRect(c, r);
            // Letter cells are drawn as empty shapes; no letters appear in the puzzle.
            if (IsScanLetterCell(v)) {
                rc.SetPen({ss.line, 1, PenStyle::Solid});
                rc.SetBrush({ss.empty, BrushStyle::Solid});
                CellShape(rc, R, st.formCell, cs);
                continue;
            }
            auto [w, t] = wordOf(c, r);
            // Cells that are neither letters nor definitions of a known word stay on the grid
            // background.
            if (!w) continue;
            const std::string& letters = t->vertical ? w->vLetters : w->hLetters;
            rc.SetPen({ss.line, 1, PenStyle::Solid});
            if (withPictures) {
                // With pictures enabled every definition cell gets a white base. A matching
                // picture replaces the text, and a cell without one falls through to the normal
                // definition drawing.
                rc.SetBrush({0xFFFFFF, BrushStyle::Solid});
                CellShape(rc, R, st.formCell, cs);
                if (const CanvasImage* img = pictureFor(letters)) {
                    const int in = st.formCell == 0 ? 1 : static_cast<int>(0.09 * cs);
                    const int bw = R.right - R.left - 2 * in, bh = R.bottom - R.top - 2 * in;
                    CanvasRect d{R.left + in, R.top + in, R.right - in, R.bottom - in};
                    // The picture keeps its aspect ratio and is centred on its shorter side; e.g.
                    // a 200x100 image in a 48x48 area becomes 24 high, starting 12 pixels down.
                    if (img->width >= img->height) {
                        const int h = bw * img->height / img->width;
                        d.top = R.top + in + (bh - h) / 2;
                        d.bottom = d.top + h;
                    } else {
                        const int wv = bh * img->width / img->height;
                        d.left = R.left + in + (bw - wv) / 2;
                        d.right = d.left + wv;
                    }
                    rc.StretchImage(d, *img);
                    continue;
                }
            }
            rc.SetBrush({ss.mean, BrushStyle::Solid});
            CellShape(rc, R, st.formCell, cs);
            const TCellText& text = texts[{w, t->vertical}];
            Font f = text.font;
            f.color = ss.textScan;
            rc.SetFont(f);
            rc.SetTransparentText(true);
            const int lh = rc.TextHeight("o");
            const CanvasRect clip{R.left, R.top, R.right - 1, R.bottom - 1};
            // The text block is centred vertically. In round cells it starts 10% down and 10% in
            // from the left instead of being centred.
            int y = R.top + (cs - static_cast<int>(text.lines.size()) * lh - gap) / 2;
            if (st.formCell == 2) y = R.top + static_cast<int>(0.1 * cs);
            for (const auto& line : text.lines) {
                const int x = st.formCell == 2 ? R.left + static_cast<int>(0.1 * cs)
                                               : R.left + (cs - gap - rc.TextWidth(line)) / 2;
                rc.TextRect(clip, x, y, line);
                y += lh;
            }
        }
        // The arrows of a row lie on top of the cells of the next row they reach into.
        if (r > 1) drawArrows(r - 1);
    }
    // The last row has no following row, so its arrows are drawn after the loop.
    drawArrows(rows);

    Picture pic;
    pic.width = W;
    pic.paged = job.pageHeight > 0;
    pic.smallFont = st.smallFont;
    pic.vectorFont = st.vectorFont;
    // The height of the puzzle part is the grid bottom plus a 5k margin, less the last gap.
    int height = gridY + rows * cs + 5 * k - gap;
    // crosOps and crosHeight record how many ops and how much height the puzzle part takes before
    // any answers are added.
    pic.crosOps = rc.OpsOnPage();
    pic.crosHeight = height;
    // The frame of the puzzle part alone is kept aside as extra ops and is used only for unpaged
    // pictures.
    if (!pic.paged && st.frameImg) {
        pic.crosTail.push_back(op::SetPen{{ss.line, 1, PenStyle::Solid}});
        pic.crosTail.push_back(op::SetBrush{{0, BrushStyle::Clear}});
        pic.crosTail.push_back(op::Rectangle{{0, 0, W, height}});
    }
    // The answers start one text line below the grid.
    int y = gridY + rows * cs + th;
    if (job.textAnswers && !job.answerDocs.empty()) {
        auto end = DrawScanTextAnswers(job.answerDocs, ss, W, y, rc, job.pageHeight);
        // A paragraph that made no progress discards the whole picture and returns only the
        // message.
        if (!end) {
            ScanPictureOutcome f = Failure(NoProgressMessage());
            return f;
        }
        y = *end;
        height = y;
    }
    if (job.gridAnswers && !job.answerDocs.empty()) {
        y = DrawAnswerGrids(job.answerDocs, true, ss, W, y, false, rc, job.pageHeight);
        height = y;
    }
    // The frame is drawn only when the picture is unpaged or fits on one page, and it then spans
    // the page height.
    if (st.frameImg && (!pic.paged || rc.PageCount() == 1)) Frame(rc, ss.line, W, pic.paged ? job.pageHeight : height);
    // Drawing that spans several pages sets crosOps to 0.
    if (rc.PageCount() > 1) pic.crosOps = 0;
    pic.height = pic.paged ? job.pageHeight : height;
    if (pic.paged) pic.crosHeight = job.pageHeight;
    pic.pages = rc.TakePages();
    FillBackground(pic, st.background);
    out.picture = std::move(pic);
    return out;
}

ScanPictureOutcome BuildScanAnswersPicture(const std::vector<TRisDoc>& docs, const ScanStyle& ss, const ScanJob& job,
                                    Canvas& measure) {
    RecordingCanvas rc(measure);
    const int W = job.width;
    int end = 0;
    // Text answers and answer grids are exclusive here. Grids are drawn as an own picture, so a
    // single grid fills the width and may drop its header.
    if (job.textAnswers) {
        auto e = DrawScanTextAnswers(docs, ss, W, 0, rc, job.pageHeight);
        if (!e) return Failure(NoProgressMessage());
        end = *e;
    } else {
        end = DrawAnswerGrids(docs, true, ss, W, 0, true, rc, job.pageHeight);
    }
    Picture pic;
    pic.width = W;
    pic.paged = job.pageHeight > 0;
    pic.height = pic.paged ? job.pageHeight : end;
    if (ss.ris.frameImg && rc.PageCount() == 1) Frame(rc, ss.line, W, pic.height);
    pic.pages = rc.TakePages();
    // The whole first page counts as the puzzle part.
    pic.crosOps = pic.pages[0].ops.size();
    pic.crosHeight = pic.height;
    FillBackground(pic, ss.ris.background);
    ScanPictureOutcome out;
    out.picture = std::move(pic);
    return out;
}

ScanPictureOutcome BuildLetticePicture(const std::vector<TRisDoc>& docs, const ScanStyle& ss, const ScanJob& job,
                                Canvas& measure) {
    RecordingCanvas rc(measure);
    const int W = job.width;
    // Draws crossword grids (scan = false) with their letters, and the frame uses the text colour
    // instead of the line colour.
    const int end = DrawAnswerGrids(docs, false, ss, W, 0, true, rc, job.pageHeight);
    Picture pic;
    pic.width = W;
    pic.paged = job.pageHeight > 0;
    pic.height = pic.paged ? job.pageHeight : end;
    if (ss.ris.frameImg && rc.PageCount() == 1) Frame(rc, ss.ris.text, W, pic.height);
    pic.pages = rc.TakePages();
    pic.crosOps = pic.pages[0].ops.size();
    pic.crosHeight = pic.height;
    FillBackground(pic, ss.ris.background);
    ScanPictureOutcome out;
    out.picture = std::move(pic);
    return out;
}

TRisDoc EmptyGridDoc(const TGratShape& shape) {
    TRisDoc d;
    // Sizes are clamped to 0..kRisMaxSide. The outside array has a border ring one cell wider on
    // every side.
    d.cols = std::clamp(shape.width, 0, kRisMaxSide);
    d.rows = std::clamp(shape.height, 0, kRisMaxSide);
    // Positions outside 1..cols and 1..rows are never letters, so the border ring is always open
    // to the fill.
    auto letter = [&](int c, int r) { return c >= 1 && r >= 1 && c <= d.cols && r <= d.rows && shape.letter[c][r]; };
    // Blocked squares reached from the border without crossing a letter are outside (0).
    std::array<std::array<bool, kRisMaxSide + 2>, kRisMaxSide + 2> outside{};
    // Depth-first fill from the corner of the ring through non-letter squares. Blocked squares
    // enclosed by letters are never reached; e.g. a square surrounded on all four sides by letters
    // stays inside.
    std::vector<std::pair<int, int>> stack{{0, 0}};
    outside[0][0] = true;
    while (!stack.empty()) {
        auto [c, r] = stack.back();
        stack.pop_back();
        const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            const int x = c + dc[i], y = r + dr[i];
            if (x < 0 || y < 0 || x > d.cols + 1 || y > d.rows + 1 || outside[x][y] || letter(x, y)) continue;
            outside[x][y] = true;
            stack.emplace_back(x, y);
        }
    }
    for (int r = 1; r <= d.rows; ++r)
        for (int c = 1; c <= d.cols; ++c) d.cell[c][r] = letter(c, r) ? '1' : outside[c][r] ? 0 : '.';
    d.words.assign(1, TRisWord{});
    for (int r = 1; r <= d.rows; ++r)
        for (int c = 1; c <= d.cols; ++c) {
            if (!letter(c, r)) continue;
            // A letter starts a horizontal word when the square to its right is a letter and the
            // one to its left is not, and likewise downward. A lone letter starts no word, and a
            // cell starting both directions gives a single word that holds both.
            const bool h = letter(c + 1, r) && !letter(c - 1, r);
            const bool v = letter(c, r + 1) && !letter(c, r - 1);
            if (!h && !v) continue;
            TRisWord w;
            if (h) {
                w.hCol = c;
                w.hRow = r;
                ++d.hCount;
            }
            if (v) {
                w.vCol = c;
                w.vRow = r;
                ++d.vCount;
            }
            d.words.push_back(w);
        }
    return d;
}

ScanPictureOutcome BuildEmptyGridPicture(const EmptyGridSource& src, const ScanStyle& ss, const ScanJob& job,
                                  Canvas& measure) {
    const RisStyle& st = ss.ris;
    const TRisDoc d = EmptyGridDoc(src.shape);
    // Grids narrower or shorter than 2 cells return an error instead of a picture.
    if (d.cols < 2 || d.rows < 2)
        return Failure({ru(st.printer ? "Отмена печати решетки." : "Отмена рисунка решетки."), ru(" Пустая решетка !")});
    RecordingCanvas rc(measure);
    rc.SetFont(st.textFont);
    const int th = rc.TextHeight("0");
    int cs = 0, m = 0, W = 0;
    // The printer keeps a margin of 24 on each side, and the fallback cell size leaves 48 free. On
    // screen three margins are kept off the width before the cells are sized; e.g. width 415 and
    // 10 columns give usable 400 and cs 39.
    if (st.printer) {
        m = 24;
        W = job.width;
        cs = W / std::max(1, st.hutch);
        if (d.cols * cs + 48 > W) cs = (W - 48) / 40;
    } else {
        m = 5;
        const int usable = job.width - 3 * m;
        cs = (usable - 2 * m) / d.cols;
        if (cs * d.cols > usable - 2 * m) cs = job.width / 40;
    }
    cs = std::max(cs, 4);
    const int shade = st.shade ? (st.printer ? cs / 15 : cs / 10) : 0;
    // Screen width is the grid between two margins plus the shade; e.g. 10 cells of 39 with shade
    // 3 give 10 + 390 - 1 + 3 = 402.
    if (!st.printer) W = 2 * m + d.cols * cs - 1 + shade;
    int gridY = m;
    if (ss.cellEmptyCaption) {
        // With the caption on, the grid moves down by a text line and one cell. The caption is
        // drawn in the text font without bold, italic, underline or strike-out.
        gridY = th + cs;
        Font f = st.textFont;
        f.bold = f.italic = f.underline = f.strikeOut = false;
        f.color = st.text;
        rc.SetFont(f);
        rc.SetTransparentText(true);
        rc.TextOut(m, 0, ru("Ячейка  ") + std::to_string(src.col) + " : " + std::to_string(src.row) +
                             ru("   Хранилище № ") + std::to_string(src.store));
    }
    DrawRisGrid(rc, d, st, cs, m, gridY);
    // The height is the grid plus the top offset, a bottom margin and the shade.
    const int height = d.rows * cs + gridY + m - 1 + shade;
    Picture pic;
    pic.width = W;
    pic.paged = job.pageHeight > 0;
    pic.height = pic.paged ? job.pageHeight : height;
    pic.smallFont = st.smallFont;
    pic.vectorFont = st.vectorFont;
    if (st.frameImg) Frame(rc, st.text, W, pic.paged ? job.pageHeight : height);
    pic.pages = rc.TakePages();
    pic.crosOps = pic.pages[0].ops.size();
    pic.crosHeight = pic.height;
    FillBackground(pic, st.background);
    ScanPictureOutcome out;
    // The cell size and grid origin are returned so callers can map points on the picture back to
    // cells.
    out.cellSize = cs;
    out.gridX = m;
    out.gridY = gridY;
    out.picture = std::move(pic);
    return out;
}

// Gives the same cell coordinates and store number as the caption drawn in BuildEmptyGridPicture.
std::string EmptyGridCaption(const EmptyGridSource& src) {
    return ru("Рисунок пустой решетки ячейки ") + std::to_string(src.col) + " : " + std::to_string(src.row) +
           ru("   хранилища № ") + std::to_string(src.store);
}

} // namespace vez
