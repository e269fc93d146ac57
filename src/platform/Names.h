// The one check of a name a user types for a folder or file (library folders, storages, templates,
// pictures, export files): whatever the road that creates it, a name is refused for the same reasons
// and the message says which rule it broke, before anything is created.
#pragma once

#include "platform/Dialogs.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vez {

enum class NameFault {
    None,
    Empty,
    OnlySpaces,  // nothing but spaces
    EdgeSpaces,  // a space at the start or the end (invisible in every list, dropped by other systems)
    Control,     // a control byte (tab, line end, …)
    Forbidden,   // \ / : * ? " < > | or a character the caller forbids besides
    OnlyDots,    // ".", "..", "..."
    Reserved,    // con, prn, aux, nul, com1 … com9, lpt1 … lpt9, with or without an extension
    NotStorable, // a character Windows-1251 lacks (the documents store names in it)
    BadUtf8,     // the typed bytes are not UTF-8 text
    TooLong,     // the name, or the longest name made from it, is over 255 bytes on disk
};

// Characters no name may hold: they separate paths or are refused by other file systems.
inline constexpr std::string_view kNameForbidden = "\\/:*?\"<>|";
// The byte a character Windows-1251 lacks turns into when typed text is read as a name (0x98 is
// the one byte the code page leaves undefined, so it never stands for a real character).
inline constexpr char kNotStorable = '\x98';
// Longest name of a file or folder on disk, in bytes of its UTF-8 form.
inline constexpr std::size_t kMaxNameBytes = 255;

struct NameCheck {
    NameFault fault = NameFault::None;
    char bad = 0;                 // the refused character (Forbidden, Control)
    std::size_t diskBytes = 0;    // the longest name on disk, in UTF-8 bytes (TooLong)
    std::size_t allowedBytes = 0; // what the name itself may take (TooLong)
    explicit operator bool() const { return fault == NameFault::None; }
};

// Checks a Windows-1251 name (typed text read with kNotStorable for missing characters).
// `extraForbidden`: characters the caller refuses besides kNameForbidden. `innerBytes`: the
// longest name the program makes from this one, beyond the name itself (a library folder holds
// documents named after it with a suffix), so that a name which could not be completed is refused
// before it is created.
NameCheck CheckName(std::string_view cp1251, std::string_view extraForbidden = {},
                    std::size_t innerBytes = 0);
// The same for a name given as UTF-8 (command line): bad UTF-8 and characters Windows-1251 lacks
// are refused; `cp1251` (may be null) receives the converted name.
NameCheck CheckNameUtf8(std::string_view utf8, std::string_view extraForbidden = {},
                        std::size_t innerBytes = 0, std::string* cp1251 = nullptr);

// The message box that tells the user which rule `check` broke (Cancel, error icon). A forbidden
// character is shown as the caption under "Недопустимый символ", as the folder dialog has always
// done; every other rule is spelled out under "ОШИБКА !".
MsgBoxRequest NameFaultMessage(const NameCheck& check, std::string_view name);

} // namespace vez
