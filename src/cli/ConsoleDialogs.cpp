/*
 * Shows message boxes on a terminal and picks each answer without waiting for input. A box's
 * button code is expanded into a list of buttons. The answer is the first button when ConfirmAll
 * is on; otherwise it is the focused button when that is in the list, or else the first button.
 * The icon kind, caption, text and button list are written to the output stream, followed by the
 * answer chosen.
 */
#include "cli/ConsoleDialogs.h"

#include "platform/Text.h"

#include <string>
#include <vector>

namespace vez::cli {

namespace {

// Codes 10 to 14 expand to the sets listed; a code that is itself a button gives just that button;
// any other code gives OK alone.
std::vector<int> ButtonsOf(int code) {
    switch (code) {
    case 10: return {kBtnYes, kBtnNo};
    case 11: return {kBtnYes, kBtnCancel};
    case 12: return {kBtnYes, kBtnNo, kBtnCancel};
    case 13: return {kBtnYes, kBtnDefault, kBtnCancel};
    case 14: return {kBtnOK, kBtnCancel};
    case kBtnOK:
    case kBtnYes:
    case kBtnNo:
    case kBtnCancel:
    case kBtnDefault: return {code};
    default: return {kBtnOK};
    }
}

const char* ButtonName(int b) {
    switch (b) {
    case kBtnYes: return "Yes";
    case kBtnNo: return "No";
    case kBtnCancel: return "Cancel";
    case kBtnDefault: return "Default";
    default: return "OK";
    }
}

const char* IconName(int icon) {
    switch (icon) {
    case kIconWarn: return "warning";
    case kIconQuestion: return "question";
    case kIconInfo: return "information";
    case kIconError: return "error";
    default: return "message";
    }
}

} // namespace

int ConsoleDialogs::DefaultAnswer(int buttons, int focus) {
    const auto list = ButtonsOf(buttons);
    for (int b : list)
        if (b == focus) return b;
    // A focus outside the list falls back to the first button: focus Cancel on code 10 (Yes, No)
    // answers Yes.
    return list.front();
}

int ConsoleDialogs::ShowMsgBox(const MsgBoxRequest& req, std::string* input) {
    // CR separates the lines of a box; LF is not shown.
    std::string text;
    // Lines are split while the text is still CP1251; only then is it converted to UTF-8.
    for (char c : req.text)
        if (c == '\r')
            text += '\n';
        else if (c != '\n')
            text += c;
    const std::string body = Cp1251ToUtf8(text);
    const std::string caption = Cp1251ToUtf8(req.caption);
    const int answer = confirmAll_ ? ButtonsOf(req.buttons).front() : DefaultAnswer(req.buttons, req.focus);

    std::fprintf(out_, "--- %s: %s ---\n", IconName(req.icon), caption.c_str());
    std::fwrite(body.data(), 1, body.size(), out_);
    std::fputs("\n[", out_);
    const auto list = ButtonsOf(req.buttons);
    for (size_t i = 0; i < list.size(); ++i) std::fprintf(out_, "%s%s", i ? " " : "", ButtonName(list[i]));
    std::fprintf(out_, "] -> %s\n", ButtonName(answer));
    std::fflush(out_);
    // A box that asks for text gets an empty answer.
    if (input) input->clear();
    return answer;
}

} // namespace vez::cli
