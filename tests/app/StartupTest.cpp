/*
 * Tests start-up: RunStartup reads Vezd.ini, chooses the puzzle mode, decides whether sounds can
 * play and loads the splash picture, and the splash helpers choose a picture file or build a
 * gradient. The Fixture hands RunStartup a StartupEnv with fake dialogs and sounds, a clock fixed
 * at 1000 hours, a picture area of 500 x 300, and a loader that records each path and returns
 * pictureSize. ScriptedRandom feeds the random helpers fixed answers and records the bounds they
 * ask for. A settings file that cannot be used ends start-up with a message before any sound plays
 * or any picture loads.
 */
#include "app/Startup.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

using test::FakeDialogs;
using test::FakeSounds;
using test::TempHome;

// Expected message texts, compared exactly, including the line breaks and the differing spaces
// around the slashes.
const char* const kCaption = " Программа \"Вездар\"";
const char* const kNoPicture = "Нет файла картинки ..\\CROS\\Vez.*\r\n(см. Справка / Разное / Заставка)";
const char* const kBadPicture =
    "Неверный формат файла\r\nкартинки ..\\CROS\\Vez.*\r\n(см. Справка/Разное/Заставка)";
const char* const kSmallPicture = "Картинка мала для окна.\r\n(см. Справка/Разное/Заставка)";

// A random source answering from a script and recording the bounds it was asked for.
struct ScriptedRandom {
    // Answers are used from the front; once the script runs out, every draw gives 0.
    std::vector<int> answers;
    // Each bound passed to the random function, in call order.
    std::vector<int> bounds;
    RandomFn Fn() {
        return [this](int n) {
            bounds.push_back(n);
            const int v = answers.empty() ? 0 : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return v;
        };
    }
};

// A temporary program folder plus the fakes and values RunStartup draws on.
struct Fixture {
    TempHome home;
    FakeDialogs dialogs;
    FakeSounds sounds;
    AppState state;
    std::vector<fs::path> loaded;
    // Larger than the 500 x 300 area by default, so the splash fits.
    PixelSize pictureSize{800, 600};
    Fixture() { state.programFolder = home.path(); }
    StartupEnv Env() {
        // The fixed clock lets startTime be compared exactly, and the area size comes from the
        // lambda rather than from a window.
        return {dialogs, sounds, std::chrono::system_clock::time_point{std::chrono::hours(1000)},
                [](const AppState&) {
                    return PixelSize{500, 300};
                },
                [this](const fs::path& p) -> std::optional<PixelSize> {
                    loaded.push_back(p);
                    return pictureSize;
                }};
    }
    // Writes the default file, then the stored mode text, and when sound is true also saves
    // settings with Sound on.
    void WriteIni(const std::string& crosScan = "Cros", bool sound = false) {
        ASSERT_TRUE(WriteDefaultIni(state.IniPath()));
        ASSERT_TRUE(WriteCrosScan(state.IniPath(), crosScan));
        if (sound) {
            Settings s;
            s.Sound = true;
            ASSERT_TRUE(SaveSettings(state.IniPath(), s));
        }
    }
};

// A missing file, a folder in its place, an empty file and 2048 NUL bytes all end the program
// after the same message.
TEST(Startup, MissingUnreadableOrDamagedIniEndsTheProgramAfterItsMessage) {
    enum class Ini { Missing, Folder, Empty, Zeros };
    for (Ini kind : {Ini::Missing, Ini::Folder, Ini::Empty, Ini::Zeros}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Fixture f;
        // A folder in the file's place cannot be read as settings either; an empty file or one of
        // NUL bytes is what a crash while the file was written leaves, and holds no settings.
        if (kind == Ini::Folder) fs::create_directory(f.state.IniPath());
        if (kind == Ini::Empty) f.home.Write(kIniFileName, "");
        if (kind == Ini::Zeros) f.home.Write(kIniFileName, std::string(2048, '\0'));
        // The Sound folder exists, so the lack of a start sound comes from the early end and not
        // from the missing folder.
        fs::create_directory(f.home.path() / "Sound");
        f.dialogs.ExpectMsg("Не найден или нарушен\rзагрузочный файл Vezd.ini.\rПрограмма прервана!",
                            "Программа \"Вездар\"", kBtnOK, kBtnOK, kIconNone, kBtnOK);
        EXPECT_EQ(RunStartup(f.state, f.Env()), StartupOutcome::End);
        EXPECT_TRUE(f.dialogs.AllConsumed());
        EXPECT_TRUE(f.sounds.played.empty()) << "no start sound before the program ends";
        EXPECT_TRUE(f.loaded.empty());
    }
}

