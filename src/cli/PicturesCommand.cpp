// vezdar-cli pictures: the picture library (Pict/*.jpg) as the library window lists it, the search
// for pictures without words, and rename and delete, through the same core as the window.
#include "cli/Command.h"
#include "cli/ConsoleDialogs.h"
#include "dictionary/PictLibrary.h"
#include "platform/Names.h"
#include "platform/Text.h"

#include <cstdio>

namespace vez::cli {
namespace {

// Exit statuses 1 and 2 are the ones Status gives; 3 comes only from a name that is not listed.
constexpr const char* kUsage =
    "usage: vezdar-cli pictures [--without-words [--add]] [--rename NAME NEW] [--delete NAME]\n"
    "Without options: the pictures of Pict, one a line: name, bytes, width x height, or 'damaged'\n"
    "with the reason (damaged, huge and foreign files are listed, never decoded).\n"
    "--without-words: the pictures whose name is no word of the dictionary; --add also puts them\n"
    "into the list of words without definitions (DICT/dict.1).\n"
    "--rename NAME NEW: renames a picture (an existing picture NEW is replaced).\n"
    "--delete NAME: deletes a picture.\n"
    "Exit status: 0 done, 1 not done, 2 a name refused, 3 no such picture.\n";

// The box with the input line takes the name given on the command line; every other box is printed
// and answered with its first button, as the command was asked for the change.
class TypedDialogs : public Dialogs {
  public:
    // Every box the console shows is confirmed, as if the user asked for the change.
    explicit TypedDialogs(std::string typed) : typed_(std::move(typed)) { console_.ConfirmAll(true); }
    int ShowMsgBox(const MsgBoxRequest& req, std::string* input) override {
        // Only a box that asks for input and puts the focus on its input line gets the typed name
        // and OK. Every other box goes to the console.
        if (input && req.focus == kFocusInput) {
            *input = typed_;
            return kBtnOK;
        }
        return console_.ShowMsgBox(req, input);
    }

  private:
    std::string typed_;
    ConsoleDialogs console_{stderr};
};

// Refused gives 2 and Done gives 0; every other outcome, Cancelled included, gives 1.
int Status(PictOutcome o) {
    switch (o) {
    case PictOutcome::Done: return 0;
    case PictOutcome::Refused: return 2;
    default: return 1;
    }
}

// The listed picture of a name given in UTF-8; null when there is none.
const PictEntry* Find(const PictList& list, const std::string& utf8) {
    // The converted name must equal a listed name exactly, case included.
    const std::string name = Utf8ToCp1251(utf8, kNotStorable);
    for (const PictEntry& e : list.entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Rename and delete come before the search for pictures without words, and that search comes
// before the plain listing.
int Pictures(const Args& args) {
    bool withoutWords = false, add = false;
    std::string renameFrom, renameTo, remove;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (a == "--without-words")
                withoutWords = true;
            else if (a == "--add")
                add = true;
            else if (a == "--rename") {
                // --rename takes two values, the old name and the new one, in that order.
                renameFrom = OptionValue(args, i);
                renameTo = OptionValue(args, i);
            } else if (a == "--delete")
                remove = OptionValue(args, i);
            else
                throw std::invalid_argument("unknown argument " + a);
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "vezdar-cli pictures: %s\n%s", e.what(), kUsage);
        return 2;
    }
    const fs::path home = ProgramFolder();
    const PictList list = ReadPictureList(home);

    if (!renameFrom.empty() || !remove.empty()) {
        // When both --rename and --delete are given, only the delete is carried out.
        const std::string& name = remove.empty() ? renameFrom : remove;
        const PictEntry* e = Find(list, name);
        if (!e) {
            std::fprintf(stderr, "vezdar-cli pictures: no picture %s\n", name.c_str());
            return 3;
        }
        if (!remove.empty()) {
            // Deleting asks for no name, so the typed text is empty.
            TypedDialogs dialogs({});
            return Status(AskDeletePicture(home, list, e->name, dialogs));
        }
        std::string typed;
        // A new name that CheckNameUtf8 refuses is reported through NameFaultMessage with status
        // 2, before any box is shown.
        if (const NameCheck check = CheckNameUtf8(renameTo, ".", 4, &typed); !check) {
            std::fprintf(stderr, "vezdar-cli pictures: %s\n",
                         Cp1251ToUtf8(NameFaultMessage(check, typed).text).c_str());
            return 2;
        }
        // The checked, converted name is what the rename box receives.
        TypedDialogs dialogs(typed);
        return Status(AskRenamePicture(home, list, e->name, dialogs));
    }

    if (withoutWords) {
        std::vector<std::string> names;
        PictOutcome outcome = PictOutcome::Cancelled;
        // Only --add runs AddPicturesWithoutWords, which also fills names. Without --add, outcome
        // stays Cancelled, so the listing alone always ends with 0.
        if (add) {
            TypedDialogs dialogs({});
            outcome = AddPicturesWithoutWords(home, list, dialogs, &names);
        } else
            names = PicturesWithoutWords(home, list);
        for (const std::string& n : names) std::printf("%s\n", Cp1251ToUtf8(n).c_str());
        // Only a Failed or Busy add gives status 1; names found are printed either way.
        return outcome == PictOutcome::Failed || outcome == PictOutcome::Busy ? 1 : 0;
    }

    for (const PictEntry& e : list.entries) {
        // Each line gives the name, the byte count, and either the size label or "damaged:" with
        // the reason.
        const std::string what = e.damaged ? "damaged: " + e.reason : PictSizeLabel(e.size);
        std::printf("%s\t%ju\t%s\n", Cp1251ToUtf8(e.name).c_str(), e.bytes, what.c_str());
    }
    return 0;
}

CliCommand reg{"pictures", "list the picture library, find pictures without words, rename or delete", Pictures,
               {"--without-words", "--add", "--rename", "--delete"}};

} // namespace
} // namespace vez::cli
