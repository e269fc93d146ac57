/*
 * Turns a thesaurus text into dictionary definitions. The text opens with an encoding line, then
 * has "word|count" heads, each followed by count meaning lines "(kind)|synonym|…". ParseThesaurus
 * first checks the layout into ParsedEntry records of views into the converted body. It then
 * cleans each synonym, interns it in SynonymTable and gathers per dictionary word two kinds of
 * synonym groups: those where the word is head (own) and those where it is itself a synonym
 * (asSynonym). MergeSenses joins groups that share a normalized synonym and drops synonyms that
 * give the word away. Each remaining sense, up to kMaxThesaurusSenses, becomes one capitalised
 * definition of at most four synonyms, with ThesaurusSkips filtering words and word|head pairs
 * along the way.
 */
#include "dictionary/ThesaurusImport.h"

#include "platform/Text.h"

#include <charconv>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace vez {

namespace {

// Stands for characters the code page lacks; a synonym holding one is not used.
constexpr char kNoChar = '\x01';
// A head with a larger count is refused as a malformed line.
constexpr size_t kMaxMeaningLines = 10000;
constexpr int kSynonymsPerDefinition = 4;

bool IsLetter(unsigned char c) {
    return IsRussianLetter(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A synonym as it may stand in a definition: remarks in parentheses removed, spaces collapsed.
// Empty when it is unusable (abusive, characters the code page lacks, a bare prefix like "лже-").
std::string CleanSynonym(std::string_view raw) {
    // The marker is searched in the raw text, before parentheses are removed, so a remark in
    // parentheses holding it drops the synonym.
    static const std::string abusive = ru("бранн");
    if (raw.find(abusive) != std::string_view::npos || raw.find(kNoChar) != std::string_view::npos) return {};
    std::string out;
    int depth = 0;
    bool space = false;
    // Nested parentheses are tracked by depth, and a stray ')' is ignored. Runs of bytes up to ' '
    // become one space, dropped at either end, so "  кот  (разг.)  " gives "кот".
    for (char ch : raw) {
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            // The byte is cast to unsigned so that Windows-1251 letters, negative as char, are not
            // taken for spaces.
            if (static_cast<unsigned char>(ch) <= ' ') {
                space = !out.empty();
            } else {
                if (space) out += ' ';
                space = false;
                out += ch;
            }
        }
    }
    // A leading or trailing hyphen refuses the synonym, as does a text without any letter, such as
    // "123".
    if (out.empty() || out.front() == '-' || out.back() == '-') return {};
    bool letter = false;
    for (unsigned char c : out)
        letter = letter || IsLetter(c);
    return letter ? out : std::string{};
}

bool IsAllCapitals(std::string_view s) {
    // A text with no lowercase letter counts, so digit-only texts and abbreviations in capitals
    // are both refused as words.
    for (unsigned char c : s)
        if (IsRussianLower(c) || (c >= 'a' && c <= 'z')) return false;
    return true;
}

// The dictionary word a cleaned synonym stands for, or empty when it cannot be one.
std::string EntryWord(std::string_view synonym) {
    // Refuses texts with a space and texts in capitals only. The rest is normalized and must pass
    // IsDictWord.
    if (synonym.find(' ') != std::string_view::npos || IsAllCapitals(synonym)) return {};
    std::string w = NormalizeDictWord(synonym);
    return IsDictWord(w) ? w : std::string{};
}

// Whether the normalized synonym `syn` gives the (normalized) answer `word` away.
bool GivesAway(std::string_view word, std::string_view syn) {
    // A word of three or more bytes is given away by any occurrence, so "кот" is found in
    // "котенок". Shorter words count only as a whole letter run: "ус" is given away by "ус и
    // борода" but not by "усы".
    if (word.size() >= 3) return syn.find(word) != std::string_view::npos;
    size_t pos = 0;
    while (pos < syn.size()) {
        while (pos < syn.size() && !IsLetter(static_cast<unsigned char>(syn[pos])))
            ++pos;
        size_t end = pos;
        while (end < syn.size() && IsLetter(static_cast<unsigned char>(syn[end])))
            ++end;
        if (end > pos && syn.substr(pos, end - pos) == word) return true;
        pos = end;
    }
    return false;
}

struct MeaningLine {
    // Set only for "(синоним)" and "(сходный термин)" lines. Lines of other kinds are parsed but
    // give no definitions.
    bool used = false; // a kind that makes definitions
    std::vector<std::string_view> synonyms;
};

struct ParsedEntry {
    std::string_view head;
    std::vector<MeaningLine> lines;
};

ThesaurusImport Fail(std::string msg) {
    // A result with an error set and no entries.
    ThesaurusImport r;
    r.error = std::move(msg);
    return r;
}

std::string LineError(size_t lineNo, const std::string& what) {
    return "line " + std::to_string(lineNo) + ": " + what;
}

// Interned synonyms: display text and the normalized form that decides sameness.
class SynonymTable {
  public:
    // The same text always gets the same id. Texts that normalize alike, such as "Еж" and "еж",
    // get different ids but one key, and keys are numbered in the order their normal forms first
    // appear.
    int Intern(std::string text) {
        if (auto it = byText_.find(text); it != byText_.end()) return it->second;
        std::string norm = NormalizeDictWord(text);
        // try_emplace keeps an existing key. For a new form, the key is the map's size before the
        // insert.
        auto [kit, _] = keyByNorm_.try_emplace(norm, static_cast<int>(keyByNorm_.size()));
        int id = static_cast<int>(text_.size());
        byText_.emplace(text, id);
        text_.push_back(std::move(text));
        norm_.push_back(std::move(norm));
        key_.push_back(kit->second);
        return id;
    }
    const std::string& Text(int id) const { return text_[static_cast<size_t>(id)]; }
    const std::string& Norm(int id) const { return norm_[static_cast<size_t>(id)]; }
    int Key(int id) const { return key_[static_cast<size_t>(id)]; }

  private:
    std::vector<std::string> text_, norm_;
    std::vector<int> key_;
    std::unordered_map<std::string, int> byText_, keyByNorm_;
};

struct WordSenses {
    // own holds the groups of lines where the word is head. asSynonym holds, for each line where
    // the word is a synonym, the head and that line's other synonyms.
    std::vector<std::vector<int>> own, asSynonym;
};

struct Sense {
    std::vector<int> synonyms;
    std::unordered_set<int> keys;
};

// Filters each group by key, so one form is kept once, and by GivesAway. It then merges the group
// into the first earlier sense sharing a key, folding other sharing senses into that one too. For
// example, with senses A{x,y} and B{z}, a group {y,z} folds B into A, giving A{x,y,z}, and B is
// erased. Own groups go first, so their senses lead.
std::vector<Sense> MergeSenses(const std::string& word, const WordSenses& ws, const SynonymTable& syn) {
    std::vector<Sense> senses;
    auto add = [&](const std::vector<int>& raw) {
        Sense s;
        for (int id : raw)
            if (!s.keys.contains(syn.Key(id)) && !GivesAway(word, syn.Norm(id))) {
                s.keys.insert(syn.Key(id));
                s.synonyms.push_back(id);
            }
        if (s.synonyms.empty()) return;
        // Fold every earlier sense that shares a synonym into the first such one.
        Sense* into = nullptr;
        for (auto& old : senses) {
            bool shares = false;
            for (int k : s.keys)
                shares = shares || old.keys.contains(k);
            if (!shares) continue;
            if (!into) {
                into = &old;
                continue;
            }
            for (int id : old.synonyms)
                if (into->keys.insert(syn.Key(id)).second) into->synonyms.push_back(id);
            old.synonyms.clear();
        }
        if (!into) {
            senses.push_back(std::move(s));
        } else {
            for (int id : s.synonyms)
                if (into->keys.insert(syn.Key(id)).second) into->synonyms.push_back(id);
        }
        // Run after each group, so only senses emptied by folding vanish, and the survivors keep
        // their order.
        std::erase_if(senses, [](const Sense& x) { return x.synonyms.empty(); });
    };
    for (auto& raw : ws.own)
        add(raw);
    for (auto& raw : ws.asSynonym)
        add(raw);
    return senses;
}

} // namespace

// The word and head joined by '|' must match an item exactly as ParseThesaurusSkips stored it.
bool ThesaurusSkips::Has(std::string_view word, std::string_view head) const {
    std::string k(word);
    k += '|';
    k += head;
    return items.contains(k);
}

ThesaurusSkips ParseThesaurusSkips(std::string_view bytes) {
    // The BOM is dropped. Valid UTF-8 is converted, and anything else is taken as Windows-1251
    // already.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::string text = IsValidUtf8(bytes) ? Utf8ToCp1251(bytes) : std::string(bytes);
    ThesaurusSkips out;
    ForEachLine(text, [&](std::string_view line) {
        line = TrimSpaceControl(line);
        if (line.empty() || line.starts_with('#')) return;
        size_t bar = line.find('|');
        // Both sides are normalized so they match the normalized words the lookups use. A line
        // without '|' is stored bare.
        std::string item = NormalizeDictWord(TrimSpaceControl(line.substr(0, bar)));
        if (bar != std::string_view::npos) item += '|' + NormalizeDictWord(TrimSpaceControl(line.substr(bar + 1)));
        out.items.insert(std::move(item));
    });
    return out;
}

std::string NormalizeDictWord(std::string_view cp1251) {
    std::string w = LowerCase(cp1251);
    for (char& c : w)
        if (static_cast<unsigned char>(c) == kLowerYo) c = static_cast<char>(0xE5);
    return w;
}

bool IsDictWord(std::string_view w) {
    // The length is counted in bytes. Every byte must be at or above kCyrLowerA, which refuses
    // spaces, hyphens, digits and Latin letters.
    if (w.size() < static_cast<size_t>(kMinDictLen) || w.size() > static_cast<size_t>(kMaxDictLen))
        return false;
    for (unsigned char c : w)
        if (c < kCyrLowerA) return false;
    return true;
}

ThesaurusImport ParseThesaurus(std::string_view bytes, const ThesaurusSkips& skips) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    size_t firstEnd = bytes.find('\n');
    std::string encoding = UpperCase(TrimSpaceControl(bytes.substr(0, firstEnd)));
    std::string_view rest =
        firstEnd == std::string_view::npos ? std::string_view{} : bytes.substr(firstEnd + 1);
    std::string body;
    if (encoding == "UTF-8" || encoding == "UTF8") {
        if (!IsValidUtf8(rest)) return Fail("the text is not valid UTF-8");
        // Characters Windows-1251 lacks become kNoChar, so CleanSynonym drops every synonym
        // holding one.
        body = Utf8ToCp1251(rest, kNoChar);
    } else if (encoding == "WINDOWS-1251" || encoding == "CP1251" || encoding == "MICROSOFT-CP1251") {
        body.assign(rest);
    } else {
        return Fail("line 1: expected the name of the encoding (UTF-8 or WINDOWS-1251)");
    }

