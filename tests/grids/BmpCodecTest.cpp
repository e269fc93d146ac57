/*
 * Tests the BMP codec against files packed byte by byte in the test instead of by the encoder. It
 * covers decoding every uncompressed depth in both row orders and with the 12-byte core header,
 * and choosing 4-bit or 24-bit output on encoding while keeping every pixel. It also covers
 * keeping palette entries in place on a 4-bit rewrite, refusing damaged files with a message, and
 * following 32-bit bit-field masks. Put writes little-endian fields, RawBmp builds a whole file
 * from palette indices or 0xRRGGBB values, and FromHex gives the colour the decoder should return
 * for such a value.
 */
#include "platform/Bmp.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vez;

namespace {

// Appends the low `bytes` bytes of v, lowest first: Put(s, 0x0102, 2) appends 0x02 then 0x01.
void Put(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP as another program would write it, packed independently of the codec: `values` are palette
// indices (1/4/8 bits) or 0xRRGGBB colours, row by row from the top.
std::string RawBmp(int bpp, int w, int h, bool topDown, const std::vector<Rgb>& palette,
                   const std::vector<std::uint32_t>& values, bool coreHeader = false) {
    // Rows are padded to a multiple of 4 bytes: width 5 at 4 bits gives (20+31)/32*4 = 4 bytes, at
    // 24 bits (120+31)/32*4 = 16 bytes, one of them padding.
    const int stride = (w * bpp + 31) / 32 * 4;
    // Core-header palettes store 3 bytes per colour (blue, green, red), info-header palettes 4,
    // the fourth a zero byte.
    const int entry = coreHeader ? 3 : 4;
    const int headerSize = coreHeader ? 12 : 40;
    // Pixels start after the 14-byte file header, the info header and the palette: with the
    // 40-byte header and 16 colours, 14 + 40 + 64 = 118.
    const int offset = 14 + headerSize + static_cast<int>(palette.size()) * entry;
    std::string s = "BM";
    // File size, then the two reserved 16-bit words as one zero field, then the pixel offset.
    Put(s, offset + stride * h, 4);
    Put(s, 0, 4);
    Put(s, offset, 4);
    Put(s, headerSize, 4);
    // The core header holds width, height, planes and depth as 16-bit fields.
    if (coreHeader) {
        Put(s, w, 2);
        Put(s, h, 2);
        Put(s, 1, 2);
        Put(s, bpp, 2);
    } else {
        Put(s, w, 4);
        // A negative height marks rows stored top first; cast to unsigned, a height of 3 becomes
        // 0xFFFFFFFD, the two's-complement bytes of -3.
        Put(s, static_cast<std::uint32_t>(topDown ? -h : h), 4);
        Put(s, 1, 2);
        Put(s, bpp, 2);
        // Compression 0 (uncompressed), the image size, both resolutions zero, the palette count
        // and zero important colours.
        Put(s, 0, 4);
        Put(s, stride * h, 4);
        Put(s, 0, 4);
        Put(s, 0, 4);
        Put(s, static_cast<std::uint32_t>(palette.size()), 4);
        Put(s, 0, 4);
    }
    for (const Rgb& c : palette) {
        s += static_cast<char>(c.b);
        s += static_cast<char>(c.g);
        s += static_cast<char>(c.r);
        if (!coreHeader) s += '\0';
    }
    for (int i = 0; i < h; ++i) {
        // A bottom-up file stores the last image row first, so file row i holds image row h-1-i.
        const int y = topDown ? i : h - 1 - i;
        std::string row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = values[y * w + x];
            if (bpp <= 8) {
                const int bit = x * bpp;
                // The leftmost pixel takes the high bits: at 4 bits, x=0 shifts by 8-4-0 = 4 into
                // the high nibble of byte 0, x=1 by 8-4-4 = 0 into its low nibble.
                row[bit / 8] = static_cast<char>(row[bit / 8] | (v << (8 - bpp - bit % 8)));
            } else {
                const int bytes = bpp / 8;
                // Direct colours are stored blue, green, red; a 32-bit pixel gets 0xFF in its
                // fourth byte.
                row[x * bytes] = static_cast<char>(v & 0xFF);
                row[x * bytes + 1] = static_cast<char>((v >> 8) & 0xFF);
                row[x * bytes + 2] = static_cast<char>((v >> 16) & 0xFF);
                if (bytes == 4) row[x * bytes + 3] = static_cast<char>(0xFF);
            }
        }
        s += row;
    }
    return s;
}

// Splits 0xRRGGBB into the colour a 24- or 32-bit pixel of that value should decode to.
Rgb FromHex(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

} // namespace

TEST(BmpCodec, ReadsEveryUncompressedDepthInBothRowOrders) {
    // Width 5 makes every depth pad its rows; values differ in every pixel so a flipped or shifted
    // row shows.
    const std::vector<Rgb> pal2 = {{0, 128, 128}, {255, 255, 0}};
    std::vector<Rgb> pal256;
    for (int i = 0; i < 256; ++i)
        pal256.push_back({static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(255 - i)});
    struct Case {
        int bpp;
        std::vector<Rgb> palette;
        bool core;
    };
    // The last case writes the core header, with 3 bytes per palette entry.
    const Case cases[] = {{1, pal2, false},   {4, StandardPalette16(), false},
                          {8, pal256, false}, {24, {}, false},
                          {32, {}, false},    {4, StandardPalette16(), true}};
    for (const Case& c : cases)
        for (bool topDown : {false, true}) {
            // The core header's height field has no sign, so it cannot mark a top-down file.
            if (c.core && topDown) continue;
            const int w = 5, h = 3;
            std::vector<std::uint32_t> values;
            for (int i = 0; i < w * h; ++i)
                values.push_back(c.bpp <= 8 ? static_cast<std::uint32_t>(i * 7 + 1) % c.palette.size()
                                            : 0x10305u * static_cast<std::uint32_t>(i + 1) + 0x800000u);
            auto img = DecodeBmp(RawBmp(c.bpp, w, h, topDown, c.palette, values, c.core));
            ASSERT_TRUE(img) << c.bpp << " bits, top-down " << topDown;
            EXPECT_EQ(img->bitsPerPixel, c.bpp);
            ASSERT_EQ(img->width, w);
            ASSERT_EQ(img->height, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v = values[y * w + x];
                    EXPECT_EQ(img->At(x, y), c.bpp <= 8 ? c.palette[v] : FromHex(v))
                        << c.bpp << " bits, top-down " << topDown << " at " << x << "," << y;
                }
        }
}

TEST(BmpCodec, WritesFourBitWhenTheColoursFitElseTwentyFourBitAndKeepsEveryColour) {
    struct Case {
        const char* name;
        int bppIn;
        std::vector<Rgb> colours;
        int bppWritten;
    };
    const Case cases[] = {
        {"standard colours", 4, {{0, 128, 128}, {255, 255, 0}, {0, 0, 0}}, 4},
        {"a colour the standard palette lacks", 4, {{0, 128, 128}, {254, 255, 0}}, 4},
        {"1-bit picture", 1, {{0, 0, 0}, {255, 255, 255}}, 4},
        {"seventeen colours", 4, {}, 24},
        {"true colour", 24, {{1, 2, 3}, {255, 255, 0}}, 24},
    };
    for (const Case& c : cases) {
        std::vector<Rgb> colours = c.colours;
        // An empty colour list stands for seventeen reds, one more than a 4-bit palette holds,
        // which must force 24 bits.
        if (colours.empty())
            for (int i = 0; i < 17; ++i)
                colours.push_back({static_cast<std::uint8_t>(i * 15), 0, 0});
        // The 7x4 = 28 pixels cycle through the colours, so every colour of every case, all
        // seventeen included, is used at least once.
        RgbImage img(7, 4, colours[0], c.bppIn);
        for (int i = 0; i < 28; ++i)
            img.Set(i % 7, i / 7, colours[static_cast<size_t>(i) % colours.size()]);
        auto back = DecodeBmp(EncodeBmp(img));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->bitsPerPixel, c.bppWritten) << c.name;
        EXPECT_EQ(back->pixels, img.pixels) << c.name;
    }
}

