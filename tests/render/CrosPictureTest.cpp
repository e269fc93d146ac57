// Layout of the crossword and answers pictures, measured and drawn through FakeCanvas (every
// character 8 pixels wide, every line 16 high).
#include "platform/Text.h"
#include "render/CrosPicture.h"
#include "support/FakeCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vez {
namespace {

using test::FakeCanvas;

TRisDoc Load(const std::string& header, const std::vector<std::string>& lines, RisPurpose p = RisPurpose::CrosPicture) {
    std::string s = header + "\r\n";
    for (const auto& l : lines) s += ru(l) + "\r\n";
    RisLoadResult r = ParseRisDoc(s, "Cros", ru("ЗИМА\\зима.01"), p);
    EXPECT_TRUE(r.doc) << r.reason;
    return r.doc ? *r.doc : TRisDoc{};
}

// A plain style: no shade, grid at the right, one definition per line.
RisStyle Plain() {
    RisStyle st;
    st.shade = false;
    st.textHeader = ru("КРОССВОРД");
    st.spaceHeader = 0;
    st.textFont.name = st.headerFont.name = "Sans";
    return st;
}

std::vector<std::string> Texts(const FakeCanvas& c, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& call : c.calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

TEST(SplitRisLine, BreaksAtSpacesPunctuationAndSyllables) {
    struct Case {
        const char* cand; // UTF-8
        const char* line;
        int consumed;
    } cases[] = {
        {"а", " ", 1},                         // under two characters: a blank
        {"слово  ", "слово", 5},               // trailing spaces dropped, not consumed
        {"конец.", "конец.", 6},               // ends at a break character
        {"число 12.", "чис-", 3},              // neither "." after a digit nor a space before one breaks
        {"слово, д", "слово,", 6},             // break before the last character, after a letter
        {"ab", " ", 2},                        // short and not ending at a break: skipped
        {"молоко", "моло-", 4},                // vowel, consonant, vowel: cut after the vowel
        {"кастрюля", "кастрю-", 6},            // consonant pair
        {"подъезд", "подъ-", 4},               // consonant then sign: cut after the sign
        {"майка", "май-", 3},                  // й after a vowel: the sign ends the syllable
        {"бррррр", "бррр-", 4},                // consonants only
        {"xyz12345", "xyz12345", 0},           // no rule applies: no progress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cand);
        const RisSplit s = SplitRisLine(ru(c.cand));
        EXPECT_EQ(s.line, ru(c.line));
        EXPECT_EQ(s.consumed, c.consumed);
    }
}

TEST(MakeDefaultHeader, NumberFolderOrBaseAlone) {
    RisStyle st = Plain();
    EXPECT_EQ(MakeDefaultHeader(st, ru("ЗИМА\\зима.05"), ""), ru("КРОССВОРД №5"));
    EXPECT_EQ(MakeDefaultHeader(st, ru("ЗИМА\\зима.12"), ru("ОТВЕТЫ НА ")), ru("ОТВЕТЫ НА КРОССВОРД №12"));
    st.addToHeader = 1;
    st.regHeader = 1;
    EXPECT_EQ(MakeDefaultHeader(st, ru("ЗИМА\\зима.05"), ""), ru("КРОССВОРД Зима.5"));
    st.addToHeader = 2;
    EXPECT_EQ(MakeDefaultHeader(st, ru("ЗИМА\\зима.05"), ""), ru("КРОССВОРД"));
}

// 3 x 3 all letters: 3 across and 3 down words, number 1 shared.
TRisDoc Small() {
    return Load("AS 3  3  3   3   ", {"кот", "оса", "тир", "Домашний зверь", "Насекомое", "Стрельбище", "Котёнок вырос",
                                     "Части колёс", "Тара"});
}

TEST(CrosLayout, TextBesideTheGridInOneColumnWithHeadingsAndEntries) {
    FakeCanvas m;
    const TRisDoc d = Small();
    const RisStyle st = Plain();
    auto L = LayoutCrosText(d, st, 800, m);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->cellSize, 800 / 26);
    EXPECT_EQ(L->gridX, 800 - 3 * L->cellSize - 6);
    EXPECT_EQ(L->columns, 1); // the column beside the grid is wider than half the picture
    EXPECT_EQ(L->linesBeside, (2 * 16 + 3 * L->cellSize) / 16);
    const std::vector<std::string> want = {ru("ПО ГОРИЗОНТАЛИ:"), ru("1. Домашний зверь."), ru("4. Насекомое."),
                                           ru("5. Стрельбище."), ru("ПО ВЕРТИКАЛИ:"), ru("1. Котёнок вырос."),
                                           ru("2. Части колёс."), ru("3. Тара.")};
    EXPECT_EQ(L->lines, want);
    EXPECT_EQ(L->vStart, 4);

    // Running text, and a closing text of its own.
    RisStyle run = st;
    run.stringText = false;
    run.textAfter = ru("Удачи");
    L = LayoutCrosText(d, run, 800, m);
    ASSERT_TRUE(L);
    ASSERT_EQ(L->lines.size(), 3u);
    EXPECT_EQ(L->lines[0], ru("ПО ГОРИЗОНТАЛИ: 1. Домашний зверь. 4. Насекомое. 5. Стрельбище."));
    EXPECT_EQ(L->lines[2], ru("Удачи."));
}

TEST(CrosLayout, TerminatorsAndEmptyDefinitions) {
    FakeCanvas m;
    const TRisDoc d = Load("AS 3  3  3   3   ", {"кот", "оса", "тир", "Год 1812", "Ура!", "", "Кто?", "a.", "b"});
    auto L = LayoutCrosText(d, Plain(), 800, m);
    ASSERT_TRUE(L);
    const std::vector<std::string> want = {ru("ПО ГОРИЗОНТАЛИ:"), "", ru("4. Ура!"),
                                           ru("ПО ВЕРТИКАЛИ:"),   ru("1. Кто?"),          ru("2. a."),
                                           ru("3. b.")};
    ASSERT_EQ(L->lines.size(), want.size());
    EXPECT_EQ(L->lines[2], want[2]);
    EXPECT_EQ(L->lines[4], want[4]);
    EXPECT_EQ(L->lines[5], want[5]);
    EXPECT_EQ(L->lines[1], ru("1. Год 1812.") + "\xA0");

    // The year is not recoloured as an entry number, the entry's own "1." is.
    FakeCanvas c;
    PictureJob job;
    job.width = 800;
    auto out = BuildCrosPicture(d, Plain(), job, m);
    ASSERT_TRUE(out.picture);
    ReplayPage(out.picture->pages[0], c);
    const auto texts = Texts(c, "TextOut");
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("1812.") != std::string::npos; }), 1);
    EXPECT_GE(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.substr(t.size() - 3) == " 1."; }), 2);
}

