// vezdar-cli lookup | mask | add-word | delete-word | regroup: the dictionary window's commands for
// scripts, on the dictionary of the program folder ($VEZDAR_HOME). Words, masks and definitions are
// UTF-8 on the command line. Exit status: 0 found or done, 3 not found, 2 bad input (the reason is
// printed), 1 the dictionary files could not be read or written.
#include "cli/Command.h"
#include "cli/ConsoleDialogs.h"
#include "dictionary/DictCheck.h"
#include "dictionary/DictEdit.h"
#include "dictionary/DictLookup.h"
#include "dictionary/DictRegroup.h"
#include "platform/Text.h"

#include <cstdio>
#include <optional>
#include <string>

namespace vez::cli {

namespace {

// Scripts can tell a word that is not there (3) from a request that is wrong (2) and from files
// that failed (1).
constexpr int kExitDone = 0;
constexpr int kExitFiles = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitNotFound = 3;

// Writes the UTF-8 bytes with fwrite using their full length, then a newline.
void PrintUtf8(const std::string& cp1251) {
    const std::string s = Cp1251ToUtf8(cp1251);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}

// Flushes stdout first, so that rows already printed appear before the reason. Carriage returns
// inside the messages become newlines. It returns 2, so a caller can return its result directly.
int BadInput(const std::string& cp1251Reason) {
    std::fflush(stdout);
    std::string text = Cp1251ToUtf8(cp1251Reason);
    for (auto& c : text)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "%s\n", text.c_str());
    return kExitBadInput;
}

// A command-line argument as Windows-1251; nullopt (after the message) when it is not UTF-8 or has
// characters the dictionary cannot hold.
std::optional<std::string> Arg(const std::string& utf8, const char* what) {
    if (!IsValidUtf8(utf8)) {
        BadInput(ru(what) + ru(": не текст UTF-8."));
        return std::nullopt;
    }
    // A character with no Windows-1251 code becomes '\x01'. A '\x01' in the result therefore marks
    // such a character, unless the argument itself already contained '\x01'.
    const std::string cp = Utf8ToCp1251(utf8, '\x01');
    if (cp.find('\x01') != std::string::npos && utf8.find('\x01') == std::string::npos) {
        BadInput(ru(what) + ru(": символы, которых нет в кодировке словаря (Windows-1251)."));
        return std::nullopt;
    }
    return cp;
}

// A typed word as Find and Delete take it: Russian capitals lowered, nothing else changed.
std::string LowerWord(std::string w) {
    // Only bytes that IsRussianUpper accepts are changed. Latin letters, digits and signs stay as
    // they are, so CheckLookupWord refuses them afterwards.
    for (auto& ch : w)
        if (IsRussianUpper(static_cast<unsigned char>(ch))) ch = static_cast<char>(LowerChar(static_cast<unsigned char>(ch)));
    return w;
}

// The word must be 2 … 16 letters а … я or ё to name a dictionary file.
bool CheckLookupWord(const std::string& w) {
    std::string error;
    // Letters are checked before length, so "аб1" reports the letter rule. An empty word passes
    // this loop and gets the "empty word" message below.
    for (char ch : w)
        if (!IsRussianLower(static_cast<unsigned char>(ch))) {
            BadInput(ru("Слово должно состоять только из русских букв."));
            return false;
        }
    if (w.size() < kMinDictLen) {
        BadInput(w.empty() ? ru("Пустое слово.") : ru("Слово короче двух букв."));
        return false;
    }
    if (w.size() > kMaxDictLen) {
        BadInput(ru("Слово длиннее 16 букв."));
        return false;
    }
    return true;
}

// A missing file is reported through the missing-dictionary dialog. Any other status is printed
// with the file number of the dict.N it concerns. Both return 1.
int MissingOrUnreadable(const LookupResult& r, ConsoleDialogs& dialogs) {
    if (r.status == LookupStatus::MissingFile)
        dialogs.ShowMsgBox(MissingDictMessage(r.file, kIconError));
    else
        std::fprintf(stderr, "cannot read DICT/dict.%d\n", r.file);
    return kExitFiles;
}

// Rows numbered as the window's list shows them: number, word ('word' when quoted), definition.
void PrintRows(const std::vector<TDictEntry>& rows) {
    // Numbers run from 1 in the order given. Callers sort with SortDictList first, so the numbers
    // match those that delete-word's --definition takes.
    int i = 0;
    for (const auto& e : rows) PrintUtf8(std::to_string(++i) + "\t" + ShownWord(e) + "\t" + e.definition);
}

int Lookup(const Args& args) {
    // Only a lone --help exits 0. Any other argument count prints the usage and exits 2.
    if (args.size() != 1 || args[0] == "--help") {
        std::puts("usage: vezdar-cli lookup WORD\nEvery definition of WORD, numbered in list order.");
        return args.size() == 1 ? 0 : 2;
    }
    auto word = Arg(args[0], "Слово");
    if (!word) return kExitBadInput;
    *word = LowerWord(*word);
    if (!CheckLookupWord(*word)) return kExitBadInput;
    ConsoleDialogs dialogs;
    LookupResult r = FindWord(ProgramFolder(), *word);
    if (r.status == LookupStatus::NotFound) {
        dialogs.ShowMsgBox(WordNotFoundMessage(*word));
        return kExitNotFound;
    }
    // Any status other than Found or NotFound is a file problem.
    if (r.status != LookupStatus::Found) return MissingOrUnreadable(r, dialogs);
    SortDictList(r.entries);
    PrintRows(r.entries);
    return kExitDone;
}

int Mask(const Args& args) {
    std::optional<std::string> pattern;
    bool definitions = false, countOnly = false, usage = false;
    // The first argument that is not a flag is the pattern. A second one, or --help, only sets
    // usage, so the usage text is printed rather than one pattern being ignored.
    for (const auto& a : args) {
        if (a == "--definitions")
            definitions = true;
        else if (a == "--count")
            countOnly = true;
        else if (a == "--help" || pattern)
            usage = true;
        else
            pattern = a;
    }
    if (!pattern || usage) {
        std::puts("usage: vezdar-cli mask PATTERN [--definitions] [--count]\n"
                  "Words containing PATTERN: Russian letters, ? for any one letter, * for any letters.\n"
                  "With --definitions: definitions containing PATTERN as typed, without regard to case.\n"
                  "With --count: only the number of entries found.");
        // Exit 0 only for a lone --help. A missing or doubled pattern exits 2.
        return args.size() == 1 && args[0] == "--help" ? 0 : 2;
    }
    auto text = Arg(*pattern, "Маска");
    if (!text) return kExitBadInput;
    ConsoleDialogs dialogs;
    std::string error;
    std::optional<WordMask> mask;
    // In definition mode the text is only checked and mask stays empty. The lines below pick
    // definition or word search according to whether mask is set.
    if (definitions) {
        if (!CheckDefinitionMask(*text, &error)) return BadInput(error);
    } else {
        mask = ParseWordMask(*text, &error);
        if (!mask) return BadInput(error);
    }
    const fs::path home = ProgramFolder();
    std::size_t count = 0;
    LookupResult r;
    // CountMask receives nullptr in definition mode and searches by the text instead.
    if (countOnly)
        r = CountMask(home, mask ? &*mask : nullptr, *text, &count);
    else
        r = mask ? MaskWords(home, *mask) : MaskDefinitions(home, *text);
    // Read failures are handled before the count is used, so a printed count always comes from a
    // completed read.
    if (r.status == LookupStatus::MissingFile || r.status == LookupStatus::ReadError)
        return MissingOrUnreadable(r, dialogs);
    if (countOnly) {
        std::printf("%zu\n", count);
        // A count of 0 is still printed, but the command exits 3.
        return count ? kExitDone : kExitNotFound;
    }
    if (r.status == LookupStatus::NotFound) {
        dialogs.ShowMsgBox(mask ? WordMaskNotFoundMessage(*text) : DefinitionMaskNotFoundMessage(*text));
        return kExitNotFound;
    }
    SortDictList(r.entries);
    PrintUtf8(mask ? WordMaskCaption(*text) : DefinitionMaskCaption(*text));
    PrintRows(r.entries);
    return kExitDone;
}

// Message boxes on the terminal, counted, so that a refusal the core did not show is printed.
class CountingDialogs : public ConsoleDialogs {
public:
    // Every box shown is counted, including the confirmations that ConfirmAll answers. ExitOf uses
    // the count to avoid printing a reason twice.
    int ShowMsgBox(const MsgBoxRequest& req, std::string* input = nullptr) override {
        ++shown;
        return ConsoleDialogs::ShowMsgBox(req, input);
    }
    int shown = 0;
};

// A bad input prints its error only if the core showed no box. A failure that left the dictionary
// damaged exits 2; other failures exit 1. A Stopped edit falls through to the status check below.
int ExitOf(const EditResult& r, const CountingDialogs& dialogs) {
    switch (r.outcome) {
    case EditOutcome::Done: return kExitDone;
    case EditOutcome::BadInput:
        if (!r.error.empty() && dialogs.shown == 0) BadInput(r.error);
        return kExitBadInput;
    case EditOutcome::Failed: return r.damaged ? kExitBadInput : kExitFiles;
    case EditOutcome::Stopped: break;
    }
    // Refused by the dictionary (the same definition is there already, nothing to delete, ...).
    return r.status == kMatchNone ? kExitNotFound : kExitBadInput;
}

int AddWordCmd(const Args& args) {
    bool quoted = false;
    Args pos;
    // --quoted may appear anywhere. The remaining arguments are taken in order as WORD and
    // DEFINITION.
    for (const auto& a : args)
        if (a == "--quoted")
            quoted = true;
        else
            pos.push_back(a);
    if (pos.size() != 2) {
        std::puts("usage: vezdar-cli add-word WORD DEFINITION [--quoted]\n"
                  "Adds WORD with DEFINITION (a new word, or a further definition of a known word);\n"
                  "an empty DEFINITION puts WORD on the list of words waiting for a definition.\n"
                  "--quoted marks the entry as shown in quotes. Every question is answered yes.");
        return args.size() == 1 && args[0] == "--help" ? 0 : 2;
    }
    auto word = Arg(pos[0], "Слово");
    auto def = Arg(pos[1], "Значение");
    if (!word || !def) return kExitBadInput;
    // The window keeps one paragraph; on the command line a line break is a mistake of the caller.
    for (char ch : *def) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return BadInput(ru("Значение слова не может содержать переводов строки и управляющих символов."));
    }
    CountingDialogs dialogs;
    // Every question of the edit is answered yes, so the command runs without a terminal user.
    dialogs.ConfirmAll(true);
    TDictStats stats;
    const DictEditEnv env{ProgramFolder(), dialogs, stats, nullptr, {}};
    const EditResult r = AddWord(env, *word, *def, quoted);
    // Stopped with kMatchNone and an empty definition means the word is already waiting for a
    // definition. The command reports this and counts it as done, exit 0.
    if (r.outcome == EditOutcome::Stopped && r.status == kMatchNone && r.definition.empty()) {
        PrintUtf8(ru("Слово уже в списке слов без значений."));
        return kExitDone;
    }
    return ExitOf(r, dialogs);
}

