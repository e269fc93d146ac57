/*
 * Builds an enhanced metafile in memory through libUEMF. Each drawing call becomes one or more
 * records appended to the track, and Finish closes the track and patches the header with the final
 * counts. Text sizes come from the reference canvas, whose font SetFont keeps in step, and every
 * text record carries per-character advances taken from it. Pens, brushes and fonts are created as
 * handle objects, each selected in place of the previous one of its kind, which is then deleted.
 * Once any record fails to build or append, the state stays failed and Finish returns empty.
 */
#include "render/qt/EmfCanvas.h"

#include "platform/Text.h"

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
}

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vez {
namespace {

// Passes the low byte first, then the middle byte, then bits 16–23, so 0x808000 gives components
// 0, 0x80, 0x80; StretchImage unpacks pixels in the same order.
U_COLORREF Ref(CanvasColor c) { return colorref3_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
U_RECTL Rl(int l, int t, int r, int b) {
    U_RECTL x;
    x.left = l;
    x.top = t;
    x.right = r;
    x.bottom = b;
    return x;
}
U_POINTL Pt(int x, int y) { return point32_set(x, y); }

// Maps each byte to exactly one 16-bit unit, so the output has as many units as the input has
// bytes, which keeps TextOut's advance array aligned with its characters.
std::vector<std::uint16_t> Utf16(const std::string& cp1251) {
    std::vector<std::uint16_t> out;
    out.reserve(cp1251.size());
    for (unsigned char c : cp1251) out.push_back(static_cast<std::uint16_t>(Cp1251ToUnicode(c)));
    return out;
}

} // namespace

// pen, brush and font hold the handles currently selected (0 before the first selection);
// brushColor doubles as the background of opaque text.
struct EmfCanvas::State {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    Canvas& measure;
    int width, height;
    bool failed = false;
    uint32_t pen = 0, brush = 0, font = 0;
    CanvasColor brushColor = 0xFFFFFF, textColor = 0;
    bool transparent = false;
    int fontHeight = 12;

    State(Canvas& m, int w, int h) : measure(m), width(w), height(h) {}
    // A null record means a libUEMF builder failed; after the first failure, later records are
    // freed instead of appended, so the track never gains a record out of order.
    void Append(char* rec) {
        if (!rec) {
            failed = true;
            return;
        }
        if (!failed && emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et, 1) != 0) failed = true;
        else if (failed) std::free(rec);
    }
    // Selects a new object in place of the current one of its kind, then deletes the old one.
    void Replace(uint32_t& current, uint32_t fresh) {
        Append(selectobject_set(fresh, eht));
        // Deleting only after the new object is selected means a selected object is never deleted;
        // on the first call current is 0 and nothing is deleted.
        if (current) Append(deleteobject_set(&current, eht));
        current = fresh;
    }
    // Folds the points into min/max, starting from an inverted rectangle; with no points it would
    // stay inverted, so an empty list gets a zero rectangle instead.
    U_RECTL Bounds(const std::vector<CanvasPoint>& pts) const {
        U_RECTL b = Rl(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (const auto& p : pts) {
            b.left = std::min<int32_t>(b.left, p.x);
            b.top = std::min<int32_t>(b.top, p.y);
            b.right = std::max<int32_t>(b.right, p.x);
            b.bottom = std::max<int32_t>(b.bottom, p.y);
        }
        if (pts.empty()) b = Rl(0, 0, 0, 0);
        return b;
    }
};

EmfCanvas::EmfCanvas(int width, int height, Canvas& measure) : s_(std::make_unique<State>(measure, width, height)) {
    // The file name is never written to; Finish takes the bytes from the in-memory buffer, which
    // starts at 64 KiB.
    if (emf_start("/dev/null", 1 << 16, 1 << 16, &s_->et) != 0 || emf_htable_create(128, 128, &s_->eht) != 0) {
        s_->failed = true;
        return;
    }
    // Creator and picture description, each ended by a NUL, the pair ended by another.
    const std::string desc = std::string("Vezdar") + '\0' + "Program \"Vezdar\"" + '\0' + '\0';
    std::vector<std::uint16_t> d = Utf16(desc);
    // Clamps to 1 so a zero or negative size still gives a valid inclusive bounds rectangle.
    const int w = std::max(1, width), h = std::max(1, height);
    const U_RECTL bounds = Rl(0, 0, w - 1, h - 1);
    // The frame is in 0.01 mm at 96 dpi: a 960-pixel width gives 960 * 2540 / 96 = 25400, so the
    // frame runs 0 … 25399.
    const U_RECTL frame = Rl(0, 0, w * 2540 / 96 - 1, h * 2540 / 96 - 1);
    const U_SIZEL dev = sizel_set(1920, 1080);
    // 1920 * 254 / 960 = 508 mm and 1080 * 254 / 960 = 285 mm, so the reference device is also
    // about 96 dpi and one logical unit stays one screen pixel.
    const U_SIZEL mm = sizel_set(1920 * 254 / 960, 1080 * 254 / 960);
    s_->Append(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(d.size()), d.data(), dev, mm, 0));
    s_->Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    // Top-left alignment makes TextOut's y the top of the text, as on the other canvases.
    s_->Append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    // Selects default objects at once, so every later Replace has an old handle to delete.
    SetPen({});
    SetBrush({});
    SetFont({});
}

EmfCanvas::~EmfCanvas() {
    if (s_->et) emf_free(&s_->et);
    if (s_->eht) emf_htable_free(&s_->eht);
}

std::string EmfCanvas::Finish(std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::string();
    };
    if (s_->failed) return fail("the metafile could not be built");
    // Stock objects are selected back first, so the canvas's own pen, brush and font are no longer
    // selected when they are deleted.
    if (s_->pen) s_->Append(selectobject_set(U_BLACK_PEN, s_->eht));
    if (s_->brush) s_->Append(selectobject_set(U_WHITE_BRUSH, s_->eht));
    if (s_->font) s_->Append(selectobject_set(U_SYSTEM_FONT, s_->eht));
    for (uint32_t* h : {&s_->pen, &s_->brush, &s_->font})
        if (*h) s_->Append(deleteobject_set(h, s_->eht));
    s_->Append(U_EMREOF_set(0, nullptr, s_->et));
    if (s_->failed) return fail("the metafile could not be built");
    // The header went in as the first record before anything else was known; its byte, record and
    // handle counts are patched here, the handle count being one more than the highest index used.
    auto* head = reinterpret_cast<U_EMRHEADER*>(s_->et->buf);
    head->nBytes = static_cast<uint32_t>(s_->et->used);
    head->nRecords = s_->et->records;
    head->nHandles = static_cast<uint16_t>(s_->eht->peak + 1);
    return std::string(s_->et->buf, s_->et->used);
}

