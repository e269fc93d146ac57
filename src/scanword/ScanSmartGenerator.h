// The second way of composing a scanword layout: a repair search over the whole grid.
//
// The block-wise random method places words and then tests them, so under tight short-word limits
// on a large grid it almost never passes. This one keeps only the set of definition cells as its
// state; everything else follows from it: the words are the runs of two or more letter cells, and
// which definition serves which word is a bipartite matching between word starts and the
// definition cells next to them (each code names one neighbour of the definition as the first
// letter). Every rule that a layout must keep becomes a count of violations:
//   - a letter cell in no word, a run longer than 16, short words over their limits, a word with
//     fewer than two crossed letters, a 3 x 3 square of letters, a letter not connected to the rest,
//     a word or a definition the matching leaves alone, three standard definitions in a line.
// A move turns one cell near a violation into a definition or back into a letter; moves that do not
// raise the count are taken, worse ones now and then (annealing at a fixed low temperature), and a
// search that stalls starts again from a new regular pattern. The layout is complete when the count
// is zero; it is then written as codes and the same arrow exchanges as the block method are applied
// where they keep the layout valid.
//
// Before searching, the limits are tested against what the grid can hold: with no line of more than
// four cells every word is short, and each word with its definition covers at most n + 1 cells, so
// the limits must leave room for all cells; otherwise the generator reports at once that they
// cannot be met.
#pragma once

#include "scanword/ScanCodes.h"
#include "scanword/ScanGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vez {

class ScanSmartGenerator {
public:
    enum class Status { Searching, Done, Impossible, GaveUp };

    ScanSmartGenerator(int width, int height, const ExcludedMap& excluded, const ScanOptions& options,
                       std::uint64_t seed);

    // A few moves of the search; true once the layout is complete.
    bool Pass();
    template <class F>
    bool Run(F&& perPass) {
        while (status_ == Status::Searching) {
            if (!perPass()) return false;
            Pass();
        }
        return status_ == Status::Done;
    }

    Status status() const { return status_; }
    bool done() const { return status_ == Status::Done; }
    // The search ended without a layout (impossible limits, or the move budget spent).
    bool failed() const { return status_ == Status::Impossible || status_ == Status::GaveUp; }
    // Why the limits cannot be met (empty unless Impossible), in plain English for the CLI.
    const std::string& reason() const { return reason_; }
    // The current state while searching; the finished layout when done.
    const TScanLayout& layout() const { return layout_; }
    const ScanWordCounts& counts() const { return counts_; }
    std::uint64_t passes() const { return moves_; }
    // Violations left in the current state.
    int violations() const { return hard_; }

    // The counting test alone: an empty string when the limits leave room, otherwise the reason.
    static std::string ProveImpossible(int width, int height, const ExcludedMap& excluded, const ScanOptions& opt);

private:
    struct Word {
        std::uint8_t x, y, len;
        bool horiz;
    };
    std::uint64_t Next() {
        __extension__ typedef unsigned __int128 u128;
        state_ += 0xA0761D6478BD642Full;
        const u128 t = static_cast<u128>(state_) * (state_ ^ 0xE7037ED1A0B428DBull);
        return static_cast<std::uint64_t>(t >> 64) ^ static_cast<std::uint64_t>(t);
    }
    int Random(int n) { return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32); }

    void Restart();
    bool TileStart();
    void CombStart();
    void Toggle(int x, int y);
    int Evaluate();
    int Match();
    bool Augment(int w);
    void Finish();
    void ShowState();

    int W_, H_;
    ScanOptions opt_;
    ExcludedMap excluded_;
    std::uint64_t state_;
    Status status_ = Status::Searching;
    std::string reason_;
    TScanLayout layout_;
    ScanWordCounts counts_;
    std::uint64_t moves_ = 0, sinceBest_ = 0, restarts_ = 0;
    int cost_ = 0, best_ = 0, hard_ = 0;

    // Bit x of inside_[y]: (x, y) is a cell of the grid, not excluded. def_: it holds a definition;
    // rows_ / cols_: it holds a letter (by rows, and bit y of cols_[x] by columns).
    std::array<std::uint64_t, kGratSize> inside_{}, def_{}, rows_{}, cols_{};
    // Cells next to violations; the next move is drawn near one of them.
    std::vector<std::uint16_t> hot_, savedHot_;
    std::vector<Word> words_;
    // Matching scratch: for each word its candidate definitions (indices into defs_) and codes.
    std::vector<std::uint16_t> defs_;
    std::array<std::array<std::int16_t, kGratSize>, kGratSize> defIndex_{};
    std::vector<std::array<std::int16_t, 7>> cand_;
    std::vector<std::array<std::uint8_t, 7>> candCode_;
    std::vector<std::uint8_t> candCount_;
    std::vector<int> matchWord_, matchDef_, seenDef_;
    int stamp_ = 0;
    std::array<std::array<std::uint8_t, kGratSize>, kGratSize> code_{}; // definition codes of the matching
};

} // namespace vez