TEST(BmpCodec, FourBitRewriteFitsNewColoursIntoAnyPaletteOrFallsBackToTwentyFourBit) {
    const Rgb teal{0, 128, 128}, black{0, 0, 0}, yellow{255, 255, 0}, odd{1, 2, 3};
    std::vector<Rgb> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back({static_cast<std::uint8_t>(i * 16), 7, 7});
    std::vector<Rgb> repeated(16, teal);
    repeated[1] = black;
    std::vector<Rgb> sixteenPlusOne = sixteen;
    sixteenPlusOne.push_back(odd);
    // Fifteen of the sixteen entries plus a new colour: the place of the unused entry can take the
    // new one, so 4 bits still suffice.
    std::vector<Rgb> fifteenOfSixteen(sixteen.begin(), sixteen.end() - 1);
    fifteenOfSixteen.push_back(odd);
    struct Case {
        const char* name;
        int bppIn;
        std::vector<Rgb> palette; // as read from the file
        std::vector<Rgb> colours; // colours the pixels use
        int bppWritten;
    };
    const Case cases[] = {
        // A paint program's storage: teal, black, then teal fourteen times; a shape adds yellow.
        {"repeated entries and a new colour", 4, repeated, {teal, black, yellow}, 4},
        {"every entry the same colour", 4, std::vector<Rgb>(16, teal), sixteen, 4},
        {"a 1-bit palette and a colour it lacks", 1, {black, {255, 255, 255}}, {black, odd, yellow}, 4},
        {"no palette", 4, {}, {teal, odd}, 4},
        {"16 distinct entries, one unused, and a new colour", 4, sixteen, fifteenOfSixteen, 4},
        {"16 distinct entries in use and a new colour", 4, sixteen, sixteenPlusOne, 24},
        {"a longer palette than 4 bits hold", 4, sixteenPlusOne, {odd, teal}, 4},
    };
    for (const Case& c : cases) {
        RgbImage img(7, 5, c.colours[0], c.bppIn);
        img.palette = c.palette;
        for (int i = 0; i < 35; ++i)
            img.Set(i % 7, i / 7, c.colours[static_cast<size_t>(i) % c.colours.size()]);
        EXPECT_EQ(EncodedBitsPerPixel(img), c.bppWritten) << c.name;
        auto back = DecodeBmp(EncodeBmp(img));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->bitsPerPixel, c.bppWritten) << c.name;
        EXPECT_EQ(back->pixels, img.pixels) << c.name;
        if (c.bppWritten != 4) continue;
        // A 4-bit file is expected to come back with a full 16-entry palette.
        ASSERT_EQ(back->palette.size(), 16u) << c.name;
        // Entries the pixels already use keep their place, so the file changes no more than it must.
        for (size_t i = 0; i < std::min<size_t>(c.palette.size(), 16); ++i) {
            const bool firstOfItsColour =
                std::find(c.palette.begin(), c.palette.begin() + static_cast<std::ptrdiff_t>(i), c.palette[i]) ==
                c.palette.begin() + static_cast<std::ptrdiff_t>(i);
            if (firstOfItsColour && std::find(c.colours.begin(), c.colours.end(), c.palette[i]) != c.colours.end()) {
                EXPECT_EQ(back->palette[i], c.palette[i]) << c.name << ", entry " << i;
            }
        }
    }
}

