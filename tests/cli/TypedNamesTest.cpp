// Every place a user types a name or a number that becomes part of a path, with the names that
// reach outside the program folder or cannot be stored: each is refused with a message and nothing
// is written, least of all outside the program folder.
#include "compose/ComposeSave.h"
#include "dictionary/PictLibrary.h"
#include "platform/Text.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace vez {
namespace {

using test::CliPath;
using test::CliRun;

// Every path below `dir`.
std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        out.insert(it->path().string());
    return out;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct BadName {
    const char* what;
    std::string utf8;
};

// The names every road is tried with. `outside` is an absolute folder beside the program folder.
std::vector<BadName> BadNames(const fs::path& outside) {
    return {
        {"slash", "ЛЕТО/ЗИМА"},
        {"dot dot", ".."},
        {"dot dot slash", "../ВНЕ"},
        {"absolute path", outside.string()},
        {"control byte", "ЛЕ\x01ТО"},
        {"line break", "ЛЕ\nТО"},
        {"only spaces", "   "},
        {"300 bytes", std::string(300, 'A')},
    };
}

// One road: the program folder, a name as typed; true when the road said no with a message.
struct Road {
    const char* name;
    std::function<bool(const fs::path& home, const std::string& utf8, std::string& message)> refuses;
    // What an accepted ordinary name made; empty: a library folder of that name.
    std::function<bool(const fs::path& home)> made = {};
    // What the road needs in the program folder before the name is typed.
    std::function<void(const fs::path& home)> setup = {};
};

// A program folder whose dictionary (the short puzzle words) fills a 5 x 5 scanword at once.
const fs::path& ScanDictionary() {
    static test::TempHome home;
    static const bool made = [] {
        test::RunCli("import-words " VEZDAR_SOURCE_DIR "/resources/words/short.tsv");
        return fs::exists(home.path() / "DICT/dict.5");
    }();
    EXPECT_TRUE(made);
    return home.path();
}

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"CreateLibraryFolder Cros",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             test::FakeDialogs dialogs;
             dialogs.AnswerAll(kBtnCancel);
             auto made = CreateLibraryFolder(home, dialogs, "Cros", Utf8ToCp1251(utf8));
             if (!dialogs.shown.empty()) message = Cp1251ToUtf8(dialogs.shown.front().text);
             return !made;
         }},
        {"CreateLibraryFolder Scan",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             test::FakeDialogs dialogs;
             dialogs.AnswerAll(kBtnCancel);
             auto made = CreateLibraryFolder(home, dialogs, "Scan", Utf8ToCp1251(utf8));
             if (!dialogs.shown.empty()) message = Cp1251ToUtf8(dialogs.shown.front().text);
             return !made;
         }},
        {"vezdar-cli compose --save",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             fs::create_directories(home / "DICT");
             std::ofstream(home / "grid.txt", std::ios::binary) << "***\n..*\n..*\n";
             std::ofstream(home / "DICT/dict.3", std::ios::binary) << ru("чай\nнапиток\nйод\nэлемент\nдом\nздание\n");
             CliRun r = test::RunCli("compose " + (home / "grid.txt").string() + " --rule empty --seed 5 --save " +
                                     Quoted(utf8));
             message = r.out.substr(r.out.find("filled:") == std::string::npos ? 0 : r.out.find('\n', r.out.find("filled:")));
             return r.status != 0;
         }},
        {"vezdar-cli scan-layout --save",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             // A dictionary that fills the scanword, so that only the name can stop the save.
             fs::copy(ScanDictionary() / "DICT", home / "DICT", fs::copy_options::recursive);
             ::setenv("VEZDAR_HOME", home.c_str(), 1); // making the dictionary's folder moved it
             CliRun r = test::RunCli("scan-layout --width 5 --height 5 --seed 1 --save " + Quoted(utf8));
             message = r.out;
             return r.status != 0;
         }},
        {"vezdar-cli batch --folder",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             fs::copy(ScanDictionary() / "DICT", home / "DICT", fs::copy_options::recursive);
             ::setenv("VEZDAR_HOME", home.c_str(), 1);
             CliRun r = test::RunCli("batch --kind scanword --count 1 --size 5x5 --seed 1 --avoid-repeats --folder " +
                                     Quoted(utf8));
             message = r.out;
             return r.status != 0;
         }},
        {"vezdar-cli library --rename",
         [](const fs::path&, const std::string& utf8, std::string& message) {
             CliRun r = test::RunCli("library ЗИМА --rename " + Quoted(utf8));
             message = r.out;
             return r.status != 0;
         },
         {},
         [](const fs::path& home) {
             fs::create_directories(home / "CROS" / "ЗИМА");
             std::ofstream(home / "CROS" / "ЗИМА" / "зима.01", std::ios::binary) << "document";
         }},
        {"picture rename",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             fs::create_directories(home / "PICT");
             std::ofstream(home / "PICT" / "кот.jpg", std::ios::binary) << "picture";
             test::FakeDialogs dialogs;
             dialogs.ExpectMsg("Переименовать картинку", "кот", 14, kFocusInput, kIconWarn, kBtnOK, utf8);
             dialogs.AnswerAll(kBtnCancel);
             const PictOutcome outcome = AskRenamePicture(home, ReadPictureList(home), ru("кот"), dialogs);
             if (dialogs.shown.size() > 1) message = Cp1251ToUtf8(dialogs.shown[1].text);
             return outcome != PictOutcome::Done;
         },
         [](const fs::path& home) { return fs::is_regular_file(home / "PICT" / "лето 2026.jpg"); }},
        {"vezdar-cli pictures --rename",
         [](const fs::path& home, const std::string& utf8, std::string& message) {
             fs::create_directories(home / "Pict");
             std::ofstream(home / "Pict" / "кот.jpg", std::ios::binary) << "picture";
             CliRun r = test::RunCli("pictures --rename кот " + Quoted(utf8));
             message = r.out;
             return r.status != 0;
         },
         [](const fs::path& home) { return fs::is_regular_file(home / "Pict" / "лето 2026.jpg"); }},
    };
    return roads;
}

