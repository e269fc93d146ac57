// The browser's reading and writing of titles, its messages, moves in the number grid, and the
// header templates.
#include "browse/DocBrowser.h"
#include "browse/HeaderTemplates.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

// Header fields are padded to 3, 3, 4 and 4 columns after "AS ", so width 15, height 15, 36 across
// and 37 down take 17 columns before any titles.
const std::string kHead = "AS 15 15 36  37  "; // the 17 columns of a complete 15 x 15 crossword

// HeaderWithTitles keeps the first 17 columns and replaces whatever titles followed them. Titles
// are trimmed, '|' and CR LF are removed from both fields, and an empty title with empty answers
// drops the '|' altogether. A short header is padded with spaces: "AS 3" gets 13 spaces to reach
// 17 columns.
TEST(Titles, HeaderTable) {
    struct Case {
        std::string header, title, answers, written;
    };
    const std::vector<Case> cases = {
        {kHead, "Зима", "Ответы", kHead + "Зима|Ответы"},
        {kHead + "Старое|Прежнее", "  Зима ", "", kHead + "Зима|"},
        {kHead + "Старое", "", "", kHead},
        {"AS 3", "Т", "О", "AS 3             Т|О"},
        {kHead, " ", "", kHead + "|"}, // a field of spaces counts as given
        {kHead, "a|b", "c\r\nd", kHead + "ab|cd"},
    };
    // The expected header is streamed out as well, so a failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(HeaderWithTitles(ru(c.header), ru(c.title), ru(c.answers))), c.written)
            << c.written;
}

// Only the header line changes on a rewrite; the grid and definitions after it must stay byte for
// byte.
TEST(Titles, ReadAndRewriteKeepTheRest) {
    test::TempHome home;
    const std::string body = "***\r\n*.*\r\n***\r\nопр1\r\nопр2\r\n";
    const fs::path doc = home.Write("CROS/ЗИМА/зима.01", ru("AS 3  3  1   1   Зима|Ответы\r\n") + body);
    DocReadResult r = ReadDocForBrowser(doc);
    ASSERT_EQ(r.fault, DocReadFault::None);
    EXPECT_EQ(r.info.width, 3);
    EXPECT_EQ(r.info.acrossCount, 1);
    EXPECT_EQ(Cp1251ToUtf8(r.info.title), "Зима");
    EXPECT_EQ(Cp1251ToUtf8(r.info.answerTitle), "Ответы");
    // The second argument is the folder where the temporary copy is written before it replaces the
    // document.
    ASSERT_TRUE(WriteDocTitles(doc, home.path() / "CROS", ru("Весна"), ""));
    EXPECT_EQ(ReadFileBytes(doc), ru("AS 3  3  1   1   Весна|\r\n") + body);
    ASSERT_TRUE(WriteDocTitles(doc, home.path() / "CROS", ru("Лето"), ru("Лето")));
    r = ReadDocForBrowser(doc);
    EXPECT_EQ(Cp1251ToUtf8(r.info.answerTitle), "Лето");
    // A title alone shows in both fields.
    home.Write("CROS/ЗИМА/зима.02", ru("AS 3  3  1   1   Зима\r\n") + body);
    // A header with a title and no '|' reads with that title as the answer title too.
    EXPECT_EQ(Cp1251ToUtf8(ReadDocForBrowser(home.path() / "CROS/ЗИМА/зима.02").info.answerTitle), "Зима");
    // Nothing but the document and the library changed: no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path() / "CROS"), fs::directory_iterator()), 1);
}

// Here the temporary file's folder does not exist, so the write fails before the document is
// touched. The document must then keep its exact bytes.
TEST(Titles, ADocumentThatCannotBeReplacedStaysAsItWas) {
    test::TempHome home;
    const fs::path doc = home.Write("CROS/ЗИМА/зима.01", kHead + "\r\n");
    // The temporary file cannot be created (its folder is missing; this fails for root too).
    const fs::path promtDir = home.path() / "missing-dir";
    EXPECT_FALSE(WriteDocTitles(doc, promtDir, "x", "y"));
    EXPECT_EQ(ReadFileBytes(doc), kHead + "\r\n");
}