// A grid too wide for "ПО ГОРИЗОНТАЛИ: " beside it is centred above the text in 4, 2 or 1 columns.
TEST(CrosLayout, WideGridCentresAndSetsTheTextInColumnsBelow) {
    FakeCanvas m;
    std::vector<std::string> lines = {"котокот", "о.о.о.о", "котокот", "о.о.о.о", "котокот"};
    // 3 across, 4 down words.
    for (int i = 0; i < 7; ++i) lines.push_back("Определение номер " + std::to_string(i + 1));
    const TRisDoc d = Load("AS 7  5  3   4   ", lines);
    RisStyle st = Plain();
    st.hutch = 10; // 400 / 10 = 40-pixel cells: 280 pixels of grid leave too little beside it
    auto L = LayoutCrosText(d, st, 400, m);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->linesBeside, 0);
    EXPECT_EQ(L->gridX, (400 - 7 * 40) / 2);
    EXPECT_EQ(L->columns, 2); // a quarter (84 px) is narrower than the heading (128 px)
    EXPECT_GT(L->textTop, L->gridY + 5 * 40 - 1);

    // Drawn: the first column top to bottom, then the second.
    FakeCanvas c;
    PictureJob job;
    job.width = 400;
    auto out = BuildCrosPicture(d, st, job, m);
    ASSERT_TRUE(out.picture);
    ReplayPage(out.picture->pages[0], c);
    const int lpc = out.layout.linesPerColumn;
    const auto& ls = out.layout.lines;
    const std::string second = "TextOut " + std::to_string(200 + 8) + " " + std::to_string(out.layout.textTop) + " " +
                               ls[static_cast<std::size_t>(lpc)];
    EXPECT_NE(std::find(c.calls.begin(), c.calls.end(), second), c.calls.end()) << second;

    st.rowCros = 3; // a forced count wins
    L = LayoutCrosText(d, st, 400, m);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->columns, 3);
    EXPECT_EQ(L->besideWidth, 400 / 3 - 16);
}

// Grid at the right; rows 1-3 hold one cell at the far right, row 4 is full: the text beside the
// upper rows reaches three cells further.
TRisDoc Hook() {
    std::string many;
    for (int i = 0; i < 400; ++i) many += "а ";
    return Load("AS 4  4  1   1   ", {"   д", "   а", "   м", "сама", many, "Лично"});
}

