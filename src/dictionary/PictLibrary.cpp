/*
 * Lists the Pict folder's JPEG files, reads at most the first 64 KiB of each to take its size from
 * the header, and marks damaged or oversized files instead of handing them to a decoder. The
 * PictList built by ReadPictureList is the state every other function reads: the scanword picture
 * items, delete and rename, the search for pictures whose names are not yet dictionary words, and
 * the external editor command. None of these re-lists the folder, so after a Done outcome the
 * caller re-reads the list. Changes on disk run under ProgramFolderLock, which is taken only after
 * the user has answered the question.
 */
#include "dictionary/PictLibrary.h"

#include "dictionary/DictEdit.h"
#include "dictionary/DictFile.h"
#include "dictionary/DictWrite.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <signal.h>
#include <unistd.h>

namespace vez {

// Walks the marker segments that follow SOI. Each segment is 0xFF, a marker and a big-endian
// length that counts its own two bytes, so the next marker is at i + 2 + len. For example, an APP0
// of length 16 at i = 2 moves i to 20. Fill bytes move one byte, and markers without a length
// (SOI, RSTn, TEM) move two.
std::optional<PictSize> JpegHeaderSize(std::string_view b) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    // Four bytes are needed for a marker and its length, so a header cut off before the frame
    // header ends in nullopt.
    while (i + 4 <= b.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        const unsigned char marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data before any frame header
        const std::size_t len = static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3);
        if (len < 2) return std::nullopt;
        // Start-of-frame markers lie in C0 … CF. C4, C8 and CC share that range but carry no
        // picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame segment holds its length (2 bytes), precision (1), height (2) and width (2).
            // Height therefore sits at i+5..i+6 and width at i+7..i+8, so nine bytes from i must
            // be present.
            if (len < 7 || i + 9 > b.size()) return std::nullopt;
            PictSize s;
            s.height = static_cast<int>(at(i + 5)) << 8 | at(i + 6);
            s.width = static_cast<int>(at(i + 7)) << 8 | at(i + 8);
            if (s.width <= 0 || s.height <= 0) return std::nullopt;
            return s;
        }
        i += 2 + len;
    }
    return std::nullopt;
}

int PictList::Usable() const {
    // Counts damaged rows out. Such rows stay in the list and are only shown.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const PictEntry& e) { return !e.damaged; }));
}

namespace {
// The file is <name>.jpg itself, not another file cut to that name ("кот.old.jpg").
bool IsNamesOwnFile(const PictEntry& e) {
    // Case is ignored on both sides. For the name "кот", "Кот.JPG" matches, while "кот.old.jpg" is
    // compared with "кот.jpg" and does not.
    return LowerCase(PathToName(e.path.filename())) == LowerCase(e.name) + ".jpg";
}
} // namespace

