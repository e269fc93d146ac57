// The shared name check without a caller's extra characters: the rules that the library folders'
// own character list hides (dots, reserved names with an extension) and the length arithmetic.
#include "platform/Names.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace vez {
namespace {

TEST(Names, RulesOfEveryName) {
    struct Case {
        std::string name; // Windows-1251
        NameFault fault;
    } cases[] = {
        {ru("Лето.2026"), NameFault::None},
        {"a.b.c", NameFault::None},
        {"", NameFault::Empty},
        {".", NameFault::OnlyDots},
        {"..", NameFault::OnlyDots},
        {"....", NameFault::OnlyDots},
        {"con.txt", NameFault::Reserved},
        {"NUL", NameFault::Reserved},
        {"com1.tar.gz", NameFault::Reserved},
        {"lpt0", NameFault::None},
        {"a\x7F", NameFault::Control},
        {"a\r\nb", NameFault::Control},
        {std::string("a\0b", 3), NameFault::Control},
        {"a\x98", NameFault::NotStorable},
        {"x/..", NameFault::Forbidden},
        {" .", NameFault::EdgeSpaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.name));
        EXPECT_EQ(CheckName(c.name).fault, c.fault);
    }
    // The first refused character is the one reported.
    const NameCheck first = CheckName("ab*c?", "b");
    EXPECT_EQ(first.fault, NameFault::Forbidden);
    EXPECT_EQ(first.bad, 'b');
}

TEST(Names, LengthCountsUtf8BytesAndWhatGoesInside) {
    EXPECT_TRUE(CheckName(std::string(255, 'a')));
    EXPECT_EQ(CheckName(std::string(256, 'a')).fault, NameFault::TooLong);
    EXPECT_TRUE(CheckName(std::string(250, 'a'), {}, 5));
    const NameCheck over = CheckName(std::string(128, '\xFF'), {}, 0); // я: two bytes each
    EXPECT_EQ(over.fault, NameFault::TooLong);
    EXPECT_EQ(over.diskBytes, 256u);
    EXPECT_EQ(over.allowedBytes, 255u);
    EXPECT_EQ(CheckName("a", {}, 255).fault, NameFault::TooLong);
}

TEST(Names, Utf8Input) {
    std::string cp;
    EXPECT_TRUE(CheckNameUtf8("Лето", {}, 0, &cp));
    EXPECT_EQ(cp, ru("Лето"));
    EXPECT_EQ(CheckNameUtf8("caf\xC3", {}, 0).fault, NameFault::BadUtf8);
    // A character the code page lacks is refused, never replaced by '?'.
    EXPECT_EQ(CheckNameUtf8("café", {}, 0).fault, NameFault::NotStorable);
    EXPECT_EQ(CheckNameUtf8("a?", {}, 0).fault, NameFault::Forbidden);
}

TEST(Names, MessageNamesTheRule) {
    const MsgBoxRequest m = NameFaultMessage(CheckName("a*b"), "a*b");
    EXPECT_EQ(m.text, ru("Недопустимый символ"));
    EXPECT_EQ(m.caption, "*");
    EXPECT_EQ(m.buttons, kBtnCancel);
    EXPECT_EQ(m.icon, kIconError);
    EXPECT_EQ(NameFaultMessage(CheckName("prn"), "prn").text,
              ru("Имя \"prn\" зарезервировано системой\r\nдля устройства."));
}

} // namespace
} // namespace vez
