/*
 * Checks the conversion of the old single 601 x 601 storage with 15 x 15 cells into numbered 10 x
 * 10 storages. OldStore draws an old picture in which each occupied cell carries its index in a
 * few yellow squares, and Carried reads that index back from a converted cell, so a test can tell
 * that shapes keep their order across storages. Each test runs ConvertOldStore in a fresh TempHome
 * with a FakeDialogs scripted through ExpectAnnounce or ExpectFailure. It then checks the outcome,
 * the storage numbers written and whether the old file remains.
 */
#include "StoreTestUtil.h"
#include "grids/GridStore.h"
#include "grids/OldStoreConversion.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vez;
using namespace vez::test;

namespace {

// An old 601 x 601 storage whose occupied cells are the given old positions (row by row, 0 … 224).
// The n-th occupied cell carries n in its shape: square (1, 1) always, and square (i + 2, 2) for
// every set bit i of n, so the test can tell where each shape went.
RgbImage OldStore(const std::vector<int>& positions) {
    // Grid lines every 40 pixels from 0 to 600 give 16 lines and 15 cells per side, which is why
    // the picture is 15 * 40 + 1 = 601 pixels wide.
    RgbImage p(601, 601, kStoreTeal, 4);
    for (int k = 0; k <= 15; ++k)
        for (int t = 0; t < 601; ++t) {
            p.Set(40 * k, t, kStoreBlack);
            p.Set(t, 40 * k, kStoreBlack);
        }
    for (size_t n = 0; n < positions.size(); ++n) {
        // An old position p lies in column p % 15 and row p / 15; for example, 17 gives x0 = 80
        // and y0 = 40.
        const int x0 = 40 * (positions[n] % 15), y0 = 40 * (positions[n] / 15);
        p.Set(x0 + 1, y0 + 1, kStoreYellow);
        for (int i = 0; i < 8; ++i)
            if (n >> i & 1) p.Set(x0 + i + 2, y0 + 2, kStoreYellow);
        p.Set(x0 + 39, y0 + 39, kStoreYellow); // the far corner of an old cell comes across too
    }
    return p;
}

// The number carried by a converted shape, or -1 for an empty cell.
int Carried(const TGratStore& p, int k) {
    // New cell k lies in column k % 10 and row k / 10, matching the order in which the shapes
    // should be laid out.
    TGratShape s = ReadShape(p, k % 10, k / 10);
    if (s.width == 0) return -1;
    // Squares [1][1] and [39][39] are the pixels at offsets 1 and 39 from the old cell's corner,
    // which also makes the converted shape 39 squares wide.
    EXPECT_TRUE(s.letter[1][1] && s.letter[39][39]);
    EXPECT_EQ(s.width, 39);
    int n = 0;
    for (int i = 0; i < 8; ++i)
        n |= s.letter[i + 2][2] << i;
    return n;
}

void WriteOld(const TempHome& home, const RgbImage& p) {
    home.Write("CROS/GratCROS.bmp", EncodeBmp(p));
}

void ExpectAnnounce(FakeDialogs& d) {
    d.ExpectMsg("Ваш файл хранилища решеток 15x15\rбудет преобразован в нужный формат 10x10", " Внимание !",
                1, 1, 1, 1);
}
void ExpectFailure(FakeDialogs& d) {
    d.ExpectMsg("Не удалось преобразовать\rваш файл с решетками\rCROS\\GratCROS.bmp", " Ошибка !", 1, 1, 1,
                1);
}

} // namespace

