// The whole program's windows: F1 in every window, the help pages and their links, and every item
// of the main window's menus bound to a command.
#include "app/ui/AppWindows.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsWindow.h"
#include "platform/qt/QtBusy.h"
#include "support/TestSupport.h"
#include "widgets/MessageBoxDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QtTest>

using namespace vez;

namespace {

// The program as main() builds it, in a temporary program folder with the delivered settings.
struct Program {
    test::TempHome home;
    test::ScriptedDialogs dialogs;
    test::FakeSounds sounds;
    SoundPlayer player{sounds, false};
    QtBusy busy;
    AppState state;
    std::unique_ptr<AppWindows> windows;
    bool started = false;
    Program() {
        dialogs.fallback = kBtnOK;
        state.programFolder = home.path();
        WriteDefaultIni(state.IniPath());
        windows = std::make_unique<AppWindows>(state, dialogs, sounds, player, busy);
        started = windows->Start();
    }
};

// F1 delivered to `w` as a key press on it: the page the help window then shows.
QString PageAfterF1(Program& p, QWidget* w) {
    p.windows->Help().hide();
    QTest::keyClick(w, Qt::Key_F1);
    return p.windows->Help().isVisible() ? p.windows->Help().Page() : QString();
}

// Reads whether anything listens to an action's triggered signal (QObject keeps that to itself). The
// protected member is reached through a pointer to it, so the action is never cast to a type it is
// not (which the undefined-behaviour sanitizer reports).
struct ActionProbe : QAction {
    static constexpr auto kIsSignalConnected = &ActionProbe::isSignalConnected;
};

// The item opens a menu or runs a command.
bool Bound(QAction* a) {
    return a->menu() || (a->*ActionProbe::kIsSignalConnected)(QMetaMethod::fromSignal(&QAction::triggered));
}


} // namespace

class ShellTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every window the program builds, and the message box, has a help page of its own, and F1 in
    // it opens that page.
    void f1InEveryWindowOpensItsPage() {
        Program p;
        QVERIFY(p.started);
        MessageBoxDialog frmMsgBox(nullptr);
        QStringList seen;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isWindow() || !w->objectName().startsWith(QLatin1String("frm"))) continue;
            // In the help window itself F1 has nothing more to open.
            if (w == &p.windows->Help() || w == &p.windows->Help().About()) continue;
            const QString name = w->objectName();
            QVERIFY2(HelpPageExists(name), qPrintable(name));
            p.state.windowCode = wc::Main;
            QCOMPARE(PageAfterF1(p, w), name);
            seen << name;
        }
        for (const char* name : {"frmMain", "frmSet", "frmSetScan", "frmMsgBox", "frmRis", "frmDict", "frmView"})
            QVERIFY2(seen.contains(QLatin1String(name)), name);
    }

    // The crossword settings window's pages carry the window codes 110 … 160 and F1 opens the page
    // shown; the help window's own F1 does nothing, and the code returns when the window closes.
    void settingsPagesHaveTheirOwnHelp() {
        Program p;
        QVERIFY(p.started);
        SettingsWindow& set = p.windows->Set();
        QTimer::singleShot(0, &set, [&] {
            // However the checks end, the modal window closes.
            auto close = qScopeGuard([&] {
                p.windows->Help().hide();
                set.accept();
            });
            auto* pages = set.findChild<QTabWidget*>();
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                const int code = 110 + 10 * i;
                QCOMPARE(int(p.state.windowCode), code);
                QCOMPARE(PageAfterF1(p, pages->currentWidget()), QStringLiteral("frmSet-%1").arg(code));
            }
            QTest::keyClick(&p.windows->Help(), Qt::Key_F1);
            QCOMPARE(p.windows->Help().Page(), QStringLiteral("frmSet-160"));
        });
        p.state.windowCode = wc::Main;
        p.windows->Main().show();
        p.windows->Logic().Parameters();
        QCOMPARE(int(p.state.windowCode), int(wc::Main));
    }

    // Every link of every page leads to a page that exists.
    void everyHelpLinkLeadsToAPage() {
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
        const QStringList pages = HelpPages();
        QVERIFY(pages.contains(QStringLiteral("index")));
        QVERIFY(pages.contains(QStringLiteral("cli")));
        QVERIFY(pages.contains(QStringLiteral("misc")));
        for (const QString& page : pages) {
            const QString text = HelpPageText(page);
            for (auto it = href.globalMatch(text); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(target.endsWith(QLatin1String(".html")) && HelpPageExists(target.chopped(5)),
                         qPrintable(page + QStringLiteral(" -> ") + target));
            }
        }
        // The start-up messages about the splash picture send the user to this section.
        QVERIFY(HelpPageText(QStringLiteral("misc")).contains(QStringLiteral("id=\"splash\"")));
    }

    // Every item of the main window's menus and tool bar is bound to a command and enabled, except
    // where the rules say otherwise: the passed time is a caption, the japanese mode item is never
    // shown, and the mode items are disabled while a composition is open.
    void everyMainMenuItemIsBound() {
        Program p;
        QVERIFY(p.started);
        MainWindow& main = p.windows->Main();
        main.show();
        QList<QAction*> actions;
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            Q_EMIT m->aboutToShow();
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                actions << a;
                if (a->menu()) walk(a->menu());
            }
        };
        for (QMenuBar* bar : main.findChildren<QMenuBar*>())
            for (QAction* a : bar->actions()) {
                actions << a;
                if (a->menu()) walk(a->menu());
            }
        for (QToolButton* b : main.findChildren<QToolButton*>())
            if (b->menu()) walk(b->menu());
        QVERIFY(actions.size() > 20);
        for (QAction* a : actions) {
            const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
            QVERIFY2(Bound(a), qPrintable(name));
            if (name == QLatin1String("mmPassedTime")) {
                QVERIFY(!a->isEnabled());
            } else if (name == QLatin1String("mrJapan")) {
                QVERIFY(!a->isVisible());
            } else {
                QVERIFY2(a->isEnabled(), qPrintable(name));
            }
        }
        for (QToolButton* b : main.findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(&main)) continue;
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        }
        // The mode items follow the open composition.
        p.state.composeOpen = true;
        main.Refresh();
        for (const char* mode : {"mrCros", "mrScan"})
            QVERIFY(!main.findChild<QAction*>(QLatin1String(mode))->isEnabled());
    }

    // Pictures of the settings pages and the help window for the documentation, taken of the whole
    // screen (window manager frames included) when VEZDAR_SCREENSHOTS names a folder.
    void screenshots() {
        const QString dir = qEnvironmentVariable("VEZDAR_SCREENSHOTS");
        if (dir.isEmpty()) QSKIP("VEZDAR_SCREENSHOTS is not set");
        Program p;
        QVERIFY(p.started);
        p.windows->Main().show();
        auto shoot = [&](const QString& name) {
            QTest::qWait(700);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QLatin1Char('/') + name));
        };
        for (SettingsPages* w : {static_cast<SettingsPages*>(&p.windows->Set()),
                                 static_cast<SettingsPages*>(&p.windows->SetScan())}) {
            QTimer::singleShot(0, w, [&, w] {
                auto close = qScopeGuard([w] { w->accept(); });
                for (int i = 0; i < w->Pages()->count(); ++i) {
                    w->Pages()->setCurrentIndex(i);
                    shoot(QStringLiteral("settings-%1-%2.png").arg(w->objectName(), w->Pages()->widget(i)->objectName()));
                }
            });
            w->Open(&p.windows->Main());
        }
        p.windows->Help().ShowPage(QStringLiteral("frmSet-120"));
        shoot(QStringLiteral("help-settings-picture.png"));
        p.windows->Help().ShowPage(QStringLiteral("index"));
        shoot(QStringLiteral("help-contents.png"));
        p.windows->Help().About().show();
        shoot(QStringLiteral("about.png"));
    }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
