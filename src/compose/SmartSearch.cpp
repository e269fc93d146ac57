/*
 * Drives the Smart fill rule by keeping a SmartSolver in step with the shared fill context. Each
 * cycle either places one chosen word or backtracks failures until the solver is consistent again,
 * and it restarts the search on a Luby schedule. When the grid no longer matches the solver's
 * decisions, Adopt rebuilds the decision stack from the words already in the grid. The file also
 * holds helpers that report each slot's initial candidate count and turn dead slots into text that
 * names them by the grid's word numbers.
 */
#include "compose/SmartSearch.h"

#include "platform/Text.h"

namespace vez {

// Returns the i-th term of the Luby sequence 1,1,2,1,1,2,4,… for i of at least 1. When i is 2^k−1
// the term is 2^(k−1); otherwise i lies inside a block and repeats the term at i − 2^(k−1) + 1.
// Example: for Luby(5), k=3 gives end 7, so it returns Luby(2), which falls to Luby(1)=1.
std::uint64_t Luby(std::uint64_t i) {
    for (int k = 1; k < 63; ++k) {
        const std::uint64_t end = (std::uint64_t{1} << k) - 1;
        if (i == end) return std::uint64_t{1} << (k - 1);
        if (i < end) return Luby(i - (std::uint64_t{1} << (k - 1)) + 1);
    }
    // Indices past 2^62 − 1 get the cap 2^62.
    return std::uint64_t{1} << 62;
}

// True only when the solver holds as many decisions as the grid has filled slots, holds a word for
// exactly the filled slots, and that word equals the slot's text. Anything else makes Cycle
// rebuild the stack with Adopt.
bool SmartSearch::InStep(const FillContext& ctx) const {
    if (ctx.filled != solver_->Level()) return false;
    for (int s = 1; s <= ctx.N(); ++s) {
        const std::int32_t w = solver_->Assigned(s);
        if ((w >= 0) != ctx.IsFilled(s)) return false;
        if (w >= 0 && ctx.pools.Word(ctx.slots[s].length, static_cast<std::size_t>(w)) != ctx.slots[s].word)
            return false;
    }
    return true;
}

void SmartSearch::Adopt(FillContext& ctx) {
    // Only the solver is unwound here; the grid keeps its words so they can be reassigned below.
    while (solver_->Level() > 0)
        solver_->Backtrack();
    failed_ = false;
    // Reassigns the grid's words as decisions in slot order. A word that is not in its pool, or is
    // no longer a live candidate, is emptied from the grid. Once an Assign fails, every later
    // filled slot is emptied as well, and failed_ stays set so the next loop backtracks the
    // failing decision.
    for (int s = 1; s <= ctx.N(); ++s) {
        if (!ctx.IsFilled(s)) continue;
        const std::int32_t w = failed_ ? -1 : solver_->Find(s, ctx.slots[s].word);
        if (w < 0 || !solver_->Live(s, w)) {
            ctx.Empty(s);
            continue;
        }
        failed_ = !solver_->Assign(s, w);
    }
}

void SmartSearch::Restart(FillContext& ctx) {
    // Every decision is undone and its slot emptied in the grid. Removals made with no decision on
    // the stack lie below every trail mark, so they survive the restart.
    while (solver_->Level() > 0)
        ctx.Empty(solver_->Backtrack().first);
    failed_ = false;
    failuresSinceRestart_ = 0;
    // The next failure limit becomes restartBase_ times the next Luby term.
    ++lubyIndex_;
    ++restarts;
}

// Returns true after one word choice, or after reaching a full grid, and returns false when the
// checkpoint asks to stop. It throws FillUnfillable when a failure remains with no decision left
// to undo, which proves that no fill exists.
bool SmartSearch::Cycle(FillContext& ctx, TFillAlgorithm, bool) {
    // The solver is built on the first call and kept, so its weights and its refuted words carry
    // over from cycle to cycle.
    if (!solver_) {
        solver_ = std::make_unique<SmartSolver>(ctx.slots, ctx.pools, ctx.options.spare);
        if (!solver_->Init()) throw FillUnfillable(solver_->DeadSlots());
    }
    if (!InStep(ctx)) Adopt(ctx);
    const std::uint64_t removalsBefore = solver_->removals;
    // Adds the solver's removals made during this call to stats.scanned on every exit, including
    // the return false and both throws.
    struct Count {
        FillContext& ctx;
        const SmartSolver& solver;
        std::uint64_t before;
        ~Count() { ctx.stats.scanned += solver.removals - before; }
    } count{ctx, *solver_, removalsBefore};
    for (;;) {
        if (!ctx.CheckPoint()) return false;
        ++ctx.stats.attempts;
        // A failed state is never returned. The newest decision is undone and its word refuted one
        // level lower, and this repeats until refuting succeeds or a restart clears the stack.
        if (failed_) {
            if (solver_->Level() == 0) throw FillUnfillable(solver_->DeadSlots());
            ++failures;
            // Example: with lubyIndex_ at 3, a restart comes after 2 × restartBase_ failures since
            // the last one.
            if (++failuresSinceRestart_ >= restartBase_ * Luby(lubyIndex_)) {
                Restart(ctx);
                continue;
            }
            const auto [s, w] = solver_->Backtrack();
            ctx.Empty(s);
            // Refute records its removal under the decision below, so the refuted word returns
            // only when that decision is undone too.
            failed_ = !solver_->Refute(s, w);
            continue;
        }
        const int s = solver_->ChooseSlot(ctx.rnd);
        if (s == 0) return true; // every slot holds a word
        const std::int32_t w = solver_->ChooseValue(s, ctx.rnd);
        failed_ = !solver_->Assign(s, w);
        // The word goes into the grid even when Assign failed; the next cycle takes it back out.
        ctx.Place(s, w);
        ctx.previous = ctx.current;
        ctx.current = s;
        // A full grid ends the run, so a failed last word must be undone before the cycle ends.
        if (failed_ && ctx.filled == ctx.N()) continue;
        return true;
    }
}

// Runs only the solver's initial filtering and propagation, without choosing any word.
// candidates[s] is the live count of slot s afterwards, with index 0 unused. deadSlots lists, in
// ascending order, the slots named by the failure when Init proves the grid unfillable. A slot
// length outside 2…kMaxWordLen throws FillFailure.
GridCheck CheckGrid(const SlotTable& slots, const TWordPool& pools) {
    SmartSolver solver(slots, pools);
    GridCheck res;
    res.unfillable = !solver.Init();
    res.candidates.assign(SlotCount(slots) + 1, 0);
    for (int s = 1; s <= SlotCount(slots); ++s)
        res.candidates[s] = solver.Size(s);
    if (res.unfillable) res.deadSlots = solver.DeadSlots();
    return res;
}

// A slot that starts in the same cell as the slot just before it shares that slot's number; only
// neighbouring slots are compared. Example: slots starting at (0,0), (0,0) and (4,0) get the
// numbers 1, 1 and 2.
std::vector<int> WordNumbers(const SlotTable& slots) {
    std::vector<int> num(SlotCount(slots) + 1, 0);
    int shown = 0;
    for (int s = 1; s <= SlotCount(slots); ++s) {
        const bool sameCell = s > 1 && slots[s].x == slots[s - 1].x && slots[s].y == slots[s - 1].y;
        num[s] = sameCell ? shown : ++shown;
    }
    return num;
}

// Joins the dead slots as comma-separated items of number and direction text, skipping indices
// outside 1…SlotCount; an empty list gives "".
std::string DeadSlotsText(const SlotTable& slots, const std::vector<int>& dead) {
    const std::vector<int> num = WordNumbers(slots);
    std::string out;
    for (int s : dead) {
        if (s < 1 || s > SlotCount(slots)) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(num[s]) + (slots[s].dir == 'H' ? ru(" по горизонтали") : ru(" по вертикали"));
    }
    return out;
}

} // namespace vez
