// The word list window's own lists, its distribution charts and its keys, on a small dictionary.
// With VEZDAR_SCREENSHOTS naming a folder, pictures of a list and of a chart are saved there.
#include "dictionary/DictCheck.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace vez;
using vez::test::ScriptedDialogs;
using vez::test::TempHome;

namespace {

struct Fixture {
    TempHome home;
    ScriptedDialogs dialogs;
    TDictStats stats;
    std::string word; // the dictionary window's word field
    Settings settings;
    WordListWindow w{WordListEnv{home.path(), &dialogs, &stats,
                                 [this] {
                                     return std::pair<std::string, std::string>{word, ""};
                                 },
                                 &settings}};
    Fixture() {
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        home.Write("DICT/dict.2", ru("ёж\r\nзверёк\r\nеж\r\nтоже зверек\r\n"));
        home.Write("DICT/dict.3", ru("мёд\r\nсладость\r\nкот\r\nприбор \r\nжук\r\nжестокий\r\nкот\r\nзверь\r\n"
                                     "ёрш\r\nрыба\r\nмед\r\nмедицинский\r\nкот\r\nамбар\r\n"));
        ScanDictionary(home.path(), stats);
        w.RefreshStats();
        w.show();
    }
    // A button, then an item of the menu it opened.
    void Choose(const char* button, const char* item) {
        QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        for (QMenu* m : w.findChildren<QMenu*>()) m->hide();
    }
    QStringList Words() const {
        QStringList out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out << w.grid()->item(r, 1)->text();
        return out;
    }
};

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

void Shot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QTest::qWait(200);
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace

class WordListWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listsByLengthHomonymsAndLetter();
    void missingFileKeepsTheList();
    void distributionsAreDrawnAndToggle();
    void keysOfTheList();
    void wheelAndNumberColumnScroll();
    void aTableIsShownModallyWithoutThePanel();
};

void WordListWindowTest::listsByLengthHomonymsAndLetter() {
    Fixture f;
    QCOMPARE(f.w.wordSumButton()->text(), Q("7"));
    f.word = ru("мед");
    f.Choose("bbtnLength", "pmN03");
    QCOMPARE(f.w.windowTitle(), Q("Cлова длиной 3"));
    QCOMPARE(f.Words(), (QStringList{Q("ёрш"), Q("жук"), Q("кот"), Q("кот"), Q("'кот'"), Q("мед"), Q("мёд")}));
    QCOMPARE(f.w.rowCount()->text(), Q("Строк - 7"));
    QCOMPARE(f.w.Selected(), 5); // the row of the dictionary window's word
    QCOMPARE(f.w.grid()->item(4, 2)->text(), Q("прибор ")); // the definition as stored
    QCOMPARE(f.w.grid()->item(6, 0)->text(), Q("7"));

    f.Choose("bbtnOmonim", "pmN03");
    QCOMPARE(f.w.windowTitle(), Q("Омонимы слов длиной 3"));
    QCOMPARE(f.Words(), (QStringList{Q("кот"), Q("кот"), Q("'кот'")}));
    f.Choose("bbtnOmonim", "pmN02"); // "ёж" and "еж" differ: an empty list under its caption
    QCOMPARE(f.w.windowTitle(), Q("Омонимы слов длиной 2"));
    QCOMPARE(f.w.grid()->rowCount(), 0);

    f.Choose("bbtnAlphabet", "pmA6"); // "е": not the words beginning with "ё"
    QCOMPARE(f.w.windowTitle(), Q("Слова на букву  \"е\""));
    QCOMPARE(f.Words(), QStringList{Q("еж")});
    QCOMPARE(f.w.findChild<QMenu*>(Q("pmAlphabet"))->actions().size(), 30);
    QCOMPARE(f.w.findChild<QAction*>(Q("pmA30"))->text(), Q("я"));
    QVERIFY(f.dialogs.texts.empty());
}

