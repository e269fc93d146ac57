// Listing, deleting with renumbering and renaming folders, on fixture folders whose files each hold
// their original name, so that every test can show that no document was lost or doubled.
#include "browse/DocBrowser.h"
#include "platform/Text.h"
#include "support/NameCases.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace vez {
namespace {

using Files = std::map<std::string, std::string>; // UTF-8 name -> content

// Creates CROS/<folder> under the temporary home and gives each file a fixed first line followed
// by its own name and CRLF. The second line therefore keeps naming the original document after any
// rename, which is what ExpectEachOnce checks.
fs::path MakeFolder(const test::TempHome& home, const std::string& folder,
                    const std::vector<std::string>& names) {
    const fs::path dir = home.path() / "CROS" / folder;
    fs::create_directories(dir);
    for (const auto& n : names)
        home.Write(fs::path("CROS") / folder / n, "AS 3  3  1   1   \r\n" + n + "\r\n");
    return dir;
}

// Maps each directory entry's file name to its bytes, and records "?" where the bytes cannot be
// read. std::map keeps the names in byte order, so ASCII names such as "readme.txt" sort before
// the UTF-8 Cyrillic "зима.01".
Files Snapshot(const fs::path& dir) {
    Files f;
    for (const auto& e : fs::directory_iterator(dir))
        f[e.path().filename().string()] = ReadFileBytes(e.path()).value_or("?");
    return f;
}

// Returns the names in the map's byte order; the expected lists in the tests are written in that
// same order.
std::vector<std::string> Names(const Files& f) {
    std::vector<std::string> out;
    for (const auto& [n, c] : f)
        out.push_back(n);
    return out;
}

// Every original document (told by its content) is present exactly once.
void ExpectEachOnce(const Files& after, const std::set<std::string>& originals) {
    // A multiset, so a document left under two names counts twice and fails the per-original check
    // below.
    std::multiset<std::string> seen;
    for (const auto& [n, c] : after)
        seen.insert(c.substr(c.find('\n') + 1));
    for (const auto& o : originals)
        EXPECT_EQ(seen.count(o + "\r\n"), 1u) << o;
    // The size check catches extra documents that match no original.
    EXPECT_EQ(seen.size(), originals.size());
}

// before is the fixture, deleted is the name passed to DeleteDocRenumber, and after is the
// expected folder in byte order.
struct DeleteCase {
    const char* what;
    std::vector<std::string> before;
    std::string deleted;
    std::vector<std::string> after;
};

TEST(Renumber, DeleteClosesTheGapAndKeepsMarks) {
    // Worked example from the first case: deleting 03 moves every later document down by one and
    // keeps its '-' mark, so 04-→03-, 05→04, 06-→05-. In the second case, 05 and 06 become 04 and
    // 05, so the gap moves down with them. One-digit names come out padded to two digits, and
    // names outside the stem are left alone.
    const std::vector<DeleteCase> cases = {
        {"a run closes up",
         {"зима.01", "зима.02", "зима.03", "зима.04-", "зима.05", "зима.06-"},
         "зима.03",
         {"зима.01", "зима.02", "зима.03-", "зима.04", "зима.05-"}},
        {"a second gap stays",
         {"зима.01", "зима.02", "зима.03", "зима.05", "зима.06"},
         "зима.03",
         {"зима.01", "зима.02", "зима.04", "зима.05"}},
        {"one-digit names get two",
         {"зима.1", "зима.2-", "зима.3", "зима.04"},
         "зима.3",
         {"зима.01", "зима.02-", "зима.03"}},
        {"the last one leaves nothing to move", {"зима.01", "зима.02"}, "зима.02", {"зима.01"}},
        {"stray files stay", {"зима.01", "зима.02", "readme.txt"}, "зима.01", {"readme.txt", "зима.01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case, so files left by one case cannot reach the next.
        test::TempHome home;
        const fs::path dir = MakeFolder(home, "ЗИМА", c.before);
        // ASSERT ends this case at once if the delete reports failure, before the names are
        // compared.
        ASSERT_TRUE(DeleteDocRenumber(dir, ru("зима"), ru(c.deleted)));
        EXPECT_EQ(Names(Snapshot(dir)), c.after);
    }
}

TEST(Renumber, DeletingAMissingFileRenumbersNothing) {
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01", "зима.03"});
    // A name not in the folder returns false, and the gap at 02 is not closed either.
    EXPECT_FALSE(DeleteDocRenumber(dir, ru("зима"), ru("зима.02")));
    EXPECT_EQ(Names(Snapshot(dir)), (std::vector<std::string>{"зима.01", "зима.03"}));
}

TEST(Renumber, AnotherWriterAtWorkKeepsTheFolderAsItIs) {
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01", "зима.02", "зима.5"});
    {
        // Lives only for this block. While it is alive, deleting, repairing on listing and writing
        // titles must all decline.
        test::OtherWriter other(home.path(), 50);
        EXPECT_FALSE(DeleteDocRenumber(dir, ru("зима"), ru("зима.01")));
        // "зима.5" is a one-digit name that a listing would otherwise rename, so a count of 0
        // shows that no repair ran.
        EXPECT_EQ(ListBrowserFolder(dir, ru("ЗИМА")).renamed, 0); // listed as it stands
        EXPECT_FALSE(WriteDocTitles(dir / "зима.02", home.path() / "CROS", "t", "a"));
    }
    // After the other writer has gone, the folder still holds the one-digit name it started with.
    EXPECT_EQ(Names(Snapshot(dir)), (std::vector<std::string>{"зима.01", "зима.02", "зима.5"}));
}

struct ListCase {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
    // Pairs of (number, mark) expected in the listing's marks array; every other cell must stay 0.
    std::vector<std::pair<int, char>> marks;
};

TEST(Renumber, ListingRepairsOldAndClashingNames) {
    // Worked example: for "07" and "07-", the complete one keeps 07 with '*' and the incomplete
    // one moves to the lowest free number, 01-, marked '#'. A document named after another folder
    // keeps its number when that number is free (лето.04→зима.04), and otherwise takes the lowest
    // free one (лето.01→зима.02). Number 0 is kept and padded to "00".
    const std::vector<ListCase> cases = {
        {"one-digit name", {"зима.5"}, {"зима.05"}, {{5, '*'}}},
        {"complete and incomplete share a number",
         {"зима.07", "зима.07-"},
         {"зима.01-", "зима.07"},
         {{1, '#'}, {7, '*'}}},
        {"one-digit and two-digit clash",
         {"зима.3", "зима.03", "зима.01"},
         {"зима.01", "зима.02", "зима.03"},
         {{1, '*'}, {2, '*'}, {3, '*'}}},
        {"a document named after another folder (rename cut short)",
         {"лето.04", "зима.01"},
         {"зима.01", "зима.04"},
         {{1, '*'}, {4, '*'}}},
        {"after another folder, its number taken",
         {"лето.01", "зима.01"},
         {"зима.01", "зима.02"},
         {{1, '*'}, {2, '*'}}},
        {"parked by a repair cut short",
         {"зима.101", "зима.201", "зима.01"},
         {"зима.01", "зима.02", "зима.03-"},
         {{1, '*'}, {2, '*'}, {3, '#'}}},
        {"number 0 and stray files", {"зима.0", "notes.txt"}, {"notes.txt", "зима.00"}, {{0, '*'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        const fs::path dir = MakeFolder(home, "ЗИМА", c.before);
        // At the start each file's name equals its content line, so the fixture names are the
        // originals.
        std::set<std::string> originals(c.before.begin(), c.before.end());
        const BrowserListing l = ListBrowserFolder(dir, ru("ЗИМА"));
        const Files after = Snapshot(dir);
        EXPECT_EQ(Names(after), c.after);
        ExpectEachOnce(after, originals);
        // Value-initialised to zeros, so a cell the case does not list must have no mark.
        std::array<char, kBrowserCells> marks{};
        for (auto [n, m] : c.marks)
            marks[n] = m;
        EXPECT_EQ(l.marks, marks);
        // The base is the lower-case stem of the folder "ЗИМА".
        EXPECT_EQ(l.base, ru("зима"));
    }
}

// A hard link puts the same content under two names. The listing must drop one name so each
// document appears once; here the links 02 and 04 are kept and 03 and лето.05 go.
TEST(Renumber, ADocumentLeftUnderTwoNamesIsListedOnce) {
    // What a rename by link and unlink leaves when it is cut between the two.
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01", "зима.03", "лето.05"});
    fs::create_hard_link(dir / "зима.03", dir / "зима.02");
    fs::create_hard_link(dir / "лето.05", dir / "зима.04");
    ListBrowserFolder(dir, ru("ЗИМА"));
    const Files after = Snapshot(dir);
    EXPECT_EQ(Names(after), (std::vector<std::string>{"зима.01", "зима.02", "зима.04"}));
    ExpectEachOnce(after, {"зима.01", "зима.03", "лето.05"});
}

// Kills a child process after its k-th rename, for every k, then checks the folder as the dead
// process left it and as the next listing repairs it.
template <typename Work>
void KillAtEveryRename(const std::vector<std::string>& fixture, const std::string& folder, Work work,
                       const std::string& listedFolder) {
    // Has no bound: the loop ends only when the child runs to the end without being killed, that
    // is, once k is past the last rename the work makes.
    for (int k = 1;; ++k) {
        SCOPED_TRACE("killed after rename " + std::to_string(k));
        test::TempHome home;
        const fs::path dir = MakeFolder(home, folder, fixture);
        std::set<std::string> originals(fixture.begin(), fixture.end());
        // The hook and the kill live only in the child. The parent stays alive to inspect what the
        // killed process left on disk.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int steps = 0;
            SetRenameStepHook([&] {
                // SIGKILL cannot be caught, so the child dies mid-operation without any cleanup,
                // as a power cut would.
                if (++steps == k) ::raise(SIGKILL);
            });
            work(home.path(), dir);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // A child that was not killed must have exited normally with status 0.
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const fs::path now = home.path() / "CROS" / listedFolder;
        // A folder rename may already have moved the directory to its new name before the kill, so
        // the new name is checked first.
        const fs::path left = fs::exists(now) ? now : dir;
        // As the process left it: every document but the deleted one, once.
        const Files raw = Snapshot(left);
        // Keeps the originals that still exist, either by file name or as content inside some
        // file. The deleted document may be gone or may still be present.
        std::set<std::string> expected = originals;
        for (auto it = expected.begin(); it != expected.end();)
            it = raw.count(*it) || std::any_of(raw.begin(), raw.end(),
                                               [&](auto& f) {
                                                   return f.second.find(*it + "\r\n") != std::string::npos;
                                               })
                     ? std::next(it)
                     : expected.erase(it);
        // At most one document, the deleted one, may be missing.
        EXPECT_GE(expected.size(), originals.size() - 1);
        ExpectEachOnce(raw, expected);
        // The next start lists it: the same documents, each under a valid name of its folder.
        const std::string f = LowerCase(PathToName(left.filename()));
        // The listing repairs the folder as the next start would, and must lose or double nothing.
        const BrowserListing l = ListBrowserFolder(left, PathToName(left.filename()));
        const Files listed = Snapshot(left);
        ExpectEachOnce(listed, expected);
        std::set<int> numbers;
        for (const auto& d : l.docs) {
            // Each listed document is named with the folder's lower-case stem, a number from 1 to
            // 99, and a number no other document uses.
            EXPECT_EQ(d.name.substr(0, d.name.find('.')), f) << Cp1251ToUtf8(d.name);
            EXPECT_TRUE(d.number >= 1 && d.number <= 99) << Cp1251ToUtf8(d.name);
            EXPECT_TRUE(numbers.insert(d.number).second) << Cp1251ToUtf8(d.name);
        }
        EXPECT_EQ(l.docs.size(), expected.size());
        if (!killed) {
            // A run that finishes at k = 1 means the work renamed nothing, so the fixture would
            // test nothing.
            EXPECT_GT(k, 1); // the fixture needs at least one rename
            break;
        }
    }
}

TEST(Renumber, KillDuringDeleteLosesNothing) {
    KillAtEveryRename(
        {"зима.1", "зима.02", "зима.03-", "зима.04", "зима.05-", "зима.07", "зима.08"}, "ЗИМА",
        [](const fs::path&, const fs::path& dir) { DeleteDocRenumber(dir, ru("зима"), ru("зима.02")); },
        "ЗИМА");
}

TEST(Renumber, KillDuringFolderRenameLosesNothing) {
    KillAtEveryRename(
        {"зима.01", "зима.02-", "зима.03", "зима.04", "весна.04"}, "ЗИМА",
        [](const fs::path& home, const fs::path& dir) {
            RenameLibraryFolder(home / "CROS", dir, ru("весна"));
        },
        "ВЕСНА");
}

// Typed names for a folder rename: the shared table of typed names, and the characters a library
// folder's name never holds.
TEST(FolderRename, TypedNames) {
    struct Extra {
        std::string typed;
        const char* caption;
    };
    auto cases = test::LibraryFolderNameCases();
    // Each of these is added as a refusal with the shared message and the named character as
    // caption.
    for (const Extra& e : std::vector<Extra>{{"..", "."},
                                             {"a.b", "."},
                                             {"../x", "."},
                                             {"a+b", "+"},
                                             {"a,b", ","},
                                             {"a;b", ";"},
                                             {"a=b", "="},
                                             {"a[b", "["},
                                             {"a]b", "]"},
                                             {"a`b", "`"},
                                             {"a'b", "'"},
                                             {"a\nb", "код 10"},
                                             {"a\x7f"
                                              "b",
                                              "код 127"}})
        cases.push_back(test::Refused(e.typed, "Недопустимый символ", e.caption));
    for (const auto& c : cases) {
        // Cases that cannot be typed in the window are skipped.
        if (!c.typedInWindow) continue;
        SCOPED_TRACE(c.typed);
        test::TempHome home;
        const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01", "зима.02-"});
        // A file beside CROS that no rename may touch.
        home.Write("outside.01", "x");
        const FolderRenameResult r =
            RenameLibraryFolder(home.path() / "CROS", dir, Utf8ToCp1251(c.typed, '\x98'));
        if (c.message) {
            EXPECT_EQ(r.fault, FolderRenameFault::BadName);
            // The name is checked in upper case, as the folder will be called.
            EXPECT_NE(UpperCase(r.message.text).find(UpperCase(ru(c.message))), std::string::npos)
                << Cp1251ToUtf8(r.message.text);
            EXPECT_EQ(Cp1251ToUtf8(r.message.caption), c.caption);
            // A refused name leaves the folder and its documents where they were.
            EXPECT_TRUE(fs::exists(dir / "зима.01"));
        } else {
            EXPECT_EQ(r.fault, FolderRenameFault::None);
            const fs::path now = home.path() / "CROS" / c.created;
            // The documents take the lower-case form of the created folder's name as their stem.
            const std::string f = Cp1251ToUtf8(LowerCase(Utf8ToCp1251(c.created)));
            EXPECT_EQ(Names(Snapshot(now)), (std::vector<std::string>{f + ".01", f + ".02-"}));
        }
        // Nothing outside the library folder changed (the program folder's lock file aside).
        Files top = Snapshot(home.path());
        // The lock file may or may not be there, so it is left out of the comparison.
        top.erase("Vezd.lock");
        EXPECT_EQ(Names(top), (std::vector<std::string>{"CROS", "outside.01"}));
        EXPECT_EQ(top["outside.01"], "x");
        // CROS still holds exactly one folder: no copy and no leftover.
        EXPECT_EQ(Snapshot(home.path() / "CROS").size(), 1u);
    }
}

TEST(FolderRename, ExistingFolderIsNeverReplaced) {
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01"});
    MakeFolder(home, "ЛЕТО", {"лето.01"});
    // ЛЕТО already exists, so the rename must fail rather than merge into it or replace it.
    const FolderRenameResult r = RenameLibraryFolder(home.path() / "CROS", dir, ru("лето"));
    EXPECT_EQ(r.fault, FolderRenameFault::FolderNotRenamed);
    EXPECT_EQ(Cp1251ToUtf8(r.message.text), "Невозможно переименовать папку !");
    EXPECT_EQ(Names(Snapshot(dir)), (std::vector<std::string>{"зима.01"}));
    EXPECT_EQ(Names(Snapshot(home.path() / "CROS" / "ЛЕТО")), (std::vector<std::string>{"лето.01"}));
}

TEST(FolderRename, EmptyFilesAreDroppedAndLowerCaseStemsTaken) {
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01", "зима.05-"});
    // An empty document, which the rename drops instead of carrying over.
    home.Write("CROS/ЗИМА/зима.02", "");
    ASSERT_EQ(RenameLibraryFolder(home.path() / "CROS", dir, ru("зима 2")).fault, FolderRenameFault::None);
    // The stem is the lower-case "зима 2", and 05- keeps both its number and its mark.
    EXPECT_EQ(Names(Snapshot(home.path() / "CROS" / "ЗИМА 2")),
              (std::vector<std::string>{"зима 2.01", "зима 2.05-"}));
}

TEST(FolderDelete, RemovesFilesButNeverFollowsLinks) {
    test::TempHome home;
    const fs::path dir = MakeFolder(home, "ЗИМА", {"зима.01"});
    const fs::path outside = home.Write("keep/precious.01", "x");
    // Symlinks inside the folder are removed as links; what they point to outside must survive.
    fs::create_symlink(outside.parent_path(), dir / "link.02");
    fs::create_symlink(outside, dir / "link.03");
    EXPECT_TRUE(DeleteLibraryFolder(dir));
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(ReadFileBytes(outside), "x");
    // A sub-folder keeps the folder (and itself).
    const fs::path dir2 = MakeFolder(home, "ЛЕТО", {"лето.01"});
    fs::create_directories(dir2 / "sub");
    // The sub-folder makes the delete return false. The sub-folder stays, but the plain files have
    // already been removed.
    EXPECT_FALSE(DeleteLibraryFolder(dir2));
    EXPECT_TRUE(fs::exists(dir2 / "sub"));
    EXPECT_FALSE(fs::exists(dir2 / "лето.01"));
}

} // namespace
} // namespace vez
