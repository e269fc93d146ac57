/*
 * Adds, deletes and rewrites entries of the dictionary files dict.N, and handles dict.1, the list
 * of words waiting for a definition. Each edit takes the program-folder lock and reads the whole
 * file through ReadForChange, which checks that the file exists, that there is disk space and that
 * the file is well formed. It then finds the word's entries with ForEachSpan, builds a complete
 * new text and rewrites the file. After a successful write it adjusts the shared counters in
 * env.stats with UpdateStats. Typed words and definitions pass through PrepareWord and
 * NormalizeDefinition before any comparison with stored entries.
 */
#include "dictionary/DictEdit.h"

#include "dictionary/DictLookup.h"
#include "dictionary/DictWrite.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>

namespace vez {

namespace {

// Tests whether a byte belongs to a set of characters; the punctuation classes below are written
// this way.
bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Calls f(i) for i = first, first + 1, … as long as i stays before the last character; the first
// position is always examined. f may change the text.
template <class F>
void ForPositions(std::string& s, size_t first, F&& f) {
    if (s.size() <= first) return;
    size_t i = first;
    do {
        // The size is read again on every step, so inserts and erases made by f move the end. For
        // a 4-character text starting at 1, f sees positions 1 and 2, and index 3 is never passed.
        f(i);
    } while (++i + 1 < s.size());
}

std::string WriteFailedText() { return ru("Не удалось записать Слово в словарь.\rПопробуйте повторить ввод."); }

} // namespace

// Inserts a separator before each group of three digits, counted from the right. For 1234567 the 7
// digits get a separator before index 1 and index 4, giving 1 234 567.
std::string GroupThousands(std::uintmax_t v) {
    std::string digits = std::to_string(v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += static_cast<char>(0xA0); // no-break space
        out += digits[i];
    }
    return out;
}

namespace {

struct FileState {
    bool ok = false;
    std::string text;
};

} // namespace

// Returns the text unchanged when it is empty.
std::string NormalizeDefinition(std::string s) {
    if (s.empty()) return s;
    static const std::string_view patterns[] = {"\r", "\n", "\t", "\x1b", "\b", "  ", ",,", ",.", " ,", " )",
                                                " .", " ?", " !", "( ", " ]", "[ ", " }", "{ ", " %", "...."};
    // Removes one character of the first pattern found and then starts again from the first
    // pattern until nothing matches. For "a  ,b", the double space loses one space, giving "a ,b",
    // and then " ," loses its space, giving "a,b".
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto p : patterns) {
            const size_t at = s.find(p);
            if (at == std::string::npos) continue;
            // For these four patterns the second character goes, which keeps the comma or the
            // opening bracket. Every other pattern loses its first character, so "...." shrinks
            // until three dots are left.
            const bool second = p == ",." || p == "( " || p == "[ " || p == "{ ";
            s.erase(at + (second ? 1 : 0), 1);
            changed = true;
            break;
        }
    }
    // Leading punctuation, then the trailing kind (an ellipsis stays).
    const std::string_view leading = " !&)+,-.:;=?]^_}~";
    // Counts the leading characters that belong to the punctuation set, and they are erased
    // together.
    size_t lead = 0;
    while (lead < s.size() && In(s[lead], leading)) ++lead;
    s.erase(0, lead);
    // Trims spaces and control characters left at either end after the leading punctuation is
    // removed.
    s = std::string(TrimSpaceControl(s));
    const std::string_view trailing = " &(+,-.:;=[^_{~";
    while (s.size() >= 2 && In(s.back(), trailing) && !(s[s.size() - 2] == '.' && s.back() == '.')) s.pop_back();

    // "т. 5" → "т.5" before a digit, unless the digit ends the text.
    if (s.size() >= 3)
        ForPositions(s, 2, [&](size_t i) {
            if (i < s.size() && IsDigit(s[i]) && (s[i - 1] == ' ') && (s[i - 2] == ',' || s[i - 2] == '.'))
                s.erase(i - 1, 1);
        });
    // A space after each comma.
    if (s.size() >= 2)
        ForPositions(s, 1, [&](size_t i) {
            if (i < s.size() && s[i - 1] == ',' && s[i] != ' ' && (!IsDigit(s[i]) || i >= 2)) s.insert(i, 1, ' ');
        });
    // A space before an opening bracket and after a closing one.
    if (s.size() >= 2)
        ForPositions(s, 1, [&](size_t i) {
            if (i < s.size() && In(s[i], "([{") && !In(s[i - 1], " !&(+,-./:;=?[\\^_{|~")) s.insert(i, 1, ' ');
        });
    if (s.size() >= 2)
        ForPositions(s, 1, [&](size_t i) {
            if (i < s.size() && In(s[i - 1], ")]}") && !In(s[i], " !&)+,-./:;=?\\]^_|}~")) s.insert(i, 1, ' ');
        });
    // Capitalizes the first character with the platform's case table, which covers Windows-1251
    // Russian letters.
    if (!s.empty()) s[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(s[0])));
    const bool letter = std::any_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsRussianLetter(c);
    });
    // Marks a text with no Latin or Russian letter by three trailing spaces. Normalization leaves
    // no double spaces, so AddWord can take this ending as the marker and reject the definition.
    if (!letter) s += "   ";
    return s;
}

