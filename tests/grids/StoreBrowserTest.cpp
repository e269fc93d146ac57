/*
 * Exercises the store browser against real storage files in a temporary program folder. Each test
 * writes storages with PutStore, builds a browser through Fixture::Make and drives it with
 * selections, keys, number-button clicks and menu commands. Results are checked through the
 * browser's accessors and by reading the files back with OnDisk or LoadStore. Dialogs are scripted
 * in advance: each ExpectMsg queues one expected message and the answer to give, and AllConsumed
 * or an empty shown list confirms that nothing was missed or added. Cells are addressed as
 * (column, row) from 0 to 9, while captions, messages and result sources count from 1, so cell (5,
 * 5) reads as 6 : 6.
 */
#include "grids/StoreBrowser.h"
#include "StoreTestUtil.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace vez;
using namespace vez::test;

namespace {

// Builds a shape from text rows in which '*' marks a letter square and '.' a square without one. A
// row set that does not parse records a test failure but still yields a default shape, so the
// file-level constants below can always be initialised.
TGratShape Shape(const std::vector<std::string>& rows) {
    auto s = ShapeFromRows(rows);
    EXPECT_TRUE(s);
    return s.value_or(TGratShape{});
}

// The three shapes used throughout: kPlus is 3 x 3, kRing is 4 x 4 with a 2 x 2 hole, and kBar is
// a single row of three squares.
const TGratShape kPlus = Shape({".*.", "***", ".*."});
const TGratShape kRing = Shape({"****", "*..*", "*..*", "****"});
const TGratShape kBar = Shape({"***"});

using Cells = std::map<std::pair<int, int>, TGratShape>; // (column, row) -> shape

// Starts from a blank storage, so every cell not listed stays empty, then writes each shape at its
// (column, row) and saves the picture as storage n. Because this helper returns void, its
// ASSERT_TRUE only returns from the helper and does not stop the calling test.
void PutStore(const fs::path& home, int n, const Cells& cells) {
    TGratStore p = MakeBlankStore();
    for (const auto& [cr, shape] : cells)
        WriteShape(p, cr.first, cr.second, shape);
    ASSERT_TRUE(SaveStore(home, n, p));
}

// Loads the file again on every call, so a check sees what the browser actually wrote rather than
// what it holds in memory. A missing or unreadable storage records a failure and yields a default
// shape; tests treat width 0 as an empty cell.
TGratShape OnDisk(const fs::path& home, int n, int c, int r) {
    auto p = LoadStore(home, n);
    EXPECT_TRUE(p) << "storage " << n;
    return p ? ReadShape(*p, c, r) : TGratShape{};
}

// Compares only the size and the letter grid, which is all the tests need to tell one shape from
// another.
bool SameShape(const TGratShape& a, const TGratShape& b) {
    return a.width == b.width && a.height == b.height && a.letter == b.letter;
}

// The browser returns captions and status texts in cp1251; converting them lets them be compared
// with the UTF-8 literals in this file.
std::string U(const std::string& cp1251) {
    return Cp1251ToUtf8(cp1251);
}

// A program folder with Vezd.ini and CROS, and a browser on it.
struct Fixture {
    // Each Fixture owns its own temporary folder, so tests and loop iterations never share storage
    // files.
    TempHome home;
    // The browser is given these settings; the tests expect it to update CurrGrat here when it
    // switches storage.
    Settings settings;
    FakeDialogs dialogs;
    FakeBusy busy;
    // Held in an optional so that Make can construct a new browser in place on the same folder,
    // settings and fakes.
    std::optional<StoreBrowser> browser;

    // The CROS folder and a default ini must exist before a browser is made, because switching
    // storage writes CurrGrat to that ini.
    Fixture() {
        fs::create_directories(home.path() / "CROS");
        EXPECT_TRUE(WriteDefaultIni(home.path() / kIniFileName));
    }
    // CurrGrat is set before construction so the browser starts on that storage. emplace destroys
    // any earlier browser, so a reference returned by an earlier call must not be used afterwards.
    StoreBrowser& Make(int currGrat = 1) {
        settings.CurrGrat = currGrat;
        browser.emplace(home.path(), settings, dialogs, busy);
        return *browser;
    }
    // Reads CurrGrat back from the ini file, unlike settings.CurrGrat, so a test can tell that a
    // switch was also persisted.
    int StoredCurrGrat() const { return LoadSettings(home.path() / kIniFileName).Values.CurrGrat; }
};

// The error text shown whenever a change to the current storage cannot be written; both the cut
// and the save tests expect it.
const char* kNotSaved = "Файл хранилища решеток не сохранен !";

} // namespace

