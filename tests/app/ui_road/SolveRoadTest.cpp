// Solving through the program's windows: the solve command, the picker, hints on every word, the
// rating, and the main window back afterwards.
#include "RoadSupport.h"

#include "app/ui/PuzzlePickerDialog.h"
#include "platform/qt/QtText.h"
#include "settings/Config.h"
#include "solve/ui/SolveWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

using namespace vez;
using namespace vez::roadtest;

// Drives the solve command from the main window through the picker and the solve window to the
// closing rating, on a default program folder that holds one crossword document in the folder
// ЗИМА.
class SolveRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void solveCommandPicksSolvesAndRates() {
        Program p;
        WriteDefaultIni(p.home.path() / kIniFileName);
        p.home.Write("CROS/ЗИМА/зима.01",
                     ReadFileBytes(fs::path(VEZDAR_PICTURE_FIXTURES) / "crossword-8x8.cp1251").value_or(""));
        // The pattern `(?s)` lets the dot match line ends too, so this one script entry answers
        // whatever first message the start shows, without pinning its text.
        p.dialogs.script.push_back({QStringLiteral("(?s).*"), kBtnOK, {}}); // no splash picture
        QVERIFY(p.Start());

        // The picker is modal, so this callback runs inside its own event loop 50 ms later; it
        // selects the first folder and the first document and presses Return to open it. The
        // picker as context object drops the callback if that window is gone.
        QTimer::singleShot(50, &p.windows->Num(), [&] {
            auto& dlg = p.windows->Num();
            dlg.findChild<QListWidget*>(QStringLiteral("lstbxName"))->setCurrentRow(0);
            auto* docs = dlg.findChild<QListWidget*>(QStringLiteral("lstbxNumber"));
            docs->setCurrentRow(0);
            QTest::keyClick(docs, Qt::Key_Return);
        });
        p.Find<QAction>("mmSolve")->trigger();
        SolveWindow& solve = p.windows->Solve();
        // QTRY waits, because the solve window shows only after the picker's event loop has
        // returned.
        QTRY_VERIFY(solve.isVisible());
        QVERIFY(!p.windows->Main().isVisible());
        QCOMPARE(p.state.windowCode, wc::Solve);
        QCOMPARE(solve.windowTitle(), U("Разгадываем кроссворд ЗИМА.01"));
        const int total = solve.Session()->Total();
        QVERIFY(total > 0);

        // Every word by hint: the worst rating, no sound with sounds off.
        p.dialogs.script.push_back({Literal("Очень плохо!\r\nПовышайте свой\r\nсловарный запас."), kBtnOK, {}});
        // Each pass asks for a hint with F3, presses Right, and presses Down once the current word
        // is solved. Session() is checked again after every key because the session goes away once
        // the rating closes the window. The 2 * total bound stops the loop even if a pass does not
        // advance.
        for (int i = 0; i < 2 * total && solve.Session(); ++i) {
            QTest::keyClick(solve.definitionField(), Qt::Key_F3);
            if (!solve.Session()) break;
            QTest::keyClick(solve.definitionField(), Qt::Key_Right);
            if (solve.Session() && solve.Session()->IsSolved(*solve.Session()->Current()))
                QTest::keyClick(solve.definitionField(), Qt::Key_Down);
        }
        QVERIFY(!solve.isVisible());
        QVERIFY(p.dialogs.script.empty());
        QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
        // The default settings keep sounds off, so the fake player records nothing.
        QVERIFY(p.sounds.played.empty());
        QTRY_VERIFY(p.windows->Main().isVisible());
        QCOMPARE(p.state.windowCode, wc::Main);
    }
};

QTEST_MAIN(SolveRoadTest)
#include "SolveRoadTest.moc"
