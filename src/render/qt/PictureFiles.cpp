/*
 * Turns a recorded Picture into the bytes of a file in six formats, and supplies the canvas a
 * layout is measured on. BMP, JPEG and PNG replay the first page onto a white image, PDF replays
 * every page onto a page of its own (with print margins when the picture is paged), SVG replays
 * the first page, and EMF replays the crossword through EmfCanvas. The measuring canvas and dpi
 * used for layout should come from the same format as the encoding, so text measured then is the
 * text set in the file. EnsurePictureRuntime starts a headless Qt application for callers that
 * have none.
 */
#include "render/qt/PictureFiles.h"

#include "dictionary/PictLibrary.h"
#include "platform/Bmp.h"
#include "platform/qt/PainterCanvas.h"
#include "platform/qt/QtText.h"
#include "render/qt/EmfCanvas.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace vez {
namespace {

// The margin on each side of an A4 page, used both for the printable size and for paged PDF.
constexpr double kMarginMm = 10.0;

// A canvas over a painter it owns, on an image or a PDF writer of its own.
class OwningCanvas : public ForwardingCanvas {
  public:
    // Delegates so that Parts is complete before the base class is handed its canvas.
    OwningCanvas(std::unique_ptr<QPaintDevice> dev, std::unique_ptr<QBuffer> buf = nullptr)
        : OwningCanvas(std::make_unique<Parts>(std::move(dev), std::move(buf))) {}
    ~OwningCanvas() override { parts_->painter.end(); }

  private:
    // The device, its painter and the painter's canvas, made before the base class is given the
    // canvas to forward to.
    struct Parts {
        // Declaration order matters: the buffer outlives the device writing into it, and the
        // painter is built on an existing device and destroyed before it.
        Parts(std::unique_ptr<QPaintDevice> d, std::unique_ptr<QBuffer> b)
            : buf(std::move(b)), dev(std::move(d)), painter(dev.get()), canvas(painter) {}
        std::unique_ptr<QBuffer> buf;
        std::unique_ptr<QPaintDevice> dev;
        QPainter painter;
        PainterCanvas canvas;
    };
    explicit OwningCanvas(std::unique_ptr<Parts> parts) : ForwardingCanvas(parts->canvas), parts_(std::move(parts)) {}
    std::unique_ptr<Parts> parts_;
};

// Passes every call on, with one font name replaced by another.
class FontSubstitute : public ForwardingCanvas {
  public:
    FontSubstitute(Canvas& c, std::string from, std::string to)
        : ForwardingCanvas(c), from_(std::move(from)), to_(std::move(to)) {}
    // Only an exact name match is replaced; for EMF this turns the small-size face into the vector
    // face.
    void SetFont(const Font& f) override {
        Font g = f;
        if (g.name == from_) g.name = to_;
        ForwardingCanvas::SetFont(g);
    }

  private:
    std::string from_, to_;
};

std::unique_ptr<QPdfWriter> PdfWriter(QBuffer& buf, int dpi, double widthPt, double heightPt) {
    auto w = std::make_unique<QPdfWriter>(&buf);
    w->setResolution(dpi);
    w->setTitle(QString::fromUtf8("Кроссворд"));
    w->setCreator(QStringLiteral("Vezdar"));
    // The page is exactly the given size in points with no margins; 595 × 842 points is A4.
    w->setPageSize(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point, QString(), QPageSize::ExactMatch));
    w->setPageMargins(QMarginsF(0, 0, 0, 0));
    return w;
}

QImage RenderImage(const Picture& pic) {
    // At least 1 × 1 pixels, filled white so undrawn areas are white rather than undefined.
    QImage img(std::max(1, pic.width), std::max(1, pic.height), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PainterCanvas c(p);
    if (!pic.pages.empty()) ReplayPage(pic.pages[0], c);
    p.end();
    return img;
}

std::string EncodeJpeg(const QImage& src, std::string* error) {
    // RGB888 matches TJPF_RGB; bytesPerLine is passed as the pitch because Qt may pad each row.
    const QImage img = src.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    if (!h) {
        if (error) *error = "the JPEG encoder could not start";
        return {};
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, img.constBits(), img.width(), static_cast<int>(img.bytesPerLine()), img.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, 75, 0);
    std::string bytes;
    if (rc == 0 && out) bytes.assign(reinterpret_cast<const char*>(out), size);
    else if (error) *error = std::string("JPEG: ") + tjGetErrorStr2(h);
    if (out) tjFree(out);
    tjDestroy(h);
    return bytes;
}

} // namespace

