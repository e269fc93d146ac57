/*
 * Tests PictureSession, which builds crossword and answer pictures from puzzle documents under
 * CROS, decides whether answers go under a crossword, and reports documents it cannot read, along
 * with the helpers for picture file names and scrolling. The Session fixture joins a temporary
 * program folder, fake dialogs, an AppState and a picker callback that records each title it is
 * asked with and returns a scripted pick. Build replays every page onto a FakeCanvas and looks for
 * the first across answer, so each check tells a failed build, a crossword alone, and a crossword
 * with answers apart. The choice of answers lasts until Closed() is called, and the tests depend
 * on that order.
 */
#include "app/PictureSession.h"
#include "platform/Text.h"
#include "support/FakeCanvas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::FakeCanvas;
using test::FakeDialogs;
using test::TempHome;

// A 3 x 3 crossword: across 1 сом, 3 дух; down 1 сад, 2 мох.
std::string Doc(const char* header = "AS 3  3  2   2   ") {
    // ru is the same conversion the tests apply to every Russian name they write or compare, so
    // documents and expected names match.
    return ru(
        std::string(header) +
        "\r\nсом\r\nа.о\r\nдух\r\nРечная рыба\r\nПривидение\r\nМесто для яблонь\r\nЛесное растение\r\n");
}

// One picture window's worth of state, built fresh for each test.
struct Session {
    TempHome home;
    FakeDialogs dialogs;
    AppState state;
    std::vector<std::string> asked; // picker titles, UTF-8
    // What the picker callback hands back; an empty value stands for the user picking nothing.
    std::optional<DocPick> answerPick;
    // The callback records every title in UTF-8 and returns answerPick, so the size of asked
    // counts how often PictureSession asked.
    PictureSession session{state, dialogs, [this](const std::string& title) {
                               asked.push_back(Cp1251ToUtf8(title));
                               return answerPick;
                           }};
    FakeCanvas measure;

    // Two documents in different folders: лето.01 is the crossword, and зима.02 serves as the
    // answers source.
    Session() {
        state.programFolder = home.path();
        home.Write("CROS/ЛЕТО/лето.01", Doc());
        home.Write("CROS/ЗИМА/зима.02", Doc());
    }
    // Gives the folder and file names in converted form, plus the full path under CROS that the
    // picker would produce.
    DocPick Pick(const char* folder, const char* file) {
        return {ru(folder), ru(file), home.path() / "CROS" / folder / file};
    }
    // Builds and tells whether the answers (the entry "1. Сом.") were drawn.
    std::optional<bool> Build(const PictureRequest& req, bool printer = false) {
        // A screen target has page height 0 and a printer target 1000; both are 800 wide.
        PictureTarget t;
        t.printer = printer;
        t.width = 800;
        t.pageHeight = printer ? 1000 : 0;
        auto pic = session.Build(req, t, measure);
        // A failed build is passed on as an empty value, so a check against true or false also
        // fails when the build fails.
        if (!pic) return std::nullopt;
        FakeCanvas out;
        // All pages go onto one fresh canvas, and the answers count as drawn when any recorded
        // call contains the answer text for 1 across.
        for (const auto& page : pic->pages)
            ReplayPage(page, out);
        for (const auto& c : out.calls)
            if (c.find(ru("Сом.")) != std::string::npos) return true;
        return false;
    }
    // The crossword request for лето.01, with the remaining fields as given here.
    PictureRequest Cros() { return {PictureKind::Cros, false, Pick("ЛЕТО", "лето.01"), ""}; }
};

// The order of steps matters: each block relies on the count in asked and on the Closed() calls
// before it.
TEST(PictureSession, ScreenAsksForAnswersOncePerPicturePrinterEveryTime) {
    Session s;
    s.state.settings.TextAnswerUnderRis = true;
    s.answerPick = s.Pick("ЗИМА", "зима.02");
    // With TextAnswerUnderRis on, the first screen build asks once, draws answers from зима.02 and
    // stores the choice as folder, backslash, file.
    EXPECT_EQ(s.Build(s.Cros()), true);
    EXPECT_EQ(Cp1251ToUtf8(s.state.AnswerChoice), "ЗИМА\\зима.02");
    EXPECT_EQ(s.Build(s.Cros()), true); // a rebuild (width change) does not ask again
    EXPECT_EQ(s.asked, std::vector<std::string>{"Выбрать ответы под кроссвордом"});

    // Nothing picked: "N", and the crossword alone until the window closes.
    s.session.Closed();
    s.answerPick.reset();
    // With nothing picked the choice becomes "N", and the second build draws no answers and does
    // not ask, leaving asked at 2.
    EXPECT_EQ(s.Build(s.Cros()), false);
    EXPECT_EQ(s.state.AnswerChoice, "N");
    EXPECT_EQ(s.Build(s.Cros()), false);
    EXPECT_EQ(s.asked.size(), 2u);

    s.answerPick = s.Pick("ЗИМА", "зима.02");
    s.state.settings.TextAnswerUnderPrint = true;
    // Printer builds ask every time: two builds raise asked from 2 to 4.
    EXPECT_EQ(s.Build(s.Cros(), true), true);
    EXPECT_EQ(s.Build(s.Cros(), true), true);
    EXPECT_EQ(s.asked.size(), 4u);

    // The answers list goes under without asking.
    s.session.Closed();
    // A non-empty answers list sets the choice to "Yes" without asking, so asked stays at 4.
    s.state.answers.Toggle(ru("зима.02"));
    EXPECT_EQ(s.Build(s.Cros()), true);
    EXPECT_EQ(s.state.AnswerChoice, "Yes");
    EXPECT_EQ(s.asked.size(), 4u);

    // Answers off: never asked.
    s.session.Closed();
    // With the list empty and TextAnswerUnderRis off, the crossword is built alone and no question
    // is asked.
    s.state.answers.entries.clear();
    s.state.settings.TextAnswerUnderRis = false;
    EXPECT_EQ(s.Build(s.Cros()), false);
    EXPECT_EQ(s.asked.size(), 4u);
}