// Cells are numbered from 1 and map to the extensions .01, .02 and so on. Each expected message
// has to be queued before the ShowCell call that raises it. Cell 2 is an empty file and gets the
// format warning. Cell 3 has no AS header. Cell 4 claims 3 x 2 but has a two-letter row, so the
// message also advises deleting it.
TEST(Browser, ShowCellMessagesAndDefaults) {
    test::TempHome home;
    home.Write("CROS/ЗИМА/зима.01", "AS 2  1  1   0   \r\nab\r\nopr\r\n");
    home.Write("CROS/ЗИМА/зима.02-", "");
    home.Write("CROS/ЗИМА/зима.03", "XX 2 1\r\n");
    home.Write("CROS/ЗИМА/зима.04", "AS 3  2  1   0   T\r\nabc\r\nab\r\n");
    test::FakeDialogs dialogs;
    DocBrowser b(home.path(), dialogs);
    b.Open("Cros");
    ASSERT_EQ(b.FolderName(), ru("ЗИМА"));
    Settings s;
    s.AddToHeader = 0;
    // With AddToHeader 0 the title field defaults to "№" plus the document number.
    const BrowserTexts t = BrowserTextsFor("Cros", s);
    b.SetCell(1);
    auto v = b.ShowCell(s, t);
    ASSERT_TRUE(v.shown);
    EXPECT_EQ(Cp1251ToUtf8(v.sizeText), "Размер решетки 2 x 1");
    EXPECT_EQ(Cp1251ToUtf8(v.countText), "Слов 1 : 0");
    EXPECT_EQ(Cp1251ToUtf8(v.titleField), "№01");
    dialogs.ExpectMsg("Неверный формат \r\nфайла кроссворда\r\nили пустой файл !", "зима.02-", kBtnOK, kBtnOK,
                      kIconWarn, kBtnOK);
    b.SetCell(2);
    EXPECT_FALSE(b.ShowCell(s, t).shown);
    dialogs.ExpectMsg("Это не кроссворд!", "зима.03", kBtnOK, kBtnOK, kIconError, kBtnOK);
    b.SetCell(3);
    EXPECT_FALSE(b.ShowCell(s, t).shown);
    dialogs.ExpectMsg("Это не кроссворд!\r\nЛучше удалите этот файл.", "зима.04", kBtnOK, kBtnOK, kIconError,
                      kBtnOK);
    b.SetCell(4);
    EXPECT_FALSE(b.ShowCell(s, t).shown);
    b.SetCell(5); // no document: cleared without a message
    EXPECT_FALSE(b.ShowCell(s, t).shown);
    EXPECT_TRUE(dialogs.AllConsumed());
}

// The second argument picks the form: 0 gives "№" with the extension, keeping a trailing '-', 1
// gives the name, and 2 gives nothing. With form 1 the third argument picks the case: upper,
// capitalised or lower.
TEST(Browser, DefaultTitleTable) {
    EXPECT_EQ(Cp1251ToUtf8(DefaultTitle(ru("зима.05-"), 0, 0)), "№05-");
    EXPECT_EQ(Cp1251ToUtf8(DefaultTitle(ru("зима.05"), 1, 0)), "ЗИМА.05");
    EXPECT_EQ(Cp1251ToUtf8(DefaultTitle(ru("зима.05"), 1, 1)), "Зима.05");
    EXPECT_EQ(Cp1251ToUtf8(DefaultTitle(ru("ЗИМА.05"), 1, 2)), "зима.05");
    EXPECT_EQ(DefaultTitle(ru("зима.05"), 2, 0), "");
}

