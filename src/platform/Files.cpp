#include "platform/Files.h"

#include "platform/ProgramFolder.h"
#include "platform/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vez {

fs::path ProgramFolder(const char* argv0) {
    const ProgramFolderChoice c = ChooseProgramFolder(CurrentProgramFolderInputs(argv0));
    if (c.perUser && c.seed) PreparePerUserFolder(c.folder, *c.seed);
    return c.folder;
}

fs::path NameToPath(std::string_view cp1251Name) { return fs::path(Cp1251ToUtf8(cp1251Name)); }

std::string PathToName(const fs::path& p) {
    std::string raw = p.filename().string();
    return IsValidUtf8(raw) ? Utf8ToCp1251(raw) : raw;
}

std::vector<DirEntry> ListDir(const fs::path& dir) {
    std::vector<DirEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        out.push_back({PathToName(it->path()), it->path(), it->is_directory(ec2)});
    }
    return out;
}

std::optional<fs::path> FindEntryNoCase(const fs::path& dir, std::string_view cp1251Name) {
    const std::string want = UpperCase(cp1251Name);
    for (const auto& e : ListDir(dir))
        if (UpperCase(e.name) == want) return e.path;
    return std::nullopt;
}

void MakeWritable(const fs::path& p) {
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

namespace {
void CrashPoint();
} // namespace

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        CrashPoint();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails when `to` exists, so nothing is replaced
    // either; the old name goes only once the new one holds the file.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    CrashPoint();
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    CrashPoint();
    return true;
}

bool RemoveEntry(const fs::path& p, std::error_code& ec) {
    const bool removed = fs::remove(p, ec);
    if (removed) CrashPoint();
    return removed;
}

ReadError CheckReadable(const fs::path& p, std::uintmax_t maxBytes) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return ReadError::CannotOpen;
    if (!S_ISREG(st.st_mode)) return ReadError::NotRegular;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return ReadError::TooLarge;
    return ReadError::None;
}

std::optional<std::string> ReadFileBytes(const fs::path& p, std::uintmax_t maxBytes, ReadError* error) {
    ReadError dummy;
    ReadError& why = error ? *error : dummy;
    why = ReadError::None;
    // Looked at before opening, so that no device is ever opened; the open itself never waits for
    // the writer of a pipe that was put in place meanwhile, and fstat decides again on what was opened.
    if (why = CheckReadable(p, maxBytes); why != ReadError::None) return std::nullopt;
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = ReadError::CannotOpen;
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = ReadError::NotRegular;
        return std::nullopt;
    }
    std::string data;
    try {
        const auto expected = static_cast<std::uintmax_t>(st.st_size);
        data.resize(static_cast<size_t>(std::min(expected, maxBytes) + 1));
        size_t used = 0;
        // A file that grows while it is read is cut off at the cap: one byte over it is refused.
        for (;;) {
            if (used == data.size()) {
                if (used > maxBytes) break;
                data.resize(std::min<size_t>(static_cast<size_t>(maxBytes) + 1, used * 2 + 4096));
            }
            ssize_t n = ::read(fd, data.data() + used, data.size() - used);
            if (n < 0) {
                if (errno == EINTR) continue;
                why = ReadError::IoError;
                break;
            }
            if (n == 0) break;
            used += static_cast<size_t>(n);
        }
        ::close(fd);
        if (why != ReadError::None) return std::nullopt;
        if (used > maxBytes) {
            why = ReadError::TooLarge;
            return std::nullopt;
        }
        data.resize(used);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        why = ReadError::TooLarge;
        return std::nullopt;
    }
    return data;
}

std::string ReadErrorText(ReadError e) {
    switch (e) {
    case ReadError::None: return "read";
    case ReadError::CannotOpen: return "cannot be opened";
    case ReadError::NotRegular: return "is not a regular file";
    case ReadError::TooLarge: return "is too large";
    case ReadError::IoError: return "cannot be read";
    }
    return "cannot be read";
}

std::string ReadRefusalLine(ReadError e, std::uintmax_t maxBytes) {
    if (e == ReadError::NotRegular) return ru("Это не обычный файл.");
    if (e == ReadError::TooLarge) return ru("Файл больше ") + std::to_string(maxBytes / kMiB) + ru(" МБ.");
    return {};
}

namespace {

// Test hook of the crash tests (tests/cli/CrashTest.cpp): with VEZDAR_CRASH_AT=N the process kills
// itself with SIGKILL at the N-th step of its file writes (open, each piece written, sync, close,
// rename; the renames of RenameNoReplace), and writes go in pieces of 512 bytes so that there are
// steps inside a file. Unset, it costs one flag test per step.
const long kCrashAt = [] {
    const char* v = std::getenv("VEZDAR_CRASH_AT");
    return v ? std::atol(v) : 0L;
}();

void CrashPoint() {
    static std::atomic<long> steps{0};
    if (kCrashAt > 0 && ++steps == kCrashAt) ::kill(::getpid(), SIGKILL);
}

bool WriteAll(int fd, std::string_view content) {
    const char* d = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t w = ::write(fd, d, kCrashAt > 0 ? std::min<size_t>(left, 512) : left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        d += w;
        left -= static_cast<size_t>(w);
        CrashPoint();
    }
    return true;
}

// Creates a temporary file that no other write uses: the process id and a counter make the name
// unique among running writers, and O_EXCL steps over a file a dead writer left under the same name.
int CreateUniqueTemp(const fs::path& stem, fs::path& made) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 100; ++tries) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "-%ld-%u", static_cast<long>(::getpid()), counter.fetch_add(1));
        made = stem;
        made += suffix;
        int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
} // namespace

bool AtomicRewrite(const fs::path& target, std::string_view content) {
    const fs::path folder = target.parent_path();
    return AtomicRewrite((folder.empty() ? fs::path(".") : folder) / "promt", target, content);
}

bool AtomicRewrite(const fs::path& promt, const fs::path& target, std::string_view content) {
    fs::path temp;
    int fd = CreateUniqueTemp(promt, temp);
    if (fd < 0) return false;
    CrashPoint();
    std::error_code ec;
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    CrashPoint();
    ok = (::close(fd) == 0) && ok;
    CrashPoint();
    if (ok) {
        if (fs::exists(target, ec)) MakeWritable(target);
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    CrashPoint();
    // Make the rename itself durable.
    if (int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::uintmax_t FreeDiskSpace(const fs::path& p) {
    std::error_code ec;
    auto info = fs::space(p, ec);
    return ec ? 0 : info.available;
}

} // namespace vez
