// The solve window driven by keys and clicks: wrong and right answers, moving, a hint, the rating.
// With VEZDAR_SCREENSHOTS naming a folder, a picture of the window half solved is saved there.
#include "solve/ui/SolveWindow.h"

#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace vez;
using vez::test::FakeSounds;
using vez::test::ScriptedDialogs;
using vez::test::TempHome;

namespace {

// к о т      1 across "кот", 1 down "кат", 2 down "тук", 3 across "ток"
// а . у
// т о к
const char* kDoc = "AS 3  3  2   2   \r\nкот\r\nа.у\r\nток\r\nдомашний зверь\r\nэлектрический ...\r\n"
                   "заплечных дел мастер\r\nстук\r\n";

struct Fixture {
    TempHome home;
    Settings settings;
    ScriptedDialogs dialogs;
    FakeSounds sounds;
    SoundPlayer player{sounds, true};
    std::string kind = "Cros";
    SolveWindow window{SolveEnv{home.path(), settings, dialogs, sounds, player, [this] { return kind; }}};

    DocPick Pick(const std::string& utf8Text) {
        DocPick p{ru("ЛЕТО"), ru("лето.05"), home.Write("CROS/ЛЕТО/лето.05", ru(utf8Text))};
        return p;
    }
};

// Russian letters, typed one key at a time (QTest::keyClicks knows only ASCII).
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString Panel(const SolveWindow& w, int i) { return w.panel(i)->text(); }

void Shot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace

class SolveWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void solvesWithAWrongAnswerAHintAndEndsWithTheRating();
    void damagedDocumentIsReportedAndTheWindowCloses();
};

void SolveWindowTest::solvesWithAWrongAnswerAHintAndEndsWithTheRating() {
    Fixture f;
    QSignalSpy closed(&f.window, &SolveWindow::closed);
    QVERIFY(f.window.Open(f.Pick(kDoc), U("Разгадываем кроссворд ЛЕТО.05")));
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.window.objectName(), QStringLiteral("frmSolve"));
    QCOMPARE(Panel(f.window, 1), U("По горизонтали : 1"));
    QCOMPARE(Panel(f.window, 2), U("Осталось : 4"));
    QCOMPARE(Panel(f.window, 3), U("Всего слов : 4"));
    QCOMPARE(f.window.definitionField()->toPlainText(), U("домашний зверь"));

    // A wrong word of full length waits for Enter, which says so and empties the field.
    QLineEdit* answer = f.window.answerField();
    Type(answer, U("КИТ"));
    QCOMPARE(answer->text(), U("кит"));
    QVERIFY(f.dialogs.texts.empty());
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(f.dialogs.texts.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[0]), U("Неверно !"));
    QCOMPARE(ToQ(f.dialogs.shown[0].caption), U("кит"));
    QVERIFY(answer->text().isEmpty());

    // The right word is taken as its last letter is typed; the definition field gets the focus.
    Type(answer, U("котик"));
    QCOMPARE(Panel(f.window, 2), U("Осталось : 3"));
    QVERIFY(f.window.Session()->IsSolved({1, true}));
    QVERIFY(f.window.definitionField()->toPlainText().isEmpty());

    // Right moves to 3 across; F3 reveals it for a hint.
    QPlainTextEdit* def = f.window.definitionField();
    QTest::keyClick(def, Qt::Key_Right);
    QCOMPARE(Panel(f.window, 1), U("По горизонтали : 3"));
    QTest::keyClick(def, Qt::Key_F3);
    QCOMPARE(answer->text(), U("ток"));
    QCOMPARE(f.window.Session()->Hints(), 1);
    QCOMPARE(Panel(f.window, 2), U("Осталось : 2"));

    // A click on the cell of 2 down selects it; letters typed on the definition go into the answer.
    const QPoint inCell = f.window.CellOrigin(3, 2) + QPoint(4, 4);
    QTest::mouseClick(f.window.gridImage(), Qt::LeftButton, {}, inCell);
    QCOMPARE(Panel(f.window, 1), U("По вертикали : 2"));
    QCOMPARE(def->toPlainText(), U("стук"));
    Type(def, U("тук"));
    QCOMPARE(Panel(f.window, 2), U("Осталось : 1"));
    QVERIFY(f.dialogs.texts.size() == 1 && f.sounds.played.empty());

    // The last word by hint: 2 hints of 4 words rate "Неплохо", with its sound played to the end.
    QTest::keyClick(def, Qt::Key_Up);
    QCOMPARE(Panel(f.window, 1), U("По вертикали : 1"));
    QTest::keyClick(def, Qt::Key_F3);
    QCOMPARE(f.dialogs.texts.size(), size_t(2));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[1]), U("Неплохо!\r\nНо нужно повышать\r\nсвой словарный запас."));
    QCOMPARE(ToQ(f.dialogs.shown[1].caption), U("Кроссворд ЛЕТО.05 разгадан !"));
    QCOMPARE(f.sounds.played.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.sounds.played[0].first), QStringLiteral("Bad.wav"));
    QVERIFY(f.sounds.played[0].second == PlayMode::ToEnd);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.window.Session() == nullptr);

    // The picture for the docs: a composed crossword with a few words solved, one of them by hint.
    if (qEnvironmentVariableIsEmpty("VEZDAR_SCREENSHOTS")) return;
    const auto text = ReadFileBytes(fs::path(VEZDAR_SOURCE_DIR) / "tests/app/ui_road/data/crossword-12x12.cp1251");
    QVERIFY(text.has_value());
    QVERIFY(f.window.Open(f.Pick(Cp1251ToUtf8(*text)), U("Разгадываем кроссворд ЛЕТО.05")));
    Type(answer, U("амбар"));
    QTest::keyClick(def, Qt::Key_Right);
    QTest::keyClick(def, Qt::Key_F3);
    QTest::keyClick(def, Qt::Key_Down);
    QTest::keyClick(def, Qt::Key_Down);
    QTest::qWait(300);
    Shot(f.window, "solve-window.png");
    f.window.close();
}

void SolveWindowTest::damagedDocumentIsReportedAndTheWindowCloses() {
    Fixture f;
    QSignalSpy closed(&f.window, &SolveWindow::closed);
    QVERIFY(!f.window.Open(f.Pick("AS 3  3  2   2   \r\nкот\r\nа."), U("Разгадываем")));
    QCOMPARE(f.dialogs.texts.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.dialogs.texts[0]), U("Закройте программу !"));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.window.isVisible());
}

QTEST_MAIN(SolveWindowTest)
#include "SolveWindowTest.moc"
