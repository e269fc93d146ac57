/*
 * Runs the two import commands as whole operations. Each first reads and checks all of its input,
 * and any problem returns exit status 2 with one message before the merge is reached. The entries
 * then go to MergeIntoDictionary, whose result becomes either the per-length report or exit status
 * 1 with an error line. The thesaurus import can first drop every word named in a folder of word
 * lists, and the word-list import appends the numbers of the lines it skipped to the report.
 */
#include "dictionary/DictImport.h"

#include "dictionary/ThesaurusImport.h"
#include "dictionary/WordListImport.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>
#include <unordered_set>

namespace vez {

namespace {

ImportRun Merge(const fs::path& home, const std::vector<TDictEntry>& entries) {
    ImportRun run;
    run.merge = MergeIntoDictionary(home, entries);
    if (!run.merge.Ok()) {
        run.exitStatus = 1;
        // A busy folder lock gives the shared busy message converted to UTF-8; any other failure
        // puts the DICT folder's path before the merge's own error.
        run.error = run.merge.busy ? Cp1251ToUtf8(BusyMessage().text) : (home / "DICT").string() + ": " + run.merge.error;
        // The busy message breaks its lines with CR; these become spaces so the error stays one
        // line on stderr.
        if (run.merge.busy) std::replace(run.error.begin(), run.error.end(), '\r', ' ');
        return run;
    }
    run.report = MergeSummary(run.merge);
    return run;
}

ImportRun BadInput(std::string error) {
    ImportRun run;
    run.exitStatus = 2;
    run.error = std::move(error);
    return run;
}

// The words of every `*.tsv` list in `folder`, in the order of the sorted file names so that an
// error names the same file on every machine.
bool ReplacedWords(const fs::path& folder, std::unordered_set<std::string>& words, std::string& error) {
    // The error_code overloads turn filesystem failures into a returned message instead of an
    // exception.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "folder of replacing definitions " + folder.string() + ": no such folder";
        return false;
    }
    std::vector<fs::path> files;
    // Iteration stops at the first error, which the check below reports; only files whose
    // extension is exactly ".tsv" are taken.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tsv") files.push_back(it->path());
    if (ec) {
        error = "folder of replacing definitions " + folder.string() + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        auto list = ReadWordList(f);
        if (!list.Ok()) {
            error = "word list " + f.string() + ": " + list.error;
            return false;
        }
        // Only the words are kept; every homonym adds the same word once.
        for (const TDictEntry& e : list.entries) words.insert(e.word);
    }
    return true;
}

} // namespace

ImportRun RunThesaurusImport(const fs::path& home, const fs::path& file, const fs::path& skipList,
                             const fs::path& replacedBy) {
    std::unordered_set<std::string> replaced;
    if (!replacedBy.empty()) {
        std::string error;
        // A bad folder or a bad list ends the run with status 2 before the thesaurus is read or
        // anything is merged.
        if (!ReplacedWords(replacedBy, replaced, error)) return BadInput(error);
    }
    ThesaurusSkips skips;
    if (!skipList.empty()) {
        ReadError why = ReadError::None;
        auto bytes = ReadFileBytes(skipList, kMaxSmallListBytes, &why);
        if (!bytes) return BadInput("list of damaged words " + skipList.string() + ": " + ReadErrorText(why));
        skips = ParseThesaurusSkips(*bytes);
    }
    auto th = ReadThesaurus(file, skips);
    if (!th.Ok()) return BadInput("thesaurus " + file.string() + ": " + th.error);
    // Erasing by word drops every thesaurus entry of a replaced word, all its homonyms included.
    std::erase_if(th.entries, [&](const TDictEntry& e) { return replaced.contains(e.word); });
    return Merge(home, th.entries);
}

ImportRun RunWordListImport(const fs::path& home, const fs::path& file) {
    auto list = ReadWordList(file);
    if (!list.Ok()) return BadInput("word list " + file.string() + ": " + list.error);
    ImportRun run = Merge(home, list.entries);
    // Skipped lines are reported only after a successful merge; skippedLines may hold fewer
    // numbers than skipped, and the trailing " ..." marks that case.
    if (run.exitStatus == 0 && list.skipped > 0) {
        run.report += "skipped ";
        run.report += std::to_string(list.skipped);
        run.report += " line(s) that are not \"word<TAB>definition\" with a word of 2-16 Russian letters:";
        for (int n : list.skippedLines) {
            run.report += ' ';
            run.report += std::to_string(n);
        }
        if (list.skipped > static_cast<int>(list.skippedLines.size())) run.report += " ...";
        run.report += "\n";
    }
    return run;
}

} // namespace vez
