/*
 * Rules and state for solving one loaded puzzle. Free functions turn a finished solve into a
 * rating, its text, its sound and a caption, while SolveSession holds the document, per-direction
 * solved flags indexed by word number, a revealed-cell grid and the counters. Move and Click both
 * end in Select. Check, CheckTyped and Hint all reach Reveal, the one place that marks cells, sets
 * solved flags and lowers the remaining counts. Complete compares the revealed cells with the
 * letter cells counted once at construction, and FinishSolve is the step taken when it turns true.
 */
#include "solve/SolveSession.h"

#include "platform/Text.h"

namespace vez {

SolveRating RateSolve(int hints, int total) {
    // For 20 words the bounds are 6, 10 and 14: 6 hints is Excellent, 9 is Good, 10 is Fair
    // because the middle bound is strict, and 15 is Poor.
    const int good = total * 3 / 10, fair = total / 2, poor = total * 7 / 10;
    if (hints <= good) return SolveRating::Excellent;
    if (hints < fair) return SolveRating::Good;
    if (hints <= poor) return SolveRating::Fair;
    return SolveRating::Poor;
}

std::string RatingText(SolveRating r) {
    switch (r) {
    case SolveRating::Excellent: return ru("ЗАМЕЧАТЕЛЬНО! Вы просто эрудит!");
    case SolveRating::Good: return ru("Очень хорошо!\r\nУ Вас большой\r\nсловарный запас.");
    case SolveRating::Fair: return ru("Неплохо!\r\nНо нужно повышать\r\nсвой словарный запас.");
    // Poor, and any value outside the enum, falls through to the text after the switch.
    case SolveRating::Poor: break;
    }
    return ru("Очень плохо!\r\nПовышайте свой\r\nсловарный запас.");
}

std::string RatingSound(SolveRating r) {
    switch (r) {
    case SolveRating::Excellent:
    case SolveRating::Good: return "Aplause.wav";
    case SolveRating::Fair: return "Bad.wav";
    case SolveRating::Poor: break;
    }
    return "VeryBad.wav";
}

std::string SolvedCaption(std::string_view docName) {
    // Only what follows the first backslash is kept, so "a\b\c" gives "B\C", and a name with no
    // backslash is used whole.
    const size_t slash = docName.find('\\');
    const std::string_view file = slash == std::string_view::npos ? docName : docName.substr(slash + 1);
    return ru("Кроссворд ") + UpperCase(file) + ru(" разгадан !");
}

std::string FitAnswer(std::string_view text, int wordLength) {
    std::string out = LowerCase(text);
    // A word length of zero or less falls back to 16, the same cap the answer field has.
    const size_t limit = static_cast<size_t>(wordLength > 0 ? wordLength : 16);
    if (out.size() > limit) out.resize(limit);
    return out;
}

MsgBoxRequest WrongAnswerMessage(std::string_view typed) {
    return {ru("Неверно !"), std::string(typed), kBtnCancel, kBtnCancel, kIconInfo};
}

SolveSession::SolveSession(TRisDoc doc, bool crosMode) : doc_(std::move(doc)), crosMode_(crosMode) {
    const size_t n = doc_.words.size();
    // The flags are sized like the words vector and indexed by word number, just as Letters
    // indexes words.
    solvedH_.assign(n, 0);
    solvedV_.assign(n, 0);
    total_ = doc_.hCount + doc_.vCount;
    remainingH_ = doc_.hCount;
    remainingV_ = doc_.vCount;
    // Counted once, because the grid does not change while solving; Complete compares this count
    // with revealedCells_.
    for (int r = 1; r <= doc_.rows; ++r)
        for (int c = 1; c <= doc_.cols; ++c)
            if (IsLetterCell(c, r)) ++letterCells_;
    // The first existing across word is selected, otherwise the first down word; with no word at
    // all, current_ stays empty.
    for (int i = 1; i <= doc_.WordCount(); ++i)
        if (Exists({i, true})) {
            Select({i, true});
            return;
        }
    for (int i = 1; i <= doc_.WordCount(); ++i)
        if (Exists({i, false})) {
            Select({i, false});
            return;
        }
}

std::string SolveSession::Letters(SolveWord w) const {
    // Numbers outside 1…WordCount give empty letters, which is also how Exists rejects them.
    if (w.number < 1 || w.number > doc_.WordCount()) return {};
    const TRisWord& x = doc_.words[static_cast<size_t>(w.number)];
    return w.horizontal ? x.hLetters : x.vLetters;
}

std::string SolveSession::Definition(SolveWord w) const {
    if (!Exists(w) || IsSolved(w)) return {};
    const TRisWord& x = doc_.words[static_cast<size_t>(w.number)];
    return w.horizontal ? x.hDef : x.vDef;
}

bool SolveSession::IsSolved(SolveWord w) const {
    if (!Exists(w)) return false;
    return (w.horizontal ? solvedH_ : solvedV_)[static_cast<size_t>(w.number)] != 0;
}

std::vector<std::pair<int, int>> SolveSession::Cells(SolveWord w) const {
    std::vector<std::pair<int, int>> out;
    const std::string letters = Letters(w);
    if (letters.empty()) return out;
    // Across words run rightwards from (hCol, hRow) and down words run downwards from (vCol,
    // vRow); an across word of 4 letters at column 3 covers columns 3 to 6.
    const TRisWord& x = doc_.words[static_cast<size_t>(w.number)];
    for (int k = 0; k < static_cast<int>(letters.size()); ++k)
        out.emplace_back(w.horizontal ? x.hCol + k : x.vCol, w.horizontal ? x.hRow : x.vRow + k);
    return out;
}

bool SolveSession::InCurrent(int col, int row) const {
    if (!current_) return false;
    for (auto [c, r] : Cells(*current_))
        if (c == col && r == row) return true;
    return false;
}

bool SolveSession::IsLetterCell(int col, int row) const {
    if (col < 1 || row < 1 || col > doc_.cols || row > doc_.rows) return false;
    return IsRisLetterCell(doc_.cell[col][row]);
}

bool SolveSession::IsRevealed(int col, int row) const {
    return IsLetterCell(col, row) && revealed_[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

bool SolveSession::Select(SolveWord w) {
    if (!Exists(w)) return false;
    // Reselecting the current word leaves previous_ unchanged and reports no change.
    if (current_ && *current_ == w) return false;
    previous_ = current_;
    current_ = w;
    return true;
}

bool SolveSession::Move(bool horizontal, int step) {
    const int n = doc_.WordCount();
    if (n < 1) return false;
    const int from = current_ ? current_->number : 0;
    for (int k = 1; k <= n; ++k) {
        // Numbers 1 … n in a ring, starting after (or before) the current one.
        const int i = ((from - 1 + step * k) % n + n) % n + 1;
        const SolveWord w{i, horizontal};
        // Solved words are skipped; when every word in the direction is solved, or the only
        // candidate is already current, the result is false.
        if (Exists(w) && !IsSolved(w)) return Select(w);
    }
    return false;
}

bool SolveSession::Click(int col, int row) {
    if (!IsLetterCell(col, row)) return false;
    const bool before = current_ ? current_->horizontal : true;
    auto containing = [&](bool horizontal) -> std::optional<SolveWord> {
        for (int i = 1; i <= doc_.WordCount(); ++i) {
            const SolveWord w{i, horizontal};
            if (!Exists(w) || IsSolved(w)) continue;
            for (auto [c, r] : Cells(w))
                if (c == col && r == row) return w;
        }
        return std::nullopt;
    };
    bool changed = false;
    if (auto h = containing(true)) changed = Select(*h);
    // Example: across word 3 is current and holds the cell, so the across pass reselects it with
    // no change; the direction is still across, so the down word through the cell is taken, with
    // Select evaluated before the earlier result so it always runs. A further click selects the
    // across word, the direction now differs from before, and the down pass is skipped.
    if (!current_ || current_->horizontal == before)
        if (auto v = containing(false)) changed = Select(*v) || changed;
    return changed;
}

char& SolveSession::SolvedFlag(SolveWord w) {
    return (w.horizontal ? solvedH_ : solvedV_)[static_cast<size_t>(w.number)];
}

void SolveSession::Reveal(SolveWord w) {
    for (auto [c, r] : Cells(w)) {
        bool& cell = revealed_[static_cast<size_t>(c)][static_cast<size_t>(r)];
        // Crossing words share cells, and counting only newly set cells keeps revealedCells_
        // comparable with letterCells_.
        if (!cell) ++revealedCells_;
        cell = true;
    }
    SolvedFlag(w) = 1;
    // Callers reveal only unsolved words, so each word lowers its counter exactly once.
    --(w.horizontal ? remainingH_ : remainingV_);
}

AnswerResult SolveSession::Check(std::string_view answer) {
    // The comparison is byte for byte, with no case folding.
    if (!current_ || answer != Letters(*current_)) return AnswerResult::Wrong;
    // A correct answer to an already solved word is reported without revealing it again.
    if (IsSolved(*current_)) return AnswerResult::AlreadySolved;
    Reveal(*current_);
    return AnswerResult::Solved;
}

std::optional<AnswerResult> SolveSession::CheckTyped(std::string_view answer) {
    // Partial or wrong typed text gives nullopt rather than Wrong, so typing alone never brings up
    // the wrong-answer message.
    if (!current_ || answer != Letters(*current_)) return std::nullopt;
    return Check(answer);
}

std::string SolveSession::Hint() {
    if (!current_) return {};
    const std::string letters = Letters(*current_);
    if (!IsSolved(*current_)) {
        ++hints_;
        Reveal(*current_);
    }
    return letters;
}

bool SolveSession::Complete() const { return revealedCells_ == letterCells_; }

std::string SolveSession::Panel1() const {
    if (!crosMode_ || !current_) return {};
    return ru(current_->horizontal ? "По горизонтали : " : "По вертикали : ") + std::to_string(current_->number);
}
std::string SolveSession::Panel2() const { return ru("Осталось : ") + std::to_string(Remaining()); }
std::string SolveSession::Panel3() const { return ru("Всего слов : ") + std::to_string(total_); }

SolveRating FinishSolve(const SolveSession& s, bool soundsOn, Sounds& sounds, Dialogs& dialogs) {
    const SolveRating r = RateSolve(s.Hints(), s.Total());
    if (soundsOn) sounds.PlaySoundFile(RatingSound(r), PlayMode::ToEnd);
    dialogs.Show(RatingText(r), SolvedCaption(s.Doc().name), kBtnOK, kBtnOK, kIconInfo);
    return r;
}

} // namespace vez
