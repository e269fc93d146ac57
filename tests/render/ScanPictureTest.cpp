// The scanword picture, its cell texts and the grid pictures, measured through a canvas whose text
// grows with the font (every character half as wide as the font is high).
#include "platform/Text.h"
#include "render/ScanPicture.h"
#include "support/FakeCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace vez {
namespace {

// Makes each character as wide as half the font height, with at least 1 pixel, and counts one per
// byte of the Windows-1251 string. A 14-pixel font gives 7 pixels per character.
class ScaledCanvas : public test::FakeCanvas {
  public:
    int TextWidth(const std::string& t) override { return std::max(1, font.height / 2) * static_cast<int>(t.size()); }
    int TextHeight(const std::string&) override { return font.height; }
};

// At 72 dpi a point is a pixel, which keeps the expected sizes readable.
ScanStyle Style72() {
    ScanStyle st;
    st.ris.dpi = 72;
    st.ris.shade = false;
    // formCell 0 keeps the cells square; 1 rounds them, as a later test checks.
    st.ris.formCell = 0;
    st.ris.frameImg = false;
    st.ris.textHeader = ru("СКАНВОРД");
    st.ris.spaceHeader = 0;
    st.ris.textFont.name = st.ris.headerFont.name = "Sans";
    // The table below shows this face for sizes down to 8 points and the vector face below that.
    st.defFont = "Arial";
    st.vectFont = "Times New Roman";
    return st;
}

// Turns each Windows-1251 line into UTF-8 and joins them with '|', the form used by the expected
// strings in the table.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        if (!s.empty()) s += '|';
        s += Cp1251ToUtf8(l);
    }
    return s;
}

TEST(FitCellText, LinesAndSizeChosen) {
    struct Case {
        const char* def; // UTF-8
        int cellSize, gap;
        const char* lines; // '|' between lines
        int points;
        bool bold;
        const char* face;
        bool fits;
    } cases[] = {
        // Short: bold, one line; the size drops from half the cell until the line count fits.
        {"Кот", 40, 0, "Кот", 19, true, "Arial", true},
        // "Полосатая" would be wider than the cell at 14 points: the whole definition shrinks to 13.
        {"Полосатая лошадь", 60, 0, "Полосатая|лошадь", 13, true, "Arial", true},
        // A gap narrows the usable width.
        {"Полосатая лошадь", 60, 10, "Полосатая|лошадь", 11, true, "Arial", true},
        // 25 characters and more: regular, broken at syllables.
        {"Дальновидность, догадливость", 60, 0, "Дальновид-|ность, до-|гадливость", 11, false, "Arial", true},
        // A long definition in a small cell ends below 8 points in the vector face.
        {"Возле, вблизи, подле, близ", 30, 0, "Возле, вбли-|зи, подле,|близ", 5, false, "Times New Roman", true},
        // Far too long for its cell: 2 points, the lines of the last attempt, reported as not fitting.
        {"Водоем, водоместилище, вместилище, резервуар, бассейн, пруд, озеро", 8, 0,
         "Водоем,|водомести-|лище,|вместилище,|резервуар,|бассейн,|пруд, озе-|ро", 2, false, "Times New Roman",
         false},
    };
    ScaledCanvas m;
    const ScanStyle st = Style72();
    std::ostringstream table;
    for (const Case& c : cases) {
        // For "Полосатая лошадь" in a 60-pixel cell: at 14 points each character takes 7 pixels
        // and the 9 letters of "Полосатая" need 63, too wide; at 13 they need 54. With a gap of 10
        // the limit is 50, so 12 points (54) fails and 11 (45) fits.
        const TCellText t = FitCellText(ru(c.def), c.cellSize, c.gap, st, m);
        table << c.def << " / cell " << c.cellSize << " gap " << c.gap << " -> " << Joined(t.lines) << " @" << t.points << "\n";
        EXPECT_EQ(Joined(t.lines), c.lines) << c.def;
        EXPECT_EQ(t.points, c.points) << c.def;
        EXPECT_EQ(t.font.bold, c.bold) << c.def;
        EXPECT_EQ(t.font.name, c.face) << c.def;
        EXPECT_EQ(t.fits, c.fits) << c.def;
        // Only results reported as fitting are held to the bounds; the 8-pixel case keeps its last
        // attempt and would fail them.
        if (c.fits) {
            // Every line narrower than the usable width, the block within the cell.
            m.SetFont(t.font);
            for (const auto& l : t.lines) EXPECT_LT(m.TextWidth(l), c.cellSize - c.gap) << c.def;
            // The block height is the line count times the font height, for example 3 lines at 11
            // points take 33 of 60 pixels.
            EXPECT_LE(static_cast<int>(t.lines.size()) * t.font.height, c.cellSize - c.gap) << c.def;
        }
    }
    std::cout << table.str();
}

