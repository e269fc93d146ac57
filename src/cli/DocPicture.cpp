// Drawing one document into a picture file: the picture command's drawing, shared with the batch
// command.
#include "cli/DocPicture.h"
#include "platform/Text.h"
#include "render/CrosPicture.h"
#include "render/ScanPicture.h"

#include <cstdio>

namespace vez::cli {

// The caption is trimmed of spaces and control characters, and carriage returns are dropped from
// the text. A multi-line message therefore prints with plain newlines after "caption: ".
void PrintPictureMessage(const MsgBoxRequest& m) {
    std::string text = Cp1251ToUtf8(m.text), caption = Cp1251ToUtf8(TrimSpaceControl(m.caption));
    std::string clean;
    for (char c : text)
        if (c != '\r') clean += c;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), clean.c_str());
}

// This relies on failure being set whenever no picture was drawn. The message is printed and the
// status is 1.
int WritePictureOutcome(const PictureOutcome& made, PictureFormat format, int dpi, const fs::path& out, const char* notSaved) {
    if (!made.picture) {
        PrintPictureMessage(*made.failure);
        return 1;
    }
    std::string error;
    if (!WritePictureFile(out, *made.picture, format, dpi, &error)) {
        // A failed write first shows the message-box text given by the caller, then the file error
        // that WritePictureFile reported.
        PrintPictureMessage(MsgBoxRequest{ru(notSaved), ru(" Ошибка !")});
        std::fprintf(stderr, "vezdar-cli picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The print layout takes the printable width at the dpi, and only a PDF also gets a page height;
// otherwise pageH stays 0. On the screen layout an explicit width wins. Without one, WidthRis 75
// gives 1280 * 75 / 100 = 960.
void PictureSize(const Settings& settings, PictureFormat format, bool printLayout, int width, int dpi, int& w, int& pageH) {
    pageH = 0;
    if (printLayout) {
        w = PrintableWidth(dpi);
        if (format == PictureFormat::Pdf) pageH = PrintableHeight(dpi);
    } else w = width ? width : 1280 * settings.WidthRis / 100;
}

namespace {

int ScanPicture(const TRisDoc& doc, const Settings& settings, PictureFormat format, const fs::path& out,
                bool printLayout, int width, bool answers, bool answersGrid, bool answersOnly) {
    const int dpi = PictureDpi(format, printLayout);
    const ScanStyle style = MakeScanStyle(settings, printLayout ? TRisOutput::roPrinter : TRisOutput::roBitmap, dpi);
    ScanJob job;
    PictureSize(settings, format, printLayout, width, dpi, job.width, job.pageHeight);
    job.answerDocs = {doc};
    // Answers-only without the grid falls back to text answers, so that something is always drawn.
    job.textAnswers = answers || (answersOnly && !answersGrid);
    job.gridAnswers = answersGrid;
    auto measure = MakeMeasureCanvas(format, dpi);
    // The message for a failed write depends on whether text answers or the answer grid was drawn.
    if (answersOnly) return WritePictureOutcome(BuildScanAnswersPicture({doc}, style, job, *measure), format, dpi, out,
                                  job.textAnswers ? "Рисунок ответов не сохранен !" : "Файл рисунка ответов не сохранен !");
    const ScanPictureOutcome made = BuildScanPicture(doc, style, job, *measure);
    // A definition that does not fit its cell is only a warning, and the scanword is still
    // written.
    for (const auto& w : made.unfitted)
        std::fprintf(stderr, "vezdar-cli picture: the definition of %s does not fit its cell\n",
                     Cp1251ToUtf8(w).c_str());
    return WritePictureOutcome(made, format, dpi, out, "Рисунок сканворда не сохранен !");
}

} // namespace

// Scanwords go to ScanPicture. Crosswords are drawn here as the answer grid alone, the text
// answers alone, or the puzzle with optional answers under it.
int WriteDocPicture(const TRisDoc& doc, const Settings& settings, const DocPictureRequest& req) {
    const PictureFormat format = req.format;
    const bool printLayout = req.printLayout;
    if (req.scanword) return ScanPicture(doc, settings, format, req.out, printLayout, req.width, req.answers,
                                         req.answersGrid, req.answersOnly);

    const int dpi = PictureDpi(format, printLayout);
    const RisStyle style = MakeRisStyle(settings, printLayout ? TRisOutput::roPrinter : TRisOutput::roBitmap, dpi);
    PictureJob job;
    PictureSize(settings, format, printLayout, req.width, dpi, job.width, job.pageHeight);
    auto measure = MakeMeasureCanvas(format, dpi);
    PictureOutcome made;
    // The crossword's answer grid is drawn with the scan style and a ScanJob that copies only the
    // width and page height.
    if (req.answersOnly && req.answersGrid) {
        ScanJob sj;
        sj.width = job.width;
        sj.pageHeight = job.pageHeight;
        made = BuildLetticePicture({doc}, MakeScanStyle(settings, printLayout ? TRisOutput::roPrinter
                                                                             : TRisOutput::roBitmap, dpi),
                                   sj, *measure);
    } else if (req.answersOnly) {
        made = BuildAnswersPicture({doc}, style, job, *measure);
    } else {
        job.answersUnder = req.answers;
        if (req.answers) job.answerDocs = {doc};
        made = BuildCrosPicture(doc, style, job, *measure);
    }
    return WritePictureOutcome(made, format, dpi, req.out,
                               req.answersOnly ? "Рисунок ответов не сохранен !" : "Рисунок кроссворда не сохранен !");
}

} // namespace vez::cli