int DeleteWordCmd(const Args& args) {
    std::optional<std::string> wordArg;
    int index = 0;
    bool usage = false;
    // An exception raised while reading the --definition value, such as std::stoi's on a
    // non-number, becomes a bad-input exit.
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--definition")
                index = std::stoi(OptionValue(args, i));
            else if (args[i] == "--help" || wordArg)
                usage = true;
            else
                wordArg = args[i];
        }
    } catch (const std::exception&) {
        return BadInput(ru("--definition: нужен номер значения (1, 2, ...)."));
    }
    if (!wordArg || usage) {
        std::puts("usage: vezdar-cli delete-word WORD [--definition N]\n"
                  "Deletes the definition of WORD (the Nth as `lookup` numbers them; N may be left out when\n"
                  "WORD has one definition). Every question is answered yes.");
        return args.size() == 1 && args[0] == "--help" ? 0 : 2;
    }
    auto word = Arg(*wordArg, "Слово");
    if (!word) return kExitBadInput;
    *word = LowerWord(*word);
    if (!CheckLookupWord(*word)) return kExitBadInput;
    CountingDialogs dialogs;
    dialogs.ConfirmAll(true);
    const fs::path home = ProgramFolder();
    LookupResult found = FindWord(home, *word);
    if (found.status == LookupStatus::NotFound) {
        dialogs.ShowMsgBox({ru("В словаре нет такого слова."), *word, kBtnOK, kBtnOK, kIconInfo});
        return kExitNotFound;
    }
    if (found.status != LookupStatus::Found) return MissingOrUnreadable(found, dialogs);
    SortDictList(found.entries);
    const int count = static_cast<int>(found.entries.size());
    // An index of 0 means --definition was not given. With several definitions the command lists
    // them and refuses, rather than deleting the first one.
    if (index == 0 && count > 1) {
        PrintRows(found.entries);
        return BadInput(ru("У слова ") + std::to_string(count) + ru(" значений: укажите номер (--definition N)."));
    }
    if (index == 0) index = 1;
    // For example, a word with 2 definitions and --definition 3 is refused, and so are 0 after a
    // given option and negative numbers.
    if (index < 1 || index > count)
        return BadInput(ru("Нет значения с номером ") + std::to_string(index) + ru(" (значений: ") +
                        std::to_string(count) + ").");
    TDictStats stats;
    const DictEditEnv env{home, dialogs, stats, nullptr, {}};
    // The 1-based index selects an entry from the sorted list, as lookup numbers them. DeleteWord
    // receives that entry's definition text.
    return ExitOf(DeleteWord(env, *word, found.entries[static_cast<size_t>(index - 1)].definition), dialogs);
}

