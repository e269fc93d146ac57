/*
 * Rewrites each dictionary file so that all entries of one word stand together, with every "ё" in
 * a word written as "е". GroupHomonyms reorders one file's parsed entries. RunRegroup asks the
 * user twice, takes the program folder lock, and then, for dict.2 … dict.16 in turn, checks,
 * regroups and replaces each file. It reports progress through `line` and accumulates totals in
 * RegroupResult. The first missing, unreadable, damaged or unwritable file stops the run there.
 */
#include "dictionary/DictRegroup.h"

#include "dictionary/DictEdit.h"
#include "dictionary/DictLookup.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <unordered_map>

namespace vez {

std::vector<TDictEntry> GroupHomonyms(const std::vector<TDictEntry>& entries, std::uint32_t* distinct) {
    std::unordered_map<std::string, size_t> seen; // word -> index into groups
    std::vector<std::vector<size_t>> groups;        // entry indexes of each word, file order
    seen.reserve(entries.size());
    std::vector<std::string> words(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string w = entries[i].word;
        for (auto& ch : w)
            if (static_cast<unsigned char>(ch) == kLowerYo) ch = static_cast<char>(0xE5);
        // A new word's group index is the number of groups when it is first met, which keeps the
        // groups in order of first appearance.
        auto [it, inserted] = seen.try_emplace(w, groups.size());
        if (inserted) groups.emplace_back();
        groups[it->second].push_back(i);
        words[i] = std::move(w);
    }
    std::vector<TDictEntry> out;
    out.reserve(entries.size());
    for (const auto& g : groups) {
        // Later entries, the most recent first, then the first one.
        for (size_t k = g.size(); k-- > 1;) out.push_back({words[g[k]], entries[g[k]].definition});
        out.push_back({words[g[0]], entries[g[0]].definition});
    }
    if (distinct) *distinct = static_cast<std::uint32_t>(groups.size());
    return out;
}

RegroupResult RunRegroup(const fs::path& home, Dialogs& dialogs, const std::function<void(const std::string&)>& line,
                         bool ask) {
    RegroupResult r;
    // Anything other than OK on either question returns with completed false and stoppedAt 0,
    // before any lock is taken or any file is touched.
    if (ask) {
        if (dialogs.Show(ru("Прежде, чем начать группировку омонимов, сохраните\rгде-нибудь файлы вашего словаря "
                            "(dict.2 ... dict.16).\r\rВ случае ошибки при перезаписи словаря или нехватки\rдискового "
                            "пространства, верните их на место."),
                         ru("Внимание !"), 14, kBtnCancel, kIconWarn) != kBtnOK)
            return r;
        if (dialogs.Show(ru("После успешного завершения перезаписи,\rСУММА СЛОВ может измениться\rв результате замены "
                            "в СЛОВАХ словаря\rбуквы ё (если они есть) на букву е."),
                         ru("Информация !"), 14, kBtnCancel, kIconInfo) != kBtnOK)
            return r;
    }
    // Every file is read, regrouped and rewritten while no other writer can change it.
    ProgramFolderLock lock(home);
    // When the lock is held elsewhere, nothing is read or written, and stoppedAt stays 0.
    if (!lock) {
        ShowBusy(dialogs);
        return r;
    }
    const std::string stopCaption = ru("Отмена перезаписи.");
    auto emit = [&](const std::string& s) {
        if (line) line(s);
    };
    for (int n = kMinDictLen; n <= kMaxDictLen; ++n) {
        const fs::path file = DictPath(home, n);
        std::error_code ec;
        const std::string dictName = "\"Dict." + std::to_string(n) + "\"";
        // Every file must exist; a missing one stops the run with the earlier files already
        // rewritten.
        if (!fs::exists(file, ec)) {
            dialogs.Show(ru("НЕТ словаря ") + dictName, stopCaption, kBtnCancel, kBtnCancel, kIconWarn);
            r.stoppedAt = n;
            return r;
        }
        auto bytes = ReadDictText(file);
        // A file out of step would lose text here (a word line is cut to N characters): refused.
        const std::string damaged = bytes ? DamagedDictReason(*bytes, n) : std::string();
        if (!bytes || !damaged.empty()) {
            std::string text = ru("Ошибка чтения данных \r\nв словаре ") + dictName;
            if (!damaged.empty()) text += "\r" + damaged;
            dialogs.Show(text, stopCaption, kBtnCancel, kBtnCancel, kIconWarn);
            r.stoppedAt = n;
            r.damaged = !damaged.empty();
            return r;
        }
        std::uint32_t distinct = 0;
        const auto grouped = GroupHomonyms(ParseDictEntries(*bytes), &distinct);
        // The raw text is released before the output is built, so it is not held alongside the
        // rewritten copy.
        bytes.reset();
        std::string out;
        for (const auto& e : grouped) {
            out += e.word;
            out += "\r\n";
            out += e.definition;
            out += "\r\n";
        }
        if (!AtomicRewrite(file, out)) {
            dialogs.Show(ru("Не удалось переписать \r\nсловарь ") + dictName, stopCaption, kBtnCancel, kBtnCancel,
                         kIconWarn);
            r.stoppedAt = n;
            return r;
        }
        emit(std::to_string(n) + " - " + std::to_string(grouped.size()) + ru("   готово"));
        // Totals count only files whose rewrite succeeded, so a stopped run reports the files
        // before the stop.
        r.distinct += distinct;
        r.entries += static_cast<std::uint32_t>(grouped.size());
    }
    // The blank line separates the per-file progress lines from the totals.
    emit("");
    emit(ru("Всего слов   ") + std::to_string(r.distinct));
    emit(ru("Всего значений слов   ") + std::to_string(r.entries));
    dialogs.Show(ru("Перезапись словаря\r\nуспешно завершена."), ru("Программа \"Вездар\""), kBtnOK, kBtnOK, kIconInfo);
    r.completed = true;
    return r;
}

} // namespace vez