TEST(CrosLayout, TextBesideTheGridFollowsItsOutline) {
    FakeCanvas m;
    const TRisDoc d = Hook();
    RisStyle st = Plain();
    st.stringText = false;
    st.hutch = 26; // 520 / 26 = 20-pixel cells
    auto follow = LayoutCrosText(d, st, 520, m);
    st.followOutline = false;
    auto plain = LayoutCrosText(d, st, 520, m);
    ASSERT_TRUE(follow && plain);
    ASSERT_GE(follow->lines.size(), 5u);
    // Lines 1-3 stand beside rows 1-3 (three empty cells), line 4 beside row 4 (none).
    const auto len = [](const std::string& s) { return static_cast<int>(s.size()); };
    EXPECT_GE(len(follow->lines[0]) - len(plain->lines[0]), 60 / 8 - 2);
    EXPECT_LE(std::abs(len(follow->lines[3]) - len(plain->lines[3])), 2);

    // Grid at the left: the lines start right of the last cell of their row.
    st.followOutline = true;
    st.gridRight = false;
    const TRisDoc left = Load("AS 4  4  1   1   ", {"д   ", "а   ", "м   ", "сама", "Женщина", "Лично"});
    auto L = LayoutCrosText(left, st, 520, m);
    ASSERT_TRUE(L);
    ASSERT_GE(L->lineX.size(), 1u);
    EXPECT_EQ(L->lineX[0], 2 * 20); // the row's only cell is column 1: text from column 2 on
}

TEST(CrosPicture, NoProgressGivesTheMessageAndNoPicture) {
    FakeCanvas m;
    const TRisDoc d = Load("AS 3  3  3   3   ", {"кот", "оса", "тир", "xyz12345xyz12345xyz12345xyz12345", "b", "c", "d", "e", "f"});
    RisStyle st = Plain();
    PictureJob job;
    job.width = 160; // the grid is centred and the text runs the whole width: 20 characters
    st.hutch = 10;
    auto out = BuildCrosPicture(d, st, job, m);
    EXPECT_FALSE(out.picture);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->caption, ru("Ошибка при загрузке рисунка!"));
    EXPECT_EQ(out.status, "Error");
}

TEST(CrosPicture, NumbersOncePerStartCellAndHeadingsOverprinted) {
    FakeCanvas m, c;
    RisStyle st = Plain();
    st.chis = RGBColor(255, 0, 0);
    PictureJob job;
    job.width = 800;
    auto out = BuildCrosPicture(Small(), st, job, m);
    ASSERT_TRUE(out.picture);
    ReplayPage(out.picture->pages[0], c);
    const auto numbers = Texts(c, "TextRect");
    ASSERT_EQ(numbers.size(), 5u); // 1 … 5, number 1 written once for both words
    EXPECT_NE(numbers[0].find(" 1"), std::string::npos);
    // The heading is drawn again in the numbers colour (15 characters), and so is "1." of an entry.
    const auto texts = Texts(c, "TextOut");
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.size() > 15 && t.substr(t.size() - 15) == ru("ПО ГОРИЗОНТАЛИ:"); }),
              texts.end());
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.substr(t.size() - 3) == " 4."; }),
              texts.end());
    // Picture height: the text runs lower than the grid, plus half a line; the frame surrounds it.
    EXPECT_EQ(out.picture->height, out.layout.textTop + static_cast<int>((8 + 0.5) * 16));
    EXPECT_EQ(c.calls.back(), "Rectangle 0 0 800 " + std::to_string(out.picture->height));
}

TEST(CrosPicture, PageBreaksAndPageFramesForAGivenPageHeight) {
    FakeCanvas m;
    std::vector<std::string> lines = {"кот", "оса", "тир"};
    for (int i = 0; i < 6; ++i) lines.push_back("Определение");
    TRisDoc d = Load("AS 3  3  3   3   ", lines);
    RisStyle st = Plain();
    st.printer = true;
    st.frameInset = 2;
    PictureJob job;
    job.width = 400;
    job.pageHeight = 100; // header and grid fill page 1; six lines a page after that
    job.answersUnder = true;
    job.answerDocs = {d};
    auto out = BuildCrosPicture(d, st, job, m);
    ASSERT_TRUE(out.picture);
    const auto& pages = out.picture->pages;
    ASSERT_GE(pages.size(), 3u);
    auto calls = [&](std::size_t i) {
        FakeCanvas c;
        ReplayPage(pages[i], c);
        return c.calls;
    };
    auto has = [](const std::vector<std::string>& cs, const std::string& s) {
        return std::find(cs.begin(), cs.end(), s) != cs.end();
    };
    // Page 1: left, top and right edges; middle pages: left and right; the last page: closed below.
    EXPECT_TRUE(has(calls(0), "Polyline 2 98 2 2 398 2 398 98"));
    EXPECT_TRUE(has(calls(1), "Line 2 0 2 98"));
    EXPECT_TRUE(has(calls(1), "Line 398 0 398 98"));
    const auto last = calls(pages.size() - 1);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().rfind("Polyline 2 2 2 ", 0), 0u) << last.back();
    // A page replayed on its own starts in the drawing state of the page break.
    FakeCanvas alone;
    ReplayPage(pages[1], alone);
    EXPECT_EQ(alone.font.name, "Sans");
    EXPECT_TRUE(alone.transparentText);
    // No row passes the page bottom.
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (const auto& call : calls(i)) {
            if (call.rfind("TextOut", 0) != 0) continue;
            const int y = std::stoi(call.substr(call.find(' ', 8) + 1));
            EXPECT_LE(y + 16, 100) << call;
        }
}

