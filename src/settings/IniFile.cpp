/*
 * Parses the settings file's bytes into lines that keep their own text and line ending, so writing
 * them back reproduces every untouched line byte for byte. Each line is classed as a section
 * header, a key or other, and each key line carries the name of the section it sits under. Two
 * indexes, built by Reindex, map section and key names, compared without ASCII case, to their
 * lines, and the first occurrence wins. Get and Find read through the key index. Set edits a line
 * in place or inserts one and updates both indexes itself, while Remove erases lines and rebuilds
 * them.
 */
#include "settings/IniFile.h"

#include "platform/FolderLock.h"

#include <algorithm>
#include <array>

namespace vez {

namespace {

// '\r' counts as blank so that a CR on a last line with no LF, which Parse leaves in the text,
// does not reach names or values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters are lowered; bytes from 128 up are compared exactly, so Windows-1251 letters
// of different case are different names.
constexpr unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

// "Key" equals "KEY", but "Key " does not, because the lengths differ.
bool IniNameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(static_cast<unsigned char>(x)) == AsciiLower(static_cast<unsigned char>(y));
           });
}

// A key needs an '=' after a non-blank name. "=5" and " = 5" are Other, while " a = " is key "a";
// Other lines keep the section they sit in.
void IniFile::Classify(Line& line, std::string_view text, const std::string& section) {
    line.kind = Kind::Other;
    line.name.clear();
    line.section = section;
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#') return;
    if (t.front() == '[') {
        size_t close = t.find(']');
        if (close == std::string_view::npos) return; // garbage: stays inside the current section
        line.kind = Kind::Section;
        // Text after ']' is ignored, so "[ Main ] x" opens section "Main", and "[]" opens a
        // section with an empty name.
        line.name = std::string(Trim(t.substr(1, close - 1)));
        line.section = line.name;
        return;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0) return;
    std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) return;
    line.kind = Kind::Key;
    line.name = std::string(key);
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    std::string section;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t lf = bytes.find('\n', pos);
        size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        size_t len = end - pos;
        Line line;
        // Only a line ended by LF gets an eol; a last line without one keeps an empty eol, so
        // Text() ends the file exactly as it was read.
        if (lf != std::string_view::npos) {
            bool cr = len > 0 && bytes[end - 1] == '\r';
            if (cr) --len;
            line.eol = cr ? "\r\n" : "\n";
        }
        line.text = std::string(bytes.substr(pos, len));
        std::string_view view = line.text;
        // An editor's byte order mark must not hide the first section.
        if (ini.lines_.empty() && view.starts_with(kUtf8Bom)) view.remove_prefix(kUtf8Bom.size());
        Classify(line, view, section);
        if (line.kind == Kind::Section) section = line.name;
        ini.lines_.push_back(std::move(line));
        // A file ending in LF stops here with pos at the end, so no empty extra line is added.
        if (lf == std::string_view::npos) break;
        pos = lf + 1;
    }
    ini.Reindex();
    return ini;
}

std::string IniFile::IndexKey(std::string_view section, std::string_view key) {
    // The section's length first (one byte, or 255 and the length in digits): names may hold any
    // byte, so a separator alone could not tell ("a", "b=c") from ("a=b", "c") apart.
    std::string k;
    k.reserve(section.size() + key.size() + 2);
    // For example, section "Main" with key "Fon" gives byte 4 then "mainfon"; a 300-byte section
    // name gives byte 0xFF, then "300:", then the lowered names.
    if (section.size() < 255) {
        k += static_cast<char>(section.size());
    } else {
        k += '\xFF';
        k.append(std::to_string(section.size())).append(1, ':');
    }
    // Through a table: this runs for every line of a file and every key looked up.
    static constexpr auto kLower = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
        return t;
    }();
    const size_t at = k.size();
    k.append(section).append(key);
    for (size_t i = at; i < k.size(); ++i)
        k[i] = kLower[static_cast<unsigned char>(k[i])];
    return k;
}

// Only the first block of each section tracks lastKey; a repeated header sets firstBlock to null,
// so its keys are indexed only if not seen before and never move Set's insertion point. lastKey
// starts at the header, so a section with no keys gets new keys right below it.
void IniFile::Reindex() {
    keys_.clear();
    sections_.clear();
    SectionAt* firstBlock = nullptr; // the section whose first block the lines are in, if any
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (it->kind == Kind::Section) {
            auto [at, fresh] = sections_.try_emplace(IndexKey(it->name, ""), SectionAt{it, it});
            firstBlock = fresh ? &at->second : nullptr;
        } else if (it->kind == Kind::Key) {
            keys_.try_emplace(IndexKey(it->section, it->name), it);
            if (firstBlock) firstBlock->lastKey = it;
        }
    }
}

