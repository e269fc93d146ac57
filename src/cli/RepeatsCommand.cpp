// vezdar-cli repeats [--scan] FOLDER [--document NAME]: the words placed more than once in the
// documents of a library folder, each with the documents that hold it; with --document only the
// words of that document that other documents of the folder hold too.
#include "cli/Command.h"
#include "cli/ConsoleDialogs.h"
#include "model/DocLibrary.h"
#include "platform/Names.h"
#include "platform/Text.h"
#include "rework/RepeatIndex.h"

#include <cstdio>
#include <set>

namespace vez::cli {
namespace {

constexpr const char* kUsage =
    "usage: vezdar-cli repeats [--scan] FOLDER [--document NAME]\n"
    "Each word placed more than once in the documents of the crossword library folder FOLDER\n"
    "(--scan: the scanword library), one a line: word, uses, the documents holding it.\n"
    "With --document NAME (a file name such as лето.05, or its number): the words of that document\n"
    "that other documents of the folder hold, with those documents.\n"
    "Exit status: 0 listed, 1 no such folder or document, or a document that cannot be read,\n"
    "2 bad arguments or a folder name that is no name.\n";

// Joins the file names of the documents at the given positions in index.Documents(), one space
// apart, each converted from Windows-1251 to UTF-8; an empty list gives an empty string.
std::string DocList(const RepeatIndex& index, const std::vector<int>& docs) {
    std::string out;
    for (int d : docs) {
        if (!out.empty()) out += ' ';
        out += Cp1251ToUtf8(index.Documents()[static_cast<std::size_t>(d)].fileName);
    }
    return out;
}

// Finds the position in index.Documents() of what the user typed, either a document number or a
// file name, or nullopt when nothing matches.
std::optional<int> DocumentNamed(const RepeatIndex& index, const std::string& typedUtf8) {
    const auto& docs = index.Documents();
    const bool digits = !typedUtf8.empty() && typedUtf8.find_first_not_of("0123456789") == std::string::npos;
    // One to three digits are taken as a number, so "5" and "005" both match the document numbered
    // 5 and stoi cannot overflow; a longer run of digits is compared as a name.
    if (digits && typedUtf8.size() <= 3) {
        const int n = std::stoi(typedUtf8);
        for (std::size_t d = 0; d < docs.size(); ++d)
            if (docs[d].number == n) return static_cast<int>(d);
        return std::nullopt;
    }
    // Stored names are Windows-1251, so the typed text is converted first and both sides are
    // lower-cased: "ЛЕТО.05" finds "лето.05".
    const std::string name = LowerCase(Utf8ToCp1251(typedUtf8, kNotStorable));
    for (std::size_t d = 0; d < docs.size(); ++d)
        if (LowerCase(docs[d].fileName) == name) return static_cast<int>(d);
    return std::nullopt;
}

// Parses the arguments, finds the library folder by name, loads its words into a RepeatIndex and
// prints one tab-separated line per word. It returns 0 when listed, 1 for a missing folder or
// document or a load error, and 2 for bad arguments.
int Repeats(const Args& args) {
    bool scan = false;
    std::optional<std::string> document;
    std::vector<std::string> positional;
    try {
        // Options may come in any order; of --scan and --cros the last one wins, and a
        // std::invalid_argument thrown while parsing ends with status 2.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--scan")
                scan = true;
            else if (a == "--cros")
                scan = false;
            else if (a == "--document")
                document = OptionValue(args, i);
            else if (a.size() > 1 && a[0] == '-') {
                std::fprintf(stderr, "vezdar-cli repeats: unknown option %s\n%s", a.c_str(), kUsage);
                return 2;
            } else
                positional.push_back(a);
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vezdar-cli repeats: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (positional.size() != 1) {
        std::fprintf(stderr, "vezdar-cli repeats: give one folder\n%s", kUsage);
        return 2;
    }
    const fs::path home = ProgramFolder();
    const std::string kind = scan ? "Scan" : "Cros";
    ConsoleDialogs dialogs(stderr);

    // The folder is a name typed by the user, found among the library's folders, never a path.
    std::string typed;
    if (const NameCheck check = CheckNameUtf8(positional[0], {}, 0, &typed); !check) {
        dialogs.ShowMsgBox(NameFaultMessage(check, typed));
        return 2;
    }
    std::optional<DirEntry> folder;
    // Folder names are matched without regard to case; if several folders match, the last one
    // listed is used.
    for (auto& e : ListLibraryFolders(home, kind))
        if (UpperCase(e.name) == UpperCase(typed)) folder = e;
    if (!folder) {
        std::fprintf(stderr, "vezdar-cli repeats: no folder %s in %s\n", positional[0].c_str(), scan ? "SCAN" : "CROS");
        return 1;
    }

    RepeatIndex index;
    // A load error carries two texts: the message shown through the dialogs and a reason printed
    // on stderr.
    if (auto err = index.LoadFolder(folder->path, kind, folder->name)) {
        dialogs.ShowMsgBox(err->message);
        std::fprintf(stderr, "vezdar-cli repeats: %s\n", err->reason.c_str());
        return 1;
    }

    if (!document) {
        for (const RepeatedWord& r : index.Repeated())
            std::printf("%s\t%zu\t%s\n", Cp1251ToUtf8(r.word).c_str(), r.docs.size(), DocList(index, r.docs).c_str());
        return 0;
    }
    const auto doc = DocumentNamed(index, *document);
    if (!doc) {
        std::fprintf(stderr, "vezdar-cli repeats: no document %s in %s\n", document->c_str(), positional[0].c_str());
        return 1;
    }
    // Other documents are left out by their number rather than their position, so every entry that
    // shares the chosen document's number is excluded.
    const int number = index.Documents()[static_cast<std::size_t>(*doc)].number;
    std::set<std::string> shown;
    for (const std::string& w : index.WordsOf(*doc)) {
        // A word may appear more than once in WordsOf; the set prints each word only once.
        if (!shown.insert(w).second) continue;
        std::vector<int> others;
        for (int d : index.Uses(w))
            if (index.Documents()[static_cast<std::size_t>(d)].number != number) others.push_back(d);
        // Words held only by documents with this number are not listed.
        if (others.empty()) continue;
        std::printf("%s\t%zu\t%s\n", Cp1251ToUtf8(w).c_str(), others.size(), DocList(index, others).c_str());
    }
    return 0;
}

// Registers the command during static initialisation; RunCommand checks each "--" argument against
// this list before Repeats runs.
CliCommand reg{"repeats", "words used in more than one document of a library folder", Repeats,
               {"--document", "--scan", "--cros"}};

} // namespace
} // namespace vez::cli