void EmfCanvas::SetPen(const Pen& pen) {
    const uint32_t style = pen.style == PenStyle::Clear ? U_PS_NULL
                           : pen.style == PenStyle::Dash ? U_PS_DASH
                           : pen.style == PenStyle::Dot  ? U_PS_DOT
                                                         : U_PS_SOLID;
    U_POINT w;
    // Widths of 0 or below become 1.
    w.x = pen.width <= 1 ? 1 : pen.width;
    w.y = 0;
    uint32_t ih = 0;
    s_->Append(createpen_set(&ih, s_->eht, logpen_set(style, w, Ref(pen.color))));
    s_->Replace(s_->pen, ih);
}

void EmfCanvas::SetBrush(const Brush& brush) {
    s_->brushColor = brush.color;
    uint32_t ih = 0;
    // A Clear brush becomes a null brush, so shapes get only their outline.
    const U_LOGBRUSH lb = logbrush_set(brush.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID, Ref(brush.color), 0);
    s_->Append(createbrushindirect_set(&ih, s_->eht, lb));
    s_->Replace(s_->brush, ih);
}

void EmfCanvas::SetFont(const Font& font) {
    // The reference canvas gets the same font, so TextWidth and the advances in TextOut measure
    // with the face being set.
    s_->measure.SetFont(font);
    s_->textColor = font.color;
    s_->fontHeight = font.height;
    // Truncated to leave room for the terminating 0 inside the fixed face field.
    std::vector<std::uint16_t> face = Utf16(font.name.substr(0, U_LF_FACESIZE - 1));
    face.push_back(0);
    // A negative height asks GDI for the character height rather than the cell height, clamped to
    // at least 1 pixel.
    const U_LOGFONT lf = logfont_set(-std::max(1, font.height), 0, 0, 0, font.bold ? U_FW_BOLD : U_FW_NORMAL,
                                     font.italic, font.underline, font.strikeOut, U_RUSSIAN_CHARSET,
                                     U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH,
                                     face.data());
    uint32_t ih = 0;
    s_->Append(extcreatefontindirectw_set(&ih, s_->eht, reinterpret_cast<const char*>(&lf), nullptr));
    s_->Replace(s_->font, ih);
}

void EmfCanvas::SetTransparentText(bool transparent) { s_->transparent = transparent; }
int EmfCanvas::TextWidth(const std::string& text) { return s_->measure.TextWidth(text); }
int EmfCanvas::TextHeight(const std::string& text) { return s_->measure.TextHeight(text); }

void EmfCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    // Colour and background mode are written with every text record because brush and transparency
    // may have changed since the last one.
    s_->Append(U_EMRSETTEXTCOLOR_set(Ref(s_->textColor)));
    s_->Append(U_EMRSETBKMODE_set(s_->transparent ? U_TRANSPARENT : U_OPAQUE));
    if (!s_->transparent) s_->Append(U_EMRSETBKCOLOR_set(Ref(s_->brushColor)));
    std::vector<std::uint16_t> u = Utf16(text);
    std::vector<uint32_t> dx(text.size());
    int prev = 0;
    // Each advance is the growth of the measured prefix: if "A", "AB" and "ABC" measure 7, 15 and
    // 22, the advances are 7, 8 and 7, so kerning matches the reference canvas; prev ends as the
    // full width.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int w = s_->measure.TextWidth(text.substr(0, i + 1));
        dx[i] = static_cast<uint32_t>(std::max(0, w - prev));
        prev = w;
    }
    const int h = s_->measure.TextHeight(text);
    const U_RECTL box = Rl(x, y, x + prev, y + h);
    // The character size of 2 marks UTF-16; with no clip options the record's rectangle is left
    // empty.
    char* et = emrtext_set(Pt(x, y), static_cast<U_NUM_STR>(u.size()), 2, u.data(), U_ETO_NONE, Rl(0, 0, -1, -1), dx.data());
    if (!et) {
        s_->failed = true;
        return;
    }
    s_->Append(U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(et)));
    std::free(et);
}

void EmfCanvas::TextRect(const CanvasRect& c, int x, int y, const std::string& text) {
    // Saving and restoring the device context around the clip makes it apply to this text only; -1
    // restores the most recent save.
    s_->Append(U_EMRSAVEDC_set());
    s_->Append(U_EMRINTERSECTCLIPRECT_set(Rl(c.left, c.top, c.right, c.bottom)));
    TextOut(x, y, text);
    s_->Append(U_EMRRESTOREDC_set(-1));
}

void EmfCanvas::Rectangle(const CanvasRect& r) { s_->Append(U_EMRRECTANGLE_set(Rl(r.left, r.top, r.right, r.bottom))); }
void EmfCanvas::RoundRect(const CanvasRect& r, int cw, int ch) {
    s_->Append(U_EMRROUNDRECT_set(Rl(r.left, r.top, r.right, r.bottom), sizel_set(cw, ch)));
}
void EmfCanvas::Ellipse(const CanvasRect& r) { s_->Append(U_EMRELLIPSE_set(Rl(r.left, r.top, r.right, r.bottom))); }

void EmfCanvas::Polygon(const std::vector<CanvasPoint>& pts) {
    std::vector<U_POINTL> p;
    for (const auto& q : pts) p.push_back(Pt(q.x, q.y));
    s_->Append(U_EMRPOLYGON_set(s_->Bounds(pts), static_cast<uint32_t>(p.size()), p.data()));
}
void EmfCanvas::Polyline(const std::vector<CanvasPoint>& pts) {
    std::vector<U_POINTL> p;
    for (const auto& q : pts) p.push_back(Pt(q.x, q.y));
    s_->Append(U_EMRPOLYLINE_set(s_->Bounds(pts), static_cast<uint32_t>(p.size()), p.data()));
}
void EmfCanvas::Line(int x1, int y1, int x2, int y2) {
    s_->Append(U_EMRMOVETOEX_set(Pt(x1, y1)));
    s_->Append(U_EMRLINETO_set(Pt(x2, y2)));
}
void EmfCanvas::SetPixel(int x, int y, CanvasColor color) { s_->Append(U_EMRSETPIXELV_set(Pt(x, y), Ref(color))); }

void EmfCanvas::StretchImage(const CanvasRect& d, const CanvasImage& img) {
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() < static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
        return;
    // Unpacks each colour in the order Ref uses and makes every pixel opaque.
    std::vector<char> rgba(static_cast<std::size_t>(img.width) * img.height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(img.width) * img.height; ++i) {
        const CanvasColor c = img.pixels[i];
        rgba[i * 4] = static_cast<char>(c & 0xFF);
        rgba[i * 4 + 1] = static_cast<char>((c >> 8) & 0xFF);
        rgba[i * 4 + 2] = static_cast<char>((c >> 16) & 0xFF);
        rgba[i * 4 + 3] = static_cast<char>(0xFF);
    }
    char* px = nullptr;
    uint32_t cbPx = 0;
    PU_RGBQUAD ct = nullptr;
    int numCt = 0;
    // Builds a 32-bit DIB with no colour table; the final 1 flips the row order, since DIB rows
    // run bottom-up while the image's run top-down.
    if (RGBA_to_DIB(&px, &cbPx, &ct, &numCt, rgba.data(), img.width, img.height, img.width * 4, U_BCBM_COLOR32, 0, 1) !=
        0) {
        s_->failed = true;
        return;
    }
    const U_BITMAPINFOHEADER bmih = bitmapinfoheader_set(img.width, img.height, 1, 32, U_BI_RGB, 0, 0, 0, 0, 0);
    PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
    // The bounds are inclusive, hence right - 1 and bottom - 1; the whole source image is
    // stretched to the destination size.
    s_->Append(U_EMRSTRETCHDIBITS_set(Rl(d.left, d.top, d.right - 1, d.bottom - 1), Pt(d.left, d.top),
                                      Pt(d.right - d.left, d.bottom - d.top), Pt(0, 0), Pt(img.width, img.height),
                                      U_DIB_RGB_COLORS, U_SRCCOPY, bmi, cbPx, px));
    std::free(bmi);
    std::free(px);
    std::free(ct);
}

} // namespace vez
