#include "compose/FillEngine.h"
#include "platform/Text.h"
#include "support/FillFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace vez {
namespace {

using namespace std::chrono_literals;

const TFillAlgorithm kRules[] = {TFillAlgorithm::Follow, TFillAlgorithm::Empty, TFillAlgorithm::Max,
                                 TFillAlgorithm::Zigzag, TFillAlgorithm::Random};

// A grid from rows of '*' and '.', its slots, and a pool made of the given words (UTF-8).
using Puzzle = test::FillPuzzle;
using test::RecordingSink;

// Runs to the end (failing the test instead of hanging).
FillEnd RunToEnd(Puzzle& p, RecordingSink& sink, std::uint64_t seed, std::chrono::seconds limit = 30s) {
    FillEngine engine(p.grat, p.slots, p.pools, p.options, sink, seed);
    engine.Start();
    FillEnd end = engine.WaitEnd(limit);
    EXPECT_NE(end, FillEnd::Running) << "no end within the limit";
    return end;
}

// Every placed word is a pool word that agrees with the grid; no word twice; an empty slot's
// letters come only from filled crossing slots; no crossing word begins with a forbidden letter
// put there by another word.
void ExpectConsistent(const Puzzle& p) {
    std::set<std::string> used;
    for (int n = 1; n <= SlotCount(p.slots); ++n) {
        const TWordSlot& s = p.slots[n];
        for (int k = 1; k <= s.length; ++k) {
            const CellPos c = SlotCell(s, k);
            const char cell = p.grat.at(c.x, c.y);
            if (!s.word.empty()) {
                EXPECT_EQ(cell, s.word[k - 1]) << "slot " << n;
            } else if (IsLetterCode(cell)) {
                EXPECT_TRUE(k <= kMaxWordLen && s.cross[k] && !p.slots[s.cross[k]].word.empty())
                    << "stray letter in slot " << n;
            }
            const int u = k <= kMaxWordLen ? s.cross[k] : 0;
            const bool uStartsHere = u && (s.dir == 'H' ? p.slots[u].y == s.y : p.slots[u].x == s.x);
            if (uStartsHere && !s.word.empty()) {
                EXPECT_FALSE(IsBadFirstLetter(static_cast<unsigned char>(s.word[k - 1])))
                    << "slot " << n << " gives slot " << u << " a forbidden first letter";
            }
        }
        if (s.word.empty()) continue;
        EXPECT_TRUE(used.insert(s.word).second) << "repeated word " << Cp1251ToUtf8(s.word);
        bool inPool = false;
        for (std::size_t i = 0; i < p.pools.Count(s.length) && !inPool; ++i) inPool = p.pools.Word(s.length, i) == s.word;
        EXPECT_TRUE(inPool) << Cp1251ToUtf8(s.word);
    }
}

// A 7 x 7 lattice grid (every other letter crossed) and a pool holding one random fill of it
// among a few hundred random decoys that share its letters.
Puzzle LatticePuzzle(std::uint64_t seed) {
    std::vector<std::string> rows(7, std::string(7, '*'));
    for (int y = 1; y < 7; y += 2)
        for (int x = 1; x < 7; x += 2) rows[y][x] = '.';
    const std::string letters[] = {"а", "о", "е", "и", "к", "т", "р", "с", "л", "н", "м", "д"};
    std::mt19937_64 gen(seed);
    auto letter = [&] { return letters[gen() % std::size(letters)]; };
    std::vector<std::vector<std::string>> cell(7, std::vector<std::string>(7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (rows[y][x] == '*') cell[y][x] = letter();
    std::vector<std::string> words;
    for (int i = 0; i < 7; i += 2) {
        std::string across, down;
        for (int j = 0; j < 7; ++j) {
            across += cell[i][j];
            down += cell[j][i];
        }
        words.push_back(across);
        words.push_back(down);
    }
    for (int d = 0; d < 300; ++d) {
        std::string w;
        for (int j = 0; j < 7; ++j) w += letter();
        words.push_back(w);
    }
    return Puzzle(rows, words);
}

TEST(Engine, EveryRuleAndDirectionFillsConsistently) {
    for (TFillAlgorithm rule : kRules)
        for (bool backward : {false, true})
            for (std::uint64_t seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message() << "rule " << int(rule) << " backward " << backward << " seed " << seed);
                Puzzle p = LatticePuzzle(seed);
                p.options.rule = rule;
                p.options.backward = backward;
                RecordingSink sink;
                ASSERT_EQ(RunToEnd(p, sink, seed), FillEnd::Finished);
                for (int n = 1; n <= SlotCount(p.slots); ++n) EXPECT_FALSE(p.slots[n].word.empty());
                ExpectConsistent(p);
                EXPECT_EQ(sink.reports.back().kind, FillReportKind::Finished);
                EXPECT_EQ(sink.Count(FillReportKind::Finished), 1);
                // The last progress before the end is 100 %.
                auto last = std::find_if(sink.reports.rbegin(), sink.reports.rend(),
                                         [](auto& r) { return r.kind == FillReportKind::Progress; });
                ASSERT_NE(last, sink.reports.rend());
                EXPECT_EQ(last->percent, 100);
            }
}

// Observed at the end of every cycle and after every backtracking step of a run with many
// backtracks: no word stands twice; a slot never takes the word it just lost; after backtracking
// every filled word has a filled crossing word (the prune pass).
TEST(Engine, BacktrackingKeepsRepeatLastWordAndPruneRules) {
    // Max is left out: it never fills the uncrossed word on top (see the failure ends).
    for (TFillAlgorithm rule : {TFillAlgorithm::Follow, TFillAlgorithm::Empty, TFillAlgorithm::Zigzag,
                                TFillAlgorithm::Random}) {
        SCOPED_TRACE(int(rule));
        // The lattice with an isolated across word on top: only the prune pass ever empties it.
        Puzzle lattice = LatticePuzzle(7);
        std::vector<std::string> rows = {"***....", "......."};
        for (int y = 0; y < 7; ++y) {
            std::string r(7, '*');
            for (int x = 1; x < 7; x += 2)
                if (y % 2) r[x] = '.';
            rows.push_back(r);
        }
        std::vector<std::string> words = {"кот", "сом", "жук"};
        for (std::size_t i = 0; i < lattice.pools.Count(7); ++i) words.push_back(Cp1251ToUtf8(lattice.pools.Word(7, i)));
        Puzzle p(rows, words);
        p.options.rule = rule;
        ASSERT_EQ(p.slots[1].length, 3);
        ASSERT_EQ(p.slots[1].crossCount, 0);

        bool emptiedSincePlace = false, isolatedEmptied = false;
        int backtracks = 0;
        std::map<int, std::string> lastSeen; // per slot: the last word seen in it
        std::map<int, bool> emptiedSince;    // … and whether the slot was empty after it
        RecordingSink sink;
        sink.hook = [&](const FillReport& r) {
            if (r.kind == FillReportKind::CellEmptied) {
                emptiedSincePlace = true;
                isolatedEmptied |= r.y == 1;
            } else if (r.kind == FillReportKind::LetterPlaced && emptiedSincePlace) {
                // First letter placed after a backtracking step: apart from the word going in,
                // every filled word has a filled crossing word.
                emptiedSincePlace = false;
                ++backtracks;
                for (int n = 1; n <= SlotCount(p.slots); ++n) {
                    const TWordSlot& s = p.slots[n];
                    if (s.word.empty()) continue;
                    bool anchored = false;
                    for (int k = 1; k <= s.length; ++k) anchored |= s.cross[k] && !p.slots[s.cross[k]].word.empty();
                    const bool goingIn = SlotCell(s, 1) == CellPos{r.x, r.y} && s.word[0] == r.letter;
                    EXPECT_TRUE(anchored || goingIn) << "slot " << n << " left unanchored after backtracking";
                }
            } else if (r.kind == FillReportKind::Progress) {
                // One word goes in per cycle, so the end of each cycle sees every placement.
                std::set<std::string> used;
                for (int n = 1; n <= SlotCount(p.slots); ++n) {
                    const std::string& w = p.slots[n].word;
                    if (w.empty()) {
                        if (lastSeen.count(n)) emptiedSince[n] = true;
                        continue;
                    }
                    EXPECT_TRUE(used.insert(w).second) << "repeated word";
                    if (emptiedSince[n]) {
                        EXPECT_NE(w, lastSeen[n]) << "slot " << n << " took back the word it lost";
                    }
                    lastSeen[n] = w;
                    emptiedSince[n] = false;
                }
            }
        };
        ASSERT_EQ(RunToEnd(p, sink, 11), FillEnd::Finished);
        ExpectConsistent(p);
        EXPECT_GT(backtracks, 0);
        EXPECT_TRUE(isolatedEmptied) << "the isolated word was never pruned";
    }
}

TEST(Engine, NoSlotsFinishesAtOnceWithoutProgress) {
    Puzzle p({"*.*", "...", "*.*"}, {"кот"});
    ASSERT_EQ(SlotCount(p.slots), 0);
    RecordingSink sink;
    ASSERT_EQ(RunToEnd(p, sink, 1), FillEnd::Finished);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].kind, FillReportKind::Finished);
}