// Answering Cancel must leave the document in place. After deleting "зима.02", the unfinished
// "зима.03-" is renumbered into cell 2, where it shows '#', and cell 3 is left empty.
TEST(Browser, DeleteAsksThenRenumbersAndDeleteFolderMovesTheChoice) {
    test::TempHome home;
    for (const char* n : {"зима.01", "зима.02", "зима.03-"})
        home.Write(fs::path("CROS/ЗИМА") / n, kHead + "\r\n");
    home.Write("CROS/АПРЕЛЬ/апрель.01", kHead + "\r\n");
    test::FakeDialogs dialogs;
    DocBrowser b(home.path(), dialogs);
    b.Open("Cros");
    b.SelectFolder(1);
    ASSERT_EQ(b.FolderName(), ru("ЗИМА"));
    const BrowserTexts t = BrowserTextsFor("Cros", Settings{});
    b.SetCell(2);
    dialogs.ExpectMsg("Вы действительно хотите\rудалить кроссворд ?", "зима.02", 11, kBtnCancel, kIconWarn,
                      kBtnCancel);
    EXPECT_FALSE(b.DeleteCurrent(t));
    dialogs.ExpectMsg("Вы действительно хотите\rудалить кроссворд ?", "зима.02", 11, kBtnCancel, kIconWarn,
                      kBtnYes);
    EXPECT_TRUE(b.DeleteCurrent(t));
    EXPECT_EQ(b.Mark(2), '#');
    EXPECT_EQ(b.Mark(3), 0);
    dialogs.ExpectMsg("Вы действительно хотите\rудалить папку ?", "ЗИМА", 11, kBtnCancel, kIconWarn, kBtnYes);
    // Deleting the chosen folder moves the choice to АПРЕЛЬ, whose complete document shows '*'.
    EXPECT_TRUE(b.DeleteFolder());
    EXPECT_EQ(b.FolderName(), ru("АПРЕЛЬ"));
    EXPECT_EQ(b.Mark(1), '*');
    dialogs.ExpectMsg("Ввести новое имя папки", "Переименовать папку", 14, kFocusInput, kIconNone, kBtnOK,
                      "о.к");
    // "о.к" is refused because of its '.'; the refusal names that character. The accepted name
    // "осень" is stored upper-case, and the documents inside are renamed with it.
    dialogs.ExpectMsg("Недопустимый символ", ".", kBtnCancel, kBtnCancel, kIconWarn, kBtnCancel);
    EXPECT_FALSE(b.RenameFolder());
    dialogs.ExpectMsg("Ввести новое имя папки", "Переименовать папку", 14, kFocusInput, kIconNone, kBtnOK,
                      "осень");
    EXPECT_TRUE(b.RenameFolder());
    EXPECT_EQ(b.FolderName(), ru("ОСЕНЬ"));
    EXPECT_TRUE(fs::exists(b.CurrentPath().parent_path() / "осень.01"));
    EXPECT_TRUE(dialogs.AllConsumed());
}

// The grid runs 0 … 99, ten cells to a row, and every move wraps around. For example, Right from
// 99 goes to 1, Left from 0 or 1 goes to 99, Down from 95 goes to 5, and Down from 0 goes to 10.
TEST(Browser, GridMovesWrap) {
    struct Case {
        int from;
        GridMove move;
        int to;
    };
    for (const Case& c : std::vector<Case>{{9, GridMove::Right, 10},
                                           {99, GridMove::Right, 1},
                                           {1, GridMove::Left, 99},
                                           {0, GridMove::Left, 99},
                                           {10, GridMove::Left, 9},
                                           {95, GridMove::Down, 5},
                                           {5, GridMove::Up, 95},
                                           {0, GridMove::Down, 10}})
        EXPECT_EQ(MoveInGrid(c.from, c.move), c.to) << c.from;
}

// --- header templates