// Storage 2 holds the ring at column 2, row 6 and the bar at (0, 0). Each purpose opens the same
// browser, picks the ring with the mouse and checks which parts of the result that purpose fills
// in.
TEST(StoreBrowser, HandsBackTheSelectedCellAsEachPurposeNeedsIt) {
    Fixture f;
    PutStore(f.home.path(), 1, {});
    PutStore(f.home.path(), 2, {{{2, 6}, kRing}, {{0, 0}, kBar}});
    StoreBrowser& b = f.Make(2);
    const TGratShape working = kPlus;
    for (StorePurpose p :
         {StorePurpose::Compose, StorePurpose::Correction, StorePurpose::Picture, StorePurpose::Print}) {
        SCOPED_TRACE(static_cast<int>(p));
        b.Open(p, &working);
        EXPECT_EQ(U(b.CellStatus()), "Ячейка 6 : 6"); // every opening starts on the middle cell
        EXPECT_EQ(U(b.PanelCaption()), "  Хранилище № 2");
        EXPECT_FALSE(b.SecondThumb()); // only the save purpose shows a shape to save
        // 41 * 2 + 20 = 102 and 41 * 6 + 40 = 286 fall inside the cell at column 2, row 6, where
        // the ring was stored.
        b.SelectAt(41 * 2 + 20, 41 * 6 + 40);
        b.Measure();
        EXPECT_EQ(U(b.SizeStatus()), "Размер решетки 4 х 4");
        auto res = b.Close(true);
        ASSERT_TRUE(res);
        // The source is column + 1, a space, row + 1, then '*' and the storage number: (2, 6) in
        // storage 2 gives "3 7*2".
        EXPECT_EQ(res->source, "3 7*2");
        EXPECT_EQ(res->width, 4);
        EXPECT_EQ(res->height, 4);
        if (p == StorePurpose::Compose) {
            const TGrat want = GratFromShape(kRing);
            EXPECT_EQ(res->grat.cells, want.cells);
            EXPECT_EQ(res->grat.width, 4);
        }
        // Only a correction carries the stored shape itself; the other purposes leave it empty.
        EXPECT_EQ(res->shape.has_value(), p == StorePurpose::Correction);
        if (res->shape) {
            EXPECT_TRUE(SameShape(*res->shape, kRing));
        }
        if (p == StorePurpose::Picture || p == StorePurpose::Print) {
            // The hole of the ring is enclosed by letter squares, so it stays a blocked square.
            EXPECT_EQ(res->map[1][1], kMapLetter);
            EXPECT_EQ(res->map[2][2], kMapBlocked);
            EXPECT_EQ(res->map[3][3], kMapBlocked);
        }
    }

    // A cancel hands back nothing; a correction of a one-row shape leaves the editor's shape alone.
    b.Open(StorePurpose::Compose);
    // Close(false) is the cancel path and returns no result, even though a cell is selected.
    EXPECT_FALSE(b.Close(false));
    b.Open(StorePurpose::Correction);
    // Cell (0, 0) of storage 2 holds the three-square bar.
    b.Select(0, 0);
    auto bar = b.Close(true);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->width, 3);
    EXPECT_FALSE(bar->shape);
    // An empty cell hands back a 0 x 0 grid.
    b.Open(StorePurpose::Compose);
    auto none = b.Close(true);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->grat.width, 0);
    EXPECT_EQ(none->grat.height, 0);
    // None of the purposes, selections or closings above may show a dialog.
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// Checks how the empty-grid map classifies squares without a letter: only squares walled in by
// letter squares become blocked, and any square that connects to the shape's edge becomes outside.
TEST(StoreBrowser, EmptyGridMapMarksOnlyEnclosedBlockedSquares) {
    // Row 2 holds a blocked square closed on four sides (3, 2) and a notch open to the edge (5, 1).
    // clang-format off
    const TGratShape s = Shape({"****.**",
                                "**.****",
                                "*******",
                                ".******"});
    // The map is indexed [column][row] from 1: (3, 2) is the '.' in the second row and (5, 1) the
    // '.' on the top edge.
    const EmptyGridMap m = MakeEmptyGridMap(s);
    EXPECT_EQ(m[3][2], kMapBlocked);
    EXPECT_EQ(m[5][1], kMapOutside);
    EXPECT_EQ(m[1][4], kMapOutside);
    EXPECT_EQ(m[2][2], kMapLetter);

    // Outside spreads inwards through a channel of blocked squares, however long.
    const TGratShape channel = Shape({"**.**",
                                      "**.**",
                                      "**.**",
                                      "*****"});
    // clang-format on
    const EmptyGridMap c = MakeEmptyGridMap(channel);
    // Column 3 is '.' in rows 1 to 3 and opens onto the top edge, so all three squares must come
    // out as outside.
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(c[3][j], kMapOutside) << j;
}