// Any argument prints the usage. Progress lines from the regroup are converted and printed as they
// come.
int Regroup(const Args& args) {
    if (!args.empty()) {
        std::puts("usage: vezdar-cli regroup\nRewrites dict.2 ... dict.16 with the entries of each word together "
                  "and ё written as е in words.");
        return args[0] == "--help" ? 0 : 2;
    }
    ConsoleDialogs dialogs;
    const fs::path home = ProgramFolder();
    const RegroupResult r = RunRegroup(home, dialogs, [](const std::string& l) { PrintUtf8(l); }, false);
    // An unfinished regroup exits 2 if it left the files damaged, and 1 otherwise.
    if (!r.completed) return r.damaged ? kExitBadInput : kExitFiles;
    return kExitDone;
}

// Each registration makes its command known by name at static initialisation, along with its
// flags.
CliCommand lookupReg{"lookup", "every definition of a word", Lookup};
CliCommand maskReg{"mask", "words (or definitions) matching a mask", Mask, {"--definitions", "--count"}};
CliCommand addReg{"add-word", "add a word, a homonym or a word waiting for a definition", AddWordCmd, {"--quoted"}};
CliCommand deleteReg{"delete-word", "delete a definition of a word", DeleteWordCmd, {"--definition"}};
CliCommand regroupReg{"regroup", "gather homonyms and replace ё in words of the whole dictionary", Regroup};

} // namespace

} // namespace vez::cli