std::map<std::string, std::string> TemplateKeys(const fs::path& ini) {
    std::map<std::string, std::string> keys;
    // A missing or unreadable ini leaves the map empty, and only the keys TextHeader1 …
    // TextHeader6 are read.
    auto file = IniFile::Load(ini);
    for (int i = 1; i <= 6; ++i)
        if (file)
            if (auto v = file->Get("TextHeader", "TextHeader" + std::to_string(i)))
                keys["TextHeader" + std::to_string(i)] = Cp1251ToUtf8(*v);
    return keys;
}

// Row 0 can be neither deleted nor edited. Add writes the new text at once as TextHeader4. Edit
// changes only the list in memory, and the ini shows "B2" only after Delete rewrites the whole
// list; that rewrite also renumbers "D" to TextHeader3. After the delete, the selection steps back
// to row 1. A fresh Show clears the earlier choice.
TEST(HeaderTemplates, AddDeleteEditAndChoose) {
    test::TempHome home;
    const fs::path ini =
        home.Write("Vezd.ini", "[TextHeader]\r\nTextHeader1=A\r\nTextHeader2=B\r\nTextHeader3=C\r\n");
    test::FakeDialogs dialogs;
    HeaderTemplates h(ini, dialogs);
    h.Load();
    h.Show();
    dialogs.ExpectMsg("Первая строка неудаляема!", "Предупреждение!", kBtnOK, kBtnOK, kIconWarn, kBtnOK);
    EXPECT_FALSE(h.Delete());
    dialogs.ExpectMsg("Первая строка не редактируется.", "", kBtnCancel, kBtnCancel, kIconInfo, kBtnCancel);
    EXPECT_FALSE(h.Edit());
    dialogs.ExpectMsg("Ввести текст заголовка", "Добавление в список", 14, kFocusInput, kIconNone, kBtnOK,
                      "D");
    EXPECT_TRUE(h.Add());
    EXPECT_EQ(TemplateKeys(ini).at("TextHeader4"), "D");
    h.Select(1);
    dialogs.ExpectMsg("Ввести текст заголовка", "Редактирование заголовка", 14, kFocusInput, kIconNone,
                      kBtnOK, "B2");
    EXPECT_TRUE(h.Edit());
    EXPECT_EQ(TemplateKeys(ini).at("TextHeader2"), "B"); // editing writes nothing
    h.Select(2);
    dialogs.ExpectMsg("Вы действительно хотите удалить строку?", "", 10, kBtnNo, kIconWarn, kBtnNo);
    EXPECT_FALSE(h.Delete());
    dialogs.ExpectMsg("Вы действительно хотите удалить строку?", "", 10, kBtnNo, kIconWarn, kBtnYes);
    EXPECT_TRUE(h.Delete());
    EXPECT_EQ(h.Selected(), 1);
    EXPECT_EQ(TemplateKeys(ini), (std::map<std::string, std::string>{
                                     {"TextHeader1", "A"}, {"TextHeader2", "B2"}, {"TextHeader3", "D"}}));
    h.Choose();
    EXPECT_EQ(h.ChosenText(), "B2");
    h.Show();
    EXPECT_FALSE(h.Chosen());
    EXPECT_TRUE(dialogs.AllConsumed());
}

// With no [TextHeader] section the list is empty, so every operation returns at once without a
// message and nothing is chosen.
TEST(HeaderTemplates, AnEmptyListDoesNothing) {
    test::TempHome home;
    const fs::path ini = home.Write("Vezd.ini", "[Other]\r\nx=1\r\n");
    test::FakeDialogs dialogs; // any message fails the test
    HeaderTemplates h(ini, dialogs);
    h.Load();
    h.Show();
    EXPECT_FALSE(h.Add());
    EXPECT_FALSE(h.Delete());
    EXPECT_FALSE(h.Edit());
    h.Choose();
    EXPECT_EQ(h.ChosenText(), "");
}

} // namespace
} // namespace vez
