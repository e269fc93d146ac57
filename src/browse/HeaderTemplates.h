// The header templates: ready-made title texts kept in the configuration file (section
// TextHeader, keys TextHeader1, TextHeader2, …) that the document browser appends to a title field.
// The first line is protected. Adding writes the new key at once and deleting rewrites the whole
// section; editing changes only the list held for the run (a later deletion writes it).
#pragma once

#include "platform/Dialogs.h"
#include "platform/Files.h"

#include <string>
#include <vector>

namespace vez {

class HeaderTemplates {
  public:
    HeaderTemplates(fs::path iniPath, Dialogs& dialogs) : ini_(std::move(iniPath)), dialogs_(dialogs) {}

    // Loads the list (once, at start-up).
    void Load();
    const std::vector<std::string>& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    void Select(int index);

    // Showing the editor: the first line selected, no choice made.
    void Show();
    // The commands; each asks what it needs through the dialogs and returns true when the list
    // changed.
    bool Add();
    bool Delete();
    bool Edit();
    // Closing by choosing the selected line.
    void Choose() { chosen_ = selected_ >= 0; }
    bool Chosen() const { return chosen_; }
    // The text the browser appends to its field: the chosen line, or nothing.
    std::string ChosenText() const { return chosen_ && selected_ >= 0 ? lines_[selected_] : std::string(); }

  private:
    fs::path ini_;
    Dialogs& dialogs_;
    std::vector<std::string> lines_;
    int selected_ = -1;
    bool chosen_ = false;
};

} // namespace vez
