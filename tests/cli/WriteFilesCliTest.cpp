// vezdar-cli write-default-ini and make-sounds: every file goes through a rewrite file, so a crash
// never leaves an empty one, and what an earlier crash left (empty, cut short) is replaced and
// reported instead of kept for ever.
#include "settings/Config.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::CliPath;
using test::CliRun;
using test::RunCli;

const char* const kSounds[] = {"Run.wav",   "Exit.wav", "Mobil.wav",   "Error.wav", "Warn.wav",
                               "Quest.wav", "Info.wav", "Aplause.wav", "Bad.wav",   "VeryBad.wav"};

TEST(WriteFilesCli, DefaultIniReplacesOnlyADamagedFile) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    struct Case {
        const char* name;
        std::optional<std::string> before; // nullopt: no file
        int status;
        std::string message;
        bool replaced;
    };
    const std::string mine = "[OtherParam]\r\nCrosScan=Scan\r\n";
    const Case cases[] = {
        {"no file", std::nullopt, 0, "", true},
        {"empty file left by a crash", "", 0, "was empty or damaged", true},
        {"zeroed file left by a crash", std::string(512, '\0'), 0, "was empty or damaged", true},
        {"the user's own file", mine, 1, "already exists; it is left as it is", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        const fs::path ini = home.path() / kIniFileName;
        if (c.before) home.Write(kIniFileName, *c.before);
        CliRun r = RunCli("write-default-ini " + ini.string());
        EXPECT_EQ(r.status, c.status) << r.out;
        if (!c.message.empty()) {
            EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        }
        EXPECT_EQ(ReadFileBytes(ini), c.replaced ? DefaultIniText() : *c.before);
        EXPECT_FALSE(fs::exists(home.path() / "Vezd.ini.promt"));
    }
    // The file is never written in place: where its rewrite file cannot be made, no file appears.
    test::TempHome home;
    fs::create_directories(home.path() / "Vezd.ini.promt" / "keep");
    CliRun r = RunCli("write-default-ini " + (home.path() / kIniFileName).string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(fs::exists(home.path() / kIniFileName));
}

TEST(WriteFilesCli, MakeSoundsReplacesFilesThatAreNoValidWav) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built";
    test::TempHome fresh;
    const fs::path clean = fresh.path() / "Sound";
    ASSERT_EQ(RunCli("make-sounds " + clean.string()).status, 0);
    const std::string run = *ReadFileBytes(clean / "Run.wav");

    test::TempHome home;
    const fs::path dir = home.path() / "Sound";
    home.Write("Sound/Run.wav", "");                                // created, never written
    home.Write("Sound/Exit.wav", run.substr(0, run.size() / 2));    // cut short
    home.Write("Sound/Mobil.wav", "RIFF\x10\0\0\0WAVEdata");        // no format
    const std::string own = run.substr(0, 40) + std::string("\x04\0\0\0", 4) + "abcd"; // a short valid WAV
    home.Write("Sound/Info.wav", own);
    CliRun r = RunCli("make-sounds " + dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line : {"Run.wav is not a valid WAV file (empty); it is replaced",
                             "Exit.wav is not a valid WAV file (damaged); it is replaced",
                             "Mobil.wav is not a valid WAV file (damaged); it is replaced"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("9 sound file(s) written, 1 kept"), std::string::npos) << r.out;
    for (const char* name : kSounds)
        EXPECT_EQ(ReadFileBytes(dir / name), name == std::string("Info.wav") ? own : *ReadFileBytes(clean / name))
            << name;
    EXPECT_FALSE(fs::exists(dir / "promt"));

    // Never written in place: where the rewrite file cannot be made, no sound file appears.
    test::TempHome blocked;
    fs::create_directories(blocked.path() / "Sound" / "promt" / "keep");
    r = RunCli("make-sounds " + (blocked.path() / "Sound").string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(fs::exists(blocked.path() / "Sound" / "Run.wav"));
}

} // namespace
} // namespace vez