// The stored text is cut to its first five characters and compared case-sensitively: "Japanese"
// becomes "Japan" and switches, while "Scanword" becomes "Scanw" and, like "scan", "Cr" and "",
// leaves the mode at Cros.
TEST(Startup, StoredModeIsCutToFiveCharactersAndOnlyKnownModesSwitch) {
    const struct {
        const char* stored;
        const char* mode;
    } cases[] = {{"Cros", "Cros"},     {"Scan", "Scan"}, {"Japan", "Japan"}, {"Japanese", "Japan"},
                 {"Scanword", "Cros"}, {"scan", "Cros"}, {"Cr", "Cros"},     {"", "Cros"}};
    for (const auto& c : cases) {
        Fixture f;
        f.WriteIni(c.stored);
        // Any file named Vez.jpg will do, since the fake loader decides the size.
        f.home.Write("CROS/Vez.jpg", "x");
        EXPECT_EQ(RunStartup(f.state, f.Env()), StartupOutcome::Run) << c.stored;
        EXPECT_EQ(f.state.CrosKind, c.mode) << c.stored;
        EXPECT_EQ(f.state.settings.CrosScan, c.stored) << "the stored text is kept";
        EXPECT_EQ(f.state.startTime, std::chrono::system_clock::time_point{std::chrono::hours(1000)});
    }
}

// Sounds are possible only with both the Sound folder and an output device; a stored 'on' then
// plays Run.wav without waiting, and never beeps.
TEST(Startup, SoundsNeedTheFolderAndAnOutputAndThenGreetWithRunWav) {
    const struct {
        bool folder, device, stored;
        bool possible, on;
    } cases[] = {{true, true, true, true, true},
                 {true, true, false, true, false},
                 {false, true, true, false, false},
                 {true, false, true, false, false}};
    for (const auto& c : cases) {
        Fixture f;
        f.WriteIni("Cros", c.stored);
        f.home.Write("CROS/Vez.jpg", "x");
        if (c.folder) fs::create_directory(f.home.path() / "Sound");
        f.sounds.device = c.device;
        ASSERT_EQ(RunStartup(f.state, f.Env()), StartupOutcome::Run);
        EXPECT_EQ(f.state.soundsPossible, c.possible);
        EXPECT_EQ(f.state.settings.Sound, c.on) << "a stored 'on' is forced off when impossible";
        using Played = std::vector<std::pair<std::string, PlayMode>>;
        EXPECT_EQ(f.sounds.played, (c.on ? Played{{"Run.wav", PlayMode::NoWait}} : Played{}));
        EXPECT_TRUE(f.sounds.beeps.empty());
    }
}

TEST(Startup, SmallSplashPictureGivesTheGradientAndItsMessage) {
    Fixture f;
    f.WriteIni();
    f.home.Write("CROS/Vez.jpg", "x");
    // Only the height is short, one pixel below 300, which is enough for the small-picture message
    // and the gradient.
    f.pictureSize = {800, 299}; // the area is 500 x 300
    f.dialogs.ExpectMsg(kSmallPicture, kCaption, kBtnOK, kBtnOK, kIconInfo, kBtnOK);
    ASSERT_EQ(RunStartup(f.state, f.Env()), StartupOutcome::Run);
    EXPECT_EQ(f.state.pictureState, kPictureNone);
    EXPECT_TRUE(f.dialogs.AllConsumed());
}