// d is the change to the distinct-word counters and e the change to the entry counters. For a new
// word of 3 letters with d = e = +1, counters 1, the letter slot, 3, 51, the letter slot + 50 and
// 53 each grow by one. A length outside kMinDictLen…kMaxDictLen leaves the per-length counters
// alone, and an empty word changes nothing.
void UpdateStats(TDictStats& st, std::string_view word, int d, int e) {
    if (word.empty()) return;
    const int n = static_cast<int>(word.size());
    const int slot = DictLetterSlot(static_cast<unsigned char>(word[0]));
    auto add = [&](int i, int v) {
        // A decrease larger than the counter stops at zero instead of wrapping the unsigned value.
        if (v < 0 && st[i] < static_cast<std::uint32_t>(-v))
            st[i] = 0;
        else
            st[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(st[i]) + v);
    };
    if (d != 0) {
        add(1, d);
        add(slot, d);
        if (n >= kMinDictLen && n <= kMaxDictLen) add(n, d);
    }
    if (e != 0) {
        add(51, e);
        add(slot + 50, e);
        if (n >= kMinDictLen && n <= kMaxDictLen) add(n + 50, e);
    }
    // The maxima from their ranges: a decrease of the largest counter may leave a tie or another
    // counter on top.
    st[49] = *std::max_element(st.c.begin() + 2, st.c.begin() + 17);
    st[50] = *std::max_element(st.c.begin() + 17, st.c.begin() + 49);
}

// On failure returns an empty string with the reason in *error; on success *error is cleared.
// Russian capitals are lowered, and kLowerYo is folded to the same byte that DictLetterSlot counts
// it as.
std::string PrepareWord(std::string_view typed, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::string();
    };
    const std::string_view t = TrimSpaceControl(typed);
    if (t.size() < kMinDictLen) return fail(t.empty() ? ru("Пустое слово.") : ru("Слово короче двух букв."));
    std::string w;
    for (const char ch : t) {
        auto c = static_cast<unsigned char>(ch);
        if (IsRussianUpper(c)) c = LowerChar(c);
        if (c == kLowerYo) c = 0xE5;
        // Any byte below kCyrLowerA ends the check, whether it is a Latin letter, a digit, a space
        // or punctuation.
        if (c < kCyrLowerA) return fail(ru("Слово должно состоять только из русских букв."));
        w += static_cast<char>(c);
    }
    // The length is checked again on the built word, because only the minimum was checked on the
    // trimmed text.
    if (w.size() > kMaxDictLen) return fail(ru("Слово длиннее 16 букв."));
    if (error) error->clear();
    return w;
}

std::string DamagedDictReason(std::string_view text, int n) {
    std::string reason;
    size_t lineNo = 0;
    bool wantWord = true;
    ForEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (!reason.empty()) return;
        if (wantWord && line.size() != static_cast<size_t>(n))
            reason = ru("Неверная длина слова.") + ru(" (строка ") + std::to_string(lineNo) + ")";
        wantWord = !wantWord;
    });
    if (reason.empty() && !wantWord) reason = ru("Нет значения слова в конце файла.");
    return reason;
}

