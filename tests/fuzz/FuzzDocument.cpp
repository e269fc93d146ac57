// The crossword document as the program writes it, from a grid file as `vezdar-cli` reads it. The
// input up to the first empty line is the grid file, its other lines are entries deleted during the
// composition (word padded to 16, then the definition), which give the placed words and their
// definitions. Any grid the reader accepts gives a document with the header's counts, one row per grid
// row and one line per slot; any name in a library folder gives a number or none.
#include "FuzzSupport.h"

#include "cli/GridSource.h"
#include "dictionary/DictFile.h"
#include "model/Document.h"
#include "model/Grat.h"

#include <cstdint>

using namespace vez;

namespace {
std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const fs::path& home = fuzz::ScratchHome();

    std::vector<std::string> names;
    ForEachLine(in, [&](std::string_view line) {
        if (auto n = DocNumberOfName(line)) FUZZ_CHECK(*n >= 0);
        names.emplace_back(line);
    });

    std::size_t split = in.find("\n\n");
    std::string_view gridText = in.substr(0, split);
    std::string_view rest = split == std::string_view::npos ? std::string_view() : in.substr(split + 2);
    fuzz::PutFile(home / "grid.txt", gridText);
    std::string error;
    auto grat = cli::ReadGridText(home / "grid.txt", error);
    if (!grat) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(grat->width >= 1 && grat->width <= kMaxGridSide && grat->height >= 1 && grat->height <= kMaxGridSide);
    SlotTable slots = FindSlots(*grat);
    (void)BuildCrossings(*grat, slots);

    DocToWrite doc;
    doc.kind = "Cros";
    doc.folder = "FUZZ";
    doc.number = 1;
    doc.grat = *grat;
    doc.slots = slots;
    doc.finished = !rest.empty() && rest[0] == '!';
    ForEachLine(rest, [&](std::string_view line) { doc.deletedEntries.emplace_back(line); });
    // Each slot whose length matches a deleted entry's word takes that word (as the composition
    // would), so its definition comes from the deleted entries.
    for (int s = 1; s <= SlotCount(doc.slots); ++s)
        for (const auto& d : doc.deletedEntries) {
            std::string w = d.substr(0, std::min<std::size_t>(d.size(), kMaxWordLen));
            while (!w.empty() && w.back() == ' ') w.pop_back();
            if (w.size() == doc.slots[s].length && w.find_first_of(" \r") == std::string::npos) {
                doc.slots[s].word = w;
                break;
            }
        }
    for (int len = 2; len <= kMaxDictLen; ++len)
        if (!fs::exists(DictPath(home, len))) fuzz::PutFile(DictPath(home, len), "");
    auto text = BuildDocText(home, doc);
    FUZZ_CHECK(text.has_value());
    int across = 0;
    for (int s = 1; s <= SlotCount(slots); ++s) across += slots[s].dir == 'H';
    FUZZ_CHECK(text->rfind(DocHeader(doc.finished, grat->width, grat->height, across, SlotCount(slots) - across) + "\r\n", 0) == 0);
    FUZZ_CHECK(CountLines(*text) == 1 + static_cast<std::size_t>(grat->height) + SlotCount(slots));
    return 0;
}
