// The picture library: JPEG files Pict/<word>.jpg of the program folder, one per word, shown in
// place of a definition in scanword pictures. Listing, the header check that keeps damaged, huge
// or foreign files out of every decoder, the scanword picture list, rename and delete.
//
//   PictList list = ReadPictureList(home);           // rows sorted as a reader sorts
//   for (const PictEntry& e : list.entries) if (e.damaged) … // listed, never decoded
//   auto items = BuildScanPictureList(words, list); // the scanword's words that have a picture
#pragma once

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// A picture's width and height from its JPEG header, without decoding it.
struct PictSize {
    int width = 0, height = 0;
};
// nullopt when the bytes are not a JPEG with a frame header (damaged, cut short or another format).
std::optional<PictSize> JpegHeaderSize(std::string_view bytes);
// Pictures larger than this are refused before decoding: a header claiming 20000 x 20000 would
// make the decoder allocate gigabytes for a cell a few dozen pixels wide.
inline constexpr int kMaxPictSide = 8000;
inline constexpr std::int64_t kMaxPictPixels = 24'000'000;

struct PictEntry {
    std::string name;   // Windows-1251, the file name before its first '.'
    fs::path path;
    std::uintmax_t bytes = 0;
    PictSize size;      // from the header (0 x 0 when damaged)
    bool damaged = false;
    std::string reason; // plain English, for damaged files
};

// One file's entry without its name: size in bytes and the header check. The file is opened only
// when it is a regular file of a picture's size, and only its first 64 KiB are read.
PictEntry InspectPicture(const fs::path& file);

struct PictList {
    fs::path folder;                // the Pict folder as found (any case); empty when missing
    std::vector<PictEntry> entries; // sorted case-insensitively by name
    int Usable() const;             // entries that are not damaged
};

// Lists Pict/*.jpg (the folder name in any case). Names under 2 characters are left out; two files
// of one name and one size give one row. Every file's header is checked (only its first 64 KiB are
// read), so a damaged file is listed as damaged and never handed to a decoder.
PictList ReadPictureList(const fs::path& home);

// "Картинки (" + count + ")".
std::string PictWindowCaption(const PictList& list);

// The scanword picture list: for every word in order, the word when the library holds a usable
// picture of that name (case ignored); a word of several slots gives several items. All ticked.
struct PictScanItem {
    std::string word; // as in the document
    bool ticked = true;
    const PictEntry* entry = nullptr;
};
std::vector<PictScanItem> BuildScanPictureList(const std::vector<std::string>& words, const PictList& list);

// Deletes Pict/<name>.jpg. false when it is missing or cannot be deleted.
bool DeletePicture(const PictList& list, std::string_view name);
// Renames Pict/<name>.jpg to Pict/<newName>.jpg. An existing picture of the new name is replaced:
// it is first moved aside (Pict/promt, or promt-1, promt-2 … when that is taken, so that nothing
// left there by a cut-short rename is ever removed) and put back when the rename fails. false when
// a name is not a usable picture name or the rename fails. Renaming a picture onto itself is true.
bool RenamePicture(const PictList& list, std::string_view name, std::string_view newName);

// ---- The library window's texts and commands (the window shows their results) ----

// The size column: the byte count in digit groups; its header "Байт", or "Байт " while the list
// may be stale because a picture was handed to the editor.
std::string PictSizeText(std::uintmax_t bytes);
std::string PictSizeHeader(bool stale);
// The shown size at a scale in per cent (10 … 300): the integer part of scale / 100 × natural.
PictSize ScaledPictSize(PictSize natural, int scale);
// "120x140"
std::string PictSizeLabel(PictSize s);
inline constexpr int kMinPictScale = 10, kMaxPictScale = 300, kPictScaleStep = 10;

// A typed picture name: CheckName, with '.' refused too (the listing cuts a name at its first dot,
// so "кот.old" would come back as "кот") and room for ".jpg".
NameCheck CheckPictureName(std::string_view cp1251);

enum class PictOutcome { Done, Cancelled, Refused, Failed, Busy };

// Delete with its question ("Удалить картинку?", OK/Cancel); under the program folder's lock.
// A failure is reported ("Не удалось удалить картинку."). Done: re-read the list.
PictOutcome AskDeletePicture(const fs::path& home, const PictList& list, std::string_view name, Dialogs& dialogs);
// Rename with the input line preset to the name; the typed name goes through CheckPictureName and
// the rename runs under the program folder's lock. Done: re-read the list; `newName` (may be
// null) receives the name taken.
PictOutcome AskRenamePicture(const fs::path& home, const PictList& list, std::string_view name, Dialogs& dialogs,
                             std::string* newName = nullptr);

// "Такой картинки нет!" for a selected row whose file has gone.
MsgBoxRequest MissingPictureMessage(std::string_view name);
// "Окно PaintBrush уже открыто. …" for a second edit while the editor runs.
MsgBoxRequest EditorBusyMessage();

// ---- Pictures without words ----

// Names of the list that are dictionary words (2 … 16 letters а … я) with no word line in their
// dict.L nor a line of dict.1, in list order, each once. A name that is no dictionary word (Latin
// letters, capitals, too long) has no file to be looked up in and is left out, and so is every
// name of a length whose dict.L exists but cannot be read (its words cannot be ruled out).
std::vector<std::string> PicturesWithoutWords(const fs::path& home, const PictList& list);
// The search with its question ("Найдено N картинок, которых нет в словаре. …", Yes/No); on Yes the
// names are added to dict.1 under the program folder's lock. Done when dict.1 was changed;
// Cancelled also when every picture has its word (then nothing was shown).
PictOutcome AddPicturesWithoutWords(const fs::path& home, const PictList& list, Dialogs& dialogs,
                                    std::vector<std::string>* found = nullptr);

// ---- The external picture editor ----

// The program and its arguments (UTF-8) that open `file`: the setting PictEditor split at spaces
// ("…" keeps spaces inside one argument) with the file added as the last argument; an empty
// setting takes the first of kolourpaint, pinta, gimp found on PATH, else xdg-open. Never a shell.
struct PictEditorCommand {
    std::string program;
    std::vector<std::string> arguments;
};
PictEditorCommand MakePictEditorCommand(std::string_view setting, const fs::path& file);
// The program as it would be started: itself when it holds a '/', else its first match on PATH;
// empty when none is found.
fs::path FindProgram(std::string_view program);
// The editor could not be found or started (caption " Редактор картинок", error icon).
MsgBoxRequest EditorMissingMessage(std::string_view program);
MsgBoxRequest EditorFailedMessage(std::string_view program);
// True while the process `pid` that was started runs.
bool ProcessRunning(long long pid);

} // namespace vez
