// vezdar-cli library [FOLDER]: the folders of the library, or the documents of one folder (number,
// state, size, title). Listing a folder repairs its numbering as the browser does.
// vezdar-cli retitle FOLDER/NAME TITLE [ANSWERS]: writes a document's titles as the browser does.
#include "browse/DocBrowser.h"
#include "cli/Command.h"
#include "model/Document.h"
#include "platform/Names.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdio>

namespace vez::cli {
namespace {

// Parse compares the usage pointer it is given with this constant to decide whether --delete,
// --rename and --delete-folder are accepted, so retitle refuses them as unknown options.
constexpr const char* kLibraryUsage =
    "usage: vezdar-cli library [--scan] [FOLDER]\n"
    "       vezdar-cli library [--scan] FOLDER --delete NAME | --rename NEW | --delete-folder\n"
    "Without FOLDER: the folders of the crossword library (--scan: the scanword library) with their\n"
    "document counts. With FOLDER: its documents, one a line: number, state, size, titles.\n"
    "Listing a folder repairs its numbering (one-digit numbers, clashes) as the browser does.\n"
    "--delete NAME deletes a document and moves the documents above it down by one number;\n"
    "--rename NEW renames the folder and its documents; --delete-folder deletes the folder's files\n"
    "and the folder. Exit status: 0 done, 1 not done, 2 a name refused (the reason is printed).\n";
constexpr const char* kRetitleUsage =
    "usage: vezdar-cli retitle [--scan] FOLDER/NAME TITLE [ANSWERS]\n"
    "Writes the document's title and answers title (ANSWERS defaults to TITLE) into its header.\n"
    "Exit status: 0 written, 1 not written.\n";

// The command line as Parse splits it: every argument that does not start with '-', and is no
// option value, goes to positional in the order given.
struct Parsed {
    bool scan = false;
    std::vector<std::string> positional;
    // The folder changes of the browser; at most one a run.
    std::optional<std::string> deleteDoc, renameTo;
    // Library allows only one of deleteDoc, renameTo and deleteFolder in a run.
    bool deleteFolder = false;
};

// "--help" or "-h" prints the usage to stdout and ends the process at once with status 0. --scan
// and --cros may both appear; the last one wins. Any other argument starting with '-' is refused,
// but an empty argument is kept as a positional one. On false the message is already on stderr and
// both callers return 1.
bool Parse(const Args& args, Parsed& p, const char* usage, const char* command) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (a == "--scan")
            p.scan = true;
        else if (a == "--cros")
            p.scan = false;
        else if ((a == "--delete" || a == "--rename") && usage == kLibraryUsage) {
            // --delete or --rename as the last argument has no value to take.
            if (i + 1 == args.size()) {
                std::fprintf(stderr, "vezdar-cli %s: %s needs a name\n%s", command, a.c_str(), usage);
                return false;
            }
            (a == "--delete" ? p.deleteDoc : p.renameTo) = args[++i];
        } else if (a == "--delete-folder" && usage == kLibraryUsage)
            p.deleteFolder = true;
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "vezdar-cli %s: unknown option %s\n%s", command, a.c_str(), usage);
            return false;
        } else
            p.positional.push_back(a);
    }
    return true;
}

// The library folder named by typed UTF-8 text: its own name (any case), never a path.
std::optional<DirEntry> FindFolder(const fs::path& home, const std::string& kind, const std::string& typed) {
    std::string name;
    // Text that CheckNameUtf8 refuses names no folder. Otherwise the converted name it returns is
    // compared with each folder name after UpperCase on both, so "sport" finds "SPORT".
    if (!CheckNameUtf8(typed, {}, 0, &name)) return std::nullopt;
    for (auto& e : ListLibraryFolders(home, kind))
        if (UpperCase(e.name) == UpperCase(name)) return e;
    return std::nullopt;
}

// The marked flag reads as "unedited" in the scanword library and "incomplete" in the crossword
// library; unmarked reads as "edited" or "complete".
std::string StateText(bool scan, bool marked) {
    if (scan) return marked ? "unedited" : "edited";
    return marked ? "incomplete" : "complete";
}

