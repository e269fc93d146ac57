/*
 * Holds one document while it is reworked: the grid cells, one slot per across or down word, and
 * two cell-to-slot maps (across_, down_), beside a repeat index of its folder. Open loads the
 * folder index first and then the document, and sets the current word. After that, selection and
 * Step move current_, while ApplyWord, ApplyDefinition, TakeSuggestion, DeleteCurrent and Clear
 * change a slot together with its grid cells. The list rows are built in slot order, so a row
 * index is a slot index (ListRowOf, RefOfRow). Save checks that the words agree with the grid,
 * rewrites the file and renames it by completeness; after a save or CloseDocument the document is
 * no longer open.
 */
#include "rework/Rework.h"

#include "dictionary/DictEdit.h"
#include "dictionary/DictLookup.h"
#include "model/Document.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"
#include "render/RisDoc.h"

#include <algorithm>

namespace vez {
namespace {

// Width the word is padded to in list rows and suggestion rows, before the repeat count.
constexpr std::size_t kRowWordWidth = 19;
constexpr unsigned char kLowerA = 0xE0;
constexpr unsigned char kYo = 0xB8;

// The grid's letters: any byte from kLowerA upward, or kYo. Every other byte is a cell code.
bool IsLetter(unsigned char c) { return c >= kLowerA || c == kYo; }

std::string PadTo(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string Trimmed(std::string_view s) { return std::string(TrimSpaceControl(s)); }

// The place of a byte in the dictionary lists' order (DictCollate), 1 … 255; equal bytes (a capital
// and its small letter) share a rank.
std::uint8_t CollationRank(unsigned char c) {
    static const std::array<std::uint8_t, 256> ranks = [] {
        std::array<unsigned char, 256> bytes{};
        for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
        auto cmp = [](unsigned char a, unsigned char b) {
            return DictCollate(std::string_view(reinterpret_cast<const char*>(&a), 1),
                               std::string_view(reinterpret_cast<const char*>(&b), 1));
        };
        std::stable_sort(bytes.begin(), bytes.end(), [&](unsigned char a, unsigned char b) { return cmp(a, b) < 0; });
        std::array<std::uint8_t, 256> r{};
        int rank = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            if (i == 0 || cmp(bytes[i - 1], bytes[i]) != 0) ++rank;
            r[bytes[i]] = static_cast<std::uint8_t>(std::min(rank, 255));
        }
        return r;
    }();
    return ranks[c];
}

} // namespace

Rework::Rework(Env env) : env_(std::move(env)) {}

std::string Rework::KindText(const char* cros, const char* scan) const { return ru(IsCros() ? cros : scan); }

bool Rework::Open(std::string_view kind, const DocPick& pick, const RepeatIndex::Progress& progress) {
    // Any previous document is dropped first, so a failed open leaves nothing open.
    CloseDocument();
    kind_ = std::string(kind);
    pick_ = pick;
    docName_ = UpperCase(pick.fileName);
    number_ = DocNumberOfName(pick.fileName).value_or(0);

    // The folder index is read before the document: if a folder document cannot be read, the
    // rework does not start, because its repeat counts would be wrong.
    if (auto err = index_.LoadFolder(pick.path.parent_path(), kind_, pick.folder, progress)) {
        env_.dialogs.ShowMsgBox(err->message);
        return false;
    }
    RisLoadResult r = LoadRisDocFile(pick.path, kind_, pick.folder + "\\" + pick.fileName, RisPurpose::Rework);
    if (!r.doc) {
        if (r.message) env_.dialogs.ShowMsgBox(*r.message);
        // The folder index was already loaded; it is reset so that a failed open leaves no index
        // behind.
        index_ = RepeatIndex{};
        return false;
    }
    const TRisDoc& d = *r.doc;
    cols_ = d.cols;
    rows_ = d.rows;
    hCount_ = d.hCount;
    vCount_ = d.vCount;
    title_ = d.title;
    // Copies the whole 42 by 42 cell array and marks every cell as belonging to no slot (-1)
    // before the slots claim their cells.
    for (int c = 0; c < 42; ++c)
        for (int w = 0; w < 42; ++w) {
            cell_[c][w] = d.cell[c][w];
            across_[c][w] = down_[c][w] = -1;
        }
    // One slot per direction present in each numbered word, in number order and across before
    // down; a zero start column means that direction is absent.
    for (int n = 1; n <= d.WordCount(); ++n) {
        const TRisWord& w = d.words[static_cast<std::size_t>(n)];
        auto add = [&](ReworkDir dir, int col, int row, const std::string& letters, const std::string& def) {
            ReworkSlot s{n, dir, col, row, static_cast<int>(letters.size()), {}, def};
            // A single character other than "-" marks an empty slot, whatever it is.
            if (def.size() <= 1 && def != "-") s.def = ".";
            // An empty slot keeps no letters, even if the file has letters in its cells.
            if (!s.Empty()) s.word = letters;
            slots_.push_back(std::move(s));
        };
        if (w.hCol) add(ReworkDir::Across, w.hCol, w.hRow, w.hLetters, w.hDef);
        if (w.vCol) add(ReworkDir::Down, w.vCol, w.vRow, w.vLetters, w.vDef);
    }
    // Maps each cell to the index of the slot that covers it in each direction. Find works at this
    // point because slots_ is complete.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        for (auto [c, rr] : CellsOf({slots_[i].number, slots_[i].dir}))
            (slots_[i].dir == ReworkDir::Across ? across_ : down_)[c][rr] = static_cast<int>(i);
    open_ = true;
    // Starts on the first across slot, or on the first slot when there is no across word.
    for (const ReworkSlot& s : slots_)
        if (s.dir == ReworkDir::Across) {
            current_ = previous_ = {s.number, s.dir};
            break;
        }
    if (current_.number == 0 && !slots_.empty()) current_ = previous_ = {slots_[0].number, slots_[0].dir};
    quoted_ = false;
    return true;
}

void Rework::CloseDocument() {
    open_ = false;
    slots_.clear();
    index_ = RepeatIndex{};
    cols_ = rows_ = hCount_ = vCount_ = 0;
    current_ = previous_ = {};
    quoted_ = false;
}

// A linear search. Its result is also the slot's row in ListRows, since the rows are built in slot
// order.
int Rework::SlotIndex(WordRef ref) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].number == ref.number && slots_[i].dir == ref.dir) return static_cast<int>(i);
    return -1;
}

