// The dictionary commands of vezdar-cli as a script uses them, and what a kill in the middle of an
// add leaves on disk.
#include "cli/CliRunner.h"
#include "dictionary/DictCheck.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace vez;
using namespace vez::test;

namespace {

// Test home whose DICT folder holds dict.2 to dict.16. File reads a dictionary back through
// Cp1251ToUtf8, so it can be compared with UTF-8 literals.
struct CliDict {
    TempHome home; // sets VEZDAR_HOME for the child
    explicit CliDict(std::initializer_list<std::pair<int, std::string>> files) {
        // Every file from dict.2 to dict.16 exists and is empty unless given below. dict.1 is left
        // out, so the test can see which command creates it.
        for (int n = 2; n <= 16; ++n) home.Write("DICT/dict." + std::to_string(n), "");
        for (const auto& [n, text] : files) home.Write("DICT/dict." + std::to_string(n), ru(text));
    }
    std::string File(int n) const {
        return Cp1251ToUtf8(ReadFileBytes(DictPath(n)).value_or("<missing>"));
    }
    fs::path DictPath(int n) const { return home.path() / "DICT" / ("dict." + std::to_string(n)); }
};

TEST(DictCli, ExitStatusesAndOutput) {
    ASSERT_FALSE(CliPath().empty());
    // dict.3 holds кот twice, and the second definition has a trailing blank that lookup prints
    // unchanged.
    CliDict d({{3, "кот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\n"}, {4, "река\r\nБольшая вода\r\n"}});
    struct Case {
        const char* args;
        int status;
        const char* output; // a part of the output
    };
    // Status 0 is success, 2 a refused argument or entry, and 3 nothing found. Each row checks one
    // message.
    const Case cases[] = {
        {"lookup КОТ", 0, "1\tкот\tМурлыка\n2\t'кот'\tЗверь \n"},
        {"lookup пес", 3, "В словаре НЕТ такого слова !"},
        {"lookup к", 2, "Слово короче двух букв."},
        {"lookup cat", 2, "Слово должно состоять только из русских букв."},
        {"mask о?", 0, "Маска слова : о?\n1\tдом\tЖилье\n2\tкот\tМурлыка\n3\t'кот'\tЗверь \n"},
        {"mask о? --count", 0, "3\n"},
        {"mask ВОДА --definitions", 0, "1\tрека\tБольшая вода\n"},
        {"mask 'ая в' --definitions", 0, "Маска значения слова : ая_в\n"},
        {"mask щщ", 3, "В словаре НЕТ слова с такой маской !"},
        {"mask щщ --definitions", 3, "В словаре НЕТ значения слова с такой маской !"},
        {"mask о", 2, "Количество букв для поиска по\nмаске должно быть не менее 2-х !"},
        {"mask 'о.'", 2, "В маске слова допустимы только русские буквы"},
        {"mask \"$(printf '\\377\\376')\"", 2, "Маска: не текст UTF-8."},
        {"add-word '' Зверь", 2, "Пустое слово."},
        {"add-word абвгдежзийклмнопр Буквы", 2, "Слово длиннее 16 букв."},
        {"add-word пес \"$(printf 'Друг\\nчеловека')\"", 2, "Значение слова не может содержать переводов строки"},
        {"add-word пес 123", 2, "Некорректное значение слова !"},
        {"add-word кот Мурлыка", 2, "ОТМЕНА ЗАПИСИ !"},
        {"delete-word кот", 2, "У слова 2 значений: укажите номер (--definition N)."},
        {"delete-word кот --definition 3", 2, "Нет значения с номером 3 (значений: 2)."},
        {"delete-word пес", 3, "В словаре нет такого слова."},
    };
    // Every case in the table only reads or is refused, so dict.3 must come out byte for byte the
    // same.
    const std::string before3 = d.File(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The $(printf ...) arguments, raw bytes and an embedded newline, depend on the command
        // line being expanded by a shell.
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.output), std::string::npos) << r.out;
    }
    EXPECT_EQ(d.File(3), before3); // nothing above changed the dictionary
    EXPECT_FALSE(fs::exists(d.DictPath(1)));

    // The stored entry is normalized: пёс becomes пес, and 'друг  человека' becomes 'Друг
    // человека', with the double blank made one and the first letter raised.
    EXPECT_EQ(RunCli("add-word пёс 'друг  человека'").status, 0);
    EXPECT_EQ(RunCli("add-word кот 'Зверь' --quoted").status, 2); // that one is there already
    // A new definition of a word already present goes in before its first entry. A new word such
    // as пес goes at the end of the file.
    EXPECT_EQ(RunCli("add-word кот Хищник").status, 0);
    // An empty definition puts the bare word into dict.1, which did not exist until now.
    EXPECT_EQ(RunCli("add-word лев ''").status, 0);
    EXPECT_EQ(d.File(3), "кот\r\nХищник\r\nкот\r\nМурлыка\r\nдом\r\nЖилье\r\nкот\r\nЗверь \r\nпес\r\nДруг человека\r\n");
    EXPECT_EQ(d.File(1), "лев\r\n");
    // Number 2 among the three definitions of кот is Хищник here, since only Мурлыка and Зверь
    // remain afterwards.
    const CliRun del = RunCli("delete-word кот --definition 2");
    EXPECT_EQ(del.status, 0) << del.out;
    EXPECT_EQ(RunCli("lookup кот").out, "1\tкот\tМурлыка\n2\t'кот'\tЗверь \n");
    // regroup brings the entries of one word together: the two кот entries, which дом used to
    // separate, end up adjacent.
    EXPECT_EQ(RunCli("regroup").status, 0);
    EXPECT_EQ(d.File(3), "кот\r\nЗверь \r\nкот\r\nМурлыка\r\nдом\r\nЖилье\r\nпес\r\nДруг человека\r\n");
    // dict.5 now holds кот, a three-letter word.
    d.home.Write("DICT/dict.5", ru("кошка\r\nЗверь\r\nкот\r\nМурлыка\r\n"));
    EXPECT_EQ(RunCli("regroup").status, 2); // a damaged file: left as it is
    d.home.Write("DICT/dict.5", "");
    // With dict.5 emptied again, a missing dict.9 makes both regroup and mask fail with status 1.
    fs::remove(d.DictPath(9));
    EXPECT_EQ(RunCli("regroup").status, 1);
    EXPECT_EQ(RunCli("mask ко").status, 1);
}

