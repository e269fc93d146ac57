// A canvas that writes an enhanced metafile through libUEMF. Text is measured by a reference canvas
// (the one the bitmap layout used), and every text record carries the real advance of each
// character, so the metafile sets its text exactly where the bitmap does.
#pragma once

#include "platform/Canvas.h"

#include <memory>
#include <string>

namespace vez {

class EmfCanvas : public Canvas {
  public:
    // width x height pixels, against a 96 dpi screen as reference device.
    EmfCanvas(int width, int height, Canvas& measure);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    // Ends the metafile and returns its bytes; empty (with `error`) when libUEMF failed.
    std::string Finish(std::string* error = nullptr);

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTransparentText(bool transparent) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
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
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace vez