const ReworkSlot* Rework::Find(WordRef ref) const {
    const int i = SlotIndex(ref);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

ReworkSlot* Rework::FindMut(WordRef ref) {
    const int i = SlotIndex(ref);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

std::vector<std::pair<int, int>> Rework::CellsOf(WordRef ref) const {
    std::vector<std::pair<int, int>> out;
    const ReworkSlot* s = Find(ref);
    if (!s) return out;
    for (int i = 0; i < s->len; ++i)
        out.emplace_back(s->col + (s->dir == ReworkDir::Across ? i : 0), s->row + (s->dir == ReworkDir::Down ? i : 0));
    return out;
}

bool Rework::Select(WordRef ref) {
    if (!Find(ref)) return false;
    previous_ = current_;
    current_ = ref;
    QuoteFromCurrent();
    return true;
}

std::optional<WordRef> Rework::WordAtCell(int col, int row) const {
    // Cells are numbered from 1 to cols_ and rows_; anything outside the grid gives no word.
    if (col < 1 || row < 1 || col > cols_ || row > rows_) return std::nullopt;
    const int a = across_[col][row], d = down_[col][row];
    // A cell crossed both ways gives the down word while the current word is across, and the
    // across word otherwise, so clicking a crossing switches direction. A cell with only one slot
    // gives that slot.
    if (d >= 0 && (a < 0 || current_.dir == ReworkDir::Across)) {
        const ReworkSlot& s = slots_[static_cast<std::size_t>(d)];
        return WordRef{s.number, s.dir};
    }
    if (a >= 0) {
        const ReworkSlot& s = slots_[static_cast<std::size_t>(a)];
        return WordRef{s.number, s.dir};
    }
    return std::nullopt;
}

std::optional<WordRef> Rework::Step(ReworkDir dir, int delta) const {
    std::vector<int> numbers;
    // Slots are stored in number order, so `numbers` is sorted, as the binary searches need.
    for (const ReworkSlot& s : slots_)
        if (s.dir == dir) numbers.push_back(s.number);
    if (numbers.empty()) return std::nullopt;
    // From the current number: the next one in the direction, wrapping around.
    if (delta > 0) {
        // For example, numbers {1, 4, 7}: from 4, forward goes to 7; from 7, it wraps to 1. Going
        // back from 1 wraps to 7. current_ may be a number of the other direction, and the search
        // still finds its neighbour.
        auto it = std::upper_bound(numbers.begin(), numbers.end(), current_.number);
        return WordRef{it == numbers.end() ? numbers.front() : *it, dir};
    }
    auto it = std::lower_bound(numbers.begin(), numbers.end(), current_.number);
    return WordRef{it == numbers.begin() ? numbers.back() : *std::prev(it), dir};
}

// Gives "." for an empty slot. Otherwise the padded word (in apostrophes when quoted), then its
// uses in other documents when there are any or when the slot has no definition, then '-' when it
// has none. For example, a word with no definition and no other use gets "0-" after the padding.
std::string Rework::RowText(const ReworkSlot& s) const {
    if (s.Empty()) return ".";
    std::string row = PadTo(s.Quoted() ? "'" + s.word + "'" : s.word, kRowWordWidth);
    const int count = index_.Count(s.word, number_);
    if (count > 0 || !s.HasDefinition()) row += std::to_string(count);
    if (!s.HasDefinition()) row += '-';
    return row;
}

std::vector<std::string> Rework::ListRows() const {
    std::vector<std::string> rows;
    rows.reserve(slots_.size());
    for (const ReworkSlot& s : slots_) rows.push_back(RowText(s));
    return rows;
}

std::vector<std::array<std::string, 3>> Rework::WholeListRows() const {
    std::vector<std::array<std::string, 3>> rows;
    rows.reserve(slots_.size() + 3);
    // In a crossword the first column is the word number. In a scanword it is the length of the
    // shown definition, and blank when there is no definition.
    const auto words = [&](ReworkDir dir) {
        for (const ReworkSlot& s : slots_) {
            if (s.dir != dir) continue;
            const std::string shown = s.HasDefinition() ? std::string(TrimSpaceControl(s.def)) : std::string();
            const std::string first = IsCros()            ? std::to_string(s.number)
                                      : s.HasDefinition() ? std::to_string(shown.size())
                                                          : std::string();
            rows.push_back({first, s.Empty() ? std::string() : s.word, shown});
        }
    };
    // Heading row, across rows, a blank row, the down heading, then the down rows: unlike
    // ListRows, these rows do not match slot indices.
    rows.push_back({ru(IsCros() ? "№" : "Длина"), ru("ПО ГОРИЗОНТАЛИ:"), ""});
    words(ReworkDir::Across);
    rows.push_back({"", "", ""});
    rows.push_back({"", ru("ПО ВЕРТИКАЛИ:"), ""});
    words(ReworkDir::Down);
    return rows;
}

int Rework::ListRowOf(WordRef ref) const { return SlotIndex(ref); }

std::optional<WordRef> Rework::RefOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(slots_.size())) return std::nullopt;
    const ReworkSlot& s = slots_[static_cast<std::size_t>(row)];
    return WordRef{s.number, s.dir};
}

