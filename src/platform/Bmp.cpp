/*
 * Reads BMP pictures into an RgbImage and writes an RgbImage back as BMP. Decode accepts the
 * 12-byte core header and headers of 40 bytes or more, at 1, 4, 8, 24 or 32 bits per pixel. Pixels
 * must be uncompressed, except that 32-bit pixels may use bit-field masks. Every byte range is
 * checked before it is read. The image keeps its source depth, from which EncodeBmp chooses a
 * 4-bit picture with a FourBitPalette palette or a 24-bit one.
 */
#include "platform/Bmp.h"

#include <array>
#include <bit>

namespace vez {

const std::vector<Rgb>& StandardPalette16() {
    // Sixteen fixed entries; FourBitPalette uses them to fill a picture's palette up to 16.
    static const std::vector<Rgb> pal = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    return pal;
}

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

class Reader {
  public:
    explicit Reader(std::string_view d) : d_(d) {}
    // Checks off <= size first, then n <= size - off, so the sum off + n is never formed and
    // cannot overflow.
    bool Has(std::uint64_t off, std::uint64_t n) const { return off <= d_.size() && n <= d_.size() - off; }
    // U8, U16 and U32 do not check bounds; each range must pass Has before it is read.
    std::uint8_t U8(std::uint64_t off) const { return static_cast<std::uint8_t>(d_[off]); }
    std::uint16_t U16(std::uint64_t off) const {
        // Little-endian: bytes 0x34 0x12 give 0x1234.
        return static_cast<std::uint16_t>(U8(off) | U8(off + 1) << 8);
    }
    std::uint32_t U32(std::uint64_t off) const {
        return static_cast<std::uint32_t>(U16(off)) | static_cast<std::uint32_t>(U16(off + 2)) << 16;
    }

  private:
    std::string_view d_;
};

// Lets each check return Fail(...) in one line; error may be null.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// One colour channel of a bit-field pixel, scaled to 0 … 255 (exact for 8-bit fields).
std::uint8_t Channel(std::uint32_t v, std::uint32_t mask) {
    if (mask == 0) return 0;
    // For a 5-bit mask 0x7C00, shift is 10 and max is 31. A field of 31 gives 255, and 16 gives
    // (16*255+15)/31 = 132, rounded to nearest.
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t x = (v & mask) >> shift;
    if (max == 255) return static_cast<std::uint8_t>(x);
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>(x) * 255 + max / 2) / max);
}

