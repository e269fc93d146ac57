// One document drawn into a picture file, as `vezdar-cli picture` draws it: the crossword or
// scanword, its answers as text or as a grid, on the screen layout or the printer's A4 pages.
// Shared by the picture command and the batch command, which writes each puzzle's PDF.
#pragma once

#include "platform/Files.h"
#include "render/CrosPicture.h"
#include "render/RisDoc.h"
#include "render/qt/PictureFiles.h"
#include "settings/Config.h"

namespace vez::cli {

struct DocPictureRequest {
    PictureFormat format = PictureFormat::Pdf;
    fs::path out;
    bool scanword = false;
    bool printLayout = false;
    int width = 0;            // screen layout; 0: a 1280-pixel screen times WidthRis %
    bool answers = false;     // the answers as text under the puzzle
    bool answersGrid = false; // the grid with answers
    bool answersOnly = false; // the answers alone
};

// Prints the message box of a failure on stderr ("caption: text").
void PrintPictureMessage(const MsgBoxRequest& m);

// The picture's width and, for a PDF of printed pages, the page height, in the format's pixels.
void PictureSize(const Settings& settings, PictureFormat format, bool printLayout, int width, int dpi, int& w,
                 int& pageH);
// Writes a drawn picture, or prints why it could not be drawn; `notSaved` is the Russian message of a
// failed write. Exit status 0 or 1.
int WritePictureOutcome(const PictureOutcome& made, PictureFormat format, int dpi, const fs::path& out,
                        const char* notSaved);

// Exit status: 0 written, 1 not written (the reason was printed). The picture runtime must exist
// (EnsurePictureRuntime).
int WriteDocPicture(const TRisDoc& doc, const Settings& settings, const DocPictureRequest& req);

} // namespace vez::cli
