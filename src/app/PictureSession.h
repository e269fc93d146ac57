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

// "Crosword", "Answers", "Lettice".
const char* PictureFileBase(PictureKind kind);
// The picture file of the program folder, with the extension of FormatRis.
fs::path PictureFilePath(const fs::path& home, const Settings& settings, PictureKind kind);
// "Рисунок кроссворда не сохранен !" and the others, caption " Ошибка !".
MsgBoxRequest PictureNotSavedMessage(PictureKind kind);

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

    // The picture window closed: the next crossword picture asks for its answers again.
    void Closed() {
        state_.AnswerChoice.clear();
        lastAnswers_.reset();
    }

  private:
    std::optional<TRisDoc> Load(const DocPick& pick, RisPurpose purpose);
    // The answers under a crossword; nullopt after a failure, an empty list when none go under it.
    std::optional<std::vector<TRisDoc>> AnswersUnder(bool printer);
    std::optional<std::vector<TRisDoc>> ListedAnswers();
    void Fail(const std::optional<MsgBoxRequest>& message);

    AppState& state_;
    Dialogs& dialogs_;
    PickFn pickAnswers_;
    std::optional<DocPick> lastAnswers_; // the document AnswerChoice names
};

} // namespace vez