// Storage 9 does not exist, so opening falls back to storage 1, and a stray 10 x 10 picture at the
// old storage path goes through the conversion prompt.
TEST(StoreBrowser, OpeningFallsBackToStorageOneAndConvertsAnOldStorage) {
    Fixture f;
    PutStore(f.home.path(), 1, {{{5, 5}, kPlus}});
    // A file in the place of the old storage that is not one is announced, refused and removed.
    f.home.Write("CROS/GratCROS.bmp", EncodeBmp(RgbImage(10, 10, kStoreTeal)));
    f.dialogs.ExpectMsg("Ваш файл хранилища решеток 15x15\rбудет преобразован в нужный формат 10x10",
                        " Внимание !", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    f.dialogs.ExpectMsg("Не правильный формат\rфайла хранилища решеток\rCROS\\GratCROS.bmp",
                        " Отмена преобразования", kBtnCancel, kBtnCancel, kIconWarn, kBtnCancel);
    StoreBrowser& b = f.Make(9);
    b.Open(StorePurpose::Compose);
    EXPECT_TRUE(f.dialogs.AllConsumed());
    // The rejected file is gone, so the conversion prompt will not appear on the next opening.
    EXPECT_FALSE(fs::exists(OldStorePath(f.home.path())));
    EXPECT_EQ(b.CurrentStorage(), 1);
    EXPECT_EQ(b.ButtonNumber(0), 1);
    EXPECT_EQ(U(b.SizeStatus()), "Размер решетки 3 х 3");
    ASSERT_TRUE(b.CurrentThumb());
    EXPECT_TRUE(SameShape(*b.CurrentThumb(), kPlus));

    // Without storage 1 the board stays empty and OK hands nothing back.
    fs::remove(StorePath(f.home.path(), 1));
    b.Open(StorePurpose::Compose);
    EXPECT_FALSE(b.HasBoard());
    // OK still asks to close the window, but Close(true) then has no cell to hand back.
    EXPECT_EQ(b.Ok(), BrowserAction::CloseOk);
    EXPECT_FALSE(b.Close(true));
}

// Storage 1 holds a plus at (5, 5) and storage 2 is empty; the plus is cut from storage 1 and
// pasted into storage 2 at (0, 9).
TEST(StoreBrowser, CutSwitchAndPasteMoveAShapeBetweenStoragesOnDisk) {
    Fixture f;
    PutStore(f.home.path(), 1, {{{5, 5}, kPlus}});
    PutStore(f.home.path(), 2, {});
    StoreBrowser& b = f.Make(1);
    b.Open(StorePurpose::Compose);
    EXPECT_TRUE(b.Menu().cut);
    EXPECT_FALSE(b.Menu().paste);

    // The cut writes storage 1 at once, so the file loses the plus before any paste; the shape
    // survives only in the buffer, which SecondThumb shows.
    b.Cut();
    EXPECT_EQ(OnDisk(f.home.path(), 1, 5, 5).width, 0);
    EXPECT_EQ(U(b.SizeStatus()), "Размер решетки 0 x 0");
    EXPECT_FALSE(b.CurrentThumb());
    ASSERT_TRUE(b.SecondThumb());
    EXPECT_TRUE(SameShape(*b.SecondThumb(), kPlus));
    EXPECT_FALSE(b.Menu().cut);
    EXPECT_TRUE(b.Menu().paste);

    // The buffer lives on when the window is closed and opened again.
    EXPECT_TRUE(b.Close(false) == std::nullopt);
    b.Open(StorePurpose::Compose);
    EXPECT_TRUE(b.CutBufferFull());

    // Number buttons are counted from 0 within the shown block, so button 1 is storage 2; the
    // switch must reach both the settings object and the ini file.
    b.NumberClick(1); // storage 2
    EXPECT_EQ(b.CurrentStorage(), 2);
    EXPECT_EQ(f.settings.CurrGrat, 2);
    EXPECT_EQ(f.StoredCurrGrat(), 2);
    EXPECT_EQ(U(b.PanelCaption()), "  Хранилище № 2");
    EXPECT_EQ(b.SelectedColumn(), 5); // the selection stays where it was

    b.Select(0, 9);
    // Pasting writes storage 2 and empties the buffer, so the second thumbnail disappears.
    b.Paste();
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 2, 0, 9), kPlus));
    EXPECT_EQ(U(b.SizeStatus()), "Размер решетки 3 х 3");
    EXPECT_FALSE(b.CutBufferFull());
    EXPECT_FALSE(b.SecondThumb());

    // What is on disk is the plain storage: the inverted selection exists only on screen.
    auto file = LoadStore(f.home.path(), 2);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pixels, b.Picture()->pixels);
    auto shown = b.DisplayPicture();
    ASSERT_TRUE(shown);
    for (int y = 0; y < kStoreSide; ++y)
        for (int x = 0; x < kStoreSide; ++x) {
            // The selected cell (0, 9) covers x up to 41 and y from 41 * 9 = 369 to the bottom
            // edge.
            const bool inCell = x <= 41 && y >= 41 * 9;
            ASSERT_EQ(shown->At(x, y) == file->At(x, y), !inCell) << x << "," << y;
        }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(StoreBrowser, CutNeverOverwritesAFullBufferAndPasteNeedsAnEmptyCell) {
    Fixture f;
    TGratStore p = MakeBlankStore();
    WriteShape(p, 1, 1, kPlus);
    WriteShape(p, 2, 2, kBar);
    // Only a lower row of this cell is yellow: its first row is uniform, so it counts as empty.
    p.Set(41 * 4 + 5, 41 * 4 + 9, kStoreYellow);
    ASSERT_TRUE(SaveStore(f.home.path(), 1, p));
    StoreBrowser& b = f.Make();
    b.Open(StorePurpose::Compose);

    b.Select(1, 1);
    // Ctrl+X cuts the plus from (1, 1) into the buffer.
    b.Key(BrowserKey::CtrlX);
    b.Select(2, 2);
    b.Key(BrowserKey::CtrlC); // refused: the plus in the buffer exists nowhere else
    // With the buffer already full, Ctrl+C must leave the bar at (2, 2) on disk.
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 2, 2), kBar));

    // Pasting onto the bar is refused with a warning, and the buffer keeps the plus.
    f.dialogs.ExpectMsg("Вставить в эту ячейку невозможно!", "Ячейка 3 : 3 не пуста!", kBtnOK, kBtnOK,
                        kIconWarn, kBtnOK);
    b.Key(BrowserKey::CtrlV);
    EXPECT_TRUE(b.CutBufferFull());

    b.Select(4, 4);
    b.Paste();
    // The paste succeeds on (4, 4) in spite of its stray yellow pixel.
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 4, 4), kPlus));
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(StoreBrowser, ClearAsksAndClearsOnlyOnOk) {
    struct Case {
        int answer;
        bool cleared;
    };
    // An OK answer clears the cell; Cancel and 0 (the dialog dismissed without a button) must both
    // leave it intact.
    for (Case c : {Case{kBtnOK, true}, Case{kBtnCancel, false}, Case{0, false}}) {
        Fixture f;
        PutStore(f.home.path(), 1, {{{3, 7}, kPlus}});
        StoreBrowser& b = f.Make();
        b.Open(StorePurpose::Picture);
        b.Select(3, 7);
        f.dialogs.ExpectMsg("Вы действительно хотите\rочистить ВЫДЕЛЕННУЮ ячейку?", "Ячейка 4 : 8", 14,
                            kBtnCancel, kIconQuestion, c.answer);
        // Delete on the plus at (3, 7) asks for confirmation first, naming the cell as 4 : 8.
        b.Key(BrowserKey::Delete);
        EXPECT_EQ(OnDisk(f.home.path(), 1, 3, 7).width, c.cleared ? 0 : 3) << c.answer;
        EXPECT_EQ(b.CurrentThumb().has_value(), !c.cleared);
        // An empty cell asks nothing.
        b.Select(0, 0);
        // Dot is pressed on the empty cell (0, 0); no dialog may appear, which AllConsumed
        // confirms because only one message was queued.
        b.Key(BrowserKey::Dot);
        EXPECT_TRUE(f.dialogs.AllConsumed());
    }
}

