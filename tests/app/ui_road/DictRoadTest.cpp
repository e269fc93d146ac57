// Dictionary mode from the main window: the check on entering, the dictionary window in place of
// the main window, and back.
#include "app/ui/AppWindows.h"
#include "dictionary/ui/DictionaryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "settings/Config.h"
#include "RoadSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

using namespace vez;
using namespace vez::roadtest;

class DictRoadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void entersChecksAndLeaves();
};

void DictRoadTest::entersChecksAndLeaves() {
    Program p;
    QVERIFY(WriteDefaultIni(p.home.path() / kIniFileName));
    // Every dictionary file from dict.2 to dict.16 is created empty, so the words below are the
    // only ones loaded.
    for (int n = 2; n <= 16; ++n) p.home.Write("DICT/dict." + std::to_string(n), "");
    // Lines alternate word and meaning, which gives three entries: two for "кот" and one for
    // "дом".
    p.home.Write("DICT/dict.3", ru("кот\r\nЗверь\r\nкот\r\nМурлыка\r\nдом\r\nЖилье\r\n"));
    // No splash picture in this folder.
    p.dialogs.script.push_back({Literal("Нет файла картинки") + QStringLiteral("(.|\\n|\\r)*"), kBtnOK, {}});
    QVERIFY(p.Start());
    auto* dict = p.Find<QAction>("mmDict");
    QVERIFY(dict && dict->isEnabled());
    dict->trigger();
    // Any dialog that the script did not expect shows up here, so entering dictionary mode must
    // not ask the user anything.
    QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
    QVERIFY(p.state.dict.DictReady);
    QCOMPARE(p.state.dict.stats[1], 2u);
    DictionaryWindow& w = p.windows->Dict();
    QVERIFY(w.isVisible());
    QVERIFY(!p.windows->Main().isVisible());
    QCOMPARE(p.state.windowCode, wc::Dict);

    w.wordField()->setText(QString::fromUtf8("кот"));
    w.Find();
    // One row for each "кот" entry in dict.3; "дом" does not match.
    QCOMPARE(w.wordList().grid()->rowCount(), 2);

    // Closing the dictionary window is the way back: the main window reappears and the window code
    // returns to Main.
    w.close();
    QVERIFY(p.windows->Main().isVisible());
    QCOMPARE(p.state.windowCode, wc::Main);
}

QTEST_MAIN(DictRoadTest)
#include "DictRoadTest.moc"