// The browser's folder commands, without their questions: the window asks before each of them.
int ChangeFolder(const fs::path& home, const std::string& kind, const DirEntry& folder, const Parsed& p) {
    // Precondition: exactly one of the three changes is set. When neither deleteFolder nor
    // renameTo is set, deleteDoc is dereferenced without a check.
    if (p.deleteFolder) {
        if (DeleteLibraryFolder(folder.path)) return 0;
        std::fprintf(stderr, "vezdar-cli library: the folder %s could not be deleted\n",
                     Cp1251ToUtf8(folder.name).c_str());
        return 1;
    }
    if (p.renameTo) {
        // The new name must be valid UTF-8. It is then converted to Windows-1251 with kNotStorable
        // given for characters that cannot be stored, and RenameLibraryFolder judges the result.
        if (!IsValidUtf8(*p.renameTo)) {
            std::fprintf(stderr, "vezdar-cli library: the new name is not UTF-8 text\n");
            return 2;
        }
        const FolderRenameResult r =
            RenameLibraryFolder(LibraryPath(home, kind), folder.path, Utf8ToCp1251(*p.renameTo, kNotStorable));
        if (r.fault == FolderRenameFault::None) return 0;
        // The box's text and caption are joined, and each '\r' becomes a space, so the reason
        // prints as one stderr line.
        std::string text = r.message.text + ' ' + r.message.caption;
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::fprintf(stderr, "vezdar-cli library: %s\n", Cp1251ToUtf8(text).c_str());
        // BadName gives 2 and every other fault gives 1, matching the exit statuses in
        // kLibraryUsage.
        return r.fault == FolderRenameFault::BadName ? 2 : 1;
    }
    // The document by its file name, as the listing shows it; the browser's numbering rules
    // (one-digit names, clashes) are repaired first, as the window lists the folder before a delete.
    const BrowserListing listing = ListBrowserFolder(folder.path, folder.name);
    // The typed name is compared with each listed file name through UpperCase on both, so case
    // does not matter. The delete goes through the listing's base, after any repair
    // ListBrowserFolder made.
    const std::string name = Utf8ToCp1251(*p.deleteDoc, kNotStorable);
    for (const auto& d : listing.docs) {
        if (UpperCase(d.name) != UpperCase(name)) continue;
        if (DeleteDocRenumber(folder.path, listing.base, d.name)) return 0;
        std::fprintf(stderr, "vezdar-cli library: %s could not be deleted\n", p.deleteDoc->c_str());
        return 1;
    }
    // No listed document matched the name, so nothing is deleted and the status is 1.
    std::fprintf(stderr, "vezdar-cli library: no document %s in %s\n", p.deleteDoc->c_str(),
                 Cp1251ToUtf8(folder.name).c_str());
    return 1;
}

// Lists the library's folders, lists one folder's documents, or carries out one folder change. The
// folder is looked up before the changes are counted, so a missing folder is reported first.
int Library(const Args& args) {
    Parsed p;
    if (!Parse(args, p, kLibraryUsage, "library")) return 1;
    if (p.positional.size() > 1) {
        std::fprintf(stderr, "vezdar-cli library: more than one folder given\n%s", kLibraryUsage);
        return 1;
    }
    const fs::path home = ProgramFolder();
    // kind selects the library: "Scan" with --scan, otherwise "Cros".
    const std::string kind = p.scan ? "Scan" : "Cros";
    if (p.positional.empty()) {
        // Each folder is printed with the number of plain files, not subfolders, whose names
        // DocNumberOfName accepts. This count repairs no numbering.
        for (const auto& e : ListLibraryFolders(home, kind)) {
            int docs = 0;
            for (const auto& f : ListDir(e.path))
                if (!f.isDir && DocNumberOfName(f.name)) ++docs;
            std::printf("%s\t%d\n", Cp1251ToUtf8(e.name).c_str(), docs);
        }
        return 0;
    }
    const auto folder = FindFolder(home, kind, p.positional[0]);
    if (!folder) {
        std::fprintf(stderr, "vezdar-cli library: no folder %s in %s\n", p.positional[0].c_str(),
                     p.scan ? "SCAN" : "CROS");
        return 1;
    }
    // The flags add as 0 or 1 each, so giving two different changes makes 2 and is refused.
    const int changes = p.deleteDoc.has_value() + p.renameTo.has_value() + p.deleteFolder;
    if (changes > 1) {
        std::fprintf(stderr, "vezdar-cli library: one of --delete, --rename, --delete-folder at a time\n");
        return 1;
    }
    if (changes == 1) return ChangeFolder(home, kind, *folder, p);
    // Listing repairs the folder's numbering first. The count of renamed files goes to stderr, so
    // stdout holds only the document lines.
    const BrowserListing listing = ListBrowserFolder(folder->path, folder->name);
    if (listing.renamed > 0) std::fprintf(stderr, "repaired: %d file(s) renamed\n", listing.renamed);
    for (const auto& d : listing.docs) {
        // Each document is read for the browser. Its fault decides the title column, and size
        // stays "-" for every fault.
        const DocReadResult r = ReadDocForBrowser(d.path);
        std::string size = "-", titles;
        switch (r.fault) {
        case DocReadFault::None:
            size = std::to_string(r.info.width) + "x" + std::to_string(r.info.height);
            titles = Cp1251ToUtf8(r.info.title);
            // The answers title follows after " | " only when it differs from the title.
            if (r.info.answerTitle != r.info.title) titles += " | " + Cp1251ToUtf8(r.info.answerTitle);
            break;
        case DocReadFault::Empty:
            titles = "(empty file)";
            break;
        case DocReadFault::NotDocument:
            titles = "(not a document)";
            break;
        case DocReadFault::ShortRow:
            titles = "(grid line too short)";
            break;
        case DocReadFault::Missing:
            titles = "(unreadable)";
            break;
        }
        // One tab-separated line for each document, with the number padded to two digits (7 prints
        // as 07).
        std::printf("%02d\t%s\t%s\t%s\t%s\n", d.number, Cp1251ToUtf8(d.name).c_str(),
                    StateText(p.scan, d.marked).c_str(), size.c_str(), titles.c_str());
    }
    return 0;
}

