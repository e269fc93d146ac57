// The program folder's lock and the guards of file reading and rewriting.
#include "platform/FolderLock.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vez {
namespace {

using namespace std::chrono_literals;

// Another process that takes the folder's lock the way every writer does and keeps it until killed.
pid_t HoldLockInChild(const fs::path& home) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int fd = ::open((home / kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    const bool locked = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    return locked ? pid : -1;
}

TEST(FolderLock, OtherWritersWaitAndAKilledOneNeverBlocks) {
    test::TempHome home;
    {
        // The same thread may take it again (an operation calling another one that locks).
        ProgramFolderLock outer(home.path(), 0ms);
        ProgramFolderLock inner(home.path(), 0ms);
        EXPECT_TRUE(outer && inner);
        // Another thread of this process waits like another process would.
        bool otherHeld = true;
        std::thread([&] { otherHeld = ProgramFolderLock(home.path(), 30ms).Held(); }).join();
        EXPECT_FALSE(otherHeld);
    }
    EXPECT_TRUE(ProgramFolderLock(home.path(), 0ms)) << "released with the last holder";

    const pid_t child = HoldLockInChild(home.path());
    ASSERT_GT(child, 0);
    EXPECT_FALSE(ProgramFolderLock(home.path(), 50ms)) << "held by another process";
    // A writer that was killed halfway leaves its lock file, but not its lock.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(home.path() / kLockFileName));
    EXPECT_TRUE(ProgramFolderLock(home.path(), 0ms));
}

// A process id that is no longer in use: a child that has ended and been reaped.
long GonePid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(FolderLock, FirstLockOfTheProgramFolderRemovesTheTempFilesOfDeadWriters) {
    const long gone = GonePid(), alive = ::getppid(), self = ::getpid();
    auto temp = [](long pid, int n) { return "promt-" + std::to_string(pid) + "-" + std::to_string(n); };
    // Left by dead writers, at every depth where rewrites put them: removed.
    const std::vector<fs::path> dead = {temp(gone, 0), fs::path("DICT") / temp(gone, 7),
                                        fs::path("CROS") / "ЛЕТО" / temp(gone, 12)};
    // Kept: a live writer's, this process's own, other names, a folder of that name, too deep.
    const std::vector<fs::path> kept = {fs::path("DICT") / temp(alive, 1), temp(self, 3), "promt",
                                        "promt-" + std::to_string(gone), "promt-x-1", "dict.5",
                                        fs::path("CROS") / "ЛЕТО" / "deep" / temp(gone, 1)};
    test::TempHome home; // the program folder ($VEZDAR_HOME)
    test::TempHome other;
    for (const auto& p : dead) home.Write(p, "part");
    for (const auto& p : kept) home.Write(p, "part");
    fs::create_directories(home.path() / "SCAN" / temp(gone, 2));
    other.Write(temp(gone, 4), "part");
    ::setenv("VEZDAR_HOME", home.path().c_str(), 1);

    // A folder locked for a settings file elsewhere is not the program folder: never swept.
    { ProgramFolderLock lock(other.path(), 0ms); }
    EXPECT_TRUE(fs::exists(other.path() / temp(gone, 4)));
    {
        ProgramFolderLock lock(home.path(), 0ms);
        ASSERT_TRUE(lock);
    }
    for (const auto& p : dead) EXPECT_FALSE(fs::exists(home.path() / p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(home.path() / p)) << p;
    EXPECT_TRUE(fs::is_directory(home.path() / "SCAN" / temp(gone, 2)));
}

TEST(FolderLock, BusyMessageIsAWarning) {
    const MsgBoxRequest m = BusyMessage();
    EXPECT_EQ(Cp1251ToUtf8(m.text), "Другая копия программы\rсейчас записывает файлы.\rПопробуйте повторить позже.");
    EXPECT_EQ(m.buttons, kBtnOK);
    EXPECT_EQ(m.icon, kIconWarn);
}

// Only regular files of a sane size are read; nothing blocks or grows without bound.
TEST(ReadFileBytes, RefusesWhatIsNoFileOfItsKind) {
    test::TempHome home;
    const fs::path dir = home.path();
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directories(dir / "folder");
    {
        std::ofstream{dir / "huge"};
        fs::resize_file(dir / "huge", 1001); // sparse: nothing is written
    }
    home.Write("small", "content");
    const struct {
        const char* name;
        ReadError error;
    } cases[] = {
        {"pipe", ReadError::NotRegular},  {"zero", ReadError::NotRegular}, {"folder", ReadError::NotRegular},
        {"huge", ReadError::TooLarge},    {"missing", ReadError::CannotOpen}, {"small", ReadError::None},
    };
    for (const auto& c : cases) {
        ReadError why = ReadError::IoError;
        auto bytes = ReadFileBytes(dir / c.name, 1000, &why);
        EXPECT_EQ(why, c.error) << c.name;
        EXPECT_EQ(bytes.has_value(), c.error == ReadError::None) << c.name;
        EXPECT_EQ(CheckReadable(dir / c.name, 1000), c.error) << c.name;
    }
    EXPECT_EQ(*ReadFileBytes(dir / "small", 7), "content");
    EXPECT_FALSE(ReadFileBytes(dir / "small", 6));
    EXPECT_EQ(Cp1251ToUtf8(ReadRefusalLine(ReadError::TooLarge, 64 * kMiB)), "Файл больше 64 МБ.");
}

// Rewrites of one file from several threads at once: each leaves one whole version, never a mix, and
// no temporary file stays behind.
TEST(AtomicRewrite, ConcurrentRewritesEachLeaveAWholeFile) {
    test::TempHome home;
    const fs::path target = home.Write("DICT/dict.5", "start");
    std::vector<std::string> versions;
    for (int t = 0; t < 4; ++t) versions.push_back(std::string(100000, static_cast<char>('a' + t)));
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k)
                if (!AtomicRewrite(target, versions[static_cast<size_t>(t)])) ++failures;
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures, 0);
    const std::string now = *ReadFileBytes(target);
    EXPECT_NE(std::find(versions.begin(), versions.end(), now), versions.end());
    EXPECT_TRUE(test::TempFilesIn(home.path() / "DICT").empty());
}

} // namespace
} // namespace vez
