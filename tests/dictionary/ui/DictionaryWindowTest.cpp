// The dictionary window driven as a user drives it: Find, Mask on either field, Add and Delete
// through the keys, the list of words waiting for a definition and the homonym rewrite.
#include "dictionary/DictCheck.h"
#include "dictionary/ui/DictionaryWindow.h"
#include "dictionary/ui/HomonymWindow.h"
#include "dictionary/ui/PictureLibraryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <deque>

using namespace vez;

namespace {

// Answers from a queue (Cancel when empty) and keeps the texts in UTF-8.
class ScriptDialogs : public Dialogs {
  public:
    std::deque<int> answers;
    QStringList texts;
    int ShowMsgBox(const MsgBoxRequest& req, std::string*) override {
        texts << QString::fromStdString(Cp1251ToUtf8(req.text));
        if (answers.empty()) return kBtnCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

struct Fixture {
    test::TempHome home;
    ScriptDialogs dialogs;
    TDictStats stats;
    std::vector<std::string> deleted;
    bool composeOpen = false;
    bool crossword = false;
    int rechecks = 0;
    std::unique_ptr<DictionaryWindow> w;
    Fixture() {
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        home.Write("DICT/dict.3", ru("кот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\nток\r\nТечение\r\n"));
        home.Write("DICT/dict.4", ru("река\r\nБольшая вода\r\nёлка\r\nДерево\r\n"));
        ScanDictionary(home.path(), stats);
        w = std::make_unique<DictionaryWindow>(DictionaryEnv{
            home.path(), dialogs, stats, {},
            [this]() -> std::vector<std::string>* { return composeOpen ? &deleted : nullptr; },
            [this] {
                ++rechecks;
                return true;
            },
            nullptr, [this] { return crossword; }});
        w->Open();
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w.get());
    }
    bool active = false;
    std::string File(int n) { return Cp1251ToUtf8(ReadFileBytes(DictPath(home.path(), n)).value_or("<missing>")); }
    QStringList Words() {
        QStringList out;
        auto* g = w->wordList().grid();
        for (int i = 0; i < g->rowCount(); ++i) out << g->item(i, 1)->text() + QLatin1Char('|') + g->item(i, 2)->text();
        return out;
    }
    // Typing, one key event per character (QTest's key clicks know ASCII only).
    void Type(QWidget* field, const char* utf8) {
        field->setFocus();
        for (const QChar c : Q(utf8)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }
};

} // namespace

class DictionaryWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void namesAndOpening();
    void findMergesAndFillsTheFields();
    void maskOnWordsAndOnDefinitions();
    void addAndDeleteThroughTheWindow();
    void wordsWaitingForADefinition();
    void homonymRewrite();
    void pictureLibraryAndPicturesWithoutWords();
};

void DictionaryWindowTest::namesAndOpening() {
    Fixture f;
    QVERIFY(f.active);
    QCOMPARE(f.w->objectName(), Q("frmDict"));
    QCOMPARE(f.w->windowTitle(), Q("Словарь"));
    for (const char* name : {"editWord", "memWord", "sbDictMark", "sbDictAdd", "sbDictDel", "sbDictFind", "sbDictMask"})
        QVERIFY2(f.w->findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(f.w->addButton()->text(), Q("&Добавить"));
    QCOMPARE(f.w->maskButton()->text(), Q(" &Маска"));
    QVERIFY(f.w->wordList().isVisible());
    QCOMPARE(f.w->wordList().objectName(), Q("frmWord"));
    QVERIFY(f.w->wordList().findChild<QTableWidget*>(Q("sgWord")));

    // Typed letters are lowered; other characters are refused with a message; a quote toggles the mode.
    f.Type(f.w->wordField(), "КоТ");
    QCOMPARE(f.w->wordField()->text(), Q("кот"));
    f.Type(f.w->wordField(), "1");
    QCOMPARE(f.w->wordField()->text(), Q("кот"));
    QCOMPARE(f.dialogs.texts.last(), Q("Это не буква кириллицы"));
    f.Type(f.w->wordField(), "\"");
    QVERIFY(f.w->Quoted());
    QCOMPARE(f.w->findChild<QLabel*>(Q("lblWord"))->text(), Q("\"Слово\""));
    QCOMPARE(f.w->wordField()->text(), Q("кот"));

    // Closing leaves the mode with the list.
    QSignalSpy closed(f.w.get(), &DictionaryWindow::closed);
    QTest::keyClick(f.w.get(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.w->wordList().isVisible());
}

void DictionaryWindowTest::findMergesAndFillsTheFields() {
    Fixture f;
    f.Type(f.w->wordField(), "кот");
    QTest::keyClick(f.w->wordField(), Qt::Key_Return);
    QCOMPARE(f.Words(), (QStringList{Q("кот|Мурлыка"), Q("'кот'|Зверь ")}));
    QCOMPARE(f.w->definitionField()->toPlainText(), Q("Мурлыка"));
    QCOMPARE(f.w->wordList().windowTitle(), Q("Слово : кот"));
    QCOMPARE(f.w->wordList().rowCount()->text(), Q("Строк - 2"));
    QVERIFY(!f.w->Quoted());

    // A second word joins the list; a click on a row fills the fields, quote mode included.
    f.w->wordField()->setText(Q("ток"));
    f.w->Find();
    QCOMPARE(f.Words(), (QStringList{Q("кот|Мурлыка"), Q("'кот'|Зверь "), Q("ток|Течение")}));
    QCOMPARE(f.w->wordList().Selected(), 2);
    Q_EMIT f.w->wordList().rowPicked(1);
    QVERIFY(f.w->Quoted());
    QCOMPARE(f.w->definitionField()->toPlainText(), Q("Зверь"));

    // One letter lists every word beginning with it; "ё" stands for "е".
    f.w->wordField()->setText(Q("к"));
    f.w->Find();
    QCOMPARE(f.Words(), (QStringList{Q("кот|Мурлыка"), Q("'кот'|Зверь ")}));
    QCOMPARE(f.w->wordList().windowTitle(), Q("Слова на букву  \"к\""));
    f.w->wordField()->setText(Q("ё"));
    f.w->Find();
    QCOMPARE(f.w->wordList().windowTitle(), Q("Слова на букву  \"е\""));
    QCOMPARE(f.Words(), QStringList());
    f.w->wordField()->setText(Q("ток"));
    f.w->Find();

    // An unknown word leaves the list as it was.
    f.w->wordField()->setText(Q("пес"));
    f.w->Find();
    QCOMPARE(f.dialogs.texts.last(), Q("В словаре НЕТ такого слова !"));
    QCOMPARE(f.Words(), QStringList{Q("ток|Течение")});
}

void DictionaryWindowTest::maskOnWordsAndOnDefinitions() {
    Fixture f;
    f.w->wordField()->setFocus();
    f.w->wordField()->setText(Q("о?"));
    f.w->Mask();
    QCOMPARE(f.Words(), (QStringList{Q("дом|Жилье"), Q("кот|Мурлыка"), Q("'кот'|Зверь "), Q("ток|Течение")}));
    QCOMPARE(f.w->wordList().windowTitle(), Q("Маска слова : о?"));

    f.w->wordField()->setText(Q("к"));
    f.w->Mask();
    QCOMPARE(f.dialogs.texts.last(), Q("Количество букв для поиска по\rмаске должно быть не менее 2-х !"));

    // The definition field is the target once it had the focus; a mask replaces the list.
    f.Type(f.w->definitionField(), "ВОДА");
    f.w->Mask();
    QCOMPARE(f.Words(), (QStringList{Q("река|Большая вода")}));
    QCOMPARE(f.w->wordList().windowTitle(), Q("Маска значения слова : ВОДА"));
}

void DictionaryWindowTest::addAndDeleteThroughTheWindow() {
    Fixture f;
    f.composeOpen = true;
    f.Type(f.w->wordField(), "кот");
    f.Type(f.w->definitionField(), "хищник  ,домашний");
    f.dialogs.answers = {kBtnYes};
    QTest::keyClick(f.w->definitionField(), Qt::Key_Return); // Enter in the definition: Add
    QCOMPARE(f.dialogs.texts.last(), Q("В словаре есть такое слово\rНо значения слов не совпадают.\rДобавить в словарь ?"));
    QCOMPARE(f.File(3), "кот\r\nХищник, домашний\r\nкот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\nток\r\nТечение\r\n");
    QCOMPARE(f.w->definitionField()->toPlainText(), Q("Хищник, домашний"));
    QCOMPARE(f.Words(), (QStringList{Q("кот|Мурлыка"), Q("кот|Хищник, домашний"), Q("'кот'|Зверь ")}));
    QCOMPARE(f.w->wordList().Selected(), 1);
    QCOMPARE(f.stats[51], 7u);

    // Delete the selected definition; the compose window gets to keep it.
    f.dialogs.answers = {kBtnYes};
    f.w->deleteButton()->click();
    QCOMPARE(f.dialogs.texts.last(), Q("Удалить слово из словаря ?"));
    QCOMPARE(f.File(3), "кот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\nток\r\nТечение\r\n");
    QCOMPARE(f.Words(), (QStringList{Q("кот|Мурлыка"), Q("'кот'|Зверь ")}));
    QCOMPARE(f.deleted.size(), size_t(1));
    QCOMPARE(f.stats[51], 6u);
}

void DictionaryWindowTest::wordsWaitingForADefinition() {
    Fixture f;
    f.w->wordField()->setText(Q("лев"));
    f.dialogs.answers = {kBtnYes};
    f.w->Add();
    QCOMPARE(f.File(1), "лев\r\n");
    f.w->definitionField()->setFocus();
    f.w->Mask(); // empty definition field: the waiting list
    HomonymWindow& list = f.w->homonyms();
    QVERIFY(list.isVisible());
    QVERIFY(list.WaitingMode());
    QCOMPARE(list.windowTitle(), Q("Слова без значений"));
    QCOMPARE(list.list()->count(), 1);

    // Giving the word a definition takes it off the list, which closes when empty.
    f.w->definitionField()->setPlainText(Q("Царь зверей"));
    f.dialogs.answers = {kBtnOK};
    f.w->Add();
    QVERIFY(!fs::exists(DictPath(f.home.path(), 1)));
    QVERIFY(!list.isVisible());
}

// Outside the crossword mode the word list offers the picture library, and Ctrl+Alt+R puts the
// names of pictures that are no dictionary word into the waiting list; in the crossword mode neither.
void DictionaryWindowTest::pictureLibraryAndPicturesWithoutWords() {
    Fixture f;
    f.home.Write("Pict/кот.jpg", "picture");
    f.home.Write("Pict/сом.jpg", "picture");
    f.crossword = true;
    f.w->Open();
    QVERIFY(!f.w->wordList().pictureButton()->isVisibleTo(&f.w->wordList()));
    QTest::keyClick(f.w.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(f.dialogs.texts.isEmpty());

    f.crossword = false;
    f.w->Open();
    QVERIFY(f.w->wordList().pictureButton()->isVisibleTo(&f.w->wordList()));
    f.dialogs.answers = {kBtnYes};
    QTest::keyClick(f.w.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.dialogs.texts,
             QStringList{Q("Найдено 1 картинок, которых нет в словаре.\r\nЗанести их в список слов без значений?")});
    QCOMPARE(f.File(1), "сом\r\n");

    f.w->wordList().pictureButton()->click();
    QVERIFY(f.w->pictures().isVisible());
    QCOMPARE(f.w->pictures().windowTitle(), Q("Картинки (2)"));
    // Closing the word list closes the library.
    f.w->wordList().hide();
    QVERIFY(!f.w->pictures().isVisible());
}

void DictionaryWindowTest::homonymRewrite() {
    Fixture f;
    QTest::keyClick(f.w.get(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    HomonymWindow& h = f.w->homonyms();
    QVERIFY(h.isVisible());
    QCOMPARE(h.objectName(), Q("frmSortDict"));
    QCOMPARE(h.windowTitle(), Q("Группировка омонимов"));
    f.dialogs.answers = {kBtnOK, kBtnOK, kBtnOK};
    h.startButton()->click();
    QCOMPARE(f.File(3), "кот\r\nЗверь \r\nкот\r\nМурлыка\r\nдом\r\nЖилье\r\nток\r\nТечение\r\n");
    QCOMPARE(f.File(4), "река\r\nБольшая вода\r\nелка\r\nДерево\r\n");
    // "ёлка" became "елка" without merging: the word total is the same, so no new check; closed.
    QCOMPARE(f.rechecks, 0);
    QVERIFY(!h.isVisible());

    // With ёлка and елка both there, the total shrinks and the dictionary is checked again.
    f.home.Write("DICT/dict.4", ru("ёлка\r\nДерево\r\nелка\r\nЕль\r\n"));
    f.stats.Clear();
    ScanDictionary(f.home.path(), f.stats);
    f.w->OpenGrouping();
    f.dialogs.answers = {kBtnOK, kBtnOK, kBtnOK};
    h.startButton()->click();
    QCOMPARE(f.rechecks, 1);
}

QTEST_MAIN(DictionaryWindowTest)
#include "DictionaryWindowTest.moc"