void EveryRoadRefuses() {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome scratch;
    const fs::path outside = scratch.path() / "outside";
    for (const Road& road : Roads())
        for (const BadName& name : BadNames(outside)) {
            SCOPED_TRACE(std::string(road.name) + ": " + name.what);
            const fs::path home = scratch.path() / "home";
            fs::remove_all(home);
            fs::create_directories(home);
            ::setenv("VEZDAR_HOME", home.c_str(), 1);
            if (road.setup) road.setup(home);
            const auto besideBefore = Tree(scratch.path());
            std::string message;
            EXPECT_TRUE(road.refuses(home, name.utf8, message)) << "accepted";
            EXPECT_NE(message.find_first_not_of(" \r\n"), std::string::npos) << "refused without a message";
            // Nothing new outside the program folder, and no library folder inside it.
            for (const std::string& p : Tree(scratch.path()))
                if (!besideBefore.contains(p)) {
                    const fs::path rel = fs::relative(p, home);
                    const bool inHome = !rel.empty() && *rel.begin() != "..";
                    EXPECT_TRUE(inHome) << "written outside the program folder: " << p;
                    const bool libraryFolder = inHome && (*rel.begin() == "CROS" || *rel.begin() == "SCAN") &&
                                               std::distance(rel.begin(), rel.end()) >= 2;
                    EXPECT_FALSE(libraryFolder) << "created " << p;
                }
        }
}

TEST(TypedNames, EveryRoadRefusesNamesThatLeaveTheFolderOrCannotBeStored) {
    EveryRoadRefuses();
}

// The same roads take an ordinary Russian name, so the table above is not passed by refusing all.
TEST(TypedNames, AnOrdinaryNameIsAccepted) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome scratch;
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const fs::path home = scratch.path() / "home";
        fs::remove_all(home);
        fs::create_directories(home);
        ::setenv("VEZDAR_HOME", home.c_str(), 1);
        if (road.setup) road.setup(home);
        std::string message;
        EXPECT_FALSE(road.refuses(home, "лето 2026", message)) << message;
        if (road.made) {
            EXPECT_TRUE(road.made(home));
            continue;
        }
        const bool cros = fs::is_directory(home / "CROS" / "ЛЕТО 2026");
        const bool scan = fs::is_directory(home / "SCAN" / "ЛЕТО 2026");
        EXPECT_TRUE(cros || scan);
    }
}

// Storage numbers are typed too (vezdar-cli autogrid --store N): anything but 1 … 100 is refused
// before a file is touched.
TEST(TypedNames, StorageNumbersOutsideTheRangeAreRefused) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome home;
    for (const char* n : {"0", "101", "-1", "1/../2", "../1", "abc", "''", "99999999999999999999"}) {
        SCOPED_TRACE(n);
        CliRun r = test::RunCli(std::string("autogrid --width 7 --height 7 --symmetry 1 --seed 5 --store ") + n);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("--store"), std::string::npos) << r.out;
        EXPECT_TRUE(Tree(home.path()).empty());
    }
}

// The folder `vezdar-cli repeats` reads is typed too: a name that is no name is refused with a
// message and status 2, before any folder is looked at.
TEST(TypedNames, RepeatsRefusesFolderNamesThatAreNoNames) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome scratch;
    const fs::path home = scratch.path() / "home";
    fs::create_directories(home / "CROS" / "ЛЕТО");
    ::setenv("VEZDAR_HOME", home.c_str(), 1);
    const auto before = Tree(scratch.path());
    for (const BadName& name : BadNames(scratch.path() / "outside")) {
        SCOPED_TRACE(name.what);
        CliRun r = test::RunCli("repeats " + Quoted(name.utf8));
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find_first_not_of(" \r\n"), std::string::npos) << "refused without a message";
        EXPECT_EQ(Tree(scratch.path()), before);
    }
    EXPECT_EQ(test::RunCli("repeats ЛЕТО").status, 0);
}

} // namespace
} // namespace vez