// The files show that bmp is tried before wmf, emf and jpeg, and jpg before bmp. A failed decode
// and a 0 x 0 size both count as a bad format, 500 x 300 fits exactly, and a width of 499 is too
// small.
TEST(Splash, FirstExistingExtensionIsLoadedAndItsProblemsReported) {
    const struct {
        std::vector<const char*> files;
        std::optional<PixelSize> decoded;
        const char* expectLoaded; // nullptr: nothing loaded
        const char* message;      // nullptr: none
        int state;
    } cases[] = {
        {{}, PixelSize{800, 600}, nullptr, kNoPicture, kPictureNone},
        {{"Vez.wmf", "Vez.emf", "Vez.jpeg", "Vez.bmp"},
         PixelSize{800, 600},
         "Vez.bmp",
         nullptr,
         kPictureShown},
        {{"Vez.jpg", "Vez.bmp"}, PixelSize{500, 300}, "Vez.jpg", nullptr, kPictureShown},
        {{"Vez.wmf"}, std::nullopt, "Vez.wmf", kBadPicture, kPictureNone},
        {{"Vez.jpeg"}, PixelSize{0, 0}, "Vez.jpeg", kBadPicture, kPictureNone},
        {{"Vez.jpg"}, PixelSize{499, 900}, "Vez.jpg", kSmallPicture, kPictureNone},
        {{"vez.JPG", "Vez.png"}, PixelSize{800, 600}, nullptr, kNoPicture, kPictureNone},
    };
    for (const auto& c : cases) {
        TempHome home;
        FakeDialogs dialogs;
        for (const char* name : c.files)
            home.Write(fs::path("CROS") / name, "x");
        std::vector<fs::path> loaded;
        auto load = [&](const fs::path& p) {
            loaded.push_back(p);
            return c.decoded;
        };
        if (c.message) dialogs.ExpectMsg(c.message, kCaption, kBtnOK, kBtnOK, kIconInfo, kBtnOK);
        EXPECT_EQ(LoadSplash(home.path(), {500, 300}, load, dialogs), c.state) << c.files.size();
        if (c.expectLoaded)
            EXPECT_EQ(loaded, std::vector<fs::path>{home.path() / "CROS" / c.expectLoaded});
        else
            EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(dialogs.AllConsumed());
    }
}

// Each colour is drawn with bound 16777215 and the direction with bound 2; a direction of 1 gives
// rows, 0 gives columns.
TEST(Splash, GradientTakesTwoRandomColoursAndADirection) {
    ScriptedRandom r{{0x102030, 0x405060, 1}, {}};
    const Gradient g = NewGradient(r.Fn());
    EXPECT_EQ(r.bounds, (std::vector<int>{16777215, 16777215, 2}));
    EXPECT_EQ(g.c1, 0x102030);
    EXPECT_EQ(g.c2, 0x405060);
    EXPECT_TRUE(g.rows);
    ScriptedRandom cols{{5, 6, 0}, {}};
    EXPECT_FALSE(NewGradient(cols.Fn()).rows);
}

TEST(Splash, GradientLinesMoveEachChannelAndRound) {
    // Red in the low byte: red rises 0 → 255, green falls 100 → 0, blue stays.
    const Gradient g{0x806400, 0x8000FF, true};
    // Each channel moves from c1 to c2 in proportion to i / (n − 1), with halves rounded up: for i
    // = 1 and n = 4 red is 255 / 3 = 85 and green is 100 − 33.33 = 66.67, which rounds to 67.
    const struct {
        int i, n;
        TColor color;
    } cases[] = {
        {0, 11, 0x806400}, {10, 11, 0x8000FF}, {5, 11, 0x803280}, // 127.5 rounds up to 128, 50 exact
        {1, 3, 0x803280},                                         // 127.5 and 50
        {1, 4, 0x804355},                                         // 85 and 66.67 → 67
        {0, 1, 0x806400},                                         // a single line takes the first colour
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientLineColor(g, c.i, c.n), c.color) << c.i << "/" << c.n;
}

// Turned off, no random numbers are drawn; turned on, each offset is drawn within the overhang,
// 800 − 500 = 300 and 600 − 300 = 300, and then negated.
TEST(Splash, FloatingPictureShowsARandomPartOnlyWhenTheSettingIsOn) {
    ScriptedRandom r{{7, 3}, {}};
    EXPECT_EQ(FloatPicture({800, 600}, {500, 300}, false, r.Fn()), std::nullopt);
    EXPECT_TRUE(r.bounds.empty());
    EXPECT_EQ(FloatPicture({800, 600}, {500, 300}, true, r.Fn()), (PixelPoint{-7, -3}));
    EXPECT_EQ(r.bounds, (std::vector<int>{300, 300}));
}

} // namespace
} // namespace vez
