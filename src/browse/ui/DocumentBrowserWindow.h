// The document browser window: a library folder's numbers 0 … 99 in a grid, the preview of the
// chosen document, its two titles, and deleting documents and folders. Not modal; the main window
// hides while it is open.
#pragma once

#include "browse/DocBrowser.h"
#include "browse/HeaderTemplates.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QMenu;

namespace vez {

class HeaderTemplatesDialog;

// The grid preview of one document.
class DocPreview : public QWidget {
  public:
    DocPreview(const Settings& settings, QWidget* parent);
    void Show(const DocHeaderInfo* doc, bool scan);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const Settings& settings_;
    DocHeaderInfo doc_;
    bool shown_ = false, scan_ = false;
};

class DocumentBrowserWindow : public QWidget {
    Q_OBJECT
  public:
    DocumentBrowserWindow(const fs::path& home, const Settings& settings, Dialogs& dialogs,
                          HeaderTemplates& templates, QWidget* parent = nullptr);
    ~DocumentBrowserWindow() override;

    // Shows the window for the kind ("Cros" or another mode) with its caption.
    void Open(const std::string& kind, const QString& title);
    // Another window stored a new document in `folder` (Windows-1251): the folder list is read again.
    void Refresh(const std::string& folder);
    // F9: the settings window of the kind (crosswords when true); the browser opens again after it.
    void SetSettingsHook(std::function<void(bool cros)> hook) { settingsHook_ = std::move(hook); }

    DocBrowser& Core() { return core_; }
    HeaderTemplatesDialog& Templates() { return *frmHeader_; }

  Q_SIGNALS:
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Opening();
    void ShowGrid();
    void ShowCurrent();
    void ClearCurrent();
    void WriteTitles();
    void AppendTemplate(QLineEdit* field);
    void Settings9();
    void SelectCell(int n);
    int CellAt(int row, int col) const { return row * 10 + col; }

    const Settings& settings_;
    Dialogs& dialogs_;
    DocBrowser core_;
    BrowserTexts texts_;
    std::function<void(bool)> settingsHook_;
    HeaderTemplatesDialog* frmHeader_;

    QLabel *lblDir_, *lblNumView_, *lblViewCS_, *lblViewAnswer_;
    QComboBox* cmbDir_;
    QTableWidget* sgrView_;
    QLineEdit *editViewCS_, *editViewAnswer_;
    QPushButton *bbDelFile_, *bbDelFolder_, *bbRenameFolder_;
    DocPreview* imgViewCros_;
    QStatusBar* stbForm_;
    QLabel *panelSize_, *panelCount_, *panelName_;
};

} // namespace vez