void EnsurePictureRuntime() {
    // Does nothing when an application already exists; an offscreen platform is chosen only when
    // none is set.
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (a batch job, CI) Qt warns on every start about the missing runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        const fs::path dir = fs::temp_directory_path(ec) / ("vezdar-runtime-" + std::to_string(::getuid()));
        // The folder is used only if it is a real directory and not a symlink, and is then made
        // accessible to its owner alone; the uid in its name keeps users apart.
        if (!ec && (fs::create_directory(dir, ec) || fs::is_directory(dir, ec)) && !fs::is_symlink(dir, ec)) {
            fs::permissions(dir, fs::perms::owner_all, ec);
            if (!ec) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.string()));
        }
    }
    // Static, because Qt keeps a reference to argc and the application must live for the rest of
    // the process.
    static int argc = 1;
    static char name[] = "vezdar-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::optional<PictureFormat> ParsePictureFormat(std::string_view name) {
    std::string n(name);
    // Case-insensitive, so "JPEG" and "jpg" both give Jpg.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "bmp") return PictureFormat::Bmp;
    if (n == "jpg" || n == "jpeg") return PictureFormat::Jpg;
    if (n == "emf") return PictureFormat::Emf;
    if (n == "png") return PictureFormat::Png;
    if (n == "pdf") return PictureFormat::Pdf;
    if (n == "svg") return PictureFormat::Svg;
    return std::nullopt;
}

const char* PictureExtension(PictureFormat f) {
    switch (f) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpg: return "jpg";
    case PictureFormat::Emf: return "emf";
    case PictureFormat::Png: return "png";
    case PictureFormat::Pdf: return "pdf";
    case PictureFormat::Svg: return "svg";
    }
    return "bmp";
}

// Only a PDF in print layout uses 300 dpi; every other output is laid out at 96.
int PictureDpi(PictureFormat f, bool printLayout) { return f == PictureFormat::Pdf && printLayout ? 300 : 96; }
// A4 less two margins is 190 × 277 mm; at 96 dpi that gives 718 × 1046 pixels after truncation.
int PrintableWidth(int dpi) { return static_cast<int>((210.0 - 2 * kMarginMm) / 25.4 * dpi); }
int PrintableHeight(int dpi) { return static_cast<int>((297.0 - 2 * kMarginMm) / 25.4 * dpi); }

std::unique_ptr<Canvas> MakeMeasureCanvas(PictureFormat format, int dpi) {
    if (format == PictureFormat::Pdf) {
        // Measured by the PDF engine itself, so that the text set on the page is the text measured.
        auto buf = std::make_unique<QBuffer>();
        buf->open(QIODevice::WriteOnly);
        // The PDF engine measures on an A4 page whose output buffer is never read.
        auto w = PdfWriter(*buf, dpi, 595, 842);
        return std::make_unique<OwningCanvas>(std::move(w), std::move(buf));
    }
    // Other formats measure with a tiny raster image's painter.
    return std::make_unique<OwningCanvas>(std::make_unique<QImage>(4, 4, QImage::Format_RGB32));
}

