#include "classfile/cp1252.h"

#include <gtest/gtest.h>

namespace zemrod {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(all);
    const auto back = Utf8ToCp1252(utf8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

struct MappingCase {
    unsigned char byte;
    std::string utf8;
};

class Cp1252MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(Cp1252MappingTest, MapsBothWays) {
    const std::string byte(1, static_cast<char>(GetParam().byte));
    EXPECT_EQ(Cp1252ToUtf8(byte), GetParam().utf8);
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), byte);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, Cp1252MappingTest,
    ::testing::Values(MappingCase{0x00, std::string("\0", 1)}, MappingCase{'A', "A"},
                      MappingCase{0x80, "\u20AC"}, MappingCase{0x8A, "\u0160"},
                      MappingCase{0x99, "\u2122"}, MappingCase{0x9F, "\u0178"},
                      // The five bytes 1252 leaves undefined.
                      MappingCase{0x81, "\xC2\x81"}, MappingCase{0x8D, "\xC2\x8D"},
                      MappingCase{0x8F, "\xC2\x8F"}, MappingCase{0x90, "\xC2\x90"},
                      MappingCase{0x9D, "\xC2\x9D"}, MappingCase{0xA0, "\u00A0"},
                      MappingCase{0xE9, "\u00E9"}, MappingCase{0xFF, "\u00FF"}));

TEST(Cp1252, EmptyTextIsEmpty) {
    EXPECT_EQ(Cp1252ToUtf8(""), "");
    EXPECT_EQ(Utf8ToCp1252(""), "");
}

class Cp1252RefusedTest : public ::testing::TestWithParam<std::string> {};

TEST_P(Cp1252RefusedTest, RefusesTextWithoutAByte) {
    EXPECT_EQ(Utf8ToCp1252("Mage " + GetParam()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, Cp1252RefusedTest,
    ::testing::Values(std::string("\xC2\x80"),         // U+0080: 0x80 is the euro sign
                      std::string("\xC2\x9F"),         // U+009F: 0x9F is Y with diaeresis
                      std::string("\u0100"),           // first code point above Latin-1
                      std::string("\u4E2D"),           // CJK
                      std::string("\U0001F600"),       // outside the BMP
                      std::string("\x80"),             // lone continuation byte
                      std::string("\xC3"),             // cut-off sequence
                      std::string("\xC0\x80"),         // overlong NUL
                      std::string("\xED\xA0\x80"),     // UTF-16 surrogate
                      std::string("\xF4\x90\x80\x80"), // above U+10FFFF
                      std::string("\xFF")));

} // namespace
} // namespace zemrod
