/*
 * Builds the repeat index of one library folder: it lists the numbered, non-empty files, sorts
 * them, parses each as a document and collects the words whose slots hold a word, then maps each
 * word to the documents that use it. Loading is all or nothing: the members are cleared first and
 * are filled only after every document has been read and parsed, so any failure leaves an empty
 * index. The query methods (Uses, Count, NumbersOf, HasWordsOutside, Repeated) only read the three
 * members that the load builds.
 */
#include "rework/RepeatIndex.h"

#include "model/Document.h"
#include "platform/Text.h"
#include "render/RisDoc.h"

#include <algorithm>

namespace vez {
namespace {

bool IsCros(std::string_view kind) { return kind == "Cros"; }

// A slot holds a word when its definition line is longer than one character or is exactly "-"
// (a word without its definition); "." and any other single character mark an empty slot.
bool SlotHoldsWord(std::string_view def, std::string_view letters) {
    // Letters containing '*' still have an unfilled cell, so the slot is not counted even if its
    // definition line looks like a word's.
    if (letters.empty() || letters.find('*') != std::string_view::npos) return false;
    return def.size() > 1 || def == "-";
}

// Builds the error for one unreadable document. `reason` is for logs; `message` is the dialog that
// names the file by folder and file name.
RepeatLoadError ReadFailure(std::string_view kind, std::string_view folder, const RepeatDoc& doc,
                            std::string reason) {
    RepeatLoadError e;
    e.fileName = doc.fileName;
    e.reason = std::move(reason);
    // The file's own name, so that the user finds the file to delete (a one-digit name would not).
    e.message = MsgBoxRequest{.text = ru("Удалите ") + ru(IsCros(kind) ? "кроссворд " : "сканворд ") + "\r" +
                                      UpperCase(folder) + "\\" + doc.fileName,
                              .caption = ru(" Ошибка чтения файла !"),
                              .buttons = kBtnOK,
                              .focus = kBtnOK,
                              .icon = kIconError};
    return e;
}

} // namespace

std::optional<RepeatLoadError> RepeatIndex::Load(const fs::path& home, std::string_view kind, std::string_view folder,
                                                 const Progress& progress) {
    return LoadFolder(LibraryFolderPath(home, kind, folder), kind, folder, progress);
}

std::optional<RepeatLoadError> RepeatIndex::LoadFolder(const fs::path& folderPath, std::string_view kind,
                                                       std::string_view folder, const Progress& progress) {
    // Cleared before anything else, so every early return below leaves the index empty rather than
    // holding the previous folder.
    docs_.clear();
    words_.clear();
    uses_.clear();
    std::error_code ec;
    if (!fs::is_directory(folderPath, ec)) {
        RepeatLoadError e;
        e.reason = "no such library folder";
        e.message = MsgBoxRequest{.text = ru("Не найдена папка ") + std::string(folder),
                                  .caption = ru(" Ошибка чтения файла !"),
                                  .buttons = kBtnOK,
                                  .focus = kBtnOK,
                                  .icon = kIconError};
        return e;
    }
    std::vector<RepeatDoc> docs;
    for (const DirEntry& e : ListDir(folderPath)) {
        if (e.isDir) continue;
        const auto number = DocNumberOfName(e.name);
        if (!number) continue;
        // The picker skips empty files too: they are what a failed copy leaves, not documents.
        if (fs::is_regular_file(e.path, ec) && fs::file_size(e.path, ec) == 0 && !ec) continue;
        docs.push_back({e.name, *number, e.path});
    }
    // Number first, then name, so two files with the same number (with and without a trailing '-')
    // both stay, in a fixed order; the indices into Documents() follow this order.
    std::sort(docs.begin(), docs.end(),
              [](const RepeatDoc& a, const RepeatDoc& b) { return std::tie(a.number, a.fileName) < std::tie(b.number, b.fileName); });

    std::vector<std::vector<std::string>> words(docs.size());
    const int total = static_cast<int>(docs.size());
    for (int d = 0; d < total; ++d) {
        const RepeatDoc& doc = docs[static_cast<std::size_t>(d)];
        ReadError why = ReadError::None;
        const auto text = ReadFileBytes(doc.path, kMaxDocumentBytes, &why);
        // The first document that fails ends the load; the partly filled local vectors are
        // dropped, so the members stay empty.
        if (!text) return ReadFailure(kind, folder, doc, "cannot read " + Cp1251ToUtf8(doc.fileName) + ": " + ReadErrorText(why));
        RisLoadResult parsed = ParseRisDoc(*text, kind, UpperCase(folder) + "\\" + doc.fileName, RisPurpose::Rework);
        if (!parsed.doc) return ReadFailure(kind, folder, doc, Cp1251ToUtf8(doc.fileName) + ": " + parsed.reason);
        auto& list = words[static_cast<std::size_t>(d)];
        // The words start at 1; entry 0 is not read. Across is taken before down for each number,
        // which gives WordsOf its order.
        for (std::size_t n = 1; n < parsed.doc->words.size(); ++n) {
            const TRisWord& w = parsed.doc->words[n];
            if (SlotHoldsWord(w.hDef, w.hLetters)) list.push_back(w.hLetters);
            if (SlotHoldsWord(w.vDef, w.vLetters)) list.push_back(w.vLetters);
        }
        if (progress) progress(d + 1, total);
    }
    // The members are only assigned once every document has been parsed.
    docs_ = std::move(docs);
    words_ = std::move(words);
    // One entry per use: a word placed twice in one document adds that document twice. Documents
    // are visited in ascending index, so each list is in document order.
    for (std::size_t d = 0; d < words_.size(); ++d)
        for (const std::string& w : words_[d]) uses_[w].push_back(static_cast<int>(d));
    return std::nullopt;
}

std::span<const int> RepeatIndex::Uses(std::string_view word) const {
    const auto it = uses_.find(word);
    if (it == uses_.end()) return {};
    return it->second;
}

// Counts uses, not documents. For example, uses {0, 2, 2} with document 2 numbered `exceptNumber`
// give 1.
int RepeatIndex::Count(std::string_view word, int exceptNumber) const {
    int n = 0;
    for (int d : Uses(word))
        if (docs_[static_cast<std::size_t>(d)].number != exceptNumber) ++n;
    return n;
}

std::vector<int> RepeatIndex::NumbersOf(std::string_view word, int exceptNumber) const {
    std::vector<int> out;
    for (int d : Uses(word))
        if (docs_[static_cast<std::size_t>(d)].number != exceptNumber) out.push_back(docs_[static_cast<std::size_t>(d)].number);
    return out;
}

bool RepeatIndex::HasWordsOutside(int exceptNumber) const {
    for (std::size_t d = 0; d < docs_.size(); ++d)
        if (docs_[d].number != exceptNumber && !words_[d].empty()) return true;
    return false;
}

std::vector<RepeatedWord> RepeatIndex::Repeated() const {
    std::vector<RepeatedWord> out;
    // A word counts as repeated when it has more than one use, even if every use is in the same
    // document.
    for (const auto& [word, docs] : uses_)
        if (docs.size() > 1) out.push_back({word, docs});
    // The map has no order, so the result is sorted by the word bytes.
    std::sort(out.begin(), out.end(), [](const RepeatedWord& a, const RepeatedWord& b) { return a.word < b.word; });
    return out;
}

} // namespace vez