// In the save purpose, the editor's ring is shown as the second thumbnail and the menu offers save
// instead of cut and paste.
TEST(StoreBrowser, SavePurposeWritesTheEditorShapeIntoAnEmptyCellOnly) {
    Fixture f;
    PutStore(f.home.path(), 1, {{{5, 5}, kBar}});
    StoreBrowser& b = f.Make();
    b.Open(StorePurpose::Save, &kRing);
    ASSERT_TRUE(b.SecondThumb());
    EXPECT_TRUE(SameShape(*b.SecondThumb(), kRing));
    EXPECT_TRUE(b.Menu().save && b.Menu().separator);
    EXPECT_FALSE(b.Menu().cut || b.Menu().paste);

    f.dialogs.ExpectMsg("Запись в эту ячейку невозможна!", "Ячейка 6 : 6 не пуста!", kBtnOK, kBtnOK,
                        kIconWarn, kBtnOK);
    // Enter on the middle cell, which holds the bar, is refused with a warning and does not close
    // the window.
    EXPECT_EQ(b.Key(BrowserKey::Enter), BrowserAction::None);

    b.Select(8, 1);
    // The cell at column 8, row 1 is empty, so OK writes the ring there and save is no longer
    // offered.
    EXPECT_EQ(b.Ok(), BrowserAction::CloseOk); // OK writes, as Enter and Space do here
    EXPECT_FALSE(b.Menu().save);
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 8, 1), kRing));
    auto res = b.Close(true);
    ASSERT_TRUE(res);
    // Column 8, row 1 of storage 1 gives the source "9 2*1".
    EXPECT_EQ(res->source, "9 2*1");
    EXPECT_TRUE(f.dialogs.AllConsumed());

    // A write that fails keeps the window open and the cell empty, so the editor is never told its
    // shape is stored when it is not.
    b.Open(StorePurpose::Save, &kPlus);
    b.Select(0, 0);
    // BlockPromt at the CROS promt path makes the next storage write fail, as the queued error
    // message shows.
    BlockPromt(CrosPromtPath(f.home.path()));
    f.dialogs.ExpectMsg(kNotSaved, " Ошибка !", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    // The failed double-click write returns None, so the window stays open.
    EXPECT_EQ(b.DoubleClick(), BrowserAction::None);
    EXPECT_TRUE(IsCellEmpty(*b.Picture(), 0, 0));
    EXPECT_EQ(OnDisk(f.home.path(), 1, 0, 0).width, 0);
    EXPECT_FALSE(b.Close(false));
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// Shapes saved into, cut from and pasted into a picture smaller than a full storage must be read
// and written whole, including cells that lie partly or wholly outside the picture.
TEST(StoreBrowser, ACroppedStorageTakesSavedAndPastedShapesWhole) {
    // Storage 1 cut by a paint program to 60 x 60: only cell 1:1 lies wholly inside it.
    Fixture f;
    TGratStore full = MakeBlankStore();
    WriteShape(full, 0, 0, kPlus);
    // A 60 x 60 teal picture at 4 bits per pixel, into which the top-left 60 x 60 pixels of a full
    // storage holding the plus at (0, 0) are copied.
    TGratStore cropped(60, 60, kStoreTeal, 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            cropped.Set(x, y, full.At(x, y));
    ASSERT_TRUE(SaveStore(f.home.path(), 1, cropped));
    StoreBrowser& b = f.Make();

    b.Open(StorePurpose::Save, &kRing);
    // Column 1 starts at x = 41, so its cell straddles the 60-pixel edge.
    b.Select(1, 0); // half inside the picture
    EXPECT_EQ(b.Ok(), BrowserAction::CloseOk);
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 1, 0), kRing));
    EXPECT_TRUE(b.Close(true));

    b.Open(StorePurpose::Compose);
    b.Select(0, 0);
    b.Cut();
    b.Select(9, 9);
    b.Paste();
    // Cell (9, 9) lies wholly outside the cropped picture, yet the pasted plus reads back whole.
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 9, 9), kPlus));
    EXPECT_EQ(OnDisk(f.home.path(), 1, 0, 0).width, 0);
    // The ring saved earlier must survive the later cut and paste.
    EXPECT_TRUE(SameShape(OnDisk(f.home.path(), 1, 1, 0), kRing));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(StoreBrowser, DoubleClickClosesOnlyOnAFilledCell) {
    Fixture f;
    PutStore(f.home.path(), 1, {{{5, 5}, kBar}});
    StoreBrowser& b = f.Make();
    b.Open(StorePurpose::Compose);
    // The middle cell holds the bar, so the double-click closes with OK; on the empty (0, 0) it
    // does nothing.
    EXPECT_EQ(b.DoubleClick(), BrowserAction::CloseOk);
    b.Select(0, 0);
    EXPECT_EQ(b.DoubleClick(), BrowserAction::None);
}

