// The BMP codec and the grid storage on top of it: any bytes decode to a picture or an error, a
// decoded picture survives encode + decode with every pixel exactly, and the storage operations
// (reading every cell, writing a shape, saving) work on pictures of any size and palette.
#include "FuzzSupport.h"

#include "grids/GridStore.h"
#include "platform/Bmp.h"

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
    // Encoding a huge picture costs seconds; the cell operations are what matters for those.
    const bool small = img->pixels.size() <= 600 * 600;
    if (small) CheckRoundTrip(*img);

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
    if (small) CheckRoundTrip(store);
    return 0;
}
