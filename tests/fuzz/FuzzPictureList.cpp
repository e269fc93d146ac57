// The picture library's header check: any bytes in Pict/<name>.jpg give a size within the JPEG
// limits or a damaged entry, the listing of that file agrees with the parser, and a listed size
// never passes the limits the decoders rely on.
#include "FuzzSupport.h"

#include "dictionary/PictLibrary.h"

#include <cstdint>

using namespace vez;
using vez::fuzz::PutFile;
using vez::fuzz::ScratchHome;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto header = JpegHeaderSize(in);
    if (header) {
        FUZZ_CHECK(header->width >= 1 && header->width <= 65535);
        FUZZ_CHECK(header->height >= 1 && header->height <= 65535);
        // The frame header is found in a prefix: more bytes after it change nothing.
        std::string longer(in);
        longer += "\xFF\xD9 tail";
        const auto again = JpegHeaderSize(longer);
        FUZZ_CHECK(again && again->width == header->width && again->height == header->height);
    }
    PutFile(ScratchHome() / "Pict" / "fuzz.jpg", in);
    const PictList list = ReadPictureList(ScratchHome());
    FUZZ_CHECK(list.entries.size() == 1);
    const PictEntry& e = list.entries.front();
    FUZZ_CHECK(e.bytes == size);
    if (e.damaged) {
        FUZZ_CHECK(!e.reason.empty() && e.size.width == 0 && e.size.height == 0);
    } else {
        // Only a prefix of 64 KiB is read, so the listing may see less than the whole input.
        FUZZ_CHECK(e.size.width >= 1 && e.size.width <= kMaxPictSide);
        FUZZ_CHECK(e.size.height >= 1 && e.size.height <= kMaxPictSide);
        FUZZ_CHECK(static_cast<std::int64_t>(e.size.width) * e.size.height <= kMaxPictPixels);
        if (size <= 64 * 1024) FUZZ_CHECK(header && header->width == e.size.width && header->height == e.size.height);
    }
    FUZZ_CHECK(BuildScanPictureList({"fuzz", "FUZZ"}, list).size() == (e.damaged ? 0u : 2u));
    return 0;
}
