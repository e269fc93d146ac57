#include "platform/FolderLock.h"

#include "platform/Text.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vez {

namespace {

struct HeldLock {
    int fd = -1; // -1: no lock file could be made (the folder's own writes decide then)
    int depth = 0;
    std::thread::id owner;
};

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, HeldLock>& Registry() {
    static std::map<std::string, HeldLock> held;
    return held;
}

std::string FolderKey(const fs::path& home) {
    std::error_code ec;
    const fs::path folder = home.empty() ? fs::path(".") : home;
    fs::path canon = fs::weakly_canonical(folder, ec);
    if (ec) canon = fs::absolute(folder, ec);
    return canon.string();
}

enum class Attempt { Locked, Busy };

// One try without waiting. A lock file that cannot be made or is not a regular file (a read-only
// folder, something odd standing in its place) does not stop the work: the lock is then taken as
// held without a file, and the writes themselves succeed or fail.
Attempt TryLock(const std::string& key, HeldLock& out) {
    const fs::path file = fs::path(key) / kLockFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK || err == EINTR) return Attempt::Busy;
        fd = -1;
    }
    out.fd = fd;
    return Attempt::Locked;
}

// The process id of a rewrite's temporary file "promt-<pid>-<n>" (see AtomicRewrite); 0 for any
// other name.
long TempFileWriter(std::string_view name) {
    if (!name.starts_with("promt-")) return 0;
    name.remove_prefix(6);
    long pid = 0;
    unsigned n = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (ec != std::errc() || pid <= 0 || p == name.data() + name.size() || *p != '-') return 0;
    ++p;
    auto [q, ec2] = std::from_chars(p, name.data() + name.size(), n);
    if (ec2 != std::errc() || q != name.data() + name.size()) return 0;
    return pid;
}

bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

void RemoveDeadTemps(const fs::path& dir, int levelsBelow) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (fs::is_directory(st)) {
            if (levelsBelow > 0) RemoveDeadTemps(it->path(), levelsBelow - 1);
            continue;
        }
        const long pid = TempFileWriter(it->path().filename().native());
        std::error_code rm;
        if (fs::is_regular_file(st) && pid > 0 && pid != ::getpid() && ProcessGone(pid)) fs::remove(it->path(), rm);
    }
}

// A writer killed in the middle of a rewrite leaves its temporary file beside the target (the
// target itself is whole). The first time this process holds the lock of the program folder, the
// leftovers of writers that are gone are removed from the folder and the two levels below it
// (DICT, CROS and SCAN, the library folders), where every rewrite of the program puts them. Safe
// because every writer of those folders holds this lock while its temporary file exists, and a
// process that no longer exists writes nothing; a file of a live process (of a writer that does not
// lock, or of this one) is left alone. Other folders locked for their settings file are never swept.
void SweepOnce(const std::string& key) {
    static std::mutex m;
    static std::set<std::string> swept;
    {
        std::lock_guard<std::mutex> g(m);
        if (!swept.insert(key).second) return;
    }
    if (key != FolderKey(ProgramFolder())) return;
    RemoveDeadTemps(key, 2);
}

} // namespace

std::chrono::milliseconds ProgramFolderLockWait() {
    if (const char* v = std::getenv("VEZDAR_LOCK_WAIT_MS"); v && *v) {
        char* end = nullptr;
        const long ms = std::strtol(v, &end, 10);
        if (end && *end == '\0' && ms >= 0) return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(5000);
}

ProgramFolderLock::ProgramFolderLock(const fs::path& home, std::chrono::milliseconds wait) : key_(FolderKey(home)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const auto me = std::this_thread::get_id();
    for (;;) {
        bool realLock = false;
        {
            std::lock_guard<std::mutex> g(RegistryMutex());
            auto& reg = Registry();
            auto it = reg.find(key_);
            if (it != reg.end() && it->second.owner == me) {
                ++it->second.depth;
                held_ = true;
                return;
            }
            if (it == reg.end()) {
                HeldLock lock;
                if (TryLock(key_, lock) == Attempt::Locked) {
                    lock.depth = 1;
                    lock.owner = me;
                    realLock = lock.fd >= 0;
                    reg.emplace(key_, lock);
                    held_ = true;
                }
            }
        }
        if (held_) {
            // Only with the lock file held: without it another writer may be writing right now.
            if (realLock) SweepOnce(key_);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ProgramFolderLock::~ProgramFolderLock() {
    if (!held_) return;
    std::lock_guard<std::mutex> g(RegistryMutex());
    auto& reg = Registry();
    auto it = reg.find(key_);
    if (it == reg.end() || --it->second.depth > 0) return;
    if (it->second.fd >= 0) ::close(it->second.fd); // closing the descriptor releases the lock
    reg.erase(it);
}

MsgBoxRequest BusyMessage() {
    return {ru("Другая копия программы\rсейчас записывает файлы.\rПопробуйте повторить позже."), ru("Внимание !"),
            kBtnOK, kBtnOK, kIconWarn};
}

} // namespace vez