int Rework::WordsLeft() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const ReworkSlot& s) { return s.Empty(); }));
}

int Rework::DefinitionsLeft() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const ReworkSlot& s) { return !s.HasDefinition(); }));
}

std::array<std::string, 3> Rework::StatusPanels() const {
    std::array<std::string, 3> p;
    if (IsCros() && current_.number > 0)
        p[0] = ru(current_.dir == ReworkDir::Across ? "По горизонтали : " : "По вертикали : ") +
               std::to_string(current_.number);
    p[1] = ru("Всего слов : ") + std::to_string(HeaderTotal());
    p[2] = ru("Осталось : слов ") + std::to_string(WordsLeft()) + ru(", значений ") + std::to_string(DefinitionsLeft());
    return p;
}

std::string Rework::WordFieldText() const {
    const ReworkSlot* s = Find(current_);
    return s ? s->word : std::string();
}

std::string Rework::DefinitionFieldText() const {
    const ReworkSlot* s = Find(current_);
    if (!s || !s->HasDefinition()) return {};
    return Trimmed(s->def);
}

// Text containing '*' is refused whole (an empty result). `onlyCyrillic` is optional: when it is
// not set, the filter is on.
std::string Rework::FilterWordField(std::string_view text) const {
    if (text.find('*') != std::string_view::npos) return {};
    std::string out;
    const bool only = !env_.onlyCyrillic || env_.onlyCyrillic();
    // The field is lower case: capitals are lowered before the filter would drop them.
    for (char ch : LowerCase(text)) {
        const auto c = static_cast<unsigned char>(ch);
        if (only && c < kLowerA && c != kYo) continue;
        out += ch;
    }
    return out;
}