// An answers picture comes from one picked document or from the answers list; neither way asks or
// sets RisStatus.
TEST(PictureSession, AnswersPictureFromOneDocumentOrTheList) {
    Session s;
    EXPECT_EQ(s.Build({PictureKind::Answers, false, s.Pick("ЛЕТО", "лето.01"), ""}), true);
    s.state.answers.Toggle(ru("лето.01"));
    s.state.answers.Toggle(ru("зима.02"));
    EXPECT_EQ(s.Build({PictureKind::Answers, true, std::nullopt, ""}, true), true);
    EXPECT_TRUE(s.asked.empty());
    EXPECT_TRUE(s.state.RisStatus.empty());
}

// Every bad input must make Build fail, set RisStatus to kRisError and show exactly one message.
TEST(PictureSession, BadDocumentsFailWithTheirMessageAndError) {
    const struct {
        const char* what;
        std::string bytes;
        bool inList;
    } cases[] = {
        {"incomplete", Doc("AS.3  3  2   2   "), false},
        {"truncated", Doc().substr(0, 30), false},
        {"not a crossword", "hello", false},
        {"listed answers document missing", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        // Every message box is answered OK so the error dialog does not block.
        s.dialogs.AnswerAll(kBtnOK);
        std::optional<bool> r;
        if (c.inList) {
            // осень.01 is listed but never written, so the listed answers document is missing.
            s.state.answers.Toggle(ru("осень.01"));
            r = s.Build({PictureKind::Answers, false, std::nullopt, ""});
        } else {
            // Replaces the fixture's valid crossword with the bytes under test.
            s.home.Write("CROS/ЛЕТО/лето.01", c.bytes);
            r = s.Build(s.Cros());
        }
        EXPECT_FALSE(r);
        EXPECT_EQ(s.state.RisStatus, kRisError);
        EXPECT_EQ(s.dialogs.shown.size(), 1u);
    }
}

// File names come from the kind plus the FormatRis extension; default settings give bmp.
TEST(PictureSession, PictureFilesAreNamedByKindAndFormat) {
    Settings st;
    const fs::path home = "/p";
    EXPECT_EQ(PictureFilePath(home, st, PictureKind::Cros), "/p/Crosword.bmp");
    st.FormatRis = "jpg";
    EXPECT_EQ(PictureFilePath(home, st, PictureKind::Answers), "/p/Answers.jpg");
    st.FormatRis = "pdf";
    EXPECT_EQ(PictureFilePath(home, st, PictureKind::Lettice), "/p/Lettice.pdf");
    EXPECT_EQ(Cp1251ToUtf8(PictureNotSavedMessage(PictureKind::Answers).text),
              "Рисунок ответов не сохранен !");
}

// MovePicture gives the new top offset for a move with a line step of 20, kept between 0 and
// picture minus view: PageDown from 0 moves 300 − 20 = 280, from 900 it stops at 1000 − 300 = 700,
// and a 200-high picture in a 300 view stays at 0.
TEST(PictureSession, MovesAreClampedToThePicture) {
    using M = PictureMove;
    const struct {
        M move;
        int offset, picture, view, expect;
    } cases[] = {
        {M::PageDown, 0, 1000, 300, 280},   // one window less one line (20)
        {M::PageDown, 900, 1000, 300, 700}, // the bottom stays at the window's bottom edge
        {M::End, 0, 1000, 300, 700},
        {M::Home, 500, 1000, 300, 0},
        {M::PageUp, 100, 1000, 300, 0},
        {M::LineDown, 10, 1000, 300, 30},
        {M::LineUp, 10, 1000, 300, 0},
        {M::PageDown, 0, 200, 300, 0}, // shorter than the window: stays at the top
        {M::End, 0, 200, 300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovePicture(c.move, c.offset, c.picture, c.view, 20), c.expect)
            << int(c.move) << " " << c.offset;
    // A negative offset clamps to the top.
    EXPECT_EQ(ClampPictureOffset(-5, 1000, 300), 0);
}

} // namespace
} // namespace vez
