// Settings of one output, the header text and the line splitter shared by the pictures.
#include "render/CrosPicture.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace vez {
namespace {

CanvasColor ToCanvas(TColor c) {
    const Rgb v = ResolveColor(c);
    return RGBColor(v.r, v.g, v.b);
}

Font MakeFont(const std::string& name, int size, const FontStyle& st, int dpi) {
    Font f;
    f.name = name;
    // Points to pixels, rounded to nearest and at least 1 pixel. Example: 10 pt at 96 dpi gives
    // (960 + 36) / 72 = 13, and 12 pt gives 1188 / 72 = 16.
    f.height = std::max(1, (size * dpi + 36) / 72);
    f.bold = st.Bold;
    f.italic = st.Italic;
    f.underline = st.Underline;
    f.strikeOut = st.StrikeOut;
    return f;
}

// Character classes of the line splitter.
enum Cls { Vowel = 1, Consonant = 2, Sign = 3, Break = 4, Digit = 5, Other = 6, Symbol = 7, Control = 9 };

// Classes one single-byte code. Control codes, digits, and Latin letters (with A, E, I, O, U and Y
// as vowels) come first. Codes 0x80–0xBF other than the three listed are treated as control. Codes
// from 0xE0 are shifted down by 0x20 so that one switch covers each pair. Remaining ASCII
// punctuation is either a break or a symbol, and anything else is Other.
Cls ClassOf(unsigned char c) {
    static const std::string vowelsLatin = "AEIOUYaeiouy";
    if (c < 0x20 || c == 0x7F) return Control;
    if (c >= '0' && c <= '9') return Digit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return vowelsLatin.find(static_cast<char>(c)) != std::string::npos ? Vowel : Consonant;
    if (c == 0xA8 || c == 0xB8) return Vowel; // Ё ё
    if (c == 0xB9) return Other;              // №
    if (c >= 0x80 && c < 0xC0) return Control;
    if (c >= 0xC0) {
        const unsigned char u = c >= 0xE0 ? static_cast<unsigned char>(c - 0x20) : c;
        switch (u) {
        case 0xC0: case 0xC5: case 0xC8: case 0xCE: case 0xD3: case 0xDB: case 0xDD: case 0xDE: case 0xDF:
            return Vowel;
        case 0xC9: case 0xDA: case 0xDC:
            return Sign;
        default:
            return Consonant;
        }
    }
    switch (c) {
    case ' ': case '!': case '#': case '$': case '%': case ')': case '+': case ',': case '-': case '.':
    case ':': case ';': case '=': case '?': case ']': case '}': case '@':
        return Break;
    case '*': case '/': case '<': case '>': case '\\': case '_': case '|':
        return Symbol;
    default:
        return Other;
    }
}

// Only these three classes count as letters for the hyphenation rules in SplitRisLine.
bool IsLetterCls(Cls c) { return c == Vowel || c == Consonant || c == Sign; }

} // namespace

// On the printer, the Print keys are read and the background and field colour are fixed to white.
// Shade, column counts, header additions and the vector font are shared by all outputs.
RisStyle MakeRisStyle(const Settings& s, TRisOutput output, int dpi, int indentShown) {
    RisStyle st;
    const bool pr = output == TRisOutput::roPrinter;
    st.printer = pr;
    st.dpi = dpi;
    st.hutch = pr ? s.HutchPrint : s.HutchRis;
    st.formCell = pr ? s.FormCellPrint : s.FormCellRis;
    st.gridRight = pr ? s.GratRLPrint : s.GratRLRis;
    st.stringText = pr ? s.StringTextPrint : s.StringTextRis;
    st.followOutline = pr ? s.TextToReshPrint : s.TextToReshRis;
    st.frameGrat = pr ? s.FrameGratPrint : s.FrameGratRis;
    st.frameImg = pr ? s.FrameImgPrint : s.FrameImgRis;
    st.shade = s.ShadeRisPrint;
    st.spaceHeader = pr ? s.SpaceHeaderPrint : s.SpaceHeaderRis;
    st.rowCros = s.RowCros;
    st.rowAnswer = s.RowAnswer;
    // The shown indent is clamped to −9…9 and then raised by 2, so the stored indent ranges over
    // −7…11.
    st.indent = std::clamp(indentShown, -9, 9) + 2;
    st.addToHeader = s.AddToHeader;
    st.regHeader = s.RegHeader;
    st.textHeader = s.TextHeader;
    // The closing text is capped at 255 bytes.
    st.textAfter = s.TextAfter.substr(0, 255);
    st.headerFont = pr ? MakeFont(s.FontPrintHeaderName, s.FontPrintHeaderSize, s.FontPrintHeaderStyle, dpi)
                       : MakeFont(s.FontRisHeaderName, s.FontRisHeaderSize, s.FontRisHeaderStyle, dpi);
    st.textFont = pr ? MakeFont(s.FontPrintName, s.FontPrintSize, s.FontPrintStyle, dpi)
                     : MakeFont(s.FontRisName, s.FontRisSize, s.FontRisStyle, dpi);
    st.background = pr ? 0xFFFFFF : ToCanvas(s.ColorRisFonText);
    st.header = ToCanvas(pr ? s.ColorPrintHeader : s.ColorRisHeader);
    st.pole = ToCanvas(pr ? s.ColorPrintPole : s.ColorRisPole);
    st.resh = ToCanvas(pr ? s.ColorPrintResh : s.ColorRisResh);
    st.fon = pr ? 0xFFFFFF : ToCanvas(s.ColorRisFon);
    st.chis = ToCanvas(pr ? s.ColorPrintChis : s.ColorRisChis);
    st.text = ToCanvas(pr ? s.ColorPrintText : s.ColorRisText);
    // Page frames on the printer are inset by dpi/96, at least 1. Example: 600 dpi gives 6.
    st.frameInset = pr ? std::max(1, dpi / 96) : 1;
    st.vectorFont = s.DefVectFont;
    return st;
}