// Pads the word with spaces to 16 columns so that the definitions of deleted entries line up; a
// 16-letter word gets no padding.
std::string DeletedEntryLine(const TDictEntry& e) {
    std::string s = e.word;
    if (s.size() < 16) s.append(16 - s.size(), ' ');
    return s + e.definition;
}

namespace {

// Compares the file's current size with the free space, since every change is written as a new
// copy of the whole file. A size that cannot be read lets the edit go ahead. For a 5000-byte file
// with 3000 bytes free, the message asks for 2 000 more bytes.
bool EnoughSpace(const DictEditEnv& env, int n, std::string_view word, std::string_view lastLine, EditResult& r) {
    const fs::path file = DictPath(env.home, n);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return true;
    const std::uintmax_t free = env.freeSpace ? env.freeSpace(file) : FreeDiskSpace(file);
    if (!env.freeSpace && free == 0) return true; // unknown; a failing write is still reported
    if (size <= free) return true;
    const std::string msg = ru("Не хватает ") + GroupThousands(size - free) + ru(" байт") + "\r" +
                            ru("свободного дискового пространства") + "\r" + std::string(lastLine);
    env.dialogs.Show(msg, std::string(word), kBtnCancel, kBtnCancel, kIconInfo);
    r.outcome = EditOutcome::Failed;
    r.error = msg;
    return false;
}

// Reads dict.N for a change; shows the message and returns false when it is missing, the disk is
// short of space, or the file is unreadable or damaged.
bool ReadForChange(const DictEditEnv& env, int n, bool focusWordOnMissing, const std::string& spaceLine,
                   std::string& text, EditResult& r) {
    const fs::path file = DictPath(env.home, n);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        env.dialogs.ShowMsgBox(MissingDictMessage(n, kIconError));
        r.outcome = EditOutcome::Failed;
        r.error = MissingDictMessage(n, kIconError).text;
        r.focusWord = focusWordOnMissing;
        return false;
    }
    // The space check comes before reading, so a full disk stops the edit before the file is read.
    if (!EnoughSpace(env, n, r.word, spaceLine, r)) return false;
    auto bytes = ReadDictText(file);
    std::string reason;
    if (!bytes)
        reason = ru("Неизвестная ошибка.");
    else
        reason = DamagedDictReason(*bytes, n);
    if (!reason.empty()) {
        const std::string msg = ru("Словарь \"Dict.") + std::to_string(n) + ru("\" поврежден, изменения не записаны.") +
                                "\r" + reason + "\r" + ru("Необходимо исправить файл к-л текстовым редактором.");
        env.dialogs.Show(msg, ru("Ошибка !"), kBtnCancel, kBtnCancel, kIconWarn);
        r.outcome = EditOutcome::Failed;
        // Set only when the text was read but failed the structure check; a file that cannot be
        // read gives the unknown-error reason and leaves damaged false.
        r.damaged = bytes.has_value();
        r.error = msg;
        return false;
    }
    text = std::move(*bytes);
    return true;
}

// One entry of a file's text and its place: [begin, end) holds both lines with their line ends.
// Lines end as every reader splits them (LF, a CR before it dropped).
struct EntrySpan {
    std::string_view word, definition;
    // When the text ends right after a word line, definition stays empty and defBegin, defEnd and
    // end all equal the text size.
    size_t begin = 0, defBegin = 0, defEnd = 0, end = 0;
};

template <class F>
void ForEachSpan(std::string_view text, F&& f) {
    // contentEnd drops a CR only when an LF follows it; next points past the LF, or to the end of
    // the text when there is none.
    auto line = [&](size_t from, size_t& contentEnd, size_t& next) {
        const size_t lf = text.find('\n', from);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        contentEnd = end;
        if (lf != std::string_view::npos && end > from && text[end - 1] == '\r') --contentEnd;
        next = lf == std::string_view::npos ? text.size() : lf + 1;
    };
    size_t pos = 0;
    // Takes the lines in pairs, word then definition; a last word line with nothing after it still
    // yields a span.
    while (pos < text.size()) {
        EntrySpan s;
        s.begin = pos;
        size_t wordEnd = 0, next = 0;
        line(pos, wordEnd, next);
        s.word = text.substr(pos, wordEnd - pos);
        s.defBegin = s.defEnd = s.end = next;
        if (next < text.size()) {
            line(next, s.defEnd, s.end);
            s.definition = text.substr(next, s.defEnd - next);
        }
        f(s);
        pos = s.end;
    }
}

