/*
 * Lists, repairs and edits the documents of a library folder, each named after the folder's stem
 * with a number and an optional trailing '-' that marks it. Each function here that renames or
 * removes files first takes the lock of the program folder and gives up when it is held elsewhere.
 * ListBrowserFolder repairs names (double names, foreign stems, numbering) and then records each
 * numbered document and its mark; ReadDocForBrowser parses a header and grid rows for display.
 * DocBrowser keeps the folder list, the selected folder index, the current cell and the last
 * listing, and relists after the changes it makes.
 */
#include "browse/DocBrowser.h"

#include "model/Document.h"
#include "platform/FolderLock.h"
#include "platform/Names.h"
#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace vez {
namespace {

// A function-local static, so the hook exists before anyone sets it; while it is empty Step skips
// it.
std::function<void()>& RenameHook() {
    static std::function<void()> hook;
    return hook;
}

// Renames a document without ever replacing another file, makes it writable and tells the test
// hook.
bool Step(const fs::path& from, const fs::path& to) {
    // Nothing more is done for a name the rename fails on, and the hook hears only of renames that
    // succeeded.
    if (!RenameNoReplace(from, to)) return false;
    MakeWritable(to);
    if (RenameHook()) RenameHook()();
    return true;
}

// 5 gives "05", 12 gives "12".
std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    if (n < 10) s.insert(s.begin(), '0');
    return s;
}

// symlink_status does not follow links, so a link counts as a taken name even when what it points
// to is gone; the error code keeps a failed look-up from throwing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string TrimSpaces(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Accepts one to four digits after trimming spaces, else -1: " 12 " gives 12, "1a" and an empty
// field give -1; the length limit keeps stoi in range.
int ReadNumber(std::string_view s) {
    const std::string t = TrimSpaces(s);
    if (t.empty() || t.size() > 4 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(t);
}

// A title field as it may be stored: one line, no '|' (the header splits at the first one).
std::string FieldText(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '|' && c != '\r' && c != '\n') out += c;
    return out;
}

// Splits on LF and drops one CR before it: "a\r\n\r\nb\n" gives "a", "" and "b"; a final LF adds
// no empty line, and an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

// Gives every document of the folder whose name starts with another stem (a folder rename cut
// short, or a document copied in from another folder) the stem `f`; a document whose new name is
// taken is parked under the first free temporary number, which the numbering repair then turns
// into a free document number. Returns the renames done; `failed` receives a name that could not
// be renamed for another reason.
int RepairStems(const fs::path& dir, const std::string& f, std::string* failed = nullptr) {
    int renamed = 0;
    for (const auto& e : ListDir(dir)) {
        if (e.isDir || !DocNumberOfName(e.name)) continue;
        const std::size_t dot = e.name.find('.');
        // Already of this stem: the part before the first dot is exactly f.
        if (e.name.compare(0, dot, f) == 0 && dot == f.size()) continue;
        // The number part and any '-' mark are kept: with f "abc", "old.05-" becomes "abc.05-".
        const std::string target = f + e.name.substr(dot);
        if (Step(e.path, dir / NameToPath(target))) {
            ++renamed;
            continue;
        }
        bool parked = false;
        // Parking is tried only when the target name is taken; any other failure goes straight to
        // failed.
        if (Exists(dir / NameToPath(target))) {
            const bool marked = e.name.back() == '-';
            // Marked names park in 201 to 299, others in 101 to 199; the parked name is f, a dot
            // and the number, with no '-'.
            for (int k = marked ? 201 : 101; k <= (marked ? 299 : 199) && !parked; ++k) {
                const fs::path p = dir / NameToPath(f + '.' + std::to_string(k));
                if (!Exists(p)) parked = Step(e.path, p);
            }
        }
        if (parked)
            ++renamed;
        else if (failed && failed->empty())
            *failed = e.name;
    }
    return renamed;
}

