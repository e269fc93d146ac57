// Solving a stored puzzle on screen: which word is selected, the answers checked against the
// grid, hints, the counters and the rating given when every letter has been revealed. The window
// only shows this state and forwards keys and clicks.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Sounds.h"
#include "render/RisDoc.h"

#include <optional>
#include <string>
#include <string_view>

namespace vez {

struct SolveWord {
    int number = 0;
    bool horizontal = true;
    bool operator==(const SolveWord&) const = default;
};

enum class SolveRating { Excellent = 1, Good, Fair, Poor };

// The rating for `hints` words revealed out of `total`; the bounds are the integer parts of 0.3,
// 0.5 and 0.7 times the total, worked out in integers so that no rounding moves a bound.
SolveRating RateSolve(int hints, int total);
std::string RatingText(SolveRating r);  // Windows-1251, lines separated by CR LF
std::string RatingSound(SolveRating r); // file of the Sound folder
// "Кроссворд " + the document name after its first backslash in upper case + " разгадан !".
std::string SolvedCaption(std::string_view docName);

// The answer field's text as it may stand: lower case, at most as long as the word (16 without one).
std::string FitAnswer(std::string_view cp1251, int wordLength);

enum class AnswerResult { Wrong, AlreadySolved, Solved };

class SolveSession {
  public:
    // `doc` as loaded for solving (field cells already 0). `crosMode`: status panel 1 names the word.
    SolveSession(TRisDoc doc, bool crosMode);

    const TRisDoc& Doc() const { return doc_; }
    int Total() const { return total_; }
    int Remaining() const { return remainingH_ + remainingV_; }
    int Hints() const { return hints_; }
    std::optional<SolveWord> Current() const { return current_; }
    std::optional<SolveWord> Previous() const { return previous_; }

    // Letters and definition of a word; empty when the number has no word in that direction. The
    // definition of a solved word is empty.
    std::string Letters(SolveWord w) const;
    std::string Definition(SolveWord w) const;
    bool IsSolved(SolveWord w) const;
    bool Exists(SolveWord w) const { return !Letters(w).empty(); }
    // Cells of a word, first letter first.
    std::vector<std::pair<int, int>> Cells(SolveWord w) const;
    bool InCurrent(int col, int row) const;

    // A cell that takes a letter, and whether it has been revealed (its letter is then shown).
    bool IsLetterCell(int col, int row) const;
    bool IsRevealed(int col, int row) const;
    unsigned char Letter(int col, int row) const { return doc_.cell[col][row]; }

    // Selection. Each returns false when nothing changed.
    bool Select(SolveWord w);
    // The next (step +1) or previous (-1) unsolved word of a direction after the current number,
    // wrapping around.
    bool Move(bool horizontal, int step);
    // A click on a cell: its unsolved across word, or its down word when the direction would
    // otherwise stay what it was (a second click on a crossing turns the selection).
    bool Click(int col, int row);

    // Enter: exact comparison with the current word's letters.
    AnswerResult Check(std::string_view answer);
    // The typed text equals the current word: taken at once as by Enter. nullopt otherwise.
    std::optional<AnswerResult> CheckTyped(std::string_view answer);
    // F3: the current word's letters; an unsolved word costs a hint and is solved.
    std::string Hint();

    // Every letter cell revealed (scanwords too: their definition cells are no part of the answer).
    bool Complete() const;

    // Status panels (Windows-1251); panel 1 is empty in scanword mode.
    std::string Panel1() const;
    std::string Panel2() const;
    std::string Panel3() const;

  private:
    char& SolvedFlag(SolveWord w);
    void Reveal(SolveWord w);

    TRisDoc doc_;
    bool crosMode_;
    std::array<std::array<bool, kRisMaxSide + 2>, kRisMaxSide + 2> revealed_{};
    std::vector<char> solvedH_, solvedV_; // by word number
    int total_ = 0, remainingH_ = 0, remainingV_ = 0, hints_ = 0, letterCells_ = 0, revealedCells_ = 0;
    std::optional<SolveWord> current_, previous_;
};

// The end of a solved puzzle: the rating's sound played to its end when sounds are on, then the
// rating shown with its caption.
SolveRating FinishSolve(const SolveSession& s, bool soundsOn, Sounds& sounds, Dialogs& dialogs);

// The message for a wrong answer: "Неверно !" under the typed text.
MsgBoxRequest WrongAnswerMessage(std::string_view typed);

} // namespace vez