    std::vector<std::string_view> lines;
    // The views point into body, which stays alive until the parsed entries are no longer used.
    // SynonymTable keeps its own copies.
    ForEachLine(body, [&](std::string_view l) { lines.push_back(l); });

    const std::string synonymKind = ru("(синоним)"), similarKind = ru("(сходный термин)");
    std::vector<ParsedEntry> parsed;
    for (size_t i = 0; i < lines.size();) {
        // i is 0-based and the first body line follows the encoding line, so the first body line
        // reports as 2.
        const size_t lineNo = i + 2; // the encoding line is line 1
        std::string_view l = lines[i];
        if (TrimSpaceControl(l).empty()) {
            ++i;
            continue;
        }
        // The count follows the last bar, so a head may itself hold bars. For example, "кот|3"
        // gives the head "кот" and the count 3.
        size_t bar = l.rfind('|');
        std::string_view countText =
            bar == std::string_view::npos ? std::string_view{} : TrimSpaceControl(l.substr(bar + 1));
        size_t count = 0;
        auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (bar == std::string_view::npos || TrimSpaceControl(l.substr(0, bar)).empty() || countText.empty() ||
            ec != std::errc{} || end != countText.data() + countText.size() || count > kMaxMeaningLines)
            return Fail(LineError(lineNo, "expected \"word|count\""));
        // Checked before reading, so a count running past the end fails here rather than reading
        // beyond lines.
        if (lines.size() - i - 1 < count)
            return Fail(LineError(lineNo, "the entry has fewer meaning lines than its count"));
        ParsedEntry e{TrimSpaceControl(l.substr(0, bar)), {}};
        for (size_t j = 1; j <= count; ++j) {
            std::string_view m = lines[i + j];
            // The kind is the text from '(' to the first ')' and is compared whole.
            size_t close = m.find(')');
            if (!m.starts_with('(') || close == std::string_view::npos)
                return Fail(LineError(lineNo + j, "expected a meaning line \"(kind)|synonym|...\""));
            std::string_view kind = m.substr(0, close + 1);
            MeaningLine ml;
            ml.used = kind == synonymKind || kind == similarKind;
            // Text between the kind and the first bar is a damaged synonym (the shipped file has a
            // few, such as "(синоним)гда|завсегда"); it is left out rather than guessed at.
            for (size_t pos = m.find('|', close); pos < m.size();) {
                size_t next = m.find('|', pos + 1);
                if (next == std::string_view::npos) next = m.size();
                ml.synonyms.push_back(m.substr(pos + 1, next - pos - 1));
                pos = next;
            }
            e.lines.push_back(std::move(ml));
        }
        parsed.push_back(std::move(e));
        // Skips the head and its meaning lines, and blank lines inside them are counted as meaning
        // lines.
        i += count + 1;
    }
    if (parsed.empty()) return Fail("the thesaurus holds no entries");