TEST(FitCellText, AWordWiderThanTheCellShrinksTheWholeDefinition) {
    ScaledCanvas m;
    const TCellText t = FitCellText(ru("Электрокардиограф"), 40, 0, Style72(), m);
    m.SetFont(t.font);
    // All 17 letters must stay under 40 pixels, so a character can be at most 2 pixels wide, which
    // this canvas gives only for font heights of 5 or less.
    for (const auto& l : t.lines) EXPECT_LT(m.TextWidth(l), 40);
    EXPECT_TRUE(t.fits);
}

TEST(ScanArrowTarget, EveryCodeGivesTheFirstLetterAndDirection) {
    struct Case {
        char ch;
        int code, dc, dr;
        bool vertical;
    } cases[] = {{'1', 11, -1, -1, false}, {'3', 12, 0, -1, false}, {'#', 13, 1, -1, false},
                 {'5', 14, 1, 0, false},   {'$', 15, 1, 1, false},  {'7', 16, 0, 1, false},
                 {'9', 17, -1, 1, false},  {'2', 21, -1, -1, true}, {'4', 23, 1, -1, true},
                 {'6', 24, 1, 0, true},    {'%', 25, 1, 1, true},   {'8', 26, 0, 1, true},
                 {'&', 27, -1, 1, true},   {'0', 28, -1, 0, true}};
    for (const Case& c : cases) {
        const auto t = ScanArrowTarget(static_cast<unsigned char>(c.ch), 5, 5);
        ASSERT_TRUE(t) << c.ch;
        EXPECT_EQ(t->code, c.code) << c.ch;
        EXPECT_EQ(t->col, 5 + c.dc) << c.ch;
        EXPECT_EQ(t->row, 5 + c.dr) << c.ch;
        EXPECT_EQ(t->vertical, c.vertical) << c.ch;
    }
    // Characters that are not arrow codes give no target.
    for (char other : {'-', '*', '.', ' ', 'a'}) EXPECT_FALSE(ScanArrowTarget(static_cast<unsigned char>(other), 5, 5));
}

// 4 x 3: "дом" across and "дуб" down from (2, 1); their definition cells (1, 1) and (1, 2).
std::string SmallScan(const char* hDef = "Жилище", const char* vDef = "Дерево") {
    // '5' in (1,1) is code 14 and points right to (2,1), where "дом" starts. '4' in (1,2) is code
    // 23 and points up and right to the same cell, where "дуб" runs down. '-' marks an empty cell.
    return "AS.4  3  1   1   \r\n" + ru("5дом") + "\r\n" + ru("4у--") + "\r\n" + ru("-б--") + "\r\n" + ru(hDef) +
           "\r\n" + ru(vDef) + "\r\n";
}

TRisDoc LoadScan(const std::string& text) {
    RisLoadResult r = ParseRisDoc(text, "Scan", ru("ЛЕТО\\лето.01-"), RisPurpose::CrosPicture);
    EXPECT_TRUE(r.doc) << r.reason;
    return r.doc ? *r.doc : TRisDoc{};
}

