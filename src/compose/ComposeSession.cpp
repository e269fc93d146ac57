/*
 * Drives one composition for a window. Open builds slots and word pools from the grid and starts a
 * FillEngine that reports through queue_. Poll drains the queue and Apply turns each report into
 * view_ and phase_ changes. RequestClose asks whether to save, depending on the phase, and may
 * move to FolderChoice, where SelectFolder, NewFolder and Choose pick a folder and save through
 * SaveComposition. Close stops the engine and resets to Idle. Message boxes go through placed_ so
 * placeMessage can position each one.
 */
#include "compose/ComposeSession.h"

#include "compose/SmartSearch.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace vez {

namespace {

const std::string& Title() {
    static const std::string t = ru("Программа \"Вездар\"");
    return t;
}
const std::string& ErrorStatus() {
    static const std::string t = "Error";
    return t;
}

} // namespace

// Centres the box over the window: left 100, width 400 and box 300 give 150. A box past
// screenRight is moved to 20 pixels inside the screen edge, and a negative left becomes 20; the
// top is 20 below the client area.
MsgPos ComposeMsgPosition(int windowLeft, int windowWidth, int clientTop, int boxWidth, int screenRight) {
    MsgPos p;
    p.left = windowLeft + (windowWidth - boxWidth) / 2;
    if (p.left + boxWidth > screenRight) p.left = screenRight - 20 - boxWidth;
    if (p.left < 0) p.left = 20;
    p.top = clientTop + 20;
    return p;
}

// Negative durations are clamped to zero; 3725 s gives "01:02:05". Hours do not wrap, so more than
// 99 hours gives more digits.
std::string LongTimeText(std::chrono::steady_clock::duration d) {
    const long long s = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(d).count());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// Tries sizes from 24 down to 3 and returns the first whose zero fits within cell + 1 pixels; if
// none fits, it returns 2.
int LetterFontSize(int cell, const std::function<int(int size)>& heightOfZero) {
    for (int size = 24; size > 2; --size)
        if (heightOfZero(size) <= cell + 1) return size;
    return 2;
}

// Copies the request so placeMessage can adjust it before the environment's dialogs show it.
int ComposeSession::PlacedDialogs::ShowMsgBox(const MsgBoxRequest& req, std::string* input) {
    MsgBoxRequest placed = req;
    if (session_.placeMessage) session_.placeMessage(placed);
    return session_.env_.dialogs.ShowMsgBox(placed, input);
}

ComposeSession::ComposeSession(ComposeEnv env) : env_(std::move(env)) {}

// Stops and joins the engine so it never outlives the grid and queue it writes to.
ComposeSession::~ComposeSession() {
    StopEngine();
}

std::string ComposeSession::KindWord(const char* cros, const char* scan) const {
    return ru(crossword_ ? cros : scan);
}

int ComposeSession::Ask(std::string text, std::string caption, int buttons, int focus, int icon,
                        std::string* input) {
    return placed_.ShowMsgBox({std::move(text), std::move(caption), buttons, focus, icon}, input);
}

// A session already in use is closed first. A null layout means a crossword.
bool ComposeSession::Open(const TGrat& grat, const TScanLayout* layout) {
    if (phase_ != ComposePhase::Idle) Close();
    BusyScope busy(env_.busy);
    crossword_ = layout == nullptr;
    options_.rule = crossword_ ? env_.crosswordRule : env_.scanwordRule;
    view_ = {};
    view_.status = Title();
    view_.caption = ru("Составление ") + KindWord("кроссворда", "сканворда");
    grat_ = grat;
    if (layout)
        layout_ = *layout;
    else
        layout_.Clear();

    auto fail = [&](const std::string& message) {
        view_.status = ErrorStatus();
        phase_ = ComposePhase::LoadFailed;
        Ask(message, Title(), kBtnOK, kBtnOK, kIconError);
        return false;
    };

    // The size is checked before FindSlots. An exception from FindSlots or BuildCrossings counts
    // as a load failure, like a false result.
    bool built =
        grat_.width >= 1 && grat_.width <= kMaxGridSide && grat_.height >= 1 && grat_.height <= kMaxGridSide;
    try {
        if (built) {
            slots_ = FindSlots(grat_);
            built = BuildCrossings(grat_, slots_);
        }
    } catch (const std::exception&) {
        built = false;
    }
    if (!built) return fail(ru("Ошибка при загрузке решетки !"));

    // Only a crossword uses the main window's progress bar; the scanword builder has its own.
    constexpr int kBarMax = 100;
    if (crossword_) env_.busy.SetProgressMax(kBarMax);
    PoolsResult pools = BuildPools(env_.home, slots_, [&](int len) {
        // The pool builder's current length is scaled onto a 0…100 bar; ProcessEvents keeps the
        // window responsive during the build.
        if (crossword_) env_.busy.SetProgress(kBarMax * len / kMaxWordLen);
        env_.busy.ProcessEvents();
    });
    // A maximum of 0 takes the bar down again.
    if (crossword_) env_.busy.SetProgressMax(0);
    if (!pools.ok()) return fail(pools.error);
    pools_ = std::move(pools.pools);

    view_.shown = grat_;
    view_.gridVisible = true;
    running_ = true;
    phase_ = ComposePhase::Composing;
    // Reports left from an earlier run are dropped before the new engine starts.
    queue_.Drain();
    start_ = env_.now();
    const std::uint64_t seed =
        env_.seed ? *env_.seed
                  : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine_ = std::make_unique<FillEngine>(grat_, slots_, pools_, options_, queue_, seed);
    engine_->Start();
    return true;
}

