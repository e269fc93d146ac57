/*
 * Turns a tab-separated word list into dictionary entries. ReadWordList checks that the file
 * exists and reads at most kMaxImportBytes; a failure becomes text in error. ParseWordList
 * converts valid UTF-8 to the single-byte code page and keeps any other input as it is. It then
 * takes each remaining line's first column as the word and its second column as the definition.
 */
#include "dictionary/WordListImport.h"

#include "dictionary/ThesaurusImport.h"
#include "platform/Text.h"

namespace vez {

namespace {

// Only this many skipped line numbers are kept; skipped still counts every skipped line.
constexpr size_t kSkippedLinesShown = 10;

} // namespace

WordListImport ParseWordList(std::string_view bytes) {
    std::string text;
    if (IsValidUtf8(bytes)) {
        // A leading UTF-8 byte-order mark is dropped so that it does not stick to the first word.
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        text = Utf8ToCp1251(bytes);
    } else {
        text.assign(bytes);
    }
    WordListImport out;
    int lineNo = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++lineNo;
        // Blank lines and lines starting with '#' are ignored without being counted, but lineNo
        // still advances so reported numbers match the file.
        if (TrimSpaceControl(line).empty() || TrimSpaceControl(line).starts_with('#')) return;
        size_t tab = line.find('\t');
        std::string word =
            tab == std::string_view::npos ? std::string{} : NormalizeDictWord(TrimSpaceControl(line.substr(0, tab)));
        std::string_view def;
        if (tab != std::string_view::npos) {
            std::string_view rest = line.substr(tab + 1);
            // Only the text up to a second tab is the definition; any further columns are ignored.
            // A line with no tab keeps an empty definition and so is skipped.
            def = TrimSpaceControl(rest.substr(0, rest.find('\t')));
        }
        if (!IsDictWord(word) || def.empty()) {
            ++out.skipped;
            if (out.skippedLines.size() < kSkippedLinesShown) out.skippedLines.push_back(lineNo);
            return;
        }
        // A control character inside the definition (a lone CR of an old Mac file, a form feed)
        // would be a line break to other programs reading the dictionary file; it becomes a space.
        std::string definition(def);
        for (char& c : definition)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        out.entries.push_back({std::move(word), std::move(definition)});
    });
    return out;
}

WordListImport ReadWordList(const fs::path& file) {
    std::error_code ec;
    WordListImport r;
    if (!fs::exists(file, ec)) {
        r.error = "no such file";
        return r;
    }
    ReadError why = ReadError::None;
    auto bytes = ReadFileBytes(file, kMaxImportBytes, &why);
    if (!bytes) {
        r.error = ReadErrorText(why);
        return r;
    }
    return ParseWordList(*bytes);
}

} // namespace vez