TEST(StoreBrowser, KeysMoveWithWrapAndMapToCommands) {
    Fixture f;
    PutStore(f.home.path(), 1, {});
    StoreBrowser& b = f.Make();
    b.Open(StorePurpose::Compose);
    struct Move {
        int c, r;
        BrowserKey key;
        int wantC, wantR;
    };
    // Arrow keys wrap from one edge to the opposite edge of the 10 x 10 board; the last case
    // checks a plain step.
    for (Move m : {Move{0, 3, BrowserKey::Left, 9, 3}, Move{9, 3, BrowserKey::Right, 0, 3},
                   Move{4, 0, BrowserKey::Up, 4, 9}, Move{4, 9, BrowserKey::Down, 4, 0},
                   Move{4, 4, BrowserKey::Down, 4, 5}}) {
        b.Select(m.c, m.r);
        EXPECT_EQ(b.Key(m.key), BrowserAction::None);
        EXPECT_EQ(b.SelectedColumn(), m.wantC);
        EXPECT_EQ(b.SelectedRow(), m.wantR);
    }
    // Enter and Space close with OK, Escape cancels and F9 asks for the settings.
    EXPECT_EQ(b.Key(BrowserKey::Enter), BrowserAction::CloseOk);
    EXPECT_EQ(b.Key(BrowserKey::Space), BrowserAction::CloseOk);
    EXPECT_EQ(b.Key(BrowserKey::Escape), BrowserAction::CloseCancel);
    EXPECT_EQ(b.Key(BrowserKey::F9), BrowserAction::OpenSettings);
    // Mouse positions beyond the board select the nearest edge cell.
    b.SelectAt(500, -3);
    EXPECT_EQ(b.SelectedColumn(), 9);
    EXPECT_EQ(b.SelectedRow(), 0);
}

