/*
 * Maps rule names to TFillAlgorithm and runs the fill engine on its own thread for the
 * command-line tools. FillRunning copies the model into its result and starts the engine on that
 * copy with a report queue. Wait may be called any number of times. Finish stops a run that is
 * still going, gathers time, stats and the failure and dead-slot reports from the queue, and moves
 * the result out. RunFill is one Wait with a limit followed by Finish.
 */
#include "cli/FillRun.h"

#include "compose/SmartSearch.h"
#include "platform/Text.h"

#include <chrono>

namespace vez::cli {

namespace {
// The order must follow the TFillAlgorithm values, since ParseRule casts the index and RuleName
// indexes by the value.
const char* const kRuleNames[] = {"follow", "empty", "max", "zigzag", "random", "smart"};
}

std::optional<TFillAlgorithm> ParseRule(const std::string& s) {
    for (int i = 0; i < kFillAlgorithmCount; ++i)
        if (s == kRuleNames[i] || s == std::to_string(i)) return static_cast<TFillAlgorithm>(i);
    return std::nullopt;
}

const char* RuleName(TFillAlgorithm r) { return kRuleNames[static_cast<int>(r)]; }

FillRunning::FillRunning(const GridModel& model, const TWordPool& pools, TFillAlgorithm rule, bool backward,
                         std::uint64_t seed, double spare) {
    res_.model = model;
    options_.rule = rule;
    options_.backward = backward;
    options_.showLetters = false; // nobody draws; progress reports collapse into one
    options_.spare = spare;
    // The engine works on res_.model's grid and slots, so the result's model holds the letters as
    // the run left them.
    engine_ = std::make_unique<FillEngine>(res_.model.grat, res_.model.slots, pools, options_, queue_, seed);
    engine_->Start();
}

FillRunning::~FillRunning() = default; // the engine stops its run and joins its thread

FillEnd FillRunning::Wait(double seconds) {
    return engine_->WaitEnd(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}

FillRunResult FillRunning::Finish() {
    res_.end = engine_->End();
    // A run still going when Finish is called is stopped, and its thread is given up to an hour to
    // end.
    if (res_.end == FillEnd::Running) {
        engine_->Stop();
        engine_->WaitEnd(std::chrono::hours(1));
    }
    res_.seconds = engine_->Seconds();
    res_.stats = engine_->Stats();
    // The engine is released before the queue is drained, so no report can arrive afterwards. A
    // later report of the same kind overwrites an earlier one.
    engine_.reset();
    for (const FillReport& r : queue_.Drain())
        if (r.kind == FillReportKind::Failed) res_.failure = r.message;
        else if (r.kind == FillReportKind::Unfillable) res_.deadSlots = r.slots;
    if (res_.end == FillEnd::Unfillable) res_.deadText = Cp1251ToUtf8(DeadSlotsText(res_.model.slots, res_.deadSlots));
    return std::move(res_);
}

FillRunResult RunFill(const GridModel& model, const TWordPool& pools, TFillAlgorithm rule, bool backward,
                      std::uint64_t seed, double limitSeconds) {
    FillRunning run(model, pools, rule, backward, seed);
    run.Wait(limitSeconds);
    return run.Finish();
}

} // namespace vez::cli
