/*
 * Locates the dictionary files under the program folder and turns a file's text into entries of a
 * word line and a definition line, reading at most kMaxDictFileBytes.
 */
#include "dictionary/DictFile.h"

namespace vez {

fs::path DictFolder(const fs::path& home) { return home / "DICT"; }

fs::path DictPath(const fs::path& home, int n) { return DictFolder(home) / ("dict." + std::to_string(n)); }

std::vector<TDictEntry> ParseDictEntries(std::string_view text) {
    std::vector<TDictEntry> out;
    bool wantWord = true;
    ForEachLine(text, [&](std::string_view line) {
        // Lines alternate word and definition, so each odd line opens an entry and the next fills
        // it; a last word line keeps the empty definition it was created with.
        if (wantWord)
            out.push_back({std::string(line), {}});
        else
            out.back().definition.assign(line);
        wantWord = !wantWord;
    });
    return out;
}

std::optional<std::vector<TDictEntry>> ReadDictEntries(const fs::path& file, ReadError* error) {
    auto bytes = ReadFileBytes(file, kMaxDictFileBytes, error);
    if (!bytes) return std::nullopt;
    return ParseDictEntries(*bytes);
}

} // namespace vez
