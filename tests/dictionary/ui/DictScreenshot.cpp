// Shows the dictionary window on the program folder $VEZDAR_HOME with a found word, then with a
// mask list, and saves pictures of the screen; with "regroup" also the homonym window after a run
// (which rewrites that dictionary: use a copy); with "lists" also the homonyms of 4 letters and
// both distribution charts of the word list; with "pictures" the picture library window instead:
//   xvfb-run ./dict_screenshot OUT-PREFIX WORD MASK [regroup|lists|pictures]
#include "dictionary/DictCheck.h"
#include "dictionary/ui/DictionaryWindow.h"
#include "dictionary/ui/HomonymWindow.h"
#include "dictionary/ui/PictureLibraryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

using namespace vez;

namespace {
class SilentDialogs : public Dialogs {
  public:
    int ShowMsgBox(const MsgBoxRequest&, std::string*) override { return kBtnOK; }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    SilentDialogs dialogs;
    TDictStats stats;
    // The window stays open after the run (as after a failed check) so that it can be seen.
    DictionaryWindow w(DictionaryEnv{ProgramFolder(), dialogs, stats, {}, {}, [] { return false; }, nullptr});
    const bool regroup = argc > 4 && std::string(argv[4]) == "regroup";
    const bool lists = argc > 4 && std::string(argv[4]) == "lists";
    if (lists) ScanDictionary(ProgramFolder(), stats);
    const bool pictures = argc > 4 && std::string(argv[4]) == "pictures";
    w.move(40, 40);
    w.Open();
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    auto shot = [&](const char* suffix) {
        return w.screen()->grabWindow(0).save(prefix + QString::fromLatin1(suffix));
    };
    QTimer::singleShot(500, &w, [&] {
        w.wordField()->setText(QString::fromUtf8(argv[2]));
        w.Find();
        QTimer::singleShot(500, &w, [&] {
            bool ok = shot("-find.png");
            w.wordField()->setText(QString::fromUtf8(argv[3]));
            w.wordField()->setFocus();
            w.Mask();
            QTimer::singleShot(500, &w, [&, ok] {
                const bool masked = ok && shot("-mask.png");
                if (lists) {
                    w.wordList().ListHomonyms(4);
                    QTimer::singleShot(500, &w, [&, masked] {
                        const bool homonyms = masked && shot("-homonyms.png");
                        w.wordList().ShowDistribution();
                        QTimer::singleShot(500, &w, [&, homonyms] {
                            const bool alphabet = homonyms && shot("-alphabet.png");
                            w.wordList().ShowDistribution();
                            QTimer::singleShot(500, &w, [&, alphabet] {
                                app.exit(alphabet && shot("-length.png") ? 0 : 1);
                            });
                        });
                    });
                    return;
                }
                if (pictures) {
                    w.OpenPictureLibrary();
                    w.pictures().grid()->setCurrentCell(std::min(1, w.pictures().grid()->rowCount() - 1), 0);
                    w.pictures().scaleBar()->setValue(150);
                    QTimer::singleShot(800, &w, [&, masked] { app.exit(masked && shot("-pictures.png") ? 0 : 1); });
                    return;
                }
                if (!regroup) return app.exit(masked ? 0 : 1);
                w.OpenGrouping();
                w.homonyms().startButton()->click();
                QTimer::singleShot(500, &w, [&, masked] { app.exit(masked && shot("-regroup.png") ? 0 : 1); });
            });
        });
    });
    return app.exec();
}