// Ends both new lines with CRLF, whatever line ends the rest of the file uses.
void AddEntry(std::string& out, std::string_view word, std::string_view def) {
    out.append(word);
    out.append("\r\n");
    out.append(def);
    out.append("\r\n");
}

bool WriteDict(const fs::path& file, std::string_view content) {
    return AtomicRewrite(file, content);
}

// Another writer keeps the program folder: nothing was read or changed.
EditResult BusyResult(const DictEditEnv& env) {
    ShowBusy(env.dialogs);
    EditResult r;
    r.outcome = EditOutcome::Failed;
    r.error = BusyMessage().text;
    return r;
}

} // namespace

EditResult AddWord(const DictEditEnv& env, std::string_view wordField, std::string_view definitionField,
                   bool quoted) {
    EditResult r;
    // The file is read, changed and rewritten while no other writer can change it.
    ProgramFolderLock lock(env.home);
    // The lock is taken before the input is checked, so a busy folder is reported even for bad
    // input.
    if (!lock) return BusyResult(env);
    std::string error;
    r.word = PrepareWord(wordField, &error);
    if (r.word.empty()) {
        r.outcome = EditOutcome::BadInput;
        r.error = error;
        // Under two characters the field is only focused; anything else is explained.
        if (TrimSpaceControl(wordField).size() >= kMinDictLen)
            env.dialogs.Show(error, ru("Ошибка !"), kBtnCancel, kBtnCancel, kIconWarn);
        return r;
    }
    const int n = static_cast<int>(r.word.size());

    const std::string typed(TrimSpaceControl(definitionField));
    // NormalizeDefinition removes only CR, LF, TAB, ESC and BS, so any other control byte or DEL
    // makes the definition invalid. This is tested on the trimmed text before normalizing.
    const bool stray = std::any_of(typed.begin(), typed.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\r' && c != '\n' && c != '\t' && c != 0x1B && c != '\b') || c == 0x7F;
    });
    std::string def = NormalizeDefinition(typed);
    if (stray || (def.size() >= 3 && def.ends_with("   "))) {
        env.dialogs.Show(ru("Некорректное значение слова !"), ru("Ошибка !"), kBtnCancel, kBtnCancel, kIconWarn);
        r.outcome = EditOutcome::BadInput;
        r.error = ru("Некорректное значение слова !");
        r.focusWord = false;
        return r;
    }
    // Drops any trailing spaces that normalization kept.
    def = std::string(TrimSpaceControl(def));
    r.definition = def;

    // With no definition the word goes to dict.1, not to dict.N.
    if (def.empty()) {
        // A word waiting for its definition: dict.1, once.
        r.focusWord = false;
        auto waiting = ReadWaitingWords(env.home);
        // A word that is already waiting is not added twice; only the word field is focused.
        if (std::find(waiting.begin(), waiting.end(), r.word) != waiting.end()) {
            r.focusWord = true;
            return r;
        }
        if (env.dialogs.Show(ru("Запомнить слово без значения ?"), r.word, 11, kBtnCancel, kIconQuestion) != kBtnYes)
            return r;
        const fs::path file = DictPath(env.home, 1);
        bool missing = false;
        std::optional<std::string> text = ReadDictText(file, &missing);
        // An existing list that cannot be read is not replaced by this one word.
        bool ok = text.has_value() || missing;
        if (ok) {
            if (!text) text.emplace();
            // Ends the previous last line first, so the new word does not join it.
            if (!text->empty() && text->back() != '\n') *text += "\r\n";
            *text += r.word + "\r\n";
            ok = AtomicRewrite(file, *text);
        }
        if (!ok) {
            const std::string msg = ru("Не удалось запомнить слово без значения.\rПопробуйте повторить ввод.");
            env.dialogs.Show(msg, r.word, kBtnOK, kBtnOK, kIconInfo);
            r.outcome = EditOutcome::Failed;
            r.error = msg;
            return r;
        }
        r.outcome = EditOutcome::Done;
        r.waitingChanged = true;
        return r;
    }

    r.focusWord = false;
    std::string text;
    if (!ReadForChange(env, n, false, ru("для записи слова !"), text, r)) return r;

    // A stored definition followed by one space marks a quoted entry, and the match cases below
    // compare the typed text with that form.
    if (quoted) def += ' ';
    r.status = kMatchNone;
    size_t firstOfWord = std::string::npos;
    bool decided = false;
    // Only entries of this word are checked, and an exact, quoted or plain match ends the search.
    // A differing entry sets kMatchOther but the search goes on, so for entries with definitions A
    // and B, typing B ends at kMatchSame. firstOfWord is the start of the word's first entry.
    ForEachSpan(text, [&](const EntrySpan& e) {
        if (decided || e.word != r.word) return;
        if (firstOfWord == std::string::npos) firstOfWord = e.begin;
        const std::string_view d = e.definition;
        if (d == def)
            r.status = kMatchSame;
        else if (d.size() == def.size() + 1 && d.back() == ' ' && d.starts_with(def))
            r.status = kMatchStoredQuoted;
        else if (d.size() + 1 == def.size() && def.back() == ' ' && def.starts_with(d))
            r.status = kMatchStoredPlain;
        else {
            r.status = kMatchOther;
            return;
        }
        decided = true;
    });
    const std::string caption = quoted ? "\"" + r.word + "\"" : r.word;
    const fs::path file = DictPath(env.home, n);
    auto failed = [&] {
        env.dialogs.Show(WriteFailedText(), r.word, kBtnOK, kBtnOK, kIconInfo);
        r.outcome = EditOutcome::Failed;
        r.error = WriteFailedText();
        return r;
    };

    std::string out;
    out.reserve(text.size() + r.word.size() + def.size() + 8);
    switch (r.status) {
    case kMatchSame:
        env.dialogs.Show(ru("В словаре ЕСТЬ такое слово\rс тем же значением !\rОТМЕНА ЗАПИСИ !"), r.word,
                         kBtnCancel, kBtnCancel, kIconInfo);
        // Nothing is written and the counters stay as they are.
        r.outcome = EditOutcome::Stopped;
        return r;
    case kMatchNone:
        if (env.dialogs.Show(ru("Новое слово --> в словарь.\rПроверьте значение слова !"), caption, 14, kBtnCancel,
                             kIconInfo) != kBtnOK)
            return r;
        // A new word goes at the end, written into a new copy of the file like every change.
        out = std::move(text);
        // Ends an unfinished last line so that the new word starts on its own line.
        if (!out.empty() && out.back() != '\n') out.append("\r\n");
        AddEntry(out, r.word, def);
        if (!WriteDict(file, out)) return failed();
        // A word not in the file adds one distinct word and one entry.
        UpdateStats(env.stats, r.word, +1, +1);
        break;
    case kMatchOther: {
        if (env.dialogs.Show(ru("В словаре есть такое слово\rНо значения слов не совпадают.\rДобавить в словарь ?"),
                             caption, 11, kBtnCancel, kIconQuestion) != kBtnYes)
            return r;
        // Directly before the word's first entry.
        out.append(std::string_view(text).substr(0, firstOfWord));
        AddEntry(out, r.word, def);
        out.append(std::string_view(text).substr(firstOfWord));
        if (!WriteDict(file, out)) return failed();
        UpdateStats(env.stats, r.word, 0, +1);
        break;
    }
    default: { // the same definition with the other quote marker: switch every such entry
        const bool storedQuoted = r.status == kMatchStoredQuoted;
        const std::string question =
            storedQuoted ? ru("В словаре ЕСТЬ такое слово\rс тем же значением,\rно в кавычках !\rПЕРЕПИСАТЬ ?")
                         : ru("В словаре ЕСТЬ такое слово\rс тем же значением,\rно без кавычек !\rПЕРЕПИСАТЬ ?");
        if (env.dialogs.Show(question, storedQuoted ? "\"" + r.word + "\"" : r.word, 11, kBtnCancel, kIconQuestion) !=
            kBtnYes)
            return r;
        // The trimmed text is the definition without the quote marker, and wanted is that text
        // with the marker set as the user typed it.
        const std::string plain(TrimSpaceControl(def));
        const std::string wanted = quoted ? plain + ' ' : plain;
        size_t copied = 0;
        ForEachSpan(text, [&](const EntrySpan& e) {
            if (e.word != r.word || TrimSpaceControl(e.definition) != plain) return;
            // Copies the text up to the definition and then the new definition. The line end is
            // kept because copying resumes at defEnd.
            out.append(std::string_view(text).substr(copied, e.defBegin - copied));
            out.append(wanted);
            copied = e.defEnd;
        });
        out.append(std::string_view(text).substr(copied));
        // The counters are left alone because only the form of existing entries changes.
        if (!WriteDict(file, out)) return failed();
        break;
    }
    }
    r.outcome = EditOutcome::Done;
    r.focusWord = true;

    // Only the cases that added an entry can take the word off the waiting list.
    if (r.status == kMatchNone || r.status == kMatchOther) {
        // The word has a definition now: it no longer waits for one.
        auto waiting = ReadWaitingWords(env.home);
        if (std::find(waiting.begin(), waiting.end(), r.word) != waiting.end()) {
            RemoveWaitingWord(env.home, r.word);
            r.waitingChanged = true;
        }
    }
    return r;
}

