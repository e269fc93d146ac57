// The rework window driven by keys and clicks: a word chosen on the grid, its definition typed,
// an empty slot filled from the dictionary, the repeats table, and the save from the word list;
// and the road to it from the main window's menu through the puzzle picker.
// With VEZDAR_SCREENSHOTS naming a folder, the window is saved there as rework.png and
// rework-repeats.png.
#include "rework/ui/ReworkWindow.h"

#include "app/ui/AppWindows.h"
#include "app/ui/PuzzlePickerDialog.h"
#include "app/ui_road/RoadSupport.h"

#include "platform/Text.h"
#include "support/DocFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QSignalSpy>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

using namespace vez;

namespace {

// Searches the whole widget tree by object name; a missing child ends the run at once with qFatal,
// so callers can dereference the result without checks.
template <typename T> T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

// Widens a word with spaces to 19 characters, the column the repeats list rows use before their
// trailing marks; "кам" (3 characters) gets 16 spaces, and the callers append "1-" or "1" after
// it.
QString Pad(const char* word) {
    QString s = QString::fromUtf8(word);
    return s + QString(19 - s.size(), QLatin1Char(' '));
}

// Types text that QTest's key tables do not know (Cyrillic), one key event per character.
void Type(QWidget* w, const char* utf8) {
    for (QChar ch : QString::fromUtf8(utf8)) {
        // Each event carries Key_unknown with the character as its text, so the receiving editor
        // inserts that text rather than acting on a key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Does nothing unless VEZDAR_SCREENSHOTS is set; it waits 700 ms so the window can finish painting
// before the capture.
void Screenshot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QTest::qWait(700);
    const QRect f = w.frameGeometry();
    QScreen* s = QGuiApplication::primaryScreen();
    // The offscreen platform has no real screen to grab, so the widget renders itself; otherwise
    // the whole screen is grabbed and cut to the frame geometry, so the title bar is included.
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                             ? w.grab()
                             : s->grabWindow(0).copy(f);
    // QVERIFY here only leaves this helper on failure, but it still marks the running test
    // function as failed.
    QVERIFY(shot.save(dir + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace

// QTest runs the private slots one after another, and each builds its own home folder and window.
class ReworkWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void reworkAndSaveFromTheKeyboard();
    void theMainWindowOpensTheReworkOfAPickedDocument();
    void aScanwordShowsItsDefinitionPreview();
};

// Writes the scanword fixture into a temporary home under SCAN/ЛЕТО and opens its rework in "Scan"
// mode; a missing fixture file becomes an empty document through value_or("").
void ReworkWindowTest::aScanwordShowsItsDefinitionPreview() {
    test::TempHome home;
    home.Write("SCAN/ЛЕТО/лето.01-", ReadFileBytes(VEZDAR_SCANWORD_FIXTURE).value_or(""));
    Settings settings;
    test::ScriptedDialogs dialogs; // the close question gets its first button, Yes
    TDictStats stats;
    Busy busy;
    ReworkWindow w(home.path(), settings, dialogs, stats, busy);
    w.Open("Scan", DocPick{ru("ЛЕТО"), ru("лето.01-"), home.path() / "SCAN/ЛЕТО/лето.01-"},
           QString::fromUtf8("Доработка сканворда ЛЕТО.01-"));
    QVERIFY(w.Core().IsOpen());
    auto* button = Child<QToolButton>(w, "sbtnPreview");
    auto* preview = Child<QWidget>(w, "frmText");
    QVERIFY(button->isVisible());
    // The preview frame starts hidden even though the definition field already has text, and the
    // tool button toggles it.
    QVERIFY(!preview->isVisible());
    QVERIFY(!w.Core().DefinitionFieldText().empty());
    button->click();
    QVERIFY(preview->isVisible());
    QCOMPARE(button->toolTip(), QString::fromUtf8("Закрыть окно просмотра"));
    // Four boxes of the definition's cell colour with text in them.
    const QImage shot = preview->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < shot.width(); x += 2)
        for (int y = 0; y < shot.height(); y += 2) colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() > 3);
    Screenshot(w, "rework-scanword.png");
    // Closing an unsaved scanword asks exactly one question, and the scripted Yes lets the window
    // hide; texts records it with its \r line break.
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(dialogs.texts, std::vector<std::string>{"Сканворд не сохранен !\rПрервать доработку сканворда?"});
}

// Runs the whole program in a temporary home: the menu item opens the picker, the pick opens the
// rework window and hides the main one, and Escape with Yes brings the main window back.
void ReworkWindowTest::theMainWindowOpensTheReworkOfAPickedDocument() {
    roadtest::Program p;
    WriteDefaultIni(p.home.path() / kIniFileName);
    test::WriteRepeatFolder(p.home);
    // Scripted before Start, because the message about the missing splash picture comes up during
    // startup.
    p.dialogs.script.push_back({QString::fromUtf8("(?s)Нет файла картинки.*"), kBtnOK, {}}); // no splash picture
    QVERIFY(p.Start());
    QAction* item = p.Find<QAction>("mmReMake");
    QVERIFY(item && item->isEnabled());
    // The picker is modal: the pick runs inside its loop. It lists лето.01, лето.03 (renumbered from
    // the one-digit лето.3) and the incomplete лето.12-.
    auto* timer = new QTimer(&p.windows->Num());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &p] {
        PuzzlePickerDialog& dlg = p.windows->Num();
        if (!dlg.isVisible()) return;
        timer->stop();
        // Row 0 picks the folder, and the last document row is the incomplete лето.12-; Return
        // accepts the dialog.
        dlg.findChild<QListWidget*>(QStringLiteral("lstbxName"))->setCurrentRow(0);
        auto* docs = dlg.findChild<QListWidget*>(QStringLiteral("lstbxNumber"));
        docs->setCurrentRow(docs->count() - 1);
        QTest::keyClick(docs, Qt::Key_Return);
    });
    timer->start(20);
    item->trigger();
    ReworkWindow& w = p.windows->Remake();
    QTRY_VERIFY(w.isVisible());
    QVERIFY(!p.windows->Main().isVisible());
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Доработка кроссворда ЛЕТО.12-"));
    QCOMPARE(p.state.windowCode, wc::Rework);
    // The four repeats rows come from the folder that WriteRepeatFolder wrote.
    QCOMPARE(Child<QListWidget>(w, "cmbRepeat")->count(), 4);

