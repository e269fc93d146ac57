/*
 * Checks and creates library folder names, lists a library's folders, and saves a composition as
 * the next numbered document of a folder. CreateLibraryFolder upper-cases a name that
 * CheckLibraryFolderName accepts and refuses one that already exists. SaveComposition takes the
 * program folder's lock, picks NextDocNumber, refuses numbers past kMaxDocsPerFolder and hands the
 * document to WriteDoc. Every refusal is shown through the Dialogs passed in.
 */
#include "compose/ComposeSave.h"

#include "platform/FolderLock.h"
#include "platform/Text.h"

#include <algorithm>

namespace vez {

NameCheck CheckLibraryFolderName(std::string_view typedName) {
    // The folder's documents are named after it: "name.NN" and "name.NN-" for an unfinished one.
    const std::size_t docExtra = DocFileName("", kMaxDocsPerFolder, true).size();
    return CheckName(typedName, kFolderForbidden, docExtra);
}

std::vector<std::string> LibraryFolders(const fs::path& home, std::string_view kind) {
    std::vector<std::string> names;
    for (const DirEntry& e : ListDir(LibraryPath(home, kind)))
        if (e.isDir) names.push_back(e.name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Bytes are compared as unsigned, so Windows-1251 Cyrillic (above 0x7F) sorts after ASCII
        // instead of before it, as signed chars would.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    return names;
}

std::optional<std::string> CreateLibraryFolder(const fs::path& home, Dialogs& dialogs, std::string_view kind,
                                               std::string_view typedName) {
    if (NameCheck check = CheckLibraryFolderName(typedName); !check) {
        dialogs.ShowMsgBox(NameFaultMessage(check, typedName));
        return std::nullopt;
    }
    const std::string name = UpperCase(typedName);
    const fs::path lib = LibraryPath(home, kind);
    std::error_code ec;
    // Errors here are ignored; a library that could not be made shows up as the failure of
    // create_directory below.
    fs::create_directories(lib, ec);
    // Both the NameToPath form and the raw name are checked, so an existing folder is found
    // whichever form it was stored under.
    if (fs::exists(lib / NameToPath(name), ec) || fs::exists(lib / name, ec)) {
        dialogs.Show(ru("Папка \"") + name + ru("\"\r\nуже существует !"), ru("ОШИБКА !"), kBtnCancel,
                     kBtnCancel, kIconError);
        return std::nullopt;
    }
    if (!fs::create_directory(lib / NameToPath(name), ec)) {
        dialogs.Show(ru("Не удалось создать папку \"") + name + "\"", ru("ОШИБКА !"), kBtnCancel, kBtnCancel,
                     kIconError);
        return std::nullopt;
    }
    return name;
}

SaveResult SaveComposition(const fs::path& home, Dialogs& dialogs, DocToWrite doc) {
    SaveResult res;
    // The lock lives until return, covering both the choice of number and the write.
    ProgramFolderLock lock(home);
    if (!lock) {
        ShowBusy(dialogs);
        res.outcome = SaveOutcome::Busy;
        return res;
    }
    doc.number = NextDocNumber(LibraryFolderPath(home, doc.kind, doc.folder));
    // A number past the limit writes nothing and reports FolderFull.
    if (doc.number > kMaxDocsPerFolder) {
        dialogs.Show(ru("Папка заполнена !\r\nВыбрать другую или\r\nсоздать новую папку."),
                     ru("Папка \"") + doc.folder + "\"", kBtnCancel, kBtnCancel, kIconError);
        res.outcome = SaveOutcome::FolderFull;
        return res;
    }
    // The path is set before writing, so it is filled in even when WriteDoc fails.
    res.path = DocPath(home, doc.kind, doc.folder, doc.number, DocIsMarked(doc));
    res.outcome = WriteDoc(home, dialogs, doc) ? SaveOutcome::Written : SaveOutcome::WriteFailed;
    return res;
}

} // namespace vez