// Title text from the command line: Windows-1251, one line.
std::optional<std::string> TitleArg(const std::string& utf8) {
    // The text is refused if it is not UTF-8, or if after conversion any byte is below 0x20
    // (newline, tab), equals kNotStorable, or is '|'.
    if (!IsValidUtf8(utf8)) return std::nullopt;
    std::string s = Utf8ToCp1251(utf8, kNotStorable);
    for (unsigned char c : s)
        if (c < 0x20 || c == static_cast<unsigned char>(kNotStorable) || c == '|') return std::nullopt;
    return s;
}

// Rewrites the titles of one document, given as FOLDER/NAME, after checking the folder, the name,
// both titles and that the file reads as a document.
int Retitle(const Args& args) {
    Parsed p;
    if (!Parse(args, p, kRetitleUsage, "retitle")) return 1;
    // Takes FOLDER/NAME, TITLE and an optional ANSWERS; fewer than two or more than three
    // positional arguments print the usage.
    if (p.positional.size() < 2 || p.positional.size() > 3) {
        std::fputs(kRetitleUsage, stderr);
        return 1;
    }
    const std::string& doc = p.positional[0];
    const std::size_t slash = doc.find('/');
    // Exactly one '/' is allowed: "Sport" and "Sport/a/01" are both refused.
    if (slash == std::string::npos || doc.find('/', slash + 1) != std::string::npos) {
        std::fprintf(stderr, "vezdar-cli retitle: give the document as FOLDER/NAME\n");
        return 1;
    }
    const fs::path home = ProgramFolder();
    const std::string kind = p.scan ? "Scan" : "Cros";
    const auto folder = FindFolder(home, kind, doc.substr(0, slash));
    std::string name = Utf8ToCp1251(doc.substr(slash + 1), kNotStorable);
    if (!folder) {
        std::fprintf(stderr, "vezdar-cli retitle: no folder %s\n", doc.substr(0, slash).c_str());
        return 1;
    }
    // The name must carry a document number that DocNumberOfName finds and must pass CheckName.
    if (!DocNumberOfName(name) || !CheckName(name)) {
        std::fprintf(stderr, "vezdar-cli retitle: %s is no document name\n", doc.substr(slash + 1).c_str());
        return 1;
    }
    const auto title = TitleArg(p.positional[1]);
    // ANSWERS defaults to the title. A given ANSWERS that TitleArg refuses fails the whole
    // command, even when TITLE is good.
    const auto answers = p.positional.size() > 2 ? TitleArg(p.positional[2]) : title;
    if (!title || !answers) {
        std::fprintf(stderr, "vezdar-cli retitle: a title is one line of Windows-1251 text without '|'\n");
        return 1;
    }
    const fs::path file = folder->path / NameToPath(name);
    // The file is read before writing, so a missing file or non-document is never rewritten. Every
    // fault except Missing is reported as "not a document".
    const DocReadResult r = ReadDocForBrowser(file);
    if (r.fault != DocReadFault::None) {
        std::fprintf(stderr, "vezdar-cli retitle: %s is %s\n", doc.c_str(),
                     r.fault == DocReadFault::Missing ? "missing" : "not a document");
        return 1;
    }
    if (!WriteDocTitles(file, LibraryPath(home, kind), *title, *answers)) {
        std::fprintf(stderr, "vezdar-cli retitle: %s could not be rewritten\n", doc.c_str());
        return 1;
    }
    return 0;
}

// The lists name the options each command accepts.
CliCommand regLibrary{"library", "list the library's folders or a folder's documents; delete or rename them",
                      Library, {"--scan", "--cros", "--delete", "--rename", "--delete-folder"}};
CliCommand regRetitle{"retitle", "write the titles of a library document", Retitle, {"--scan", "--cros"}};

} // namespace
} // namespace vez::cli
