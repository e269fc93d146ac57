// A composed crossword as the pictures read it: the grid codes, the numbered words with their
// definitions and, for the crossword picture, the grid's outline per row.
//
//   RisLoadResult r = LoadRisDoc(home, "Cros", ru("ЛЕТО\\лето.05"), RisPurpose::CrosPicture);
//   if (!r.doc) dialogs.ShowMsgBox(*r.message);   // every failure carries its message box
#pragma once

#include "platform/Dialogs.h"
#include "platform/Files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// Who reads the document: decides which checks apply and whether the outline is built.
enum class RisPurpose {
    CrosPicture, // crossword picture or print: complete crosswords only, outline built
    Answers,     // answers picture: complete crosswords only
    Lettice,     // grid with answers: complete crosswords only
    Solve,       // solve window: field cells cleared, incomplete documents accepted
    Rework,      // rework window: incomplete documents accepted
};

struct TRisWord {
    int hCol = 0, hRow = 0; // start of the across word; 0 when the number has none
    std::string hLetters, hDef;
    int vCol = 0, vRow = 0;
    std::string vLetters, vDef;
};

struct TRowContour {
    int LeftGap = 0;  // cells before the first drawn cell of the row
    int RightEnd = 0; // column just after the last drawn cell
};

inline constexpr int kRisMaxSide = 40;

struct TRisDoc {
    std::string name; // as asked for: FOLDER\file (Windows-1251)
    int cols = 0, rows = 0;
    // [column][row]; column 0, row 0 and everything beyond the grid are 0.
    std::array<std::array<unsigned char, kRisMaxSide + 2>, kRisMaxSide + 2> cell{};
    std::string title; // header from column 18 on: crossword title '|' answers title
    int hCount = 0, vCount = 0;
    std::vector<TRisWord> words; // by number; words[0] is unused
    std::array<TRowContour, kRisMaxSide + 3> contour{}; // rows 1 … 41

    int WordCount() const { return static_cast<int>(words.size()) - 1; }
};

// Cell classes of the pictures.
inline bool IsRisLetterCell(unsigned char c) { return c == '*' || c >= 0xE0; }
inline bool IsRisDrawnCell(unsigned char c) { return c > '0'; }
inline bool IsRisFieldCell(unsigned char c) { return c == '.'; }

struct RisLoadResult {
    std::optional<TRisDoc> doc;
    // Set whenever doc is not (except for a name under 4 characters, which fails silently).
    std::optional<MsgBoxRequest> message;
    std::string reason; // plain-English detail for logs and the command line
};

// Reads CROS\name (kind "Cros") or SCAN\name from the program folder; name is FOLDER\file.
RisLoadResult LoadRisDoc(const fs::path& home, std::string_view kind, std::string_view name,
                         RisPurpose purpose);
// The same over a file given by path; `name` is only used for messages and the header.
RisLoadResult LoadRisDocFile(const fs::path& file, std::string_view kind, std::string_view name,
                             RisPurpose purpose);
// The same over the document's text (for tests and callers that already read the file).
RisLoadResult ParseRisDoc(std::string_view text, std::string_view kind, std::string_view name,
                          RisPurpose purpose);

} // namespace vez
