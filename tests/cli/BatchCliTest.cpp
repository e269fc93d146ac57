// vezdar-cli batch: a series of puzzles composed into one library folder, with no word placed twice
// when asked, and each puzzle's PDFs.
#include "CliRunner.h"
#include "model/Document.h"
#include "platform/Text.h"
#include "render/RisDoc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vez {
namespace {

using test::CliPath;
using test::RunCli;

// Every placed word of every document of SCAN/<folder> or CROS/<folder>, read back by the pictures'
// document reader (not by the repeat index the batch itself uses), with the documents holding it.
std::map<std::string, std::vector<std::string>> WordsOfFolder(const fs::path& home, const char* kind,
                                                              const std::string& folder) {
    std::map<std::string, std::vector<std::string>> uses;
    for (const auto& e : fs::directory_iterator(LibraryFolderPath(home, kind, folder))) {
        const std::string name = PathToName(e.path().filename());
        const RisLoadResult r = LoadRisDocFile(e.path(), kind, folder + "\\" + name, RisPurpose::Rework);
        EXPECT_TRUE(r.doc) << name;
        if (!r.doc) continue;
        for (const TRisWord& w : r.doc->words) {
            if (!w.hLetters.empty()) uses[w.hLetters].push_back(name);
            if (!w.vLetters.empty()) uses[w.vLetters].push_back(name);
        }
    }
    return uses;
}

class BatchCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
        ASSERT_EQ(RunCli("import-words " VEZDAR_SOURCE_DIR "/resources/words/short.tsv").status, 0);
    }
    test::TempHome home;
};

TEST_F(BatchCli, SeriesSharesNoWordWithTheFolderOrItself) {
    // A first batch fills the folder; the second must avoid its words and its own, with grids filled
    // side by side (the first one filled is kept, the others stopped).
    auto first = RunCli("batch --kind scanword --count 2 --size 6x6 --seed 3 --folder неделя");
    ASSERT_EQ(first.status, 0) << first.out;
    auto second = RunCli("batch --kind scanword --count 5 --size 6x6 --seed 9 --avoid-repeats --jobs 3 --folder НЕДЕЛЯ");
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("the folder holds 2 documents"), std::string::npos) << second.out;

    const auto uses = WordsOfFolder(home.path(), "Scan", ru("НЕДЕЛЯ"));
    std::set<std::string> docs;
    for (const auto& [word, in] : uses) docs.insert(in.begin(), in.end());
    EXPECT_EQ(docs.size(), 7u);
    for (const auto& [word, in] : uses) {
        // Only the first batch (not asked to avoid repeats) may repeat a word, inside its two.
        std::set<std::string> later;
        for (const std::string& d : in)
            if (d.find(ru(".01")) == std::string::npos && d.find(ru(".02")) == std::string::npos) later.insert(d);
        EXPECT_TRUE(later.empty() || in.size() == 1) << Cp1251ToUtf8(word) << " in " << in.size() << " documents";
    }
}

TEST_F(BatchCli, WritesEachPuzzlesPdfAndAnswers) {
    const fs::path pdf = home.path() / "pdf";
    auto r = RunCli("batch --kind crossword --count 2 --size 7x7 --seed 4 --folder лето --pdf " + pdf.string());
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* f : {"лето.01.pdf", "лето.01-answers.pdf", "лето.02.pdf", "лето.02-answers.pdf"}) {
        SCOPED_TRACE(f);
        auto bytes = ReadFileBytes(pdf / fs::u8path(f));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->rfind("%PDF", 0), 0u);
    }
}

TEST_F(BatchCli, BadInputIsRefusedBeforeAnythingIsWritten) {
    const char* bad[] = {
        "batch --kind sudoku --count 1 --size 7x7 --folder лето",
        "batch --kind crossword --count 0 --size 7x7 --folder лето",
        "batch --kind crossword --count 100 --size 7x7 --folder лето",
        "batch --kind crossword --count 1 --size 6x7 --folder лето",
        "batch --kind scanword --count 1 --size 41x10 --folder лето",
        "batch --kind scanword --count 1 --size 10 --folder лето",
        "batch --kind scanword --count 1 --size 10x10",
        "batch --kind scanword --count 1 --size 10x10 --folder лето --bogus",
        "batch --kind scanword --count 1 --size 10x10 --folder ../лето",
        "batch --kind scanword --count 1 --size 10x10 --folder лето --jobs 0",
    };
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        auto r = RunCli(args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_FALSE(r.out.empty());
    }
    EXPECT_FALSE(fs::exists(home.path() / "CROS" / fs::u8path("ЛЕТО")));
    EXPECT_FALSE(fs::exists(home.path() / "SCAN" / fs::u8path("ЛЕТО")));
}

} // namespace
} // namespace vez
