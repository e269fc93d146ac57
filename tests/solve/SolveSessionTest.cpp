// Solving on screen: the rating bounds, answers and hints, moving and clicking, the end.
#include "solve/SolveSession.h"

#include "support/TestSupport.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace vez;
using vez::test::FakeDialogs;
using vez::test::FakeSounds;

namespace {

// к о т      1 across "кот", 1 down "кат", 2 down "тук", 3 across "ток"
// а . у
// т о к
const char* kSmall = "AS 3  3  2   2   \r\nкот\r\nа.у\r\nток\r\nживотное\r\nэлектричество\r\nпалач\r\nшум\r\n";

// Parses with the Solve purpose. The session's flag is true only for the "Cros" kind, so the
// scanword test below gets a session with no direction panel. A failed parse is reported with the
// loader's reason.
SolveSession Load(const char* utf8, const char* kind = "Cros") {
    RisLoadResult r = ParseRisDoc(ru(utf8), kind, ru("ЛЕТО\\лето.05"), RisPurpose::Solve);
    EXPECT_TRUE(r.doc.has_value()) << r.reason;
    return SolveSession(*r.doc, std::string_view(kind) == "Cros");
}

// Session strings are CP1251 bytes; converting them back lets each expectation be written as a
// UTF-8 literal.
std::string U8(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

// The table pins the bounds at their edges. With 10 words, 0–3 hints rate Excellent, 4 Good, 5–7
// Fair and 8 Poor. With 3 words a single hint already falls to Fair, and a 0-word total rates
// Excellent.
TEST(SolveRatingTest, BoundsAreIntegerPartsOfTheTotal) {
    struct Case {
        int total, hints;
        SolveRating want;
    } cases[] = {
        {10, 0, SolveRating::Excellent}, {10, 3, SolveRating::Excellent}, {10, 4, SolveRating::Good},
        {10, 5, SolveRating::Fair},      {10, 7, SolveRating::Fair},      {10, 8, SolveRating::Poor},
        {3, 0, SolveRating::Excellent},  {3, 1, SolveRating::Fair},       {3, 2, SolveRating::Fair},
        {3, 3, SolveRating::Poor},       {1, 1, SolveRating::Poor},       {0, 0, SolveRating::Excellent},
        // 0.7 × 90 is 62.999… in binary floating point; the bound is still 63.
        {90, 63, SolveRating::Fair},     {90, 64, SolveRating::Poor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateSolve(c.hints, c.total), c.want) << c.hints << " of " << c.total;
}

// Excellent and Good share one applause sound; only the two lower ratings have sounds of their
// own.
TEST(SolveRatingTest, EachRatingHasItsTextAndSound) {
    struct Case {
        SolveRating r;
        const char* text;
        const char* sound;
    } cases[] = {
        {SolveRating::Excellent, "ЗАМЕЧАТЕЛЬНО! Вы просто эрудит!", "Aplause.wav"},
        {SolveRating::Good, "Очень хорошо!\r\nУ Вас большой\r\nсловарный запас.", "Aplause.wav"},
        {SolveRating::Fair, "Неплохо!\r\nНо нужно повышать\r\nсвой словарный запас.", "Bad.wav"},
        {SolveRating::Poor, "Очень плохо!\r\nПовышайте свой\r\nсловарный запас.", "VeryBad.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U8(RatingText(c.r)), c.text);
        EXPECT_EQ(RatingSound(c.r), c.sound);
    }
    // The caption is built from the same path that Load passes, so it matches the dialog expected
    // in the finish test.
    EXPECT_EQ(U8(SolvedCaption(ru("ЛЕТО\\лето.05"))), "Кроссворд ЛЕТО.05 разгадан !");
}

// kSmall holds four words, two across and two down. The session starts on the lowest across number
// with nothing solved or hinted.
TEST(SolveSessionTest, OpensOnTheFirstAcrossWordWithTheCounters) {
    SolveSession s = Load(kSmall);
    ASSERT_TRUE(s.Current());
    EXPECT_EQ(*s.Current(), (SolveWord{1, true}));
    EXPECT_EQ(s.Total(), 4);
    EXPECT_EQ(s.Remaining(), 4);
    EXPECT_EQ(s.Hints(), 0);
    EXPECT_EQ(U8(s.Definition(*s.Current())), "животное");
    EXPECT_EQ(U8(s.Panel1()), "По горизонтали : 1");
    EXPECT_EQ(U8(s.Panel2()), "Осталось : 4");
    EXPECT_EQ(U8(s.Panel3()), "Всего слов : 4");
    EXPECT_FALSE(s.IsLetterCell(2, 2)); // the field cell was cleared by the loader
    EXPECT_FALSE(s.Complete());
}

// Check rejects both a wrong word and a short one. Solving reveals only that word's cells, so the
// а of 1 down at (1, 2) stays hidden although 1 across shares its first letter. A repeated right
// answer changes no counter.
TEST(SolveSessionTest, AnswersAreComparedExactlyAndCountOnce) {
    SolveSession s = Load(kSmall);
    EXPECT_EQ(s.Check(ru("кит")), AnswerResult::Wrong);
    EXPECT_EQ(s.Check(ru("ко")), AnswerResult::Wrong);
    EXPECT_FALSE(s.CheckTyped(ru("кит"))); // a full-length wrong word waits for Enter
    EXPECT_EQ(s.Remaining(), 4);
    EXPECT_FALSE(s.IsRevealed(1, 1));

    EXPECT_EQ(s.CheckTyped(ru("кот")), AnswerResult::Solved);
    EXPECT_EQ(s.Remaining(), 3);
    EXPECT_TRUE(s.IsSolved({1, true}));
    EXPECT_EQ(s.Definition({1, true}), "");
    EXPECT_TRUE(s.IsRevealed(1, 1) && s.IsRevealed(2, 1) && s.IsRevealed(3, 1));
    EXPECT_FALSE(s.IsRevealed(1, 2));

    EXPECT_EQ(s.Check(ru("кот")), AnswerResult::AlreadySolved);
    EXPECT_EQ(s.Remaining(), 3);
    EXPECT_EQ(s.Hints(), 0);
}

// A hint solves the current word and counts once. Asking again for a word that is already solved
// returns its answer free.
TEST(SolveSessionTest, HintCostsOnlyForAnUnsolvedWord) {
    SolveSession s = Load(kSmall);
    EXPECT_EQ(U8(s.Hint()), "кот");
    EXPECT_EQ(s.Hints(), 1);
    EXPECT_EQ(s.Remaining(), 3);
    EXPECT_TRUE(s.IsSolved({1, true}));
    EXPECT_EQ(U8(s.Hint()), "кот"); // shown again, counted nothing
    EXPECT_EQ(s.Hints(), 1);
    EXPECT_EQ(s.Remaining(), 3);
}

// Move walks the word numbers of one direction in order, skipping solved words and wrapping at
// either end. Previous keeps the word selected before the latest move.
TEST(SolveSessionTest, MovingSkipsSolvedWordsAndWraps) {
    SolveSession s = Load(kSmall);
    EXPECT_TRUE(s.Move(true, +1));
    EXPECT_EQ(*s.Current(), (SolveWord{3, true}));
    EXPECT_EQ(U8(s.Panel1()), "По горизонтали : 3");
    EXPECT_TRUE(s.Move(true, +1)); // wraps to the lowest number
    EXPECT_EQ(*s.Current(), (SolveWord{1, true}));
    EXPECT_TRUE(s.Move(true, -1)); // and back to the highest
    EXPECT_EQ(*s.Current(), (SolveWord{3, true}));
    EXPECT_EQ(*s.Previous(), (SolveWord{1, true}));

    // Changing direction starts from the lowest unsolved number of the new direction, not from the
    // current word's number.
    EXPECT_TRUE(s.Move(false, +1)); // from 3 on: 1 down
    EXPECT_EQ(*s.Current(), (SolveWord{1, false}));
    EXPECT_EQ(U8(s.Panel1()), "По вертикали : 1");
    EXPECT_TRUE(s.Move(false, -1)); // wraps to 2 down
    EXPECT_EQ(*s.Current(), (SolveWord{2, false}));

    // Once 2 down is solved, 1 down is the only down word left to choose.
    EXPECT_EQ(s.Check(ru("тук")), AnswerResult::Solved);
    EXPECT_TRUE(s.Move(false, +1));
    EXPECT_EQ(*s.Current(), (SolveWord{1, false}));
    EXPECT_FALSE(s.Move(false, +1)); // the only unsolved down word is already selected
    s.Hint();
    EXPECT_FALSE(s.Move(false, +1)); // no down word left
    EXPECT_EQ(*s.Current(), (SolveWord{1, false}));
}

// Click takes the column, then the row, both counted from 1. For example, (3, 2) is the у of тук
// and (2, 3) the о of ток.
TEST(SolveSessionTest, ClickTakesTheAcrossWordThenTurnsOnACrossing) {
    SolveSession s = Load(kSmall);
    EXPECT_TRUE(s.Click(1, 1)); // 1 across was selected already: a click on it turns to 1 down
    EXPECT_EQ(*s.Current(), (SolveWord{1, false}));
    EXPECT_TRUE(s.Click(1, 1)); // the direction changed from down: back to across
    EXPECT_EQ(*s.Current(), (SolveWord{1, true}));
    EXPECT_TRUE(s.Click(3, 2)); // only a down word passes there
    EXPECT_EQ(*s.Current(), (SolveWord{2, false}));
    EXPECT_TRUE(s.Click(2, 3));
    EXPECT_EQ(*s.Current(), (SolveWord{3, true}));
    EXPECT_FALSE(s.Click(2, 2)); // the field cell selects nothing
    EXPECT_FALSE(s.Click(9, 9));

    EXPECT_EQ(s.Check(ru("ток")), AnswerResult::Solved);
    EXPECT_TRUE(s.Click(3, 3)); // 3 across is solved: the down word through the cell
    EXPECT_EQ(*s.Current(), (SolveWord{2, false}));
}

// Completion follows revealed letters, not solved words. After кот, ток and кат, the у of тук at
// (3, 2) is still hidden; its other letters are already shown. Only the hint on 2 down reveals it.
TEST(SolveSessionTest, CompleteWhenEveryLetterIsRevealed) {
    SolveSession s = Load(kSmall);
    s.Check(ru("кот"));
    s.Move(true, +1);
    s.Check(ru("ток"));
    EXPECT_FALSE(s.Complete());
    s.Move(false, +1);
    s.Check(ru("кат"));
    EXPECT_FALSE(s.Complete());
    s.Move(false, +1);
    s.Hint();
    EXPECT_TRUE(s.Complete());
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(RateSolve(s.Hints(), s.Total()), SolveRating::Excellent); // 1 hint of 4 words
}

// Five words: three across and the two full columns; the single д in column 3 makes no word.
TEST(SolveSessionTest, CrossedDownWordsNeedNoEntryAndOutsideCellsDoNotCount) {
    // Every letter of the down words stands in an across word; the blank is outside the grid.
    SolveSession s = Load("AS 3  3  3   2   \r\nаб \r\nвгд\r\nеж \r\nодин\r\nдва\r\nтри\r\nчетыре\r\nпять\r\n");
    EXPECT_EQ(s.Total(), 5);
    for (const char* w : {"аб", "вгд", "еж"}) {
        ASSERT_TRUE(s.Current()->horizontal);
        EXPECT_EQ(s.Check(ru(w)), AnswerResult::Solved) << w;
        s.Move(true, +1);
    }
    EXPECT_TRUE(s.Complete());
    // The two down words were never answered, so they still count as remaining even though the
    // grid is complete.
    EXPECT_EQ(s.Remaining(), 2);
}

// Only one word here; solving it reveals every letter and ends the puzzle.
TEST(SolveSessionTest, ScanwordEndsWhenItsLettersAreRevealed) {
    SolveSession s = Load("AS.4  1  1   0   \r\n1кот\r\nживотное\r\n", "Scan");
    EXPECT_EQ(s.Panel1(), "");
    EXPECT_EQ(s.Check(ru("кот")), AnswerResult::Solved);
    EXPECT_TRUE(s.Complete());
}

// Each turn hints the current word and then moves: first to 3 across, then to the down words. Four
// hints on four words rate Poor.
TEST(SolveSessionTest, FinishPlaysTheRatingToItsEndAndShowsIt) {
    SolveSession s = Load(kSmall);
    for (int i = 0; i < 4; ++i) {
        s.Hint();
        s.Move(i < 1, +1);
    }
    ASSERT_TRUE(s.Complete());
    // Fresh fakes each pass keep the sound and dialog records of one pass from reaching the next.
    for (bool soundsOn : {true, false}) {
        FakeSounds sounds;
        FakeDialogs dialogs;
        dialogs.ExpectMsg("Очень плохо!\r\nПовышайте свой\r\nсловарный запас.", "Кроссворд ЛЕТО.05 разгадан !", kBtnOK,
                          kBtnOK, kIconInfo, kBtnOK);
        EXPECT_EQ(FinishSolve(s, soundsOn, sounds, dialogs), SolveRating::Poor);
        EXPECT_TRUE(dialogs.AllConsumed());
        // With sounds off, neither a wave file nor a beep may be played.
        if (soundsOn) {
            ASSERT_EQ(sounds.played.size(), 1u);
            EXPECT_EQ(sounds.played[0], (std::pair<std::string, PlayMode>{"VeryBad.wav", PlayMode::ToEnd}));
        } else {
            EXPECT_TRUE(sounds.played.empty());
            EXPECT_TRUE(sounds.beeps.empty());
        }
    }
}

// FitAnswer lowercases and cuts to the word's length. A length of 0 cuts to 16 letters here, and
// an empty answer stays empty.
TEST(SolveSessionTest, AnswerFieldIsLowerCaseAndNoLongerThanTheWord) {
    struct Case {
        const char* in;
        int len;
        const char* want;
    } cases[] = {
        {"КоТ", 3, "кот"}, {"котёнок", 3, "кот"}, {"абвгдежзийклмнопрст", 0, "абвгдежзийклмноп"}, {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(U8(FitAnswer(ru(c.in), c.len)), c.want) << c.in;
    // The wrong-answer box shows the typed word as its caption, with an information icon and a
    // Cancel button.
    const MsgBoxRequest m = WrongAnswerMessage(ru("кит"));
    EXPECT_EQ(U8(m.text), "Неверно !");
    EXPECT_EQ(U8(m.caption), "кит");
    EXPECT_EQ(m.buttons, kBtnCancel);
    EXPECT_EQ(m.icon, kIconInfo);
}

} // namespace
