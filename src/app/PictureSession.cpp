/*
 * Builds the picture or printout that a PictureRequest asks for. Build makes the style from the
 * settings and target and loads documents through Load. For a crossword it gathers the answers
 * drawn under it through AnswersUnder, then calls the crossword or answers builder. Every failure
 * goes through Fail, which sets AppState::RisStatus to the error text that MainLogic::OnShownAgain
 * reports. Helper functions give the picture file path and clamp the scroll offset.
 */
#include "app/PictureSession.h"

#include "platform/Text.h"

#include <algorithm>

namespace vez {
namespace {

// AnswerChoice values meaning "no answers under the picture" and "the answers list", beside a
// FOLDER\file name.
constexpr const char* kAnswersNone = "N";
constexpr const char* kAnswersListed = "Yes";

std::string DocName(const DocPick& pick) {
    // The FOLDER\file form stored in AnswerChoice and passed to the loader as the document's name.
    return pick.folder + '\\' + pick.fileName;
}

} // namespace

const char* PictureFileBase(PictureKind kind) {
    switch (kind) {
    case PictureKind::Cros:
        return "Crosword";
    case PictureKind::Answers:
        return "Answers";
    // Every other kind, GratAnswers included, uses the empty-grid base name.
    default:
        return "Lettice";
    }
}

fs::path PictureFilePath(const fs::path& home, const Settings& settings, PictureKind kind) {
    // With FormatRis "BMP", the crossword picture becomes home/Crosword.bmp.
    return home / (std::string(PictureFileBase(kind)) + '.' + LowerCase(settings.FormatRis));
}

MsgBoxRequest PictureNotSavedMessage(PictureKind kind) {
    const char* text = kind == PictureKind::Cros ? "Рисунок кроссворда не сохранен !"
                       : kind == PictureKind::Answers ? "Рисунок ответов не сохранен !"
                                                      : "Рисунок решетки не сохранен !";
    return {ru(text), ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn};
}

int ClampPictureOffset(int offset, int pictureHeight, int viewHeight) {
    // When the picture is no taller than the view, the upper bound is 0 and the offset is forced
    // to 0. A picture of 1000 in a view of 300 keeps the offset within 0 … 700.
    return std::clamp(offset, 0, std::max(0, pictureHeight - viewHeight));
}

int MovePicture(PictureMove move, int offset, int pictureHeight, int viewHeight, int line) {
    // A page is the view less one line, at least 1. A view of 300 with lines of 20 scrolls 280.
    const int page = std::max(1, viewHeight - line);
    switch (move) {
    case PictureMove::Home:
        offset = 0;
        break;
    case PictureMove::End:
        // Clamped below to pictureHeight − viewHeight, the last full view.
        offset = pictureHeight;
        break;
    case PictureMove::PageUp:
        offset -= page;
        break;
    case PictureMove::PageDown:
        offset += page;
        break;
    case PictureMove::LineUp:
        offset -= line;
        break;
    case PictureMove::LineDown:
        offset += line;
        break;
    }
    return ClampPictureOffset(offset, pictureHeight, viewHeight);
}

void PictureSession::Fail(const std::optional<MsgBoxRequest>& message) {
    // A failure without a message only sets the status.
    if (message) dialogs_.ShowMsgBox(*message);
    state_.RisStatus = kRisError;
}

std::optional<TRisDoc> PictureSession::Load(const DocPick& pick, RisPurpose purpose) {
    RisLoadResult r = LoadRisDocFile(pick.path, state_.CrosKind, DocName(pick), purpose);
    if (!r.doc) {
        // The loader's message may be absent, in which case only the status is set.
        Fail(r.message);
        return std::nullopt;
    }
    return std::move(r.doc);
}

std::optional<std::vector<TRisDoc>> PictureSession::ListedAnswers() {
    std::vector<TRisDoc> docs;
    for (const std::string& entry : state_.answers.entries) {
        auto d = Load(AnswersEntryDoc(state_.programFolder, state_.CrosKind, entry), RisPurpose::Answers);
        // The first entry that fails to load ends the whole list, and the documents loaded before
        // it are dropped. An empty list gives an empty vector, not a failure.
        if (!d) return std::nullopt;
        docs.push_back(std::move(*d));
    }
    return docs;
}

std::optional<std::vector<TRisDoc>> PictureSession::AnswersUnder(bool printer) {
    const Settings& s = state_.settings;
    // Convention: an empty vector means nothing is drawn under the picture, and nullopt means a
    // failure that is already reported. With the setting off, no answers are drawn.
    if (!(printer ? s.TextAnswerUnderPrint : s.TextAnswerUnderRis)) return std::vector<TRisDoc>{};
    state_.answers.KeepForMode(state_.CrosKind);
    if (!state_.answers.entries.empty()) {
        // Only the screen records the choice; a printout leaves AnswerChoice as it was.
        if (!printer) state_.AnswerChoice = kAnswersListed;
        return ListedAnswers();
    }
    std::optional<DocPick> pick;
    const std::string title = ru("Выбрать ответы под ") + ru(state_.IsCros() ? "кроссвордом" : "сканвордом");
    if (printer) {
        // A printout asks every time; the answer is used at once.
        if (pickAnswers_) pick = pickAnswers_(title);
    } else {
        // The screen asks once per picture; a rebuild after a width change reuses the answer.
        if (state_.AnswerChoice.empty()) {
            // Without a picker hook the choice becomes "none".
            pick = pickAnswers_ ? pickAnswers_(title) : std::nullopt;
            state_.AnswerChoice = pick ? DocName(*pick) : std::string(kAnswersNone);
            lastAnswers_ = pick;
        } else if (state_.AnswerChoice != kAnswersNone && state_.AnswerChoice != kAnswersListed) {
            // A "Yes" choice whose list is now empty leaves pick unset, so no answers are drawn.
            pick = lastAnswers_;
        }
    }
    if (!pick) return std::vector<TRisDoc>{};
    auto d = Load(*pick, RisPurpose::Answers);
    if (!d) return std::nullopt;
    return std::vector<TRisDoc>{std::move(*d)};
}

std::optional<Picture> PictureSession::Build(const PictureRequest& req, const PictureTarget& target,
                                             Canvas& measure) {
    const RisStyle style = MakeRisStyle(
        state_.settings, target.printer ? TRisOutput::roPrinter : TRisOutput::roBitmap, target.dpi);
    PictureJob job;
    job.width = target.width;
    // A page height of 0 for a bitmap picture.
    job.pageHeight = target.printer ? target.pageHeight : 0;
    PictureOutcome out;
    if (req.kind == PictureKind::Cros) {
        std::optional<TRisDoc> doc;
        if (req.doc)
            doc = Load(*req.doc, RisPurpose::CrosPicture);
        else
            Fail(std::nullopt);
        if (!doc) return std::nullopt;
        auto answers = AnswersUnder(target.printer);
        if (!answers) return std::nullopt;
        // The builder is told to draw answers only when at least one answers document was loaded.
        job.answersUnder = !answers->empty();
        job.answerDocs = std::move(*answers);
        out = BuildCrosPicture(*doc, style, job, measure);
    } else if (req.kind == PictureKind::Answers) {
        std::optional<std::vector<TRisDoc>> docs;
        if (req.doc) {
            auto d = Load(*req.doc, RisPurpose::Answers);
            // A load failure leaves docs unset, and the message was already shown by Load.
            if (d) docs = std::vector<TRisDoc>{std::move(*d)};
        } else {
            docs = ListedAnswers();
        }
        if (!docs) return std::nullopt;
        job.crossword = false;
        out = BuildAnswersPicture(*docs, style, job, measure);
    } else {
        // Other kinds fail silently, matching PictureAvailable, which offers only the crossword
        // and its answers.
        Fail(std::nullopt);
        return std::nullopt;
    }
    if (!out.picture) {
        // The builder's failure message, if any, is shown before the status is set.
        Fail(out.failure);
        return std::nullopt;
    }
    return std::move(out.picture);
}

} // namespace vez
