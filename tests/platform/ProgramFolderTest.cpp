/*
 * Tests how the program folder is chosen on a fake machine and how the per-user folder is filled
 * from the installed data. ChooseProgramFolder sees the machine only through the fixed paths and
 * the writable and exists callbacks that Machine::Inputs fills, so no case touches the disk.
 * PreparePerUserFolder runs on real temporary folders and is called again to show what a later
 * start keeps or adds.
 */
#include "platform/ProgramFolder.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace vez;

namespace {

// A machine described by which folders can be written and which files exist.
struct Machine {
    // writable holds folders and files holds file paths; any path not in them counts as unwritable
    // or absent.
    std::set<fs::path> writable, files;
    ProgramFolderInputs Inputs(std::optional<fs::path> vezdarHome, std::optional<fs::path> xdg = {}) const {
        ProgramFolderInputs in;
        in.vezdarHome = std::move(vezdarHome);
        in.exeFolder = "/opt/v/bin";
        in.installedData = "/opt/v/share/vezdar";
        in.xdgDataHome = std::move(xdg);
        in.userHome = "/home/u";
        // Both callbacks capture this, so the Machine must outlive the inputs; in the test loop it
        // lives through the ChooseProgramFolder call.
        in.writable = [this](const fs::path& p) { return writable.contains(p); };
        in.exists = [this](const fs::path& p) { return files.contains(p); };
        return in;
    }
};

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ProgramFolder, ChoiceByWhatCanBeWrittenAndWhatIsInstalled) {
    // user is the per-user folder derived from userHome "/home/u" when no XDG_DATA_HOME is given.
    const fs::path exe = "/opt/v/bin", data = "/opt/v/share/vezdar", user = "/home/u/.local/share/vezdar";
    struct Case {
        const char* what;
        std::optional<fs::path> home;
        bool exeWritable, exeHasIni, installed;
        std::optional<fs::path> xdg;
        fs::path folder;
        bool perUser, seeded;
    } cases[] = {
        {"a staged build folder", {}, true, true, false, {}, exe, false, false},
        {"a build folder not staged yet", {}, true, false, false, {}, exe, false, false},
        {"installed, read-only", {}, false, false, true, {}, user, true, true},
        {"installed into a prefix root can write", {}, true, false, true, {}, user, true, true},
        {"a portable copy with its own settings", {}, true, true, true, {}, exe, false, false},
        {"read-only and nothing installed", {}, false, true, false, {}, user, true, false},
        {"XDG_DATA_HOME decides the per-user folder", {}, false, false, true, fs::path("/x"), "/x/vezdar", true, true},
        {"VEZDAR_HOME that can be written", fs::path("/h"), false, false, true, {}, "/h", false, false},
        {"VEZDAR_HOME that cannot be written", fs::path("/ro"), true, true, true, {}, user, true, true},
    };
    // The table shows the order. A writable VEZDAR_HOME wins. Without VEZDAR_HOME, a writable exe
    // folder is kept when it has Vezd.ini or nothing is installed; otherwise the per-user folder
    // is used, seeded only when the installed data has Vezd.ini. A VEZDAR_HOME that cannot be
    // written goes to the per-user folder even when the exe folder would qualify.
    for (const Case& c : cases) {
        Machine m;
        if (c.exeWritable) m.writable.insert(exe);
        if (c.exeHasIni) m.files.insert(exe / "Vezd.ini");
        if (c.installed) m.files.insert(data / "Vezd.ini");
        // Only "/h" is made writable, so the "/ro" case tests a VEZDAR_HOME that cannot be
        // written.
        if (c.home && *c.home == "/h") m.writable.insert("/h");
        const ProgramFolderChoice got = ChooseProgramFolder(m.Inputs(c.home, c.xdg));
        EXPECT_EQ(got.folder, c.folder) << c.what;
        EXPECT_EQ(got.perUser, c.perUser) << c.what;
        EXPECT_EQ(got.seed.has_value(), c.seeded) << c.what;
        if (c.seeded) {
            EXPECT_EQ(*got.seed, data) << c.what;
        }
    }
}

// The first start copies the installed data; later starts keep the user's files and only add what
// is missing; a leftover of a start cut short does not get in the way.
TEST(ProgramFolder, PerUserFolderIsMadeOnceAndKept) {
    test::TempHome tmp;
    const fs::path seed = tmp.path() / "share/vezdar", folder = tmp.path() / "data/vezdar";
    WriteFile(seed / "Vezd.ini", "[OtherParam]\r\nCrosScan=Cros\r\n");
    WriteFile(seed / "DICT/dict.3", "кот\r\nЗверь\r\n");
    WriteFile(seed / "CROS/GratCROS1.bmp", "BM");
    // The seed file is made read-only so the check below shows that its copy is made
    // owner-writable.
    fs::permissions(seed / "DICT/dict.3", fs::perms::owner_read);
    // The first preparation must succeed even with this sibling folder already present.
    fs::create_directories(tmp.path() / "data/vezdar.new-1"); // another start's leftover

    ASSERT_TRUE(PreparePerUserFolder(folder, seed));
    EXPECT_EQ(ReadText(folder / "DICT/dict.3"), ReadText(seed / "DICT/dict.3"));
    EXPECT_TRUE(fs::exists(folder / "CROS/GratCROS1.bmp"));
    EXPECT_NE(fs::status(folder / "DICT/dict.3").permissions() & fs::perms::owner_write, fs::perms::none);

    WriteFile(folder / "Vezd.ini", "mine");
    fs::remove(folder / "CROS/GratCROS1.bmp");
    // With Vezd.ini present the folder counts as made, so the removed bitmap is not restored.
    ASSERT_TRUE(PreparePerUserFolder(folder, seed));
    EXPECT_EQ(ReadText(folder / "Vezd.ini"), "mine");
    EXPECT_FALSE(fs::exists(folder / "CROS/GratCROS1.bmp")); // the user's folder is theirs

    // A folder without settings (the user removed them) gets the missing files, keeps the others.
    fs::remove(folder / "Vezd.ini");
    // The edited dictionary must survive the refill, which shows that only absent files are
    // copied.
    WriteFile(folder / "DICT/dict.3", "edited");
    ASSERT_TRUE(PreparePerUserFolder(folder, seed));
    EXPECT_EQ(ReadText(folder / "DICT/dict.3"), "edited");
    EXPECT_TRUE(fs::exists(folder / "Vezd.ini"));
    EXPECT_TRUE(fs::exists(folder / "CROS/GratCROS1.bmp"));
}

TEST(ProgramFolder, NothingToCopyFails) {
    test::TempHome tmp;
    // A seed folder that does not exist leaves nothing to copy, and the call reports failure.
    EXPECT_FALSE(PreparePerUserFolder(tmp.path() / "data/vezdar", tmp.path() / "missing"));
}