// Where renames without replacing are not supported, a rename is a hard link followed by removing
// the old name; a process killed between the two leaves one document under two names. Both names
// hold the same file, so dropping one loses nothing: the name kept is the one of this folder's
// stem with the lower number (the rename's target: renumbering moves documents down).
int DropDoubleNames(const fs::path& dir, const std::string& f) {
    struct Named {
        std::string name;
        fs::path path;
        bool ownStem;
        int number;
    };
    // Keyed by device and inode, so two names of one file meet at one entry; the first name seen
    // is kept until a better one turns up.
    std::map<std::pair<dev_t, ino_t>, Named> seen;
    int dropped = 0;
    for (const auto& e : ListDir(dir)) {
        if (e.isDir) continue;
        const std::optional<int> n = DocNumberOfName(e.name);
        struct stat st {};
        // Only regular files with more than one link can have a second name; a file whose other
        // link lies outside this folder is seen once and left alone.
        if (!n || ::lstat(e.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) continue;
        Named cur{e.name, e.path, e.name.compare(0, e.name.find('.'), f) == 0 && e.name.find('.') == f.size(),
                  *n};
        auto [it, fresh] = seen.try_emplace({st.st_dev, st.st_ino}, cur);
        if (fresh) continue;
        Named& kept = it->second;
        // For "abc.03" and "abc.04" naming one file, both of this stem, "abc.03" stays; a name of
        // this stem beats a name of another stem whatever the numbers.
        const bool keepCur =
            (cur.ownStem && !kept.ownStem) || (cur.ownStem == kept.ownStem && cur.number < kept.number);
        std::error_code ec;
        if (RemoveEntry(keepCur ? kept.path : cur.path, ec)) ++dropped;
        if (keepCur) kept = cur;
    }
    return dropped;
}

// The program folder of a library folder (PROGRAM/CROS/F): the folder whose lock every writer holds.
fs::path HomeOf(const fs::path& folderPath) {
    return folderPath.parent_path().parent_path();
}

} // namespace

void SetRenameStepHook(std::function<void()> hook) {
    RenameHook() = std::move(hook);
}

// "Cros" picks the crossword texts and any other kind the scanword ones; the title label comes
// from the settings and the answers label is built on it.
BrowserTexts BrowserTextsFor(std::string_view kind, const Settings& s) {
    BrowserTexts t;
    const bool cros = kind == "Cros";
    t.caption = ru(cros ? "Просмотр кроссвордов" : "Просмотр сканвордов");
    t.folderLabel = ru(cros ? "Имя кроссворда" : "Имя сканворда");
    t.titleLabel = cros ? s.TextHeader : s.TextHeaderScan;
    t.answersLabel = ru("ОТВЕТЫ НА ") + t.titleLabel;
    t.k1 = ru(cros ? "кроссворда" : "сканворда");
    t.k2 = ru(cros ? "кроссворд!" : "сканворд!");
    t.k3 = ru(cros ? "кроссворд ?" : "сканворд ?");
    return t;
}

