// The live preview of the settings windows: a small sample puzzle drawn by the pictures' own layout
// and drawing code with the settings in memory, redrawn after every change.
#pragma once

#include "app/ui/SettingsPages.h"

#include <QLabel>

namespace vez {

class SettingsPreview : public QLabel {
    Q_OBJECT
  public:
    SettingsPreview(PreviewKind kind, const Settings& settings, QWidget* parent = nullptr);
    // Redraws once the current event is over (several changes in a row draw once).
    void Schedule();
    // Draws now; false when the sample could not be laid out with these settings.
    bool Render();

  private:
    PreviewKind kind_;
    const Settings& settings_;
    bool pending_ = false;
};

} // namespace vez