TEST(Engine, FirstLetterRuleRefusesFittingWords) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> words;
        std::vector<std::string> expect; // words of slots 1, 2, …
    } cases[] = {
        // Across ends where the down word begins: "чай" would fit with "йод" but is refused.
        {"corner", {"***", "..*", "..*"}, {"чай", "йод", "дом", "рай"}, {"йод", "дом"}},
        // A word may itself begin with such a letter.
        {"own first letter", {"..*", "***", "..*"}, {"йод", "еда"}, {"еда", "йод"}},
    };
    for (const Case& c : cases)
        for (TFillAlgorithm rule : kRules)
            for (std::uint64_t seed = 1; seed <= 5; ++seed) {
                SCOPED_TRACE(testing::Message() << c.name << " rule " << int(rule) << " seed " << seed);
                Puzzle p(c.rows, c.words);
                p.options.rule = rule;
                RecordingSink sink;
                ASSERT_EQ(RunToEnd(p, sink, seed), FillEnd::Finished);
                for (std::size_t n = 0; n < c.expect.size(); ++n) EXPECT_EQ(p.Word(int(n) + 1), c.expect[n]);
            }
}

// Runs that can never finish: the engine keeps cycling until stopped, and the grid keeps what it has.
TEST(Engine, EndlessRunsStopWithWhatIsPlaced) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> words;
    } cases[] = {
        // One word for two slots: the repeat rule keeps the other one empty.
        {"repeat rule", {"***", "...", "***"}, {"кот"}},
        // No words of the second slot's length.
        {"empty pool", {"***", "...", "****"}, {"кот"}},
    };
    for (const Case& c : cases)
        for (TFillAlgorithm rule : {TFillAlgorithm::Follow, TFillAlgorithm::Empty, TFillAlgorithm::Random}) {
            SCOPED_TRACE(testing::Message() << c.name << " rule " << int(rule));
            Puzzle p(c.rows, c.words);
            p.options.rule = rule;
            RecordingSink sink;
            FillEngine engine(p.grat, p.slots, p.pools, p.options, sink, 3);
            int cycles = 0;
            sink.hook = [&](const FillReport& r) {
                if (r.kind == FillReportKind::Progress && ++cycles == 200) engine.Stop();
            };
            engine.Start();
            ASSERT_EQ(engine.WaitEnd(30s), FillEnd::Stopped);
            EXPECT_EQ(cycles, 200);
            EXPECT_EQ(sink.reports.back().kind, FillReportKind::Stopped);
            EXPECT_EQ(sink.Count(FillReportKind::Finished), 0);
            EXPECT_EQ((p.Word(1) == "кот") + (p.Word(2) == "кот"), 1);
            EXPECT_EQ(p.Word(1).empty() + p.Word(2).empty(), 1);
            ExpectConsistent(p);
        }
}

