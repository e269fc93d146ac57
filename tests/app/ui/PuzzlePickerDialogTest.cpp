/*
 * Qt tests of PuzzlePickerDialog, the modal window over a real PuzzlePicker. The Picker fixture
 * writes a small CROS library, finds widgets by object name and reads the rows of a list. PickWith
 * sets the window code, schedules the drive callback on a zero-delay timer so it runs inside the
 * modal loop that Pick starts, and returns what Pick hands back. The tests cover keyboard picking,
 * the remembered folder, codes that pick no document, collecting answers by clicking with the
 * separate answers window, and print orientation.
 */
#include "app/ui/PuzzlePickerDialog.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "support/TestSupport.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vez;

namespace {

struct Picker {
    test::TempHome home;
    AppState state;
    PuzzlePicker core{state};
    PuzzlePickerDialog dlg{core};
    Picker() {
        state.programFolder = home.path();
        home.Write("CROS/ЗИМА/зима.01", "AS");
        home.Write("CROS/ЛЕТО/лето.01", "AS");
        home.Write("CROS/ЛЕТО/лето.02-", "AS.");
        home.Write("CROS/ЛЕТО/лето.3", "AS");
    }
    template <class T> T* Find(const char* name) { return dlg.findChild<T*>(QString::fromLatin1(name)); }
    // Texts of every row in the list with the given object name.
    QStringList Rows(const char* list) {
        QStringList out;
        QListWidget* w = Find<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i)
            out << w->item(i)->text();
        return out;
    }
    // Runs `drive` once the modal window is up, then returns what the window handed back.
    std::optional<DocPick> PickWith(std::uint8_t code, const std::function<void()>& drive) {
        state.windowCode = code;
        // A zero-delay timer fires only once Pick's modal loop is running, so drive sees the
        // dialog on screen.
        QTimer::singleShot(0, &dlg, [this, drive] {
            QVERIFY(dlg.isVisible());
            drive();
            if (dlg.isVisible()) dlg.reject(); // a failed step must not hang the test
        });
        return dlg.Pick(QStringLiteral("title"));
    }
};

} // namespace

class PuzzlePickerDialogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void enterPicksTheSelectedDocumentEscCancels() {
        Picker p;
        // For solving, the print group and the Clear button are hidden.
        auto pick = p.PickWith(wc::SolvePick, [&] {
            QCOMPARE(p.dlg.objectName(), QStringLiteral("frmNum"));
            QCOMPARE(p.Rows("lstbxName"), (QStringList{U("ЗИМА"), U("ЛЕТО")}));
            QVERIFY(!p.Find<QGroupBox>("gbPrint")->isVisible());
            QVERIFY(!p.Find<QPushButton>("btnClear")->isVisible());
            p.Find<QListWidget>("lstbxName")->setCurrentRow(1);
            // The one-digit name was repaired when the folder was listed; the incomplete one is
            // not offered for solving.
            QCOMPARE(p.Rows("lstbxNumber"), (QStringList{U("лето.01"), U("лето.03")}));
            QListWidget* docs = p.Find<QListWidget>("lstbxNumber");
            docs->setFocus();
            // Down moves from лето.01 to лето.03, and Return accepts that document.
            QTest::keyClick(docs, Qt::Key_Down);
            QTest::keyClick(docs, Qt::Key_Return);
        });
        QVERIFY(pick);
        QCOMPARE(ToQ(pick->folder), U("ЛЕТО"));
        QCOMPARE(ToQ(pick->fileName), U("лето.03"));
        QVERIFY(fs::exists(pick->path));

        // Opened again: the folder is remembered; Esc hands nothing back.
        pick = p.PickWith(wc::ReworkPick, [&] {
            QCOMPARE(p.Find<QListWidget>("lstbxName")->currentRow(), 1);
            // Reworking also lists the incomplete лето.02-, so three rows appear.
            QCOMPARE(p.Rows("lstbxNumber").size(), 3);
            QTest::keyClick(&p.dlg, Qt::Key_Escape);
        });
        QVERIFY(!pick);

