/*
 * Tests the grid storage picture, a board of 10 × 10 cells whose lines lie every 41 pixels. Shapes
 * are written into cells, read back, cleared and checked for emptiness, and pictures are saved to
 * and loaded from numbered files in the CROS folder under a temporary home. The tests also cover
 * creating a blank storage, finding a free storage number, loading unreadable or undersized
 * pictures, growing a cropped picture, and saves that fail. The helpers at the top turn text rows
 * into shapes and check grid lines and shapes.
 */
#include "StoreTestUtil.h"
#include "grids/GridStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// A failed parse is reported as a test failure, but an empty default shape is still returned so
// the calling test keeps running.
TGratShape Shape(const std::vector<std::string>& rows) {
    auto s = ShapeFromRows(rows);
    EXPECT_TRUE(s);
    return s.value_or(TGratShape{});
}

// Compares only size and letter squares; `where` labels the failing cell in the message.
void ExpectSameShape(const TGratShape& got, const TGratShape& want, const std::string& where) {
    EXPECT_EQ(got.width, want.width) << where;
    EXPECT_EQ(got.height, want.height) << where;
    EXPECT_EQ(got.letter, want.letter) << where;
}

// Cells are 41 pixels apart: one line pixel, then squares 1 … 40 at offsets 1 … 40. So there are
// kStoreCells + 1 lines, and k = 10 gives the closing line at pixel 410. ASSERT stops at the first
// broken pixel instead of printing one failure per pixel.
void ExpectLinesIntact(const TGratStore& p) {
    for (int k = 0; k <= kStoreCells; ++k)
        for (int t = 0; t < kStoreSide; ++t) {
            ASSERT_EQ(p.At(41 * k, t), kStoreBlack) << "vertical line " << k << " at " << t;
            ASSERT_EQ(p.At(t, 41 * k), kStoreBlack) << "horizontal line " << k << " at " << t;
        }
}

} // namespace

// Both depths must survive a save and a reload unchanged. Shapes go to cells 0,0 and 9,9, a plus
// is written to 3,2 and cleared again, and one near-yellow pixel sits in cell 5,5.
TEST(GridStore, CellOperationsSurviveASaveInFourAndTwentyFourBits) {
    const TGratShape plus = Shape({".*.", "***", ".*."});
    const TGratShape corner = Shape({"**", "*."});
    for (int bpp : {4, 24}) {
        TempHome home;
        fs::create_directories(home.path() / "CROS");
        TGratStore p = MakeBlankStore();
        // The depth chosen here is the depth the file gets, as the header check below shows.
        p.bitsPerPixel = bpp; // as a paint program would have saved it
        WriteShape(p, 0, 0, plus);
        WriteShape(p, 9, 9, corner);
        WriteShape(p, 3, 2, plus);
        ClearCell(p, 3, 2);
        // A colour one step from yellow is not a letter square: colours compare exactly.
        p.Set(41 * 5 + 7, 41 * 5 + 3, Rgb{254, 255, 0});
        ASSERT_TRUE(SaveStore(home.path(), 2, p));
        EXPECT_EQ(FileBitsPerPixel(*ReadFileBytes(StorePath(home.path(), 2))), bpp);
        // A successful save leaves no file named promt in CROS.
        EXPECT_FALSE(fs::exists(home.path() / "CROS" / "promt"));

        auto back = LoadStore(home.path(), 2);
        ASSERT_TRUE(back) << bpp;
        // Exact pixel equality shows that both depths store these colours losslessly, the
        // near-yellow pixel included.
        EXPECT_EQ(back->pixels, p.pixels) << bpp;
        ExpectLinesIntact(*back);
        ExpectSameShape(ReadShape(*back, 0, 0), plus, "cell 1:1");
        ExpectSameShape(ReadShape(*back, 9, 9), corner, "cell 10:10");
        // Width 0 means no letter square was found: the near-yellow pixel does not count as
        // yellow.
        EXPECT_EQ(ReadShape(*back, 5, 5).width, 0);
        // Cell k lies at column k % 10 and row k / 10, so k = 99 is cell 9,9. Cell 3,2 (k = 23)
        // was cleared. Cell 5,5 (k = 55) stays empty because its odd pixel is at row offset 3,
        // below the first row that emptiness looks at.
        for (int k = 0; k < kStoreCellCount; ++k) {
            const int c = k % 10, r = k / 10;
            const bool holdsShape = k == 0 || k == 99;
            EXPECT_EQ(IsCellEmpty(*back, c, r), !holdsShape) << "cell " << c << "," << r;
        }
        // Saving it again keeps the format.
        ASSERT_TRUE(SaveStore(home.path(), 2, *back));
        EXPECT_EQ(FileBitsPerPixel(*ReadFileBytes(StorePath(home.path(), 2))), bpp);
    }
}

