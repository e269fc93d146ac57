#include "app/PictureSession.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdio>

namespace vez {
namespace {

constexpr const char* kAnswersNone = "N";
constexpr const char* kAnswersListed = "Yes";

std::string DocName(const DocPick& pick) {
    return pick.folder + '\\' + pick.fileName;
}

} // namespace

const char* PictureFileBase(PictureKind kind, bool scan) {
    switch (kind) {
    case PictureKind::Cros:
        return scan ? "Scanword" : "Crosword";
    case PictureKind::Answers:
        return scan ? "AnswScan" : "Answers";
    case PictureKind::GratAnswers:
        return scan ? "AnswScan" : "Lettice";
    default:
        return "Lettice";
    }
}

fs::path PictureFilePath(const fs::path& home, const Settings& settings, PictureKind kind, bool scan) {
    return home / (std::string(PictureFileBase(kind, scan)) + '.' + LowerCase(settings.FormatRis));
}

MsgBoxRequest PictureNotSavedMessage(PictureKind kind, bool scan) {
    const char* text = kind == PictureKind::Cros ? (scan ? "Рисунок сканворда не сохранен !" : "Рисунок кроссворда не сохранен !")
                       : kind == PictureKind::Answers || (scan && kind == PictureKind::GratAnswers)
                           ? "Рисунок ответов не сохранен !"
                           : "Рисунок решетки не сохранен !";
    return {ru(text), ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn};
}

EmptyGridSource EmptyGridSourceOf(const ComposeGrid& grid) {
    EmptyGridSource src;
    src.shape.width = std::clamp(grid.grat.width, 0, kGratSize - 2);
    src.shape.height = std::clamp(grid.grat.height, 0, kGratSize - 2);
    for (int x = 1; x <= src.shape.width; ++x)
        for (int y = 1; y <= src.shape.height; ++y) src.shape.letter[x][y] = grid.grat.at(x, y) == kEmptyCell;
    // "C R*N": column, space, row, '*', storage number.
    int c = 0, r = 0, n = 0;
    if (std::sscanf(grid.source.c_str(), "%d %d*%d", &c, &r, &n) == 3) {
        src.col = c;
        src.row = r;
        src.store = n;
    }
    return src;
}

int ClampPictureOffset(int offset, int pictureHeight, int viewHeight) {
    return std::clamp(offset, 0, std::max(0, pictureHeight - viewHeight));
}

int MovePicture(PictureMove move, int offset, int pictureHeight, int viewHeight, int line) {
    const int page = std::max(1, viewHeight - line);
    switch (move) {
    case PictureMove::Home:
        offset = 0;
        break;
    case PictureMove::End:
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
    if (message) dialogs_.ShowMsgBox(*message);
    state_.RisStatus = kRisError;
}

std::optional<TRisDoc> PictureSession::Load(const DocPick& pick, RisPurpose purpose) {
    RisLoadResult r = LoadRisDocFile(pick.path, state_.CrosKind, DocName(pick), purpose);
    if (!r.doc) {
        Fail(r.message);
        return std::nullopt;
    }
    return std::move(r.doc);
}

std::optional<std::vector<TRisDoc>> PictureSession::ListedAnswers() {
    std::vector<TRisDoc> docs;
    for (const std::string& entry : state_.answers.entries) {
        auto d = Load(AnswersEntryDoc(state_.programFolder, state_.CrosKind, entry), RisPurpose::Answers);
        if (!d) return std::nullopt;
        docs.push_back(std::move(*d));
    }
    return docs;
}

std::optional<std::vector<TRisDoc>> PictureSession::AnswersUnder(bool printer) {
    const Settings& s = state_.settings;
    if (!(printer ? s.TextAnswerUnderPrint : s.TextAnswerUnderRis)) return std::vector<TRisDoc>{};
    state_.answers.KeepForMode(state_.CrosKind);
    if (!state_.answers.entries.empty()) {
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
            pick = pickAnswers_ ? pickAnswers_(title) : std::nullopt;
            state_.AnswerChoice = pick ? DocName(*pick) : std::string(kAnswersNone);
            lastAnswers_ = pick;
        } else if (state_.AnswerChoice != kAnswersNone && state_.AnswerChoice != kAnswersListed) {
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
    unfitted_.clear();
    const TRisOutput output = target.printer ? TRisOutput::roPrinter : TRisOutput::roBitmap;
    if (req.kind == PictureKind::Lettice || req.kind == PictureKind::GratAnswers || !state_.IsCros())
        return BuildGrids(req, target, measure, MakeScanStyle(state_.settings, output, target.dpi));
    const RisStyle style = MakeRisStyle(state_.settings, output, target.dpi);
    PictureJob job;
    job.width = target.width;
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
        job.answersUnder = !answers->empty();
        job.answerDocs = std::move(*answers);
        out = BuildCrosPicture(*doc, style, job, measure);
    } else if (req.kind == PictureKind::Answers) {
        std::optional<std::vector<TRisDoc>> docs;
        if (req.doc) {
            auto d = Load(*req.doc, RisPurpose::Answers);
            if (d) docs = std::vector<TRisDoc>{std::move(*d)};
        } else {
            docs = ListedAnswers();
        }
        if (!docs) return std::nullopt;
        job.crossword = false;
        out = BuildAnswersPicture(*docs, style, job, measure);
    } else {
        Fail(std::nullopt);
        return std::nullopt;
    }
    if (!out.picture) {
        Fail(out.failure);
        return std::nullopt;
    }
    return std::move(out.picture);
}

std::optional<Picture> PictureSession::BuildGrids(const PictureRequest& req, const PictureTarget& target,
                                                  Canvas& measure, const ScanStyle& style) {
    ScanJob job;
    job.width = target.width;
    job.pageHeight = target.printer ? target.pageHeight : 0;
    const bool scan = !state_.IsCros();
    auto documents = [&](RisPurpose purpose) -> std::optional<std::vector<TRisDoc>> {
        if (req.doc) {
            auto d = Load(*req.doc, purpose);
            if (!d) return std::nullopt;
            return std::vector<TRisDoc>{std::move(*d)};
        }
        return ListedAnswers();
    };
    ScanPictureOutcome out;
    if (req.kind == PictureKind::Lettice) {
        if (!req.grid) {
            Fail(std::nullopt);
            return std::nullopt;
        }
        out = BuildEmptyGridPicture(EmptyGridSourceOf(*req.grid), style, job, measure);
    } else if (req.kind == PictureKind::GratAnswers) {
        auto docs = documents(RisPurpose::Lettice);
        if (!docs) return std::nullopt;
        out = scan ? BuildScanAnswersPicture(*docs, style, job, measure) : BuildLetticePicture(*docs, style, job, measure);
    } else if (req.kind == PictureKind::Answers) {
        auto docs = documents(RisPurpose::Answers);
        if (!docs) return std::nullopt;
        job.textAnswers = true;
        out = BuildScanAnswersPicture(*docs, style, job, measure);
    } else {
        if (!req.doc) {
            Fail(std::nullopt);
            return std::nullopt;
        }
        auto doc = Load(*req.doc, RisPurpose::CrosPicture);
        if (!doc) return std::nullopt;
        const bool text = style.textAnswersUnder, grid = style.gridAnswersUnder;
        if (text || grid) {
            // The answers under a scanword are its own unless the answers list names others.
            state_.answers.KeepForMode(state_.CrosKind);
            if (!state_.answers.entries.empty()) {
                auto listed = ListedAnswers();
                if (!listed) return std::nullopt;
                job.answerDocs = std::move(*listed);
            } else job.answerDocs = {*doc};
            job.textAnswers = text;
            job.gridAnswers = grid;
        }
        ChoosePictures(*doc, target.printer);
        job.pictures = pictures_;
        out = BuildScanPicture(*doc, style, job, measure);
        unfitted_ = out.unfitted;
    }
    if (!out.picture) {
        Fail(out.failure);
        return std::nullopt;
    }
    return std::move(out.picture);
}

void PictureSession::ChoosePictures(const TRisDoc& doc, bool printer) {
    // The screen asks once per window (a rebuild after a width change keeps the choice); every
    // printout asks again.
    if (!decode_ || (picturesChosen_ && !printer)) return;
    picturesChosen_ = true;
    pictures_.clear();
    const PictList library = ReadPictureList(state_.programFolder);
    if (library.entries.empty()) return;
    std::vector<std::string> words;
    for (int n = 1; n <= doc.WordCount(); ++n) {
        const TRisWord& w = doc.words[static_cast<std::size_t>(n)];
        if (w.hCol) words.push_back(w.hLetters);
        if (w.vCol) words.push_back(w.vLetters);
    }
    std::vector<PictScanItem> items = BuildScanPictureList(words, library);
    if (items.empty()) return;
    if (choose_ && !choose_(items, library)) {
        for (auto& i : items) i.ticked = false;
    }
    for (const PictScanItem& i : items) {
        ScanWordPicture p;
        p.word = i.word;
        p.ticked = i.ticked;
        if (i.ticked && i.entry) {
            if (auto img = decode_(i.entry->path)) p.image = std::move(*img);
        }
        pictures_.push_back(std::move(p));
    }
}

} // namespace vez
