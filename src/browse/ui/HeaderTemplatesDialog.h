// The header template editor: a list of ready-made title texts under a tool bar. Modal; the
// browser reads the chosen text after it closed.
#pragma once

#include "browse/HeaderTemplates.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QToolButton;

namespace vez {

class HeaderTemplatesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HeaderTemplatesDialog(HeaderTemplates& templates, QWidget* parent = nullptr);

    // Shows the editor modally; the chosen text, or nothing when it was closed without a choice.
    std::string Choose();
    // The help window (the help subsystem sets it).
    void SetHelpHook(std::function<void()> hook) { help_ = std::move(hook); }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Fill();
    void ChooseAndClose();

    HeaderTemplates& templates_;
    std::function<void()> help_;
    QListWidget* lsbHeader_;
    QToolButton *tbtnAdd_, *tbtnDel_, *tbtnEdit_, *tbtnAddToHeader_, *tbtnHelp_;
};

} // namespace vez
