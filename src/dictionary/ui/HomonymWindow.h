// The homonym window: the rewrite of the dictionary that gathers homonyms (with its progress list
// and start button), and, with the start panel hidden, the list of words waiting for a definition.
#pragma once

#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace vez {

class HomonymWindow : public QWidget {
    Q_OBJECT
  public:
    HomonymWindow(fs::path home, Dialogs& dialogs);

    // After a complete rewrite: when the word total changed, the dictionary must be checked again.
    // Returns false when that check failed (the window then stays open).
    std::function<bool(std::uint32_t distinct)> afterRegroup;

    void ShowGrouping();
    // The list of words waiting for a definition, `select` chosen (else the first line).
    void ShowWaiting(const std::vector<std::string>& words, const std::string& select);
    bool WaitingMode() const { return waiting_; }
    void Start(); // the start button

    QListWidget* list() const { return lstDict_; }
    QPushButton* startButton() const { return sbtnDict_; }

  Q_SIGNALS:
    void wordPicked(const QString& word); // double click in the waiting list
    void switchFocus();                   // Ctrl+Tab

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void DeleteWaiting();

    fs::path home_;
    Dialogs& dialogs_;
    bool waiting_ = false;
    QListWidget* lstDict_;
    QLabel* lblDict_;
    QWidget* pnlStart_;
    QPushButton* sbtnDict_;
};

} // namespace vez
