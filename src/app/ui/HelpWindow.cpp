/*
 * Holds the help pages compiled into the resources and the windows that show them. HelpPageFor
 * turns a window's objectName and the current window code into a page name, falling back to the
 * contents page. HelpWindow shows that page in a text browser and keeps page_ in step with links
 * the user follows. HelpKey filters F1 from every window, finds the window it was meant for and
 * asks HelpWindow to turn to that window's page.
 */
#include "app/ui/HelpWindow.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vez {

namespace {

// Resource folder that holds the pages; it is also the text browser's search path, so relative
// links between pages resolve inside it.
const QString kHelpRoot = QStringLiteral(":/vezdar/help/");
const QString kContents = QStringLiteral("index");

// Maps a bare page name to its resource path, for example "frmMain" to
// ":/vezdar/help/frmMain.html".
QString PagePath(const QString& page) { return kHelpRoot + page + QStringLiteral(".html"); }

} // namespace

// An empty name is rejected before any lookup, so a window without an objectName falls back to the
// contents page.
bool HelpPageExists(const QString& page) { return !page.isEmpty() && QFile::exists(PagePath(page)); }

QStringList HelpPages() {
    QStringList pages;
    // Sorted by name; chopped(5) strips the ".html" suffix, so the list holds the same bare names
    // that PagePath expects.
    for (const QString& f : QDir(kHelpRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages << f.chopped(5);
    return pages;
}

QString HelpPageText(const QString& page) {
    QFile f(PagePath(page));
    // A missing page or one that cannot be opened yields an empty string, not an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString HelpPageFor(const QString& windowName, std::uint8_t windowCode) {
    // The settings pages carry their own window codes; their help follows the page shown.
    if (windowName == QLatin1String("frmSet") && windowCode >= 110 && windowCode <= 160) {
        // For example, frmSet with window code 120 tries "frmSet-120"; if that page does not
        // exist, the plain "frmSet" page is tried next, and then the contents page.
        const QString page = windowName + QLatin1Char('-') + QString::number(windowCode);
        if (HelpPageExists(page)) return page;
    }
    return HelpPageExists(windowName) ? windowName : kContents;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(U("О программе"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/vezdar/icons/vezdar.svg")).pixmap(64, 64));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(U("<h2>Программа \"Вездар\"</h2>"
                              "<p>Составление кроссвордов и сканвордов на русском языке.</p>"
                              "<p>Версия %1<br>Qt %2</p>"
                              "<p>Справка: F1 в любом окне.</p>")
                                .arg(QStringLiteral(VEZDAR_VERSION), QString::fromLatin1(qVersion())));
    text->setObjectName(QStringLiteral("lblAbout"));
    top->addWidget(text, 1);
    layout->addLayout(top);
    auto* ok = new QPushButton(U("О&К"));
    ok->setObjectName(QStringLiteral("bbOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(U("Справка"));
    // Application-modal, but ShowPage uses show() rather than exec(), so the caller returns at
    // once while the other windows stay blocked.
    setWindowModality(Qt::ApplicationModal);
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    memHelp_ = new QTextBrowser(this);
    memHelp_->setObjectName(QStringLiteral("memHelp"));
    memHelp_->setOpenLinks(true);
    memHelp_->setSearchPaths({kHelpRoot});
    layout->addWidget(memHelp_);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(U("&Содержание"));
    contents->setObjectName(QStringLiteral("bbContents"));
    auto* about = new QPushButton(U("&О программе"));
    about->setObjectName(QStringLiteral("bbAbout"));
    auto* close = new QPushButton(U("&Закрыть"));
    close->setObjectName(QStringLiteral("bbClose"));
    buttons->addWidget(contents);
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    about_ = new AboutDialog(this);
    // Clicking the contents button goes through ShowPage like any other request, so page_ and
    // raising the window stay consistent.
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kContents); });
    connect(about, &QPushButton::clicked, about_, &QDialog::open);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Links followed inside the browser change the source without passing through ShowPage; this
    // keeps page_ equal to the page actually on screen, as a bare name without ".html".
    connect(memHelp_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        QString name = url.fileName();
        if (name.endsWith(QLatin1String(".html"))) name.chop(5);
        page_ = name;
    });
}

void HelpWindow::ShowPage(const QString& page) {
    const QString shown = HelpPageExists(page) ? page : kContents;
    // Turns the ":/…" resource path into a "qrc:/vezdar/help/…" URL, which QTextBrowser can load.
    memHelp_->setSource(QUrl(QStringLiteral("qrc") + PagePath(shown)));
    page_ = shown;
    // A window that is already visible is only raised and focused, so its size and position stay
    // as the user left them.
    if (!isVisible()) show();
    raise();
    activateWindow();
}

HelpKey::HelpKey(HelpWindow& help, const AppState& state, QObject* parent)
    : QObject(parent), help_(help), state_(state) {}

void HelpKey::ShowFor(const QWidget* window) {
    // With no window given and none active, the name is empty and the contents page is shown.
    if (!window) window = QApplication::activeWindow();
    // In the help window (or its about box) F1 has nothing more to open.
    if (window && (window == &help_ || window == &help_.About())) return;
    help_.ShowPage(HelpPageFor(window ? window->objectName() : QString(), state_.windowCode));
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Only these two event types can carry F1; everything else passes through to the normal
    // handling untouched.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return QObject::eventFilter(watched, event);
    // Claimed as an ordinary key, so that no window's own F1 shortcut runs as well; the key press
    // that follows opens the help once.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Held-down F1 is swallowed without reopening the help for every repeat.
    if (key->isAutoRepeat()) return true;
    // Keys go to the active window, so the window of the receiver is the one whose help is wanted.
    const QWidget* window = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() : nullptr;
    // Non-widget receivers have no window, so the modal widget is tried before the plain active
    // window.
    if (!window) window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    ShowFor(window);
    return true;
}

} // namespace vez