bool ComposeSession::Poll() {
    const auto reports = queue_.Drain();
    for (const FillReport& r : reports)
        Apply(r);
    // True when any report was applied, so the caller knows to redraw.
    return !reports.empty();
}

void ComposeSession::Apply(const FillReport& r) {
    if (phase_ != ComposePhase::Composing) return; // reports of a run the user already ended
    switch (r.kind) {
    case FillReportKind::LetterPlaced:
        // Letters queued before they were hidden are drawn again from the grid when shown.
        if (options_.showLetters) view_.shown.at(r.x, r.y) = r.letter;
        break;
    case FillReportKind::CellEmptied:
        if (options_.showLetters) view_.shown.at(r.x, r.y) = kEmptyCell;
        break;
    case FillReportKind::Progress:
        view_.progress = r.percent;
        break;
    case FillReportKind::Finished:
        running_ = false;
        elapsed_ = env_.now() - start_;
        phase_ = ComposePhase::Finished;
        view_.progress = 100;
        view_.caption = ru(crossword_ ? "Кроссворд составлен" : "Сканворд составлен");
        env_.sounds.Play("Mobil.wav", BeepKind::Exclamation, PlayMode::Repeat);
        break;
    case FillReportKind::Failed:
        running_ = false;
        phase_ = ComposePhase::Failed;
        view_.status = ErrorStatus();
        view_.caption = ru("Ошибка !");
        view_.redCross = true;
        env_.sounds.Play("Error.wav", BeepKind::Error);
        break;
    case FillReportKind::Unfillable:
        // Proven: no fill exists. Shown like a failure, with the words whose candidates ran out.
        running_ = false;
        phase_ = ComposePhase::Failed;
        view_.status = ErrorStatus();
        view_.caption = ru("Решетка не заполняется");
        view_.redCross = true;
        env_.sounds.Play("Error.wav", BeepKind::Error);
        Ask(ru("Решетку нельзя заполнить словами словаря:\rне хватает слов для ") + DeadSlotsText(slots_, r.slots) +
                ".",
            ru("Решетка не заполняется"), kBtnOK, kBtnOK, kIconError);
        break;
    case FillReportKind::Stopped:
        break;
    }
}

std::string ComposeSession::DirectionCaption() const {
    return options_.backward ? "<-----" : "----->";
}

// Copies every cell of the grid, 1-based, into the view.
void ComposeSession::RedrawLetters() {
    for (int x = 1; x <= grat_.width; ++x)
        for (int y = 1; y <= grat_.height; ++y)
            view_.shown.at(x, y) = grat_.at(x, y);
}

void ComposeSession::ToggleHideLetters() {
    // The grid is read only while the engine is parked (or has ended).
    const bool pause = phase_ == ComposePhase::Composing && engine_;
    if (pause) {
        engine_->Pause();
        engine_->WaitPaused();
    }
    // Reports queued before the pause are applied under the old setting before it flips.
    Poll();
    options_.showLetters = !options_.showLetters;
    if (options_.showLetters) {
        RedrawLetters();
    } else {
        // Only letters (values above kBlockedCell) are blanked; blocked and empty cells stay.
        for (int x = 1; x <= view_.shown.width; ++x)
            for (int y = 1; y <= view_.shown.height; ++y)
                if (static_cast<unsigned char>(view_.shown.at(x, y)) > kBlockedCell)
                    view_.shown.at(x, y) = kEmptyCell;
    }
    if (pause) engine_->Resume();
}

void ComposeSession::StopEngine() {
    if (!engine_) return;
    engine_->Stop();
    // Resume after Stop lets a paused engine reach its stop check, so the join in reset cannot
    // hang.
    engine_->Resume();
    engine_.reset(); // joins: the engine ends at its next check point, leaving the grid consistent
}

// Slots are numbered 1…SlotCount; one empty word means the puzzle is incomplete.
bool ComposeSession::AllSlotsFilled() const {
    for (int n = 1; n <= SlotCount(slots_); ++n)
        if (slots_[n].word.empty()) return false;
    return true;
}

