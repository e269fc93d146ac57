// The scanword picture (definitions fitted into their cells, arrows, word pictures), its answers
// as text or as the filled grid, the grid with answers of crosswords, and the empty grid of a
// storage shape. Same mechanism as the crossword picture (CrosPicture.h): one layout measured on the
// target's canvas and recorded as a `Picture`, replayed onto the screen, the files and the printer.
//
//   RisLoadResult doc = LoadRisDoc(home, "Scan", name, RisPurpose::CrosPicture);
//   ScanStyle style = MakeScanStyle(settings, TRisOutput::roBitmap, 96);
//   ScanJob job; job.width = W; job.textAnswers = …; job.answerDocs = {...}; job.pictures = {...};
//   ScanPictureOutcome out = BuildScanPicture(*doc.doc, style, job, measure);
//   out.unfitted: the words whose definition could not be fitted at the smallest size (drawn
//   clipped to their cells); the window shows them in its status line.
#pragma once

#include "grids/GridStore.h"
#include "render/CrosPicture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// The output's scanword settings on top of the crossword ones (`ris`).
struct ScanStyle {
    RisStyle ris;
    CanvasColor fonScan = 0xFFFFFF; // grid background, seen between cells
    CanvasColor empty = 0xFFFFFF;   // letter cells
    CanvasColor fill = 0xC0C0C0;    // letter cells of the grid with answers
    CanvasColor mean = 0x808000;    // definition cells
    CanvasColor textScan = 0;       // definition text
    CanvasColor line = 0;           // outlines, arrows, frame
    int gap = 0;                    // pixels between cells (0 … 5)
    int arrow = 0;                  // head style 0 … 3
    bool includePic = true;
    std::string defFont;            // face of the definitions
    std::string vectFont = "Times New Roman"; // face below 8 points
    bool stringAnsw = false;        // one answer per line
    int rowAnswer = 0;              // answer columns (0: two)
    bool textAnswersUnder = false, gridAnswersUnder = false;
    bool headerGratAnswer = true;   // header above a single grid with answers
    bool cellEmptyCaption = false;  // storage caption above the empty grid
};

ScanStyle MakeScanStyle(const Settings& s, TRisOutput output, int dpi);

// A definition broken into the lines of its cell, with the font chosen for it.
struct TCellText {
    std::vector<std::string> lines;
    Font font;      // face, pixel height, bold
    int points = 0; // size in points
    bool fits = true; // false: even the smallest size leaves text outside the cell
};

// Fits `definition` into a cell of `cellSize` pixels less `gap`; `m` measures for the output.
TCellText FitCellText(std::string_view definition, int cellSize, int gap, const ScanStyle& st, Canvas& m);

// Where the word of a definition cell starts and which way it runs; nullopt for other codes.
struct ArrowTarget {
    int col = 0, row = 0;
    bool vertical = false;
    std::uint8_t code = 0; // layout code 11 … 17, 21, 23 … 28
};
std::optional<ArrowTarget> ScanArrowTarget(unsigned char cell, int col, int row);
inline bool IsScanLetterCell(unsigned char c) { return c >= 'A'; }

// A word of the picture list: its letters (Windows-1251, as in the document), whether it is ticked
// and its decoded picture (empty when it could not be read).
struct ScanWordPicture {
    std::string word;
    bool ticked = false;
    CanvasImage image;
};

struct ScanJob {
    int width = 0;             // W: window client width, or printable page width
    int pageHeight = 0;        // > 0: printer page (the answers may run onto more pages)
    bool scanword = true;      // false: the answers alone
    bool textAnswers = false;  // answers as text (under the scanword, or alone)
    bool gridAnswers = false;  // answers as filled grids (under the scanword, or alone)
    std::vector<TRisDoc> answerDocs;
    std::vector<ScanWordPicture> pictures; // the picture list (empty: none)
};

struct ScanPictureOutcome : PictureOutcome {
    std::vector<std::string> unfitted; // words (Windows-1251) whose definition does not fit
    int cellSize = 0, gridX = 0, gridY = 0;
};

ScanPictureOutcome BuildScanPicture(const TRisDoc& doc, const ScanStyle& st, const ScanJob& job, Canvas& measure);
// The answers alone: as text (job.textAnswers) or as grids (otherwise), for scanword documents.
ScanPictureOutcome BuildScanAnswersPicture(const std::vector<TRisDoc>& docs, const ScanStyle& st, const ScanJob& job,
                                    Canvas& measure);
// Grids with answers of crossword documents (`Lettice`).
ScanPictureOutcome BuildLetticePicture(const std::vector<TRisDoc>& docs, const ScanStyle& st, const ScanJob& job,
                                Canvas& measure);

// The empty grid of a storage shape: column and row of the storage cell (1 … 10) and the storage's
// number for the caption.
struct EmptyGridSource {
    TGratShape shape;
    int col = 1, row = 1, store = 1;
};
// Cell codes of the shape in the document layout: '1' letter, '.' blocked and enclosed, 0 outside
// (blocked and joined to the border); the words numbered as in a crossword.
TRisDoc EmptyGridDoc(const TGratShape& shape);
// nullopt with the message when the shape is narrower or lower than 2 cells.
ScanPictureOutcome BuildEmptyGridPicture(const EmptyGridSource& src, const ScanStyle& st, const ScanJob& job,
                                  Canvas& measure);

// Window captions.
std::string EmptyGridCaption(const EmptyGridSource& src);

} // namespace vez
