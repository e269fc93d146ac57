/*
 * Reads the dictionary files and answers lookups over them: one word in its own dict.N, words by
 * first letter or by a mask of letters with ? and *, and definitions containing a text regardless
 * of case. The scans run over dict.2 … dict.16 in length order and stop at the first file that is
 * missing or unreadable, with that file's number in the result. Letter lists and merged lists are
 * ordered by SortDictList, which groups rows by first letter and orders each group with a byte
 * collation table. Files are read whole by ReadDictText; the window's messages and captions are
 * built here too, and the waiting list dict.1 is read by line and rewritten through
 * ReplaceDictFile.
 */
#include "dictionary/DictLookup.h"

#include "dictionary/DictWrite.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vez {

namespace {

// Collation weight of one byte: case folded; controls, space, punctuation and digits first (by
// code), then Latin letters, then Cyrillic with ё between е and ж; other high bytes last.
struct CollateTable {
    // One weight per byte value, with gaps between the groups: bytes below 0x80 keep their code,
    // Latin letters start at 0x200, Cyrillic at 0x300 in steps of two, other high bytes at 0x480
    // and up.
    std::array<std::uint16_t, 256> w{};
    CollateTable() {
        for (int c = 0; c < 256; ++c) {
            const auto lc = LowerChar(static_cast<unsigned char>(c));
            std::uint16_t v;
            if (lc >= 'a' && lc <= 'z')
                v = static_cast<std::uint16_t>(0x200 + (lc - 'a'));
            else if (lc == kLowerYo)
                v = static_cast<std::uint16_t>(0x300 + 2 * (0xE5 - 0xE0) + 1);
            else if (lc >= kCyrLowerA)
                v = static_cast<std::uint16_t>(0x300 + 2 * (lc - 0xE0));
            else if (lc < 0x80)
                v = static_cast<std::uint16_t>(lc);
            else
                v = static_cast<std::uint16_t>(0x400 + lc);
            w[static_cast<size_t>(c)] = v;
        }
    }
};
// Built once at static initialization; DictCollate only indexes it.
const CollateTable kCollate;

// Lowering by one table lookup per byte, used to lower both the definition mask and each whole
// file text.
struct LowerTable {
    std::array<unsigned char, 256> t{};
    LowerTable() {
        for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = LowerChar(static_cast<unsigned char>(c));
    }
};
const LowerTable kLower;

// Key for ordering rows within one bucket: the word, then '=', then the definition, all compared
// through DictCollate.
std::string SortKey(const TDictEntry& e) {
    std::string k = e.word;
    // A word holding ё after its first letter gets 'z' before '='; 'z' weighs more than '=' and
    // less than every Cyrillic letter.
    if (e.word.size() > 1 && e.word.find(static_cast<char>(kLowerYo), 1) != std::string::npos) k += 'z';
    k += '=';
    // A quoted definition is preceded by 0xFF, which weighs as я, so it sorts after the word's
    // plain definitions that begin with any lower-weighted byte.
    if (e.Quoted()) k += static_cast<char>(0xFF); // я
    k += e.definition;
    return k;
}

// Bucket index from the first byte, counted from 0xE0: 'в' (0xE2) gives 2, while ё and every byte
// below а, capitals included, give 6 and share ж's bucket.
int Bucket(const std::string& word) {
    const unsigned char c = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    return c < kCyrLowerA ? 0xE6 - 0xE0 : c - 0xE0; // ё and anything below а: with ж
}

// Reference form of ReadDictText for the scans below; missing is set on every return.
std::optional<std::string> ReadWhole(const fs::path& p, bool& missing) { return ReadDictText(p, &missing); }
} // namespace