BrowserListing ListBrowserFolder(const fs::path& folderPath, std::string_view folder) {
    BrowserListing r;
    // Documents are named with the folder name in lower case.
    r.base = LowerCase(folder);
    // The repairs rename files: no other writer may number documents meanwhile. A folder another
    // writer keeps busy is listed as it stands.
    ProgramFolderLock lock(HomeOf(folderPath));
    if (lock) {
        // Double names go first, so each file has one name before stems change; the numbering
        // repair comes last and turns parked temporary numbers into free document numbers.
        r.renamed = DropDoubleNames(folderPath, r.base);
        r.renamed += RepairStems(folderPath, r.base);
        r.renamed += ListFolderDocs(folderPath, folder, true).renamed;
    }
    // Read again after the repairs, so the listing holds the names they left.
    for (auto& e : ListDir(folderPath)) {
        if (e.isDir) continue;
        const std::optional<int> n = DocNumberOfName(e.name);
        if (!n) continue;
        const bool marked = e.name.back() == '-';
        // '#' marks a '-' name and '*' a plain one; numbers from kBrowserCells up are listed but
        // get no grid mark.
        if (*n < kBrowserCells) r.marks[*n] = marked ? '#' : '*';
        r.docs.push_back({e.name, e.path, *n, marked});
    }
    // Ordered by number, then by name where two names share a number.
    std::sort(r.docs.begin(), r.docs.end(), [](const LibraryDoc& a, const LibraryDoc& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return r;
}

DocReadResult ReadDocForBrowser(const fs::path& file) {
    DocReadResult r;
    std::error_code ec;
    // A path that is not a regular file and a file that cannot be read both count as missing.
    if (!fs::is_regular_file(file, ec)) {
        r.fault = DocReadFault::Missing;
        return r;
    }
    const auto text = ReadFileBytes(file);
    if (!text) {
        r.fault = DocReadFault::Missing;
        return r;
    }
    const std::vector<std::string> lines = SplitLines(*text);
    if (lines.empty() || lines[0].empty()) {
        r.fault = DocReadFault::Empty;
        return r;
    }
    // Header columns: "AS" at 0, width at 3 to 5, height at 6 to 8, across count at 9 to 12, down
    // count at 13 to 16, titles from 17; "AS  15 12  40  38Autumn|Answers" gives a 15 by 12 grid,
    // 40 and 38 words, and both titles.
    const std::string& h = lines[0];
    auto col = [&](std::size_t from, std::size_t n) {
        // A header shorter than a field's start gives an empty field, which ReadNumber turns into
        // -1.
        return from < h.size() ? std::string_view(h).substr(from, n) : std::string_view();
    };
    DocHeaderInfo& d = r.info;
    d.width = ReadNumber(col(3, 3));
    d.height = ReadNumber(col(6, 3));
    d.acrossCount = ReadNumber(col(9, 4));
    d.downCount = ReadNumber(col(13, 4));
    // Sizes that are no numbers, or beyond any grid, would draw nothing sensible: not a document.
    if (h.compare(0, 2, "AS") != 0 || d.width < 1 || d.width > 40 || d.height < 1 || d.height > 40) {
        r.fault = DocReadFault::NotDocument;
        return r;
    }
    // A word count that is not a number (-1) is shown as 0 rather than refusing the document.
    d.acrossCount = std::max(d.acrossCount, 0);
    d.downCount = std::max(d.downCount, 0);
    const std::string_view titles = col(17, std::string_view::npos);
    const std::size_t bar = titles.find('|');
    d.title = TrimSpaces(titles.substr(0, bar));
    // Without a '|' the answers title is the title itself.
    d.answerTitle = bar == std::string_view::npos ? d.title : TrimSpaces(titles.substr(bar + 1));
    for (int y = 1; y <= d.height; ++y) {
        // Each of the height rows after the header needs at least width characters and is cut to
        // width; a 15 by 12 grid needs 13 lines in all.
        if (y >= static_cast<int>(lines.size()) || static_cast<int>(lines[y].size()) < d.width) {
            r.fault = DocReadFault::ShortRow;
            return r;
        }
        d.rows.push_back(lines[y].substr(0, d.width));
    }
    return r;
}

std::string HeaderWithTitles(std::string_view header, std::string_view title, std::string_view answerTitle) {
    // The first 17 characters, the numeric part, are kept and padded with spaces when the header
    // is shorter.
    std::string h(header.substr(0, 17));
    h.resize(17, ' ');
    const std::string t = FieldText(title), a = FieldText(answerTitle);
    // With both titles empty the header ends at column 17 with no bar; otherwise a bar is written,
    // so title "Autumn" with no answers title gives "Autumn|", which reads back as an empty
    // answers title.
    if (!t.empty() || !a.empty()) h += TrimSpaces(t) + '|' + TrimSpaces(a);
    return h;
}

bool WriteDocTitles(const fs::path& file, const fs::path& promtDir, std::string_view title,
                    std::string_view answerTitle) {
    ProgramFolderLock lock(HomeOf(file.parent_path()));
    if (!lock) return false;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const auto text = ReadFileBytes(file);
    if (!text) return false;
    const std::size_t eol = text->find('\n');
    // Only the first line is replaced, always ended with CR LF; the rest follows unchanged, and a
    // one-line file keeps nothing after it.
    std::string header = text->substr(0, eol);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    const std::string rest = eol == std::string::npos ? std::string() : text->substr(eol + 1);
    std::string content = HeaderWithTitles(header, title, answerTitle) + "\r\n" + rest;
    MakeWritable(file);
    return AtomicRewrite(promtDir / "promt", file, content);
}

std::string BrowserDocName(std::string_view base, int n, bool marked) {
    // Number 0 gets one digit, others at least two: ("abc", 0) gives "abc.0", ("abc", 5, marked)
    // gives "abc.05-".
    std::string name = std::string(base) + '.' + (n == 0 ? std::string("0") : TwoDigits(n));
    if (marked) name += '-';
    return name;
}

bool DeleteDocRenumber(const fs::path& folderPath, std::string_view base, std::string_view name) {
    ProgramFolderLock lock(HomeOf(folderPath));
    if (!lock) return false;
    std::error_code ec;
    // Renumbering runs only once the named file is gone.
    if (!RemoveEntry(folderPath / NameToPath(name), ec) || ec) return false;
    auto P = [&](const std::string& num) { return folderPath / NameToPath(std::string(base) + '.' + num); };
    // One-digit names 1 to 9 first get two digits so the pass below finds them; where a plain and
    // a marked name share a digit, only the plain one moves.
    for (int i = 1; i <= 9; ++i) {
        const std::string one = std::to_string(i);
        if (Exists(P(one)))
            Step(P(one), P(TwoDigits(i)));
        else if (Exists(P(one + '-')))
            Step(P(one + '-'), P(TwoDigits(i) + '-'));
    }
    // One pass moves every document above the gap down by one. Documents are numbered up to 99, so
    // the pass never takes in the repair's temporary numbers from 101 on.
    for (int i = 1; i < kMaxDocsPerFolder; ++i) {
        const std::string here = TwoDigits(i), next = TwoDigits(i + 1);
        // A taken number is passed over. After deleting 03 of 01, 02, 04, 05: i = 3 takes 04, i =
        // 4 takes 05, and i = 5 finds no 06; number 0 never moves.
        if (Exists(P(here)) || Exists(P(here + '-'))) continue;
        if (Exists(P(next)))
            Step(P(next), P(here));
        else if (Exists(P(next + '-')))
            Step(P(next + '-'), P(here + '-'));
    }
    // Failed renames in the passes leave the result true: it says only that the named file was
    // removed.
    return true;
}

bool DeleteLibraryFolder(const fs::path& folderPath) {
    ProgramFolderLock lock(HomeOf(folderPath));
    if (!lock) return false;
    std::error_code ec;
    // The folder must be a real directory, not a link to one.
    if (!fs::is_directory(fs::symlink_status(folderPath, ec))) return false;
    for (fs::directory_iterator it(folderPath, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        // Each entry that is not a directory is removed, and an error on one does not stop the
        // rest; the result is that of removing the folder itself.
        if (!fs::is_directory(st)) RemoveEntry(it->path(), ec);
        ec.clear();
    }
    return RemoveEntry(folderPath, ec) && !ec;
}

std::string_view LibraryFolderForbidden() {
    // Besides the shared set: apostrophe, plus, comma, full stop, semicolon, equals, square
    // brackets, grave accent and the numero sign.
    static const std::string chars = std::string("'+,.;=[]`") + '\xB9';
    return chars;
}

FolderRenameResult RenameLibraryFolder(const fs::path& libraryRoot, const fs::path& folderPath,
                                       std::string_view typed) {
    FolderRenameResult r;
    // The folder gets the upper-case name, while its documents take the lower-case form as their
    // stem.
    r.newName = UpperCase(typed);
    // A library folder's documents are named after it with ".NN-" (four bytes more).
    const NameCheck check = CheckName(r.newName, LibraryFolderForbidden(), 4);
    if (!check) {
        r.fault = FolderRenameFault::BadName;
        r.message = NameFaultMessage(check, r.newName);
        // A name with a forbidden character gets a warning icon in place of the icon
        // NameFaultMessage set.
        if (check.fault == NameFault::Forbidden) r.message.icon = kIconWarn;
        return r;
    }
    const fs::path target = libraryRoot / NameToPath(r.newName);
    // The parent of the library root is the program folder, the same folder HomeOf gives for a
    // library folder.
    ProgramFolderLock lock(libraryRoot.parent_path());
    if (!lock) {
        r.fault = FolderRenameFault::FolderNotRenamed;
        r.message = BusyMessage();
        return r;
    }
    // Typing the current name renames nothing, yet the cleanup and stem repair below still run;
    // RenameNoReplace leaves an existing folder of the new name untouched.
    if (target != folderPath && !RenameNoReplace(folderPath, target)) {
        r.fault = FolderRenameFault::FolderNotRenamed;
        r.message = {ru("Невозможно переименовать папку !"), ru("Ошибка !"), kBtnCancel, kBtnCancel,
                     kIconError};
        return r;
    }
    // Empty files are no documents worth keeping: the renamed folder drops them.
    for (const auto& e : ListDir(target)) {
        std::error_code ec;
        if (!e.isDir && fs::is_regular_file(fs::symlink_status(e.path, ec)) &&
            fs::file_size(e.path, ec) == 0 && !ec)
            RemoveEntry(e.path, ec);
    }
    std::string failed;
    RepairStems(target, LowerCase(r.newName), &failed);
    // The folder keeps its new name even when a file inside could not be renamed; the message
    // names the first such file.
    if (!failed.empty()) {
        r.fault = FolderRenameFault::FileNotRenamed;
        r.message = {ru("Невозможно переименовать файл !"), failed, 14, kBtnCancel, kIconError};
    }
    return r;
}

// addToHeader 0 gives "№" and up to three characters after the first dot ("abc.07" gives "№07", a
// name without a dot "№" alone); 1 gives the name in the case regHeader picks (0 upper, 2 lower,
// otherwise first letter upper); any other value gives no title.
std::string DefaultTitle(std::string_view docName, int addToHeader, int regHeader) {
    if (addToHeader == 0) {
        const std::size_t dot = docName.find('.');
        return ru("№") +
               std::string(dot == std::string_view::npos ? std::string_view() : docName.substr(dot + 1, 3));
    }
    if (addToHeader != 1) return {};
    if (regHeader == 0) return UpperCase(docName);
    if (regHeader == 2) return LowerCase(docName);
    std::string s = LowerCase(docName);
    if (!s.empty()) s[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(s[0])));
    return s;
}

// Cells are row * 10 + column on a 10 by 10 grid. Right and Left wrap between 99 and 1 and never
// land on 0; Up and Down wrap within the column, so 3 up gives 93 and 90 down gives 0.
int MoveInGrid(int n, GridMove move) {
    const int row = n / 10, col = n % 10;
    switch (move) {
    case GridMove::Right:
        return n == 99 ? 1 : n + 1;
    case GridMove::Left:
        return n <= 1 ? 99 : n - 1;
    case GridMove::Up:
        return (row == 0 ? 9 : row - 1) * 10 + col;
    case GridMove::Down:
        return (row == 9 ? 0 : row + 1) * 10 + col;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// DocBrowser

void DocBrowser::ReadFolders() {
    folders_ = ListLibraryFolders(home_, kind_);
    const int remembered = Remembered();
    // A remembered index out of range, as after folders were removed, selects no folder.
    folder_ = remembered >= 0 && remembered < static_cast<int>(folders_.size()) ? remembered : -1;
}

void DocBrowser::Open(std::string_view kind) {
    kind_ = kind == "Cros" ? "Cros" : std::string(kind);
    ReadFolders();
    Relist();
}

std::string DocBrowser::FolderName() const {
    return folder_ >= 0 ? folders_[folder_].name : std::string();
}

fs::path DocBrowser::FolderPath() const {
    return folder_ >= 0 ? folders_[folder_].path : fs::path();
}

void DocBrowser::SelectFolder(int index) {
    if (index < 0 || index >= static_cast<int>(folders_.size())) return;
    // Stored through Remembered as well, so a later ReadFolders selects the same index again.
    folder_ = Remembered() = index;
    Relist();
}

void DocBrowser::Relist() {
    // Cleared first, so with no folder selected the listing is empty; listing a folder also runs
    // the name repairs.
    listing_ = {};
    if (folder_ >= 0) listing_ = ListBrowserFolder(FolderPath(), FolderName());
}

void DocBrowser::Refresh() {
    ReadFolders();
    Relist();
}

std::string DocBrowser::Base() const {
    return listing_.base;
}

std::string DocBrowser::CurrentName() const {
    if (folder_ < 0) return {};
    // A '#' mark stands for a '-' name, so the name is built with the mark.
    const bool marked = Mark(cell_) == '#';
    const std::string name = BrowserDocName(listing_.base, cell_, marked);
    // An old one-digit name (one the repair could not give two digits) is found too.
    if (cell_ < 10 && !Exists(FolderPath() / NameToPath(name))) {
        // For cell 5 the names tried are "abc.5", then "abc.05"; for cell 0, "abc.0", then
        // "abc.00"; when neither exists the built name is returned.
        std::string one = listing_.base + '.' + std::to_string(cell_) + (marked ? "-" : "");
        std::string two = listing_.base + ".0" + std::to_string(cell_) + (marked ? "-" : "");
        for (const std::string& n : {one, two})
            if (Exists(FolderPath() / NameToPath(n))) return n;
    }
    return name;
}

fs::path DocBrowser::CurrentPath() const {
    return folder_ < 0 ? fs::path() : FolderPath() / NameToPath(CurrentName());
}

DocBrowser::CellView DocBrowser::ShowCell(const Settings& s, const BrowserTexts& t) {
    CellView v;
    // No folder or an empty cell gives a view that is not shown, without reading any file.
    if (folder_ < 0 || Mark(cell_) == 0) return v;
    v.name = CurrentName();
    const DocReadResult r = ReadDocForBrowser(CurrentPath());
    switch (r.fault) {
    case DocReadFault::Missing:
        // A missing file shows nothing and no message.
        return v;
    case DocReadFault::Empty:
        dialogs_.Show(ru("Неверный формат \r\nфайла ") + t.k1 + "\r\n" + ru("или пустой файл !"), v.name,
                      kBtnOK, kBtnOK, kIconWarn);
        return v;
    case DocReadFault::NotDocument:
        dialogs_.Show(ru("Это не ") + t.k2, v.name, kBtnOK, kBtnOK, kIconError);
        return v;
    case DocReadFault::ShortRow:
        dialogs_.Show(ru("Это не ") + t.k2 + "\r\n" + ru("Лучше удалите этот файл."), v.name, kBtnOK, kBtnOK,
                      kIconError);
        return v;
    case DocReadFault::None:
        break;
    }
    v.shown = true;
    v.info = r.info;
    v.sizeText = ru("Размер решетки ") + std::to_string(r.info.width) + " x " + std::to_string(r.info.height);
    v.countText = ru("Слов ") + std::to_string(r.info.acrossCount) + " : " + std::to_string(r.info.downCount);
    // An empty stored title is replaced by one built from the document name and the settings; the
    // file keeps its empty title until titles are written.
    v.titleField = r.info.title.empty() ? DefaultTitle(v.name, s.AddToHeader, s.RegHeader) : r.info.title;
    v.answerField =
        r.info.answerTitle.empty() ? DefaultTitle(v.name, s.AddToHeader, s.RegHeader) : r.info.answerTitle;
    return v;
}

bool DocBrowser::WriteTitles(std::string_view title, std::string_view answerTitle,
                             std::string_view captionOnFailure) {
    const fs::path p = CurrentPath();
    // Without a current document nothing is written and no message is shown.
    if (p.empty() || !Exists(p)) return false;
    if (WriteDocTitles(p, LibraryRoot(), title, answerTitle)) return true;
    dialogs_.Show(ru("Не удалось записать заголовки:\r\nфайл ") + CurrentName() + ru(" не изменён."),
                  std::string(captionOnFailure), kBtnCancel, kBtnCancel, kIconInfo);
    return false;
}

bool DocBrowser::DeleteCurrent(const BrowserTexts& t) {
    const fs::path p = CurrentPath();
    if (p.empty() || !Exists(p)) return false;
    const std::string name = CurrentName();
    // Only a Yes answer goes on; any other button ends with nothing changed.
    if (dialogs_.Show(ru("Вы действительно хотите\rудалить ") + t.k3, name, 11, kBtnCancel, kIconWarn) !=
        kBtnYes)
        return false;
    ProgramFolderLock lock(home_);
    if (!lock) {
        ShowBusy(dialogs_);
        return false;
    }
    // Relisted whatever the result, so the grid shows the numbers after renumbering.
    const bool done = DeleteDocRenumber(FolderPath(), listing_.base, name);
    Relist();
    return done;
}

bool DocBrowser::DeleteFolder() {
    if (folder_ < 0 || !Exists(FolderPath())) return false;
    const std::string name = FolderName();
    if (dialogs_.Show(ru("Вы действительно хотите\rудалить папку ?"), name, 11, kBtnCancel, kIconWarn) !=
        kBtnYes)
        return false;
    const bool removed = DeleteLibraryFolder(FolderPath());
    if (!removed) dialogs_.Show(ru("Невозможно удалить папку !"), name, 14, kBtnCancel, kIconError);
    // The folder list is read again whether or not removal succeeded.
    folders_ = ListLibraryFolders(home_, kind_);
    folder_ = -1;
    if (!folders_.empty()) {
        int& rem = Remembered();
        // The selection moves to the folder before the removed one: remembered 3 gives 2, 0 stays
        // 0, and an index past the end is cut to the last folder.
        rem = rem <= 0 ? 0 : std::min(rem - 1, static_cast<int>(folders_.size()) - 1);
        folder_ = rem;
    }
    Relist();
    return removed;
}

bool DocBrowser::RenameFolder() {
    if (folder_ < 0 || !Exists(FolderPath())) return false;
    std::string typed = FolderName();
    // Prefilled with the current name; Cancel or an empty answer ends with nothing changed.
    if (dialogs_.ShowMsgBox(
            {ru("Ввести новое имя папки"), ru("Переименовать папку"), 14, kFocusInput, kIconNone}, &typed) !=
            kBtnOK ||
        typed.empty())
        return false;
    const FolderRenameResult r = RenameLibraryFolder(LibraryRoot(), FolderPath(), typed);
    if (r.fault != FolderRenameFault::None) dialogs_.ShowMsgBox(r.message);
    if (r.fault == FolderRenameFault::BadName || r.fault == FolderRenameFault::FolderNotRenamed) return false;
    if (r.fault == FolderRenameFault::FileNotRenamed) return true; // the window is not refreshed
    folders_ = ListLibraryFolders(home_, kind_);
    folder_ = -1;
    // The renamed folder is found by its upper-case name; if it is not in the list, no folder is
    // selected.
    for (int i = 0; i < static_cast<int>(folders_.size()); ++i)
        if (folders_[i].name == r.newName) folder_ = Remembered() = i;
    Relist();
    return true;
}

} // namespace vez