void Rework::QuoteFromCurrent() {
    const ReworkSlot* s = Find(current_);
    quoted_ = s && s->Quoted();
}

// True when the other-direction slot through letter `pos` of `s` holds a word, so that letter is
// fixed by the crossing.
bool Rework::PlacedCrossing(const ReworkSlot& s, int pos) const {
    const int c = s.col + (s.dir == ReworkDir::Across ? pos : 0);
    const int r = s.row + (s.dir == ReworkDir::Down ? pos : 0);
    const int other = (s.dir == ReworkDir::Across ? down_ : across_)[c][r];
    return other >= 0 && !slots_[static_cast<std::size_t>(other)].Empty();
}

// The slot's cells, with the grid letter where a placed crossing word fixes it and '*' elsewhere.
// For example, a three-cell slot whose middle cell is crossed by a placed word gives "*x*", where
// x is that cell's letter.
std::string Rework::Mask(WordRef ref) const {
    const ReworkSlot* s = Find(ref);
    if (!s) return {};
    std::string mask;
    const auto cells = CellsOf(ref);
    for (int i = 0; i < s->len; ++i) {
        const unsigned char c = cell_[cells[static_cast<std::size_t>(i)].first][cells[static_cast<std::size_t>(i)].second];
        mask += PlacedCrossing(*s, i) ? static_cast<char>(c) : '*';
    }
    return mask;
}

bool Rework::RepeatsInDocument(std::string_view word, WordRef except) const {
    for (const ReworkSlot& s : slots_)
        if (!(s.number == except.number && s.dir == except.dir) && !s.Empty() && s.word == word) return true;
    return false;
}

// Writes the word's bytes into the slot's cells; the caller has already checked the length.
void Rework::PutWord(ReworkSlot& s, const std::string& word) {
    s.word = word;
    const auto cells = CellsOf({s.number, s.dir});
    for (std::size_t i = 0; i < cells.size() && i < word.size(); ++i)
        cell_[cells[i].first][cells[i].second] = static_cast<unsigned char>(word[i]);
}

