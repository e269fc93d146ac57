// vezdar-cli picture DOCUMENT: the crossword picture (or its answers) written to a file, the same
// layout as the picture window and the printer use, without a window.
#include "cli/Command.h"
#include "cli/DocPicture.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "render/CrosPicture.h"
#include "render/ScanPicture.h"
#include "grids/GridStore.h"
#include "render/qt/PictureFiles.h"
#include "settings/Config.h"

#include <cstdio>

namespace vez::cli {
namespace {

// Describes both modes: a document picture, or the empty grid of one storage cell selected by
// --empty-grid.
constexpr const char* kUsage =
    "usage: vezdar-cli picture DOCUMENT [--scanword] [--answers] [--answers-grid] [--answers-only]\n"
    "                          --format bmp|jpg|emf|png|pdf|svg --out FILE [--print-layout] [--width PIXELS]\n"
    "       vezdar-cli picture --empty-grid STORE --cell C,R --format ... --out FILE [--print-layout]\n"
    "DOCUMENT: a document file, or FOLDER/name of the library of the program folder (crosswords first,\n"
    "then scanwords). A file under a SCAN folder, or --scanword, is read as a scanword.\n"
    "--answers: the answers as text under the puzzle; --answers-grid: the grid with answers under it;\n"
    "--answers-only: the answers alone (text, or with --answers-grid the grid with answers).\n"
    "--empty-grid: the empty grid of cell C,R (1 ... 10) of the grid storage number STORE.\n"
    "--print-layout: the printer's settings and A4 pages (PDF: one page per printed page).\n"
    "--width: picture width for the screen layout (default: a 1280-pixel screen times WidthRis %).\n"
    "Exit status: 0 written, 2 bad document, 1 not written.\n";

// Every usage error returns status 1, including errors in option values.
int Usage(const std::string& msg) {
    std::fprintf(stderr, "vezdar-cli picture: %s\n%s", msg.c_str(), kUsage);
    return 1;
}

// c and r are 1-based. ReadShape gets the 0-based cell c-1, r-1, while the source keeps the
// 1-based pair and the store number. A storage file that does not load prints the box and the
// loader's error, if any, and returns 2. The DPI, the style's output (printer or bitmap) and the
// job's width and page height all follow the format and printLayout.
int EmptyGrid(int store, int c, int r, PictureFormat format, const fs::path& out, bool printLayout, int width) {
    EnsurePictureRuntime();
    const fs::path home = ProgramFolder();
    const Settings settings = LoadSettings(home / kIniFileName).Values;
    std::string error;
    const auto picture = LoadStore(home, store, &error);
    if (!picture) {
        // The cancel caption depends on printLayout: printing or drawing the grid.
        PrintPictureMessage({ru("Не найден файл решеток кроссворда\r\"CROS\\GratCROS1.bmp\""),
                      ru(printLayout ? " Отмена печати решетки" : " Отмена рисунка решетки")});
        if (!error.empty()) std::fprintf(stderr, "vezdar-cli picture: %s\n", error.c_str());
        return 2;
    }
    const int dpi = PictureDpi(format, printLayout);
    const ScanStyle style = MakeScanStyle(settings, printLayout ? TRisOutput::roPrinter : TRisOutput::roBitmap, dpi);
    ScanJob job;
    PictureSize(settings, format, printLayout, width, dpi, job.width, job.pageHeight);
    EmptyGridSource src{ReadShape(*picture, c - 1, r - 1), c, r, store};
    auto measure = MakeMeasureCanvas(format, dpi);
    const ScanPictureOutcome made = BuildEmptyGridPicture(src, style, job, *measure);
    // A failed build prints its failure box and gives 2, like a missing store.
    if (!made.picture) {
        PrintPictureMessage(*made.failure);
        return 2;
    }
    // The status of writing the file is the command's status.
    return WritePictureOutcome(made, format, dpi, out, "Рисунок решетки не сохранен !");
}

// Draws a document's picture or answers into a file. Parses the options, then checks --out,
// --format and the empty-grid mode in that order, then loads the document by path or by library
// name.
int Picture(const Args& args) {
    std::string document, out, formatName;
    bool answers = false, answersOnly = false, printLayout = false, answersGrid = false, scanword = false;
    int width = 0, store = 0, cellC = 0, cellR = 0;
    // std::stoi throws on text that is no number (for example "--width abc"), and the catch turns
    // that into a usage error with status 1.
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--answers") answers = true;
            else if (a == "--answers-grid") answersGrid = true;
            else if (a == "--scanword") scanword = true;
            else if (a == "--empty-grid") {
                // Range is 1 ... kMaxStoreNumber; a non-zero store later selects empty-grid mode.
                store = std::stoi(OptionValue(args, i));
                if (store < 1 || store > kMaxStoreNumber) return Usage("the storage number is 1 ... 100");
            } else if (a == "--cell") {
                const std::string v = OptionValue(args, i);
                // "--cell 3,7" gives column 3 and row 7. A value without a comma is refused before
                // stoi runs.
                const std::size_t comma = v.find(',');
                if (comma == std::string::npos) return Usage("--cell is C,R");
                cellC = std::stoi(v.substr(0, comma));
                cellR = std::stoi(v.substr(comma + 1));
                if (cellC < 1 || cellC > kStoreCells || cellR < 1 || cellR > kStoreCells)
                    return Usage("--cell takes a column and a row of 1 ... 10");
            }
            else if (a == "--answers-only") answersOnly = true;
            else if (a == "--print-layout") printLayout = true;
            else if (a == "--format") formatName = OptionValue(args, i);
            else if (a == "--out") out = OptionValue(args, i);
            else if (a == "--width") {
                width = std::stoi(OptionValue(args, i));
                // 0 means no --width was given; a given width must lie between 100 and 20000.
                if (width < 100 || width > 20000) return Usage("the width is 100 ... 20000 pixels");
            } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
            else if (document.empty()) document = a;
            else return Usage("more than one document given");
        }
    } catch (const std::exception& e) {
        return Usage(e.what());
    }
    if (out.empty()) return Usage("--out is required");
    const auto format = ParsePictureFormat(formatName);
    if (!format) return Usage("--format is bmp, jpg, emf, png, pdf or svg");
    // Empty-grid mode ignores any document and answer options. cellC stays 0 when --cell was not
    // given.
    if (store) {
        if (!cellC) return Usage("--empty-grid needs --cell C,R");
        return EmptyGrid(store, cellC, cellR, *format, fs::path(out), printLayout, width);
    }
    if (document.empty()) return Usage("no document given");

