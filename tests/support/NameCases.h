// Names a user may type for a new library folder, with what every road that saves a puzzle must
// answer: the crossword and scanword saves of the compose window and of the command line all run
// this one table.
#pragma once

#include "model/Document.h"
#include "model/Grat.h"

#include <string>
#include <vector>

namespace vez::test {

struct NameCase {
    std::string typed;   // UTF-8 as typed (bytes that are not UTF-8 reach only the command line)
    const char* message; // a piece of the refusal's text (UTF-8), or null when the name is taken
    const char* caption; // the refusal's caption (UTF-8)
    std::string created; // the folder made (UTF-8), when taken
    bool typedInWindow;  // false: the input line cannot hold it
};

inline NameCase Refused(std::string typed, const char* message, const char* caption,
                        bool typedInWindow = true) {
    return {std::move(typed), message, caption, {}, typedInWindow};
}
inline NameCase Taken(std::string typed, std::string created) {
    return {std::move(typed), nullptr, nullptr, std::move(created), true};
}

// The longest folder name whose documents still fit the 255 bytes of a name on disk: the
// unfinished "name.99-" adds four.
inline const std::string kLongestFolder(251, 'A');

inline std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

inline std::vector<NameCase> LibraryFolderNameCases() {
    const char* kError = "ОШИБКА !";
    return {
        Taken("лето 2026", "ЛЕТО 2026"),
        Taken(kLongestFolder, kLongestFolder),
        Refused(std::string(252, 'A'), "Имя слишком длинное: 252 байт на диске,\r\nдопустимо не больше 251",
                kError),
        // Cyrillic takes two bytes a letter on disk: 125 fit, 126 do not.
        Taken(Repeat("я", 125), Repeat("Я", 125)),
        Refused(Repeat("я", 126), "252 байт", kError),
        Refused(std::string(300, 'x'), "слишком длинное", kError),
        Refused(" ", "одних пробелов", kError),
        Refused("   ", "одних пробелов", kError),
        Refused(" лето", "начинаться\r\nили кончаться пробелом", kError),
        Refused("лето ", "пробелом", kError),
        Refused("a\tb", "Недопустимый символ", "код 9"),
        Refused("a/b", "Недопустимый символ", "/"),
        Refused("a\\b", "Недопустимый символ", "\\"),
        Refused("a:b", "Недопустимый символ", ":"),
        Refused("a*b", "Недопустимый символ", "*"),
        Refused("a?b", "Недопустимый символ", "?"),
        Refused("a\"b", "Недопустимый символ", "\""),
        Refused("a<b", "Недопустимый символ", "<"),
        Refused("a>b", "Недопустимый символ", ">"),
        Refused("a|b", "Недопустимый символ", "|"),
        Refused("...", "Недопустимый символ", "."),
        Refused("con.txt", "Недопустимый символ", "."),
        Refused("но№1", "Недопустимый символ", "№"),
        Refused("con", "\"con\" зарезервировано", kError),
        Refused("Aux", "\"Aux\" зарезервировано", kError),
        Refused("LPT1", "зарезервировано", kError),
        Refused("com9", "зарезервировано", kError),
        Taken("com10", "COM10"),
        Taken("console", "CONSOLE"),
        Refused("café", "нет\r\nв кодировке Windows-1251", kError),
        Refused("лето 😀", "Windows-1251", kError),
        Refused("a\xFF", "не является текстом UTF-8", kError, false),
    };
}

// A small unfinished puzzle of `kind` (no word placed): its document takes the longest name a
// folder holds ("name.NN-").
inline DocToWrite UnfinishedDoc(const std::string& kind) {
    DocToWrite doc;
    doc.kind = kind;
    if (kind == "Cros") {
        doc.grat = GratFromCells(3, 3, {"***", "*..", "*.."});
    } else {
        doc.layout.width = 4;
        doc.layout.height = 3;
        const std::uint8_t rows[3][4] = {{14, 0, 0, 0}, {23, 0, 99, 99}, {99, 0, 99, 99}};
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x)
                doc.layout.at(x, y) = rows[y - 1][x - 1];
        doc.grat = GratFromScan(doc.layout);
    }
    doc.slots = FindSlots(doc.grat);
    BuildCrossings(doc.grat, doc.slots);
    return doc;
}

} // namespace vez::test
