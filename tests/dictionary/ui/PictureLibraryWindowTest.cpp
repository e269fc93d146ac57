// The picture library window as a user drives it, and the scanword's picture choice: the list with a damaged, a huge and a foreign
// file among good pictures, scaling, the editor started once at a time, delete and rename from the
// list's menu, a picture gone from the folder, a name handed to the dictionary.
#include "dictionary/ui/PictureLibraryWindow.h"
#include "dictionary/ui/ScanPictureListDialog.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vez;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Encodes a real w x h picture filled with one colour into an in-memory buffer through Qt's JPEG
// writer, and returns the bytes for writing straight into the temporary home.
std::string Jpeg(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return data.toStdString();
}

// A baseline frame header claiming w x h, and nothing to decode behind it.
std::string JpegHeaderOnly(int w, int h) {
    // Height comes before width, each as two big-endian bytes. For example, 20000 = 0x4E20 gives
    // 0x4E then 0x20. Only the low 16 bits of each side survive.
    std::string s("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    for (int v : {h, w}) {
        s += static_cast<char>(v >> 8);
        s += static_cast<char>(v & 0xFF);
    }
    return s + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
}

// Reads one column top to bottom. Every row must hold an item in that column, because item() is
// dereferenced unchecked.
QStringList Column(QTableWidget* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, col)->text();
    return out;
}

// Finds the first row whose column-0 text equals the name exactly, or -1 when none does.
int RowOf(QTableWidget* g, const char* name) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == Q(name)) return r;
    return -1;
}

// The files are written before the window is built, so the window's listing already holds all
// five. Only кот (120x140) and дом (30x20) decode; бык, лес and сад are the ones the tests expect
// to be reported as damaged.
struct Fixture {
    test::TempHome home;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<PictureLibraryWindow> w;
    Fixture() {
        home.Write("Pict/кот.jpg", Jpeg(120, 140));
        home.Write("Pict/дом.jpg", Jpeg(30, 20));
        home.Write("Pict/бык.jpg", JpegHeaderOnly(20000, 20000)); // huge
        home.Write("Pict/лес.jpg", "this is text, not a picture");
        home.Write("Pict/сад.jpg", Jpeg(30, 20).substr(0, 40)); // cut short before its frame header
        w = std::make_unique<PictureLibraryWindow>(home.path(), dialogs);
        w->show();
    }
    // If QVERIFY fails here, it returns from Select only. The failure is recorded, but the calling
    // test runs on.
    void Select(const char* name) {
        const int row = RowOf(w->grid(), name);
        QVERIFY(row >= 0);
        w->grid()->setCurrentCell(row, 0);
    }
};

} // namespace

class PictureLibraryWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The title counts every file, the damaged ones included (5). The damaged ones are reported in
    // the size label, not by a dialog, which the last check confirms. A scale of 50 halves both
    // sides: 120x140 becomes 60x70.
    void listsEveryPictureAndShowsOnlyTheGoodOnes() {
        Fixture f;
        QCOMPARE(f.w->objectName(), QStringLiteral("frmPict"));
        QCOMPARE(f.w->windowTitle(), Q("Картинки (5)"));
        QCOMPARE(Column(f.w->grid(), 0), (QStringList{Q("бык"), Q("дом"), Q("кот"), Q("лес"), Q("сад")}));
        QCOMPARE(f.w->grid()->horizontalHeaderItem(1)->text(), Q("Байт"));
        for (const char* damaged : {"бык", "лес", "сад"}) {
            f.Select(damaged);
            QCOMPARE(f.w->sizeLabel()->text(), Q("Картинка повреждена"));
            QVERIFY(f.w->image()->pixmap().isNull());
        }
        f.Select("кот");
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("120x140"));
        QCOMPARE(f.w->scaleLabel()->text(), QStringLiteral("100%"));
        f.w->scaleBar()->setValue(50);
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("60x70"));
        QCOMPARE(f.w->scaleLabel()->text(), QStringLiteral("50%"));
        QCOMPARE(f.w->image()->pixmap().size(), QSize(60, 70));
        // Another picture starts at its natural size again.
        f.Select("дом");
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("30x20"));
        QCOMPARE(f.w->scaleBar()->value(), 100);
        QVERIFY(f.dialogs.shown.empty());
    }

    // The row stays in the grid because the listing was read before the file went. Only selecting
    // the row finds the file gone, and that raises the error dialog whose caption is stored in
    // CP1251.
    void aPictureGoneFromTheFolderIsReported() {
        Fixture f;
        fs::remove(f.home.path() / "Pict/дом.jpg");
        f.Select("дом");
        QCOMPARE(f.dialogs.texts, std::vector<std::string>{"Такой картинки нет!"});
        QCOMPARE(Cp1251ToUtf8(f.dialogs.shown[0].caption), std::string("Ошибка: дом"));
        QVERIFY(f.w->image()->pixmap().isNull());
    }

    // дом sits at row 1 of бык, дом, кот, лес, сад. After its deletion, row 1 holds кот, so кот
    // becomes current and its 120x140 size is shown.
    void deleteAndRenameFromTheMenu() {
        Fixture f;
        f.Select("дом");
        f.dialogs.script = {{"Удалить картинку?", kBtnOK, ""}};
        f.w->menu()->findChild<QAction*>(QStringLiteral("pmDelPict"))->trigger();
        QVERIFY(!fs::exists(f.home.path() / "Pict/дом.jpg"));
        QCOMPARE(f.w->windowTitle(), Q("Картинки (4)"));
        // The row at the same place is selected and shown.
        QCOMPARE(f.w->grid()->item(f.w->grid()->currentRow(), 0)->text(), Q("кот"));
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("120x140"));

        // F6 in the list: a refused name changes nothing, a taken one replaces that picture.
        f.dialogs.script = {{"Переименовать картинку", kBtnOK, "../кошка"}};
        // The queued Cancel is for the dialog that follows the refused "../кошка". The check after
        // the key shows that кот.jpg stays in place.
        f.dialogs.answers = {kBtnCancel};
        QTest::keyClick(f.w->grid(), Qt::Key_F6);
        QVERIFY(f.dialogs.script.empty());
        QVERIFY(fs::exists(f.home.path() / "Pict/кот.jpg"));
        // лес already exists, so кот's file takes its name. The list drops to бык, лес, сад, and
        // лес now shows кот's 120x140 size.
        f.dialogs.script = {{"Переименовать картинку", kBtnOK, "лес"}};
        QTest::keyClick(f.w->grid(), Qt::Key_F6);
        QVERIFY(!fs::exists(f.home.path() / "Pict/кот.jpg"));
        QCOMPARE(Column(f.w->grid(), 0), (QStringList{Q("бык"), Q("лес"), Q("сад")}));
        QCOMPARE(f.w->grid()->item(f.w->grid()->currentRow(), 0)->text(), Q("лес"));
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("120x140"));
        QVERIFY(!f.dialogs.unexpected);
    }

    // The setting "/bin/true --flag" is split into the program and its own arguments, and the
    // picture's full path is appended. While the editor runs, the byte column's header carries a
    // trailing space. The space goes once a click finds the editor ended, and the folder is then
    // read again.
    void theEditorRunsOnceAndItsPictureIsReadAgainAfterwards() {
        Fixture f;
        f.w->editorSetting = [] { return std::string("/bin/true --flag"); };
        std::vector<PictEditorCommand> started;
        // A child that stands for the editor: running until the test ends it.
        const pid_t editor = ::fork();
        // The child waits in pause() until the test's SIGKILL. _exit keeps it from running the
        // parent's exit handlers and destructors.
        if (editor == 0) {
            ::pause();
            ::_exit(0);
        }
        fs::path workDir;
        f.w->startEditor = [&](const PictEditorCommand& cmd, const fs::path& dir) {
            started.push_back(cmd);
            workDir = dir;
            // Returning the live child's pid lets the window see a running editor. That is why the
            // second EditPicture shows a message instead of starting another editor.
            return static_cast<long long>(editor);
        };
        f.Select("кот");
        f.w->EditPicture();
        QCOMPARE(started.size(), std::size_t(1));
        QCOMPARE(started[0].program, std::string("/bin/true"));
        QCOMPARE(workDir, f.home.path() / "Pict");
        QCOMPARE(started[0].arguments,
                 (std::vector<std::string>{"--flag", (f.home.path() / "Pict/кот.jpg").string()}));
        QCOMPARE(f.w->grid()->horizontalHeaderItem(1)->text(), Q("Байт "));
        f.w->EditPicture();
        QCOMPARE(started.size(), std::size_t(1));
        QCOMPARE(f.dialogs.texts,
                 std::vector<std::string>{"Окно PaintBrush уже открыто.\r\nЗакройте его и повторите попытку."});

        // The editor saved a new picture and ended: the next click reads the folder again.
        f.home.Write("Pict/кот.jpg", Jpeg(64, 48));
        ::kill(editor, SIGKILL);
        ::waitpid(editor, nullptr, 0);
        // The click goes to the viewport at the centre of the current row's first cell, as a real
        // mouse click on that row would.
        const int row = f.w->grid()->currentRow();
        QTest::mouseClick(f.w->grid()->viewport(), Qt::LeftButton, {},
                          f.w->grid()->visualItemRect(f.w->grid()->item(row, 0)).center());
        QCOMPARE(f.w->grid()->horizontalHeaderItem(1)->text(), Q("Байт"));
        QCOMPARE(f.w->sizeLabel()->text(), QStringLiteral("64x48"));
        QVERIFY(!f.w->Stale());
    }

    // The program name is not found, so startEditor is never reached. The message names the
    // program, and the header keeps no trailing space.
    void aMissingEditorIsNamed() {
        Fixture f;
        f.w->editorSetting = [] { return std::string("no-such-picture-editor"); };
        bool started = false;
        f.w->startEditor = [&](const PictEditorCommand&, const fs::path&) {
            started = true;
            return 1LL;
        };
        f.Select("кот");
        f.w->EditPicture();
        QVERIFY(!started);
        QCOMPARE(f.dialogs.texts.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.dialogs.texts[0]).contains(QStringLiteral("no-such-picture-editor")));
        QCOMPARE(f.w->grid()->horizontalHeaderItem(1)->text(), Q("Байт"));
    }

    // Return and Space each emit wordPicked once. The first emission carries the selected name.
    void enterHandsTheNameToTheDictionary() {
        Fixture f;
        QSignalSpy picked(f.w.get(), &PictureLibraryWindow::wordPicked);
        f.Select("кот");
        QTest::keyClick(f.w->grid(), Qt::Key_Return);
        QTest::keyClick(f.w->grid(), Qt::Key_Space);
        QCOMPARE(picked.count(), 2);
        QCOMPARE(picked[0][0].toString(), Q("кот"));
    }

    // A scanword whose across 3 and down 7 are both кот: two items, both ticked; the toggle clears
    // and ticks them all; a damaged picture gives no item.
    void theScanwordPictureChoice() {
        // кот appears twice and gives one item per occurrence. лес is damaged and мак is not in
        // the library, so neither gives an item. That leaves дом, кот, кот, sorted. The total
        // counts the library's two usable pictures.
        Fixture f;
        std::vector<PictScanItem> items =
            BuildScanPictureList({ru("кот"), ru("лес"), ru("дом"), ru("кот"), ru("мак")}, f.w->List());
        ScanPictureListDialog d(items, f.w->List());
        QCOMPARE(d.objectName(), QStringLiteral("frmPictScan"));
        QCOMPARE(d.windowTitle(), Q("Картинки сканворда"));
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lvPictScan"));
        auto* ticked = d.findChild<QLabel*>(QStringLiteral("sbPict0"));
        auto* total = d.findChild<QLabel*>(QStringLiteral("sbPict1"));
        auto* select = d.findChild<QPushButton*>(QStringLiteral("bbSelect"));
        QVERIFY(list && ticked && total && select);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), Q("дом"));
        QCOMPARE(list->item(2)->text(), Q("кот"));
        QCOMPARE(ticked->text(), Q("Картинок - 3"));
        QCOMPARE(total->text(), Q("Всего - 2")); // the usable pictures of the library
        QCOMPARE(select->text(), Q("Отмен&ить все"));
        select->click();
        QCOMPARE(ticked->text(), Q("Картинок - 0"));
        QCOMPARE(select->text(), Q("В&ыделить все"));
        // Ticking a list entry writes through to the items vector passed in by reference, and
        // items[1] matches list row 1.
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(ticked->text(), Q("Картинок - 1"));
        QCOMPARE(select->text(), Q("В&ыделить все"));
        QVERIFY(!items[0].ticked && items[1].ticked && !items[2].ticked);
        select->click();
        QCOMPARE(ticked->text(), Q("Картинок - 3"));
    }

    // A fresh home with no picture folder gives an empty list. Edit, delete and rename with
    // nothing selected then show no dialog at all.
    void anEmptyOrMissingFolderListsNothing() {
        test::TempHome home;
        test::ScriptedDialogs dialogs;
        PictureLibraryWindow w(home.path(), dialogs);
        QCOMPARE(w.windowTitle(), Q("Картинки (0)"));
        QCOMPARE(w.grid()->rowCount(), 0);
        w.EditPicture();
        w.DeletePicture();
        w.RenamePicture();
        QVERIFY(dialogs.shown.empty());
    }
};

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(PictureLibraryWindowTest)
#include "PictureLibraryWindowTest.moc"