    EnsurePictureRuntime();
    const fs::path home = ProgramFolder();
    const Settings settings = LoadSettings(home / kIniFileName).Values;
    // --answers-only loads the document for its answers; otherwise it is loaded for the crossword
    // picture.
    const RisPurpose purpose = answersOnly ? RisPurpose::Answers : RisPurpose::CrosPicture;

    // A file given by path, else FOLDER/name of the library.
    RisLoadResult loaded;
    std::error_code ec;
    const fs::path asPath(document);
    // An existing file is named by its parent folder plus its file name, joined with a backslash.
    // It is read as a scanword when the grandparent folder is named SCAN in any case, even without
    // --scanword.
    if (fs::is_regular_file(asPath, ec)) {
        const fs::path dir = fs::absolute(asPath).parent_path();
        const std::string folder = PathToName(dir.filename());
        if (UpperCase(Utf8ToCp1251(PathToName(dir.parent_path().filename()))) == "SCAN") scanword = true;
        loaded = LoadRisDocFile(asPath, scanword ? "Scan" : "Cros", folder + "\\" + PathToName(asPath.filename()),
                                purpose);
    } else {
        // A library name such as "Sport/01" becomes "Sport\01", the form LoadRisDoc takes.
        std::string name = Utf8ToCp1251(document);
        for (char& c : name)
            if (c == '/') c = '\\';
        // Builds home/dir plus each backslash-separated part through NameToPath and tells whether
        // that is a regular file.
        auto exists = [&](const char* dir) {
            fs::path p = home / dir;
            std::size_t start = 0;
            for (std::size_t sep; (sep = name.find('\\', start)) != std::string::npos; start = sep + 1)
                p /= NameToPath(name.substr(start, sep - start));
            p /= NameToPath(name.substr(start));
            return fs::is_regular_file(p, ec);
        };
        // Without --scanword, the scanword library is used only when the name is missing under
        // CROS and present under SCAN. Otherwise the crossword library is used, even if neither
        // has it.
        if (!scanword && !exists("CROS") && exists("SCAN")) scanword = true;
        loaded = LoadRisDoc(home, scanword ? "Scan" : "Cros", name, purpose);
        // When the loader gives neither a document nor a message, a "not found" box is made, so
        // the message printed below always exists.
        if (!loaded.doc && !loaded.message) loaded.message = MsgBoxRequest{ru("Не найден файл ") + name, ru(" Ошибка !")};
    }
    // A document that did not load gives status 2, with the loader's reason after the box when it
    // has one.
    if (!loaded.doc) {
        PrintPictureMessage(*loaded.message);
        if (!loaded.reason.empty()) std::fprintf(stderr, "vezdar-cli picture: %s\n", loaded.reason.c_str());
        return 2;
    }

    // The parsed options pass unchanged to WriteDocPicture, whose status becomes the command's.
    DocPictureRequest req;
    req.format = *format;
    req.out = fs::path(out);
    req.scanword = scanword;
    req.printLayout = printLayout;
    req.width = width;
    req.answers = answers;
    req.answersGrid = answersGrid;
    req.answersOnly = answersOnly;
    return WriteDocPicture(*loaded.doc, settings, req);
}

CliCommand reg{"picture", "draw a crossword's picture or answers into a BMP, JPEG, EMF, PNG, PDF or SVG file", Picture,
               {"--answers", "--answers-grid", "--answers-only", "--scanword", "--empty-grid", "--cell",
                "--print-layout", "--format", "--out", "--width"}};

} // namespace
} // namespace vez::cli