    // The answer is queued before the key, because the question is asked while Escape is being
    // handled.
    p.dialogs.script.push_back({roadtest::Literal("Кроссворд не сохранен !\rПрервать доработку кроссворда?"), kBtnYes, {}});
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(p.windows->Main().isVisible());
    QVERIFY(!w.isVisible());
    QCOMPARE(p.state.windowCode, wc::Main);
    // Any dialog outside the script lands in unexpected; they are joined with '|' so they all show
    // in the failure message.
    QVERIFY2(p.dialogs.unexpected.isEmpty(), qPrintable(p.dialogs.unexpected.join(QLatin1Char('|'))));
    QVERIFY(p.dialogs.script.empty());
}

// Walks one incomplete crossword from opening to saving by keys and clicks alone, then reads the
// saved file back byte for byte.
void ReworkWindowTest::reworkAndSaveFromTheKeyboard() {
    test::TempHome home;
    test::WriteRepeatFolder(home);
    // Empty dictionaries for lengths 2 to 16, then dict.3 is overwritten with four word/definition
    // pairs on CRLF lines.
    for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
    home.Write("DICT/dict.3", ru("мир\r\nВселенная\r\nмор\r\nПовальная болезнь\r\nмэр\r\nГлава города\r\n"
                                 "кам\r\nКамень\r\n"));
    Settings settings;
    test::ScriptedDialogs dialogs;
    // With strict on, a dialog missing from the script is recorded, and the end of the test checks
    // that none was.
    dialogs.strict = true;
    TDictStats stats;
    Busy busy;
    ReworkWindow w(home.path(), settings, dialogs, stats, busy);
    // Counts the closed signal, which the save at the end has to emit exactly once.
    QSignalSpy closed(&w, &ReworkWindow::closed);
    const fs::path folder = home.path() / "CROS/ЛЕТО";
    w.Open("Cros", DocPick{ru("ЛЕТО"), ru("лето.12-"), folder / "лето.12-"}, QString::fromUtf8("Доработка кроссворда ЛЕТО.12-"));
    QCOMPARE(w.objectName(), QStringLiteral("frmRemake"));
    QVERIFY(w.isVisible());

    auto* list = Child<QListWidget>(w, "cmbRepeat");
    auto* word = Child<QLineEdit>(w, "editRemake");
    auto* definition = Child<QPlainTextEdit>(w, "memRemake");
    auto* suggestions = Child<QListWidget>(w, "lstDict");
    auto* grid = Child<ReworkGrid>(w, "imgRemake");
    QCOMPARE(list->count(), 4);
    // The trailing "-" on кам goes away once a definition is typed for it below; the status line
    // counts one word and two definitions still to do.
    QCOMPARE(list->item(1)->text(), Pad("кам") + QStringLiteral("1-"));
    QCOMPARE(word->text(), QString::fromUtf8("кот"));
    QVERIFY(Child<QPushButton>(w, "sbtnRepeat")->isVisibleTo(&w));
    QCOMPARE(Child<QLabel>(w, "stbForm2")->text(), QString::fromUtf8("Осталось : слов 1, значений 2"));

    // A click on the shared first cell after an across word takes the down word.
    const int cell = grid->CellSize();
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cell / 2, cell / 2));
    QCOMPARE(word->text(), QString::fromUtf8("кам"));
    QCOMPARE(Child<QLabel>(w, "stbForm0")->text(), QString::fromUtf8("По вертикали : 1"));
    // F5 on the list shows the repeats picture, and the click on the definition hides it again.
    QTest::keyClick(list, Qt::Key_F5);
    QVERIFY(Child<QWidget>(w, "imgRepeat")->isVisible());
    // Ctrl+F3 hands the whole puzzle to the word list window.
    std::vector<std::array<std::string, 3>> whole;
    // The hook replaces the window's own handover, so the test can capture the rows and compare
    // their count with WholeListRows.
    w.SetWholeListHook([&](const std::vector<std::array<std::string, 3>>& rows, const QString&) { whole = rows; });
    QTest::keyClick(list, Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(whole.size(), w.Core().WholeListRows().size());
    // Ctrl+F3 is a different command from F3, so it must not open the dictionary suggestions.
    QVERIFY(!Child<QWidget>(w, "lstDict")->isVisible()); // no suggestions asked for
    Screenshot(w, "rework-repeats.png");

    // The two questions come in this order, confirming the change and then the dictionary
    // addition, and both are answered Yes.
    dialogs.script.push_back({"Вы действительно хотите\rизменить значение слова?", kBtnYes, ""});
    dialogs.script.push_back({"Новое значение слова !\rДобавить в словарь?", kBtnYes, ""});
    QTest::mouseClick(definition->viewport(), Qt::LeftButton);
    QVERIFY(!Child<QWidget>(w, "imgRepeat")->isVisible());
    definition->setFocus();
    Type(definition, "горная порода");
    QTest::keyClick(definition, Qt::Key_Return);
    // The text was typed in lower case; after Return the definition is stored with a capital
    // letter.
    QCOMPARE(definition->toPlainText(), QString::fromUtf8("Горная порода"));
    QCOMPARE(list->item(1)->text(), Pad("кам") + QStringLiteral("1"));

    // Right arrow: the next number with an across word, the empty 3; F3 fills it from the dictionary.
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(word->text(), QString());
    QTest::keyClick(list, Qt::Key_F3);
    QVERIFY(suggestions->isVisible());
    // Only three of the four dict.3 words are offered for this slot.
    QCOMPARE(suggestions->count(), 3);
    // Moving the selection shows the selected word's definition in the status bar; here it is
    // мор's.
    QTest::keyClick(suggestions, Qt::Key_Down);
    QCOMPARE(Child<QLabel>(w, "stbForm2")->text(), QString::fromUtf8("Повальная болезнь"));
    QTest::keyClick(suggestions, Qt::Key_Return);
    QVERIFY(!suggestions->isVisible());
    // The row for мор has no trailing mark, because its definition came with it from the
    // dictionary.
    QCOMPARE(list->item(3)->text(), Pad("мор"));

    // Return on the list with every word and definition filled asks to save; Yes writes лето.12
    // without the "-", emits closed and hides the window.
    dialogs.script.push_back({"Кроссворд завершен !\rСохранить?", kBtnYes, ""});
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.isVisible());
    QVERIFY(!dialogs.unexpected);
    QVERIFY(dialogs.script.empty());
    // The saved file is CP1251; after conversion it holds a header line, then the words, then the
    // definitions, each line ending in CRLF.
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(ReadFileBytes(folder / "лето.12").value_or(""))),
             QString::fromUtf8("AS 3  3  2   2   \r\nкот\r\nа.у\r\nмор\r\n"
                               "Домашний зверь\r\nПовальная болезнь\r\nГорная порода\r\nПоездка\r\n"));

    // For the screenshot, a composed 12 x 12 crossword of the same folder.
    if (qEnvironmentVariable("VEZDAR_SCREENSHOTS").isEmpty()) return;
    // The same window object is reused for a second document; opening it replaces the first.
    home.Write("CROS/ЛЕТО/лето.02", ReadFileBytes(VEZDAR_CROSSWORD_FIXTURE).value_or(""));
    w.Open("Cros", DocPick{ru("ЛЕТО"), ru("лето.02"), folder / "лето.02"}, QString::fromUtf8("Доработка кроссворда ЛЕТО.02"));
    QVERIFY(w.isVisible());
    Screenshot(w, "rework.png");
    // A composed document opened without changes still counts as unsaved when closed, so the
    // abandon question is scripted.
    dialogs.script.push_back({"Кроссворд не сохранен !\rПрервать доработку кроссворда?", kBtnYes, ""});
    w.close();
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(ReworkWindowTest)
#include "ReworkWindowTest.moc"
