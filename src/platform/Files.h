// The file system as the system sees it: the program folder, names on disk (UTF-8, with the
// Windows-1251 fallback for names copied from Windows), safe rewrites and free space.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

namespace fs = std::filesystem;

// The folder of the executable, or $VEZDAR_HOME when it is set; for an installed program, the
// per-user folder (see ProgramFolder.h), made on first use. `argv0` may be empty.
fs::path ProgramFolder(const char* argv0 = nullptr);

// A Windows-1251 name (as the core holds it) as a path component on disk (UTF-8).
fs::path NameToPath(std::string_view cp1251Name);
// A name read from disk as Windows-1251: UTF-8 when it is valid UTF-8, else taken as is.
std::string PathToName(const fs::path& p);

struct DirEntry {
    std::string name; // Windows-1251
    fs::path path;
    bool isDir = false;
};
// Entries of a folder (no "." and ".."), in the order the file system gives; empty on error.
std::vector<DirEntry> ListDir(const fs::path& dir);

// The entry of `dir` whose name equals `cp1251Name` regardless of case (the `Pict`/`PICT` folder).
std::optional<fs::path> FindEntryNoCase(const fs::path& dir, std::string_view cp1251Name);

// Gives the owner write permission, so that a read-only file can be replaced.
void MakeWritable(const fs::path& p);

// Renames `from` to `to` only when `to` does not exist, in one step (the check and the rename
// cannot be separated by another writer); false when `to` exists or the rename fails. Never
// replaces a file.
bool RenameNoReplace(const fs::path& from, const fs::path& to);

// Removes a file or an empty folder (a symbolic link itself, never its target), as fs::remove does;
// each removal is a step of the crash tests like a rename, so that deletes are killed in between.
bool RemoveEntry(const fs::path& p, std::error_code& ec);

// Why a file was not read. Readers refuse anything that is not a regular file (a pipe would block
// them, a device such as /dev/zero would never end) and files larger than any content of their kind.
enum class ReadError { None, CannotOpen, NotRegular, TooLarge, IoError };

// Size caps of what the program reads; each is far above any legal content of its kind.
inline constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t kMaxDictFileBytes = 64 * kMiB;   // one dict.N or dict.1
inline constexpr std::uintmax_t kMaxDocumentBytes = 4 * kMiB;    // a puzzle of at most 40 x 40 cells
inline constexpr std::uintmax_t kMaxPictureBytes = 64 * kMiB;    // BMP storages and pictures
inline constexpr std::uintmax_t kMaxIniBytes = 4 * kMiB;         // Vezd.ini
inline constexpr std::uintmax_t kMaxImportBytes = 256 * kMiB;    // word lists, thesaurus to import
inline constexpr std::uintmax_t kMaxSmallListBytes = 4 * kMiB;   // grid files, skip lists
inline constexpr std::uintmax_t kMaxSoundBytes = 64 * kMiB;      // WAV files
inline constexpr std::uintmax_t kDefaultMaxReadBytes = 64 * kMiB;

// Whole file contents; nullopt when it cannot be read, is not a regular file or holds more than
// `maxBytes` (then `error`, when given, says which). Never blocks on a pipe.
std::optional<std::string> ReadFileBytes(const fs::path& p, std::uintmax_t maxBytes = kDefaultMaxReadBytes,
                                         ReadError* error = nullptr);
// The refusal in plain words for the command line (English): "not a regular file", …
std::string ReadErrorText(ReadError e);
// The refusal as a line of a message box (Windows-1251); empty for CannotOpen and IoError, which the
// messages of the system already cover.
std::string ReadRefusalLine(ReadError e, std::uintmax_t maxBytes);
// Checks a file before a reader opens it with its own code: a regular file of at most `maxBytes`.
// Missing files give CannotOpen.
ReadError CheckReadable(const fs::path& p, std::uintmax_t maxBytes);

// Replaces `target` with `content` in one step: the content is written to a temporary file of this
// write alone in the target's folder ("promt-<pid>-<n>", a name no listing of the program takes for
// one of its files), flushed to disk and renamed over the target. On any failure the temporary file
// is removed, `target` is untouched and false is returned. Two writers never share a temporary file;
// a writer killed halfway leaves only its own promt-… file behind.
bool AtomicRewrite(const fs::path& target, std::string_view content);
// The same with the temporary file's name stem and folder given by `promt` (the unique suffix
// "-<pid>-<n>" is added).
bool AtomicRewrite(const fs::path& promt, const fs::path& target, std::string_view content);

// Bytes available to the user on the file system of `p`; 0 when unknown.
std::uintmax_t FreeDiskSpace(const fs::path& p);

} // namespace vez
