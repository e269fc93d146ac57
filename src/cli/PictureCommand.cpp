// vezdar-cli picture DOCUMENT: the crossword picture (or its answers) written to a file, the same
// layout as the picture window and the printer use, without a window.
#include "cli/Command.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "render/CrosPicture.h"
#include "render/qt/PictureFiles.h"
#include "settings/Config.h"

#include <cstdio>

namespace vez::cli {
namespace {

constexpr const char* kUsage =
    "usage: vezdar-cli picture DOCUMENT [--answers] [--answers-only] --format bmp|jpg|emf|png|pdf|svg --out FILE\n"
    "                          [--print-layout] [--width PIXELS]\n"
    "DOCUMENT: a document file, or FOLDER/name of the crossword library of the program folder.\n"
    "--answers: the answers under the crossword; --answers-only: the answers picture alone.\n"
    "--print-layout: the printer's settings and A4 pages (PDF: one page per printed page).\n"
    "--width: picture width for the screen layout (default: a 1280-pixel screen times WidthRis %).\n"
    "Exit status: 0 written, 2 bad document, 1 not written.\n";

int Usage(const std::string& msg) {
    std::fprintf(stderr, "vezdar-cli picture: %s\n%s", msg.c_str(), kUsage);
    return 1;
}

void PrintMessage(const MsgBoxRequest& m) {
    std::string text = Cp1251ToUtf8(m.text), caption = Cp1251ToUtf8(TrimSpaceControl(m.caption));
    std::string clean;
    for (char c : text)
        if (c != '\r') clean += c;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), clean.c_str());
}

int Picture(const Args& args) {
    std::string document, out, formatName;
    bool answers = false, answersOnly = false, printLayout = false;
    int width = 0;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--answers") answers = true;
            else if (a == "--answers-only") answersOnly = true;
            else if (a == "--print-layout") printLayout = true;
            else if (a == "--format") formatName = OptionValue(args, i);
            else if (a == "--out") out = OptionValue(args, i);
            else if (a == "--width") {
                width = std::stoi(OptionValue(args, i));
                if (width < 100 || width > 20000) return Usage("the width is 100 ... 20000 pixels");
            } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
            else if (document.empty()) document = a;
            else return Usage("more than one document given");
        }
    } catch (const std::exception& e) {
        return Usage(e.what());
    }
    if (document.empty()) return Usage("no document given");
    if (out.empty()) return Usage("--out is required");
    const auto format = ParsePictureFormat(formatName);
    if (!format) return Usage("--format is bmp, jpg, emf, png, pdf or svg");

    EnsurePictureRuntime();
    const fs::path home = ProgramFolder();
    const Settings settings = LoadSettings(home / kIniFileName).Values;
    const RisPurpose purpose = answersOnly ? RisPurpose::Answers : RisPurpose::CrosPicture;

    // A file given by path, else FOLDER/name of the library.
    RisLoadResult loaded;
    std::error_code ec;
    const fs::path asPath(document);
    if (fs::is_regular_file(asPath, ec)) {
        const std::string folder = PathToName(fs::absolute(asPath).parent_path().filename());
        loaded = LoadRisDocFile(asPath, "Cros", folder + "\\" + PathToName(asPath.filename()), purpose);
    } else {
        std::string name = Utf8ToCp1251(document);
        for (char& c : name)
            if (c == '/') c = '\\';
        loaded = LoadRisDoc(home, "Cros", name, purpose);
        if (!loaded.doc && !loaded.message) loaded.message = MsgBoxRequest{ru("Не найден файл ") + name, ru(" Ошибка !")};
    }
    if (!loaded.doc) {
        PrintMessage(*loaded.message);
        if (!loaded.reason.empty()) std::fprintf(stderr, "vezdar-cli picture: %s\n", loaded.reason.c_str());
        return 2;
    }

    const int dpi = PictureDpi(*format, printLayout);
    const RisStyle style = MakeRisStyle(settings, printLayout ? TRisOutput::roPrinter : TRisOutput::roBitmap, dpi);
    PictureJob job;
    if (printLayout) {
        job.width = PrintableWidth(dpi);
        if (*format == PictureFormat::Pdf) job.pageHeight = PrintableHeight(dpi);
    } else job.width = width ? width : 1280 * settings.WidthRis / 100;
    auto measure = MakeMeasureCanvas(*format, dpi);
    PictureOutcome made;
    if (answersOnly) {
        made = BuildAnswersPicture({*loaded.doc}, style, job, *measure);
    } else {
        job.answersUnder = answers;
        if (answers) job.answerDocs = {*loaded.doc};
        made = BuildCrosPicture(*loaded.doc, style, job, *measure);
    }
    const std::string notSaved = ru(answersOnly ? "Рисунок ответов не сохранен !" : "Рисунок кроссворда не сохранен !");
    if (!made.picture) {
        PrintMessage(*made.failure);
        return 1;
    }
    std::string error;
    if (!WritePictureFile(fs::path(out), *made.picture, *format, dpi, &error)) {
        PrintMessage(MsgBoxRequest{notSaved, ru(" Ошибка !")});
        std::fprintf(stderr, "vezdar-cli picture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

CliCommand reg{"picture", "draw a crossword's picture or answers into a BMP, JPEG, EMF, PNG, PDF or SVG file", Picture};

} // namespace
} // namespace vez::cli
