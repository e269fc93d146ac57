// The help window (frmHelp) and the application-wide F1: the Russian help pages are compiled into the
// program (resources/help, one page per window, named after the window's objectName, plus the
// command line and "Разное"), and F1 in any window opens the page of the window that is active,
// chosen by its objectName and, for the settings pages, the window code.
#pragma once

#include "app/AppState.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class QTextBrowser;

namespace vez {

// The page for a window: its objectName, or the page of the settings page shown (window code 110 …
// 160); the contents page for a window without a page of its own.
QString HelpPageFor(const QString& windowName, std::uint8_t windowCode);
bool HelpPageExists(const QString& page);
// Every page compiled in (without ".html").
QStringList HelpPages();
// The text of a page (UTF-8 HTML); empty when there is none.
QString HelpPageText(const QString& page);

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `page` (the contents for an unknown one); modal over every other window, without
    // blocking the caller. A window already open only turns to the page.
    void ShowPage(const QString& page);
    QString Page() const { return page_; }
    AboutDialog& About() { return *about_; }

  private:
    QTextBrowser* memHelp_;
    AboutDialog* about_;
    QString page_;
};

// F1 anywhere: the help window at the page of the active window. One filter on the application, so
// that every window, also those built later, gets it without a shortcut of its own.
class HelpKey : public QObject {
    Q_OBJECT
  public:
    HelpKey(HelpWindow& help, const AppState& state, QObject* parent = nullptr);
    // The help for this window (also the help buttons of the windows).
    void ShowFor(const QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    HelpWindow& help_;
    const AppState& state_;
};

} // namespace vez
