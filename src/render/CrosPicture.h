// The crossword picture and the answers picture: layout and drawing through `Canvas`, the same for
// the screen bitmap, the picture files and the printer.
//
// Usage (the picture window, the print command, vezdar-cli picture):
//
//   RisLoadResult doc = LoadRisDoc(home, "Cros", name, RisPurpose::CrosPicture);      // RisDoc.h
//   RisStyle style = MakeRisStyle(settings, TRisOutput::roBitmap, /*dpi*/ 96, /*indent shown*/ 0);
//   PictureJob job;                      // what to draw and on what width / page height
//   job.width = W;                       // window client width, or printable page width
//   job.pageHeight = 0;                  // printer: printable page height (page breaks, frames)
//   job.answersUnder = true; job.answerDocs = {...};   // optional, answers under the crossword
//   PictureOutcome out = BuildCrosPicture(*doc.doc, style, job, measure);  // measure: target canvas
//   if (!out.picture) show *out.failure (RisStatus = out.status);
//   else replay out.picture->pages onto the target (Picture.h), one page per printed page.
//
// Answers alone: BuildAnswersPicture(docs, style, job, measure). Everything works in the target's
// device pixels: fonts are sized from points with style.dpi.
#pragma once

#include "render/Picture.h"
#include "render/RisDoc.h"
#include "settings/Config.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

enum class TRisOutput { roBitmap, roMetafile, roPrinter };

// The settings one output uses, resolved (colours as CanvasColor, fonts sized for the output).
struct RisStyle {
    bool printer = false;
    int dpi = 96;
    int hutch = 26;            // cells per picture width
    int formCell = 1;          // 0 square, 1 rounded, 2 circle
    bool gridRight = true;     // grid at the right, text at the left
    bool stringText = true;    // every definition on a new line
    bool followOutline = true; // text beside the grid follows its outline
    bool frameGrat = false;    // one field rectangle behind the grid
    bool frameImg = true;      // frame around the picture / page
    bool shade = true;
    int spaceHeader = 2;       // spaces after every header character
    int rowCros = 0;           // forced text columns (0: automatic)
    int rowAnswer = 0;         // answer columns (0: automatic)
    int indent = 2;            // text indent from the grid, in characters (shown value + 2)
    int addToHeader = 0, regHeader = 0;
    std::string textHeader;    // header base text
    std::string textAfter;     // closing text
    Font headerFont, textFont; // pixel heights for the output
    // Numbers under 8 points: the name of the small raster font; fontconfig sets it in its default
    // sans-serif face, and the metafile replaces it by vectorFont.
    std::string smallFont = "Small Fonts";
    std::string vectorFont = "Times New Roman"; // the metafile's font where the bitmap uses smallFont
    CanvasColor background = 0xFFFFFF, header = 0, pole = 0, resh = 0, fon = 0xFFFFFF, chis = 0, text = 0;
    int frameInset = 1;        // printer ratio k: page frames are inset by it
};

// roBitmap and roMetafile use the keys ending in Ris, roPrinter those ending in Print.
RisStyle MakeRisStyle(const Settings& s, TRisOutput output, int dpi, int indentShown = 0);

// The header of a document without its own title: prefix + base + number or folder part.
std::string MakeDefaultHeader(const RisStyle& style, std::string_view docName, std::string_view prefix);

// One candidate line → the line to output and how many characters it consumed (0: no progress).
struct RisSplit {
    std::string line;
    int consumed = 0;
};
RisSplit SplitRisLine(std::string_view candidate);

// Text layout of the crossword picture (in the output's pixels).
struct TRisLayout {
    int W = 0, cellSize = 0, gridX = 0, gridY = 0, textTop = 0, besideWidth = 0;
    int linesBeside = 0, columns = 1, linesPerColumn = 0;
    int effectiveBeside = 0; // rows standing beside the grid once the count of lines is known
    int vStart = -1;         // 0-based index of the first line of the vertical part
    std::vector<std::string> lines; // 0-based here
    std::vector<int> lineX;         // grid at the left, outline followed: x of each line beside the grid
    int headerLines = 1;
};

struct PictureJob {
    int width = 0;              // W
    int pageHeight = 0;         // > 0: printer pages of this height (page breaks and page frames)
    bool crossword = true;      // draw the crossword (false: answers alone)
    bool answersUnder = false;  // draw answers under the crossword
    std::vector<TRisDoc> answerDocs; // the answer blocks (up to 12)
};

struct PictureOutcome {
    std::optional<Picture> picture;
    std::optional<MsgBoxRequest> failure; // the message to show when there is no picture
    std::string status;                   // RisStatus afterwards: "" or "Error"
    TRisLayout layout;                    // the crossword's layout (for tests and the window)
};

// Lays out the crossword text: header count must be known, so `measure` is the target canvas.
// nullopt when a line made no progress.
std::optional<TRisLayout> LayoutCrosText(const TRisDoc& doc, const RisStyle& style, int width, Canvas& measure);

PictureOutcome BuildCrosPicture(const TRisDoc& doc, const RisStyle& style, const PictureJob& job, Canvas& measure);
PictureOutcome BuildAnswersPicture(const std::vector<TRisDoc>& docs, const RisStyle& style, const PictureJob& job,
                                   Canvas& measure);

// Shared with the scanword and grid pictures: the header letter-spaced and wrapped to `width`
// (w0: width of "0" in the header font), and the crossword grid (field, cells, shade, the numbers
// of doc.words) with its top-left cell at (gridX, gridY).
// Breaks one paragraph into lines of width `d` in the canvas's current font, as the answers are set;
// false when a line made no progress.
bool BreakRisParagraph(const std::string& p, Canvas& m, int d, std::vector<std::string>& out);
std::vector<std::string> WrapRisHeader(const std::string& text, int spaces, int width, Canvas& m, int w0);
void DrawRisGrid(RecordingCanvas& rc, const TRisDoc& doc, const RisStyle& st, int cellSize, int gridX, int gridY);

// The message shown when the text layout stops making progress.
MsgBoxRequest NoProgressMessage();

} // namespace vez