// missing comes out true only when open fails with ENOENT; any other open failure, a file that is
// not regular, or a read error gives nullopt with missing false.
std::optional<std::string> ReadDictText(const fs::path& p, bool* missingOut) {
    bool missing = false;
    // The guard copies missing to *missingOut on every return path, the early ones included, and
    // only when missingOut is non-null.
    struct Report {
        bool& m;
        bool* out;
        ~Report() {
            if (out) *out = m;
        }
    } report{missing, missingOut};
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        return std::nullopt;
    }
    struct stat st {};
    // A directory or device at the path counts as unreadable, not as missing.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    // The buffer starts at the size fstat reported; reading goes on until read returns 0, so a
    // file that shrank is cut to what was read and one that grew is read further in 64 KiB steps.
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 65536); // the file grew meanwhile
        ssize_t r = ::read(fd, data.data() + got, data.size() - got);
        if (r < 0) {
            // A read interrupted by a signal is retried instead of failing.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

namespace {

// Entry by entry over a file's text; a last word line without definition gives an empty one.
template <class F>
void ForEachEntry(std::string_view text, F&& f) {
    // The callback gets views into text, so it must copy whatever it keeps beyond the call.
    std::string_view word;
    bool wantWord = true;
    ForEachLine(text, [&](std::string_view line) {
        if (wantWord)
            word = line;
        else
            f(word, line);
        wantWord = !wantWord;
    });
    // An odd number of lines leaves a word waiting; it is passed with an empty definition.
    if (!wantWord) f(word, std::string_view());
}

// The caller must keep at + seg.size() within s; '?' accepts any one byte.
bool MatchSegment(std::string_view s, size_t at, std::string_view seg) {
    for (size_t i = 0; i < seg.size(); ++i)
        if (seg[i] != '?' && seg[i] != s[at + i]) return false;
    return true;
}

// Scans dict.2 … dict.16 and calls `hit` for every entry that `match` accepts.
template <class Match, class Hit>
LookupResult ScanAll(const fs::path& home, Match&& match, Hit&& hit) {
    // Files are read and matched one at a time; when one is missing or unreadable, hits from the
    // shorter files have already been delivered and the result carries that file's number.
    LookupResult r;
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        bool missing = false;
        auto text = ReadWhole(DictPath(home, n), missing);
        if (!text) {
            r.status = missing ? LookupStatus::MissingFile : LookupStatus::ReadError;
            r.file = n;
            return r;
        }
        // The match callable gets the text and the hit callback, so each scan decides how it walks
        // the entries.
        match(*text, hit);
    }
    return r;
}

} // namespace

// Byte-by-byte comparison by weight, case folded; on a common prefix the shorter string comes
// first, so "ел" sorts before "ель".
int DictCollate(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto wa = kCollate.w[static_cast<unsigned char>(a[i])];
        const auto wb = kCollate.w[static_cast<unsigned char>(b[i])];
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Each row's bucket and key are computed once; the pointers are sorted stably, so rows with equal
// bucket and equal collation keep their input order, and then the rows are moved into the new
// order.
void SortByBucketAndKey(std::vector<TDictEntry>& rows, const std::function<int(const TDictEntry&)>& bucket,
                        const std::function<std::string(const TDictEntry&)>& key) {
    struct Keyed {
        int bucket;
        std::string key;
        TDictEntry* e;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    // The pointers stay valid because rows is not resized until the final assignment.
    for (auto& e : rows) keyed.push_back({bucket(e), key(e), &e});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.bucket != y.bucket) return x.bucket < y.bucket;
        return DictCollate(x.key, y.key) < 0;
    });
    std::vector<TDictEntry> out;
    out.reserve(rows.size());
    for (auto& k : keyed) out.push_back(std::move(*k.e));
    rows = std::move(out);
}

void SortDictList(std::vector<TDictEntry>& rows) {
    SortByBucketAndKey(rows, [](const TDictEntry& e) { return Bucket(e.word); }, SortKey);
}

// A quoted entry shows its word in single quotes; SelectRow compares typed text against this shown
// form.
std::string ShownWord(const TDictEntry& e) { return e.Quoted() ? "'" + e.word + "'" : e.word; }

// Only dict.N for N equal to the word's length is read; words are compared byte for byte, so case
// and ё must match the stored form. All homonyms are returned in file order.
LookupResult FindWord(const fs::path& home, std::string_view word) {
    LookupResult r;
    if (word.size() < kMinDictLen || word.size() > kMaxDictLen) {
        r.status = LookupStatus::BadInput;
        r.error = ru("Слово должно быть длиной от 2 до 16 букв.");
        return r;
    }
    // file is set before the read so that a missing or unreadable file is reported with its
    // number.
    r.file = static_cast<int>(word.size());
    bool missing = false;
    auto text = ReadWhole(DictPath(home, r.file), missing);
    if (!text) {
        r.status = missing ? LookupStatus::MissingFile : LookupStatus::ReadError;
        return r;
    }
    ForEachEntry(*text, [&](std::string_view w, std::string_view d) {
        if (w == word) r.entries.push_back({std::string(w), std::string(d)});
    });
    r.status = r.entries.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    return r;
}

// Drops every row of word from current, appends found and re-sorts everything; an empty found just
// removes the word.
std::vector<TDictEntry> MergeFound(const std::vector<TDictEntry>& current, const std::vector<TDictEntry>& found,
                                   std::string_view word) {
    std::vector<TDictEntry> out;
    for (const auto& e : current)
        if (e.word != word) out.push_back(e);
    out.insert(out.end(), found.begin(), found.end());
    SortDictList(out);
    return out;
}

