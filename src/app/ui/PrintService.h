// The printer of the run and the print jobs of the pictures: the picture is laid out for the
// printer's page first (so that a failed layout starts no job), then its pages are replayed onto the
// printer. Without an installed printer the print commands still work: the job goes into a PDF file
// the user names.
#pragma once

#include "app/PictureSession.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace vez {

class PrintService {
  public:
    explicit PrintService(AppState& state);
    ~PrintService();

    QPrinter& Printer() { return *printer_; }
    static bool HasSystemPrinter();

    // The print dialog on the run's printer (printer set-up).
    void Setup(QWidget* parent);
    // Asks for the PDF file when no printer is installed (on every printout, starting at the last
    // file); empty when the user cancelled. The program asks with a file dialog; tests replace it.
    std::function<QString(QWidget* parent)> askPdfFile;

    // Lays out and prints the request. A crossword prints portrait, a scanword in the orientation
    // the picker remembered. false when nothing was printed: cancelled, or failed (then RisStatus
    // is "Error" and the message was shown).
    bool Print(PictureSession& session, const PictureRequest& req, QWidget* parent);

  private:
    AppState& state_;
    std::unique_ptr<QPrinter> printer_;
    bool askedFile_ = false; // the printer's file came from askPdfFile
};

} // namespace vez
