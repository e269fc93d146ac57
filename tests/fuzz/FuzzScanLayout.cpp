// Scanword layout codes, as a document or the builder hands them on. The first two bytes give the
// size (4 … 40), every further byte one cell's code, read as one of the codes a layout holds. The
// layout goes through everything that reads one: marking the word cells, the compose grid and its
// slots, the drawing with arrows and the document text.
#include "FuzzSupport.h"

#include "FakeCanvas.h"
#include "model/Document.h"
#include "model/Grat.h"
#include "scanword/ScanBuilder.h"
#include "scanword/ScanCodes.h"
#include "scanword/ScanDraw.h"

#include <array>
#include <cstdint>

using namespace vez;

namespace {
constexpr std::array<std::uint8_t, 20> kCodes = {0,  1,  2,  3,  11, 12, 13, 14, 15, 16,
                                                 17, 21, 23, 24, 25, 26, 27, 28, 99, 99};

std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    TScanLayout layout;
    layout.width = kScanMinSide + data[0] % (kScanMaxSide - kScanMinSide + 1);
    layout.height = kScanMinSide + data[1] % (kScanMaxSide - kScanMinSide + 1);
    const bool arrows = data[2] & 1;
    std::size_t i = 3;
    for (int y = 1; y <= layout.height; ++y)
        for (int x = 1; x <= layout.width; ++x)
            layout.at(x, y) = i < size ? kCodes[data[i++] % kCodes.size()] : kScanOutside;
    // Whatever bytes a damaged document holds, each cell is written as one character.
    for (int code = 0; code < 256; ++code) (void)ScanCellChar(static_cast<std::uint8_t>(code), 'a');

    MarkWordCells(layout);
    for (int y = 0; y < kGratSize; ++y)
        for (int x = 0; x < kGratSize; ++x) {
            std::uint8_t c = layout.at(x, y);
            FUZZ_CHECK(IsScanLetter(c) || IsScanDefinition(c) || c == kScanOutside);
        }

    TGrat grat = GratFromScan(layout);
    SlotTable slots = FindSlots(grat);
    (void)BuildCrossings(grat, slots);

    test::FakeCanvas canvas;
    ScanDrawStyle style;
    style.cellSize = 4 + data[2] % 30;
    style.shape = (data[2] >> 1) % 3;
    style.arrowStyle = (data[2] >> 3) % 4;
    style.gap = (data[2] >> 5) % 3;
    DrawScanLayout(canvas, layout, style, arrows);

    DocToWrite doc;
    doc.kind = "Scan";
    doc.folder = "FUZZ";
    doc.number = 1;
    doc.grat = grat;
    doc.slots = slots;
    doc.layout = layout;
    auto text = BuildDocText(fuzz::ScratchHome(), doc);
    FUZZ_CHECK(text.has_value());
    FUZZ_CHECK(CountLines(*text) == 1 + static_cast<std::size_t>(layout.height) + SlotCount(slots));
    for (std::size_t row = 0; row < static_cast<std::size_t>(layout.height); ++row) {
        // Every grid row of the document is exactly as wide as the layout.
        std::size_t start = 0;
        for (std::size_t k = 0; k <= row; ++k) start = text->find("\r\n", start) + 2;
        FUZZ_CHECK(text->find("\r\n", start) - start == static_cast<std::size_t>(layout.width));
    }
    return 0;
}
