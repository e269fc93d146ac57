// End to end: vezdar-cli autogrid --store N writes generated shapes into free cells of a storage of a
// temporary program folder, and leaves a storage it cannot use as it was.
#include "grids/AutoGrid.h"
#include "grids/GridStore.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/wait.h>

namespace vez {
namespace {

using test::CliPath;
using test::CliRun;
using test::RunCli;

// The shape the CLI is expected to produce for one seed: 7 by 7 with full symmetry, as in the gen
// arguments. Written cells are compared with seeds 5, 6, … in order.
TGratShape Generated(std::uint64_t seed) {
    TGratShape s;
    s.width = s.height = 7;
    EXPECT_EQ(GenerateAutoGrid(s, kSymmetryFull, seed).status, AutoGridStatus::Accepted);
    return s;
}

// One plus sign, whose letters reach the cell's first row.
const TGratShape kPlus = *ShapeFromRows({".*.", "***", ".*."});
// Letters only below the cell's first row: the first row is uniform, yet the cell is not free.
const TGratShape kLow = *ShapeFromRows({"...", "***", "*.*"});

// Storage 1 with the given shapes in cells 0, 1, …
std::function<void(const fs::path&)> Storage1With(std::vector<TGratShape> shapes) {
    // Captures shapes by value, so the setup stays valid after this call returns. Shape k goes to
    // column k % 10 and row k / 10; for example, k = 12 is column 2, row 1.
    return [shapes](const fs::path& home) {
        fs::create_directories(home / "CROS");
        TGratStore p = MakeBlankStore();
        for (std::size_t k = 0; k < shapes.size(); ++k)
            WriteShape(p, static_cast<int>(k % 10), static_cast<int>(k / 10), shapes[k]);
        ASSERT_TRUE(SaveStore(home, 1, p));
    };
}

TEST(AutoGridStoreCli, WritesIntoFreeCellsOrLeavesTheStorageAlone) {
    // The test is skipped rather than failed when there is no binary to run.
    if (CliPath().empty()) GTEST_SKIP() << "vezdar-cli is not built";
    // Every case generates from seed 5 onward with the same size and symmetry, so Generated can
    // rebuild the expected shapes.
    const std::string gen = "autogrid --width 7 --height 7 --symmetry 1 --seed 5 ";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> setup;
        std::string args;
        int status;
        std::vector<std::string> expectOut;
        std::vector<int> written; // cells that receive seeds 5, 6, … (status 0 only)
        int store = 1;            // the storage to look at afterwards
    } cases[] = {
        {"missing storage 1 is created",
         [](const fs::path&) {},
         gen + "--count 2 --store 1",
         0,
         {"-> cell 1 : 1", "-> cell 2 : 1", "2 shape(s) written"},
         {0, 1}},
        {"occupied cells are skipped",
         Storage1With({kPlus, kLow}),
         gen + "--store 1",
         0,
         {"-> cell 3 : 1"},
         {2}},
        {"new storage made from storage 1",
         Storage1With({kPlus}),
         gen + "--store 7",
         0,
         {"-> cell 1 : 1"},
         {0},
         7},
        {"full storage",
         Storage1With(std::vector<TGratShape>(100, kPlus)),
         gen + "--store 1",
         1,
         {"is full; nothing written"},
         {}},
        {"too few free cells",
         Storage1With(std::vector<TGratShape>(99, kPlus)),
         gen + "--count 2 --store 1",
         1,
         {"has only 1 free cells for 2 shapes; nothing written"},
         {}},
        {"no storage 1 to make storage 2 from",
         [](const fs::path&) {},
         gen + "--store 2",
         1,
         {"storage 1 is missing"},
         {},
         2},
        {"a storage cropped by a paint program is grown to the full board",
         [](const fs::path& home) {
             fs::create_directories(home / "CROS");
             TGratStore full = MakeBlankStore();
             WriteShape(full, 0, 0, kPlus);
             // Takes the top-left 60 by 60 pixels of a blank storage with kPlus in cell 0. The CLI
             // must grow it to the full board and fill cells 1 and 2.
             TGratStore cropped(60, 60, kStoreTeal, 4);
             for (int y = 0; y < 60; ++y)
                 for (int x = 0; x < 60; ++x)
                     cropped.Set(x, y, full.At(x, y));
             ASSERT_TRUE(SaveStore(home, 1, cropped));
         },
         gen + "--count 2 --store 1",
         0,
         {"-> cell 2 : 1", "-> cell 3 : 1", "2 shape(s) written"},
         {1, 2}},
        {"a palette that repeats its entries takes the new colour",
         [](const fs::path& home) {
             fs::create_directories(home / "CROS");
             TGratStore p = MakeBlankStore();
             // Every palette entry is the same colour except entry 1.
             p.palette.assign(16, kStoreTeal);
             p.palette[1] = kStoreBlack;
             ASSERT_TRUE(SaveStore(home, 1, p));
         },
         gen + "--store 1",
         0,
         {"-> cell 1 : 1", "1 shape(s) written"},
         {0}},
        {"bad storage number", [](const fs::path&) {}, gen + "--store 101", 2, {"bad value for --store"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        c.setup(home.path());
        const fs::path path = StorePath(home.path(), c.store);
        // Raw bytes for the unchanged-file check, plus the parsed storage, empty when missing, for
        // the cells that should keep their shapes.
        const auto before = ReadFileBytes(path);
        const auto beforeStore = LoadStore(home.path(), c.store);

        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        for (const std::string& e : c.expectOut)
            EXPECT_NE(r.out.find(e), std::string::npos) << "missing: " << e << "\nin:\n" << r.out;

        const auto after = ReadFileBytes(path);
        if (c.status != 0) {
            // Compares optionals, so a storage that did not exist must also still not exist.
            EXPECT_EQ(after, before) << "a storage that could not take the shapes changed";
            continue;
        }
        auto store = LoadStore(home.path(), c.store);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->bitsPerPixel, 4);
        // Each cell must hold its generated shape if it was written, else what it held before,
        // else an empty shape when there was no storage.
        for (int k = 0; k < kStoreCellCount; ++k) {
            const auto it = std::find(c.written.begin(), c.written.end(), k);
            // The seed is 5 plus the cell's position in written, not the cell's index.
            const TGratShape want = it != c.written.end() ? Generated(5 + (it - c.written.begin()))
                                    : beforeStore         ? ReadShape(*beforeStore, k % 10, k / 10)
                                                          : TGratShape{};
            EXPECT_EQ(ReadShape(*store, k % 10, k / 10).letter, want.letter) << "cell " << k;
        }
    }
}

} // namespace
} // namespace vez
