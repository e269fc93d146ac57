/*
 * Backs a storage browser window that works on numbered bitmap files. Each file holds a square of
 * cells, and each cell can hold one grid shape. The browser keeps the current storage number, the
 * selected cell, the picture of that storage in memory, and a dirty flag that says the picture
 * still needs writing. It also keeps a one-shape cut buffer and two thumbnails. Open resets this
 * state for a purpose. The key, click and menu methods then edit the picture, writing it back at
 * once or before the storage changes. Close writes anything pending and builds a result whose
 * content depends on the purpose. The chosen storage number is kept in the settings and in the ini
 * file.
 */
#include "grids/StoreBrowser.h"

#include "grids/OldStoreConversion.h"
#include "platform/Text.h"

#include <algorithm>
#include <system_error>

namespace vez {

namespace {

// Buttons codes of the message box.
constexpr int kYesCancel = 11;
// Only the button-set codes used here are named. The answers are compared with kBtnOK and kBtnYes.
constexpr int kOkCancel = 14;

std::string Num(long long v) {
    return std::to_string(v);
}

const std::string& ZeroSizeText() {
    // After a cut or a clear the status shows this fixed text (with a Latin x).
    static const std::string s = ru("Размер решетки 0 x 0");
    return s;
}

// The number of a storage file name "GratCROS<N>.bmp" as StorePath writes it; nullopt for any
// other name (a copy such as GratCROS7.bak.bmp or GratCROS07.bmp is not storage 7).
std::optional<int> StorageNumberOf(const std::string& name) {
    // The size check guarantees at least one digit between head and tail, so digits[0] below
    // always exists.
    static const std::string head = "GratCROS", tail = ".bmp";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Nine digits at most keep std::stoi inside int range, since 999999999 is below 2^31 - 1. A
    // leading zero marks a name that StorePath would not write.
    if (digits.size() > 9 || digits[0] == '0') return std::nullopt;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return std::nullopt;
    return std::stoi(digits);
}

// Numbers of the storage files in CROS; nullopt when the folder cannot be listed.
std::optional<std::vector<int>> ListStorageNumbers(const fs::path& home) {
    std::error_code ec;
    std::vector<int> out;
    const fs::path dir = home / "CROS";
    // A folder that is simply absent yields an empty list. An error while checking for it yields
    // nullopt.
    if (!fs::exists(dir, ec)) return ec ? std::nullopt : std::optional(out);
    fs::directory_iterator it(dir, ec), end;
    if (ec) return std::nullopt;
    // An error part way through the listing gives nullopt rather than a partial list, so callers
    // never act on an incomplete set of numbers.
    for (; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        if (auto n = StorageNumberOf(it->path().filename().string())) out.push_back(*n);
    }
    if (ec) return std::nullopt;
    return out;
}

// Text of an entry up to the first blank: the signature.
std::string_view SignatureOf(std::string_view entry) {
    // An entry without a blank gives npos from find, and substr then returns the whole entry.
    return entry.substr(0, entry.find(' '));
}

} // namespace

// Maps a purpose code to a purpose. Any code not listed gives nullopt.
std::optional<StorePurpose> StorePurposeFromCode(int code) {
    switch (code) {
    case 12:
        return StorePurpose::Compose;
    case 72:
        return StorePurpose::Save;
    case 73:
        return StorePurpose::Correction;
    case 88:
        return StorePurpose::Picture;
    case 98:
        return StorePurpose::Print;
    default:
        return std::nullopt;
    }
}

std::string StorePurposeCaption(StorePurpose p) {
    switch (p) {
    case StorePurpose::Compose:
        return ru("Выбрать ячейку для составления кроссворда");
    case StorePurpose::Save:
        return ru("Выбрать ячейку для записи решетки");
    case StorePurpose::Correction:
        return ru("Выбрать ячейку для коррекции решетки");
    case StorePurpose::Picture:
        return ru("Выбрать решетку для рисунка");
    case StorePurpose::Print:
        return ru("Выбрать решетку для печати");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// Marks every square in kCellSquares x kCellSquares as letter or blocked. Blocked squares on the
// border of the width x height shape become outside. Outside then spreads into every blocked
// square connected to the border through blocked squares. Blocked squares enclosed by letters stay
// blocked; for example, the centre of a 3x3 shape with letters all around it.
EmptyGridMap MakeEmptyGridMap(const TGratShape& shape) {
    EmptyGridMap m{};
    for (int i = 1; i <= kCellSquares; ++i)
        for (int j = 1; j <= kCellSquares; ++j)
            m[i][j] = shape.letter[i][j] ? kMapLetter : kMapBlocked;
    const int w = shape.width, h = shape.height;
    auto edge = [&](int i, int j) {
        if (m[i][j] == kMapBlocked) m[i][j] = kMapOutside;
    };
    for (int i = 1; i <= w; ++i) {
        edge(i, 1);
        // The guard keeps a zero height from touching row 0.
        if (h >= 1) edge(i, h);
    }
    for (int j = 1; j <= h; ++j) {
        edge(1, j);
        if (w >= 1) edge(w, j);
    }
    // Outside spreads inwards through blocked squares until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 2; j <= h - 1; ++j)
            for (int i = 2; i <= w - 1; ++i)
                if (m[i][j] == kMapBlocked && (m[i - 1][j] == kMapOutside || m[i + 1][j] == kMapOutside ||
                                               m[i][j - 1] == kMapOutside || m[i][j + 1] == kMapOutside)) {
                    m[i][j] = kMapOutside;
                    changed = true;
                }
    }
    return m;
}

// Adds j*j*i*i + i for each letter square, using 64-bit arithmetic for the products. A single
// letter at i = 1, j = 2 gives 4 + 1 = 5. The sum depends on position, so the same pattern placed
// elsewhere gives a different value. An empty shape gives 0.
std::int64_t ShapeSignature(const TGratShape& shape) {
    std::int64_t s = 0;
    for (std::int64_t i = 1; i <= kCellSquares; ++i)
        for (std::int64_t j = 1; j <= kCellSquares; ++j)
            if (shape.letter[i][j]) s += j * j * i * i + i;
    return s;
}

StoreBrowser::StoreBrowser(fs::path home, Settings& settings, Dialogs& dialogs, Busy& busy)
    : home_(std::move(home)), settings_(settings), dialogs_(dialogs), busy_(busy) {
    // A stored number outside 1..kMaxStoreNumber is brought into range before use.
    current_ = std::clamp(settings_.CurrGrat, 1, kMaxStoreNumber);
    SetBlockFor(current_);
    SetPanelCaption();
}

fs::path StoreBrowser::IniPath() const {
    return home_ / kIniFileName;
}

bool StoreBrowser::StorageExists(int n) const {
    std::error_code ec;
    return fs::is_regular_file(StorePath(home_, n), ec);
}

std::string StoreBrowser::StoreFileText(int n) const {
    return "CROS\\GratCROS" + Num(n) + ".bmp";
}

std::string StoreBrowser::CellName() const {
    return ru("Ячейка ") + Num(col_ + 1) + " : " + Num(row_ + 1);
}

std::string StoreBrowser::CellStatus() const {
    return CellName();
}

void StoreBrowser::SetBlockFor(int n) {
    // Picks the group of five number buttons that contains storage n. For example, n = 12 gives
    // (12 - 1) / 5 = block 2.
    block_ = std::clamp((n - 1) / 5, 0, kMaxStoreNumber / 5 - 1);
}

void StoreBrowser::SetPanelCaption() {
    panelCaption_ = ru("  Хранилище № ") + Num(current_);
}

bool StoreBrowser::LoadCurrent() {
    picture_ = LoadStore(home_, current_);
    // The flag is cleared even when reading fails, so a missing picture is never written back.
    dirty_ = false;
    if (!picture_)
        dialogs_.Show(ru("Не удалось прочитать файл хранилища решеток\r\n") + StoreFileText(current_),
                      ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
    return picture_.has_value();
}

bool StoreBrowser::WriteStore() {
    if (!picture_) return false;
    if (SaveStore(home_, current_, *picture_)) {
        dirty_ = false;
        return true;
    }
    // After a failed write the flag stays set, so Close and SwitchTo try the write again.
    dirty_ = true;
    dialogs_.Show(ru("Файл хранилища решеток не сохранен !"), ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
    return false;
}

void StoreBrowser::RememberCurrent() {
    settings_.CurrGrat = current_;
    // The choice is a convenience: a settings file that cannot be written only loses it for the
    // next run, so no message interrupts the user here.
    WriteCurrGrat(IniPath(), current_);
}

// Resets every per-open field. Only the Save purpose offers the working shape, which is shown as
// the second thumbnail. An old-format file is converted first, so the current number can point to
// a converted storage. If the current storage is missing, the browser falls back to 1. If 1 is
// missing too, no picture is loaded and most actions do nothing.
void StoreBrowser::Open(StorePurpose purpose, const TGratShape* working) {
    purpose_ = purpose;
    thumb1_.reset();
    thumb2_.reset();
    duplicatesShown_ = false;
    duplicates_.clear();
    saveOffered_ = purpose == StorePurpose::Save;
    working_ = (saveOffered_ && working) ? *working : TGratShape{};
    if (saveOffered_) thumb2_ = working_;

    std::error_code ec;
    if (fs::exists(OldStorePath(home_), ec)) ConvertOldStore(home_, dialogs_);

    col_ = row_ = 5;
    measuredW_ = measuredH_ = 0;
    sizeStatus_.clear();
    picture_.reset();
    dirty_ = false;
    if (!StorageExists(current_)) current_ = 1;
    SetBlockFor(current_);
    SetPanelCaption();
    if (!StorageExists(current_)) return;
    if (LoadCurrent()) Measure();
}

std::optional<StorePickResult> StoreBrowser::Close(bool ok) {
    CloseDuplicates();
    if (dirty_) WriteStore();
    // A cancel, or a storage that could not be read, returns no result, but pending changes have
    // still been written.
    if (!ok || !picture_) return std::nullopt;

    StorePickResult res;
    res.purpose = purpose_;
    res.storage = current_;
    res.column = col_;
    res.row = row_;
    const TGratShape shape = ReadShape(*picture_, col_, row_);
    res.width = shape.width;
    res.height = shape.height;
    // For example, column index 2, row index 3 in storage 7 gives "3 4*7".
    res.source = Num(col_ + 1) + " " + Num(row_ + 1) + "*" + Num(current_);
    switch (purpose_) {
    case StorePurpose::Compose:
        res.grat = GratFromShape(shape);
        break;
    case StorePurpose::Correction:
        // A shape narrower or lower than 2 squares leaves res.shape empty.
        if (shape.width > 1 && shape.height > 1) res.shape = shape;
        break;
    case StorePurpose::Picture:
    case StorePurpose::Print:
        res.map = MakeEmptyGridMap(shape);
        break;
    case StorePurpose::Save:
        break;
    }
    return res;
}

std::optional<TGratStore> StoreBrowser::DisplayPicture() const {
    if (!picture_) return std::nullopt;
    TGratStore shown = *picture_;
    // Inverts the selected cell together with the grid lines on both of its sides. Contains skips
    // points outside the picture.
    for (int y = kCellPitch * row_; y <= kCellPitch * (row_ + 1); ++y)
        for (int x = kCellPitch * col_; x <= kCellPitch * (col_ + 1); ++x)
            if (shown.Contains(x, y)) {
                const Rgb p = shown.At(x, y);
                shown.Set(x, y,
                          Rgb{std::uint8_t(255 - p.r), std::uint8_t(255 - p.g), std::uint8_t(255 - p.b)});
            }
    return shown;
}

BrowserMenu StoreBrowser::Menu() const {
    BrowserMenu m;
    const bool save = purpose_ == StorePurpose::Save;
    // Cut is offered only while the buffer is empty, because Cut never overwrites it. Paste is
    // offered only while the buffer holds a shape. The Save purpose offers neither.
    m.cut = !save && !cut_;
    m.paste = !save && cut_.has_value();
    m.clear = true;
    m.separator = m.save = save && saveOffered_;
    return m;
}

NumberStyle StoreBrowser::ButtonStyle(int k) const {
    const int n = ButtonNumber(k);
    if (n == current_) return NumberStyle::Current;
    return StorageExists(n) ? NumberStyle::Exists : NumberStyle::Missing;
}

bool StoreBrowser::NextBlockEmphasised() const {
    // A listing error leaves the next-block button plain.
    const auto numbers = ListStorageNumbers(home_);
    if (!numbers) return false;
    const int last = ButtonNumber(4);
    // The button is emphasised when any storage file is numbered above the last button of the
    // block shown.
    return std::any_of(numbers->begin(), numbers->end(), [last](int n) { return n > last; });
}

void StoreBrowser::SelectAt(int x, int y) {
    Select(std::clamp(x / kCellPitch, 0, kStoreCells - 1), std::clamp(y / kCellPitch, 0, kStoreCells - 1));
}

void StoreBrowser::Select(int c, int r) {
    col_ = std::clamp(c, 0, kStoreCells - 1);
    row_ = std::clamp(r, 0, kStoreCells - 1);
}

void StoreBrowser::ShowMeasurement(const TGratShape& s) {
    measuredW_ = s.width;
    measuredH_ = s.height;
    thumb1_ = s;
    sizeStatus_ = ru("Размер решетки ") + Num(s.width) + ru(" х ") + Num(s.height);
}

void StoreBrowser::Measure() {
    if (picture_) ShowMeasurement(ReadShape(*picture_, col_, row_));
}

void StoreBrowser::MoveSelection(int dc, int dr) {
    // The selection wraps around the edges. Adding kStoreCells before the second % maps -1 to the
    // last index, because C++ % keeps the sign of the left operand.
    col_ = ((col_ + dc) % kStoreCells + kStoreCells) % kStoreCells;
    row_ = ((row_ + dr) % kStoreCells + kStoreCells) % kStoreCells;
}

BrowserAction StoreBrowser::Ok() {
    if (purpose_ == StorePurpose::Save) return SaveShape();
    return BrowserAction::CloseOk;
}

BrowserAction StoreBrowser::DoubleClick() {
    if (purpose_ == StorePurpose::Save) return SaveShape();
    // Outside the Save purpose, a double click on an empty cell does nothing.
    if (picture_ && !IsCellEmpty(*picture_, col_, row_)) return BrowserAction::CloseOk;
    return BrowserAction::None;
}

void StoreBrowser::Cut() {
    // A full buffer is never overwritten: the shape in it exists nowhere else.
    if (!picture_ || cut_ || IsCellEmpty(*picture_, col_, row_)) return;
    cut_ = ReadShape(*picture_, col_, row_);
    ClearCell(*picture_, col_, row_);
    // The picture is written at once, so the cleared cell is already on disk while the shape lives
    // only in the buffer.
    WriteStore();
    thumb2_ = cut_;
    thumb1_.reset();
    measuredW_ = measuredH_ = 0;
    sizeStatus_ = ZeroSizeText();
}

void StoreBrowser::Paste() {
    if (!picture_ || !cut_) return;
    if (!IsCellEmpty(*picture_, col_, row_)) {
        dialogs_.Show(ru("Вставить в эту ячейку невозможно!"), CellName() + ru(" не пуста!"), kBtnOK, kBtnOK,
                      kIconWarn);
        return;
    }
    // A shape is pasted only into an empty cell, and the picture is written straight away.
    WriteShape(*picture_, col_, row_, *cut_);
    WriteStore();
    ShowMeasurement(*cut_);
    cut_.reset();
    // In the save purpose the second thumbnail goes back to the shape being saved.
    if (purpose_ == StorePurpose::Save && saveOffered_)
        thumb2_ = working_;
    else
        thumb2_.reset();
}

void StoreBrowser::Clear() {
    if (!picture_ || IsCellEmpty(*picture_, col_, row_)) return;
    // The default button is Cancel, so pressing Enter does not clear the cell.
    const int answer = dialogs_.Show(ru("Вы действительно хотите\rочистить ВЫДЕЛЕННУЮ ячейку?"), CellName(),
                                     kOkCancel, kBtnCancel, kIconQuestion);
    if (answer != kBtnOK) return;
    ClearCell(*picture_, col_, row_);
    WriteStore();
    thumb1_.reset();
    measuredW_ = measuredH_ = 0;
    sizeStatus_ = ZeroSizeText();
}

BrowserAction StoreBrowser::SaveShape() {
    if (purpose_ != StorePurpose::Save || !saveOffered_ || !picture_) return BrowserAction::None;
    if (!IsCellEmpty(*picture_, col_, row_)) {
        dialogs_.Show(ru("Запись в эту ячейку невозможна!"), CellName() + ru(" не пуста!"), kBtnOK, kBtnOK,
                      kIconWarn);
        return BrowserAction::None;
    }
    // This copy lets a failed write restore the picture as it was.
    const TGratStore before = *picture_;
    // A cropped storage is grown first; otherwise the squares beyond it would be dropped and the
    // editor told its shape was stored.
    GrowToStoreSize(*picture_);
    for (int j = 1; j <= kCellSquares; ++j)
        for (int i = 1; i <= kCellSquares; ++i)
            if (working_.letter[i][j])
                picture_->Set(kCellPitch * col_ + i, kCellPitch * row_ + j, kStoreYellow);
    // The editor learns that its shape is stored only when it is on disk: a failed write keeps the
    // window open and the cell as it was.
    if (!WriteStore()) {
        picture_ = before;
        // The flag is cleared so that Close or SwitchTo do not write the restored picture again.
        dirty_ = false;
        return BrowserAction::None;
    }
    // The shape can be saved only once per Open. After this, Menu hides the save item and Paste
    // clears the second thumbnail instead of restoring it.
    saveOffered_ = false;
    Measure();
    return BrowserAction::CloseOk;
}

void StoreBrowser::SwitchTo(int n) {
    std::string error;
    // The next storage is read first, so a failed read leaves the current storage, its picture and
    // its pending changes untouched.
    auto next = LoadStore(home_, n, &error);
    if (!next) {
        dialogs_.Show(ru("Не удалось прочитать файл хранилища решеток\r\n") + StoreFileText(n),
                      ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
        return;
    }
    // Pending changes to the storage being left are written before its picture is replaced.
    if (dirty_) WriteStore();
    picture_ = std::move(next);
    dirty_ = false;
    current_ = n;
    Measure();
    SetPanelCaption();
    RememberCurrent();
}

void StoreBrowser::NumberClick(int k) {
    const int n = ButtonNumber(k);
    if (StorageExists(n)) {
        SwitchTo(n);
        return;
    }
    const int answer =
        dialogs_.Show(ru("Хранилище решеток №") + Num(n) + ru("\r\nне существует !\r\nСоздать его ?"), "",
                      kYesCancel, kBtnCancel, kIconQuestion);
    if (answer != kBtnYes) return;
    // Without storage 1 nothing can be created, and that is not a write failure.
    if (!CreateBlankStore(home_, n) && StorageExists(1))
        dialogs_.Show(ru("Файл хранилища решеток \r\n") + StoreFileText(n) + ru("\r\nне сохранен !"),
                      ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
    // The browser switches whenever the file now exists, whatever CreateBlankStore returned.
    if (StorageExists(n)) SwitchTo(n);
}

// Deletes the current storage after confirmation. Storage 1 can never be deleted.
void StoreBrowser::NumberRightClick() {
    const int n = current_;
    if (n == 1) {
        dialogs_.Show(ru("Первое хранилище решеток\r\nудалять НЕЛЬЗЯ !"), ru(" Предупреждение !"), kBtnCancel,
                      kBtnCancel, kIconWarn);
        return;
    }
    const int answer = dialogs_.Show(ru("Вы действительно хотите удалить \r\nфайл хранилища решеток \r\n") +
                                         StoreFileText(n) + " ?",
                                     ru(" Внимание !"), kYesCancel, kBtnCancel, kIconWarn);
    if (answer != kBtnYes) return;

    auto failed = [&] {
        dialogs_.Show(ru("Не удалось удалить\r\nФайл хранилища решеток \r\n") + StoreFileText(n),
                      ru(" Ошибка !"), kBtnOK, kBtnOK, kIconWarn);
    };
    std::error_code ec;
    if (!fs::remove(StorePath(home_, n), ec) || ec) {
        failed();
        return;
    }
    // The browser moves down to the nearest existing lower number, stopping at 1. For example,
    // deleting 7 while 6 and 5 are missing but 4 exists selects 4.
    int m = n - 1;
    while (m > 1 && !StorageExists(m))
        --m;
    current_ = std::max(m, 1);
    picture_ = LoadStore(home_, current_);
    dirty_ = false;
    SetBlockFor(current_);
    SetPanelCaption();
    RememberCurrent();
    if (!picture_) {
        failed();
        thumb1_.reset();
        return;
    }
    Measure();
}

void StoreBrowser::PrevBlock() {
    // The first block is the lower bound.
    if (ButtonNumber(0) > 5) --block_;
}

void StoreBrowser::NextBlock() {
    // The block stops advancing once its last button reaches kMaxStoreNumber.
    if (ButtonNumber(4) < kMaxStoreNumber) ++block_;
}

std::optional<int> StoreBrowser::LargestStorageNumber() const {
    const auto numbers = ListStorageNumbers(home_);
    if (!numbers) return std::nullopt;
    // An empty or absent folder gives 0, so a search then covers no storages. Only a listing error
    // gives nullopt.
    return numbers->empty() ? 0 : *std::max_element(numbers->begin(), numbers->end());
}

// Appends an entry "signature storage-column : row" for each non-empty cell of each existing
// storage up to the largest number. For example, signature 5 in storage 3 at column 2, row 4 gives
// "5 3-2 : 4". Gaps in the numbering are skipped. A storage that cannot be read aborts the whole
// search.
bool StoreBrowser::SearchStorages(std::vector<std::string>& entries) {
    const auto last = LargestStorageNumber();
    if (!last) return false;
    for (int n = 1; n <= *last; ++n) {
        if (!StorageExists(n)) continue;
        const auto pic = LoadStore(home_, n);
        if (!pic) return false;
        for (int r = 0; r < kStoreCells; ++r)
            for (int c = 0; c < kStoreCells; ++c) {
                const std::int64_t s = ShapeSignature(ReadShape(*pic, c, r));
                if (s > 0) entries.push_back(Num(s) + " " + Num(n) + "-" + Num(c + 1) + " : " + Num(r + 1));
            }
        panelCaption_ = ru("  Поиск в ") + Num(n);
        if (onChanged) onChanged();
        // Events are processed after each storage so the caption showing progress is painted. This
        // also lets user input arrive while the search is running.
        busy_.ProcessEvents();
    }
    return true;
}

void StoreBrowser::FindDuplicates() {
    // The flag rejects a second search started from the events processed during the first. Done
    // clears it on every return path.
    if (searching_) return;
    searching_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{searching_};

    if (!LargestStorageNumber()) {
        dialogs_.Show(ru("Поиск одинаковых\r\nрешеток хранилищ прерван !"), ru(" Ошибка !"), kBtnCancel,
                      kBtnCancel, kIconWarn);
        return;
    }
    std::vector<std::string> entries;
    bool ok;
    {
        BusyScope busy(busy_);
        ok = SearchStorages(entries);
    }
    // Restores the caption that SearchStorages replaced with its progress text.
    SetPanelCaption();
    if (onChanged) onChanged();
    if (!ok) {
        dialogs_.Show(ru("Поиск одинаковых решеток хранилищ прерван !"), ru(" Ошибка !"), kBtnCancel,
                      kBtnCancel, kIconWarn);
        return;
    }

    // Sorted as texts, equal signatures stand together (a signature is followed by a blank, which
    // sorts before every digit).
    std::sort(entries.begin(), entries.end());
    std::vector<DuplicateRow> rows;
    const size_t count = entries.size();
    for (size_t k = 0; k < count; ++k) {
        const std::string_view sig = SignatureOf(entries[k]);
        // An entry is kept only when a neighbour carries the same signature, so unique shapes are
        // dropped.
        const bool withNext = k + 1 < count && SignatureOf(entries[k + 1]) == sig;
        const bool withPrev = k > 0 && SignatureOf(entries[k - 1]) == sig;
        if (!withNext && !withPrev) continue;
        if (!withPrev && !rows.empty()) rows.push_back({}); // a new group follows an earlier one
        const std::string& e = entries[k];
        const size_t blank = e.find(' '), dash = e.find('-');
        // The storage number is the text between the blank and the dash. Up to 7 characters after
        // the dash hold the cell, enough for two-digit coordinates as in "10 : 10".
        rows.push_back({e.substr(blank + 1, dash - blank - 1), e.substr(dash + 1, 7)});
    }

    if (rows.empty()) {
        // A search that finds nothing also removes a list left over from an earlier search.
        CloseDuplicates();
        dialogs_.Show(ru("Одинаковых решеток\r\nв хранилищах НЕТ !"), ru("Информация"), kBtnOK, kBtnOK,
                      kIconInfo);
        return;
    }
    dialogs_.Show(ru("В хранилищах ЕСТЬ похожие решетки.\r\nУдалите лишние одинаковые решетки\r\nи снова "
                     "запустите поиск."),
                  ru("Поиск завершен"), kBtnOK, kBtnOK, kIconInfo);
    duplicates_ = std::move(rows);
    duplicatesShown_ = true;
}

void StoreBrowser::CloseDuplicates() {
    duplicatesShown_ = false;
    duplicates_.clear();
}

// Enter and Space act as Ok. Both Delete and the dot clear the cell. Ctrl+C cuts just as Ctrl+X
// does. Keys that edit or move return None, so the window stays open.
BrowserAction StoreBrowser::Key(BrowserKey key) {
    switch (key) {
    case BrowserKey::Enter:
    case BrowserKey::Space:
        return Ok();
    case BrowserKey::Escape:
        return BrowserAction::CloseCancel;
    case BrowserKey::Delete:
    case BrowserKey::Dot:
        Clear();
        break;
    case BrowserKey::CtrlX:
    case BrowserKey::CtrlC:
        Cut();
        break;
    case BrowserKey::CtrlV:
        Paste();
        break;
    case BrowserKey::Left:
        MoveSelection(-1, 0);
        break;
    case BrowserKey::Right:
        MoveSelection(1, 0);
        break;
    case BrowserKey::Up:
        MoveSelection(0, -1);
        break;
    case BrowserKey::Down:
        MoveSelection(0, 1);
        break;
    case BrowserKey::F9:
        return BrowserAction::OpenSettings;
    }
    return BrowserAction::None;
}

} // namespace vez
