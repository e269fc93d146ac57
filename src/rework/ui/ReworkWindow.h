// The rework window: the grid of a stored puzzle, its word list with repeat counts, the word and
// definition fields, the dictionary suggestions and the repeats table. It shows a `Rework` and
// forwards keys and clicks to it. Not modal; the main window hides while it is open.
#pragma once

#include "platform/Busy.h"
#include "rework/Rework.h"
#include "settings/Config.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vez {

// The grid with the selected word drawn inverted.
class ReworkGrid : public QWidget {
    Q_OBJECT
  public:
    ReworkGrid(const Rework& rework, const Settings& settings, QWidget* parent);
    int CellSize() const { return cell_; }
    void Fit();

  Q_SIGNALS:
    void cellClicked(int col, int row);
    void rightClicked(QPoint globalPos);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    const Rework& rework_;
    const Settings& settings_;
    int cell_ = 24;
};

// The documents of the folder holding the current word, 11 x 11 cells.
class RepeatTableView : public QWidget {
  public:
    RepeatTableView(const Settings& settings, QWidget* parent);
    void Show(const RepeatTable& table);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override { hide(); }

  private:
    const Settings& settings_;
    RepeatTable table_;
};

// The scanword preview: the current definition fitted, as the scanword picture fits it, into the
// cell of pictures 30, 60, 80 and 100 per cent of the screen wide.
class DefinitionPreview : public QWidget {
  public:
    DefinitionPreview(const Rework& rework, const Settings& settings, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const Rework& rework_;
    const Settings& settings_;
};

class ReworkWindow : public QWidget {
    Q_OBJECT
  public:
    ReworkWindow(const fs::path& home, const Settings& settings, Dialogs& dialogs, TDictStats& stats, Busy& busy,
                 QWidget* parent = nullptr);
    ~ReworkWindow() override;

    // Opens the picked document of the mode `kind` under the caption `title`; the window shows
    // itself even when the opening failed (empty), as the user then closes it.
    void Open(const std::string& kind, const DocPick& pick, const QString& title);
    // F9: the settings window of the mode (crosswords when true); the grid is repainted after it.
    void SetSettingsHook(std::function<void(bool cros)> hook) { settingsHook_ = std::move(hook); }
    // Ctrl+F3: the whole puzzle as a table, shown modally by the word list window (rows as
    // Rework::WholeListRows gives them, the caption the document's name).
    using WholeListHook = std::function<void(const std::vector<std::array<std::string, 3>>& rows, const QString& caption)>;
    void SetWholeListHook(WholeListHook hook) { wholeListHook_ = std::move(hook); }
    void ShowWholeList();
    Rework& Core() { return core_; }

  Q_SIGNALS:
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void SelectWord(WordRef ref);
    void FillList();
    void UpdateRow(WordRef ref);
    void UpdateStatus();
    void UpdateWordLabel();
    void UpdateDefinitionLabel();
    void EnterWord();
    void EnterDefinition();
    void DeleteWord();
    void ShowSuggestions();
    void TakeSuggestion();
    void HideSuggestions();
    void ShowRepeats();
    void ClearDocument();
    void SaveDocument();
    void OpenSettings();
    void TogglePreview();
    void UpdatePreview();
    bool ListKey(QKeyEvent* e);
    bool WordKey(QKeyEvent* e);

    const Settings& settings_;
    Busy& busy_;
    Rework core_;
    std::vector<Suggestion> suggestions_;
    std::function<void(bool)> settingsHook_;
    WholeListHook wholeListHook_;
    bool closeAsked_ = false; // the save closed the window: no close question
    bool filling_ = false;    // the fields are being filled from the selection

    ReworkGrid* imgRemake_;
    QToolButton* spbtnRemakeWord_;
    QLineEdit* editRemake_;
    QLabel* lblRemakeDetWord_;
    QPlainTextEdit* memRemake_;
    QListWidget* cmbRepeat_;
    QListWidget* lstDict_;
    QPushButton* sbtnRepeat_;
    RepeatTableView* imgRepeat_;
    QToolButton* sbtnPreview_;
    DefinitionPreview* frmText_;
    QLabel* stbPanels_[3];
    QMenu* pmRemake_;
};

} // namespace vez
