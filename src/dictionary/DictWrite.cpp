#include "dictionary/DictWrite.h"

#include <exception>

namespace vez {

namespace {

bool RewriteWith(const fs::path& file, std::string content) {
    std::error_code ec;
    if (content.empty() && file.filename() == "dict.1") {
        // The list of words without definitions exists only while it holds a word.
        MakeWritable(file);
        return fs::remove(file, ec);
    }
    return AtomicRewrite(file.parent_path() / "promt", file, content);
}

void AddLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

} // namespace

bool ReplaceDictFile(const fs::path& file, const DictLinesChange& change) {
    try {
        MakeWritable(file);
        auto bytes = ReadFileBytes(file);
        if (!bytes) return false;
        std::vector<std::string> lines;
        ForEachLine(*bytes, [&](std::string_view l) { lines.emplace_back(l); });
        bytes.reset();
        if (!change(lines)) return false;
        std::string out;
        for (const auto& l : lines) AddLine(out, l);
        return RewriteWith(file, std::move(out));
    } catch (const std::exception&) {
        return false;
    }
}

bool ReplaceDictEntries(const fs::path& file, const DictEntriesChange& change) {
    try {
        MakeWritable(file);
        auto entries = ReadDictEntries(file);
        if (!entries) return false;
        if (!change(*entries)) return false;
        std::string out;
        for (const auto& e : *entries) {
            AddLine(out, e.word);
            AddLine(out, e.definition);
        }
        return RewriteWith(file, std::move(out));
    } catch (const std::exception&) {
        return false;
    }
}

bool AppendDictLines(const fs::path& file, const std::vector<std::string>& lines) {
    // Through the rewrite file like every other change: an append cut short by a crash would leave
    // a word without its definition at the end, which the next appended entry would pair with.
    try {
        std::error_code ec;
        std::string out;
        if (fs::exists(file, ec)) {
            MakeWritable(file);
            auto bytes = ReadFileBytes(file);
            if (!bytes) return false;
            out = std::move(*bytes);
            // A last line without its end (a text editor's) is ended first, so a new word never
            // joins it.
            if (!out.empty() && out.back() != '\n') out.append("\r\n");
        }
        for (const auto& l : lines) AddLine(out, l);
        return AtomicRewrite(file.parent_path() / "promt", file, out);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vez
