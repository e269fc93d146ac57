// The scanword builder window driven as a user drives it: exclusion, composing, stopping and the
// hand-over to composition.
#include "settings/Config.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"
#include "scanword/ui/ScanBuilderWindow.h"
#include "scanword/ui/ScanOptionsDialog.h"
#include "scanword/ScanOperSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <deque>


using namespace vez;

namespace {
// Messages are answered from a queue, then with 0 (the box closed without a button).
struct ScriptDialogs : test::ScriptedDialogs {
    ScriptDialogs() { fallback = 0; }
};
} // namespace

class ScanBuilderWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void composesStopsAndHandsOver();
    void closingWhileComposingAsks();
};

void ScanBuilderWindowTest::composesStopsAndHandsOver() {
    Settings settings;
    ScriptDialogs dialogs;
    std::uint8_t code = 0;
    ScanBuilderWindow w(settings, dialogs, code);
    int handed = 0;
    TGrat grat;
    TScanLayout layout;
    w.SetComposeHook([&](const TGrat& g, const TScanLayout& l) {
        ++handed;
        grat = g;
        layout = l;
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Сканворд"));
    QCOMPARE(w.widthField()->value(), 15);
    QCOMPARE(w.heightField()->value(), 10);
    QVERIFY(!w.composeAction()->isEnabled());
    // Every tool bar button is on the bar at the default width, none in an overflow menu.
    auto* tlbr = w.findChild<QToolBar*>(QStringLiteral("tlbrScan"));
    for (QAction* a : tlbr->actions())
        if (a->objectName() == QStringLiteral("tbtnClose") || a->objectName() == QStringLiteral("tbtnHelp"))
            QVERIFY2(tlbr->widgetForAction(a) && tlbr->widgetForAction(a)->isVisible(),
                     qPrintable(a->objectName()));

    // The short-word check off, in the operative settings.
    w.operAction()->trigger();
    ScanOptionsDialog* oper = w.operWindow();
    QVERIFY(oper->isVisible());
    // The composition area's slider shows its value.
    QCOMPARE(oper->areaValue()->text(), QString::number(oper->slider()->value()));
    oper->slider()->setValue(oper->slider()->value() == 7 ? 8 : 7);
    QCOMPARE(oper->areaValue()->text(), QString::number(oper->slider()->value()));
    QVERIFY(oper->areaValue()->isVisible());
    QVERIFY(oper->chbShort()->isChecked());
    oper->chbShort()->click();
    QVERIFY(!w.operSettings().shortCheck());
    QVERIFY(!oper->limitField(2)->isEnabled());

    // Ctrl + click excludes the cell under the mouse.
    const int cs = w.drawing()->width() / 15;
    QTest::mouseClick(w.drawing(), Qt::LeftButton, Qt::ControlModifier, QPoint(2 * cs + cs / 2, cs / 2));
    QCOMPARE(int(w.builder().excluded()[3][1]), 1);

    // Compose a layout.
    w.buildAction()->trigger();
    QVERIFY(w.builder().layoutReady());
    QVERIFY(w.composeAction()->isEnabled());
    QVERIFY(!w.buildAction()->isChecked());
    QVERIFY(w.statusWords().startsWith(QString::fromUtf8("Слов ")));
    QVERIFY(w.statusTime().startsWith(QString::fromUtf8("Время ")));
    QCOMPARE(int(w.builder().display().at(3, 1)), int(kScanOutside));
    QVERIFY(oper->lengthList()->item(0)->text().startsWith(QStringLiteral("2.  ")));

    // A generation that cannot end soon, stopped with the same button: the block method, which under
    // the short-word limits does not make a 40 x 11 layout within the stop's 0.3 s.
    QCOMPARE(ScanOperSettings::method(settings), ScanOperSettings::kSmartMethod); // the default
    oper->cmbMethod()->setCurrentIndex(0);
    QCOMPARE(ScanOperSettings::method(settings), ScanOperSettings::kBlockMethod);
    oper->chbShort()->click();
    w.widthField()->setValue(40);
    QVERIFY(!w.builder().layoutReady());
    QVERIFY(!w.composeAction()->isEnabled());
    w.heightField()->setFocus();
    QTest::keyClick(w.heightField(), Qt::Key_Right);
    QCOMPARE(w.builder().height(), 11);
    bool wasBuilding = false;
    QTimer::singleShot(300, &w, [&] {
        wasBuilding = w.builder().building() && w.buildAction()->isChecked();
        w.buildAction()->trigger();
    });
    w.buildAction()->trigger();
    QVERIFY(wasBuilding);
    QVERIFY(!w.builder().building());
    QVERIFY(!w.builder().layoutReady());
    QVERIFY(!w.composeAction()->isEnabled());
    QCOMPARE(w.statusWords(), QString());
    QCOMPARE(handed, 0);

    // Compose again under the short-word limits and hand it over, with the repair method again: the
    // block method's time under the limits has a long tail (a clock seed can take minutes), and
    // this test is about the window, not the method.
    oper->chbShort()->click();
    oper->cmbMethod()->setCurrentIndex(1);
    QCOMPARE(ScanOperSettings::method(settings), ScanOperSettings::kSmartMethod);
    w.widthField()->setValue(15);
    w.heightField()->setValue(10);
    w.buildAction()->trigger();
    QVERIFY(w.composeAction()->isEnabled());
    const TScanLayout shown = w.builder().display();
    w.composeAction()->trigger();
    QCOMPARE(handed, 1);
    QVERIFY(!w.composeAction()->isEnabled());
    QCOMPARE(grat.width, 15);
    QCOMPARE(grat.height, 10);
    QVERIFY(layout.cells == shown.cells);
    int letters = 0;
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 15; ++x) {
            const int c = layout.at(x, y);
            QCOMPARE(grat.at(x, y) == '*', c >= 1 && c <= 3);
            letters += grat.at(x, y) == '*';
        }
    QVERIFY(letters > 0);

    // The program tells the builder when the compose window opens and closes; after it closed the
    // layout still shown is offered again.
    w.SetComposeWindowOpen(true);
    QVERIFY(!w.composeAction()->isVisible());
    w.SetComposeWindowOpen(false);
    QVERIFY(w.composeAction()->isEnabled() && w.composeAction()->isVisible());
    w.composeAction()->trigger();
    QCOMPARE(handed, 2);
    QVERIFY(layout.cells == shown.cells);
    QVERIFY(dialogs.shown.empty());
}

void ScanBuilderWindowTest::closingWhileComposingAsks() {
    Settings settings;
    // The block method: a 40 x 40 layout under the limits takes it far longer than the close below.
    ScanOperSettings::SetMethod(settings, ScanOperSettings::kBlockMethod);
    ScriptDialogs dialogs;
    std::uint8_t code = 0;
    ScanBuilderWindow w(settings, dialogs, code);
    w.widthField()->setValue(40);
    w.heightField()->setValue(40);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dialogs.answers = {kBtnCancel, kBtnYes};
    bool openAfterCancel = false;
    QTimer::singleShot(200, &w, [&] {
        w.close();
        openAfterCancel = w.isVisible() && w.builder().building();
        w.close();
    });
    w.buildAction()->trigger();
    QVERIFY(openAfterCancel);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.builder().building());
    QCOMPARE(dialogs.shown.size(), std::size_t(2));
    QCOMPARE(dialogs.shown[0].icon, int(kIconQuestion));
    QCOMPARE(dialogs.shown[0].focus, int(kBtnCancel));
}

QTEST_MAIN(ScanBuilderWindowTest)
#include "ScanBuilderWindowTest.moc"
