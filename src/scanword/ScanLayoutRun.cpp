/*
 * Makes one layout by the repair search or by the block method and packs the result into a
 * ScanLayoutOutcome. Each generator is driven through Run with a callback that reads the clock
 * only now and then, and finish fills the common fields for either generator type.
 */
#include "scanword/ScanLayoutRun.h"

namespace vez {

ScanLayoutOutcome MakeScanLayout(int width, int height, const ExcludedMap& excluded, const ScanOptions& options,
                                 bool smart, std::uint64_t seed, const std::function<bool()>& inTime) {
    ScanLayoutOutcome out;
    std::uint32_t tick = 0;
    // Generic lambda, so one body serves both generator types; counts are filled only when done,
    // progress only at the time limit.
    const auto finish = [&](auto& gen, bool done, int progress) {
        out.layout = gen.layout();
        out.passes = gen.passes();
        out.end = done ? ScanLayoutOutcome::End::Done : ScanLayoutOutcome::End::OutOfTime;
        if (done) out.counts = gen.counts();
        else out.progress = progress;
    };
    if (smart) {
        ScanSmartGenerator gen(width, height, excluded, options, seed);
        // inTime is asked only when tick is a multiple of 16: calls 1 … 15 go on without a clock
        // read, call 16 asks it.
        const bool done = gen.Run([&] { return (++tick & 15) != 0 || inTime(); });
        // A search that gave up returns before finish, so the outcome carries no layout, only the
        // reason and passes.
        if (gen.failed()) {
            out.end = ScanLayoutOutcome::End::NoLayout;
            out.reason = gen.reason();
            out.passes = gen.passes();
            return out;
        }
        finish(gen, done, gen.violations());
    } else {
        ScanGenerator gen(width, height, excluded, options, seed);
        const bool done = gen.Run([&] { return (++tick & 1023) != 0 || inTime(); });
        finish(gen, done, gen.currentBlock());
    }
    return out;
}

} // namespace vez