        // A code that picks no document leaves the lists empty and OK does nothing.
        pick = p.PickWith(wc::Browse, [&] {
            QCOMPARE(p.Find<QListWidget>("lstbxName")->count(), 0);
            p.Find<QPushButton>("btnOk")->click();
            QVERIFY(p.dlg.isVisible());
        });
        QVERIFY(!pick);
    }

    void clicksCollectTheAnswersList() {
        Picker p;
        // Together with зима.01 the folder holds 13 documents.
        for (int i = 2; i <= 13; ++i)
            p.home.Write("CROS/ЗИМА/зима." + std::to_string(i), "AS");
        p.PickWith(wc::CollectAnswers, [&] {
            QVERIFY(p.Find<QPushButton>("btnClear")->isVisible());
            QVERIFY(!p.Find<QPushButton>("btnCancel")->isVisible());
            QListWidget* docs = p.Find<QListWidget>("lstbxNumber");
            QCOMPARE(docs->count(), 13);
            for (int i = 0; i < 13; ++i) {
                // Each row is scrolled into view first, so the click lands on the centre of the
                // item.
                docs->scrollToItem(docs->item(i));
                QTest::mouseClick(docs->viewport(), Qt::LeftButton, {},
                                  docs->visualItemRect(docs->item(i)).center());
            }
            QCOMPARE(p.state.answers.entries.size(), size_t(12)); // the 13th is not added
            QListWidget* rows = p.dlg.AnswersWindow().findChild<QListWidget*>(QStringLiteral("lstAnswer"));
            QCOMPARE(rows->count(), 12);
            // Rows are numbered from 1 and show the repaired two-digit names.
            QCOMPARE(rows->item(0)->text(), U("1. зима.01"));
            QCOMPARE(rows->item(11)->text(), U("12. зима.12"));
            // Clicking a listed document again removes it.
            docs->scrollToItem(docs->item(0));
            QTest::mouseClick(docs->viewport(), Qt::LeftButton, {},
                              docs->visualItemRect(docs->item(0)).center());
            // After зима.01 is removed, the rows are renumbered and зима.02 becomes row 1.
            QCOMPARE(rows->item(0)->text(), U("1. зима.02"));
            p.Find<QPushButton>("btnClear")->click();
            QVERIFY(p.state.answers.entries.empty());
            // After clearing, the answers window shows one bare "1." row, and the document
            // selection is back at row 0.
            QCOMPARE(rows->item(0)->text(), U("1."));
            QCOMPARE(docs->currentRow(), 0);
            p.dlg.reject();
        });
        // The answers window closes with the dialog.
        QVERIFY(!p.dlg.AnswersWindow().isVisible());
    }

    // Scanword printing starts in portrait, and clicking album saves scanPrintLandscape even
    // though the dialog is cancelled.
    void scanwordPrintOffersTheRememberedOrientation() {
        Picker p;
        p.state.CrosKind = kModeScan;
        p.home.Write("SCAN/ОСЕНЬ/осень.01", "AS");
        p.PickWith(wc::PrintPick, [&] {
            QVERIFY(p.Find<QGroupBox>("gbPrint")->isVisible());
            QVERIFY(p.Find<QRadioButton>("rbtnPortret")->isChecked());
            p.Find<QRadioButton>("rbtnAlbum")->click();
            p.dlg.reject();
        });
        QVERIFY(p.state.scanPrintLandscape);
        p.state.CrosKind = kModeCros;
        p.PickWith(wc::PrintPick, [&] {
            // For a crossword the album choice is disabled and portrait stays checked.
            QVERIFY(!p.Find<QRadioButton>("rbtnAlbum")->isEnabled());
            QVERIFY(p.Find<QRadioButton>("rbtnPortret")->isChecked()); // a crossword prints portrait
            p.dlg.reject();
        });
    }
};

QTEST_MAIN(PuzzlePickerDialogTest)
#include "PuzzlePickerDialogTest.moc"
