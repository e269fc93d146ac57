// scripts/stage.sh builds the default dictionary from the thesaurus, the supplements of
// resources/words and the hand-written definitions of resources/definitions. A word defined by hand
// must end up with exactly its written definitions (plus any supplement entry), none of the
// thesaurus' guesses, and nothing else may change.
#include "dictionary/DictFile.h"
#include "CliRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace vez {
namespace {

using test::CliPath;

const char* const kThesaurus = "UTF-8\n"
                               "кот|1\n"
                               "(синоним)|котофей|мурлыка\n"
                               "дом|2\n"
                               "(синоним)|жилище|хата\n"
                               "(синоним)|семья|род\n"
                               "лук|1\n"
                               "(синоним)|оружие\n";

// word → its definitions in file order, UTF-8 for readable failures.
std::map<std::string, std::vector<std::string>> Dict3(const fs::path& home) {
    std::map<std::string, std::vector<std::string>> out;
    auto entries = ReadDictEntries(DictPath(home, 3));
    EXPECT_TRUE(entries);
    if (entries)
        for (const TDictEntry& e : *entries) out[Cp1251ToUtf8(e.word)].push_back(Cp1251ToUtf8(e.definition));
    return out;
}

TEST(StageDefinitions, HandWrittenDefinitionsReplaceTheThesaurusOnes) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built beside the tests folder";
    test::TempHome res;
    const fs::path th = res.Write("th.dat", kThesaurus);
    res.Write("words/short.tsv", "кот\tДомашний зверь\nлук\tОвощ\n");
    // "кот" has two senses, one of them the same as the supplement's; "мурлыка" is a synonym the
    // thesaurus turns into an entry of its own and must keep.
    res.Write("definitions/a.tsv", "# cats\nкот\tДомашний зверь\nкот\tМужчина-сердцеед\n\n");
    res.Write("definitions/b.tsv", "дом\tЖилое здание\n");
    res.Write("definitions/notes.txt", "лук\tНе список определений\n");

    test::TempHome out;
    fs::create_symlink(CliPath(), out.path() / "vezdar-cli");
    const std::string cmd = "VEZDAR_STAGE_THESAURUS='" + th.string() + "' VEZDAR_STAGE_RESOURCES='" +
                            res.path().string() + "' bash '" + VEZDAR_SOURCE_DIR + "/scripts/stage.sh' '" +
                            out.path().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    auto dict = Dict3(out.path());
    using V = std::vector<std::string>;
    EXPECT_EQ(dict["кот"], (V{"Мужчина-сердцеед", "Домашний зверь"}));
    EXPECT_EQ(dict["дом"], (V{"Жилое здание"}));
    EXPECT_EQ(dict["лук"], (V{"Овощ", "Оружие"})); // only *.tsv files replace
    const auto dict7 = ReadDictEntries(DictPath(out.path(), 7));
    ASSERT_TRUE(dict7);
    int murlyka = 0;
    for (const TDictEntry& e : *dict7) murlyka += Cp1251ToUtf8(e.word) == "мурлыка";
    EXPECT_EQ(murlyka, 1);
}

TEST(StageDefinitions, MissingFolderOfDefinitionsIsBadInput) {
    ASSERT_FALSE(CliPath().empty()) << "vezdar-cli is not built beside the tests folder";
    test::TempHome home;
    const fs::path th = home.Write("th.dat", kThesaurus);
    auto r = test::RunCli("import-thesaurus '" + th.string() + "' --replaced-by '" +
                          (home.path() / "none").string() + "'");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("none"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(home.path() / "DICT"));
}

} // namespace
} // namespace vez
