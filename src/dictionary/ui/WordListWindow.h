// The word list beside the dictionary window: the entries that Find and Mask collected, one row
// each (number, word — between apostrophes when quoted —, definition as stored), and the row count.
#pragma once

#include "dictionary/DictFile.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTableWidget;
class QToolButton;

namespace vez {

class WordListWindow : public QWidget {
    Q_OBJECT
  public:
    WordListWindow();

    // Replaces the rows (already in list order) and selects `selected` (-1: none).
    void SetRows(std::vector<TDictEntry> rows, int selected);
    void Select(int row);
    const std::vector<TDictEntry>& Rows() const { return rows_; }
    int Selected() const;

    QTableWidget* grid() const { return sgWord_; }
    QLabel* rowCount() const { return lblAllRow_; }
    QToolButton* pictureButton() const { return spdbtnPict_; }
    void SetPictureButtonVisible(bool on);

  Q_SIGNALS:
    void rowPicked(int row); // a click on a row
    void pictureLibraryRequested();
    void listClosed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    std::vector<TDictEntry> rows_;
    QTableWidget* sgWord_;
    QLabel* lblAllRow_;
    QToolButton* spdbtnPict_;
};

} // namespace vez
