// The puzzle picker window: library folders on the left, the documents of the selected folder on
// the right. It shows PuzzlePicker's state and forwards clicks and keys; while the settings collect
// the answers list, the small answers list window stands beside it.
#pragma once

#include "app/PuzzlePicker.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vez {

// "Список ответов": the twelve rows of the answers list.
class AnswersListWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AnswersListWindow(QWidget* parent = nullptr);
    void Show(const AnswersList& list);

  private:
    QListWidget* lstAnswer_;
};

class PuzzlePickerDialog : public QDialog {
    Q_OBJECT
  public:
    PuzzlePickerDialog(PuzzlePicker& picker, QWidget* parent = nullptr);
    ~PuzzlePickerDialog() override;

    // Opens modally with this title for the window code in AppState; the picked document, or
    // nullopt when the user cancelled or nothing could be picked.
    std::optional<DocPick> Pick(const QString& title);

    PuzzlePicker& Core() { return picker_; }
    AnswersListWindow& AnswersWindow() { return *frmEdit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

  private:
    void FillFolders();
    void FillDocs();
    void TryPick();
    void ToggleAnswer(int row);
    void PlaceAnswersWindow();

    PuzzlePicker& picker_;
    std::optional<DocPick> result_;
    bool filling_ = false;

    QLabel* lblName_;
    QLabel* lblNumber_;
    QListWidget* lstbxName_;
    QListWidget* lstbxNumber_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
    QPushButton* btnClear_;
    QPushButton* btnFont_;
    QGroupBox* gbPrint_;
    QRadioButton* rbtnAlbum_;
    QRadioButton* rbtnPortret_;
    AnswersListWindow* frmEdit_;
};

} // namespace vez
