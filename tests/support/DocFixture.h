// Small stored puzzles for tests: the document text of a grid and its definition lines, and a
// library folder of such documents whose words repeat across them.
#pragma once

#include "model/Document.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace vez::test {

// A document: grid rows and definition lines in UTF-8, written as the program writes them
// (Windows-1251, CR LF). Column 3 of the header is '.' unless `complete`.
inline std::string DocText(const std::vector<std::string>& rows, const std::vector<std::string>& across,
                           const std::vector<std::string>& down, bool complete = true) {
    const int width = rows.empty() ? 0 : static_cast<int>(ru(rows[0]).size());
    std::string t = DocHeader(complete, width, static_cast<int>(rows.size()), static_cast<int>(across.size()),
                              static_cast<int>(down.size())) + "\r\n";
    for (const auto& r : rows) t += ru(r) + "\r\n";
    for (const auto& d : across) t += ru(d) + "\r\n";
    for (const auto& d : down) t += ru(d) + "\r\n";
    return t;
}

// CROS/ЛЕТО with three documents on two 3 x 3 grids, plus files that are no documents:
//   лето.01   across кот, мир   down кам, тур
//   лето.3    across кот, тир   down кит, тур      (a one-digit name of an older version)
//   лето.12-  across кот, .     down кам (-), тур  (мир is an empty slot; кам has no definition)
// So кот and тур are in all three, кам in 01 and 12-, and every other word in one document only.
inline void WriteRepeatFolder(const TempHome& home, const std::string& kindFolder = "CROS") {
    const fs::path f = fs::path(kindFolder) / "ЛЕТО";
    home.Write(f / "лето.01", DocText({"кот", "а.у", "мир"}, {"Домашний зверь", "Вселенная"},
                                      {"Камень", "Поездка "}));
    home.Write(f / "лето.3", DocText({"кот", "и.у", "тир"}, {"Мурлыка", "Стрельбище"}, {"Морской зверь", "Этап"}));
    home.Write(f / "лето.12-", DocText({"кот", "а.у", "м*р"}, {"Домашний зверь", "."}, {"-", "Поездка"}, false));
    home.Write(f / "лето.07", "");
    home.Write(f / "readme.txt", "not a puzzle\n");
}

} // namespace vez::test
