// What the picture window and the print command draw, without Qt: the documents of a picture
// request loaded for the pictures, the answers that go under a crossword (asked once per picture on
// the screen, on every printout), the layout on the target's measure canvas, and the picture files
// of the program folder. The window replays the result onto an image or the printer and writes the
// file.
#pragma once

#include "app/AppState.h"
#include "app/MainLogic.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "render/CrosPicture.h"
#include "dictionary/PictLibrary.h"
#include "render/ScanPicture.h"

#include <functional>
#include <optional>
#include <string>

namespace vez {

// The output a picture is laid out for, in its device pixels.
struct PictureTarget {
    bool printer = false;
    int dpi = 96;
    int width = 0;      // the window's client width, or the printable page width
    int pageHeight = 0; // printer: the printable page height
};

// "Crosword", "Answers", "Lettice"; for scanwords "Scanword" and "AnswScan" (answers as text or as
// grids); the empty grid is "Lettice" in both modes.
const char* PictureFileBase(PictureKind kind, bool scan = false);
// The picture file of the program folder, with the extension of FormatRis.
fs::path PictureFilePath(const fs::path& home, const Settings& settings, PictureKind kind, bool scan = false);
// "Рисунок кроссворда не сохранен !" and the others, caption " Ошибка !".
MsgBoxRequest PictureNotSavedMessage(PictureKind kind, bool scan = false);

// The storage cell picked for an empty grid: its letter squares and the column, row and storage
// number of its source text ("C R*N").
EmptyGridSource EmptyGridSourceOf(const ComposeGrid& grid);

// Moving the picture in its window: the offset of the picture's top above the window's top,
// clamped so that the top never comes below the window's top edge and the bottom never above its
// bottom edge (a picture shorter than the window stays at the top).
enum class PictureMove { Home, End, PageUp, PageDown, LineUp, LineDown };
int ClampPictureOffset(int offset, int pictureHeight, int viewHeight);
// `line` is the height of one text line ("0").
int MovePicture(PictureMove move, int offset, int pictureHeight, int viewHeight, int line);

class PictureSession {
  public:
    using PickFn = std::function<std::optional<DocPick>(const std::string& title)>;
    PictureSession(AppState& state, Dialogs& dialogs, PickFn pickAnswers)
        : state_(state), dialogs_(dialogs), pickAnswers_(std::move(pickAnswers)) {}

    // Loads the request's documents (every build reloads them) and lays the picture out. nullopt
    // after the message of the failure, with RisStatus "Error".
    std::optional<Picture> Build(const PictureRequest& req, const PictureTarget& target, Canvas& measure);

    // The scanword picture list: built from the picture library when a scanword picture is first
    // drawn in its window (`choose` may untick items; it is given only a non-empty list), decoded
    // with `decode`. Without a decoder no pictures are drawn.
    using DecodeFn = std::function<std::optional<CanvasImage>(const fs::path&)>;
    using ChooseFn = std::function<bool(std::vector<PictScanItem>&, const PictList&)>;
    void SetPictureHooks(DecodeFn decode, ChooseFn choose) {
        decode_ = std::move(decode);
        choose_ = std::move(choose);
    }

    // Words whose definition did not fit its cell in the last scanword picture (Windows-1251).
    const std::vector<std::string>& Unfitted() const { return unfitted_; }

    // The picture window closed: the next crossword picture asks for its answers again.
    void Closed() {
        state_.AnswerChoice.clear();
        lastAnswers_.reset();
        pictures_.clear(); // the picture list lives as long as the window
        picturesChosen_ = false;
    }

  private:
    std::optional<TRisDoc> Load(const DocPick& pick, RisPurpose purpose);
    // Scanword pictures, grids with answers and the empty grid.
    std::optional<Picture> BuildGrids(const PictureRequest& req, const PictureTarget& target, Canvas& measure,
                                      const ScanStyle& style);
    // The answers under a crossword; nullopt after a failure, an empty list when none go under it.
    std::optional<std::vector<TRisDoc>> AnswersUnder(bool printer);
    std::optional<std::vector<TRisDoc>> ListedAnswers();
    void Fail(const std::optional<MsgBoxRequest>& message);

    AppState& state_;
    Dialogs& dialogs_;
    PickFn pickAnswers_;
    std::optional<DocPick> lastAnswers_; // the document AnswerChoice names
    std::vector<std::string> unfitted_;
    std::vector<ScanWordPicture> pictures_;
    bool picturesChosen_ = false;
    DecodeFn decode_;
    ChooseFn choose_;
    // Reads the library and asks which of the document's words get their picture (once per window).
    void ChoosePictures(const TRisDoc& doc, bool printer);
};

} // namespace vez
