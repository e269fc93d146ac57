// The document browser window and the header template editor, driven by keys and clicks.
#include "browse/ui/DocumentBrowserWindow.h"
#include "browse/ui/HeaderTemplatesDialog.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <fstream>

using namespace vez;

namespace {

// Answers messages from a queue (answer, typed input) and keeps their texts (UTF-8).
class ScriptedDialogs : public Dialogs {
  public:
    // Records each message text as UTF-8. With the queue empty it answers 0 and leaves input
    // alone. Otherwise it pops the next answer and writes its typed text, converted with ru, into
    // input.
    int ShowMsgBox(const MsgBoxRequest& req, std::string* input) override {
        texts.push_back(Cp1251ToUtf8(req.text));
        if (answers.empty()) return 0;
        auto [answer, typed] = answers.front();
        answers.pop_front();
        if (input) *input = ru(typed);
        return answer;
    }
    // Answers a test queues before the action that shows the message, one for each message.
    std::deque<std::pair<int, std::string>> answers;
    // Every message text shown, so a test can check the last one or check that none was shown.
    std::vector<std::string> texts;
};

struct Home {
    // Declaration order matters: members are built in this order, so path reads dir after dir
    // exists and templates gets path and dialogs ready.
    QTemporaryDir dir;
    fs::path path{dir.path().toStdString()};
    Settings settings;
    ScriptedDialogs dialogs;
    HeaderTemplates templates{path / kIniFileName, dialogs};
    void Write(const fs::path& rel, const std::string& cp1251) {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel, std::ios::binary) << cp1251;
    }
    std::string Read(const fs::path& rel) { return ReadFileBytes(path / rel).value_or(""); }
    Home() {
        // The ini file holds the two header templates that the editor test picks from; Load reads
        // them into templates.
        WriteDefaultIni(path / kIniFileName);
        WriteHeaderTemplates(path / kIniFileName, {ru("Первый"), ru("№2")});
        templates.Load();
        // The header line of зима.01 carries the titles "Снег|Ответы" joined by a bar. зима.02- is
        // an incomplete document, and ЛЕТО is a second folder for the combo box.
        Write("CROS/ЗИМА/зима.01", ru("AS 3  2  1   1   Снег|Ответы\r\nабв\r\nа.б\r\nx\r\ny\r\n"));
        Write("CROS/ЗИМА/зима.02-", "AS.3  2  1   1   \r\n***\r\n*.*\r\n.\r\n.\r\n");
        Write("CROS/ЗИМА/зима.03", "AS 3  2  1   1   \r\nабв\r\nа.б\r\nx\r\ny\r\n");
        Write("CROS/ЛЕТО/лето.01", "AS 3  2  1   1   \r\nабв\r\nа.б\r\nx\r\ny\r\n");
    }
};

template <typename T> T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    // qFatal stops the run, so a renamed widget fails loudly instead of through a null pointer.
    if (!c) qFatal("no child %s", name);
    return c;
}

QString Cell(QWidget& w, int n) {
    // Cell n sits at row n / 10 and column n % 10; for example, n = 23 is row 2, column 3.
    return Child<QTableWidget>(w, "sgrView")->item(n / 10, n % 10)->text();
}

} // namespace

class DocumentBrowserWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensListsAndShowsTheCurrentDocument();
    void enterWritesTitlesAndBarIsIgnored();
    void deleteRenumbersAndEscCloses();
    void templatesAreAppendedFromTheEditor();
};

void DocumentBrowserWindowTest::opensListsAndShowsTheCurrentDocument() {
    Home h;
    DocumentBrowserWindow w(h.path, h.settings, h.dialogs, h.templates);
    w.Open("Cros", QStringLiteral("Просмотр кроссвордов"));
    QCOMPARE(w.objectName(), QStringLiteral("frmView"));
    QCOMPARE(Child<QComboBox>(w, "cmbDir")->count(), 2);
    QCOMPARE(Child<QComboBox>(w, "cmbDir")->currentText(), QStringLiteral("ЗИМА"));
    QCOMPARE(Child<QLabel>(w, "lblDir")->text(), QStringLiteral("Имя кроссворда"));
    QCOMPARE(Child<QLabel>(w, "lblViewAnswer")->text(), QStringLiteral("ОТВЕТЫ НА КРОССВОРД"));
    // 01 is complete (" *"), 02- is incomplete (" #"), and 04 has no document.
    QCOMPARE(Cell(w, 1), QStringLiteral(" *"));
    QCOMPARE(Cell(w, 2), QStringLiteral(" #"));
    QCOMPARE(Cell(w, 4), QString());
    QCOMPARE(Child<QLineEdit>(w, "editViewCS")->text(), QStringLiteral("Снег"));
    QCOMPARE(Child<QLineEdit>(w, "editViewAnswer")->text(), QStringLiteral("Ответы"));
    QCOMPARE(Child<QLabel>(w, "lblNumView")->text(), QStringLiteral("01"));
    // Right moves to the next number; its empty titles take the default (№ and the number).
    QTest::keyClick(Child<QTableWidget>(w, "sgrView"), Qt::Key_Right);
    QCOMPARE(Child<QLabel>(w, "lblNumView")->text(), QStringLiteral("02"));
    QCOMPARE(Child<QLineEdit>(w, "editViewCS")->text(), QStringLiteral("№02-"));
    // A document stored by the compose window shows at once.
    h.Write("CROS/ЗИМА/зима.04-", "AS.3  2  1   1   \r\n***\r\n*.*\r\n.\r\n.\r\n");
    w.Refresh(ru("ЗИМА"));
    QCOMPARE(Cell(w, 4), QStringLiteral(" #"));
    // Another folder.
    Child<QComboBox>(w, "cmbDir")->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand.
    Q_EMIT Child<QComboBox>(w, "cmbDir")->activated(1);
    QCOMPARE(Cell(w, 2), QString());
    QCOMPARE(Cell(w, 1), QStringLiteral(" *"));
    QVERIFY(h.dialogs.texts.empty());
}