// Checks run in order: empty text deletes the word, the same word is left unchanged, then length,
// letters only, agreement with the mask, and no repeat inside this document. Each refusal shows
// its own dialog and changes nothing.
ReworkOutcome Rework::ApplyWord(std::string_view typedRaw, bool fromWordField) {
    ReworkSlot* s = FindMut(current_);
    if (!s) return ReworkOutcome::Refused;
    const std::string typed = LowerCase(TrimSpaceControl(typedRaw));
    if (typed.empty()) {
        DeleteCurrent();
        return ReworkOutcome::Deleted;
    }
    // Typing in the word field drops the quote mark that ApplyDefinition would otherwise apply.
    if (fromWordField) quoted_ = false;
    if (typed == s->word && !s->Empty()) return ReworkOutcome::Unchanged;
    if (static_cast<int>(typed.size()) != s->len) {
        env_.dialogs.Show(ru("Не совпадает длина слова"), ru("Отмена ввода слова"), kBtnCancel, kBtnCancel, kIconInfo);
        return ReworkOutcome::Refused;
    }
    // Only letters go into the grid: any other byte is a cell code there ('.' a black square, a
    // digit an arrow of a scanword), and the file would be read back as another puzzle.
    if (!std::all_of(typed.begin(), typed.end(), [](char c) { return IsLetter(static_cast<unsigned char>(c)); })) {
        env_.dialogs.Show(ru("В слове допустимы только\rрусские буквы !"), ru("Отмена ввода слова"), kBtnCancel,
                          kBtnCancel, kIconInfo);
        return ReworkOutcome::Refused;
    }
    const std::string mask = Mask(current_);
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] != '*' && mask[i] != typed[i]) {
            env_.dialogs.Show(ru("Не совпадают слово и маска.\r") + mask + "\r" + typed, ru("Отмена ввода слова."),
                              kBtnCancel, kBtnCancel, kIconInfo);
            return ReworkOutcome::Refused;
        }
    if (RepeatsInDocument(typed, current_)) {
        env_.dialogs.Show(ru("Повтор слова !\rВвести другое."), typed, kBtnCancel, kBtnCancel, kIconInfo);
        return ReworkOutcome::Refused;
    }
    PutWord(*s, typed);
    s->def = "-"; // the old definition no longer applies
    if (fromWordField) env_.dialogs.Show(ru("Проверьте значение слова !!!"), typed, kBtnOK, kBtnOK, kIconInfo);
    return ReworkOutcome::Changed;
}

// Applies the word field first, without the reminder dialog, so a changed word lands before its
// definition. `field` is rewritten with the normalized text, or restored when the change is
// declined.
ReworkOutcome Rework::ApplyDefinition(std::string_view wordField, std::string& field) {
    const ReworkOutcome w = ApplyWord(wordField, false);
    if (w == ReworkOutcome::Refused || w == ReworkOutcome::Deleted) return w;
    ReworkSlot* s = FindMut(current_);
    if (!s) return ReworkOutcome::Refused;
    const std::string current = Trimmed(s->def);
    // A blank field on a slot without a definition has nothing to apply.
    if (Trimmed(field).empty() && !s->HasDefinition()) return w;

    std::string text = NormalizeDefinition(Trimmed(field));
    // Tested before trimming: a normalized text ending in three spaces is refused instead of being
    // cut down.
    if (text.size() >= 3 && text.ends_with("   ")) {
        env_.dialogs.Show(ru("Некорректное значение слова !"), ru("Ошибка !"), kBtnCancel, kBtnCancel, kIconWarn);
        return ReworkOutcome::Refused;
    }
    text = Trimmed(text);
    field = text;
    std::string question;
    // When the text is the same, only a change of the quote state asks for confirmation; when the
    // quote state is also the same, nothing is asked or changed.
    if (text.empty())
        question = ru("Вы действительно хотите\rудалить значение слова?");
    else if (s->HasDefinition() && text == current && quoted_ && !s->Quoted())
        question = ru("Вы действительно хотите\rвзять слово в кавычки?");
    else if (s->HasDefinition() && text == current && !quoted_ && s->Quoted())
        question = ru("Вы действительно хотите\rубрать кавычки?");
    else if (s->HasDefinition() && text == current) {
        field = current;
        return w;
    } else
        question = ru("Вы действительно хотите\rизменить значение слова?");
    if (env_.dialogs.Show(question, s->word, 11, kBtnCancel, kIconQuestion) != kBtnYes) {
        field = s->HasDefinition() ? current : std::string();
        return ReworkOutcome::Refused;
    }
    if (text.empty()) {
        // Removing the definition keeps the word and marks it as a word without definition.
        s->def = "-";
        return ReworkOutcome::Changed;
    }
    // A quoted definition is stored with one trailing space added.
    s->def = quoted_ ? text + ' ' : text;
    // The dictionary learns the definition when it is new there; a failed write-back leaves the
    // document's definition in place (it was said so).
    DictEditEnv env{env_.home, env_.dialogs, env_.stats, nullptr, {}};
    WriteBackDefinition(env, s->word, s->def);
    return ReworkOutcome::Changed;
}

