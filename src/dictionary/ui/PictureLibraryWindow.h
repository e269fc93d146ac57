// The picture library window: the pictures of Pict with their sizes, the selected one shown at a
// chosen scale, the external editor, delete and rename from the list's menu. Listing, the damaged
// check, the commands and their messages are the core's (dictionary/PictLibrary).
#pragma once

#include "dictionary/PictLibrary.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QTableWidget;
class QToolButton;

namespace vez {

class PictureLibraryWindow : public QWidget {
    Q_OBJECT
  public:
    PictureLibraryWindow(fs::path home, Dialogs& dialogs, QWidget* parent = nullptr);

    // Starts the editor on a file (tests replace it); returns the started process's id, or 0 when
    // it could not be started. By default QProcess::startDetached, never through a shell.
    std::function<long long(const PictEditorCommand& cmd, const fs::path& workDir)> startEditor;
    // The PictEditor setting, read at each edit.
    std::function<std::string()> editorSetting;

    void ReadPictureList();
    void ShowPicture();
    void EditPicture();
    void DeletePicture();
    void RenamePicture();
    void SetScale(int percent);

    const PictList& List() const { return list_; }
    bool Stale() const { return stale_; }
    QTableWidget* grid() const { return sgPict_; }
    QLabel* image() const { return imgPict_; }
    QLabel* sizeLabel() const { return lblSWxH_; }
    QLabel* scaleLabel() const { return lblSize_; }
    QSlider* scaleBar() const { return trkbSize_; }
    QMenu* menu() const { return pmPict_; }

  Q_SIGNALS:
    // Enter, Space or a double click on a row: the dictionary window looks the name up.
    void wordPicked(const QString& name);
    void closed();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    const PictEntry* Selected() const;
    bool EditorRunning() const;
    void ShowScaled();

    fs::path home_;
    Dialogs& dialogs_;
    PictList list_;
    bool stale_ = false;
    long long editorPid_ = 0;
    QImage natural_; // the selected picture as loaded; null when none is shown
    QTableWidget* sgPict_;
    QLabel* imgPict_;
    QScrollArea* scroll_;
    QWidget* pnlTool1_;
    QLabel* lblSWxH_;
    QSlider* trkbSize_;
    QLabel* lblSize_;
    QToolButton* spdbtnEdit_;
    QMenu* pmPict_;
};

} // namespace vez