    SynonymTable table;
    std::map<std::string, WordSenses> words;
    for (const auto& e : parsed) {
        std::string head = CleanSynonym(e.head);
        const std::string headNorm = NormalizeDictWord(head);
        // The head paired with itself drops the whole entry. A bare head item clears the head, but
        // the entry's lines still give senses to their synonyms.
        if (skips.Has(headNorm, headNorm)) continue;
        if (skips.Has(headNorm)) head.clear();
        int headId = head.empty() ? -1 : table.Intern(head);
        // headWord is empty when the head has spaces or capitals only. The head then gets no own
        // senses but still joins its synonyms' senses through headId.
        std::string headWord = head.empty() ? std::string{} : EntryWord(head);
        for (const auto& ml : e.lines) {
            if (!ml.used) continue;
            std::vector<int> ids;
            std::vector<std::string> asWord;
            for (auto raw : ml.synonyms) {
                std::string s = CleanSynonym(raw);
                if (s.empty()) continue;
                const std::string norm = NormalizeDictWord(s);
                if (skips.Has(norm) || skips.Has(norm, headNorm)) continue;
                // asWord runs parallel to ids, so index k names the same synonym in both.
                asWord.push_back(EntryWord(s));
                ids.push_back(table.Intern(std::move(s)));
            }
            // An empty ids is pushed too, and MergeSenses drops it.
            if (!headWord.empty()) words[headWord].own.push_back(ids);
            for (size_t k = 0; k < ids.size(); ++k) {
                if (asWord[k].empty()) continue;
                std::vector<int> sense;
                if (headId >= 0) sense.push_back(headId);
                for (size_t o = 0; o < ids.size(); ++o)
                    if (o != k) sense.push_back(ids[o]);
                words[asWord[k]].asSynonym.push_back(std::move(sense));
            }
        }
    }

