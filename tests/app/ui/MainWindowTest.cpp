/*
 * Qt tests of MainWindow, driven through the real start-up sequence. The Started fixture writes
 * the default settings file, lets a prepare callback place files in the program folder, builds the
 * window, and runs RunStartup with the window's own picture area size and picture loader.
 * StartupDone is called only when start-up ran. The tests find widgets and actions by object name,
 * and they check what was saved by reading the settings file back with LoadSettings.
 */
#include "app/ui/MainWindow.h"
#include "app/MainLogic.h"
#include "app/Startup.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <fstream>

using namespace vez;

namespace {

// Message boxes are answered from a queue, OK when it is empty.
struct OkDialogs : test::ScriptedDialogs {
    // With no queued answers, every message box is answered OK.
    OkDialogs() { fallback = kBtnOK; }
};

// A program folder with a settings file, started up as the program does.
struct Started {
    // Fields are declared in this order so the folder, the fakes and the state exist before logic
    // and the window use them.
    test::TempHome home;
    OkDialogs dialogs;
    test::FakeSounds sounds;
    test::FakeBusy busy;
    AppState state;
    MainLogic logic{state, dialogs, sounds, busy};
    // Created in the constructor, after prepare has written its files.
    std::unique_ptr<MainWindow> w;

    // `prepare` may change the folder before start-up runs.
    explicit Started(const std::function<void(const fs::path&)>& prepare = {}) {
        state.programFolder = home.path();
        // Without a settings file, start-up would end the program.
        WriteDefaultIni(state.IniPath());
        if (prepare) prepare(home.path());
        w = std::make_unique<MainWindow>(logic);
        // Size and loading go through the real window, so pictures are really decoded.
        const StartupEnv env{dialogs, sounds, std::chrono::system_clock::now(),
                             [this](const AppState& s) { return w->PictureAreaSize(s); },
                             [this](const fs::path& p) { return w->LoadPicture(p); }};
        started = RunStartup(state, env) == StartupOutcome::Run;
        if (started) w->StartupDone();
    }
    // Set to false before the constructor body runs, then overwritten by the constructor.
    bool started = false;

