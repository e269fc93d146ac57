/*
 * Records a picture once and replays it on any canvas. RecordingCanvas appends each drawing call
 * as a PictureOp to its last page and draws nothing itself. It hands text measurement to the
 * measuring canvas `m_`, so layout code gets the target's metrics while only ops are stored. The
 * pen, brush, font and text-mode setters also keep a copy of the current state, which NewPage
 * writes again at the head of each new page. Player turns each stored op back into the matching
 * Canvas call through std::visit. ReplayCrossword replays the crossword-only prefix of page 0 and
 * then `crosTail`.
 */
#include "render/Picture.h"

namespace vez {

// Re-records the current pen, brush, font and text mode after the new page starts. Without this, a
// page replayed on its own would draw with whatever state the target canvas already had.
void RecordingCanvas::NewPage() {
    pages_.emplace_back();
    Add(op::SetPen{pen_});
    Add(op::SetBrush{brush_});
    Add(op::SetFont{font_});
    Add(op::SetTransparent{transparent_});
}

void RecordingCanvas::SetPen(const Pen& pen) {
    pen_ = pen;
    Add(op::SetPen{pen});
}
void RecordingCanvas::SetBrush(const Brush& brush) {
    brush_ = brush;
    Add(op::SetBrush{brush});
}
// The font also goes to the measuring canvas, so later TextWidth/TextHeight calls measure in the
// font the recorded text will be drawn with. Skipping this would lay text out with the measuring
// canvas's previous font.
void RecordingCanvas::SetFont(const Font& font) {
    font_ = font;
    m_.SetFont(font);
    Add(op::SetFont{font});
}
void RecordingCanvas::SetTransparentText(bool t) {
    transparent_ = t;
    Add(op::SetTransparent{t});
}
// From here on, calls are only stored on the current page; the measuring canvas never receives
// drawing calls.
void RecordingCanvas::TextOut(int x, int y, const std::string& text) { Add(op::Text{x, y, text}); }
void RecordingCanvas::TextRect(const CanvasRect& clip, int x, int y, const std::string& text) {
    Add(op::TextRect{clip, x, y, text});
}
void RecordingCanvas::Rectangle(const CanvasRect& r) { Add(op::Rectangle{r}); }
void RecordingCanvas::RoundRect(const CanvasRect& r, int cw, int ch) { Add(op::RoundRect{r, cw, ch}); }
void RecordingCanvas::Ellipse(const CanvasRect& r) { Add(op::Ellipse{r}); }
void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& p) { Add(op::Polygon{p}); }
void RecordingCanvas::Polyline(const std::vector<CanvasPoint>& p) { Add(op::Polyline{p}); }
void RecordingCanvas::Line(int x1, int y1, int x2, int y2) { Add(op::Line{x1, y1, x2, y2}); }
void RecordingCanvas::SetPixel(int x, int y, CanvasColor c) { Add(op::Pixel{x, y, c}); }
void RecordingCanvas::StretchImage(const CanvasRect& d, const CanvasImage& img) { Add(op::Image{d, img}); }

namespace {
// Has one overload per PictureOp alternative, because std::visit needs every alternative handled.
// Any new op type must be added to the variant and here as well.
struct Player {
    Canvas& c;
    void operator()(const op::SetPen& o) { c.SetPen(o.pen); }
    void operator()(const op::SetBrush& o) { c.SetBrush(o.brush); }
    void operator()(const op::SetFont& o) { c.SetFont(o.font); }
    void operator()(const op::SetTransparent& o) { c.SetTransparentText(o.on); }
    void operator()(const op::Text& o) { c.TextOut(o.x, o.y, o.text); }
    void operator()(const op::TextRect& o) { c.TextRect(o.clip, o.x, o.y, o.text); }
    void operator()(const op::Rectangle& o) { c.Rectangle(o.r); }
    void operator()(const op::RoundRect& o) { c.RoundRect(o.r, o.cw, o.ch); }
    void operator()(const op::Ellipse& o) { c.Ellipse(o.r); }
    void operator()(const op::Polygon& o) { c.Polygon(o.points); }
    void operator()(const op::Polyline& o) { c.Polyline(o.points); }
    void operator()(const op::Line& o) { c.Line(o.x1, o.y1, o.x2, o.y2); }
    void operator()(const op::Pixel& o) { c.SetPixel(o.x, o.y, o.color); }
    void operator()(const op::Image& o) { c.StretchImage(o.dest, o.image); }
};
} // namespace

// `limit` is clamped to the op count, so the default of size_t(-1) replays every op and a limit of
// 0 replays none.
void ReplayOps(const std::vector<PictureOp>& ops, Canvas& target, std::size_t limit) {
    Player p{target};
    const std::size_t n = std::min(limit, ops.size());
    for (std::size_t i = 0; i < n; ++i) std::visit(p, ops[i]);
}

void ReplayPage(const PicturePage& page, Canvas& target, std::size_t limit) { ReplayOps(page.ops, target, limit); }

// A picture with no pages draws nothing. Otherwise it draws the first `crosOps` calls of page 0,
// the crossword without the answers under it, then every op of `crosTail`, which closes that
// shortened picture.
void ReplayCrossword(const Picture& picture, Canvas& target) {
    if (picture.pages.empty()) return;
    ReplayOps(picture.pages[0].ops, target, picture.crosOps);
    ReplayOps(picture.crosTail, target, picture.crosTail.size());
}

} // namespace vez