// The earlier calls are cleared and only the first page is replayed, so one canvas can measure and
// record in turn.
std::vector<std::string> Calls(const Picture& pic, ScaledCanvas& target) {
    target.calls.clear();
    ReplayPage(pic.pages[0], target);
    return target.calls;
}

TEST(ScanDocument, ScanwordsCarryTheDotAndAreIncompleteOnlyWithAnEmptySlot) {
    EXPECT_TRUE(ParseRisDoc(SmallScan(), "Scan", "A\\a.01-", RisPurpose::CrosPicture).doc);
    std::string empty = SmallScan();
    // The letter is one byte in Windows-1251, so replacing a single byte with '*' leaves an empty
    // slot in "дуб".
    empty.replace(empty.find(ru("б")), 1, "*");
    const RisLoadResult r = ParseRisDoc(empty, "Scan", "A\\a.01-", RisPurpose::CrosPicture);
    ASSERT_FALSE(r.doc);
    EXPECT_EQ(r.message->text, ru("Сканворд не завершен !"));
}

TEST(ScanPicture, CellsTextsArrowsAndLayout) {
    const TRisDoc doc = LoadScan(SmallScan());
    ScanStyle st = Style72();
    ScaledCanvas m;
    ScanJob job;
    job.width = 200; // 50-pixel cells
    const ScanPictureOutcome out = BuildScanPicture(doc, st, job, m);
    ASSERT_TRUE(out.picture);
    EXPECT_EQ(out.cellSize, 50);
    // 200 pixels over 4 columns give 50-pixel cells. The grid adds one pixel for its closing edge,
    // and a 5-pixel margin sits on each side: 5 + 200 + 1 + 5 = 211.
    EXPECT_EQ(out.picture->width, 2 * 5 + 4 * 50 + 1);
    EXPECT_TRUE(out.unfitted.empty());
    const auto calls = Calls(*out.picture, m);
    auto count = [&](const std::string& prefix) {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    };
    // 5 letter cells and 2 definition cells (the '-' cells are not drawn) on the background.
    const int gy = out.gridY;
    EXPECT_EQ(count("Rectangle "), 1 + 1 + 7); // picture background, grid background, cells
    // The first definition cell spans 5 to 56, 51 pixels, so neighbouring cells share their border
    // pixel.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Rectangle 5 " + std::to_string(gy) + " 56 " + std::to_string(gy + 51)),
              calls.end());
    // Texts clipped to their cells.
    for (const auto& c : calls)
        if (c.rfind("TextRect", 0) == 0) {
            // Skipping "TextRect " leaves the four clip edges.
            std::istringstream in(c.substr(9));
            int l, t, r, b;
            in >> l >> t >> r >> b;
            EXPECT_EQ(l, 5);
            // Only the two definition cells in column 1, rows 1 and 2, hold text, and each clip is
            // 50 wide, one pixel inside the cell rectangle.
            EXPECT_TRUE(t == gy || t == gy + 50) << c;
            EXPECT_EQ(r, 55);
        }
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find(ru("Жилище")) != std::string::npos; }),
              calls.end());
    // Code 14 from (1, 1) and code 23 from (1, 2): two shafts and two heads.
    EXPECT_EQ(count("Polyline"), 2);
    EXPECT_EQ(count("Polygon"), 2);
}

TEST(ScanPicture, AnUnfittableDefinitionIsReportedAndClippedToItsCell) {
    const TRisDoc doc = LoadScan(SmallScan("Водоем, водоместилище, вместилище, резервуар, бассейн, пруд, озеро, море"));
    ScaledCanvas m;
    ScanJob job;
    // 32 pixels over 4 columns give 8-pixel cells.
    job.width = 32; // 8-pixel cells
    const ScanPictureOutcome out = BuildScanPicture(doc, Style72(), job, m);
    ASSERT_TRUE(out.picture);
    ASSERT_EQ(out.unfitted.size(), 1u);
    // The report names the answer word of the definition that did not fit, not the definition
    // itself.
    EXPECT_EQ(out.unfitted[0], ru("дом"));
    for (const auto& c : Calls(*out.picture, m))
        if (c.rfind("TextRect", 0) == 0) {
            std::istringstream in(c.substr(9));
            int l, t, r, b;
            in >> l >> t >> r >> b;
            EXPECT_EQ(r - l, 8) << c; // the clip never reaches the neighbour cell
            EXPECT_EQ(b - t, 8) << c;
        }
}

