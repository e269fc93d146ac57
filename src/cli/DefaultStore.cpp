/*
 * Chooses the grid shapes of a default grid storage. A fixed plan lists sizes, symmetry modes and
 * first seeds, and for each place the auto-grid generator is tried with successive seeds. Each
 * accepted candidate goes to the caller's trial, and the first whose trial passes PassesFillTrial
 * is kept. RunFillTrial fills a shape repeatedly with the fill engine under a time limit and
 * reports how many runs finished and their median time. StoreOfShapes then lays the kept shapes
 * into a blank storage row by row.
 */
#include "cli/DefaultStore.h"

#include "compose/FillEngine.h"
#include "grids/AutoGrid.h"

#include <algorithm>
#include <chrono>

namespace vez {

const std::vector<DefaultShapePlan>& DefaultStorePlan() {
    // Sizes rise with the area; the symmetry modes take turns so that every mode appears at small,
    // middle and large sizes. Seeds are spaced by 100, so the candidates of two places never share
    // a seed.
    static const std::vector<DefaultShapePlan> plan = [] {
        const struct {
            int w, h, sym;
        } places[] = {
            {7, 7, 1},   {7, 7, 4},   {8, 8, 2},   {9, 7, 3},   {9, 9, 1},   {9, 9, 4},   {10, 10, 2},
            {11, 9, 3},  {11, 11, 1}, {11, 11, 4}, {12, 12, 2}, {13, 11, 3}, {13, 13, 1}, {13, 13, 4},
            {14, 14, 2}, {15, 11, 3}, {15, 13, 4}, {15, 15, 1}, {15, 15, 2}, {16, 16, 3}, {17, 13, 4},
            {17, 17, 1}, {18, 18, 2}, {19, 15, 3}, {19, 19, 4}, {19, 19, 1}, {20, 20, 2}, {21, 17, 3},
            {21, 21, 4}, {21, 21, 1}, {22, 22, 2}, {23, 19, 3}, {23, 23, 4}, {23, 23, 1}, {24, 24, 2},
            {25, 21, 3}, {25, 25, 4}, {25, 25, 1}, {25, 25, 2}, {25, 25, 3},
        };
        std::vector<DefaultShapePlan> v;
        // The 40 places get first seeds 100, 200, … 4000. ChooseDefaultShapes tries firstSeed + k
        // for k below seedTries, so the seed ranges of two places stay apart only while seedTries
        // is at most 100.
        std::uint64_t seed = 100;
        for (const auto& p : places) {
            v.push_back({p.w, p.h, p.sym, seed});
            seed += 100;
        }
        return v;
    }();
    return plan;
}

bool PassesFillTrial(const FillTrialResult& r) {
    // A trial passes only without an error and with at least kFillTrialNeeded finished runs.
    return r.error.empty() && r.filled >= kFillTrialNeeded;
}

FillTrialResult RunFillTrial(const TGratShape& shape, const TWordPool& pools, TFillAlgorithm rule, int runs,
                             int needed, double limitSeconds) {
    FillTrialResult res;
    const TGrat empty = GratFromShape(shape);
    SlotTable emptySlots = FindSlots(empty);
    // On this error no run is made: runs and filled stay 0 and no median is set.
    if (!BuildCrossings(empty, emptySlots)) {
        res.error = "the shape has a crossed letter beyond the 16th of its run";
        return res;
    }
    FillOptions options;
    options.rule = rule;
    options.showLetters = false; // nobody draws: progress reports collapse into one
    const auto limit =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(limitSeconds));
    std::vector<double> times;
    // Stops early once the remaining runs can no longer reach `needed`. With runs 5 and needed 3,
    // after two unfilled runs 0 + 3 ≥ 3 goes on; after three, 0 + 2 < 3 stops.
    for (int run = 1; run <= runs && res.filled + (runs - res.runs) >= needed; ++run) {
        // Each run starts from fresh copies of the empty grid and its slots, and the run number is
        // passed as the engine's seed, so a trial repeats the same seeds for every shape.
        TGrat grat = empty;
        SlotTable slots = emptySlots;
        FillReportQueue queue;
        FillEnd end;
        double seconds;
        {
            FillEngine engine(grat, slots, pools, options, queue, static_cast<std::uint64_t>(run));
            engine.Start();
            end = engine.WaitEnd(limit);
            // A run still going at the limit is stopped and waited for, up to an hour, before its
            // time is read.
            if (end == FillEnd::Running) {
                engine.Stop();
                engine.WaitEnd(std::chrono::hours(1));
            }
            seconds = engine.Seconds();
        }
        ++res.runs;
        if (end == FillEnd::Finished) {
            ++res.filled;
            times.push_back(seconds);
        } else {
            // An unfinished run counts as the full limit, which caps the median: times 1.0 and 2.0
            // plus one unfinished run at 60 s give a median of 2.0.
            times.push_back(limitSeconds);
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        const std::size_t n = times.size();
        // An even count averages the middle two: [1, 2, 3, 60] gives 2.5.
        res.medianSeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    return res;
}

DefaultStoreChoice ChooseDefaultShapes(const std::vector<DefaultShapePlan>& plan, int seedTries,
                                       const ShapeTrial& trial, const CandidateSeen& seen) {
    DefaultStoreChoice choice;
    for (const DefaultShapePlan& place : plan) {
        bool found = false;
        // Seeds rise from firstSeed. A candidate the generator does not accept is skipped without
        // a trial and without calling seen; the first passing candidate ends the search for this
        // place.
        for (int k = 0; k < seedTries && !found; ++k) {
            DefaultStoreShape cand;
            cand.plan = place;
            cand.seed = place.firstSeed + static_cast<std::uint64_t>(k);
            cand.shape.width = place.width;
            cand.shape.height = place.height;
            if (GenerateAutoGrid(cand.shape, place.symmetry, cand.seed).status != AutoGridStatus::Accepted)
                continue;
            cand.trial = trial(cand.shape);
            found = PassesFillTrial(cand.trial);
            if (seen) seen(cand, found);
            if (found) choice.kept.push_back(std::move(cand));
        }
        // A place where no seed passed is listed in missed, and no cell is taken for it.
        if (!found) choice.missed.push_back(place);
    }
    return choice;
}

std::optional<TGratStore> StoreOfShapes(const std::vector<DefaultStoreShape>& shapes) {
    // More shapes than cells gives nullopt. Shape k goes to column k % kStoreCells and row k /
    // kStoreCells (0-based): with 10 cells per row, shape 12 lands at column 2, row 1.
    if (shapes.size() > static_cast<std::size_t>(kStoreCellCount)) return std::nullopt;
    TGratStore p = MakeBlankStore();
    for (std::size_t k = 0; k < shapes.size(); ++k)
        WriteShape(p, static_cast<int>(k % kStoreCells), static_cast<int>(k / kStoreCells), shapes[k].shape);
    return p;
}

} // namespace vez
