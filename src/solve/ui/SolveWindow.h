// The solve window: the empty grid of a stored puzzle, the selected word's definition and the
// answer field. Its decisions are SolveSession's; it draws the session and forwards input.
#pragma once

#include "model/DocLibrary.h"
#include "platform/Dialogs.h"
#include "platform/SoundPlayer.h"
#include "settings/Config.h"
#include "solve/SolveSession.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vez {

struct SolveEnv {
    fs::path home;
    const Settings& settings;
    Dialogs& dialogs;
    Sounds& sounds;
    SoundPlayer& player; // says whether sounds are on
    std::function<std::string()> crosKind;
};

class SolveWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SolveWindow(SolveEnv env, QWidget* parent = nullptr);
    ~SolveWindow() override;

    // Loads the picked document and shows the window; a document that cannot be loaded is
    // reported and the window closes again. False then.
    bool Open(const DocPick& pick, const QString& title);

    // F9 and the right mouse button: the settings window of the mode; the grid is drawn again after.
    std::function<void()> openSettings;

    const SolveSession* Session() const { return session_.get(); }
    QLineEdit* answerField() const { return editSolve_; }
    QPlainTextEdit* definitionField() const { return memSolve_; }
    QWidget* gridImage() const;
    QLabel* panel(int i) const { return panels_[i - 1]; }
    // The top-left pixel of a cell in the grid image.
    QPoint CellOrigin(int col, int row) const;

  Q_SIGNALS:
    void closed();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    class Grid;
    friend class Grid;

    bool Cros() const { return env_.crosKind() == "Cros"; }
    void ApplySettings();
    void ShowSelection();
    void EnterAnswer();
    void AfterSolved(AnswerResult r);
    void HintWord();
    void TestCompletion();
    void OpenSettings();
    void Clear();

    SolveEnv env_;
    std::unique_ptr<SolveSession> session_;
    int cell_ = 20;
    bool finishing_ = false;
    Grid* imgSolve_;
    QLabel* lblSolve_;
    QLabel* lblMean_;
    QLineEdit* editSolve_;
    QPlainTextEdit* memSolve_;
    QLabel* panels_[3];
};

} // namespace vez