TEST(BmpCodec, DamagedOrForeignFilesAreErrorsNotCrashes) {
    const std::vector<std::uint32_t> px(4 * 2, 1);
    const std::string good = RawBmp(4, 4, 2, false, StandardPalette16(), px);
    // Overwrites one little-endian field of the valid file at offset `at`, so each case differs
    // from it in a single header value.
    auto patched = [&](size_t at, std::uint32_t v, int bytes) {
        std::string s = good;
        for (int i = 0; i < bytes; ++i)
            s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::vector<Rgb> twoColours = {{0, 0, 0}, {1, 1, 1}};
    // The patched offsets are those of the headers: 10 pixel offset, 14 header size, 18 width, 22
    // height, 28 depth, 30 compression.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"signature only", "BM"},
        {"cut in the header", good.substr(0, 30)},
        {"cut in the palette", good.substr(0, 60)},
        {"cut in the pixels", good.substr(0, good.size() - 1)},
        {"run-length compressed", patched(30, 2, 4)},
        {"16-bit", patched(28, 16, 2)},
        {"zero width", patched(18, 0, 4)},
        {"huge height", patched(22, 0x7FFFFFFF, 4)},
        {"unknown header size", patched(14, 20, 4)},
        {"pixel offset beyond the file", patched(10, 0xFFFFFFF0u, 4)},
        {"index beyond a short palette",
         RawBmp(4, 4, 2, false, twoColours, std::vector<std::uint32_t>(8, 5))},
    };
    // The unpatched file must decode, so each refusal below comes from its one change.
    ASSERT_TRUE(DecodeBmp(good));
    for (const auto& [name, bytes] : cases) {
        std::string error;
        // Each case must both fail and set a non-empty message.
        EXPECT_FALSE(DecodeBmp(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(BmpCodec, ThirtyTwoBitWithBitFieldsFollowsTheMasks) {
    const std::vector<std::uint32_t> values = {0x112233, 0xFFFF00, 0x008080, 0x010203};
    std::string s = RawBmp(32, 2, 2, false, {}, values);
    // Masks that read the stored bytes in the opposite order: red from the lowest byte.
    std::string masks;
    // Red takes the lowest stored byte, which RawBmp filled with blue, so 0x112233 should decode
    // as red 0x33, green 0x22, blue 0x11.
    Put(masks, 0x000000FF, 4);
    Put(masks, 0x0000FF00, 4);
    Put(masks, 0x00FF0000, 4);
    // The masks go right after the 40-byte info header at offset 54; the pixel offset at byte 10
    // moves by their 12 bytes, and compression 3 at byte 30 tells the decoder to use them.
    s.insert(54, masks);
    s[10] = static_cast<char>(54 + 12);
    s[30] = 3;
    auto img = DecodeBmp(s);
    ASSERT_TRUE(img);
    for (int i = 0; i < 4; ++i) {
        const Rgb c = FromHex(values[static_cast<size_t>(i)]);
        EXPECT_EQ(img->At(i % 2, i / 2), (Rgb{c.b, c.g, c.r})) << i;
    }
}