EditResult DeleteWord(const DictEditEnv& env, std::string_view wordField, std::string_view definitionField) {
    EditResult r;
    // The file is read, changed and rewritten while no other writer can change it.
    ProgramFolderLock lock(env.home);
    if (!lock) return BusyResult(env);
    // The word is taken as typed, so it must match the stored spelling exactly; only its length is
    // checked.
    r.word = std::string(wordField);
    r.definition = std::string(TrimSpaceControl(definitionField));
    // A word that is too short produces no dialog.
    if (r.word.size() < kMinDictLen) {
        r.outcome = EditOutcome::BadInput;
        r.error = r.word.empty() ? ru("Пустое слово.") : ru("Слово короче двух букв.");
        return r;
    }
    if (r.word.size() > kMaxDictLen) {
        r.outcome = EditOutcome::BadInput;
        r.error = ru("Слово длиннее 16 букв.");
        env.dialogs.Show(r.error, ru("Ошибка !"), kBtnCancel, kBtnCancel, kIconWarn);
        return r;
    }
    const int n = static_cast<int>(r.word.size());
    std::string text;
    if (!ReadForChange(env, n, true, ru("для удаления слова !"), text, r)) return r;

    const std::string typed(definitionField);
    int homonyms = 0;
    bool found = false;
    r.status = kMatchNone;
    // Every entry of the word is counted in homonyms. Once a matching form is found, a later
    // differing entry no longer turns the status back to kMatchOther.
    ForEachSpan(text, [&](const EntrySpan& e) {
        if (e.word != r.word) return;
        ++homonyms;
        const std::string_view d = e.definition;
        if (d == typed) {
            r.status = kMatchSame;
            found = true;
        } else if (d.size() == typed.size() + 1 && d.back() == ' ' && d.starts_with(typed)) {
            r.status = kMatchStoredQuoted;
            found = true;
        } else if (d.size() + 1 == typed.size() && typed.back() == ' ' && std::string_view(typed).starts_with(d)) {
            r.status = kMatchStoredPlain;
            found = true;
        } else if (!found) {
            r.status = kMatchOther;
        }
    });
    if (r.status == kMatchNone) {
        env.dialogs.Show(ru("В словаре нет такого слова."), r.word, kBtnOK, kBtnOK, kIconInfo);
        r.outcome = EditOutcome::Stopped;
        return r;
    }
    if (r.status == kMatchOther) {
        env.dialogs.Show(ru("Не совпадают значения слов !\rОтмена удаления."), r.word, kBtnCancel, kBtnCancel,
                         kIconInfo);
        r.outcome = EditOutcome::Stopped;
        return r;
    }
    if (env.dialogs.Show(ru("Удалить слово из словаря ?"), r.word, 11, kBtnCancel, kIconQuestion) != kBtnYes)
        return r;
    // Every entry whose trimmed definition equals the trimmed input is removed, so the quoted and
    // plain forms of the same text go together.
    const std::string_view field = TrimSpaceControl(typed);
    std::vector<TDictEntry> dropped;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    ForEachSpan(text, [&](const EntrySpan& e) {
        if (e.word != r.word || TrimSpaceControl(e.definition) != field) return;
        dropped.push_back({std::string(e.word), std::string(e.definition)});
        // Copies the text between removed entries; copied jumps past each removed entry's
        // definition line end.
        out.append(std::string_view(text).substr(copied, e.begin - copied));
        copied = e.end;
    });
    out.append(std::string_view(text).substr(copied));
    if (!WriteDict(DictPath(env.home, n), out)) {
        env.dialogs.Show(WriteFailedText(), r.word, kBtnOK, kBtnOK, kIconInfo);
        r.outcome = EditOutcome::Failed;
        r.error = WriteFailedText();
        return r;
    }
    if (env.deletedEntries)
        for (const auto& e : dropped) env.deletedEntries->push_back(DeletedEntryLine(e));
    // Counted from what was dropped: a quoted and a plain entry of the same text go together.
    const int left = homonyms - static_cast<int>(dropped.size());
    UpdateStats(env.stats, r.word, left == 0 ? -1 : 0, -static_cast<int>(dropped.size()));
    r.outcome = EditOutcome::Done;
    return r;
}