// The buttons show a block of five storage numbers, styled as existing, missing or current, and
// the block can be paged without switching storage.
TEST(StoreBrowser, NumberButtonsShowBlocksAndStorageState) {
    Fixture f;
    for (int n : {1, 3, 23})
        PutStore(f.home.path(), n, {});
    // Files that only look like storages count for nothing.
    f.home.Write("CROS/GratCROS77.bak.bmp", "x");
    f.home.Write("CROS/GratCROSx.bmp", "x");
    StoreBrowser& b = f.Make(3);
    b.Open(StorePurpose::Compose);
    const std::vector<NumberStyle> want = {NumberStyle::Exists, NumberStyle::Missing, NumberStyle::Current,
                                           NumberStyle::Missing, NumberStyle::Missing};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(b.ButtonStyle(k), want[k]) << k;
    // Storage 23 lies beyond the shown block, and the next-block button is expected to be
    // emphasised; once block 21 to 25 is shown, it is not.
    EXPECT_TRUE(b.NextBlockEmphasised());

    // Paging back from the first block must leave it unchanged.
    b.PrevBlock(); // first block: nothing to go back to
    EXPECT_EQ(b.ButtonNumber(0), 1);
    for (int i = 0; i < 4; ++i)
        b.NextBlock();
    // Four steps of five numbers lead from 1 to 21, and button 2 is storage 23.
    EXPECT_EQ(b.ButtonNumber(0), 21);
    EXPECT_EQ(b.ButtonStyle(2), NumberStyle::Exists);
    EXPECT_FALSE(b.NextBlockEmphasised());
    EXPECT_EQ(b.CurrentStorage(), 3); // paging does not switch
    for (int i = 0; i < 30; ++i)
        b.NextBlock();
    // Thirty further steps stop at the last block, whose fifth button is 100.
    EXPECT_EQ(b.ButtonNumber(4), 100);

    // Opened on storage 23, the buttons show its block.
    StoreBrowser& c = f.Make(23);
    c.Open(StorePurpose::Compose);
    EXPECT_EQ(c.ButtonNumber(0), 21);
    EXPECT_EQ(c.ButtonStyle(2), NumberStyle::Current);
}

