/*
 * Start-up splash helpers: a random source seeded from the steady clock, the lookup and size
 * checks of the splash picture in the CROS folder, and the random two-colour gradient and picture
 * offset used when drawing it. LoadSplash shows a message through Dialogs for each reason a
 * picture cannot be used and returns kPictureNone; otherwise it returns kPictureShown.
 */
#include "app/Splash.h"

#include "platform/Text.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace vez {
namespace {

const char* const kCaption = " Программа \"Вездар\"";

void Tell(Dialogs& dialogs, const char* textUtf8) {
    dialogs.Show(ru(textUtf8), ru(kCaption), kBtnOK, kBtnOK, kIconInfo);
}

} // namespace

RandomFn ClockRandom() {
    // The generator is held by a shared_ptr, so every copy of the returned function draws from one
    // sequence.
    auto gen = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [gen](int n) {
        // A non-positive range returns 0 rather than building a distribution whose upper bound is
        // below its lower one.
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(*gen);
    };
}

std::optional<fs::path> FindSplashPicture(const fs::path& programFolder) {
    // The first existing file in kSplashExtensions order wins; an error while checking counts as a
    // missing file.
    for (const char* ext : kSplashExtensions) {
        fs::path p = programFolder / "CROS" / (std::string("Vez.") + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

int LoadSplash(const fs::path& programFolder, PixelSize area, const PictureLoader& load, Dialogs& dialogs) {
    const auto file = FindSplashPicture(programFolder);
    if (!file) {
        Tell(dialogs, "Нет файла картинки ..\\CROS\\Vez.*\r\n(см. Справка / Разное / Заставка)");
        return kPictureNone;
    }
    // A picture larger than any splash picture could be is not handed to the decoder at all.
    const bool sane = CheckReadable(*file, kMaxPictureBytes) == ReadError::None;
    // With no loader, or a file that fails the size check, size stays nullopt and the format
    // message follows.
    const auto size = load && sane ? load(*file) : std::nullopt;
    if (!size || size->width <= 0 || size->height <= 0) {
        Tell(dialogs, "Неверный формат файла\r\nкартинки ..\\CROS\\Vez.*\r\n(см. Справка/Разное/Заставка)");
        return kPictureNone;
    }
    // The picture must cover the area in both directions; e.g. 800x600 for a 1024x600 area is
    // refused.
    if (size->width < area.width || size->height < area.height) {
        Tell(dialogs, "Картинка мала для окна.\r\n(см. Справка/Разное/Заставка)");
        return kPictureNone;
    }
    return kPictureShown;
}

Gradient NewGradient(const RandomFn& random) {
    Gradient g;
    // With ClockRandom each colour is drawn from 0 to 16777214.
    g.c1 = random(16777215);
    g.c2 = random(16777215);
    g.rows = random(2) == 1;
    return g;
}

TColor GradientLineColor(const Gradient& g, int i, int n) {
    TColor out = 0;
    // Each of the three low bytes is interpolated on its own; e.g. a=0, b=200, i=2, n=5 gives
    // 0+200*2/4 = 100 for that byte.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (g.c1 >> shift) & 0xFF;
        const int b = (g.c2 >> shift) & 0xFF;
        // A single line takes the first colour rather than dividing by zero.
        const int v = n <= 1 ? a : static_cast<int>(std::lround(a + double(b - a) * i / (n - 1)));
        out |= static_cast<TColor>(v) << shift;
    }
    return out;
}

std::optional<PixelPoint> FloatPicture(PixelSize picture, PixelSize area, bool floatLogo,
                                       const RandomFn& random) {
    if (!floatLogo) return std::nullopt;
    // The offsets are negative, shifting the picture up and left by at most its excess over the
    // area; with ClockRandom an excess of 0 gives 0.
    return PixelPoint{-random(picture.width - area.width), -random(picture.height - area.height)};
}

} // namespace vez