EditResult WriteBackDefinition(const DictEditEnv& env, std::string_view word, std::string_view definition) {
    EditResult r;
    r.word = std::string(word);
    r.definition = std::string(TrimSpaceControl(definition));
    const int n = static_cast<int>(word.size());
    // Input that is not a valid word or has an empty definition is refused without a dialog and
    // without taking the lock.
    if (n < kMinDictLen || n > kMaxDictLen || !IsWordText(word) || r.definition.empty()) {
        r.outcome = EditOutcome::BadInput;
        return r;
    }
    ProgramFolderLock lock(env.home);
    if (!lock) return BusyResult(env);
    std::string text;
    if (!ReadForChange(env, n, false, ru("для записи слова !"), text, r)) return r;

    size_t firstOfWord = std::string::npos;
    bool same = false;
    ForEachSpan(text, [&](const EntrySpan& e) {
        if (e.word != word) return;
        if (firstOfWord == std::string::npos) firstOfWord = e.begin;
        // Trimmed definitions are compared, so the quoted and plain forms of the same text count
        // as the same and nothing is written.
        if (TrimSpaceControl(e.definition) == r.definition) same = true;
    });
    r.status = same ? kMatchSame : firstOfWord == std::string::npos ? kMatchNone : kMatchOther;
    if (same) return r;
    const std::string question = r.status == kMatchNone ? ru("Новое слово !\rДобавить в словарь?")
                                                        : ru("Новое значение слова !\rДобавить в словарь?");
    // kBtnNo is passed as the default answer.
    if (env.dialogs.Show(question, r.word, 10, kBtnNo, kIconQuestion) != kBtnYes) return r;

    std::string out;
    out.reserve(text.size() + word.size() + definition.size() + 8);
    // A new word is appended at the end; a new definition of a known word is inserted before its
    // first entry, as in AddWord.
    if (r.status == kMatchNone) {
        out = std::move(text);
        if (!out.empty() && out.back() != '\n') out.append("\r\n");
        AddEntry(out, word, definition);
    } else {
        out.append(std::string_view(text).substr(0, firstOfWord));
        AddEntry(out, word, definition);
        out.append(std::string_view(text).substr(firstOfWord));
    }
    if (!WriteDict(DictPath(env.home, n), out)) {
        const std::string msg = ru("Не удалось записать Слово в словарь !");
        env.dialogs.Show(msg, r.word, kBtnCancel, kBtnCancel, kIconInfo);
        r.outcome = EditOutcome::Failed;
        r.error = msg;
        return r;
    }
    // Adds one distinct word only when the word was not in the file; the entry counters always
    // grow by one.
    UpdateStats(env.stats, word, r.status == kMatchNone ? +1 : 0, +1);
    r.outcome = EditOutcome::Done;
    if (r.status == kMatchNone) {
        // The word has a definition now: it no longer waits for one.
        auto waiting = ReadWaitingWords(env.home);
        // waitingChanged reports whether the removal from the waiting list succeeded.
        if (std::find(waiting.begin(), waiting.end(), r.word) != waiting.end()) r.waitingChanged = RemoveWaitingWord(env.home, r.word);
    }
    return r;
}

} // namespace vez