TEST(AnswersPicture, EntriesQuotesAndTheVerticalPartMovedToTheNextColumn) {
    FakeCanvas m, c;
    // 1 across (кот), 2 down (кот, там): five lines in two columns of three.
    const TRisDoc d = Load("AS 3  3  1   2   ", {"кот", "о.а", "т.м", "Зверь", "Зверь ", "Туда"});
    RisStyle st = Plain();
    st.rowAnswer = 2;
    PictureJob job;
    job.width = 400;
    auto out = BuildAnswersPicture({d, d}, st, job, m);
    ASSERT_TRUE(out.picture);
    ReplayPage(out.picture->pages[0], c);
    const auto texts = Texts(c, "TextOut");
    auto at = [&](const std::string& tail) {
        for (const auto& t : texts)
            if (t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail) return t;
        return std::string();
    };
    EXPECT_EQ(at(ru("1. Кот.")).rfind("TextOut 8 ", 0), 0u);
    EXPECT_NE(at(ru("1. \"Кот\".")), "");            // definition ending in a space: quoted
    EXPECT_EQ(at(ru("ПО ВЕРТИКАЛИ:")).rfind("TextOut 208 ", 0), 0u); // top of column 2
    // Two blocks, each with its own header.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find(ru("ОТВЕТЫ НА КРОССВОРД №1")) != std::string::npos; }),
              2);
}

} // namespace
} // namespace vez

namespace vez {
namespace {

// Every cut and every byte changed to a few telling values: a message or a picture, never a crash.
TEST(CrosPicture, DamagedDocumentsGiveAMessageOrAPicture) {
    std::string doc = "AS 3  3  3   3   T|U\r\n";
    for (const char* l : {"кот", "оса", "тир", "Зверь", "Насекомое", "Тир 12", "Кот", "Оси", "Тара "})
        doc += ru(l) + "\r\n";
    FakeCanvas m;
    RisStyle st = Plain();
    PictureJob job;
    job.width = 300;
    job.answersUnder = true;
    auto check = [&](const std::string& text) {
        const RisLoadResult r = ParseRisDoc(text, "Cros", "A\\a.01", RisPurpose::CrosPicture);
        ASSERT_TRUE(r.doc || r.message);
        if (!r.doc) return;
        job.answerDocs = {*r.doc};
        const PictureOutcome out = BuildCrosPicture(*r.doc, st, job, m);
        EXPECT_TRUE(out.picture || out.failure);
    };
    for (std::size_t n = 0; n <= doc.size(); ++n) check(doc.substr(0, n));
    for (std::size_t i = 0; i < doc.size(); ++i)
        for (char c : {'\0', '\n', '9', '*', ' ', '.', '|', '\xE0'}) {
            std::string d = doc;
            d[i] = c;
            check(d);
        }
}

} // namespace
} // namespace vez

namespace vez {
namespace {

// The headings are drawn again in the numbers colour: one pixel up and left with shade, one pixel
// left (bold) when the two colours are equal, in place otherwise.
TEST(CrosPicture, OverprintOffsetsFollowShadeAndColours) {
    struct Case {
        bool shade;
        CanvasColor chis;
        int dx, dy;
    } cases[] = {{true, RGBColor(255, 0, 0), 1, 1}, {false, 0, 1, 0}, {false, RGBColor(255, 0, 0), 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
        FakeCanvas m, c;
        RisStyle st = Plain();
        st.shade = k.shade;
        st.text = 0;
        st.chis = k.chis;
        PictureJob job;
        job.width = 800;
        auto out = BuildCrosPicture(Small(), st, job, m);
        ASSERT_TRUE(out.picture);
        ReplayPage(out.picture->pages[0], c);
        const int x = 8, y = out.layout.textTop;
        const std::string heading = ru("ПО ГОРИЗОНТАЛИ:");
        const std::string want = "TextOut " + std::to_string(x - k.dx) + " " + std::to_string(y - k.dy) + " " + heading;
        EXPECT_NE(std::find(c.calls.begin(), c.calls.end(), want), c.calls.end()) << want;
    }
}

} // namespace
} // namespace vez
