// Pictures and printing driven through the program's windows: the picture command with its picker,
// the answers picked under the crossword, keys in the picture window, the picture file, and the print
// command into a PDF file. With VEZDAR_SCREENSHOTS naming a folder (and a real display with a window
// manager) the screen is saved as picture-crossword.png and picture-crossword-answers.png.
#include "RoadSupport.h"

#include "app/ui/PictureWindow.h"
#include "app/ui/PrintService.h"
#include "app/ui/PuzzlePickerDialog.h"
#include "platform/qt/QtText.h"
#include "settings/Config.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace vez;
using namespace vez::roadtest;

namespace {

// Crosswords composed by the program from its default dictionary (Windows-1251).
std::string Fixture(const char* name) {
    return ReadFileBytes(fs::path(VEZDAR_PICTURE_FIXTURES) / name).value_or("");
}

// The window with its frame, as the window manager shows it.
void Screenshot(const QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QTest::qWait(700);
    QScreen* s = QGuiApplication::primaryScreen();
    // The window stands at the work area's top-left corner; its frame's size is known by now.
    const QSize f = w.frameGeometry().size();
    QVERIFY(s->grabWindow(0)
                .copy(0, 0, f.width(), f.height())
                .save(dir + QLatin1Char('/') + QLatin1String(name)));
}

// Runs `step` on the picker the next time it is shown (modal: the step runs inside its loop).
QTimer* OnPicker(PuzzlePickerDialog& dlg, std::function<void(PuzzlePickerDialog&)> step) {
    auto* timer = new QTimer(&dlg);
    QObject::connect(timer, &QTimer::timeout, &dlg, [timer, &dlg, step] {
        if (!dlg.isVisible()) return;
        timer->deleteLater();
        timer->stop();
        step(dlg);
    });
    timer->start(20);
    return timer;
}

// Picks FOLDER (row) and document (row) with the keyboard's Enter.
std::function<void(PuzzlePickerDialog&)> PickRows(int folder, int doc) {
    return [folder, doc](PuzzlePickerDialog& dlg) {
        dlg.findChild<QListWidget*>(QStringLiteral("lstbxName"))->setCurrentRow(folder);
        auto* docs = dlg.findChild<QListWidget*>(QStringLiteral("lstbxNumber"));
        docs->setCurrentRow(doc);
        QTest::keyClick(docs, Qt::Key_Return);
    };
}

struct PictureProgram : Program {
    bool Prepare() {
        WriteDefaultIni(home.path() / kIniFileName);
        home.Write("CROS/ЛЕТО/лето.01", Fixture("crossword-12x12.cp1251"));
        home.Write("CROS/ЗИМА/зима.01", Fixture("crossword-8x8.cp1251"));
        dialogs.script.push_back(
            {QString::fromUtf8("(?s)Нет файла картинки.*"), kBtnOK, {}}); // no splash picture
        return Start();
    }
    QAction* Item(const char* name) { return Find<QAction>(name); }
    PictureWindow& Ris() { return windows->Ris(); }
};

} // namespace

class PictureRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void crosswordPictureWithAnswersUnderIt() {
        PictureProgram p;
        QVERIFY(p.Prepare());
        QAction* ris = p.Item("mmRisCros");
        QVERIFY(ris && ris->isEnabled());
        QVERIFY(!p.Item("mmRisLettice")->isEnabled()); // no empty-grid picture yet
        QVERIFY(p.Find<QToolButton>("tbtnRis")->isEnabled());
        QVERIFY(p.Find<QToolButton>("tbtnPrint")->isEnabled());
        // Scanword pictures have no layout yet: their items are disabled in scanword mode.
        p.Item("mrScan")->trigger();
        QVERIFY(!p.Find<QToolButton>("tbtnRis")->isEnabled());
        QVERIFY(!p.Item("pmPrintCros")->isEnabled());
        p.Item("mrCros")->trigger();
        QVERIFY(ris->isEnabled());

        // The crossword alone first.
        OnPicker(p.windows->Num(), [](PuzzlePickerDialog& dlg) {
            dlg.findChild<QListWidget*>(QStringLiteral("lstbxName"))->setCurrentRow(1);
            if (!qEnvironmentVariable("VEZDAR_SCREENSHOTS").isEmpty()) {
                QTest::qWait(500);
                QVERIFY(dlg.grab().save(qEnvironmentVariable("VEZDAR_SCREENSHOTS") +
                                        QStringLiteral("/puzzle-picker.png")));
            }
            PickRows(1, 0)(dlg);
        });
        ris->trigger();
        QTRY_VERIFY(p.Ris().isVisible());
        QVERIFY(!p.windows->Main().isVisible());
        QCOMPARE(p.Ris().windowTitle(), U("Рисунок кроссворда ЛЕТО.01"));
        QTRY_VERIFY(!p.Ris().Image().isNull());
        QVERIFY(fs::file_size(p.home.path() / "Crosword.bmp") > 0);
        Screenshot(p.Ris(), "picture-crossword.png");
        QTest::keyClick(&p.Ris(), Qt::Key_Escape);
        QTRY_VERIFY(p.windows->Main().isVisible());
        QCOMPARE(p.state.windowCode, wc::Main);