// Only a '0' right after the first dot is removed, so "A\b.05" becomes "A\b.5". With addToHeader
// 0, " №" and up to three characters after the dot are added ("5"). With addToHeader 1, the part
// after the first backslash is added, upper-cased, capitalised or lower-cased by regHeader ("B.5"
// for 0). Other values add nothing after the base text.
std::string MakeDefaultHeader(const RisStyle& style, std::string_view docName, std::string_view prefix) {
    std::string name(docName);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos && dot + 1 < name.size() && name[dot + 1] == '0') name.erase(dot + 1, 1);
    std::string out = std::string(prefix) + style.textHeader;
    if (style.addToHeader == 0) {
        const std::size_t d = name.find('.');
        out += ru(" №");
        if (d != std::string::npos) out += name.substr(d + 1, 3);
    } else if (style.addToHeader == 1) {
        const std::size_t bs = name.find('\\');
        const std::string part = bs == std::string::npos ? name : name.substr(bs + 1);
        out += ' ';
        if (style.regHeader == 0) out += UpperCase(part);
        else if (style.regHeader == 1) {
            std::string lower = LowerCase(part);
            if (!lower.empty()) lower[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(lower[0])));
            out += lower;
        } else out += LowerCase(part);
    }
    return out;
}

// Picks where a candidate that fits the width ends. It returns the text to show, possibly with a
// hyphen, and how many characters were used. Positions inside are 1-based through at() and cls().
RisSplit SplitRisLine(std::string_view cand) {
    const int q = static_cast<int>(cand.size());
    auto at = [&](int i) { return static_cast<unsigned char>(cand[static_cast<std::size_t>(i - 1)]); };
    auto cls = [&](int i) { return ClassOf(at(i)); };
    // Zero or one character is shown as a blank and consumed.
    if (q < 2) return {" ", q};
    int end = q;
    while (end > 0 && (at(end) == ' ' || at(end) == 0xA0)) --end;
    if (end < q) {
        // A candidate of spaces alone is shown as one blank and consumed whole.
        if (end == 0) return {" ", q};
        // The no-break space after a number that ends a definition stays on the line: it is what
        // keeps that number from being coloured as an entry number.
        if (at(end + 1) == 0xA0 && at(end) == '.' && end >= 2 && ClassOf(at(end - 1)) == Digit) ++end;
        return {std::string(cand.substr(0, static_cast<std::size_t>(end))), end};
    }
    // A candidate ending in a break character, unless that break follows a digit, is kept whole.
    if (cls(q) == Break && cls(q - 1) != Digit) return {std::string(cand), q};
    // If the next-to-last character is a break after a letter, or ends a run of three breaks, the
    // line ends there. The last character then starts the next line.
    if (q > 3 && cls(q - 1) == Break &&
        (IsLetterCls(cls(q - 2)) || (cls(q - 2) == Break && cls(q - 3) == Break)))
        return {std::string(cand.substr(0, static_cast<std::size_t>(q - 1))), q - 1};
    // A candidate of two or three characters with no break point above is shown as a blank and
    // consumed.
    if (q < 4) return {" ", q};
    auto cut = [&](int k, bool hyphen) {
        std::string line(cand.substr(0, static_cast<std::size_t>(k)));
        if (hyphen) line += '-';
        return RisSplit{line, k};
    };
    // Scans right to left for a point after position i. Letters must stand on both sides (i−1 and
    // i+2), and either a plain break or a hyphenation rule must match. Example: "abcdefgh" at i =
    // 6 has consonant, consonant, consonant, which gives "abcdef-" with 6 consumed.
    for (int i = q - 2; i >= 2; --i) {
        // A break character not followed by a digit ends the line right after it, with no hyphen.
        if (cls(i) == Break && cls(i + 1) != Digit) return cut(i, false);
        if (!IsLetterCls(cls(i - 1)) || !IsLetterCls(cls(i + 2))) continue;
        const Cls a = cls(i), b = cls(i + 1), c = cls(i + 2);
        if (a == Vowel && b == Vowel) return cut(i, true);
        if (a == Vowel && b == Consonant && c == Vowel) return cut(i, true);
        if (a == Consonant && b == Consonant && (c == Vowel || c == Consonant)) return cut(i, true);
        // A consonant followed by a sign keeps the sign on this line and cuts after it.
        if (a == Consonant && b == Sign) return cut(i + 1, true);
        if (a == Sign && i > 2 && cls(i - 2) != Break) return cut(i, true);
    }
    // No split point was found: 0 consumed means no progress.
    return {std::string(cand), 0};
}

MsgBoxRequest NoProgressMessage() {
    return MsgBoxRequest{
        .text = ru("Попробуйте в меню Параметры:\r\n- увеличить ширину рисунка;\r\n- уменьшить размер шрифта;\r\n- "
                   "уменьшить кол-во колонок."),
        .caption = ru("Ошибка при загрузке рисунка!")};
}

} // namespace vez