std::string EncodePicture(const Picture& pic, PictureFormat format, int dpi, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    // Every format replays at least one page, so empty pictures are refused first.
    if (pic.pages.empty() || pic.width <= 0 || pic.height <= 0) return fail("the picture is empty");
    switch (format) {
    case PictureFormat::Bmp: {
        const QImage img = RenderImage(pic);
        const int w = img.width(), h = img.height();
        RgbImage rgb(w, h, Rgb{255, 255, 255});
        Rgb* dst = rgb.pixels.data();
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x, ++dst)
                *dst = Rgb{static_cast<std::uint8_t>(qRed(line[x])), static_cast<std::uint8_t>(qGreen(line[x])),
                           static_cast<std::uint8_t>(qBlue(line[x]))};
        }
        return EncodeBmp(rgb);
    }
    case PictureFormat::Jpg: return EncodeJpeg(RenderImage(pic), error);
    case PictureFormat::Png: {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        if (!RenderImage(pic).save(&buf, "PNG")) return fail("PNG encoding failed");
        return bytes.toStdString();
    }
    case PictureFormat::Pdf: {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // The margin in picture pixels, e.g. 10 / 25.4 * 300 ≈ 118 at 300 dpi; with 72 / 300 =
        // 0.24 points per pixel, the page is (width + 236) * 0.24 points wide, and the painter's
        // origin sits inside the margin.
        const double margin = pic.paged ? kMarginMm / 25.4 * dpi : 0;
        const double toPt = 72.0 / dpi;
        auto w = PdfWriter(buf, dpi, (pic.width + 2 * margin) * toPt, (pic.height + 2 * margin) * toPt);
        if (pic.paged) w->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        {
            QPainter p;
            if (!p.begin(w.get())) return fail("the PDF could not be started");
            PainterCanvas c(p);
            for (std::size_t i = 0; i < pic.pages.size(); ++i) {
                // A new page is started before each page after the first.
                if (i > 0) w->newPage();
                ReplayPage(pic.pages[i], c);
            }
            p.end();
        }
        w.reset();
        return bytes.toStdString();
    }
    case PictureFormat::Svg: {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QSvgGenerator gen;
        gen.setOutputDevice(&buf);
        // The view box equals the picture size at 96 dpi, so one SVG unit is one picture pixel.
        gen.setSize(QSize(pic.width, pic.height));
        gen.setViewBox(QRect(0, 0, pic.width, pic.height));
        gen.setResolution(96);
        gen.setTitle(QString::fromUtf8("Кроссворд"));
        gen.setDescription(QStringLiteral("Program \"Vezdar\""));
        QPainter p;
        if (!p.begin(&gen)) return fail("the SVG could not be started");
        PainterCanvas c(p);
        ReplayPage(pic.pages[0], c);
        p.end();
        return bytes.toStdString();
    }
    case PictureFormat::Emf: {
        auto measure = MakeMeasureCanvas(PictureFormat::Emf, dpi);
        // When crosHeight is set, the metafile covers only that height of the picture.
        EmfCanvas emf(pic.width, pic.crosHeight > 0 ? pic.crosHeight : pic.height, *measure);
        // Fonts are substituted only when both the small-size face and the vector face are named.
        if (pic.smallFont.empty() || pic.vectorFont.empty()) ReplayCrossword(pic, emf);
        else {
            FontSubstitute sub(emf, pic.smallFont, pic.vectorFont);
            ReplayCrossword(pic, sub);
        }
        return emf.Finish(error);
    }
    }
    return fail("unknown format");
}

bool WritePictureFile(const fs::path& target, const Picture& pic, PictureFormat format, int dpi, std::string* error) {
    const std::string bytes = EncodePicture(pic, format, dpi, error);
    // An empty result means EncodePicture failed and has already set error.
    if (bytes.empty()) return false;
    if (!AtomicRewrite(target, bytes)) {
        if (error) *error = "the file could not be written";
        return false;
    }
    return true;
}

std::optional<CanvasImage> DecodePictureImage(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    // The header is checked first: a damaged or huge picture never reaches the decoder.
    const auto size = JpegHeaderSize(*bytes);
    if (!size || size->width > kMaxPictSide || size->height > kMaxPictSide ||
        static_cast<std::int64_t>(size->width) * size->height > kMaxPictPixels)
        return std::nullopt;
    QImage img = QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "JPG");
    if (img.isNull()) return std::nullopt;
    // Converted to RGB32 so each scan line can be read as QRgb values, packed into CanvasColor row
    // by row, top row first.
    img = img.convertToFormat(QImage::Format_RGB32);
    CanvasImage out;
    out.width = img.width();
    out.height = img.height();
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < out.width; ++x) out.pixels.push_back(RGBColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return out;
}

} // namespace vez
