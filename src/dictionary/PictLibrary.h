// The picture library: JPEG files Pict/<word>.jpg of the program folder, one per word, shown in
// place of a definition in scanword pictures. Listing, the header check that keeps damaged, huge
// or foreign files out of every decoder, the scanword picture list, rename and delete.
//
//   PictList list = ReadPictureList(home);           // rows sorted as a reader sorts
//   for (const PictEntry& e : list.entries) if (e.damaged) … // listed, never decoded
//   auto items = BuildScanPictureList(words, list); // the scanword's words that have a picture
#pragma once

#include "platform/Files.h"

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
// Renames Pict/<name>.jpg to Pict/<newName>.jpg. An existing picture of the new name is replaced
// (it is first moved aside to Pict/promt and restored when the rename fails). false when the new
// name is empty, holds a path separator or a '.', or the rename fails.
bool RenamePicture(const PictList& list, std::string_view name, std::string_view newName);

} // namespace vez
