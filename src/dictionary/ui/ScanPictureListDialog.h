// The scanword picture list: the words of a scanword that have a picture in the library, each with
// a tick box; the ticked ones are drawn as pictures in place of their definitions.
#pragma once

#include "dictionary/PictLibrary.h"

#include <QDialog>

class QListWidget;
class QLabel;
class QPushButton;

namespace vez {

class ScanPictureListDialog : public QDialog {
    Q_OBJECT
  public:
    ScanPictureListDialog(std::vector<PictScanItem>& items, const PictList& library, QWidget* parent = nullptr);
    // Shows the list modally; true after "O&K" (the items' ticks then say which pictures are drawn).
    static bool Choose(std::vector<PictScanItem>& items, const PictList& library, QWidget* parent = nullptr);

  private:
    void Recount();
    void ToggleAll();
    std::vector<PictScanItem>& items_;
    QListWidget* list_ = nullptr;
    QLabel* ticked_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* select_ = nullptr;
};

} // namespace vez
