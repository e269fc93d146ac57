// Shared fixtures of the grid and filling tests: a grid from text rows, a puzzle ready for the
// filling engine, and a report sink that records what the engine says.
#pragma once

#include "compose/FillTypes.h"
#include "compose/WordPool.h"
#include "model/Grat.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vez::test {

// A grid from rows of cell codes ('*' letter cell, '.' blocked); the widest row gives the width.
inline TGrat GratFromRows(const std::vector<std::string>& rows) {
    int width = 0;
    for (const auto& r : rows)
        width = std::max(width, static_cast<int>(r.size()));
    return GratFromCells(width, static_cast<int>(rows.size()), rows);
}

// A grid with its slots and crossings, and pools of the given words (UTF-8; repeats and words
// outside 2 … 16 letters are left out).
struct FillPuzzle {
    TGrat grat;
    SlotTable slots;
    TWordPool pools;
    FillOptions options;

    FillPuzzle(const std::vector<std::string>& rows, const std::vector<std::string>& wordsUtf8)
        : grat(GratFromRows(rows)), slots(FindSlots(grat)) {
        EXPECT_TRUE(BuildCrossings(grat, slots));
        std::set<std::string> seen;
        for (const auto& u : wordsUtf8) {
            const std::string w = ru(u);
            if (w.size() >= 2 && w.size() <= kMaxWordLen && seen.insert(w).second)
                pools.Add(static_cast<int>(w.size()), w);
        }
    }
    // The word of slot n, UTF-8.
    std::string Word(int n) const { return Cp1251ToUtf8(slots[n].word); }
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (int n = 1; n <= SlotCount(slots); ++n)
            out.push_back(Word(n));
        return out;
    }
};

// Records every report on the engine thread; `hook` may act on the engine from there.
struct RecordingSink : FillReportSink {
    std::vector<FillReport> reports;
    std::function<void(const FillReport&)> hook;
    void Report(const FillReport& r) override {
        reports.push_back(r);
        if (hook) hook(r);
    }
    int Count(FillReportKind k) const {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](auto& r) { return r.kind == k; }));
    }
};

} // namespace vez::test