bool Decode(std::string_view data, RgbImage& img, std::string* error) {
    Reader rd(data);
    // These 18 bytes cover the file header and the header-size field at offset 14 that picks the
    // layout.
    if (!rd.Has(0, 2) || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP file");
    if (!rd.Has(0, 18)) return Fail(error, "truncated BMP header");
    const std::uint32_t pixelOffset = rd.U32(10);
    const std::uint32_t headerSize = rd.U32(14);
    std::int64_t w = 0, h = 0;
    int bpp = 0;
    std::uint32_t compression = kBiRgb, colorsUsed = 0;
    int paletteEntry = 4;
    // The core header holds 16-bit width and height and uses 3-byte palette entries; the height is
    // read signed, so a negative value also means top-down.
    if (headerSize == 12) {
        if (!rd.Has(14, 12)) return Fail(error, "truncated BMP header");
        w = rd.U16(18);
        h = static_cast<std::int16_t>(rd.U16(20));
        bpp = rd.U16(24);
        paletteEntry = 3;
    } else if (headerSize >= 40) {
        if (!rd.Has(14, headerSize)) return Fail(error, "truncated BMP header");
        w = static_cast<std::int32_t>(rd.U32(18));
        h = static_cast<std::int32_t>(rd.U32(22));
        bpp = rd.U16(28);
        compression = rd.U32(30);
        colorsUsed = rd.U32(46);
    } else {
        return Fail(error, "unknown BMP header");
    }
    const bool topDown = h < 0;
    if (topDown) h = -h;
    // A zero or oversized side is refused before any pixel memory is allocated.
    if (w <= 0 || h <= 0 || w > kMaxBmpSide || h > kMaxBmpSide) return Fail(error, "bad BMP size");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail(error, "unsupported BMP depth");

    // Without bit fields a 32-bit pixel is stored as blue, green, red, unused, so red is
    // 0x00FF0000 of the little-endian value.
    std::array<std::uint32_t, 3> masks{0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    // The masks follow a 40-byte header at offset 54 and are used only for 32-bit pixels; any
    // other compression, or bit fields at another depth, is refused.
    if (compression == kBiBitfields && bpp == 32) {
        if (!rd.Has(54, 12)) return Fail(error, "truncated BMP header");
        masks = {rd.U32(54), rd.U32(58), rd.U32(62)};
    } else if (compression != kBiRgb) {
        return Fail(error, "compressed BMP is not supported");
    }

    std::vector<Rgb> palette;
    if (bpp <= 8) {
        const std::uint32_t maxColors = 1u << bpp;
        // A colorsUsed of 0, or more than the depth allows, means the full 2^bpp entries; a
        // shorter palette makes larger indices fail below.
        const std::uint32_t n = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        // The palette follows the header directly, each entry stored as blue, green, red.
        const std::uint64_t at = 14ull + headerSize;
        if (!rd.Has(at, static_cast<std::uint64_t>(n) * paletteEntry))
            return Fail(error, "truncated BMP palette");
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint64_t e = at + static_cast<std::uint64_t>(i) * paletteEntry;
            palette.push_back({rd.U8(e + 2), rd.U8(e + 1), rd.U8(e)});
        }
    }

    // Rows are padded to 4 bytes: width 5 at 24 bits is 15 bytes, stored as (120+31)/32*4 = 16.
    const std::uint64_t stride = (static_cast<std::uint64_t>(w) * bpp + 31) / 32 * 4;
    // This one check covers every pixel read below, so the loop reads without further tests.
    if (!rd.Has(pixelOffset, stride * static_cast<std::uint64_t>(h)))
        return Fail(error, "truncated BMP pixels");

    // The source depth stays in the image, which EncodeBmp and EncodedBitsPerPixel use to choose
    // the 4-bit form.
    img = RgbImage(static_cast<int>(w), static_cast<int>(h), Rgb{}, bpp);
    img.palette = palette;
    for (int y = 0; y < img.height; ++y) {
        // Stored rows run bottom-up unless the height was negative; y here always counts from the
        // top.
        const int fileRow = topDown ? y : img.height - 1 - y;
        const std::uint64_t row = pixelOffset + stride * static_cast<std::uint64_t>(fileRow);
        for (int x = 0; x < img.width; ++x) {
            Rgb c;
            if (bpp <= 8) {
                const std::uint64_t bit = static_cast<std::uint64_t>(x) * bpp;
                const std::uint8_t byte = rd.U8(row + bit / 8);
                // Pixels are packed from the high bits: at 4 bits, x = 3 gives bit 12, byte 1 and
                // shift 8-4-4 = 0, the low nibble.
                const unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A failure here leaves img half filled; DecodeBmp drops it.
                if (index >= palette.size()) return Fail(error, "BMP colour index outside the palette");
                c = palette[index];
            } else if (bpp == 24) {
                const std::uint64_t p = row + static_cast<std::uint64_t>(x) * 3;
                // Stored as blue, green, red.
                c = {rd.U8(p + 2), rd.U8(p + 1), rd.U8(p)};
            } else {
                const std::uint32_t v = rd.U32(row + static_cast<std::uint64_t>(x) * 4);
                c = {Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2])};
            }
            img.Set(x, y, c);
        }
    }
    return true;
}

void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<std::uint16_t>(v >> 16));
}

// The palette a 4-bit rewrite uses: the picture's own (padded with the standard colours), with any
// colour it lacks placed into an entry no pixel needs. Paint programs repeat entries, so only the
// first entry of a colour counts as taken (pixels are written with the first matching index) and its
// repeats are free. Empty when the colours do not fit 16 entries, which means a 24-bit rewrite.
std::vector<Rgb> FourBitPalette(const RgbImage& img) {
    constexpr size_t kEntries = 16;
    std::vector<Rgb> distinct;
    // Neighbouring pixels mostly share their colour: compare with the last one before searching.
    const Rgb* last = nullptr;
    for (const Rgb& c : img.pixels) {
        if (last && *last == c) continue;
        last = &c;
        if (std::find(distinct.begin(), distinct.end(), c) != distinct.end()) continue;
        distinct.push_back(c);
        // A 17th distinct colour settles it: no 16-entry palette can hold them.
        if (distinct.size() > kEntries) return {};
    }
    // Starts from the picture's own palette, cut to 16, then adds standard colours not yet present
    // until it has 16.
    std::vector<Rgb> pal(img.palette.begin(), img.palette.begin() + std::min(img.palette.size(), kEntries));
    for (const Rgb& c : StandardPalette16())
        if (pal.size() < kEntries && std::find(pal.begin(), pal.end(), c) == pal.end()) pal.push_back(c);
    std::array<bool, kEntries> taken{};
    // An entry is taken when it is the first of its colour in pal and the picture uses that
    // colour; a palette holding white twice leaves the second white free.
    for (size_t i = 0; i < pal.size(); ++i)
        taken[i] = std::find(pal.begin(), pal.begin() + static_cast<std::ptrdiff_t>(i), pal[i]) ==
                       pal.begin() + static_cast<std::ptrdiff_t>(i) &&
                   std::find(distinct.begin(), distinct.end(), pal[i]) != distinct.end();
    // Each colour the palette lacks replaces the first free entry, or is appended while the
    // palette is shorter than 16.
    for (const Rgb& c : distinct) {
        if (std::find(pal.begin(), pal.end(), c) != pal.end()) continue;
        size_t i = 0;
        while (i < pal.size() && taken[i])
            ++i;
        if (i == kEntries) return {};
        if (i == pal.size())
            pal.push_back(c);
        else
            pal[i] = c;
        taken[i] = true;
    }
    return pal;
}

} // namespace

