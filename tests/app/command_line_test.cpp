#include "app/command_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace camar {
namespace {

// Any bytes come back as they were: a name that is not UTF-8 reaches the file system as typed.
TEST(ArgumentText, KeepsEveryByteOfAnArgument) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 12), byte(0, 255), ascii(0, 1);
    for (int i = 0; i < 5000; ++i) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        // Half the cases mostly ASCII, where a stray byte sits among valid text.
        for (char& b : bytes) b = static_cast<char>(ascii(random) == 0 && i % 2 == 0 ? 'a' : byte(random));
        ASSERT_EQ(argumentBytes(argumentText(bytes)), bytes) << "case " << i;
    }
}

TEST(ArgumentText, ValidUtf8IsReadAsText) {
    for (const char* text : {"", "demo", "카메라/사진.png", "caf\xc3\xa9", "\xf0\x9f\x93\xb7.png"}) {
        EXPECT_EQ(argumentText(text), QString::fromUtf8(text)) << text;
    }
    EXPECT_EQ(argumentText("caf\xe9").size(), 4);
}

TEST(ReadableLine, ShowsBytesThatAreNotUtf8AsEscapes) {
    const struct {
        std::string text, line;
    } cases[] = {
        {"no such file 'caf\xc3\xa9.png'", "no such file 'caf\xc3\xa9.png'"},
        {"no such file 'caf\xe9.png'", "no such file 'caf\\xE9.png'"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate written as UTF-8
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong '/'
        {"\xe2\x82", "\\xE2\\x82"},           // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(readableLine(c.text), c.line) << c.line;
}

}  // namespace
}  // namespace camar
