#include "platform/FolderLock.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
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
                    reg.emplace(key_, lock);
                    held_ = true;
                    return;
                }
            }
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