// Letters that a placed crossing word still uses stay in the grid; the other cells go back to '*'.
// The "." definition marks the slot empty.
void Rework::DeleteCurrent() {
    ReworkSlot* s = FindMut(current_);
    if (!s) return;
    const auto cells = CellsOf(current_);
    for (int i = 0; i < s->len; ++i)
        if (!PlacedCrossing(*s, i)) cell_[cells[static_cast<std::size_t>(i)].first][cells[static_cast<std::size_t>(i)].second] = '*';
    s->word.clear();
    s->def.assign(1, '.');
}

bool Rework::Clear() {
    std::string question = ru("Очистить ");
    question += KindText("кроссворд?", "сканворд?");
    if (env_.dialogs.Show(question, docName_, 11, kBtnCancel, kIconQuestion) != kBtnYes)
        return false;
    // Every cell of every slot becomes '*', including crossings, and every slot becomes empty.
    for (ReworkSlot& s : slots_) {
        for (auto [c, r] : CellsOf({s.number, s.dir})) cell_[c][r] = '*';
        s.word.clear();
        s.def.assign(1, '.');
    }
    return true;
}

std::vector<Suggestion> Rework::Suggest() {
    std::vector<Suggestion> out;
    const ReworkSlot* s = Find(current_);
    if (!s) return out;
    const std::string mask = Mask(current_);
    const int n = s->len;
    // Only lengths from kMinDictLen to kMaxDictLen have a dictionary file; any other length gives
    // no suggestions and no dialog.
    if (n < kMinDictLen || n > kMaxDictLen) return out;
    bool missing = false;
    const auto text = ReadDictText(DictPath(env_.home, n), &missing);
    if (!text) {
        env_.dialogs.ShowMsgBox(MissingDictMessage(n, kIconError));
        return out;
    }
    // One pass over the file's lines: only the entries that fit are kept, as views into the text.
    struct Match {
        std::string_view word, definition;
    };
    std::vector<Match> found;
    std::string_view word;
    bool wordLine = true, take = false;
    // The file alternates word lines and definition lines. Each word line decides whether the next
    // definition line is kept: the word must have the mask's length and match every fixed letter.
    ForEachLine(*text, [&](std::string_view line) {
        if (wordLine) {
            word = line;
            take = word.size() == mask.size();
            for (std::size_t i = 0; take && i < mask.size(); ++i)
                if (mask[i] != '*' && mask[i] != word[i]) take = false;
        } else if (take) {
            found.push_back({word, line});
        }
        wordLine = !wordLine;
    });
    if (found.empty()) {
        env_.dialogs.Show(ru("В словаре нет\rподходящего слова !"), mask, kBtnOK, kBtnOK, kIconInfo);
        return out;
    }
    // Rows are listed in the order of their texts. Every word has the slot's length and equal words
    // have equal rows, so the order is that of the words, taken from a key of their collation
    // ranks (16 letters at most fill two 64-bit numbers); the file position breaks ties, so
    // homonyms keep their file order and the k-th row of a word shows its k-th definition.
    struct Key {
        std::uint64_t hi = 0, lo = 0;
        std::uint32_t at = 0;
        bool operator<(const Key& o) const { return std::tie(hi, lo, at) < std::tie(o.hi, o.lo, o.at); }
    };
    std::vector<Key> keys(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        Key& k = keys[i];
        k.at = static_cast<std::uint32_t>(i);
        const std::string_view w = found[i].word;
        // Ranks are packed one byte each, with the first letter highest: letters 0 to 7 go into
        // `hi`, 8 to 15 into `lo`. Positions past the word's end get 0, which is below every rank.
        for (std::size_t j = 0; j < 16; ++j) {
            const std::uint64_t r = j < w.size() ? CollationRank(static_cast<unsigned char>(w[j])) : 0;
            (j < 8 ? k.hi : k.lo) = ((j < 8 ? k.hi : k.lo) << 8) | r;
        }
    }
    // More rows than anyone reads: the first of them, and a word to ask for a crossing letter.
    if (keys.size() > kMaxSuggestions) {
        // nth_element keeps the kMaxSuggestions smallest keys, in no order; the sort below orders
        // them.
        std::nth_element(keys.begin(), keys.begin() + kMaxSuggestions, keys.end());
        keys.resize(kMaxSuggestions);
        env_.dialogs.Show(ru("Список подходящих слов не полный !\rПопробуйте ввести пересекающее слово"),
                          ru("Переполнение памяти !"), kBtnOK, kBtnOK, kIconInfo);
    }
    std::sort(keys.begin(), keys.end());
    out.reserve(keys.size());
    for (const Key& k : keys) {
        const Match& m = found[k.at];
        Suggestion g{std::string(m.word), std::string(m.definition), index_.Count(m.word, number_), {}};
        // A word used nowhere else shows with a trailing space. Otherwise it is padded to the word
        // column with its count after it, as in RowText.
        g.text = g.repeats == 0 ? g.word + ' ' : PadTo(g.word, kRowWordWidth) + std::to_string(g.repeats);
        out.push_back(std::move(g));
    }
    return out;
}

