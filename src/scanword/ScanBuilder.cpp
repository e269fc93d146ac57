/*
 * Runs the scanword layout builder on the caller's thread. A press of the build command makes
 * either a ScanGenerator or, under the smart method, a ScanSmartGenerator; Run then drives its
 * passes, calling `pump` so window events can stop it. Finish copies the finished layout, marks
 * its word cells, fills the status texts and offers the hand-over to composition. `generation_` is
 * raised by every start and stop, so a Run can tell when its generator was dropped or replaced
 * during a pump. Size changes, exclusion toggles and area changes all go through ClearLayout,
 * which also rebuilds the empty grid shown while no layout exists.
 */
#include "scanword/ScanBuilder.h"

#include "settings/Config.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdio>

namespace vez {

namespace {
// Message boxes of the builder carry the program title after a blank.
std::string Caption() { return ru(" Программа \"Вездар\""); }
} // namespace

// A letter cell (as IsScanLetter judges it) gets bit 1 when a neighbour to its left or right is a
// letter, and bit 2 when one above or below is. Indices 0 and width + 1 (height + 1) are read, so
// the cells must have a frame around the grid.
void MarkWordCells(TScanLayout& l) {
    for (int y = 1; y <= l.height; ++y)
        for (int x = 1; x <= l.width; ++x) {
            std::uint8_t& c = l.cells[x][y];
            if (!IsScanLetter(c)) continue;
            if (IsScanLetter(l.cells[x - 1][y]) || IsScanLetter(l.cells[x + 1][y])) c |= 1;
            if (IsScanLetter(l.cells[x][y - 1]) || IsScanLetter(l.cells[x][y + 1])) c |= 2;
        }
}

std::string FormatElapsed(double seconds) {
    // Negative durations show as zero. For example, 3725.9 s truncates to 3725, giving "1:02:05".
    const long long t = static_cast<long long>(std::max(0.0, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
    return buf;
}

ScanBuilder::ScanBuilder(Settings& settings, ScanOperSettings& oper) : settings_(settings), oper_(oper) {
    ResetEmpty();
}

ScanBuilder::~ScanBuilder() = default;

void ScanBuilder::ResetEmpty() {
    // Excluded cells show as outside and all others as 0. This runs after every change of size or
    // exclusions, so the empty drawing matches them.
    empty_.Clear();
    empty_.width = width_;
    empty_.height = height_;
    for (int x = 1; x <= width_; ++x)
        for (int y = 1; y <= height_; ++y) empty_.cells[x][y] = excluded_[x][y] ? kScanOutside : 0;
}

const TScanLayout& ScanBuilder::display() const {
    // A running generator's layout wins, then the finished layout, then the empty grid.
    if (gen_) return gen_->layout();
    if (smart_) return smart_->layout();
    return layoutReady_ ? layout_ : empty_;
}

int ScanBuilder::currentBlock() const { return gen_ ? gen_->currentBlock() : 0; }
const ScanBlocks* ScanBuilder::blocks() const { return gen_ ? &gen_->blocks() : nullptr; }
std::uint64_t ScanBuilder::passes() const { return gen_ ? gen_->passes() : smart_ ? smart_->passes() : 0; }

void ScanBuilder::StopGeneration() {
    // Raising the counter lets a Run still looping, re-entered from `pump`, see that its
    // generation ended.
    gen_.reset();
    smart_.reset();
    ++generation_;
}

void ScanBuilder::ClearLayout(State next) {
    if (gen_ || smart_) StopGeneration();
    layoutReady_ = false;
    composeOffered_ = false;
    layout_.Clear();
    statusTime_.clear();
    statusWords_.clear();
    state_ = next;
    ResetEmpty();
}

bool ScanBuilder::SetWidth(int w) {
    // A value past the limits clamps, and if it clamps to the current size nothing changes and
    // false is returned.
    w = std::clamp(w, kScanMinSide, kScanMaxSide);
    if (w == width_) return false;
    width_ = w;
    excluded_ = {};
    ClearLayout(kCleared);
    return true;
}

bool ScanBuilder::SetHeight(int h) {
    h = std::clamp(h, kScanMinSide, kScanMaxSide);
    if (h == height_) return false;
    height_ = h;
    excluded_ = {};
    ClearLayout(kCleared);
    return true;
}

bool ScanBuilder::SizeKey(SizeField field, ArrowKey key) {
    // For example, Down in the width field calls SetWidth(width_ - 1).
    const int step = key == ArrowKey::Up || key == ArrowKey::Right ? 1 : -1;
    return field == SizeField::Width ? SetWidth(width_ + step) : SetHeight(height_ + step);
}

bool ScanBuilder::ToggleExcluded(int x, int y) {
    if (state_ == kBuilding || x < 1 || x > width_ || y < 1 || y > height_) return false;
    excluded_[x][y] ^= 1;
    ClearLayout(kCleared);
    return true;
}

CellPos ScanBuilder::CellAt(int px, int py, int cellSize) const {
    if (cellSize <= 0 || px < 0 || py < 0) return {0, 0};
    // With cellSize 24, px 50 gives column 50 / 24 + 1 = 3.
    const int x = px / cellSize + 1, y = py / cellSize + 1;
    if (x > width_ || y > height_) return {0, 0};
    return {x, y};
}

void ScanBuilder::AreaChanged() { ClearLayout(kCleared); }

bool ScanBuilder::PressBuild(std::uint64_t seed) {
    // A second press stops the generation and leaves the builder idle with no layout.
    if (state_ == kBuilding) {
        ClearLayout(kIdle);
        return false;
    }
    oper_.ClearLengths();
    ClearLayout(kBuilding);
    start_ = Clock::now();
    statusTime_ = FormatElapsed(0);
    if (ScanOperSettings::method(settings_) == ScanOperSettings::kSmartMethod)
        smart_ = std::make_unique<ScanSmartGenerator>(width_, height_, excluded_, oper_.Options(settings_), seed);
    else
        gen_ = std::make_unique<ScanGenerator>(width_, height_, excluded_, oper_.Options(settings_), seed);
    ++generation_;
    return true;
}

ScanBuilder::RunEnd ScanBuilder::Run(Dialogs& dialogs, const std::function<void()>& pump, Clock::duration pumpEvery) {
    // The generation this Run serves; a stop or restart from `pump` changes `generation_` and ends
    // the loop.
    const std::uint64_t mine = generation_;
    try {
        Clock::time_point lastPump = Clock::now();
        while ((gen_ || smart_) && state_ == kBuilding && generation_ == mine) {
            bool done = false;
            if (gen_) {
                ScanGenerator& g = *gen_;
                // The plain generator's passes are cheap, so 256 run between clock readings.
                for (int i = 0; i < 256 && !done; ++i) done = g.Pass();
            } else {
                // A pass of the repair search is a few moves over the whole grid: far fewer per
                // clock reading.
                if (smart_->failed()) {
                    NoLayout(dialogs);
                    return RunEnd::NoLayout;
                }
                done = smart_->Pass();
            }
            if (done) {
                Finish();
                return RunEnd::Complete;
            }
            if (Clock::now() - lastPump >= pumpEvery) {
                pump();
                lastPump = Clock::now();
            }
        }
        return RunEnd::Stopped;
    } catch (const std::exception&) {
        // A failure after this generation was replaced belongs to a discarded generator and is not
        // reported.
        if (generation_ == mine) Fail(dialogs);
        return RunEnd::Failed;
    }
}

std::string ScanBuilder::RunningTime() const {
    if (state_ != kBuilding) return statusTime_;
    return FormatElapsed(std::chrono::duration<double>(Clock::now() - start_).count());
}

void ScanBuilder::NoLayout(Dialogs& dialogs) {
    // The status is read first, because ClearLayout destroys `smart_`.
    const bool impossible = smart_->status() == ScanSmartGenerator::Status::Impossible;
    ClearLayout(kIdle);
    dialogs.Show(impossible ? ru("При заданных ограничениях на число коротких слов решетку такого размера составить нельзя.")
                            : ru("Решетка с заданными ограничениями не найдена. Ослабьте ограничения или измените размер."),
                 Caption(), kBtnOK, kBtnOK, kIconWarn);
}

void ScanBuilder::Finish() {
    // Layout, counts and passes are all read before StopGeneration destroys the generator.
    layout_ = gen_ ? gen_->layout() : smart_->layout();
    MarkWordCells(layout_);
    const ScanWordCounts counts = gen_ ? gen_->counts() : smart_->counts();
    lastPasses_ = gen_ ? gen_->passes() : smart_->passes();
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    StopGeneration();
    layoutReady_ = true;
    statusTime_ = ru("Время ") + FormatElapsed(seconds);
    statusWords_ = ru("Слов ") + std::to_string(counts.words) + " = " + std::to_string(counts.horizontal) + " + " +
                   std::to_string(counts.vertical);
    // Offered only when the compose window is not already open; SetComposeOpen offers it again on
    // closing.
    composeOffered_ = !composeOpen_;
    oper_.SetLengths(counts);
    state_ = kIdle;
}

void ScanBuilder::SetComposeOpen(bool open) {
    composeOpen_ = open;
    composeOffered_ = !open && layoutReady_ && state_ != kBuilding;
}

std::optional<ScanHandOver> ScanBuilder::HandOver() {
    // One hand-over per finished layout: the offer is withdrawn before returning.
    if (!composeOffered_ || !layoutReady_) return std::nullopt;
    composeOffered_ = false;
    return ScanHandOver{GratFromScan(layout_), layout_};
}

bool ScanBuilder::RequestClose(Dialogs& dialogs) {
    if (state_ == kBuilding &&
        dialogs.Show(ru("Остановить процесс составления и закрыть окно ?"), Caption(), 11, kBtnCancel,
                     kIconQuestion) != kBtnYes)
        return false;
    // Closing also forgets the excluded cells and the lengths shown in the operation settings.
    excluded_ = {};
    ClearLayout(kIdle);
    oper_.ClearLengths();
    return true;
}

void ScanBuilder::Fail(Dialogs& dialogs) {
    ClearLayout(kIdle);
    dialogs.Show(ru("Ошибка составления решетки сканворда."), Caption(), kBtnOK, kBtnOK, kIconError);
}

void ScanBuilder::Activated(std::uint8_t& windowCode) {
    // The scan code itself is never stored as the previous code, so a repeated activation still
    // restores the earlier window's code.
    if (windowCode != kScanWindowCode) previousCode_ = windowCode;
    windowCode = kScanWindowCode;
}

void ScanBuilder::Deactivated(std::uint8_t& windowCode) {
    if (windowCode == kScanWindowCode) windowCode = previousCode_;
}

} // namespace vez