void WordListWindowTest::missingFileKeepsTheList() {
    Fixture f;
    f.Choose("bbtnLength", "pmN03");
    fs::remove(f.home.path() / "DICT/dict.5");
    f.Choose("bbtnLength", "pmN05");
    f.Choose("bbtnOmonim", "pmN05");
    f.Choose("bbtnAlphabet", "pmA1");
    QCOMPARE(f.dialogs.texts.size(), size_t(3));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[0]), Q("Нет словаря \"Dict.5\"."));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[1]), Q("НЕТ словаря \"Dict.5\""));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[2]), Q("Нет словаря \"Dict.5\"."));
    QCOMPARE(f.dialogs.shown[1].buttons, int(kBtnCancel));
    QCOMPARE(f.w.windowTitle(), Q("Cлова длиной 3"));
    QCOMPARE(f.w.grid()->rowCount(), 7);
}

void WordListWindowTest::distributionsAreDrawnAndToggle() {
    Fixture f;
    f.Choose("bbtnLength", "pmN03");
    Shot(f.w, "word-list.png");
    QTest::mouseClick(f.w.wordSumButton(), Qt::LeftButton);
    QVERIFY(f.w.PictureShown());
    QVERIFY(f.w.grid()->isHidden() && f.w.rowCount()->isHidden());
    QCOMPARE(f.w.windowTitle(), Q("Распределение слов в Словаре по алфавиту"));
    QTest::mouseClick(f.w.wordSumButton(), Qt::LeftButton);
    QCOMPARE(f.w.windowTitle(), Q("Распределение слов в Словаре по длине"));

    // The bar of dict.3 (the largest) fills the width right of the numbers; dict.4 has none.
    const QFontMetrics fm(f.w.picture()->font());
    const int w = fm.horizontalAdvance(QLatin1Char('0')), h = fm.height();
    const QImage img = f.w.picture()->grab().toImage();
    const QColor green(0, 128, 0);
    QCOMPARE(img.pixelColor(18 * w + 2, h + h / 2), green);
    QCOMPARE(img.pixelColor(f.w.picture()->width() - 8, h + h / 2), green);
    QVERIFY(img.pixelColor(18 * w + 2, 2 * h + h / 2) != green);

    // "/" chooses the bar colour.
    f.w.chooseColour = [](const QColor& c) {
        return c == QColor(0, 128, 0) ? std::optional<QColor>(QColor(200, 0, 0)) : std::nullopt;
    };
    QTest::keyClick(&f.w, '/');
    QCOMPARE(f.w.BarColour(), QColor(200, 0, 0));
    QCOMPARE(f.w.picture()->grab().toImage().pixelColor(18 * w + 2, h + h / 2), QColor(200, 0, 0));
    Shot(f.w, "word-list-distribution.png");

    // Esc goes back to the list with its caption; a second Esc closes the window.
    QTest::keyClick(&f.w, Qt::Key_Escape);
    QVERIFY(!f.w.PictureShown());
    QCOMPARE(f.w.windowTitle(), Q("Cлова длиной 3"));
    QVERIFY(f.w.rowCount()->isVisible());
    QTest::mouseClick(f.w.wordSumButton(), Qt::LeftButton); // the third click: the alphabet again
    QCOMPARE(f.w.windowTitle(), Q("Распределение слов в Словаре по алфавиту"));
    QTest::mouseClick(f.w.picture(), Qt::LeftButton); // a click on the picture: back to the list
    QCOMPARE(f.w.windowTitle(), Q("Cлова длиной 3"));
    QTest::keyClick(f.w.grid(), Qt::Key_Escape);
    QVERIFY(!f.w.isVisible());
    QCOMPARE(f.w.windowTitle(), Q("Список слов"));
}