bool Rework::TakeSuggestion(const Suggestion& g) {
    ReworkSlot* s = FindMut(current_);
    // A suggestion of the wrong length is refused without a dialog. Unlike ApplyWord, the mask is
    // not checked here.
    if (!s || static_cast<int>(g.word.size()) != s->len) return false;
    if (RepeatsInDocument(g.word, current_)) {
        env_.dialogs.Show(ru("Повтор слова !  Выбрать другое."), g.word, kBtnCancel, kBtnCancel, kIconInfo);
        return false;
    }
    PutWord(*s, g.word);
    // A suggestion without a definition is placed as a word without definition ("-").
    s->def = g.definition.empty() ? "-" : g.definition;
    QuoteFromCurrent();
    return true;
}

// Gives the message for the first placed word whose length or cells do not match its letters, and
// an empty string when every placed word matches; Save refuses to write while this is non-empty.
std::string Rework::CrossingFault() const {
    for (const ReworkSlot& s : slots_) {
        if (s.Empty()) continue;
        const auto cells = CellsOf({s.number, s.dir});
        bool ok = static_cast<int>(s.word.size()) == s.len;
        for (std::size_t i = 0; ok && i < cells.size(); ++i) {
            const unsigned char c = cell_[cells[i].first][cells[i].second];
            ok = IsLetter(c) && c == static_cast<unsigned char>(s.word[i]);
        }
        if (!ok) {
            std::string letters;
            for (auto [c, r] : cells) letters += static_cast<char>(cell_[c][r]);
            return ru("Слово ") + s.word + " (" + std::to_string(s.number) +
                   ru(s.dir == ReworkDir::Across ? " по горизонтали)" : " по вертикали)") +
                   ru("\rне совпадает с буквами сетки: ") + letters + ru(".\rИсправьте слово и сохраните снова.");
        }
    }
    return {};
}

std::string Rework::DocumentText() const {
    const bool complete = WordsLeft() == 0 && DefinitionsLeft() == 0;
    // The titles the browser stored (header from column 18) stay with the document.
    std::string t = DocHeader(complete, cols_, rows_, hCount_, vCount_) + title_ + "\r\n";
    // Grid rows are written top to bottom, each row left to right, from cell 1.
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= cols_; ++c) t += static_cast<char>(cell_[c][r]);
        t += "\r\n";
    }
    // Definition lines: all across slots, then all down slots, each in slot order.
    for (ReworkDir dir : {ReworkDir::Across, ReworkDir::Down})
        for (const ReworkSlot& s : slots_)
            if (s.dir == dir && !s.def.empty()) t += s.def + "\r\n";
    return t;
}