// Without ? or * the mask is a plain substring of the word. With them, "к?т*а" on "скотина": "к?т"
// first matches "кот" at 1, pos becomes 4, then "а" is found at 6, so the word matches.
bool WordMask::Matches(std::string_view word) const {
    if (pattern.find_first_of("?*") == std::string::npos) return word.find(pattern) != std::string_view::npos;
    // Segments between stars, each found at its earliest place after the one before; the mask is a
    // part of the word, so it floats at both ends.
    size_t pos = 0;
    std::string_view rest = pattern;
    while (true) {
        const size_t star = rest.find('*');
        const std::string_view seg = rest.substr(0, star);
        // Empty segments from leading, trailing or doubled stars need no search.
        if (!seg.empty()) {
            bool found = false;
            // Taking the earliest place for each segment leaves the most room for the segments
            // after it.
            for (size_t at = pos; at + seg.size() <= word.size(); ++at)
                if (MatchSegment(word, at, seg)) {
                    pos = at + seg.size();
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        // After the last segment the word may go on, since the mask floats at its end.
        if (star == std::string_view::npos) return true;
        rest.remove_prefix(star + 1);
    }
}

// Russian capitals are lowered and anything but lower-case Russian letters, ? and * is refused; a
// lone ё is the only one-character mask accepted, so a lone ? or * is refused too. Errors go to
// *error only when error is non-null.
std::optional<WordMask> ParseWordMask(std::string_view cp1251, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<WordMask> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (cp1251.empty()) return fail(ru("Пустая маска."));
    WordMask m;
    for (const char ch : cp1251) {
        auto c = static_cast<unsigned char>(ch);
        if (IsRussianUpper(c)) c = LowerChar(c);
        if (!IsRussianLower(c) && c != '?' && c != '*')
            return fail(ru("В маске слова допустимы только русские буквы, ? (любая буква) и * (любые буквы)."));
        m.pattern += static_cast<char>(c);
    }
    if (m.pattern.size() == 1 && static_cast<unsigned char>(m.pattern[0]) != kLowerYo)
        return fail(ShortWordMaskMessage(m.pattern).text);
    // Only a mask longer than 16 characters without a star is refused here.
    if (m.pattern.size() > kMaxDictLen && m.pattern.find('*') == std::string::npos)
        return fail(ru("Маска длиннее самого длинного слова (16 букв)."));
    return m;
}

// Refusing control bytes keeps CR and LF out of the text, which the definition scan relies on to
// find each hit inside one line.
bool CheckDefinitionMask(std::string_view cp1251, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (cp1251.empty()) return fail(ru("Пустая маска."));
    for (const char ch : cp1251) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return fail(ru("В маске не может быть управляющих символов и переводов строки."));
    }
    if (cp1251.size() == 1) {
        const auto c = static_cast<unsigned char>(cp1251[0]);
        // A lone space or a lone letter from the Russian capitals up, except Ъ and ъ, is refused
        // as too common; digits, punctuation and other lower bytes pass alone.
        const bool common = c == ' ' || (c >= kCyrUpperA && c != 0xDA && c != 0xFA); // Ъ, ъ accepted
        if (common) return fail(ShortDefinitionMaskMessage(cp1251).text);
    }
    return true;
}

namespace {

// The mask is matched against words as stored, so a capital in a hand-edited word is not lowered.
template <class Hit>
LookupResult ScanWords(const fs::path& home, const WordMask& mask, Hit&& hit) {
    return ScanAll(
        home,
        [&](std::string_view text, auto& h) {
            ForEachEntry(text, [&](std::string_view w, std::string_view d) {
                if (mask.Matches(w)) h(w, d);
            });
        },
        hit);
}

template <class Hit>
LookupResult ScanDefinitions(const fs::path& home, std::string_view text, Hit&& hit) {
    // Mask and file text are lowered with the same table, so the search ignores case; offsets in
    // the lowered copy equal those in the original, which gives the line back unlowered.
    std::string low(text);
    for (auto& ch : low) ch = static_cast<char>(kLower.t[static_cast<unsigned char>(ch)]);
    return ScanAll(
        home,
        [&](std::string& fileText, auto& h) {
            // One lowered copy of the file, searched from hit to hit; only definition lines count.
            std::string lowered(fileText.size(), '\0');
            for (size_t i = 0; i < fileText.size(); ++i)
                lowered[i] = static_cast<char>(kLower.t[static_cast<unsigned char>(fileText[i])]);
            const std::string_view all(lowered);
            const std::string_view orig(fileText);
            // A CR is part of the line end only before an LF, as every reader splits lines.
            auto lineAt = [&](size_t start, size_t end) {
                std::string_view l = orig.substr(start, end - start);
                if (end < orig.size() && !l.empty() && l.back() == '\r') l.remove_suffix(1);
                return l;
            };
            size_t lineStart = 0;
            // Lines alternate word and definition from the file's start, so flipping this at each
            // LF tracks the kind of line.
            bool defLine = false; // the line starting at lineStart is a definition line
            std::string_view word;
            size_t at;
            // Each search starts at the beginning of a line not yet reported.
            while ((at = all.find(low, lineStart)) != std::string_view::npos) {
                // Walk the lines up to the one holding the hit (the mask holds no line end, so a
                // hit never spans two lines).
                size_t lf = all.find('\n', lineStart);
                // Every line before the hit flips the parity, and each word line passed is
                // remembered for the definition after it.
                while (lf != std::string_view::npos && lf < at) {
                    if (!defLine) word = lineAt(lineStart, lf);
                    defLine = !defLine;
                    lineStart = lf + 1;
                    lf = all.find('\n', lineStart);
                }
                const size_t end = lf == std::string_view::npos ? all.size() : lf;
                // A hit in a word line reports nothing.
                if (defLine) h(word, lineAt(lineStart, end));
                // A hit on a last line with no LF ends this file.
                if (lf == std::string_view::npos) break;
                // Go on after this line, so that an entry is listed once.
                if (!defLine) word = lineAt(lineStart, lf);
                defLine = !defLine;
                lineStart = lf + 1;
            }
        },
        hit);
}

} // namespace

// The first byte is compared exactly, so letter must be given in stored case; rows from all
// lengths are sorted together.
LookupResult ListByLetter(const fs::path& home, char letter) {
    std::vector<TDictEntry> out;
    LookupResult r = ScanAll(
        home,
        [&](std::string_view text, auto& h) {
            ForEachEntry(text, [&](std::string_view w, std::string_view d) {
                if (!w.empty() && w[0] == letter) h(w, d);
            });
        },
        [&](std::string_view w, std::string_view d) { out.push_back({std::string(w), std::string(d)}); });
    // A missing or unreadable file keeps its status, and the rows gathered before it are still
    // returned, sorted.
    if (r.status == LookupStatus::NotFound || r.status == LookupStatus::Found)
        r.status = out.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    SortDictList(out);
    r.entries = std::move(out);
    return r;
}

std::string LetterListCaption(char letter) { return ru("Слова на букву  \"") + letter + "\""; }

// Rows come in scan order, by length and then as in each file, without sorting.
LookupResult MaskWords(const fs::path& home, const WordMask& mask) {
    std::vector<TDictEntry> out;
    LookupResult r = ScanWords(home, mask, [&](std::string_view w, std::string_view d) {
        out.push_back({std::string(w), std::string(d)});
    });
    if (r.status == LookupStatus::NotFound || r.status == LookupStatus::Found)
        r.status = out.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    r.entries = std::move(out);
    return r;
}

LookupResult MaskDefinitions(const fs::path& home, std::string_view text) {
    std::vector<TDictEntry> out;
    LookupResult r = ScanDefinitions(home, text, [&](std::string_view w, std::string_view d) {
        out.push_back({std::string(w), std::string(d)});
    });
    if (r.status == LookupStatus::NotFound || r.status == LookupStatus::Found)
        r.status = out.empty() ? LookupStatus::NotFound : LookupStatus::Found;
    r.entries = std::move(out);
    return r;
}

// A non-null words selects the word scan; a null one selects the definition scan with
// definitionText. *count receives the hits made before the scan ended, even after a failure.
LookupResult CountMask(const fs::path& home, const WordMask* words, std::string_view definitionText,
                       std::size_t* count) {
    std::size_t n = 0;
    auto hit = [&](std::string_view, std::string_view) { ++n; };
    LookupResult r = words ? ScanWords(home, *words, hit) : ScanDefinitions(home, definitionText, hit);
    if (r.status == LookupStatus::NotFound || r.status == LookupStatus::Found)
        r.status = n == 0 ? LookupStatus::NotFound : LookupStatus::Found;
    if (count) *count = n;
    return r;
}

MsgBoxRequest MissingDictMessage(int n, int icon) {
    return {ru("НЕТ словаря \"Dict.") + std::to_string(n) + "\"", ru("Ошибка !"), kBtnCancel, kBtnCancel, icon};
}
MsgBoxRequest WordNotFoundMessage(std::string_view word) {
    return {ru("В словаре НЕТ такого слова !"), std::string(word), kBtnOK, kBtnOK, kIconInfo};
}
std::string WordMaskCaption(std::string_view mask) { return ru("Маска слова : ") + std::string(mask); }
// Spaces in the mask are shown as '_' in this caption.
std::string DefinitionMaskCaption(std::string_view mask) {
    std::string m(mask);
    std::replace(m.begin(), m.end(), ' ', '_');
    return ru("Маска значения слова : ") + m;
}
MsgBoxRequest WordMaskNotFoundMessage(std::string_view mask) {
    return {ru("В словаре НЕТ слова с такой маской !"), WordMaskCaption(mask), kBtnOK, kBtnOK, kIconInfo};
}
MsgBoxRequest DefinitionMaskNotFoundMessage(std::string_view mask) {
    return {ru("В словаре НЕТ значения слова с такой маской !"), ru("Маска значения слова : ") + std::string(mask),
            kBtnOK, kBtnOK, kIconInfo};
}
// The \r in the text breaks the message into lines.
MsgBoxRequest ShortWordMaskMessage(std::string_view mask) {
    return {ru("Количество букв для поиска по\rмаске должно быть не менее 2-х !"), std::string(mask), kBtnCancel,
            kBtnCancel, kIconInfo};
}
MsgBoxRequest ShortDefinitionMaskMessage(std::string_view mask) {
    return {ru("Количество символов для поиска\rпо маске должно быть не менее 2-х !\r(кроме Ё, Ъ и знаков "
               "препинания)"),
            std::string(mask), kBtnCancel, kBtnCancel, kIconInfo};
}

// Picks the row to select: the word's first plain row, else its first quoted row, replaced by a
// later row of the word when the trimmed definition field names that row's definition. Otherwise
// the row whose shown word shares the longest start with the word; otherwise fallback, or the last
// row when fallback is out of range. An empty list gives -1.
int SelectRow(const std::vector<TDictEntry>& rows, std::string_view word, std::string_view definitionField,
              int fallback) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return -1;
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
        if (!rows[static_cast<size_t>(i)].Quoted() && rows[static_cast<size_t>(i)].word == word) found = i;
    for (int i = 0; i < count && found < 0; ++i)
        if (rows[static_cast<size_t>(i)].Quoted() && rows[static_cast<size_t>(i)].word == word) found = i;
    if (found >= 0) {
        const std::string_view field = TrimSpaceControl(definitionField);
        if (!field.empty() && field != TrimSpaceControl(rows[static_cast<size_t>(found)].definition)) {
            // Only the rows directly after found that carry the same word are searched.
            for (int i = found + 1; i < count && rows[static_cast<size_t>(i)].word == word; ++i)
                if (TrimSpaceControl(rows[static_cast<size_t>(i)].definition) == field) return i;
        }
        return found;
    }
    // The row sharing the longest leading part with the word, among rows of its first letter.
    if (!word.empty()) {
        size_t best = 0;
        const auto first = static_cast<unsigned char>(word[0]);
        for (int i = 0; i < count; ++i) {
            // The loop stops at the first row whose shown first byte is greater than the word's,
            // so rows after it are never looked at; a quoted row starts with ' and never counts
            // here.
            const std::string cell = ShownWord(rows[static_cast<size_t>(i)]);
            if (cell.empty()) break;
            const auto c = static_cast<unsigned char>(cell[0]);
            if (c > first) break;
            if (c != first) continue;
            size_t common = 0;
            while (common < cell.size() && common < word.size() && cell[common] == word[common]) ++common;
            // Only a strictly longer common start replaces the best, so on ties the earliest row
            // wins: for "кот", "кол" (2) is kept over a later "кошка" (2).
            if (common > best) {
                best = common;
                found = i;
            }
        }
        if (found >= 0) return found;
    }
    if (fallback < 0 || fallback >= count) return count - 1;
    return fallback;
}

// A missing or unreadable dict.1 gives an empty list; empty lines are left out.
std::vector<std::string> ReadWaitingWords(const fs::path& home) {
    std::vector<std::string> out;
    bool missing = false;
    auto text = ReadWhole(DictPath(home, 1), missing);
    if (!text) return out;
    ForEachLine(*text, [&](std::string_view l) {
        if (!l.empty()) out.emplace_back(l);
    });
    return out;
}

// Removes every line equal to word, duplicates included, and returns what ReplaceDictFile reports.
bool RemoveWaitingWord(const fs::path& home, std::string_view word) {
    return ReplaceDictFile(DictPath(home, 1), [&](std::vector<std::string>& lines) {
        std::erase_if(lines, [&](const std::string& l) { return l == word; });
        return true;
    });
}

} // namespace vez
