/*
 * Drives the storage browser window with Qt Test: picking a cell by mouse or keys, cutting and
 * pasting a shape on disk, and the duplicate search. Home builds a temporary program folder in
 * which storage 1 holds six shapes, the ring among them twice at cells 3 : 4 and 8 : 7, and
 * storage 2 is blank. PickAndDo queues the user's actions on a zero-delay timer before the modal
 * Pick starts, so they run inside the window's own event loop. Pick returns a result when a cell
 * is confirmed and nothing when the window is rejected.
 */
#include "grids/ui/StoreBrowserWindow.h"
#include "grids/ui/DuplicatesDialog.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace vez;

namespace {


// A bad row list silently gives an empty shape here, unlike the storage tests.
TGratShape Shape(const std::vector<std::string>& rows) {
    return ShapeFromRows(rows).value_or(TGratShape{});
}

const std::vector<std::string> kRing = {"*****", "*...*", "*.*.*", "*...*", "*****"};

// Storage 1 with several shapes (two of them equal) and storage 2, in a fresh program folder.
struct Home {
    QTemporaryDir dir;
    fs::path path;
    Settings settings;
    test::ScriptedDialogs dialogs; // every message is answered with its first button
    Busy busy;
    // `path` is built from `dir`, which works because `dir` is declared first and so is
    // constructed first.
    Home() : path(dir.path().toStdString()) {
        fs::create_directories(path / "CROS");
        WriteDefaultIni(path / kIniFileName);
        TGratStore p = MakeBlankStore();
        WriteShape(p, 2, 3, Shape(kRing));
        WriteShape(p, 0, 0, Shape({"*******", "*.*.*.*", "*******", "*.*.*.*", "*******"}));
        WriteShape(p, 5, 1, Shape({"***..", "*.*..", "*****", "..*.*", "..***"}));
        WriteShape(p, 7, 6, Shape(kRing));
        WriteShape(p, 9, 9, Shape({"**********", "*.*.*.*.*.", "**********"}));
        // A 21 × 21 lattice: letters on every odd row and every odd column, squares numbered from
        // 1.
        TGratShape big;
        for (int i = 1; i <= 21; ++i)
            for (int j = 1; j <= 21; ++j)
                big.letter[i][j] = (i % 2 == 1) || (j % 2 == 1);
        big.width = big.height = 21;
        WriteShape(p, 3, 7, big);
        // The save results are not checked; the tests find out through what the window shows.
        SaveStore(path, 1, p);
        SaveStore(path, 2, MakeBlankStore());
    }
};

// Runs `act` once the window is up; a failed check inside closes the window so nothing hangs.
std::optional<StorePickResult> PickAndDo(StoreBrowserWindow& w, int purpose, std::function<void()> act) {
    // `w` is captured by reference and `act` by copy. A failed check inside `act` returns from
    // `act` early, and reject then closes a window that is still shown, so Pick returns.
    QTimer::singleShot(0, &w, [&w, act] {
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        act();
        if (w.isVisible()) w.reject();
    });
    return w.Pick(purpose);
}

void Shot(QWidget& w, const QString& name) {
    // Pictures are saved only when VEZDAR_SCREENSHOTS names a folder.
    const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

class StoreBrowserWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Cell 2,3 (0-based) holds a ring. A single click shows it 1-based as 3 : 4 with its 5 × 5
    // size, and a double click confirms the pick.
    void clickingACellHandsBackItsGrid() {
        Home h;
        StoreBrowserWindow w(h.path, h.settings, h.dialogs, h.busy);
        auto res = PickAndDo(w, 12, [&] {
            QCOMPARE(w.windowTitle(), QString::fromUtf8("Выбрать ячейку для составления кроссворда"));
            QWidget* board = w.board();
            QTest::mouseClick(board, Qt::LeftButton, {}, w.CellCentre(2, 3));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlCell"))->text(),
                     QString::fromUtf8("Ячейка 3 : 4"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("pnlSize"))->text(),
                     QString::fromUtf8("Размер решетки 5 х 5"));
            Shot(w, QStringLiteral("storage-browser.png"));
            QTest::mouseDClick(board, Qt::LeftButton, {}, w.CellCentre(2, 3));
        });
        QVERIFY(res);
        QCOMPARE(QString::fromStdString(res->source), QStringLiteral("3 4*1"));
        const TGrat want = GratFromShape(Shape(kRing));
        QVERIFY(res->grat.cells == want.cells);
        QCOMPARE(res->grat.width, 5);
        QCOMPARE(res->grat.height, 5);
        // No message box may appear during the pick.
        QVERIFY(h.dialogs.texts.empty());
    }

    void keysMoveTheSelectionAndEnterConfirms() {
        Home h;
        StoreBrowserWindow w(h.path, h.settings, h.dialogs, h.busy);
        // From the middle cell (6 : 6): three to the left and two up reach the ring at 3 : 4.
        auto res = PickAndDo(w, 88, [&] {
            QWidget* board = w.board();
            for (Qt::Key k : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
                QTest::keyClick(board, k);
            QTest::keyClick(board, Qt::Key_Return);
        });
        QVERIFY(res);
        QCOMPARE(QString::fromStdString(res->source), QStringLiteral("3 4*1"));
        // In kRing, row 3 column 3 is '*' and row 2 column 2 is '.', so '*' squares become letters
        // and '.' squares become blocked.
        QCOMPARE(res->map[3][3], kMapLetter); // the letter square in the ring's hole
        QCOMPARE(res->map[2][2], kMapBlocked);

        // Ctrl+X, a move and Ctrl+V carry the ring one cell to the right on disk; Esc then cancels.
        auto cancelled = PickAndDo(w, 12, [&] {
            QWidget* board = w.board();
            for (Qt::Key k : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
                QTest::keyClick(board, k);
            QTest::keyClick(board, Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(board, Qt::Key_Right);
            QTest::keyClick(board, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(board, Qt::Key_Escape);
        });
        QVERIFY(!cancelled);
        auto disk = LoadStore(h.path, 1);
        QVERIFY(disk);
        QCOMPARE(ReadShape(*disk, 2, 3).width, 0);
        QVERIFY(ReadShape(*disk, 3, 3).letter == Shape(kRing).letter);
        QVERIFY(h.dialogs.texts.empty());
    }

    // The find button lists the two equal rings in table order 3 : 4, then 8 : 7. Closing the list
    // empties both the table and the core's duplicate list.
    void duplicateSearchShowsTheListBesideTheBrowser() {
        Home h;
        StoreBrowserWindow w(h.path, h.settings, h.dialogs, h.busy);
        PickAndDo(w, 12, [&] {
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sbtnFind")), Qt::LeftButton);
            DuplicatesDialog* check = w.checkWindow();
            QVERIFY(check->isVisible());
            QTableWidget* t = check->table();
            QCOMPARE(t->rowCount(), 2);
            QCOMPARE(t->item(0, 1)->text(), QStringLiteral("3 : 4"));
            QCOMPARE(t->item(1, 1)->text(), QStringLiteral("8 : 7"));
            Shot(*check, QStringLiteral("storage-duplicates.png"));
            check->close();
            QCOMPARE(t->rowCount(), 0);
            QVERIFY(w.core().Duplicates().empty());
        });
        // The search shows one message, answered with its first button.
        QCOMPARE(h.dialogs.texts.size(), size_t(1));
    }
};

QTEST_MAIN(StoreBrowserWindowTest)
#include "StoreBrowserWindowTest.moc"
