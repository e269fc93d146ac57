/*
 * Checks a name a user gives for a file or folder and reports the first rule it breaks, then
 * builds the matching message box. CheckName first scans the characters, then checks the shape of
 * the whole name, then its length in UTF-8 bytes. CheckNameUtf8 converts UTF-8 input to
 * Windows-1251 and hands it to CheckName. NameFaultMessage turns the resulting NameCheck into a
 * MsgBoxRequest.
 */
#include "platform/Names.h"

#include "platform/Text.h"

#include <array>

namespace vez {

namespace {

// Device names other systems reserve, also with an extension ("con.txt"); compared without case.
bool IsReservedName(std::string_view name) {
    // Only the part before the first dot counts, with trailing spaces removed, so "con.txt" and
    // "con .log" are reserved. "com0" and "com10" are not.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    const std::string lower = LowerCase(base);
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    for (std::string_view d : kDevices)
        if (lower == d) return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

} // namespace

NameCheck CheckName(std::string_view name, std::string_view extraForbidden, std::size_t innerBytes) {
    NameCheck r;
    if (name.empty()) {
        r.fault = NameFault::Empty;
        return r;
    }
    // The first refused character decides, as the user reads the name from the left.
    for (char c : name) {
        // Control bytes are checked first, then kNotStorable, then the forbidden set. Each
        // character meets at most one fault.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            r.fault = NameFault::Control;
        else if (c == kNotStorable)
            r.fault = NameFault::NotStorable;
        else if (kNameForbidden.find(c) != std::string_view::npos ||
                 extraForbidden.find(c) != std::string_view::npos)
            r.fault = NameFault::Forbidden;
        if (r.fault != NameFault::None) {
            r.bad = c;
            return r;
        }
    }
    // These checks run only after every character passed. All spaces is reported ahead of the
    // edge-space rule, which it would also break.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        r.fault = NameFault::OnlySpaces;
    else if (name.front() == ' ' || name.back() == ' ')
        r.fault = NameFault::EdgeSpaces;
    else if (name.find_first_not_of('.') == std::string_view::npos)
        r.fault = NameFault::OnlyDots;
    else if (IsReservedName(name))
        r.fault = NameFault::Reserved;
    if (r.fault != NameFault::None) return r;
    const std::size_t own = Cp1251ToUtf8(name).size();
    // Testing innerBytes first keeps kMaxNameBytes - innerBytes from wrapping around. Example:
    // innerBytes 10 and 123 Russian letters (246 bytes) exceed the 245 allowed, so the name is
    // TooLong with allowedBytes 245.
    if (innerBytes >= kMaxNameBytes || own > kMaxNameBytes - innerBytes) {
        r.fault = NameFault::TooLong;
        r.diskBytes = own;
        r.allowedBytes = innerBytes >= kMaxNameBytes ? 0 : kMaxNameBytes - innerBytes;
    }
    return r;
}

NameCheck CheckNameUtf8(std::string_view utf8, std::string_view extraForbidden, std::size_t innerBytes,
                        std::string* cp1251) {
    // Malformed input is refused before conversion, since conversion would hide it behind
    // substitutes.
    if (!IsValidUtf8(utf8)) return NameCheck{NameFault::BadUtf8};
    // Missing characters become kNotStorable, so CheckName reports them as NotStorable.
    std::string name = Utf8ToCp1251(utf8, kNotStorable);
    NameCheck r = CheckName(name, extraForbidden, innerBytes);
    // The converted name is handed out even when the check fails.
    if (cp1251) *cp1251 = std::move(name);
    return r;
}

MsgBoxRequest NameFaultMessage(const NameCheck& check, std::string_view name) {
    MsgBoxRequest m;
    m.caption = ru("ОШИБКА !");
    m.buttons = kBtnCancel;
    m.focus = kBtnCancel;
    m.icon = kIconError;
    switch (check.fault) {
    // A name without a fault leaves the text empty.
    case NameFault::None:
        break;
    case NameFault::Empty:
        m.text = ru("Имя не может быть пустым.");
        break;
    case NameFault::OnlySpaces:
        m.text = ru("Имя не может состоять из одних пробелов.");
        break;
    case NameFault::EdgeSpaces:
        m.text = ru("Имя не может начинаться\r\nили кончаться пробелом.");
        break;
    case NameFault::Forbidden:
        m.text = ru("Недопустимый символ");
        m.caption = std::string(1, check.bad);
        break;
    case NameFault::Control:
        m.text = ru("Недопустимый символ");
        // The caption gives the byte's decimal value, for example "9" after the prefix for a tab.
        m.caption = ru("код ") + std::to_string(static_cast<unsigned char>(check.bad));
        break;
    case NameFault::OnlyDots:
        m.text = ru("Имя не может состоять из одних точек.");
        break;
    case NameFault::Reserved:
        m.text = ru("Имя \"") + std::string(name) + ru("\" зарезервировано системой\r\nдля устройства.");
        break;
    case NameFault::NotStorable:
        m.text = ru(
            "В имени есть символ, которого нет\r\nв кодировке Windows-1251:\r\nтакое имя нельзя сохранить.");
        break;
    case NameFault::BadUtf8:
        m.text = ru("Имя не является текстом UTF-8.");
        break;
    case NameFault::TooLong:
        m.text = ru("Имя слишком длинное: ") + std::to_string(check.diskBytes) +
                 ru(" байт на диске,\r\nдопустимо не больше ") + std::to_string(check.allowedBytes) +
                 ru("\r\n(русская буква занимает 2 байта).");
        break;
    }
    return m;
}

} // namespace vez