// Decides from the phase whether the window closes, stays, or shows the folder choice.
CloseOutcome ComposeSession::RequestClose() {
    env_.sounds.Stop();
    Poll(); // an end reported meanwhile decides which question is asked
    const std::string kindGen = KindWord("кроссворда", "сканворда");
    switch (phase_) {
    case ComposePhase::Idle:
    case ComposePhase::LoadFailed:
    case ComposePhase::FolderChoice:
        return CloseOutcome::Close;
    case ComposePhase::Failed:
        Ask(ru("Составление ") + kindGen + ru(" прервано."), ru("Ошибка !"), kBtnOK, kBtnOK, kIconError);
        StopEngine();
        return CloseOutcome::Close;
    case ComposePhase::Composing: {
        // The engine is paused while the question is open; Yes saves, No closes without saving,
        // and any other answer resumes the run and keeps the window.
        engine_->Pause();
        const std::string text = ru("Составление ") + kindGen + ru(" не завершено.\r\nВремя составления ") +
                                 LongTimeText(env_.now() - start_) + ru(" сек\r\nСохранить?");
        const int answer = Ask(text, Title(), 12, kBtnCancel, kIconQuestion);
        if (answer == kBtnYes || answer == kBtnNo) {
            StopEngine();
            // Reports queued before the stop are discarded.
            queue_.Drain();
            if (answer == kBtnNo) return CloseOutcome::Close;
            break;
        }
        engine_->Resume();
        return CloseOutcome::Stay;
    }
    case ComposePhase::Finished: {
        const std::string text = ru(crossword_ ? "Кроссворд" : "Сканворд") +
                                 ru(" составлен.\r\nВремя составления ") + LongTimeText(elapsed_) +
                                 ru(" сек\r\nСохранить?");
        // Any answer but Yes closes without saving.
        if (Ask(text, Title(), 10, kBtnNo, kIconQuestion) != kBtnYes) return CloseOutcome::Close;
        StopEngine();
        break;
    }
    }
    phase_ = ComposePhase::FolderChoice;
    view_.gridVisible = false;
    view_.folderChoice = true;
    view_.caption = ru("Выбрать имя ") + kindGen;
    FillFolders();
    return CloseOutcome::FolderChoice;
}

// Selects, in order of preference: the folder named by select if it is listed, the remembered
// index if it is still in range, the first folder, or -1 when there is none.
void ComposeSession::FillFolders(const std::string& select) {
    view_.folders = LibraryFolders(env_.home, crossword_ ? "Cros" : "Scan");
    const int count = static_cast<int>(view_.folders.size());
    view_.selected = count == 0                                            ? -1
                     : rememberedFolder_ >= 0 && rememberedFolder_ < count ? rememberedFolder_
                                                                           : 0;
    if (!select.empty()) {
        auto it = std::find(view_.folders.begin(), view_.folders.end(), select);
        if (it != view_.folders.end()) view_.selected = static_cast<int>(it - view_.folders.begin());
    }
}

// Out-of-range indexes are ignored; a valid one is remembered for the next folder list.
void ComposeSession::SelectFolder(int index) {
    if (index < 0 || index >= static_cast<int>(view_.folders.size())) return;
    view_.selected = index;
    rememberedFolder_ = index;
}

// Saves into the selected folder. It returns false, keeping the folder choice, when nothing is
// selected, the folder is full or it is busy. Otherwise it closes the session and returns true,
// whether or not the write succeeded.
bool ComposeSession::Choose() {
    if (phase_ != ComposePhase::FolderChoice || view_.selected < 0 ||
        view_.selected >= static_cast<int>(view_.folders.size()))
        return false;
    DocToWrite doc;
    doc.kind = crossword_ ? "Cros" : "Scan";
    doc.folder = view_.folders[view_.selected];
    doc.grat = grat_;
    doc.slots = slots_;
    // A run stopped just after its last word is still a complete puzzle.
    doc.finished = !running_ || AllSlotsFilled();
    doc.layout = layout_;
    doc.deletedEntries = env_.deletedEntries;
    view_.status = doc.folder;
    const SaveResult res = SaveComposition(env_.home, placed_, doc);
    // A full folder or one kept busy by another writer: the composition stays for another try.
    if (res.outcome == SaveOutcome::FolderFull || res.outcome == SaveOutcome::Busy) return false;
    if (res.outcome == SaveOutcome::Written) {
        lastDoc_ = res.path;
        // The status shows the document's path relative to the program folder.
        view_.status = PathToName(fs::relative(res.path, env_.home));
        if (env_.onDocumentWritten) env_.onDocumentWritten(doc.folder);
    }
    Close();
    return true;
}

void ComposeSession::NewFolder() {
    if (phase_ != ComposePhase::FolderChoice) return;
    std::string name;
    if (Ask(ru("Ввести новое имя папки"), ru("Создание новой папки"), 14, kFocusInput, kIconNone, &name) !=
            kBtnOK ||
        name.empty())
        return;
    if (auto made = CreateLibraryFolder(env_.home, placed_, crossword_ ? "Cros" : "Scan", name))
        FillFolders(*made);
}

// Stops the engine first so it cannot write to the grid while it is being cleared, then resets
// every part of the session to Idle.
void ComposeSession::Close() {
    StopEngine();
    queue_.Drain();
    for (auto& col : grat_.cells)
        col.fill(0);
    grat_.width = grat_.height = 0;
    layout_.Clear();
    slots_.clear();
    pools_ = TWordPool{};
    env_.deletedEntries.clear();
    running_ = false;
    view_ = {};
    phase_ = ComposePhase::Idle;
}

} // namespace vez
