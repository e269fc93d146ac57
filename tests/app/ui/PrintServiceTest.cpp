/*
 * Tests PrintService, which prints pictures built by a PictureSession; output is checked by
 * reading the PDF back with the pdftotext and pdfinfo tools. The Printing fixture writes one
 * crossword whose across clues are parameters and points askPdfFile at a hook that counts its
 * calls and returns the pdf field. When the machine has a printer, the printer is also set to
 * write into that file. If a tool cannot be run its output is empty, and the checks that read it
 * fail.
 */
#include "app/ui/PrintService.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "support/TestSupport.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

using namespace vez;

namespace {

// A 3 x 3 crossword whose two across clues are given by the caller, so each document prints
// different text.
std::string Doc(const char* a1, const char* a3) {
    return ru(std::string("AS 3  3  2   2   \r\nсом\r\nа.о\r\nдух\r\n") + a1 + "\r\n" + a3 +
              "\r\nМесто для яблонь\r\nЛесное растение\r\n");
}

// pdftotext is given "-" to write the text to standard output; other tools get only the file name.
// Waits up to 30 seconds.
QString PdfText(const QString& file, const char* tool = "pdftotext") {
    QProcess p;
    p.start(QString::fromLatin1(tool),
            tool == std::string("pdftotext") ? QStringList{file, QStringLiteral("-")} : QStringList{file});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Printing {
    test::TempHome home;
    test::FakeDialogs dialogs;
    AppState state;
    std::vector<std::string> asked;
    std::optional<DocPick> answerPick;
    PictureSession session{state, dialogs, [this](const std::string& t) {
                               asked.push_back(Cp1251ToUtf8(t));
                               return answerPick;
                           }};
    PrintService service{state};
    QString pdf;
    // Number of times PrintService asked for a PDF file name.
    int askedForFile = 0;

    Printing() {
        state.programFolder = home.path();
        home.Write("CROS/ЛЕТО/лето.01", Doc("Речная рыба", "Привидение"));
        pdf = QString::fromStdString((home.path() / "out.pdf").string());
        // Hands back whatever pdf holds at the time, so clearing it makes the next request come
        // back empty.
        service.askPdfFile = [this](QWidget*) {
            ++askedForFile;
            return pdf;
        };
        // Never a real printer in a test: a machine with one prints into the file as well.
        if (PrintService::HasSystemPrinter()) {
            service.Printer().setOutputFormat(QPrinter::PdfFormat);
            service.Printer().setOutputFileName(pdf);
        }
    }
    // The crossword request for лето.01, with the fields set as shown.
    PictureRequest Cros() {
        return {PictureKind::Cros, true,
                DocPick{ru("ЛЕТО"), ru("лето.01"), home.path() / "CROS/ЛЕТО/лето.01"}, ""};
    }
};

} // namespace

class PrintServiceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // With answers under the print turned off, the picker must never be asked.
    void withoutPrinterTheJobGoesIntoTheNamedPdf() {
        Printing p;
        p.state.settings.TextAnswerUnderPrint = false;
        // Landscape is set up front to show that a crossword print switches back to portrait.
        p.service.Printer().setPageOrientation(QPageLayout::Landscape);
        QVERIFY(p.service.Print(p.session, p.Cros(), nullptr));
        if (!PrintService::HasSystemPrinter()) QCOMPARE(p.askedForFile, 1);
        const QString text = PdfText(p.pdf);
        const QStringList order{U("ПО ГОРИЗОНТАЛИ:"), U("Речная рыба"),      U("Привидение"),
                                U("ПО ВЕРТИКАЛИ:"),   U("Место для яблонь"), U("Лесное растение")};
        // Each heading or clue is searched for after the end of the one before, so the checks
        // enforce order as well as presence.
        qsizetype at = 0;
        for (const QString& s : order) {
            const qsizetype i = text.indexOf(s, at);
            QVERIFY2(i >= 0, qPrintable(s + QStringLiteral(" in ") + text));
            at = i + s.size();
        }
        // A crossword prints portrait whatever the printer was set to.
        QCOMPARE(p.service.Printer().pageLayout().orientation(), QPageLayout::Portrait);
        // pdfinfo shows the job title as the PDF title.
        QVERIFY(PdfText(p.pdf, "pdfinfo").contains(QStringLiteral("Title:           ") + U("Кроссворд")));
        QVERIFY(p.asked.empty());
        // The next printout asks again rather than replacing the file unasked; cancelling prints
        // nothing.
        if (!PrintService::HasSystemPrinter()) {
            // An empty name from the hook counts as cancelling: Print returns false, the hook has
            // been asked twice, and RisStatus stays empty.
            p.pdf.clear();
            QVERIFY(!p.service.Print(p.session, p.Cros(), nullptr));
            QCOMPARE(p.askedForFile, 2);
            QVERIFY(p.state.RisStatus.empty());
        }
    }

    void answersOfTheListContinueOnNewPages() {
        Printing p;
        // Twelve answer blocks under the crossword on small pages.
        for (int i = 1; i <= 12; ++i) {
            // Names are padded to two digits, зима.01 to зима.12, and each one is put on the
            // answers list.
            const std::string name = "зима." + std::string(i < 10 ? "0" : "") + std::to_string(i);
            p.home.Write("CROS/ЗИМА/" + name, Doc(("Рыба " + std::to_string(i)).c_str(), "Дух"));
            p.state.answers.Toggle(ru(name));
        }
        // Pages of 100 x 120 mm, too small to hold twelve answer blocks on one page.
        p.service.Printer().setPageSize(QPageSize(QSizeF(100, 120), QPageSize::Millimeter));
        QVERIFY(p.service.Print(p.session, p.Cros(), nullptr));
        QVERIFY(p.asked.empty()); // the list is used without asking
        const QString info = PdfText(p.pdf, "pdfinfo");
        const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        const int count = pages.match(info).captured(1).toInt();
        QVERIFY2(count >= 2, qPrintable(info));
        // The answers heading is counted both plain and with spaced letters; together they make
        // twelve, one for each listed document.
        QCOMPARE(PdfText(p.pdf).count(U("ОТВЕТЫ")) + PdfText(p.pdf).count(U("О Т В Е Т Ы")), 12);
    }

    void aFailedLayoutStartsNoJob() {
        Printing p;
        p.dialogs.AnswerAll(kBtnOK);
        // A header with nothing after it cannot be laid out, so no print job starts and no PDF
        // file appears.
        p.home.Write("CROS/ЛЕТО/лето.01", "AS.3");
        QVERIFY(!p.service.Print(p.session, p.Cros(), nullptr));
        QCOMPARE(p.state.RisStatus, std::string(kRisError));
        QVERIFY(!QFile::exists(p.pdf));
    }
};

QTEST_MAIN(PrintServiceTest)
#include "PrintServiceTest.moc"