PictEntry InspectPicture(const fs::path& file) {
    PictEntry e;
    e.path = file;
    std::error_code ec;
    e.bytes = fs::file_size(file, ec);
    // An unknown size is listed as 0 bytes rather than failing the entry.
    if (ec) e.bytes = 0;
    // A pipe or a device named *.jpg would block or never end a read: only regular files of a
    // picture's size are opened at all.
    const ReadError refusal = CheckReadable(file, kMaxPictureBytes);
    std::string head;
    if (refusal == ReadError::None) {
        // Reads at most 64 KiB. A shorter file sets failbit, so head is cut to gcount, the bytes
        // actually read.
        head.assign(64 * 1024, '\0');
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(in ? head.size() : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    }
    // The header is parsed only from bytes that were read. A refused file keeps its refusal as the
    // reason.
    const auto size = refusal == ReadError::None ? JpegHeaderSize(head) : std::nullopt;
    if (refusal != ReadError::None) {
        e.damaged = true;
        e.reason = ReadErrorText(refusal);
    } else if (!size) {
        e.damaged = true;
        e.reason = "not a JPEG picture, or its header is damaged";
    } else if (size->width > kMaxPictSide || size->height > kMaxPictSide ||
               static_cast<std::int64_t>(size->width) * size->height > kMaxPictPixels) {
        e.damaged = true;
        e.reason = "the header claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                   " pixels, more than a picture may have";
    } else e.size = *size;
    return e;
}

PictList ReadPictureList(const fs::path& home) {
    PictList list;
    const auto folder = FindEntryNoCase(home, "Pict");
    // Without a Pict folder the list has an empty folder, and DeletePicture and RenamePicture then
    // refuse every call.
    if (!folder) return list;
    list.folder = *folder;
    for (const DirEntry& d : ListDir(*folder)) {
        if (d.isDir) continue;
        const std::string lower = LowerCase(d.name);
        // The extension is checked case-insensitively, so "КОТ.JPG" is taken.
        if (lower.size() < 4 || lower.substr(lower.size() - 4) != ".jpg") continue;
        // The name ends at the first dot: "кот.old.jpg" gives "кот". A one-byte name such as
        // "a.jpg" is skipped.
        std::string name = d.name.substr(0, d.name.find('.'));
        if (name.size() < 2) continue;
        PictEntry e = InspectPicture(d.path);
        e.name = std::move(name);
        // A row counts as a duplicate only by same name and same byte count. Two files of one name
        // with different sizes give two rows.
        const auto duplicate = std::find_if(list.entries.begin(), list.entries.end(), [&](const PictEntry& o) {
            return o.name == e.name && o.bytes == e.bytes;
        });
        // One row for both; it stands for <name>.jpg when that is one of them.
        if (duplicate == list.entries.end())
            list.entries.push_back(std::move(e));
        else if (IsNamesOwnFile(e))
            *duplicate = std::move(e);
    }
    // Sorts by the lowercased name, with ties between "Кот" and "кот" broken by exact bytes. Being
    // stable, equal names keep listing order.
    std::stable_sort(list.entries.begin(), list.entries.end(), [](const PictEntry& a, const PictEntry& b) {
        const std::string la = LowerCase(a.name), lb = LowerCase(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return list;
}

std::string PictWindowCaption(const PictList& list) {
    // The count includes damaged rows.
    return ru("Картинки (") + std::to_string(list.entries.size()) + ")";
}

std::vector<PictScanItem> BuildScanPictureList(const std::vector<std::string>& words, const PictList& list) {
    std::vector<PictScanItem> items;
    for (const std::string& w : words) {
        const std::string lw = LowerCase(w);
        // The picture of a word is <word>.jpg; another file of that name ("кот.old.jpg") only when
        // there is no such picture.
        const PictEntry* found = nullptr;
        // The first usable match is kept, unless a later one is the name's own file. So "кот.jpg"
        // wins over "кот.old.jpg" wherever it is listed.
        for (const PictEntry& e : list.entries)
            if (!e.damaged && LowerCase(e.name) == lw && (!found || IsNamesOwnFile(e))) found = &e;
        // A word that occurs twice gives two items pointing at one entry. Each pointer stays valid
        // only while list.entries is not changed.
        if (found) items.push_back({w, true, found});
    }
    // Stable, so words equal apart from case keep document order.
    std::stable_sort(items.begin(), items.end(),
                     [](const PictScanItem& a, const PictScanItem& b) { return LowerCase(a.word) < LowerCase(b.word); });
    return items;
}

namespace {

// A name as listed from disk: it must stay inside the folder.
bool SafeName(std::string_view n) {
    // Refuses an empty name, "." and "..", and any name holding '/' or '\\', so the path built
    // from it cannot leave the folder.
    return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\") == std::string_view::npos;
}

fs::path PictFile(const PictList& list, std::string_view name) {
    return list.folder / NameToPath(std::string(name) + ".jpg");
}

// Where a replaced picture waits: promt, or the first free promt-N.
fs::path AsidePath(const fs::path& folder) {
    fs::path p = folder / "promt";
    std::error_code ec;
    // symlink_status counts a dangling link as taken. Names are tried in the order promt, promt-1,
    // promt-2 until one is free.
    for (int n = 1; fs::exists(fs::symlink_status(p, ec)); ++n)
        p = folder / ("promt-" + std::to_string(n));
    return p;
}

const char* const kEditorCaption = " Редактор картинок";

} // namespace

bool DeletePicture(const PictList& list, std::string_view name) {
    // Only a regular file is removed, so a folder named <name>.jpg is left alone.
    if (list.folder.empty() || !SafeName(name)) return false;
    const fs::path file = PictFile(list, name);
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::remove(file, ec);
}

bool RenamePicture(const PictList& list, std::string_view name, std::string_view newName) {
    // The old name only has to pass SafeName because it came from the listing. The new one must
    // pass the full picture-name check.
    if (list.folder.empty() || !SafeName(name) || !CheckPictureName(newName)) return false;
    const fs::path from = PictFile(list, name);
    const fs::path to = PictFile(list, newName);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // The paths are compared as they are, so a rename that only changes case goes on to the
    // renames below.
    if (from == to) return true;
    MakeWritable(from);
    std::optional<fs::path> aside;
    // symlink_status does not follow a link at the target, so a link there is not a regular file
    // and the rename is refused.
    const fs::file_status target = fs::symlink_status(to, ec);
    if (fs::exists(target)) {
        // Only a picture is replaced; a folder (or anything else) of that name stays as it is.
        if (!fs::is_regular_file(target)) return false;
        // The replaced picture waits beside until the rename has worked.
        aside = AsidePath(list.folder);
        // If moving the old picture aside fails, nothing has changed yet.
        if (!RenameNoReplace(to, *aside)) return false;
    }
    if (!RenameNoReplace(from, to)) {
        // The picture set aside is moved back. Its result is not checked, and false is returned
        // either way.
        if (aside) RenameNoReplace(*aside, to);
        return false;
    }
    // The replaced picture is deleted only once the new one stands in its place.
    if (aside) fs::remove(*aside, ec);
    return true;
}

std::string PictSizeText(std::uintmax_t bytes) { return GroupThousands(bytes); }

std::string PictSizeHeader(bool stale) { return ru(stale ? "Байт " : "Байт"); }

PictSize ScaledPictSize(PictSize natural, int scale) {
    // The scale is clamped to 10 … 300, multiplied in 64 bits and truncated. For example, 123 wide
    // at 150% gives 18450 / 100 = 184.
    scale = std::clamp(scale, kMinPictScale, kMaxPictScale);
    return {static_cast<int>(static_cast<std::int64_t>(natural.width) * scale / 100),
            static_cast<int>(static_cast<std::int64_t>(natural.height) * scale / 100)};
}

std::string PictSizeLabel(PictSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

NameCheck CheckPictureName(std::string_view cp1251) { return CheckName(cp1251, ".", 4); }

PictOutcome AskDeletePicture(const fs::path& home, const PictList& list, std::string_view name, Dialogs& dialogs) {
    // Any answer but OK cancels before the lock is taken.
    if (dialogs.Show(ru("Удалить картинку?"), std::string(name), 14, kBtnCancel, kIconQuestion) != kBtnOK)
        return PictOutcome::Cancelled;
    ProgramFolderLock lock(home);
    if (!lock) {
        ShowBusy(dialogs);
        return PictOutcome::Busy;
    }
    std::error_code ec;
    // Checked again under the lock. A file that went away meanwhile ends as Cancelled with no
    // error shown.
    if (!fs::is_regular_file(PictFile(list, name), ec)) return PictOutcome::Cancelled;
    if (DeletePicture(list, name)) return PictOutcome::Done;
    dialogs.Show(ru("Не удалось удалить картинку."), std::string(name), kBtnOK, kBtnOK, kIconError);
    return PictOutcome::Failed;
}

PictOutcome AskRenamePicture(const fs::path& home, const PictList& list, std::string_view name, Dialogs& dialogs,
                             std::string* newName) {
    std::string input(name);
    // The input is preset to the old name. An empty input or the unchanged name cancels.
    if (dialogs.ShowMsgBox({ru("Переименовать картинку"), std::string(name), 14, kFocusInput, kIconWarn}, &input) !=
            kBtnOK ||
        input.empty())
        return PictOutcome::Cancelled;
    if (input == name) return PictOutcome::Cancelled;
    // The name is checked before the lock, and the fault message comes from NameFaultMessage.
    if (const NameCheck check = CheckPictureName(input); !check) {
        dialogs.ShowMsgBox(NameFaultMessage(check, input));
        return PictOutcome::Refused;
    }
    ProgramFolderLock lock(home);
    if (!lock) {
        ShowBusy(dialogs);
        return PictOutcome::Busy;
    }
    if (!RenamePicture(list, name, input)) {
        dialogs.Show(ru("Не удалось переименовать картинку."), std::string(name), kBtnOK, kBtnOK, kIconError);
        return PictOutcome::Failed;
    }
    // Receives the typed name in Windows-1251.
    if (newName) *newName = input;
    return PictOutcome::Done;
}

MsgBoxRequest MissingPictureMessage(std::string_view name) {
    return {ru("Такой картинки нет!"), ru("Ошибка: ") + std::string(name), kBtnOK, kBtnOK, kIconError};
}

MsgBoxRequest EditorBusyMessage() {
    return {ru("Окно PaintBrush уже открыто.\r\nЗакройте его и повторите попытку."), ru("Дружеский совет"), kBtnOK,
            kBtnOK, kIconInfo};
}

std::vector<std::string> PicturesWithoutWords(const fs::path& home, const PictList& list) {
    // Caches one word set per name length, filled on first use. A missing dict file gives an empty
    // set, so all names of that length count as missing. A file that exists but cannot be read
    // gives nullopt.
    std::map<std::size_t, std::optional<std::set<std::string>>> words; // per length; nullopt: unreadable
    auto wordsOf = [&](std::size_t len) -> const std::optional<std::set<std::string>>& {
        auto it = words.find(len);
        if (it != words.end()) return it->second;
        std::optional<std::set<std::string>> set;
        const fs::path file = DictPath(home, static_cast<int>(len));
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            set.emplace();
        } else if (auto entries = ReadDictEntries(file)) {
            set.emplace();
            for (const TDictEntry& e : *entries) set->insert(e.word);
        }
        // The reference returned points into the std::map, and references into a std::map stay
        // valid across later emplaces.
        return words.emplace(len, std::move(set)).first->second;
    };
    const std::vector<std::string> waitingList = [&] {
        std::vector<std::string> w;
        // Each line of dict.1 is a waiting word. If ReadFileBytes gives nothing, the waiting list
        // is empty.
        if (auto text = ReadFileBytes(DictPath(home, 1), kMaxDictFileBytes))
            ForEachLine(*text, [&](std::string_view l) { w.emplace_back(l); });
        return w;
    }();
    const std::set<std::string> waiting(waitingList.begin(), waitingList.end());
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const PictEntry& e : list.entries) {
        std::string error;
        // A name that PrepareWord would change is not a dictionary word and is skipped. seen keeps
        // one result for rows that share a name.
        if (PrepareWord(e.name, &error) != e.name || seen.contains(e.name)) continue;
        const auto& known = wordsOf(e.name.size());
        // A length whose dict file could not be read is skipped, because its words cannot be ruled
        // out.
        if (!known || known->contains(e.name) || waiting.contains(e.name)) continue;
        seen.insert(e.name);
        out.push_back(e.name);
    }
    return out;
}

PictOutcome AddPicturesWithoutWords(const fs::path& home, const PictList& list, Dialogs& dialogs,
                                    std::vector<std::string>* found) {
    // The lock is held from the search to the append, so dict.1 and the dict files cannot change
    // in between.
    ProgramFolderLock lock(home);
    if (!lock) {
        ShowBusy(dialogs);
        return PictOutcome::Busy;
    }
    const std::vector<std::string> names = PicturesWithoutWords(home, list);
    // Filled even when nothing is found or the user answers No.
    if (found) *found = names;
    if (names.empty()) return PictOutcome::Cancelled;
    const std::string question = ru("Найдено ") + std::to_string(names.size()) +
                                 ru(" картинок, которых нет в словаре.") + "\r\n" +
                                 ru("Занести их в список слов без значений?");
    if (dialogs.Show(question, ru("Поиск "), 10, kBtnYes, kIconQuestion) != kBtnYes) return PictOutcome::Cancelled;
    std::error_code ec;
    // The dictionary folder is created when missing. Its error is ignored here because a failed
    // append reports it.
    fs::create_directories(DictFolder(home), ec);
    if (!AppendDictLines(DictPath(home, 1), names)) {
        dialogs.Show(ru("Не удалось записать слова в список слов без значений."), ru("Поиск "), kBtnOK, kBtnOK,
                     kIconError);
        return PictOutcome::Failed;
    }
    return PictOutcome::Done;
}

fs::path FindProgram(std::string_view program) {
    if (program.empty()) return {};
    std::error_code ec;
    if (program.find('/') != std::string_view::npos) {
        const fs::path p(program);
        // A program given with a '/' is taken as a path and must be a regular file that the
        // process may execute.
        return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0 ? p : fs::path();
    }
    const char* path = std::getenv("PATH");
    // Used when PATH is unset.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // Empty PATH entries, as from "::" or a trailing colon, are skipped rather than read as
        // the current folder.
        if (dir.empty()) continue;
        const fs::path p = fs::path(dir) / program;
        if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

PictEditorCommand MakePictEditorCommand(std::string_view setting, const fs::path& file) {
    PictEditorCommand cmd;
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    // Splitting happens after the setting is converted to UTF-8; space, tab and the quote are
    // ASCII, so they are found unchanged.
    for (char c : Cp1251ToUtf8(setting)) {
        // Quotes toggle and are dropped. A quote makes a word even when empty, so `gimp ""` gives
        // the arguments "gimp" and an empty one, and `gimp "-n x"` gives "gimp" and "-n x".
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    if (words.empty()) {
        // Only an empty or blank setting reaches here, and xdg-open is taken when none of the
        // three is on PATH.
        for (const char* candidate : {"kolourpaint", "pinta", "gimp"})
            if (!FindProgram(candidate).empty()) {
                words.emplace_back(candidate);
                break;
            }
        if (words.empty()) words.emplace_back("xdg-open");
    }
    cmd.program = words.front();
    cmd.arguments.assign(words.begin() + 1, words.end());
    // The picture path always comes last and is one argument, whatever spaces it holds.
    cmd.arguments.push_back(file.string());
    return cmd;
}

MsgBoxRequest EditorMissingMessage(std::string_view program) {
    // The program name goes back to Windows-1251, with '?' given to Utf8ToCp1251 as its second
    // argument.
    return {ru("Не найден редактор картинок") + "\r" + Utf8ToCp1251(std::string(program), '?') + "\r" +
                ru("Укажите его в Vezd.ini: [ScanOtherParam] PictEditor"),
            ru(kEditorCaption), kBtnOK, kBtnOK, kIconError};
}

MsgBoxRequest EditorFailedMessage(std::string_view program) {
    return {ru("Не удалось запустить редактор картинок") + "\r" + Utf8ToCp1251(std::string(program), '?'),
            ru(kEditorCaption), kBtnOK, kBtnOK, kIconError};
}

bool ProcessRunning(long long pid) {
    // Signal 0 only tests whether the process exists and may be signalled. A pid of 0 or less is
    // refused because kill would then address process groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace vez
