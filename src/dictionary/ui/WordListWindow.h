// The word list beside the dictionary window: the entries that Find and Mask collected, or the
// window's own lists (by letter, by length, homonyms), one row each (number, word — between
// apostrophes when quoted —, definition as stored) and the row count; or, behind the word total
// button, the dictionary's distribution by length or by first letter drawn as a bar chart.
#pragma once

#include "dictionary/DictCheck.h"
#include "dictionary/DictFile.h"
#include "platform/Dialogs.h"
#include "settings/Config.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <array>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vez {

struct WordListEnv {
    fs::path home;
    Dialogs* dialogs = nullptr;
    const TDictStats* stats = nullptr;
    // The dictionary window's word and definition fields (Windows-1251): the row to select after a
    // list is the one of that word.
    std::function<std::pair<std::string, std::string>()> fields;
    // ColorFormFonText and ColorFormText for the list on "+" and "-"; null: its palette stays.
    const Settings* settings = nullptr;
};

class WordListWindow : public QWidget {
    Q_OBJECT
  public:
    explicit WordListWindow(WordListEnv env = {});

    // Replaces the rows (already in list order) and selects `selected` (-1: none); the list is shown.
    void SetRows(std::vector<TDictEntry> rows, int selected);
    // A table that is not a list of entries (the whole puzzle of the rework window): shown modally
    // with the tool panel hidden, until the user closes it; picking a row does nothing there. The
    // window is then empty again.
    void ShowTable(const std::vector<std::array<std::string, 3>>& rows, const QString& caption);
    void Select(int row);
    const std::vector<TDictEntry>& Rows() const { return rows_; }
    int Selected() const;

    // The window's own lists; a missing file is reported and leaves the list as it was.
    void ListByLetter(unsigned char letter);
    void ListByLength(int n);
    void ListHomonyms(int n);

    // Switches to the other distribution (the first call after start shows the alphabet).
    void ShowDistribution();
    void BackToList();
    bool PictureShown() const;
    // After a homonym grouping the length distribution is to come next: the kind is set to −1.
    void SetDistributionKind(int kind) { distributionKind_ = kind; }
    int DistributionKind() const { return distributionKind_; }
    // The word total on its button, and the shown distribution drawn again.
    void RefreshStats();
    QColor BarColour() const { return barColour_; }
    int FontStep() const { return fontStep_; }

    // The colour dialog of "/" on a distribution, the font dialog of "/" on the list; empty
    // answer: cancelled. Set by tests; the program uses Qt's dialogs.
    std::function<std::optional<QColor>(const QColor&)> chooseColour;
    std::function<std::optional<QFont>(const QFont&)> chooseFont;

    QTableWidget* grid() const { return sgWord_; }
    QLabel* rowCount() const { return lblAllRow_; }
    QWidget* picture() const;
    QPushButton* wordSumButton() const { return bbtnWordSum_; }
    // The picture library button; shown by the dictionary window when the library is available.
    QToolButton* pictureButton() const { return spdbtnPict_; }
    void SetPictureButtonVisible(bool on);

  Q_SIGNALS:
    void rowPicked(int row); // a click on a row, Enter, Space or a double click
    void switchFocus();      // Ctrl+Tab: to the dictionary window
    void closed();           // closed by the user (Esc, right button in the list, close button)
    void pictureLibraryRequested();
    void listClosed();       // hidden for any reason but a minimised desktop

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    class Chart;
    friend class Chart;

    void ShowList(std::vector<TDictEntry> rows, const std::string& caption);
    bool GridKey(QKeyEvent* k);
    void ApplyGridFont(const QFont& f);
    void FitToChart();
    void Reset();

    WordListEnv env_;
    std::vector<TDictEntry> rows_;
    QWidget* pnlWord_;
    QPushButton* bbtnAlphabet_;
    QPushButton* bbtnLength_;
    QPushButton* bbtnOmonim_;
    QPushButton* bbtnWordSum_;
    QToolButton* spdbtnPict_;
    QMenu* pmAlphabet_;
    QMenu* pmLength_;
    QTableWidget* sgWord_;
    QLabel* lblAllRow_;
    Chart* imgWord_;
    bool homonymMode_ = false;
    int distributionKind_ = +1;
    QString savedCaption_;
    QColor barColour_{0, 128, 0};
    int fontStep_ = 1;
};

} // namespace vez