// Kills `vezdar-cli add-word` at moments spread over its run on a large dict.3; each time the file
// must be the old one or the new one, whole. The moments come from one run timed first.
TEST(DictCli, KillDuringAnAddLeavesTheOldOrTheNewFile) {
    ASSERT_FALSE(CliPath().empty());
    CliDict d({});
    std::string big;
    for (int i = 0; i < 400000; ++i) {
        // Each word is three bytes taken from a range of 32 values, so words repeat every 32 * 32
        // * 32 = 32768 entries. For i = 33 the offsets are 1, 1, 0. The trailing 0 only ends the
        // array for +=.
        const char w[] = {static_cast<char>(0xE0 + i % 32), static_cast<char>(0xE0 + (i / 32) % 32),
                          static_cast<char>(0xE0 + (i / 1024) % 32), 0};
        big += w;
        big += "\r\n";
        big += ru("Определение для проверки записи номер ") + std::to_string(i) + "\r\n";
    }
    const std::string word = ru("кот"); // a word of the file: the new entry goes in the middle
    d.home.Write("DICT/dict.3", big);

    auto spawn = [&] {
        const pid_t pid = ::fork();
        // The child discards its output and runs the tool. _exit(127) runs only if execl fails,
        // and it keeps the child out of the test's own code.
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            ::execl(CliPath().c_str(), "vezdar-cli", "add-word", "кот", "Новое значение", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    };
    auto waitFor = [](pid_t pid) {
        int st = 0;
        ::waitpid(pid, &st, 0);
        return st;
    };

    // One uninterrupted, timed run sets the scale for the kill moments and gives the file an add
    // should produce.
    const auto t0 = std::chrono::steady_clock::now();
    const int st = waitFor(spawn());
    const auto run = std::chrono::steady_clock::now() - t0;
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    const std::string after = *ReadFileBytes(d.DictPath(3));
    ASSERT_NE(after, big);
    // The 4 is the two "\r\n" pairs ending the word line and the definition line.
    ASSERT_EQ(after.size(), big.size() + word.size() + ru("Новое значение").size() + 4);

    int oldSeen = 0, newSeen = 0;
    // k runs from 0 to 12, so kills fall at 0%, 10%, ... 120% of the timed run. The last ones come
    // after a run would normally have finished.
    for (int k = 0; k <= 12; ++k) {
        SCOPED_TRACE(k);
        d.home.Write("DICT/dict.3", big);
        // Each round starts from the old file, with no temporary files left by the previous kill.
        for (const std::string& left : test::TempFilesIn(d.home.path() / "DICT")) fs::remove(d.home.path() / "DICT" / left);
        const pid_t pid = spawn();
        std::this_thread::sleep_for(run * k / 10);
        ::kill(pid, SIGKILL);
        waitFor(pid);
        const std::string now = *ReadFileBytes(d.DictPath(3));
        EXPECT_TRUE(now == big || now == after) << "a mixed file of " << now.size() << " bytes";
        (now == big ? oldSeen : newSeen)++;
    }
    std::printf("kills: %d left the old file, %d the new one\n", oldSeen, newSeen);
}

} // namespace
