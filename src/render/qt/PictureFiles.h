// Picture files and the text measuring canvases of each format. Qt Gui only (no widgets), so that
// vezdar-cli can link it: the library vezdar_canvas.
//
//   PictureFormat f = *ParsePictureFormat("pdf");
//   auto measure = MakeMeasureCanvas(f, PictureDpi(f, printLayout));   // for BuildCrosPicture
//   PictureOutcome out = BuildCrosPicture(doc, style, job, *measure);
//   std::string error;
//   if (!WritePictureFile(target, *out.picture, f, &error)) ... // atomic: target untouched on failure
#pragma once

#include "platform/Canvas.h"
#include "platform/Files.h"
#include "render/Picture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vez {

enum class PictureFormat { Bmp, Jpg, Emf, Png, Pdf, Svg };

// Text metrics need a Qt Gui application: creates one on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise) when the process has none. For programs without windows.
void EnsurePictureRuntime();

// "bmp", "jpg" (also "jpeg"), "emf", "png", "pdf", "svg", any case.
std::optional<PictureFormat> ParsePictureFormat(std::string_view name);
const char* PictureExtension(PictureFormat f);
// The resolution a picture of this format is laid out at: the 96 dpi screen, or 300 dpi for a PDF
// laid out on printer pages.
int PictureDpi(PictureFormat f, bool printLayout);
// A4 portrait less 10 mm margins at `dpi`: the printable width and height of a PDF page.
int PrintableWidth(int dpi);
int PrintableHeight(int dpi);

// A canvas that measures text as the writer of `format` will draw it at `dpi`.
std::unique_ptr<Canvas> MakeMeasureCanvas(PictureFormat format, int dpi);

// Encodes the picture (all pages for PDF; page 0 otherwise, the crossword alone for EMF) and writes
// it through `AtomicRewrite` (the file <target>.promt beside the target). `dpi` is the resolution the
// picture was laid out at (PDF page size; a paged picture gets a 10 mm margin around each page).
// false with a reason in `error` when nothing was written, and the target is then untouched.
bool WritePictureFile(const fs::path& target, const Picture& picture, PictureFormat format, int dpi,
                      std::string* error = nullptr);
// The encoded bytes alone (empty with `error` set on failure).
std::string EncodePicture(const Picture& picture, PictureFormat format, int dpi, std::string* error = nullptr);

} // namespace vez