TEST(StoreBrowser, CreatingAStorageAsksAndNeedsStorageOne) {
    Fixture f;
    PutStore(f.home.path(), 1, {{{5, 5}, kBar}});
    StoreBrowser& b = f.Make();
    b.Open(StorePurpose::Compose);

    // Clicking the missing storage 2 asks whether to create it; Cancel creates nothing and stays
    // on storage 1.
    f.dialogs.ExpectMsg("Хранилище решеток №2\r\nне существует !\r\nСоздать его ?", "", 11, kBtnCancel,
                        kIconQuestion, kBtnCancel);
    b.NumberClick(1);
    EXPECT_FALSE(fs::exists(StorePath(f.home.path(), 2)));
    EXPECT_EQ(b.CurrentStorage(), 1);

    f.dialogs.ExpectMsg("Хранилище решеток №2\r\nне существует !\r\nСоздать его ?", "", 11, kBtnCancel,
                        kIconQuestion, kBtnYes);
    // Yes creates storage 2 as a blank storage, switches to it and saves its number in the ini.
    b.NumberClick(1);
    EXPECT_TRUE(fs::exists(StorePath(f.home.path(), 2)));
    EXPECT_EQ(b.CurrentStorage(), 2);
    EXPECT_EQ(f.StoredCurrGrat(), 2);
    EXPECT_EQ(U(b.SizeStatus()), "Размер решетки 0 х 0");

    // A write that fails says so and leaves nothing behind.
    BlockPromt(CrosPromtPath(f.home.path()));
    f.dialogs.ExpectMsg("Хранилище решеток №4\r\nне существует !\r\nСоздать его ?", "", 11, kBtnCancel,
                        kIconQuestion, kBtnYes);
    f.dialogs.ExpectMsg("Файл хранилища решеток \r\nCROS\\GratCROS4.bmp\r\nне сохранен !", " Ошибка !",
                        kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    b.NumberClick(3);
    EXPECT_FALSE(fs::exists(StorePath(f.home.path(), 4)));
    EXPECT_EQ(b.ButtonStyle(3), NumberStyle::Missing);
    fs::remove_all(CrosPromtPath(f.home.path()));

    // Without storage 1 nothing is created, and that is no write failure.
    fs::remove(StorePath(f.home.path(), 1));
    fs::remove(StorePath(f.home.path(), 2));
    b.Open(StorePurpose::Compose);
    // Two block steps show storages 11 to 15, so button 1 is storage 12.
    b.NextBlock();
    b.NextBlock();
    f.dialogs.ExpectMsg("Хранилище решеток №12\r\nне существует !\r\nСоздать его ?", "", 11, kBtnCancel,
                        kIconQuestion, kBtnYes);
    b.NumberClick(1);
    EXPECT_FALSE(fs::exists(StorePath(f.home.path(), 12)));
    EXPECT_EQ(b.ButtonStyle(1), NumberStyle::Missing);
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(StoreBrowser, DeletingConcernsTheCurrentStorageAndFallsToTheNextLowerOne) {
    Fixture f;
    for (int n : {1, 4, 7, 9})
        PutStore(f.home.path(), n, {});
    StoreBrowser& b = f.Make(7);
    b.Open(StorePurpose::Compose);
    // Storage 7 is current while the block 6 to 10 is shown, and the right-click still concerns
    // storage 7.
    b.NextBlock(); // the block 6 … 10 is shown; storage 9 is there

    f.dialogs.ExpectMsg(
        "Вы действительно хотите удалить \r\nфайл хранилища решеток \r\nCROS\\GratCROS7.bmp ?", " Внимание !",
        11, kBtnCancel, kIconWarn, 0);
    b.NumberRightClick();
    EXPECT_TRUE(fs::exists(StorePath(f.home.path(), 7)));

    f.dialogs.ExpectMsg(
        "Вы действительно хотите удалить \r\nфайл хранилища решеток \r\nCROS\\GratCROS7.bmp ?", " Внимание !",
        11, kBtnCancel, kIconWarn, kBtnYes);
    b.NumberRightClick();
    EXPECT_FALSE(fs::exists(StorePath(f.home.path(), 7)));
    EXPECT_TRUE(fs::exists(StorePath(f.home.path(), 9)));
    // After deletion, the browser falls to the nearest lower existing storage, 4, rather than 9,
    // and shows the first block again.
    EXPECT_EQ(b.CurrentStorage(), 4);
    EXPECT_EQ(b.ButtonNumber(0), 1);
    EXPECT_EQ(f.StoredCurrGrat(), 4);
    EXPECT_EQ(U(b.PanelCaption()), "  Хранилище № 4");

    b.NumberClick(0);
    f.dialogs.ExpectMsg("Первое хранилище решеток\r\nудалять НЕЛЬЗЯ !", " Предупреждение !", kBtnCancel,
                        kBtnCancel, kIconWarn, kBtnCancel);
    // Storage 1 can never be deleted; the right-click only warns.
    b.NumberRightClick();
    EXPECT_TRUE(fs::exists(StorePath(f.home.path(), 1)));
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(StoreBrowser, ReadOnlyStorageFolderReportsAndLosesNoFile) {
    Fixture f;
    PutStore(f.home.path(), 1, {});
    PutStore(f.home.path(), 2, {{{5, 5}, kPlus}});
    const auto before = ReadFileBytes(StorePath(f.home.path(), 2));
    StoreBrowser& b = f.Make(2);
    b.Open(StorePurpose::Compose);
    // As root, permissions do not stop writes, so the failure paths below cannot be reached and
    // the test is skipped.
    if (!MakeReadOnlyDir(f.home.path() / "CROS")) GTEST_SKIP() << "the folder stays writable (root)";

    f.dialogs.ExpectMsg(kNotSaved, " Ошибка !", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    // The cut cannot be written, yet the buffer still holds the shape, which also remains in the
    // file.
    b.Cut();
    EXPECT_TRUE(b.CutBufferFull()); // the shape is still in the file and in the buffer

    // Leaving the storage tries once more; the message comes again and the file stays whole.
    f.dialogs.ExpectMsg(kNotSaved, " Ошибка !", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    // Switching away from storage 2 retries the pending write, which fails again with the same
    // message.
    b.NumberClick(0);
    EXPECT_EQ(b.CurrentStorage(), 1);

    f.dialogs.ExpectMsg(
        "Вы действительно хотите удалить \r\nфайл хранилища решеток \r\nCROS\\GratCROS2.bmp ?", " Внимание !",
        11, kBtnCancel, kIconWarn, kBtnYes);
    f.dialogs.ExpectMsg("Не удалось удалить\r\nФайл хранилища решеток \r\nCROS\\GratCROS2.bmp", " Ошибка !",
                        kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    b.NumberClick(1);
    // Deleting storage 2 is confirmed but fails, and the file keeps exactly its former bytes.
    b.NumberRightClick();
    EXPECT_EQ(ReadFileBytes(StorePath(f.home.path(), 2)), before);

    // Closing without changes writes nothing, so browsing a read-only folder stays silent.
    EXPECT_TRUE(b.Close(true));
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

TEST(StoreBrowser, DuplicateSearchListsGroupsOfEqualShapes) {
    // The row-one bar of three squares has the signature 2 + 6 + 12.
    EXPECT_EQ(ShapeSignature(kBar), 20);
    TGratShape full;
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 40; ++j)
            full.letter[i][j] = true;
    EXPECT_EQ(ShapeSignature(full), 490212400);

    Fixture f;
    // The bar occurs three times (storage 1 and twice in storage 10) and the ring twice; the plus
    // is unique and must not be listed.
    PutStore(f.home.path(), 1, {{{0, 0}, kRing}, {{9, 9}, kBar}, {{4, 4}, kPlus}});
    PutStore(f.home.path(), 2, {{{3, 4}, kRing}});
    PutStore(f.home.path(), 10, {{{2, 0}, kBar}, {{5, 5}, kBar}});
    StoreBrowser& b = f.Make(2);
    b.Open(StorePurpose::Compose);
    std::vector<std::string> captions;
    // onChanged records the caption after each change, which shows the storages being searched in
    // numeric order and the caption returning to the current storage at the end.
    b.onChanged = [&] { captions.push_back(U(b.PanelCaption())); };

    f.dialogs.ExpectMsg("В хранилищах ЕСТЬ похожие решетки.\r\nУдалите лишние одинаковые решетки\r\nи снова "
                        "запустите поиск.",
                        "Поиск завершен", kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    b.FindDuplicates();
    EXPECT_TRUE(f.dialogs.AllConsumed());
    // Every busy mark the search sets is released again.
    EXPECT_EQ(f.busy.busyDepth, 0);
    ASSERT_TRUE(b.DuplicatesShown());
    // Sorted as texts: "20 1-…" < "20 10-…"; the ring (signature 761) follows after an empty row.
    const std::vector<DuplicateRow> want = {{"1", "10 : 10"}, {"10", "3 : 1"}, {"10", "6 : 6"},
                                            {"", ""},         {"1", "1 : 1"},  {"2", "4 : 5"}};
    EXPECT_EQ(b.Duplicates(), want);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"  Поиск в 1", "  Поиск в 2", "  Поиск в 10", "  Хранилище № 2"}));
    EXPECT_EQ(U(b.PanelCaption()), "  Хранилище № 2");

    // Closing the list empties it; with the copies gone the search says there are none.
    b.CloseDuplicates();
    EXPECT_TRUE(b.Duplicates().empty());
    // Back in storage 1, the bar at (9, 9) is cut, storage 10 is overwritten blank and storage 2
    // is removed, leaving no shape twice.
    b.NumberClick(0);
    b.Select(9, 9);
    b.Cut();
    f.home.Write("CROS/GratCROS10.bmp", EncodeBmp(MakeBlankStore()));
    fs::remove(StorePath(f.home.path(), 2));
    f.dialogs.ExpectMsg("Одинаковых решеток\r\nв хранилищах НЕТ !", "Информация", kBtnOK, kBtnOK, kIconInfo,
                        kBtnOK);
    b.FindDuplicates();
    EXPECT_FALSE(b.DuplicatesShown());

    // A storage that cannot be read stops the search.
    f.home.Write("CROS/GratCROS5.bmp", "not a picture");
    f.dialogs.ExpectMsg("Поиск одинаковых решеток хранилищ прерван !", " Ошибка !", kBtnCancel, kBtnCancel,
                        kIconWarn, kBtnCancel);
    b.FindDuplicates();
    EXPECT_FALSE(b.SearchRunning());
    EXPECT_TRUE(f.dialogs.AllConsumed());
}