TEST(OldStoreConversion, ShapesKeepTheirOrderAndFillTheLowestFreeNumbers) {
    struct Case {
        const char* name;
        int occupied;
        std::vector<int> existing;
        std::vector<int> written;
    };
    // Converted storages take the lowest numbers that are free, skipping those already present:
    // 101 shapes with 1 and 3 taken go to 2 and 4.
    const Case cases[] = {
        {"no shapes: one blank storage", 0, {}, {1}},
        {"one shape beside storage 1", 1, {1}, {2}},
        {"exactly 100 shapes: a full storage and a blank one", 100, {}, {1, 2}},
        {"101 shapes around storages 1 and 3", 101, {1, 3}, {2, 4}},
    };
    for (const Case& c : cases) {
        TempHome home;
        std::vector<int> positions;
        for (int n = 0; n < c.occupied; ++n)
            positions.push_back(n * 2 + (n % 3 == 0)); // scattered cells
        WriteOld(home, OldStore(positions));
        for (int n : c.existing)
            home.Write("CROS/GratCROS" + std::to_string(n) + ".bmp", "mine");
        FakeDialogs d;
        ExpectAnnounce(d);
        d.ExpectMsg("Ваш файл с решетками\rуспешно преобразован\rв новый формат !", "Программа \"Вездар\"", 1,
                    1, 1, 1);

        OldStoreConversion r = ConvertOldStore(home.path(), d);
        EXPECT_EQ(r.outcome, OldStoreConversion::kConverted) << c.name;
        EXPECT_EQ(r.written, c.written) << c.name;
        EXPECT_TRUE(d.AllConsumed()) << c.name;
        EXPECT_FALSE(fs::exists(OldStorePath(home.path()))) << c.name;
        for (int n : c.existing)
            EXPECT_EQ(*ReadFileBytes(StorePath(home.path(), n)), "mine") << c.name;

        int next = 0;
        for (size_t s = 0; s < c.written.size(); ++s) {
            auto p = LoadStore(home.path(), c.written[s]);
            ASSERT_TRUE(p) << c.name;
            EXPECT_EQ(p->bitsPerPixel, 4);
            EXPECT_TRUE(HasStoreSize(*p));
            for (int k = 0; k < 100; ++k) {
                // Shapes fill the written storages in their old order, and the cells left over
                // after the last shape must be empty.
                const int want = next < c.occupied ? next++ % 256 : -1;
                ASSERT_EQ(Carried(*p, k), want) << c.name << ", storage " << c.written[s] << ", cell " << k;
            }
        }
    }
}

TEST(OldStoreConversion, AFileThatIsNoOldStorageIsDeletedUnconverted) {
    RgbImage noCrossing = OldStore({0});
    // Clearing the crossing at (40, 40) makes the grid lines no longer meet as an old storage's
    // do.
    noCrossing.Set(40, 40, kStoreTeal);
    // Three pictures that are not old storages: one without a grid crossing, one 600 pixels wide
    // and one in the new 10 x 10 format.
    const RgbImage cases[] = {noCrossing, RgbImage(600, 601, kStoreBlack, 4), MakeBlankStore()};
    for (const RgbImage& old : cases) {
        TempHome home;
        WriteOld(home, old);
        FakeDialogs d;
        ExpectAnnounce(d);
        d.ExpectMsg("Не правильный формат\rфайла хранилища решеток\rCROS\\GratCROS.bmp",
                    " Отмена преобразования", 4, 4, 1, 4);
        EXPECT_EQ(ConvertOldStore(home.path(), d).outcome, OldStoreConversion::kWrongFormat);
        EXPECT_TRUE(d.AllConsumed());
        EXPECT_FALSE(fs::exists(OldStorePath(home.path())));
        // A first free number of 1 shows that no new storage was written.
        EXPECT_EQ(FirstFreeStoreNumber(home.path(), 1), 1) << "nothing written";
    }
}

TEST(OldStoreConversion, ReadOrWriteFailureKeepsTheOldFile) {
    {
        TempHome home;
        FakeDialogs d;
        // Without an old file, the result is kNoOldStore and no dialog is shown.
        EXPECT_EQ(ConvertOldStore(home.path(), d).outcome, OldStoreConversion::kNoOldStore);
        EXPECT_TRUE(d.shown.empty());
    }
    const std::string good = EncodeBmp(OldStore({0, 5, 17}));
    const std::pair<const char*, std::string> unreadable[] = {
        {"truncated", good.substr(0, good.size() - 100)}, {"not a picture", "old storage"}};
    for (const auto& [name, bytes] : unreadable) {
        TempHome home;
        home.Write("CROS/GratCROS.bmp", bytes);
        FakeDialogs d;
        ExpectAnnounce(d);
        ExpectFailure(d);
        EXPECT_EQ(ConvertOldStore(home.path(), d).outcome, OldStoreConversion::kFailed) << name;
        EXPECT_EQ(*ReadFileBytes(OldStorePath(home.path())), bytes) << name;
        EXPECT_EQ(FirstFreeStoreNumber(home.path(), 1), 1) << name;
    }
    {
        // The disk refuses the new storage: the old file stays for the next attempt.
        TempHome home;
        home.Write("CROS/GratCROS.bmp", good);
        FakeDialogs d;
        ExpectAnnounce(d);
        ExpectFailure(d);
        std::optional<OldStoreConversion> converted;
        {
            test::RefuseFileWrites full;
            converted = ConvertOldStore(home.path(), d);
        }
        const OldStoreConversion& r = *converted;
        EXPECT_EQ(r.outcome, OldStoreConversion::kFailed);
        EXPECT_TRUE(r.written.empty());
        // After a refused write, the old file keeps its exact bytes and no storage 1 exists.
        EXPECT_EQ(*ReadFileBytes(OldStorePath(home.path())), good);
        EXPECT_FALSE(fs::exists(StorePath(home.path(), 1)));
    }
}