void DocumentBrowserWindowTest::enterWritesTitlesAndBarIsIgnored() {
    Home h;
    DocumentBrowserWindow w(h.path, h.settings, h.dialogs, h.templates);
    w.Open("Cros", QStringLiteral("Просмотр кроссвордов"));
    auto* title = Child<QLineEdit>(w, "editViewCS");
    title->setText(QStringLiteral("Ёлка"));
    // The typed bar is not accepted, since a bar separates the two titles in the header line.
    QTest::keyClicks(title, QStringLiteral("|2"));
    QCOMPARE(title->text(), QStringLiteral("Ёлка2"));
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(Cp1251ToUtf8(h.Read("CROS/ЗИМА/зима.01")),
             std::string("AS 3  2  1   1   Ёлка2|Ответы\r\nабв\r\nа.б\r\nx\r\ny\r\n"));
}

void DocumentBrowserWindowTest::deleteRenumbersAndEscCloses() {
    Home h;
    DocumentBrowserWindow w(h.path, h.settings, h.dialogs, h.templates);
    QSignalSpy closed(&w, &DocumentBrowserWindow::closed);
    w.Open("Cros", QStringLiteral("Просмотр кроссвордов"));
    // A Yes answer to the delete question is queued before the click.
    h.dialogs.answers.push_back({kBtnYes, ""});
    Child<QPushButton>(w, "bbDelFile")->click();
    QCOMPARE(h.dialogs.texts.back(), std::string("Вы действительно хотите\rудалить кроссворд ?"));
    // The delete of 01 moved 02- to 01- and 03 to 02, leaving 03 empty.
    QCOMPARE(Cell(w, 1), QStringLiteral(" #"));
    QCOMPARE(Cell(w, 2), QStringLiteral(" *"));
    QCOMPARE(Cell(w, 3), QString());
    QVERIFY(fs::exists(h.path / "CROS/ЗИМА/зима.01-"));
    // OK with "весна" typed: the folder becomes ВЕСНА, and the document at 02 is named весна.02.
    h.dialogs.answers.push_back({kBtnOK, "весна"});
    Child<QPushButton>(w, "bbRenameFolder")->click();
    QCOMPARE(Child<QComboBox>(w, "cmbDir")->currentText(), QStringLiteral("ВЕСНА"));
    QVERIFY(fs::exists(h.path / "CROS/ВЕСНА/весна.02"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
}

void DocumentBrowserWindowTest::templatesAreAppendedFromTheEditor() {
    Home h;
    DocumentBrowserWindow w(h.path, h.settings, h.dialogs, h.templates);
    w.Open("Cros", QStringLiteral("Просмотр кроссвордов"));
    auto* answers = Child<QLineEdit>(w, "editViewAnswer");
    // Queued before F4 so it runs once the editor opened by F4 is waiting for keys. Down moves to
    // the second template, "№2", and Return picks it.
    QTimer::singleShot(0, &w, [&] {
        auto& editor = w.Templates();
        QCOMPARE(editor.objectName(), QStringLiteral("frmHeader"));
        auto* list = Child<QListWidget>(editor, "lsbHeader");
        QCOMPARE(list->count(), 2);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(answers, Qt::Key_F4);
    // The chosen template is appended to the existing title, not put in its place.
    QCOMPARE(answers->text(), QStringLiteral("Ответы№2"));
    // Esc closes the editor without a choice: nothing appended.
    QTimer::singleShot(
        0, &w, [&] { QTest::keyClick(Child<QListWidget>(w.Templates(), "lsbHeader"), Qt::Key_Escape); });
    QTest::keyClick(answers, Qt::Key_F4);
    QCOMPARE(answers->text(), QStringLiteral("Ответы№2"));
}

QTEST_MAIN(DocumentBrowserWindowTest)
#include "DocumentBrowserWindowTest.moc"