    template <class T> T* Find(const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
    // Key and mouse tests need the window to be active; returns whether it became active in time.
    bool ShowActive() {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }
};

// Writes a solid image of the given size, creating any missing folders; a failed save is recorded
// by QVERIFY, which returns from this helper.
void SavePicture(const fs::path& file, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    fs::create_directories(file.parent_path());
    QVERIFY(img.save(QString::fromStdString(file.string())));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The 3000 x 2000 picture fits, so start-up shows no message.
    void modeSwitchIsWrittenAndShownAtOnce() {
        Started s([](const fs::path& home) { SavePicture(home / "CROS/Vez.jpg", 3000, 2000); });
        QVERIFY(s.started);
        QVERIFY(s.dialogs.texts.empty());
        QVERIFY(s.ShowActive());
        auto* mmCros = s.Find<QMenu>("mmCros");
        QCOMPARE(mmCros->title(), QStringLiteral(" &Кроссворд "));

        // Switching the mode writes "Scan" to the settings file at once, and the menu title,
        // visible commands and print caption follow.
        s.Find<QAction>("mrScan")->trigger();
        QCOMPARE(QString::fromStdString(LoadSettings(s.state.IniPath()).Values.CrosScan),
                 QStringLiteral("Scan"));
        QCOMPARE(mmCros->title(), QStringLiteral(" С&канворд "));
        QVERIFY(!s.Find<QAction>("mmResh")->isVisible());
        QTRY_VERIFY(!s.Find<QToolButton>("tbtnResh")->isVisible()); // the tool bar lays out on its next pass
        QVERIFY(s.Find<QAction>("mrScan")->isChecked());
        QVERIFY(!s.Find<QAction>("mrCros")->isChecked());
        QCOMPARE(s.Find<QAction>("pmPrintCros")->text(), QStringLiteral("Сканворда"));

        s.Find<QAction>("mrCros")->trigger();
        QCOMPARE(QString::fromStdString(LoadSettings(s.state.IniPath()).Values.CrosScan),
                 QStringLiteral("Cros"));
        QTRY_VERIFY(s.Find<QToolButton>("tbtnResh")->isVisible());

        // With a composition open the mode stays as it is.
        s.state.composeOpen = true;
        s.w->Refresh();
        QVERIFY(!s.Find<QAction>("mrScan")->isEnabled());
        // The time display reads zero hours and zero minutes right after start-up.
        QCOMPARE(s.Find<QAction>("mmPassedTime")->text(), QStringLiteral("0ч 00м"));
    }

    // A picture that fits is shown; a 40 x 30 one, a text file named Vez.jpg and a missing file
    // each give their message and the gradient.
    void splashPictureIsDecodedOrReplacedByTheGradient() {
        const struct {
            const char* name;
            int width, height; // 0: not a picture at all
            const char* message;
            int state;
        } cases[] = {
            {"Vez.jpg", 3000, 2000, nullptr, kPictureShown},
            {"Vez.bmp", 40, 30, "Картинка мала для окна.\r\n(см. Справка/Разное/Заставка)", kPictureNone},
            {"Vez.jpg", 0, 0,
             "Неверный формат файла\r\nкартинки ..\\CROS\\Vez.*\r\n(см. Справка/Разное/Заставка)",
             kPictureNone},
            {nullptr, 0, 0, "Нет файла картинки ..\\CROS\\Vez.*\r\n(см. Справка / Разное / Заставка)",
             kPictureNone},
        };
        for (const auto& c : cases) {
            Started s([&](const fs::path& home) {
                if (!c.name) return;
                const fs::path file = home / "CROS" / c.name;
                if (c.width) {
                    SavePicture(file, c.width, c.height);
                } else {
                    fs::create_directories(file.parent_path());
                    // Text content, so the window's decoder has to reject the file.
                    std::ofstream(file) << "not a picture";
                }
            });
            QVERIFY(s.started);
            QCOMPARE(s.state.pictureState, c.state);
            QCOMPARE(s.dialogs.texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            QVERIFY(s.ShowActive());
            // Keep the picture for anyone who wants to look at the window.
            const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
            if (!dir.isEmpty()) s.w->grab().save(dir + QStringLiteral("/main-%1.png").arg(&c - cases));
        }
    }

    void keysSwitchTheToolBarAndAskBeforeExit() {
        Started s([](const fs::path& home) { SavePicture(home / "CROS/Vez.jpg", 3000, 2000); });
        QVERIFY(s.ShowActive());
        auto* bar = s.Find<QToolBar>("tlbrMain");
        QVERIFY(bar->isVisible());
        // F9 hides the tool bar and saves ShowPanelMenu as false; a right click on the picture
        // shows it again and saves true.
        QTest::keyClick(s.w.get(), Qt::Key_F9);
        QVERIFY(!bar->isVisible());
        QVERIFY(!LoadSettings(s.state.IniPath()).Values.ShowPanelMenu);
        QTest::mouseClick(s.Find<QWidget>("imgVez"), Qt::RightButton);
        QVERIFY(bar->isVisible());
        QVERIFY(LoadSettings(s.state.IniPath()).Values.ShowPanelMenu);

        // The first answer, Cancel, keeps the window open after Esc; the OK left in the queue is
        // used when mmExit is triggered, which then hides the window.
        s.dialogs.answers = {kBtnCancel, kBtnOK};
        QTest::keyClick(s.w.get(), Qt::Key_Escape);
        QCOMPARE(s.dialogs.texts, std::vector<std::string>{"Завершить программу?"});
        QVERIFY(s.w->isVisible());
        s.Find<QAction>("mmExit")->trigger();
        QVERIFY(!s.w->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
