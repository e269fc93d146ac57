// The dictionary window: the word and definition fields, the quote toggle and the commands Add,
// Delete, Find and Mask, with the word list window beside it and the homonym window on demand.
// The window only gathers input and shows results; lookups and edits are the core's
// (DictLookup, DictEdit, DictRegroup).
#pragma once

#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"
#include "settings/Config.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QPushButton;

namespace vez {

class HomonymWindow;
class PictureLibraryWindow;
class WordListWindow;

struct DictionaryEnv {
    fs::path home;
    Dialogs& dialogs;
    TDictStats& stats;
    // The word field takes Russian letters only (the setting, read at each key); empty: always.
    std::function<bool()> onlyCyrillic;
    // The list that keeps deleted entries while a compose window is open; null otherwise.
    std::function<std::vector<std::string>*()> deletedEntries;
    // The dictionary check after a rewrite that changed the word total; true when it passed.
    std::function<bool()> recheck;
    // The form colours that the word list takes on "+" and "-"; null: it keeps its own.
    const Settings* settings = nullptr;
    // True in the crossword mode, where the picture library and its search are not offered.
    std::function<bool()> crosswordMode = {};
    // The picture editor setting (PictEditor).
    std::function<std::string()> pictEditor = {};
};

class DictionaryWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DictionaryWindow(DictionaryEnv env);
    ~DictionaryWindow() override;

    // Enters the dictionary mode: the word list beside, this window shown, the word field focused.
    void Open();

    void Find();
    void Mask();
    void Add();
    void Delete();
    void OpenGrouping(); // Ctrl+Alt+W
    void OpenPictureLibrary();
    void AddPicturesWithoutWords(); // Ctrl+Alt+R

    bool Quoted() const { return quoted_; }
    void SetQuoted(bool on);

    QLineEdit* wordField() const { return editWord_; }
    QPlainTextEdit* definitionField() const { return memWord_; }
    QToolButton* quoteButton() const { return sbDictMark_; }
    QPushButton* addButton() const { return sbDictAdd_; }
    QPushButton* deleteButton() const { return sbDictDel_; }
    QPushButton* findButton() const { return sbDictFind_; }
    QPushButton* maskButton() const { return sbDictMask_; }
    WordListWindow& wordList() const { return *frmWord_; }
    HomonymWindow& homonyms() const { return *frmSortDict_; }
    PictureLibraryWindow& pictures() const { return *frmPict_; }

  Q_SIGNALS:
    void closed();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    std::string WordText(bool selectionFirst) const; // Windows-1251
    std::string DefinitionText(bool selectionFirst) const;
    void SetWordText(const std::string& cp1251);
    void SetDefinitionText(const std::string& cp1251);
    void ShowRows(std::vector<TDictEntry> rows, const std::string& word);
    void RefreshWord(const std::string& word);
    void ShowRowInFields(int row);
    void ShowWaitingList();
    void FilterWord();
    void UpdateCounts();
    std::vector<std::string>* Deleted() const;
    bool OnlyCyrillic() const { return !env_.onlyCyrillic || env_.onlyCyrillic(); }
    bool CrosswordMode() const { return env_.crosswordMode && env_.crosswordMode(); }

    DictionaryEnv env_;
    bool quoted_ = false;
    bool maskOnDefinition_ = false; // which field had the focus last
    std::unique_ptr<WordListWindow> frmWord_;
    std::unique_ptr<HomonymWindow> frmSortDict_;
    std::unique_ptr<PictureLibraryWindow> frmPict_;
    QLabel* lblWord_;
    QLabel* lblMem_;
    QLineEdit* editWord_;
    QPlainTextEdit* memWord_;
    QToolButton* sbDictMark_;
    QPushButton* sbDictAdd_;
    QPushButton* sbDictDel_;
    QPushButton* sbDictFind_;
    QPushButton* sbDictMask_;
};

} // namespace vez