void WordListWindowTest::keysOfTheList() {
    Fixture f;
    f.Choose("bbtnLength", "pmN03");
    QSignalSpy picked(&f.w, &WordListWindow::rowPicked);
    f.w.Select(2);
    QTest::keyClick(f.w.grid(), Qt::Key_Return);
    QTest::keyClick(f.w.grid(), Qt::Key_Space);
    QCOMPARE(picked.count(), 2);
    QCOMPARE(picked.at(0).at(0).toInt(), 2);

    QFont start = f.w.grid()->font();
    start.setPointSize(9);
    f.w.grid()->setFont(start);
    QTest::keyClick(f.w.grid(), '9');
    QCOMPARE(f.w.FontStep(), 9);
    QCOMPARE(f.w.grid()->font().pointSize(), 9); // a digit alone changes nothing visible
    f.settings.ColorFormFonText = 0x00FFFF; // yellow, as BGR
    f.settings.ColorFormText = 0x800000;    // navy
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.w.grid(), '+');
    QCOMPARE(f.w.grid()->font().pointSize(), 25);
    QCOMPARE(f.w.grid()->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(f.w.grid()->palette().color(QPalette::Text), QColor(0, 0, 128));
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.w.grid(), '-');
    QCOMPARE(f.w.grid()->font().pointSize(), 6);
    QTest::keyClick(f.w.grid(), '*');
    QCOMPARE(f.w.grid()->font().pointSize(), 9);
    QCOMPARE(f.w.grid()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // The right mouse button in the list closes the window.
    QTest::mouseClick(f.w.grid()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!f.w.isVisible());
    QCOMPARE(f.w.grid()->rowCount(), 0);
}

// The rework window's whole list: the rows as given, the tool panel hidden, nothing picked, and an
// empty list with the panel back once the user closes it.
void WordListWindowTest::aTableIsShownModallyWithoutThePanel() {
    Fixture f;
    f.w.hide();
    QSignalSpy picked(&f.w, &WordListWindow::rowPicked);
    bool checked = false;
    QTimer::singleShot(0, &f.w, [&] {
        QVERIFY(f.w.isVisible());
        QVERIFY(f.w.isModal());
        QVERIFY(!f.w.findChild<QWidget*>(QStringLiteral("pnlWord"))->isVisible());
        QCOMPARE(f.w.windowTitle(), Q("ЛЕТО.01"));
        QCOMPARE(f.w.grid()->rowCount(), 2);
        QCOMPARE(f.w.grid()->item(1, 2)->text(), Q("Домашний зверь"));
        f.w.Select(1);
        QTest::keyClick(f.w.grid(), Qt::Key_Return);
        QTest::mouseDClick(f.w.grid()->viewport(), Qt::LeftButton, {},
                           f.w.grid()->visualItemRect(f.w.grid()->item(1, 1)).center());
        checked = true;
        QTest::keyClick(f.w.grid(), Qt::Key_Escape);
    });
    f.w.ShowTable({{ru("№"), ru("ПО ГОРИЗОНТАЛИ:"), ""}, {"1", ru("кот"), ru("Домашний зверь")}}, Q("ЛЕТО.01"));
    QVERIFY(checked);
    QCOMPARE(picked.count(), 0);
    QVERIFY(!f.w.isVisible());
    QVERIFY(!f.w.isModal());
    QCOMPARE(f.w.grid()->rowCount(), 0);
    QCOMPARE(f.w.windowTitle(), Q("Список слов"));
}

void WordListWindowTest::wheelAndNumberColumnScroll() {
    Fixture f;
    std::string many;
    for (int i = 0; i < 200; ++i) many += ru("слово\r\nзначение ") + std::to_string(i) + "\r\n";
    f.home.Write("DICT/dict.5", many);
    f.Choose("bbtnLength", "pmN05");
    QCOMPARE(f.w.grid()->rowCount(), 200);
    QScrollBar* bar = f.w.grid()->verticalScrollBar();
    bar->setValue(0);
    const int rowHeight = f.w.grid()->verticalHeader()->defaultSectionSize();
    QVERIFY(rowHeight > 0 && rowHeight <= 120);

    // One notch down: 120 pixels of whole rows.
    QWidget* view = f.w.grid()->viewport();
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QCOMPARE(bar->value(), 120 / rowHeight);

    // With the selected row out of view, a click on the number column brings it under the pointer.
    f.w.Select(60);
    bar->setValue(0);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 3 * (rowHeight + 1) + 1));
    QCOMPARE(bar->value(), 57);
    QCOMPARE(f.w.Selected(), 60);
    // In view, the click selects the row under the pointer.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, f.w.grid()->rowViewportPosition(62) + 2));
    QCOMPARE(f.w.Selected(), 62);
}

QTEST_MAIN(WordListWindowTest)
#include "WordListWindowTest.moc"
