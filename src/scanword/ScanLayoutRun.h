// One layout of a scanword by either method, for the commands that make layouts without a window
// (scan-layout, batch, bench scan): the method, the clock reads and the outcome in one place.
#pragma once

#include "scanword/ScanGenerator.h"
#include "scanword/ScanSmartGenerator.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vez {

struct ScanLayoutOutcome {
    enum class End { Done, OutOfTime, NoLayout };
    End end = End::OutOfTime;
    TScanLayout layout;       // the finished layout, or the state at the time limit
    ScanWordCounts counts;    // of a finished layout
    std::uint64_t passes = 0; // passes of the block method, moves / 16 of the repair search
    int progress = 0;         // at the time limit: the block method's block, the search's violations
    std::string reason;       // NoLayout: why, in plain English
};

// Runs the method (`smart`: the repair search, else the block method) until the layout is complete,
// the search gives up, or `inTime` returns false. `inTime` reads a clock, so it is asked only every
// so many passes: every 1024 of the block method, as the builder window does, and every 16 of the
// repair search, whose pass is 16 moves over the whole grid.
ScanLayoutOutcome MakeScanLayout(int width, int height, const ExcludedMap& excluded, const ScanOptions& options,
                                 bool smart, std::uint64_t seed, const std::function<bool()>& inTime);

} // namespace vez
