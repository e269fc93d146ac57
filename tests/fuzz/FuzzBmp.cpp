// The BMP codec and the grid storage on top of it: any bytes decode to a picture or an error, a
// decoded picture survives encode + decode with every pixel exactly (a large one: with every colour),
// and the storage operations (reading every cell, writing a shape, saving) work on pictures of any
// palette and of sizes up to twice the board's.
#include "FuzzSupport.h"

#include "grids/GridStore.h"
#include "platform/Bmp.h"

#include <bitset>
#include <cstdint>

using namespace vez;

namespace {
void CheckRoundTrip(const RgbImage& img) {
    std::string bytes = EncodeBmp(img);
    std::string error;
    auto back = DecodeBmp(bytes, &error);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->width == img.width && back->height == img.height);
    FUZZ_CHECK(back->pixels == img.pixels);
    FUZZ_CHECK(back->bitsPerPixel == EncodedBitsPerPixel(img));
}

// A one-row picture of `img`'s colours in the order they first appear (17 at most: more always means
// a 24-bit file), with its palette and depth. The encoder picks the palette from exactly these, and
// maps every pixel through it wherever it stands, so whether `img` keeps its colours through a
// rewrite is whether this does, at the cost of one pass instead of encoding the whole picture.
RgbImage ColourSummary(const RgbImage& img) {
    static std::bitset<1u << 24> seen; // by 0xRRGGBB; cleared again before returning
    auto key = [](Rgb c) { return static_cast<std::size_t>(c.r) << 16 | static_cast<std::size_t>(c.g) << 8 | c.b; };
    std::vector<Rgb> colours;
    Rgb previous = img.pixels.front();
    colours.push_back(previous);
    seen[key(previous)] = true;
    for (const Rgb& c : img.pixels) {
        if (c == previous) continue; // most neighbours share their colour
        previous = c;
        if (seen[key(c)]) continue;
        seen[key(c)] = true;
        colours.push_back(c);
        if (colours.size() > 16) break;
    }
    for (const Rgb& c : colours) seen[key(c)] = false;
    RgbImage row(static_cast<int>(colours.size()), 1, Rgb{}, img.bitsPerPixel);
    row.palette = img.palette;
    row.pixels = colours;
    return row;
}

// Pictures up to this many pixels also go through the whole encode and decode (every row layout,
// stride and bit packing shows on small ones); larger ones only through their colour summary.
constexpr std::size_t kWholeRoundTripPixels = 128 * 128;
// The storage operations run on pictures up to twice the board's side: larger ones only cost time
// (the board is the top-left corner), and a real storage is the board's size.
constexpr int kMaxStoreTrySide = 2 * kStoreSide;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto img = DecodeBmp(in, &error);
    if (!img) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(img->width > 0 && img->height > 0);
    FUZZ_CHECK(img->pixels.size() == static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height));
    CheckRoundTrip(img->pixels.size() <= kWholeRoundTripPixels ? *img : ColourSummary(*img));
    if (img->width > kMaxStoreTrySide || img->height > kMaxStoreTrySide) return 0;

    // The picture as a grid storage: every cell readable, a shape written into the first free cell
    // (or cell 0) reads back, and the storage is still encodable without losing a colour.
    TGratStore store = *img;
    for (int r = 0; r < kStoreCells; ++r)
        for (int c = 0; c < kStoreCells; ++c) {
            TGratShape s = ReadShape(store, c, r);
            FUZZ_CHECK(s.width >= 0 && s.width <= kCellSquares && s.height >= 0 && s.height <= kCellSquares);
            (void)IsCellEmpty(store, c, r);
        }
    auto free = FreeStoreCells(store);
    int cell = free.empty() ? 0 : free.front();
    TGratShape shape;
    shape.width = 3;
    shape.height = 2;
    shape.letter[1][1] = shape.letter[2][1] = shape.letter[3][1] = shape.letter[1][2] = true;
    // Written shapes read back, also in the last cell of a picture smaller than the board: a save
    // must never report a shape it dropped.
    for (int k : {cell, kStoreCellCount - 1}) {
        WriteShape(store, k % kStoreCells, k / kStoreCells, shape);
        TGratShape got = ReadShape(store, k % kStoreCells, k / kStoreCells);
        FUZZ_CHECK(got.width == 3 && got.height == 2 && got.letter == shape.letter);
    }
    ClearCell(store, (cell + 1) % kStoreCellCount % kStoreCells, (cell + 1) % kStoreCellCount / kStoreCells);
    CheckRoundTrip(ColourSummary(store));
    return 0;
}
