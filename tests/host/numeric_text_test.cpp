#include "host/numeric_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zemrod {
namespace {

struct NumberCase {
    std::string text;
    double expected;
};

class NumericTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumericTextTest, ReadsTheNumberTheTextBeginsWith) {
    const NumberCase& c = GetParam();
    const double got = NumericText(c.text);
    if (std::isinf(c.expected))
        EXPECT_EQ(got, c.expected) << "text: \"" << c.text << "\"";
    else
        EXPECT_DOUBLE_EQ(got, c.expected) << "text: \"" << c.text << "\"";
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, NumericTextTest,
    testing::Values(
        // plain numbers, and what the settings file holds
        NumberCase{"1", 1}, NumberCase{"0", 0}, NumberCase{"  1  ", 1}, NumberCase{"yes", 0},
        NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"-7", -7}, NumberCase{"+5", 5},
        // blanks, tabs and line feeds count nowhere; a carriage return ends the number
        NumberCase{"1 2", 12}, NumberCase{"\t-\n3", -3}, NumberCase{"1\n0", 10},
        NumberCase{"1\r2", 1}, NumberCase{"1\r\n0", 1}, NumberCase{"\r1", 0},
        NumberCase{"1 . 5", 1.5}, NumberCase{"1 e 2", 100},
        // the number stops at the first other character
        NumberCase{"12abc", 12}, NumberCase{"1,5", 1}, NumberCase{"1.2.3", 1.2}, NumberCase{"-", 0},
        NumberCase{"--1", 0}, NumberCase{"+-1", 0}, NumberCase{".", 0}, NumberCase{"x1", 0},
        // point and exponent (E or D, as the classic reader takes it)
        NumberCase{"1.5", 1.5}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
        NumberCase{"-.25", -0.25}, NumberCase{"1e3", 1000}, NumberCase{"1E+3", 1000},
        NumberCase{"2.5e-1", 0.25}, NumberCase{"1d2", 100}, NumberCase{"1D-2", 0.01},
        NumberCase{"1e", 1}, NumberCase{"1e+", 1}, NumberCase{"1e5e3", 100000},
        NumberCase{"007", 7},
        // hexadecimal and octal: 16-bit values signed 16-bit, larger ones signed 32-bit
        NumberCase{"&H10", 16}, NumberCase{"&hff", 255}, NumberCase{"&H7FFF", 32767},
        NumberCase{"&H8000", -32768}, NumberCase{"&HFFFF", -1}, NumberCase{"&H0000FFFF", -1},
        NumberCase{"&H10000", 65536}, NumberCase{"&H7FFFFFFF", 2147483647},
        NumberCase{"&H80000000", -2147483648.0}, NumberCase{"&HFFFFFFFF", -1},
        NumberCase{"&O17", 15}, NumberCase{"&o177777", -1}, NumberCase{"&O200000", 65536},
        NumberCase{"& H 1 F", 31}, NumberCase{"&H1G", 1}, NumberCase{"&H", 0}, NumberCase{"&O8", 0},
        NumberCase{"&X1", 0}, NumberCase{"&", 0}, NumberCase{"-&H1", 0},
        // beyond 32 bits a hexadecimal number keeps its size, so range checks reject it
        NumberCase{"&H100000000", 4294967296.0},
        // out of the double range
        NumberCase{"1e400", kInf}, NumberCase{"-1e400", -kInf}, NumberCase{"1e-400", 0},
        NumberCase{"0e999999", 0}, NumberCase{"1e99999999999999999999", kInf},
        NumberCase{"0.000001e-320", 0}));

struct RoundCase {
    double value;
    std::optional<int32_t> expected;
};

class RoundToInt32Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt32Test, RoundsHalfToEvenWithinTheRange) {
    EXPECT_EQ(RoundToInt32(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundToInt32Test,
    testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4},
                    RoundCase{0.5, 0}, RoundCase{-0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.4999, 2},
                    RoundCase{2.5000001, 3}, RoundCase{-2.6, -3}, RoundCase{7, 7},
                    RoundCase{2147483647.0, 2147483647}, RoundCase{2147483647.4, 2147483647},
                    RoundCase{2147483647.5, std::nullopt}, RoundCase{2147483648.0, std::nullopt},
                    RoundCase{-2147483648.0, std::numeric_limits<int32_t>::min()},
                    RoundCase{-2147483648.5, std::numeric_limits<int32_t>::min()},
                    RoundCase{-2147483648.6, std::nullopt}, RoundCase{1e10, std::nullopt},
                    RoundCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                    RoundCase{kInf, std::nullopt}, RoundCase{-kInf, std::nullopt}));

} // namespace
} // namespace zemrod