    ThesaurusImport out;
    // std::map gives the definitions in byte order of the word, with each word's senses in merge
    // order.
    for (const auto& [word, ws] : words) {
        auto senses = MergeSenses(word, ws, table);
        // Senses past the limit are dropped, so those from the word's own entries are kept first.
        if (senses.size() > static_cast<size_t>(kMaxThesaurusSenses)) senses.resize(kMaxThesaurusSenses);
        for (const auto& s : senses) {
            std::string def;
            for (size_t k = 0; k < s.synonyms.size() && k < static_cast<size_t>(kSynonymsPerDefinition);
                 ++k) {
                if (k) def += ", ";
                def += table.Text(s.synonyms[k]);
            }
            // def is never empty here, because every kept sense has a synonym and every kept
            // synonym is non-empty.
            def[0] = static_cast<char>(UpperChar(static_cast<unsigned char>(def[0])));
            out.entries.push_back({word, std::move(def)});
        }
    }
    return out;
}

ThesaurusImport ReadThesaurus(const fs::path& file, const ThesaurusSkips& skips) {
    std::error_code ec;
    // A missing file gets its own message. A file that exists is read up to kMaxImportBytes, and a
    // read failure reports why.
    if (!fs::exists(file, ec)) return Fail("no such file");
    ReadError why = ReadError::None;
    auto bytes = ReadFileBytes(file, kMaxImportBytes, &why);
    if (!bytes) return Fail(ReadErrorText(why));
    return ParseThesaurus(*bytes, skips);
}

} // namespace vez
