#include "dictionary/PictLibrary.h"

#include "platform/Text.h"

#include <algorithm>
#include <fstream>

namespace vez {

std::optional<PictSize> JpegHeaderSize(std::string_view b) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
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
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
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
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const PictEntry& e) { return !e.damaged; }));
}

PictList ReadPictureList(const fs::path& home) {
    PictList list;
    const auto folder = FindEntryNoCase(home, "Pict");
    if (!folder) return list;
    list.folder = *folder;
    for (const DirEntry& d : ListDir(*folder)) {
        if (d.isDir) continue;
        const std::string lower = LowerCase(d.name);
        if (lower.size() < 4 || lower.substr(lower.size() - 4) != ".jpg") continue;
        PictEntry e;
        e.name = d.name.substr(0, d.name.find('.'));
        if (e.name.size() < 2) continue;
        e.path = d.path;
        std::error_code ec;
        e.bytes = fs::file_size(d.path, ec);
        if (ec) e.bytes = 0;
        std::string head(64 * 1024, '\0');
        std::ifstream in(d.path, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(in ? head.size() : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
        const auto size = JpegHeaderSize(head);
        if (!size) {
            e.damaged = true;
            e.reason = "not a JPEG picture, or its header is damaged";
        } else if (size->width > kMaxPictSide || size->height > kMaxPictSide ||
                   static_cast<std::int64_t>(size->width) * size->height > kMaxPictPixels) {
            e.damaged = true;
            e.reason = "the header claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                       " pixels, more than a picture may have";
        } else e.size = *size;
        const bool duplicate = std::any_of(list.entries.begin(), list.entries.end(), [&](const PictEntry& o) {
            return o.name == e.name && o.bytes == e.bytes;
        });
        if (!duplicate) list.entries.push_back(std::move(e));
    }
    std::stable_sort(list.entries.begin(), list.entries.end(), [](const PictEntry& a, const PictEntry& b) {
        const std::string la = LowerCase(a.name), lb = LowerCase(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return list;
}

std::string PictWindowCaption(const PictList& list) {
    return ru("Картинки (") + std::to_string(list.entries.size()) + ")";
}

std::vector<PictScanItem> BuildScanPictureList(const std::vector<std::string>& words, const PictList& list) {
    std::vector<PictScanItem> items;
    for (const std::string& w : words) {
        const std::string lw = LowerCase(w);
        for (const PictEntry& e : list.entries)
            if (!e.damaged && LowerCase(e.name) == lw) {
                items.push_back({w, true, &e});
                break;
            }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const PictScanItem& a, const PictScanItem& b) { return LowerCase(a.word) < LowerCase(b.word); });
    return items;
}

namespace {
bool SafeName(std::string_view n) {
    return !n.empty() && n.find_first_of("/\\.:") == std::string_view::npos;
}
} // namespace

bool DeletePicture(const PictList& list, std::string_view name) {
    if (list.folder.empty() || !SafeName(name)) return false;
    const fs::path file = list.folder / NameToPath(std::string(name) + ".jpg");
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::remove(file, ec);
}

bool RenamePicture(const PictList& list, std::string_view name, std::string_view newName) {
    if (list.folder.empty() || !SafeName(name) || !SafeName(newName)) return false;
    const fs::path from = list.folder / NameToPath(std::string(name) + ".jpg");
    const fs::path to = list.folder / NameToPath(std::string(newName) + ".jpg");
    const fs::path aside = list.folder / "promt";
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    if (from == to) return true;
    bool movedAside = false;
    if (fs::exists(to, ec)) {
        // The replaced picture waits beside until the rename has worked.
        fs::remove(aside, ec);
        if (!RenameNoReplace(to, aside)) return false;
        movedAside = true;
    }
    if (!RenameNoReplace(from, to)) {
        if (movedAside) RenameNoReplace(aside, to);
        return false;
    }
    if (movedAside) fs::remove(aside, ec);
    return true;
}

} // namespace vez