TEST(ScanPicture, GapAndRoundedCellsInsetTheBackground) {
    const TRisDoc doc = LoadScan(SmallScan());
    ScanStyle st = Style72();
    st.gap = 3;
    st.ris.formCell = 1;
    ScaledCanvas m;
    ScanJob job;
    job.width = 200;
    const ScanPictureOutcome out = BuildScanPicture(doc, st, job, m);
    const auto calls = Calls(*out.picture, m);
    const int gy = out.gridY;
    // Background inset by cellSize / 5 = 10; cells 50 - 3 + 1 wide.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "Rectangle 15 " + std::to_string(gy + 10) + " 193 " + std::to_string(gy + 138)),
              calls.end());
    // The second column starts at 55; 55 to 103 is the 48 pixels given by 50 - 3 + 1, and the
    // corner size of 25 equals half the cell.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "RoundRect 55 " + std::to_string(gy) + " 103 " + std::to_string(gy + 48) + " 25 25"),
              calls.end());
}

TEST(ScanPicture, TickedPictureReplacesTheDefinition) {
    const TRisDoc doc = LoadScan(SmallScan());
    ScanStyle st = Style72();
    ScaledCanvas m;
    ScanJob job;
    job.width = 200;
    // 40 by 20 pixels give the 800 colours.
    CanvasImage wide{40, 20, std::vector<CanvasColor>(800, 0x123456)};
    auto images = [&](ScanStyle s, std::vector<ScanWordPicture> list) {
        job.pictures = std::move(list);
        const ScanPictureOutcome out = BuildScanPicture(doc, s, job, m);
        std::vector<std::string> found;
        for (const auto& c : Calls(*out.picture, m))
            if (c.rfind("StretchImage", 0) == 0 || c.find(ru("Жилище")) != std::string::npos) found.push_back(c);
        return found;
    };
    // The entry is written in capitals and still matches "дом", so matching ignores case.
    const auto ticked = images(st, {{ru("ДОМ"), true, wide}});
    ASSERT_EQ(ticked.size(), 1u);
    // Square cell inset by 1, the wide picture centred vertically: 49 wide, 24 high.
    EXPECT_EQ(ticked[0], "StretchImage 6 " + std::to_string(BuildScanPicture(doc, st, job, m).gridY + 13) +
                             " 55 " + std::to_string(BuildScanPicture(doc, st, job, m).gridY + 37) + " 40 20");
    const auto unticked = images(st, {{ru("дом"), false, wide}});
    ASSERT_EQ(unticked.size(), 1u);
    EXPECT_EQ(unticked[0].rfind("TextRect", 0), 0u);
    st.includePic = false;
    // With includePic off, even a ticked picture leaves the definition text in place.
    const auto off = images(st, {{ru("дом"), true, wide}});
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].rfind("TextRect", 0), 0u);
}

