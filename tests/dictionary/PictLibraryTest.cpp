// The picture library: listing with the header check, the scanword picture list, rename and delete.
#include "dictionary/PictLibrary.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vez {
namespace {

// A JPEG start with a baseline frame header of the given size (enough for the header check).
std::string JpegHeader(int w, int h, const std::string& tail = "\xFF\xD9") {
    // The bytes are built in order, with height and then width written as two bytes each, high
    // byte first. The tail goes after the frame header, so two pictures of one size can still
    // differ in bytes.
    std::string s = "\xFF\xD8";
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xFF);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s + tail;
}

TEST(JpegHeaderSize, ReadsTheFrameAndRefusesOtherBytes) {
    const auto s = JpegHeaderSize(JpegHeader(120, 80));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 120);
    EXPECT_EQ(s->height, 80);
    EXPECT_FALSE(JpegHeaderSize("GIF89a........"));
    EXPECT_FALSE(JpegHeaderSize(JpegHeader(120, 80).substr(0, 24))); // cut inside the frame header
    EXPECT_FALSE(JpegHeaderSize(std::string("\xFF\xD8\xFF\xE0\x00\x00", 6))); // a segment length below 2
    // A zero width is refused even when the header is otherwise well formed.
    EXPECT_FALSE(JpegHeaderSize(JpegHeader(0, 80)));
}

TEST(PictLibrary, ListsSortedAndMarksDamagedHugeAndForeignFiles) {
    test::TempHome home;
    home.Write("PICT/" + Cp1251ToUtf8(ru("кот")) + ".jpg", JpegHeader(40, 30));
    home.Write("PICT/" + Cp1251ToUtf8(ru("Дом")) + ".jpg", JpegHeader(30, 60));
    // The header of бык reads correctly, but a frame of 20000 by 20000 is still listed as damaged.
    home.Write("PICT/" + Cp1251ToUtf8(ru("бык")) + ".jpg", JpegHeader(20000, 20000));
    home.Write("PICT/" + Cp1251ToUtf8(ru("лес")) + ".jpg", "this is text, not a picture");
    home.Write("PICT/" + Cp1251ToUtf8(ru("сад")) + ".jpg", std::string("\xFF\xD8\xFF", 3));
    home.Write("PICT/a.jpg", JpegHeader(10, 10));  // name under 2 characters
    home.Write("PICT/notes.txt", "x");             // not a .jpg
    // A pipe named like a picture would block a reader for ever; a folder is no picture at all.
    ASSERT_EQ(::mkfifo((home.path() / "PICT" / (Cp1251ToUtf8(ru("труба")) + ".jpg")).c_str(), 0600), 0);
    fs::create_directories(home.path() / "PICT" / "folder.jpg");
    // The pipe, the text file and the three-byte сад are all listed as damaged rows; the folder,
    // the .txt file and the one-letter name are not listed.
    const PictList list = ReadPictureList(home.path());
    ASSERT_EQ(list.entries.size(), 6u);
    std::vector<std::string> names;
    for (const auto& e : list.entries) names.push_back(Cp1251ToUtf8(e.name) + (e.damaged ? "!" : ""));
    // Names sort with case ignored, so Дом falls between бык and кот, and ! marks a damaged row.
    EXPECT_EQ(names, (std::vector<std::string>{"бык!", "Дом", "кот", "лес!", "сад!", "труба!"}));
    EXPECT_EQ(list.entries[1].size.width, 30);
    // Only кот and Дом are usable, but the caption counts all six rows.
    EXPECT_EQ(list.Usable(), 2);
    EXPECT_EQ(PictWindowCaption(list), ru("Картинки (6)"));

    // Only usable pictures go into the scanword list; a word of two slots gives two items.
    const auto items = BuildScanPictureList({ru("кот"), ru("бык"), ru("дом"), ru("кот"), ru("лес")}, list);
    std::vector<std::string> words;
    for (const auto& i : items) words.push_back(Cp1251ToUtf8(i.word) + (i.ticked ? "+" : ""));
    EXPECT_EQ(words, (std::vector<std::string>{"дом+", "кот+", "кот+"}));

    // Of two files of one name the scanword draws <name>.jpg, whatever the listing order.
    home.Write("PICT/" + Cp1251ToUtf8(ru("кот")) + ".old.jpg", JpegHeader(50, 50));     // same size: one row
    home.Write("PICT/" + Cp1251ToUtf8(ru("кот")) + ".new.jpg", JpegHeader(60, 60, "x")); // a row of its own
    const PictList two = ReadPictureList(home.path());
    // Three files of кот give only two rows.
    EXPECT_EQ(std::count_if(two.entries.begin(), two.entries.end(), [](const PictEntry& e) { return e.name == ru("кот"); }),
              2);
    const auto cat = BuildScanPictureList({ru("кот")}, two);
    ASSERT_EQ(cat.size(), 1u);
    // The single item points at кот.jpg, not at the .old or .new file.
    EXPECT_EQ(cat[0].entry->path.filename(), Cp1251ToUtf8(ru("кот")) + ".jpg");
}