// Emptiness and shape reading look at different parts of a cell. Pixel offset (40, 40) is square
// 40,40, so the shape's width and height both become 40.
TEST(GridStore, EmptinessLooksOnlyAtTheFirstRowWhileShapesReadTheWholeCell) {
    TGratStore p = MakeBlankStore();
    // Yellow only at square (40, 40): the first row is uniform, yet the shape spans the cell.
    p.Set(41 * 2 + 40, 41 * 1 + 40, kStoreYellow);
    EXPECT_TRUE(IsCellEmpty(p, 2, 1));
    TGratShape s = ReadShape(p, 2, 1);
    EXPECT_EQ(s.width, 40);
    EXPECT_EQ(s.height, 40);
    EXPECT_TRUE(s.letter[40][40]);
    // A single odd pixel in the first row makes a cell occupied, whatever its colour.
    p.Set(41 * 4 + 40, 41 * 0 + 1, Rgb{1, 2, 3});
    EXPECT_FALSE(IsCellEmpty(p, 4, 0));
}

// Twelve two-row shapes, with first rows of 2 … 6 stars, fill cells left to right. Shapes 10 and
// 11 go to row 1, columns 0 and 1, so cell 2,1 stays empty. A store built this way has 4 bits per
// pixel.
TEST(GridStore, StoreFromTextShapesPlacesThemRowByRow) {
    std::vector<std::vector<std::string>> shapes;
    for (int k = 0; k < 12; ++k)
        shapes.push_back({std::string(static_cast<size_t>(k % 5 + 2), '*'), "*"});
    auto p = MakeStoreFromShapes(shapes);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bitsPerPixel, 4);
    ExpectLinesIntact(*p);
    for (int k = 0; k < 12; ++k)
        ExpectSameShape(ReadShape(*p, k % 10, k / 10), Shape(shapes[k]), std::to_string(k));
    EXPECT_TRUE(IsCellEmpty(*p, 2, 1));

    // Each input is refused: 101 shapes for 100 cells, a character other than '*' or '.', a row of
    // 41 squares where 40 fit, and 41 rows.
    const std::vector<std::vector<std::string>> bad[] = {
        std::vector<std::vector<std::string>>(101, {"**"}),
        {{"*x"}},
        {{std::string(41, '*')}},
        {std::vector<std::string>(41, "*")},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(MakeStoreFromShapes(b));
}

// A blank storage copies only the depth of storage 1 and needs a readable storage 1; it never
// overwrites an existing number.
TEST(GridStore, BlankStoreTakesStorageOnesFormatAndNeedsIt) {
    TempHome home;
    EXPECT_FALSE(CreateBlankStore(home.path(), 2)) << "storage 1 is missing";
    EXPECT_FALSE(fs::exists(StorePath(home.path(), 2)));

    home.Write("CROS/GratCROS1.bmp", "BM broken");
    EXPECT_FALSE(CreateBlankStore(home.path(), 2)) << "storage 1 is unreadable";
    EXPECT_FALSE(fs::exists(StorePath(home.path(), 2)));

    // A cropped 24-bit storage 1 still yields a full-size 24-bit blank storage.
    RgbImage first(100, 80, kStoreYellow, 24);
    ASSERT_TRUE(SaveStore(home.path(), 1, first));
    ASSERT_TRUE(CreateBlankStore(home.path(), 7));
    auto blank = LoadStore(home.path(), 7);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->bitsPerPixel, 24);
    EXPECT_TRUE(HasStoreSize(*blank));
    // None of storage 1's yellow is copied: the result matches a fresh blank board.
    EXPECT_EQ(blank->pixels, MakeBlankStore().pixels);
    EXPECT_FALSE(CreateBlankStore(home.path(), 7)) << "an existing storage is never replaced";
}

// Storages 1, 2 and 4 exist. Starting at 1 or 3 gives 3, starting at 4 gives 5, and starting at 0
// gives 3, the same as starting at 1.
TEST(GridStore, FirstFreeNumberFillsGaps) {
    TempHome home;
    for (int n : {1, 2, 4})
        home.Write("CROS/GratCROS" + std::to_string(n) + ".bmp", "x");
    home.Write("CROS/GratCROS03.bmp", "x"); // not storage 3: numbers have no leading zeros
    const std::pair<int, int> cases[] = {{1, 3}, {3, 3}, {4, 5}, {0, 3}};
    for (auto [from, want] : cases)
        EXPECT_EQ(FirstFreeStoreNumber(home.path(), from), want) << from;
}

