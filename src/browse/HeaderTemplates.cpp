/*
 * Commands of the template editor over the list loaded from the configuration file. Load and Show
 * select the first line, or -1 when the list is empty; Select ignores an index outside the list.
 * Add, Delete and Edit do nothing while no line is selected and ask through the dialogs. Add
 * writes only its new line, Delete rewrites the whole list, and Edit changes only the list held in
 * memory.
 */
#include "browse/HeaderTemplates.h"

#include "platform/Text.h"
#include "settings/Config.h"

namespace vez {

void HeaderTemplates::Load() {
    lines_ = LoadHeaderTemplates(ini_);
    selected_ = lines_.empty() ? -1 : 0;
}

void HeaderTemplates::Select(int index) {
    if (index >= 0 && index < static_cast<int>(lines_.size())) selected_ = index;
}

void HeaderTemplates::Show() {
    selected_ = lines_.empty() ? -1 : 0;
    chosen_ = false;
}

bool HeaderTemplates::Add() {
    if (selected_ < 0) return false;
    std::string text;
    if (dialogs_.ShowMsgBox(
            {ru("Ввести текст заголовка"), ru("Добавление в список"), 14, kFocusInput, kIconNone}, &text) !=
            kBtnOK ||
        text.empty())
        return false;
    lines_.push_back(text);
    // The key number is the new size, so a line added after three gets number 4.
    WriteHeaderTemplate(ini_, static_cast<int>(lines_.size()), text);
    return true;
}

bool HeaderTemplates::Delete() {
    if (selected_ < 0) return false;
    if (selected_ == 0) {
        dialogs_.Show(ru("Первая строка неудаляема!"), ru("Предупреждение!"), kBtnOK, kBtnOK, kIconWarn);
        return false;
    }
    if (dialogs_.Show(ru("Вы действительно хотите удалить строку?"), "", 10, kBtnNo, kIconWarn) != kBtnYes)
        return false;
    lines_.erase(lines_.begin() + selected_);
    // The selection moves to the line above the deleted one.
    --selected_;
    WriteHeaderTemplates(ini_, lines_);
    return true;
}

bool HeaderTemplates::Edit() {
    if (selected_ < 0) return false;
    if (selected_ == 0) {
        dialogs_.Show(ru("Первая строка не редактируется."), "", kBtnCancel, kBtnCancel, kIconInfo);
        return false;
    }
    // The dialog opens with the current text; a reply other than OK, or an empty text, leaves the
    // line as it was.
    std::string text = lines_[selected_];
    if (dialogs_.ShowMsgBox(
            {ru("Ввести текст заголовка"), ru("Редактирование заголовка"), 14, kFocusInput, kIconNone},
            &text) != kBtnOK ||
        text.empty())
        return false;
    // Nothing is written here; the change reaches the file only when a later Delete rewrites the
    // list.
    lines_[selected_] = text;
    return true;
}

} // namespace vez