ReworkSave Rework::Save() {
    if (!open_) return ReworkSave::Cancelled;
    const int words = WordsLeft(), defs = DefinitionsLeft();
    const bool complete = words == 0 && defs == 0;
    const std::string question =
        complete ? KindText("Кроссворд завершен !\rСохранить?", "Сканворд завершен !\rСохранить?")
                 : KindText("Кроссворд не завершен !\r\rОсталось :\rСлов   ", "Сканворд не завершен !\r\rОсталось :\rСлов   ") +
                       std::to_string(words) + "\r" + ru("Значений слов   ") + std::to_string(defs) + "\r\r" +
                       ru("Сохранить?");
    // The answer has three outcomes: No means declined, Yes goes on, and anything else cancels.
    const int answer = env_.dialogs.Show(question, docName_, 12, kBtnCancel, kIconQuestion);
    if (answer == kBtnNo) return ReworkSave::Declined;
    if (answer != kBtnYes) return ReworkSave::Cancelled;

    const std::string fault = CrossingFault();
    if (!fault.empty()) {
        env_.dialogs.Show(fault, ru("Отмена сохранения"), kBtnCancel, kBtnCancel, kIconError);
        return ReworkSave::Cancelled;
    }
    // Saving happens only while the program folder lock is held; when it cannot be taken, the save
    // fails after the busy dialog.
    ProgramFolderLock lock(env_.home);
    if (!lock) {
        ShowBusy(env_.dialogs);
        return ReworkSave::Failed;
    }
    std::error_code ec;
    if (!fs::is_regular_file(pick_.path, ec)) {
        env_.dialogs.Show(ru("Не найден файл ") + KindText("кроссворда !", "сканворда !"), ru("Отмена сохранения"),
                          kBtnCancel, kBtnCancel, kIconError);
        return ReworkSave::Cancelled;
    }
    // A trailing '-' in the name marks an incomplete document. It is removed, then added again
    // only when words or definitions remain.
    std::string newName = pick_.fileName;
    if (!newName.empty() && newName.back() == '-') newName.pop_back();
    if (!complete) newName += '-';
    const fs::path newPath = pick_.path.parent_path() / NameToPath(newName);
    auto failed = [&] {
        env_.dialogs.Show(KindText("Не удалось сохранить файл кроссворда !", "Не удалось сохранить файл сканворда !"),
                          ru("Отмена сохранения"), kBtnCancel, kBtnCancel, kIconError);
        return ReworkSave::Failed;
    };
    // The other form of the name may belong to another document of the same number: it is never
    // replaced.
    if (newPath != pick_.path && fs::exists(fs::symlink_status(newPath, ec))) return failed();
    // The text replaces the file in one step; only then does the file take its new name, without
    // replacing anything, so at every moment the document is there whole under one name.
    MakeWritable(pick_.path);
    if (!AtomicRewrite(pick_.path, DocumentText())) return failed();
    if (newPath != pick_.path) {
        if (!RenameNoReplace(pick_.path, newPath)) return failed();
        pick_.path = newPath;
        pick_.fileName = newName;
    }
    MakeWritable(pick_.path);
    // After a save the document is no longer open, so ConfirmClose lets the window close without
    // asking.
    open_ = false;
    return ReworkSave::Saved;
}

// Returns true when nothing is open or the user agrees to drop the changes, which then closes the
// document.
bool Rework::ConfirmClose() {
    if (!open_) return true;
    const std::string q = KindText("Кроссворд не сохранен !\rПрервать доработку кроссворда?",
                                   "Сканворд не сохранен !\rПрервать доработку сканворда?");
    if (env_.dialogs.Show(q, docName_, 10, kBtnNo, kIconQuestion) != kBtnYes) return false;
    CloseDocument();
    return true;
}

std::optional<RepeatTable> Rework::CurrentRepeatTable() const {
    const ReworkSlot* s = Find(current_);
    if (!s || s->Empty()) return std::nullopt;
    RepeatTable t;
    t.currentNumber = number_;
    t.numbers = index_.NumbersOf(s->word, number_);
    // No table when the current word is not used in any other document.
    if (t.numbers.empty()) return std::nullopt;
    return t;
}

} // namespace vez