// A half-written BMP, a non-BMP file and a missing file 3 each fail to load, with a non-empty
// error text.
TEST(GridStore, UnreadableStoragesAreErrorsAndOtherSizesReadSafely) {
    TempHome home;
    std::string bytes = EncodeBmp(MakeBlankStore());
    home.Write("CROS/GratCROS1.bmp", bytes.substr(0, bytes.size() / 2));
    home.Write("CROS/GratCROS2.bmp", "GIF89a this is no BMP");
    for (int n : {1, 2, 3}) {
        std::string error;
        EXPECT_FALSE(LoadStore(home.path(), n, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }

    // A small picture: cells beyond it read as blocked squares.
    TGratStore small(50, 50, kStoreYellow, 24);
    ASSERT_TRUE(SaveStore(home.path(), 4, small));
    auto p = LoadStore(home.path(), 4);
    ASSERT_TRUE(p);
    EXPECT_FALSE(HasStoreSize(*p));
    // In the 50-pixel picture, cell 0,0 covers pixels 1 … 40. Cell 1,0 starts at pixel 41, so only
    // squares 1 … 8 (pixels 42 … 49) are inside the picture.
    EXPECT_EQ(ReadShape(*p, 0, 0).width, 40);
    EXPECT_EQ(ReadShape(*p, 1, 0).width, 8); // squares 1 … 8 of cell 2:1 lie inside the picture
    EXPECT_EQ(ReadShape(*p, 9, 9).width, 0);
    EXPECT_TRUE(IsCellEmpty(*p, 9, 9));
    // Clearing a cell outside the picture does not grow the picture, unlike WriteShape in the next
    // test.
    ClearCell(*p, 9, 9);
    EXPECT_EQ(p->width, 50);
}

// Target cells are 9,9 (wholly outside the crop), 2,1 (partly inside) and 1,0 (inside in both
// directions). Each write must first grow the picture to full size with blank board and lines,
// keep the 4-bit depth and keep the existing bar.
TEST(GridStore, ACroppedStorageGrowsToTheBoardBeforeAShapeIsWritten) {
    // As a paint program may leave it: the board cut to 100 x 60, 4-bit, with a shape in cell 1:1.
    const TGratShape bar = Shape({"***"}), ring = Shape({"***", "*.*", "***"});
    TGratStore full = MakeBlankStore();
    WriteShape(full, 0, 0, bar);
    TGratStore cropped(100, 60, kStoreTeal, 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            cropped.Set(x, y, full.At(x, y));

    for (const auto& [c, r] : {std::pair{9, 9}, std::pair{2, 1}, std::pair{1, 0}}) {
        TGratStore p = cropped;
        WriteShape(p, c, r, ring);
        ASSERT_TRUE(HasStoreSize(p)) << c << "," << r;
        EXPECT_EQ(p.bitsPerPixel, 4);
        EXPECT_EQ(ReadShape(p, c, r).letter, ring.letter) << c << "," << r;
        EXPECT_EQ(ReadShape(p, 0, 0).letter, bar.letter);
        // The picture's own pixels stay where they were; the rest is blank board with its lines.
        TGratStore want = full;
        WriteShape(want, c, r, ring);
        EXPECT_EQ(p.pixels, want.pixels) << c << "," << r;
    }
}

TEST(GridStore, FailedSaveLeavesTheOldStorageWhole) {
    TempHome home;
    fs::create_directories(home.path() / "CROS");
    TGratStore old = MakeBlankStore();
    WriteShape(old, 0, 0, Shape({"***"}));
    ASSERT_TRUE(SaveStore(home.path(), 1, old));
    const std::string before = *ReadFileBytes(StorePath(home.path(), 1));
    TGratStore changed = old;
    WriteShape(changed, 1, 0, Shape({"**"}));

    // With the temporary file blocked, the save fails, and storage 1 must keep its earlier bytes
    // exactly.
    BlockPromt(home.path() / "CROS" / "promt"); // the disk refuses the new file
    EXPECT_FALSE(SaveStore(home.path(), 1, changed));
    EXPECT_EQ(*ReadFileBytes(StorePath(home.path(), 1)), before);
}

TEST(GridStore, ReadOnlyStorageFolderRefusesSaves) {
    TempHome home;
    fs::create_directories(home.path() / "CROS");
    TGratStore old = MakeBlankStore();
    ASSERT_TRUE(SaveStore(home.path(), 1, old));
    const std::string before = *ReadFileBytes(StorePath(home.path(), 1));
    TGratStore changed = old;
    WriteShape(changed, 1, 0, Shape({"**"}));

    // The test is skipped when the folder can still be written, for example when running as a
    // superuser. Both replacing storage 1 and creating storage 2 must then fail.
    if (!MakeReadOnlyDir(home.path() / "CROS")) GTEST_SKIP() << "permissions are not enforced for this user";
    EXPECT_FALSE(SaveStore(home.path(), 1, changed));
    EXPECT_FALSE(SaveStore(home.path(), 2, changed));
    EXPECT_EQ(*ReadFileBytes(StorePath(home.path(), 1)), before);
    EXPECT_FALSE(fs::exists(StorePath(home.path(), 2)));
}
