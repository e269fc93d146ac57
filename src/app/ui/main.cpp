// The desktop program: start-up in its fixed order, then the main window until the user ends it.
//
//   vezdar                      the program
//   vezdar --quit-after-start   starts, shows the main window and ends (install checks)
//   vezdar --startup-bench      the same, printing the time to the shown main window and the memory
#include "app/ui/AppWindows.h"
#include "app/ui/MainWindow.h"
#include "app/ui/StartupProbe.h"
#include "widgets/MessageBoxDialog.h"
#include "platform/qt/QtBusy.h"
#include "platform/qt/QtSounds.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using namespace vez;
    const StartupProbe probe;
    bool quitAfterStart = false, bench = false;
    for (int i = 1; i < argc; ++i) {
        quitAfterStart |= std::strcmp(argv[i], "--quit-after-start") == 0;
        bench |= std::strcmp(argv[i], "--startup-bench") == 0;
    }
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/vezdar/icons/vezdar.svg")));

    AppState state;
    state.programFolder = ProgramFolder(argc > 0 ? argv[0] : nullptr);

    // The message box exists before anything can go wrong; it stays silent until the settings say
    // whether sounds are on.
    QtSounds sounds(state.programFolder);
    SoundPlayer player(sounds, false);
    MessageBoxDialog frmMsgBox(&player);
    QtBusy busy;

    AppWindows windows(state, frmMsgBox, sounds, player, busy);
    busy.SetProgressBar(windows.Main().progressBar());
    if (!windows.Start()) return 1;
    windows.Main().show();
    if (quitAfterStart || bench) {
        // Once the shown window has been painted: the moment a user could use it.
        QTimer::singleShot(0, &app, [&] {
            if (bench) std::printf("%s\n", probe.Report(state.programFolder).c_str());
            // Not quit(): that closes the main window, which asks whether to end the program.
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