TEST(Engine, FailureEndsKeepTheGrid) {
    struct Case {
        const char* name;
        TFillAlgorithm rule;
        std::vector<std::string> rows;
        std::vector<std::string> expect;
    } cases[] = {
        // Max never picks an uncrossed slot.
        {"max, only uncrossed", TFillAlgorithm::Max, {"***", "...", "***"}, {"", ""}},
        // It fills the crossing pair first, then has nothing it may choose.
        {"max, crossed pair and uncrossed", TFillAlgorithm::Max, {"***", "*..", "*..", "...", "***"}, {"кот", "кит", ""}},
        // A run of 17 has no pool.
        {"17 letters", TFillAlgorithm::Empty, {"***.", "....", "*****************"}, {"кот", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle p(c.rows, {"кот", "кит", "сом"});
        p.options.rule = c.rule;
        RecordingSink sink;
        ASSERT_EQ(RunToEnd(p, sink, 5), FillEnd::Failed);
        EXPECT_EQ(sink.reports.back().kind, FillReportKind::Failed);
        EXPECT_EQ(sink.Count(FillReportKind::Failed), 1);
        for (std::size_t n = 0; n < c.expect.size(); ++n) {
            if (c.expect[n].empty()) {
                EXPECT_EQ(p.Word(int(n) + 1), "") << n + 1;
            } else {
                EXPECT_FALSE(p.slots[n + 1].word.empty()) << n + 1;
            }
        }
        ExpectConsistent(p);
    }
}

TEST(Engine, RuleChangedMidRunAppliesToTheNextCycle) {
    // Under Max alone this grid fails (previous test); switched to Empty after the first cycle it finishes.
    Puzzle p({"***", "*..", "*..", "...", "***"}, {"кот", "кит", "сом"});
    p.options.rule = TFillAlgorithm::Max;
    RecordingSink sink;
    std::vector<int> filledAtCycleEnd;
    sink.hook = [&](const FillReport& r) {
        if (r.kind != FillReportKind::Progress) return;
        if (filledAtCycleEnd.empty()) p.options.rule = TFillAlgorithm::Empty;
        filledAtCycleEnd.push_back(r.percent);
    };
    ASSERT_EQ(RunToEnd(p, sink, 5), FillEnd::Finished);
    ExpectConsistent(p);
}

TEST(Engine, PauseResumeStopStressNeverHangs) {
    // The second slot can never be filled, so the run goes on until it is stopped.
    for (int i = 0; i < 1000; ++i) {
        Puzzle p({"***", "...", "****"}, {"кот"});
        FillReportQueue queue;
        FillEngine engine(p.grat, p.slots, p.pools, p.options, queue, i);
        if (i % 4 == 0) engine.Pause(); // paused before it even starts
        engine.Start();
        engine.Pause();
        ASSERT_TRUE(engine.WaitPaused()) << i;
        // Parked: the grid may be read now.
        EXPECT_EQ(p.grat.at(1, 3), kEmptyCell);
        const std::uint64_t parkedAt = engine.Stats().cycles;
        engine.Resume();
        engine.Pause(); // a pause and resume that the engine may never see …
        engine.Resume();
        if (i % 2) {
            // … must leave it running.
            auto until = std::chrono::steady_clock::now() + 30s;
            while (engine.Stats().cycles <= parkedAt + 1 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            ASSERT_GT(engine.Stats().cycles, parkedAt + 1) << "a resume was lost, run " << i;
        }
        if (i % 3 == 0) {
            engine.Pause();
            ASSERT_TRUE(engine.WaitPaused());
        }
        engine.Stop(); // also wakes a parked engine
        ASSERT_EQ(engine.WaitEnd(30s), FillEnd::Stopped) << i;
        EXPECT_FALSE(engine.WaitPaused());
        auto reports = queue.Drain();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().kind, FillReportKind::Stopped);
    }
}

} // namespace
} // namespace vez