std::optional<RgbImage> DecodeBmp(std::string_view data, std::string* error) {
    RgbImage img;
    if (!Decode(data, img, error)) return std::nullopt;
    return img;
}

std::optional<RgbImage> ReadBmpFile(const fs::path& p, std::string* error) {
    ReadError why = ReadError::None;
    auto bytes = ReadFileBytes(p, kMaxPictureBytes, &why);
    if (!bytes) {
        // Only the error text differs by cause; every failure returns nullopt.
        if (error) *error = why == ReadError::NotRegular ? "not a regular file"
                            : why == ReadError::TooLarge ? "larger than any picture it could be"
                                                         : "cannot read the file";
        return std::nullopt;
    }
    return DecodeBmp(*bytes, error);
}

int EncodedBitsPerPixel(const RgbImage& img) {
    // This is the same rule EncodeBmp applies. Only 1- and 4-bit sources whose colours fit 16
    // entries stay 4-bit, and 8-bit sources always become 24-bit.
    if ((img.bitsPerPixel == 1 || img.bitsPerPixel == 4) && !FourBitPalette(img).empty()) return 4;
    return 24;
}

std::string EncodeBmp(const RgbImage& img) {
    const std::vector<Rgb> pal =
        img.bitsPerPixel == 1 || img.bitsPerPixel == 4 ? FourBitPalette(img) : std::vector<Rgb>{};
    const int bpp = pal.empty() ? 24 : 4;
    // Width 10 at 4 bits: (40+31)/32*4 = 8 bytes per row.
    const std::uint32_t stride = (static_cast<std::uint32_t>(img.width) * bpp + 31) / 32 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(img.height);
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(pal.size()) * 4;
    // A 14-byte file header, a 40-byte info header, then 4 bytes per palette entry.
    const std::uint32_t offset = 14 + 40 + paletteBytes;

    std::string s;
    s.reserve(offset + imageSize);
    s += "BM";
    Put32(s, offset + imageSize);
    Put32(s, 0);
    Put32(s, offset);
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(img.width));
    Put32(s, static_cast<std::uint32_t>(img.height)); // bottom-up, as most readers expect
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(bpp));
    Put32(s, kBiRgb);
    Put32(s, imageSize);
    Put32(s, 2835); // 72 dpi
    Put32(s, 2835);
    // The colour count equals the palette size, 0 for a 24-bit picture.
    Put32(s, static_cast<std::uint32_t>(pal.size()));
    Put32(s, 0);
    for (const Rgb& c : pal) {
        s += static_cast<char>(c.b);
        s += static_cast<char>(c.g);
        s += static_cast<char>(c.r);
        s += '\0';
    }
    std::string row(stride, '\0');
    // Seeding the cache with pal[0] and index 0 matches the lookup below, since the first match of
    // pal[0] is entry 0.
    Rgb lastColour = pal.empty() ? Rgb{} : pal[0];
    unsigned lastIndex = 0;
    for (int y = img.height - 1; y >= 0; --y) {
        // Zeroing the row keeps the padding bytes 0 and lets the 4-bit case OR each nibble in.
        std::fill(row.begin(), row.end(), '\0');
        for (int x = 0; x < img.width; ++x) {
            const Rgb c = img.At(x, y);
            if (bpp == 4) {
                if (!(c == lastColour)) {
                    lastColour = c;
                    // Takes the first matching entry, the one FourBitPalette counts as taken;
                    // every pixel colour is in pal, since the palette was built from these pixels.
                    lastIndex = static_cast<unsigned>(std::find(pal.begin(), pal.end(), c) - pal.begin());
                }
                const unsigned index = lastIndex;
                // Even x fills the high nibble and odd x the low, so x = 0 and 1 share byte 0.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
            } else {
                row[x * 3] = static_cast<char>(c.b);
                row[x * 3 + 1] = static_cast<char>(c.g);
                row[x * 3 + 2] = static_cast<char>(c.r);
            }
        }
        s += row;
    }
    return s;
}

} // namespace vez
