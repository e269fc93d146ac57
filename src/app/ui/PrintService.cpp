#include "app/ui/PrintService.h"

#include "platform/qt/PainterCanvas.h"
#include "platform/qt/QtText.h"
#include "render/qt/PictureFiles.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vez {
namespace {

// PDF output: the resolution the layout uses for a printer that is a file.
constexpr int kPdfDpi = 300;

} // namespace

PrintService::PrintService(AppState& state) : state_(state), printer_(std::make_unique<QPrinter>()) {
    askPdfFile = [this](QWidget* parent) {
        QString start = printer_->outputFileName();
        if (start.isEmpty()) start = QString::fromStdString((state_.programFolder / "Crosword.pdf").string());
        return QFileDialog::getSaveFileName(parent, U("Печать в файл PDF"), start, U("PDF (*.pdf)"));
    };
}

PrintService::~PrintService() = default;

bool PrintService::HasSystemPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void PrintService::Setup(QWidget* parent) {
    QPrintDialog dialog(printer_.get(), parent);
    if (dialog.exec() == QDialog::Accepted) askedFile_ = false;
}

bool PrintService::Print(PictureSession& session, const PictureRequest& req, QWidget* parent) {
    QPrinter& printer = *printer_;
    // Without a system printer Qt's printer is a PDF writer that still needs its file.
    // A file named in the print dialog stays chosen; one this service asked for is asked for again
    // on the next printout, so that a second printout does not silently replace the first.
    const bool needsFile = printer.outputFormat() == QPrinter::PdfFormat || !HasSystemPrinter();
    if (needsFile && (printer.outputFileName().isEmpty() || askedFile_)) {
        const QString file = askPdfFile ? askPdfFile(parent) : QString();
        if (file.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        askedFile_ = true;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setResolution(kPdfDpi);
    printer.setDocName(U("Кроссворд"));
    const bool landscape = !state_.IsCros() && state_.scanPrintLandscape;
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    const int dpi = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(dpi);
    PictureTarget target{true, dpi, page.width(), page.height()};
    // The PDF writer measures text as a printer of the same resolution does.
    auto measure = MakeMeasureCanvas(PictureFormat::Pdf, dpi);
    const std::optional<Picture> picture = session.Build(req, target, *measure);
    if (!picture) return false;

    QPainter painter;
    if (!painter.begin(&printer)) {
        state_.RisStatus = kRisError;
        return false;
    }
    PainterCanvas canvas(painter);
    for (std::size_t i = 0; i < picture->pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            state_.RisStatus = kRisError;
            return false;
        }
        ReplayPage(picture->pages[i], canvas);
    }
    if (!painter.end()) {
        state_.RisStatus = kRisError;
        return false;
    }
    return true;
}

} // namespace vez
