// Shows the dictionary window on the program folder $VEZDAR_HOME with a found word, then with a
// mask list, and saves pictures of the screen:
//   xvfb-run ./dict_screenshot OUT-PREFIX WORD MASK
#include "dictionary/DictCheck.h"
#include "dictionary/ui/DictionaryWindow.h"
#include "dictionary/ui/WordListWindow.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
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
    DictionaryWindow w(DictionaryEnv{ProgramFolder(), dialogs, stats, {}, {}, {}});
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
            QTimer::singleShot(500, &w, [&, ok] { app.exit(ok && shot("-mask.png") ? 0 : 1); });
        });
    });
    return app.exec();
}
