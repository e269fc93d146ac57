/*
 * Turns a message-box request into plain numbers the window can apply. MsgBoxButtons and
 * MsgBoxButtonCaption give the buttons, and SplitMsgLines and WrapMsgLine give the text lines.
 * Compute then places the icon, label, optional input line and buttons from the window's measured
 * MsgBoxMetrics and picks the focused control. SoundForIcon separately maps an icon code to its
 * sound file and beep. Nothing here draws or keeps state between calls.
 */
#include "platform/MsgBoxLayout.h"

#include "platform/Text.h"

#include <algorithm>

namespace vez {

// Any code without its own caption returns an empty string.
std::string MsgBoxButtonCaption(int buttonCode) {
    switch (buttonCode) {
    case kBtnOK:
        return ru("О&К");
    case kBtnYes:
        return ru("&Да");
    case kBtnNo:
        return ru("&Нет");
    case kBtnCancel:
        return ru("&Отмена");
    case kBtnDefault:
        return ru("&По умолчанию");
    default:
        return {};
    }
}

std::vector<MsgBoxButton> MsgBoxButtons(int buttonsCode) {
    std::vector<int> codes;
    switch (buttonsCode) {
    case kBtnOK:
    case kBtnYes:
    case kBtnNo:
    case kBtnCancel:
    case kBtnDefault:
        codes = {buttonsCode};
        break;
    // Codes 10 to 14 stand for button sets; every case yields one, two or three buttons, which is
    // all Compute's placement switch handles.
    case 10:
        codes = {kBtnYes, kBtnNo};
        break;
    case 11:
        codes = {kBtnYes, kBtnCancel};
        break;
    case 12:
        codes = {kBtnYes, kBtnNo, kBtnCancel};
        break;
    case 13:
        codes = {kBtnYes, kBtnDefault, kBtnCancel};
        break;
    case 14:
        codes = {kBtnOK, kBtnCancel};
        break;
    default:
        codes = {kBtnOK};
        break;
    }
    std::vector<MsgBoxButton> out;
    for (int c : codes)
        out.push_back({c, MsgBoxButtonCaption(c)});
    return out;
}

// Starts with one empty line, so an empty text gives one empty line and a trailing CR gives a
// trailing empty line: "a\r\nb" gives {"a", "b"}.
std::vector<std::string> SplitMsgLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::vector<std::string> WrapMsgLine(const std::string& line, int width,
                                     const std::function<int(const std::string&)>& textWidth) {
    std::vector<std::string> out;
    std::string_view rest = line;
    // Example with one unit per character and width 8, for "hello world": the bisection finds 8
    // ("hello wo"), rest[8] is 'r', the last space is at 5, the piece is "hello", and "world" then
    // fits and ends the loop.
    while (textWidth(std::string(rest)) > width) {
        // The longest prefix that fits (at least one character), by bisection: widths grow with length.
        std::size_t lo = 1, hi = rest.size();
        while (lo < hi) {
            // Rounding mid up keeps lo moving, so the search always ends. lo starts at 1, so a
            // single character wider than `width` still makes a piece and the loop progresses.
            const std::size_t mid = (lo + hi + 1) / 2;
            if (textWidth(std::string(rest.substr(0, mid))) <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        std::size_t cut = lo;
        // Break after the last space of the piece when it has one (and the next piece does not
        // start inside a word otherwise).
        if (cut < rest.size() && rest[cut] != ' ') {
            const std::size_t space = rest.substr(0, cut).rfind(' ');
            // A space at index 0 is not used as a break, since that would make an empty piece.
            if (space != std::string_view::npos && space > 0) cut = space;
        }
        std::string_view piece = rest.substr(0, cut);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        out.emplace_back(piece);
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    // A line that fitted from the start, or an empty line, still gives exactly one piece.
    if (!rest.empty() || out.empty()) out.emplace_back(rest);
    return out;
}

MsgBoxLayout MsgBoxLayout::Compute(const MsgBoxRequest& req, const MsgBoxMetrics& m) {
    MsgBoxLayout l;
    l.buttons = MsgBoxButtons(req.buttons);
    // Only icon codes from kIconWarn through kIconError show an icon.
    l.showIcon = req.icon >= kIconWarn && req.icon <= kIconError;
    l.showInput = req.focus == kFocusInput;
    const int iconWidth = l.showIcon ? m.iconSize : 0;
    const int okWidth = m.buttonWidth({kBtnOK, MsgBoxButtonCaption(kBtnOK)});

    const int maxLabel = m.maxClientWidth - 2 * m.margin - iconWidth - m.textWidth("00");
    for (const std::string& line : SplitMsgLines(req.text)) {
        // A maxClientWidth of 0 or less means no limit, so no line is wrapped.
        if (m.maxClientWidth <= 0 || m.textWidth(line) <= maxLabel) {
            l.lines.push_back(line);
            continue;
        }
        // std::max keeps the wrap width at least 1 when the screen is too narrow for any text.
        for (std::string& piece : WrapMsgLine(line, std::max(1, maxLabel), m.textWidth))
            l.lines.push_back(std::move(piece));
    }

    int widest = 0;
    for (const auto& line : l.lines)
        widest = std::max(widest, m.textWidth(line));
    const int labelWidth = widest + m.textWidth("00");
    // The box is never narrower than four OK buttons (OK width 75 gives 300). The clamp below also
    // keeps that minimum even when maxClientWidth is smaller.
    l.clientWidth = std::max(labelWidth + 2 * m.margin + iconWidth, 4 * okWidth);
    if (m.maxClientWidth > 0)
        l.clientWidth = std::min(l.clientWidth, std::max(m.maxClientWidth, 4 * okWidth));

    const int labelHeight = static_cast<int>(l.lines.size()) * m.lineHeight;
    const int iconHeight = l.showIcon ? m.iconSize : 0;
    l.icon = {m.margin, m.margin, iconWidth, iconHeight};
    const int labelLeft = l.showIcon ? l.icon.right() + m.margin : m.margin;
    // A tall text starts level with the icon; a short one sits centred beside it.
    const int labelTop = labelHeight > iconHeight ? m.margin : m.margin + (iconHeight - labelHeight) / 2;
    l.label = {labelLeft, labelTop, l.clientWidth - labelLeft - m.margin, labelHeight};

    // The input line or the button row starts one margin below the taller of label and icon.
    int rowTop = m.margin + std::max(labelHeight, iconHeight) + m.margin;
    if (l.showInput) {
        l.input = {m.margin, rowTop, l.clientWidth - 2 * m.margin, m.inputHeight};
        rowTop = l.input.bottom() + m.margin;
    }

    std::vector<int> widths;
    int total = 0;
    for (const auto& b : l.buttons) {
        widths.push_back(m.buttonWidth(b));
        total += widths.back();
    }
    const int cw = l.clientWidth;
    std::vector<int> lefts;
    switch (widths.size()) {
    case 1:
        lefts = {(cw - widths[0]) / 2};
        break;
    case 2: {
        // Two buttons leave three equal gaps. With cw 300 and two 75-wide buttons, gap is 50 and
        // the lefts are 50 and 175.
        const int gap = (cw - total) / 3;
        lefts = {gap, cw - gap - widths[1]};
        break;
    }
    default: {
        // Three buttons: the outer ones sit one quarter of the free width from the edges, and the
        // middle one is centred.
        const int gap = (cw - total) / 4;
        lefts = {gap, (cw - widths[1]) / 2, cw - gap - widths[2]};
        break;
    }
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        l.buttonRects.push_back({lefts[i], rowTop, widths[i], m.buttonHeight});

    l.clientHeight = rowTop + m.buttonHeight + m.margin;

    // A focus code naming a button that is not shown falls back to the first button.
    l.focusButton = 0;
    // While the input line is shown it takes the focus, whatever the request's focus code.
    if (l.showInput)
        l.focusButton = -1;
    else
        for (std::size_t i = 0; i < l.buttons.size(); ++i)
            if (l.buttons[i].code == req.focus) l.focusButton = static_cast<int>(i);
    return l;
}

IconSound SoundForIcon(int icon) {
    switch (icon) {
    case kIconWarn:
        return {"Warn.wav", BeepKind::Exclamation};
    case kIconQuestion:
        return {"Quest.wav", BeepKind::Question};
    case kIconError:
        return {"Error.wav", BeepKind::Error};
    default:
        // Any other icon code, including "no icon", gets the information sound.
        return {"Info.wav", BeepKind::Information};
    }
}

} // namespace vez