// Builds a picture's path in the Pict folder from a name given in UTF-8.
fs::path Pict(const test::TempHome& home, const char* utf8) {
    return home.path() / "Pict" / (std::string(utf8) + ".jpg");
}

std::string Bytes(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// Renames through the window's command: the input line answers, the typed name is checked, the
// folder's lock is taken.
TEST(PictLibrary, RenameTakesCheckedNamesAndReplacesAnExistingPicture) {
    struct Case {
        const char* typed;
        PictOutcome outcome;
        const char* message; // a piece of the refusal (UTF-8), or null
    };
    const Case cases[] = {
        {"кошка", PictOutcome::Done, nullptr},        // taken: the old кошка is replaced
        {"мышь", PictOutcome::Done, nullptr},         // a free name
        {"кот", PictOutcome::Cancelled, nullptr},     // unchanged
        {"", PictOutcome::Cancelled, nullptr},
        {"../кот2", PictOutcome::Refused, "Недопустимый символ"},
        {"a/b", PictOutcome::Refused, "Недопустимый символ"},
        {"..", PictOutcome::Refused, "Недопустимый символ"},
        {"кот.old", PictOutcome::Refused, "Недопустимый символ"},
        {"   ", PictOutcome::Refused, "одних пробелов"},
        {"ко\x01т", PictOutcome::Refused, "Недопустимый символ"},
        {"кот\r\n", PictOutcome::Refused, "Недопустимый символ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TempHome home;
        home.Write("Pict/кот.jpg", JpegHeader(40, 30));
        home.Write("Pict/кошка.jpg", JpegHeader(50, 50));
        const PictList list = ReadPictureList(home.path());
        test::FakeDialogs dialogs;
        // The input dialog returns the typed text, and any later dialog is answered OK.
        dialogs.ExpectMsg("Переименовать картинку", "кот", 14, kFocusInput, kIconWarn, kBtnOK, c.typed);
        dialogs.AnswerAll(kBtnOK);
        std::string taken;
        // taken receives the name the picture ends up with.
        EXPECT_EQ(AskRenamePicture(home.path(), list, ru("кот"), dialogs, &taken), c.outcome);
        if (c.message) {
            // A refusal shows a second dialog after the input one, and its text names the reason.
            ASSERT_EQ(dialogs.shown.size(), 2u);
            EXPECT_NE(Cp1251ToUtf8(dialogs.shown[1].text).find(c.message), std::string::npos)
                << Cp1251ToUtf8(dialogs.shown[1].text);
        }
        const bool renamed = c.outcome == PictOutcome::Done;
        // After a rename кот.jpg is gone; otherwise it is still there.
        EXPECT_EQ(fs::exists(Pict(home, "кот")), !renamed);
        if (renamed) {
            EXPECT_EQ(Cp1251ToUtf8(taken), c.typed);
            // The renamed file carries кот's 40 by 30 bytes, so an existing кошка was replaced,
            // not kept.
            EXPECT_EQ(Bytes(Pict(home, c.typed)), JpegHeader(40, 30));
        }
        // Nothing but pictures in the folder, and nothing outside it.
        std::vector<std::string> left;
        for (const auto& d : fs::directory_iterator(home.path() / "Pict")) left.push_back(d.path().filename());
        std::sort(left.begin(), left.end());
        const auto expected = !renamed ? std::vector<std::string>{"кот.jpg", "кошка.jpg"}
                              : std::string(c.typed) == "кошка" ? std::vector<std::string>{"кошка.jpg"}
                                                               : std::vector<std::string>{"кошка.jpg", "мышь.jpg"};
        EXPECT_EQ(left, expected);
        // A typed ../кот2 must never produce a file outside the folder.
        EXPECT_FALSE(fs::exists(home.path() / "кот2.jpg"));
    }
}

TEST(PictLibrary, RenameNeverLosesAPictureMovedAside) {
    test::TempHome home;
    home.Write("Pict/кот.jpg", JpegHeader(40, 30));
    home.Write("Pict/кошка.jpg", JpegHeader(50, 50));
    home.Write("Pict/promt", "left by a rename cut short"); // never removed by the next rename
    const PictList list = ReadPictureList(home.path());
    // Replacing кошка succeeds even with a file named promt already in the folder.
    ASSERT_TRUE(RenamePicture(list, ru("кот"), ru("кошка")));
    EXPECT_EQ(Bytes(home.path() / "Pict/promt"), "left by a rename cut short");
    // The rename does not leave a promt-1 beside it.
    EXPECT_FALSE(fs::exists(home.path() / "Pict/promt-1"));
    // A folder standing at the new name is not a picture to replace.
    fs::create_directories(home.path() / "Pict/мышь.jpg/inner");
    // A folder at the new name makes the rename fail, and both the picture and the folder stay.
    EXPECT_FALSE(RenamePicture(ReadPictureList(home.path()), ru("кошка"), ru("мышь")));
    // кошка.jpg still holds кот's 40 by 30 bytes from the first rename.
    EXPECT_EQ(Bytes(Pict(home, "кошка")), JpegHeader(40, 30));
    EXPECT_TRUE(fs::exists(home.path() / "Pict/мышь.jpg/inner"));
}

TEST(PictLibrary, DeleteAsksAndWaitsForTheFolder) {
    test::TempHome home;
    home.Write("Pict/кот.jpg", JpegHeader(40, 30));
    const PictList list = ReadPictureList(home.path());
    {
        test::FakeDialogs dialogs;
        // Answering Cancel to the question leaves the picture in place.
        dialogs.ExpectMsg("Удалить картинку?", "кот", 14, kBtnCancel, kIconQuestion, kBtnCancel);
        EXPECT_EQ(AskDeletePicture(home.path(), list, ru("кот"), dialogs), PictOutcome::Cancelled);
    }
    {
        // While an OtherWriter exists for the home, both commands return Busy, and the rename's
        // last dialog shows BusyMessage's text.
        test::OtherWriter other(home.path());
        test::FakeDialogs dialogs;
        dialogs.AnswerAll(kBtnOK);
        EXPECT_EQ(AskDeletePicture(home.path(), list, ru("кот"), dialogs), PictOutcome::Busy);
        dialogs.ExpectMsg("Переименовать картинку", "кот", 14, kFocusInput, kIconWarn, kBtnOK, "мышь");
        EXPECT_EQ(AskRenamePicture(home.path(), list, ru("кот"), dialogs), PictOutcome::Busy);
        EXPECT_EQ(Cp1251ToUtf8(dialogs.shown.back().text), Cp1251ToUtf8(BusyMessage().text));
    }
    // The Busy commands removed nothing.
    EXPECT_TRUE(fs::exists(Pict(home, "кот")));
    test::FakeDialogs dialogs;
    dialogs.AnswerAll(kBtnOK);
    EXPECT_EQ(AskDeletePicture(home.path(), list, ru("кот"), dialogs), PictOutcome::Done);
    EXPECT_FALSE(fs::exists(Pict(home, "кот")));
    // After the delete the folder lists no pictures.
    EXPECT_TRUE(ReadPictureList(home.path()).entries.empty());
}

TEST(PictLibrary, PicturesWithoutWordsGoIntoTheWaitingList) {
    test::TempHome home;
    home.Write("DICT/dict.3", ru("кот\r\nЗверь\r\nлес\r\nЧаща\r\n"));
    home.Write("DICT/dict.1", ru("сад\r\n"));
    test::BlockPath(home.path() / "DICT/dict.4"); // unreadable: its words cannot be ruled out
    // The names cover words found in dict.3 or in the dict.1 list, a case pair, a Latin name,
    // four-letter names whose file cannot be read, and seventeen letters.
    for (const char* name : {"кот", "лес", "сад", "дом", "Дом", "cat", "река", "слон", "ааааааааааааааааа"})
        home.Write("Pict/" + std::string(name) + ".jpg", JpegHeader(10, 10));
    home.Write("Pict/дом.old.jpg", "other bytes, damaged"); // a second row дом, one name
    home.Write("Pict/мяч.jpg", "damaged pictures still name a word");
    home.Write("Pict/кашалот.jpg", JpegHeader(10, 10));     // no dict.7 at all
    const PictList list = ReadPictureList(home.path());
    auto utf8 = [](const std::vector<std::string>& v) {
        std::vector<std::string> out;
        for (const auto& s : v) out.push_back(Cp1251ToUtf8(s));
        return out;
    };
    // дом and Дом give one lowered name, while cat and the seventeen-letter name are not taken as
    // words. река and слон stay out because dict.4 cannot be read, the damaged мяч counts, and the
    // missing dict.7 rules nothing out.
    EXPECT_EQ(utf8(PicturesWithoutWords(home.path(), list)),
              (std::vector<std::string>{"дом", "кашалот", "мяч"}));

    test::FakeDialogs dialogs;
    dialogs.ExpectMsg("Найдено 3 картинок, которых нет в словаре.\r\nЗанести их в список слов без значений?",
                      "Поиск ", 10, kBtnYes, kIconQuestion, kBtnYes);
    // Answering Yes appends the three names to dict.1 after its existing сад.
    EXPECT_EQ(AddPicturesWithoutWords(home.path(), list, dialogs), PictOutcome::Done);
    EXPECT_TRUE(dialogs.AllConsumed());
    EXPECT_EQ(Cp1251ToUtf8(Bytes(home.path() / "DICT/dict.1")), "сад\r\nдом\r\nкашалот\r\nмяч\r\n");
    // Every picture has its word now: nothing is asked.
    test::FakeDialogs quiet;
    // The old list is reused, but the words now in dict.1 rule all three names out, so the result
    // is Cancelled and no dialog is shown.
    EXPECT_EQ(AddPicturesWithoutWords(home.path(), list, quiet), PictOutcome::Cancelled);
    EXPECT_TRUE(quiet.shown.empty());
}

TEST(PictLibrary, EditorCommandIsAProgramWithArgumentsNeverAShellLine) {
    // The path contains a semicolon and a command, and it must come through as one untouched
    // argument.
    const fs::path file = "/home/u/Pict/кот; rm -rf ~.jpg";
    struct Case {
        const char* setting;
        std::string program;
        std::vector<std::string> arguments;
    };
    // The setting is trimmed and split at spaces, and double quotes keep a program path with
    // spaces whole. The file is always the last argument.
    const Case cases[] = {
        {"gimp", "gimp", {file.string()}},
        {"  /opt/my editor/paint  ", "/opt/my", {"editor/paint", file.string()}},
        {"\"/opt/my editor/paint\" --new-window", "/opt/my editor/paint", {"--new-window", file.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const PictEditorCommand cmd = MakePictEditorCommand(c.setting, file);
        EXPECT_EQ(cmd.program, c.program);
        EXPECT_EQ(cmd.arguments, c.arguments);
    }
    // An empty setting falls back to one of four programs and still passes only the file.
    const PictEditorCommand fallback = MakePictEditorCommand("", file);
    EXPECT_TRUE(fallback.program == "kolourpaint" || fallback.program == "pinta" || fallback.program == "gimp" ||
                fallback.program == "xdg-open")
        << fallback.program;
    EXPECT_EQ(fallback.arguments, std::vector<std::string>{file.string()});
    // FindProgram returns empty both for an unknown name and for an absolute path that does not
    // exist.
    EXPECT_FALSE(FindProgram("sh").empty());
    EXPECT_TRUE(FindProgram("no-such-editor-here").empty());
    EXPECT_TRUE(FindProgram("/no/such/editor").empty());
}

TEST(PictLibrary, SizesAndScale) {
    // The scale is a percentage and the result is truncated. 15 at 10 gives 1.5, shown as 1, and 7
    // and 9 give 0.7 and 0.9, shown as 0.
    EXPECT_EQ(PictSizeLabel(ScaledPictSize({120, 140}, 50)), "60x70");
    EXPECT_EQ(PictSizeLabel(ScaledPictSize({120, 140}, 300)), "360x420");
    EXPECT_EQ(PictSizeLabel(ScaledPictSize({15, 15}, 10)), "1x1");
    EXPECT_EQ(PictSizeLabel(ScaledPictSize({7, 9}, 10)), "0x0"); // the integer part, as shown
    // Groups of three digits are separated by the byte A0.
    EXPECT_EQ(PictSizeText(1234567), "1\xA0" "234\xA0" "567");
    // The header keeps a trailing space after Байт.
    EXPECT_EQ(PictSizeHeader(true), ru("Байт "));
}

} // namespace
} // namespace vez