TEST(ScanPicture, TextAnswersRunningAndOnePerLine) {
    // The trailing space in the second definition makes the answer "дуб" appear in quotes.
    std::string text = SmallScan("Жилище", "Дерево ");
    const TRisDoc doc = LoadScan(text);
    ScanStyle st = Style72();
    st.ris.textFont.height = 10;
    ScaledCanvas m;
    ScanJob job;
    job.width = 600;
    job.textAnswers = true;
    auto texts = [&] {
        const ScanPictureOutcome out = BuildScanAnswersPicture({doc}, st, job, m);
        std::vector<std::string> t;
        for (const auto& c : Calls(*out.picture, m))
            if (c.rfind("TextOut", 0) == 0) t.push_back(Cp1251ToUtf8(c));
        return t;
    };
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::any_of(v.begin(), v.end(), [&](const std::string& c) { return c.find(s) != std::string::npos; });
    };
    const auto running = texts();
    EXPECT_TRUE(has(running, "ПО ГОРИЗОНТАЛИ:   Дом.")) << running.size();
    EXPECT_TRUE(has(running, "ПО ВЕРТИКАЛИ:   \"Дуб\".")); // a definition ending in a space: quoted
    // stringAnsw puts each answer on its own line instead of after its heading.
    st.stringAnsw = true;
    const auto perLine = texts();
    EXPECT_TRUE(has(perLine, " Дом."));
    EXPECT_TRUE(has(perLine, " \"Дуб\"."));
}

TEST(EmptyGrid, OutsideAndEnclosedBlockedSquaresAndNumbers) {
    // 5 x 3 ring with a hole in the middle and a blocked corner joined to the border.
    TGratShape s;
    s.width = 5;
    s.height = 3;
    const char* rows[] = {".****", "**.**", "*****"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) s.letter[c + 1][r + 1] = rows[r][c] == '*';
    const TRisDoc d = EmptyGridDoc(s);
    // The blocked corner touches the border, so it counts as outside the grid and gets 0.
    EXPECT_EQ(d.cell[1][1], 0);   // joined to the border: not drawn
    EXPECT_EQ(d.cell[3][2], '.'); // enclosed: field colour
    EXPECT_EQ(d.cell[2][1], '1');
    // Numbers: (2,1) across+down is 1, (4,1) down 2, (5,1) down 3, (1,2) across+down 4, ...
    ASSERT_GE(d.WordCount(), 4);
    EXPECT_EQ(d.words[1].hCol, 2);
    EXPECT_EQ(d.words[1].vCol, 2);
    EXPECT_EQ(d.words[2].vCol, 4);
    EXPECT_EQ(d.words[4].hRow, 2);

    ScaledCanvas m;
    ScanStyle st = Style72();
    ScanJob job;
    job.width = 300;
    // The three numbers of the source appear in the caption checked below: cell 3 : 7, store
    // number 2.
    EmptyGridSource src{s, 3, 7, 2};
    const ScanPictureOutcome out = BuildEmptyGridPicture(src, st, job, m);
    ASSERT_TRUE(out.picture);
    // Without a caption the grid starts 5 pixels from the top.
    EXPECT_EQ(out.gridY, 5); // no caption: 5 pixels from the top
    st.cellEmptyCaption = true;
    const ScanPictureOutcome captioned = BuildEmptyGridPicture(src, st, job, m);
    const auto calls = Calls(*captioned.picture, m);
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) {
                               return Cp1251ToUtf8(c) == "TextOut 5 0 Ячейка  3 : 7   Хранилище № 2";
                           }),
              calls.end());

    TGratShape line;
    line.width = 5;
    line.height = 1;
    // A shape one row high is refused with a message and no picture.
    const ScanPictureOutcome refused = BuildEmptyGridPicture({line, 1, 1, 1}, Style72(), job, m);
    ASSERT_FALSE(refused.picture);
    EXPECT_EQ(refused.failure->text, ru("Отмена рисунка решетки."));
}

TEST(AnswerGrid, ScanwordGridShowsItsLettersAndDefinitionCells) {
    const TRisDoc doc = LoadScan(SmallScan());
    ScanStyle st = Style72();
    st.mean = 0x00AA00;
    ScaledCanvas m;
    ScanJob job;
    job.width = 300;
    const ScanPictureOutcome out = BuildScanAnswersPicture({doc}, st, job, m);
    ASSERT_TRUE(out.picture);
    std::string letters;
    for (const auto& c : Calls(*out.picture, m))
        if (c.rfind("TextRect", 0) == 0) letters += Cp1251ToUtf8(c.substr(c.rfind(' ') + 1));
    EXPECT_EQ(letters, "домуб");
}

} // namespace
} // namespace vez