        // With answers under it: picked once, kept when the width changes.
        p.state.settings.TextAnswerUnderRis = true;
        p.state.settings.FormatRis = "emf";
        OnPicker(p.windows->Num(), [&](PuzzlePickerDialog& dlg) {
            PickRows(1, 0)(dlg);
            OnPicker(p.windows->Num(), PickRows(0, 0)); // the answers of ЗИМА
        });
        ris->trigger();
        QTRY_VERIFY(!p.Ris().Image().isNull());
        QCOMPARE(Cp1251ToUtf8(p.state.AnswerChoice), "ЗИМА\\зима.01");
        // The metafile holds the crossword alone; the screen shows the answers under it.
        const QByteArray emf =
            QByteArray::fromStdString(ReadFileBytes(p.home.path() / "Crosword.emf").value_or(""));
        auto utf16 = [](const char* s) {
            const QString q = QString::fromUtf8(s);
            return QByteArray(reinterpret_cast<const char*>(q.utf16()), q.size() * 2);
        };
        QVERIFY(emf.contains(utf16("Депо")));
        QVERIFY(!emf.contains(utf16("Твердить")));
        Screenshot(p.Ris(), "picture-crossword-answers.png");
        QTest::keyClick(&p.Ris(), Qt::Key_End);
        const int end = p.Ris().Offset();
        QTest::keyClick(&p.Ris(), Qt::Key_PageDown);
        QCOMPARE(p.Ris().Offset(), end); // the bottom stays at the window's bottom edge
        QTest::keyClick(&p.Ris(), Qt::Key_Home);
        QCOMPARE(p.Ris().Offset(), 0);
        // Narrowing below 30 % springs back to 30 %; the picture is built again without asking.
        const int wide = p.Ris().Image().width();
        bool askedAgain = false;
        QTimer* guard = OnPicker(p.windows->Num(), [&](PuzzlePickerDialog& d) {
            askedAgain = true;
            d.reject();
        });
        p.Ris().resize(50, p.Ris().height());
        QTRY_COMPARE(p.state.settings.WidthRis, 30);
        QTRY_VERIFY(!p.Ris().Image().isNull() && p.Ris().Image().width() < wide);
        QVERIFY(!askedAgain);
        delete guard;
        QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
        p.Ris().close();
        QTRY_VERIFY(p.windows->Main().isVisible());
        QVERIFY(p.state.AnswerChoice.empty());
    }

    void aDamagedDocumentClosesThePictureWithItsMessages() {
        PictureProgram p;
        QVERIFY(p.Prepare());
        // A header that promises more words than the grid holds.
        std::string doc = Fixture("crossword-8x8.cp1251");
        doc.replace(0, 17, "AS 8  8  9   6   ");
        p.home.Write("CROS/ЗИМА/зима.01", doc);
        p.dialogs.script.push_back({QStringLiteral(".+"), kBtnOK, {}}); // the loader's message
        p.dialogs.script.push_back({Literal("Ошибка вывода в рисунок !"), kBtnOK, {}});
        OnPicker(p.windows->Num(), PickRows(0, 0));
        p.Item("mmRisCros")->trigger();
        QTRY_VERIFY(p.dialogs.script.empty());
        QTRY_VERIFY(p.windows->Main().isVisible());
        QVERIFY(!p.Ris().isVisible());
        QVERIFY(p.state.RisStatus.empty());
        QVERIFY(!fs::exists(p.home.path() / "Crosword.bmp"));
        QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
    }

    void printIntoAPdfFile() {
        PictureProgram p;
        QVERIFY(p.Prepare());
        const QString pdf = QString::fromStdString((p.home.path() / "print.pdf").string());
        p.windows->Printing().askPdfFile = [&](QWidget*) { return pdf; };
        if (PrintService::HasSystemPrinter()) {
            p.windows->Printing().Printer().setOutputFormat(QPrinter::PdfFormat);
            p.windows->Printing().Printer().setOutputFileName(pdf);
        }
        QAction* print = p.Item("mmPrintCros");
        QVERIFY(print && print->isEnabled());
        OnPicker(p.windows->Num(), [&](PuzzlePickerDialog& dlg) {
            QVERIFY(dlg.findChild<QWidget*>(QStringLiteral("gbPrint"))->isVisible());
            PickRows(1, 0)(dlg);
            // The printout asks for the answers under it; none is picked.
            OnPicker(p.windows->Num(), [](PuzzlePickerDialog& d) { d.reject(); });
        });
        print->trigger();
        QTRY_VERIFY(p.Ris().PrintMessageShown());
        QCOMPARE(p.Ris().windowTitle(), U("Печать кроссворда ЛЕТО.01"));
        QTRY_VERIFY(QFile::exists(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains(U("Бабка, баба, старуха, старушка")), qPrintable(out));
        QTest::keyClick(&p.Ris(), Qt::Key_A); // any key closes the message
        QTRY_VERIFY(p.windows->Main().isVisible());
        QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(PictureRoadTest)
#include "PictureRoadTest.moc"