const IniFile::Line* IniFile::Find(std::string_view section, std::string_view key) const {
    auto it = keys_.find(IndexKey(section, key));
    return it == keys_.end() ? nullptr : &*it->second;
}

std::optional<IniFile> IniFile::Load(const fs::path& path) {
    auto bytes = ReadFileBytes(path, kMaxIniBytes);
    if (!bytes) return std::nullopt;
    return Parse(*bytes);
}

std::string IniFile::Text() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

bool IniFile::Save(const fs::path& path) const {
    ProgramFolderLock lock(path.parent_path());
    return lock && AtomicRewrite(path, Text());
}

bool IniFile::HasKeys() const {
    for (const Line& l : lines_)
        if (l.kind == Kind::Key) return true;
    return false;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Line* l = Find(section, key);
    if (!l) return std::nullopt;
    std::string_view t = l->text;
    // Find returns only Key lines, which always hold '=', so the value is everything after the
    // first '=', trimmed: "a = b " gives "b".
    return std::string(Trim(t.substr(t.find('=') + 1)));
}

bool IniFile::HasSection(std::string_view section) const {
    return sections_.contains(IndexKey(section, ""));
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    for (const Line& l : lines_)
        if (l.kind == Kind::Key && IniNameEquals(l.section, section)) keys.push_back(l.name);
    return keys;
}

// A file with no line ending at all, empty or a single line, gets CRLF for new lines.
std::string IniFile::DefaultEol() const {
    for (const Line& l : lines_)
        if (!l.eol.empty()) return l.eol;
    return "\r\n";
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string text(key);
    text += '=';
    for (char c : value)
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;

    const std::string indexKey = IndexKey(section, key);
    // An existing key keeps its place and line ending; its text is replaced, and the name takes
    // the case passed in, which leaves its index entry unchanged.
    if (auto it = keys_.find(indexKey); it != keys_.end()) {
        Line& l = *it->second;
        l.text = std::move(text);
        l.name = std::string(key);
        return;
    }
    const std::string eol = DefaultEol();
    Line keyLine;
    keyLine.text = std::move(text);
    keyLine.eol = eol;
    keyLine.kind = Kind::Key;
    keyLine.name = std::string(key);

    // After the last key of the first section of that name (or its header): comments and blank
    // lines that follow stay where they were, above the next section.
    if (auto at = sections_.find(IndexKey(section, "")); at != sections_.end()) {
        const LineAt after = at->second.lastKey;
        keyLine.section = at->second.header->name;
        // If the section's last key is the file's final line without an ending, it gets one first,
        // otherwise the new key would join its line.
        if (after->eol.empty()) after->eol = eol;
        const LineAt added = lines_.insert(std::next(after), std::move(keyLine));
        at->second.lastKey = added;
        keys_.emplace(indexKey, added);
        return;
    }
    if (!lines_.empty()) {
        if (lines_.back().eol.empty()) lines_.back().eol = eol;
        // A blank line separates the new section unless the file already ends in a blank line.
        if (!Trim(lines_.back().text).empty()) lines_.push_back(Line{"", eol, Kind::Other, "", ""});
    }
    Line sectionLine;
    sectionLine.text.append(1, '[').append(section).append(1, ']');
    sectionLine.eol = eol;
    sectionLine.kind = Kind::Section;
    sectionLine.name = std::string(section);
    sectionLine.section = sectionLine.name;
    keyLine.section = sectionLine.name;
    lines_.push_back(std::move(sectionLine));
    lines_.push_back(std::move(keyLine));
    const LineAt added = std::prev(lines_.end());
    sections_[IndexKey(section, "")] = SectionAt{std::prev(added), added};
    keys_.emplace(indexKey, added);
}

// Erases every key line of that name in every block of the section, duplicates included, then
// rebuilds both indexes; returns false at once when the key is not indexed.
bool IniFile::Remove(std::string_view section, std::string_view key) {
    auto old = lines_.size();
    if (!keys_.contains(IndexKey(section, key))) return false;
    std::erase_if(lines_, [&](const Line& l) {
        return l.kind == Kind::Key && IniNameEquals(l.section, section) && IniNameEquals(l.name, key);
    });
    Reindex();
    return lines_.size() != old;
}

} // namespace vez
