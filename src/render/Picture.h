// A finished picture as a list of drawing calls per page, recorded once against a canvas that
// measures text for the target output and replayed onto the real target (an image, a PDF or SVG
// page, a metafile, a printer page). The layout therefore runs once per output, and the file
// canvases can be created with the final size.
//
//   RecordingCanvas rec(measure);          // measure: a canvas of the target's resolution
//   ... draw through rec ...
//   Picture pic = rec.Finish(width, height);
//   for (auto& page : pic.pages) { ReplayPage(page, target); printer.newPage(); }
#pragma once

#include "platform/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace vez {

namespace op {
struct SetPen { Pen pen; };
struct SetBrush { Brush brush; };
struct SetFont { Font font; };
struct SetTransparent { bool on; };
struct Text { int x, y; std::string text; };
struct TextRect { CanvasRect clip; int x, y; std::string text; };
struct Rectangle { CanvasRect r; };
struct RoundRect { CanvasRect r; int cw, ch; };
struct Ellipse { CanvasRect r; };
struct Polygon { std::vector<CanvasPoint> points; };
struct Polyline { std::vector<CanvasPoint> points; };
struct Line { int x1, y1, x2, y2; };
struct Pixel { int x, y; CanvasColor color; };
struct Image { CanvasRect dest; CanvasImage image; };
} // namespace op

using PictureOp = std::variant<op::SetPen, op::SetBrush, op::SetFont, op::SetTransparent, op::Text, op::TextRect,
                               op::Rectangle, op::RoundRect, op::Ellipse, op::Polygon, op::Polyline, op::Line,
                               op::Pixel, op::Image>;

struct PicturePage {
    std::vector<PictureOp> ops;
};

struct Picture {
    int width = 0;
    // Height of the whole picture (one page) or of a printed page.
    int height = 0;
    std::vector<PicturePage> pages;
    // Pictures of one page: how many calls of page 0 and which height make the crossword alone,
    // without the answers drawn under it (what the metafile holds).
    std::size_t crosOps = 0;
    int crosHeight = 0;
    std::vector<PictureOp> crosTail; // what closes the crossword alone (its frame)
    // The metafile draws text set in `smallFont` in `vectorFont` (a scalable font) instead.
    std::string smallFont, vectorFont;
    bool paged = false; // laid out on printer pages
};

// Replays `page` onto `target`, the first `limit` calls only.
void ReplayPage(const PicturePage& page, Canvas& target, std::size_t limit = static_cast<std::size_t>(-1));
void ReplayOps(const std::vector<PictureOp>& ops, Canvas& target, std::size_t limit = static_cast<std::size_t>(-1));
// The crossword alone, without answers under it (crosHeight high): what the metafile holds.
void ReplayCrossword(const Picture& picture, Canvas& target);

// Measures through `measure`, records every drawing call.
class RecordingCanvas : public Canvas {
  public:
    explicit RecordingCanvas(Canvas& measure) : m_(measure) { pages_.emplace_back(); }

    // Starts a page; it begins with the current pen, brush, font and text mode, so that every page
    // can be replayed on its own.
    void NewPage();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    std::size_t OpsOnPage() const { return pages_.back().ops.size(); }
    std::vector<PicturePage> TakePages() { return std::move(pages_); }

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTransparentText(bool transparent) override;
    int TextWidth(const std::string& text) override { return m_.TextWidth(text); }
    int TextHeight(const std::string& text) override { return m_.TextHeight(text); }
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const CanvasRect& clip, int x, int y, const std::string& text) override;
    void Rectangle(const CanvasRect& r) override;
    void RoundRect(const CanvasRect& r, int cornerWidth, int cornerHeight) override;
    void Ellipse(const CanvasRect& r) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void Polyline(const std::vector<CanvasPoint>& points) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetPixel(int x, int y, CanvasColor color) override;
    void StretchImage(const CanvasRect& dest, const CanvasImage& image) override;

  private:
    void Add(PictureOp o) { pages_.back().ops.push_back(std::move(o)); }
    Canvas& m_;
    std::vector<PicturePage> pages_;
    Pen pen_;
    Brush brush_;
    Font font_;
    bool transparent_ = false;
};

} // namespace vez
