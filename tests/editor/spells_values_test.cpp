// Sphere costs and the spell table row format.
#include "editor/spellspage.h"

#include <gtest/gtest.h>

#include <string>

namespace zemrod {
namespace {

struct SphereCase {
    std::string name;
    int major;
    int minor;
};

TEST(SphereValue, CostsByNameAfterUpperCasingOnly) {
    const SphereCase cases[] = {
        // the twelve cheap names, in various letter cases
        {"All", 5, 3},
        {"astral", 5, 3},
        {"CHAOS", 5, 3},
        {"Elemental, Air", 5, 3},
        {"elemental, earth", 5, 3},
        {"elemental, fire", 5, 3},
        {"ELEMENTAL, FIRE", 5, 3},
        {"eLeMeNtAl, FiRe", 5, 3},
        {"Elemental, Water", 5, 3},
        {"Guardian", 5, 3},
        {"Sun", 5, 3},
        {"Travelers", 5, 3},
        {"war", 5, 3},
        {"Weather", 5, 3},
        // blanks and commas count: near misses cost the full price
        {"elemental fire", 10, 5},
        {"Elemental,Fire", 10, 5},
        {"Elemental, Fire ", 10, 5},
        {" Sun", 10, 5},
        {"Traveler", 10, 5},
        {"Plant", 10, 5},
        {"", 10, 5},
        {"S\xfcn", 10, 5}, // a Windows-1252 letter is not an ASCII one
    };
    for (const SphereCase& c : cases) {
        SCOPED_TRACE("sphere \"" + c.name + "\"");
        EXPECT_EQ(SpellsPage::SphereValue(c.name, true), c.major);
        EXPECT_EQ(SpellsPage::SphereValue(c.name, false), c.minor);
    }
}

IntList Table(int value) {
    return IntList(1100, value);
}

TEST(SpellRow, RowOfOneDigitValuesIs32CharactersUnderTheHeader) {
    IntList table = Table(0);
    table[0] = 1;
    const QString row = SpellsPage::SpellRow(table, 1);
    EXPECT_EQ(row, QStringLiteral(" 1  0  0  0  0  0  0  0  0  0  0"));
    EXPECT_EQ(row.size(), 32);
    // Every value sits under the last character of its column heading.
    const QString header = QStringLiteral(" 1  2  3  4  5  6  7  8  9 10 11");
    IntList counting = Table(0);
    for (int c = 0; c < 11; ++c)
        counting[11 + c] = c % 10;
    const QString second = SpellsPage::SpellRow(counting, 2);
    ASSERT_EQ(second.size(), header.size());
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(second[3 * c + 1], QChar(u'0' + c % 10)) << "column " << c + 1;
}

TEST(SpellRow, TakesItsElevenEntriesAndWidensForLongValues) {
    IntList table(1100);
    for (int i = 0; i < 1100; ++i)
        table[static_cast<size_t>(i)] = i;
    EXPECT_EQ(SpellsPage::SpellRow(table, 2),
              QStringLiteral(" 11  12  13  14  15  16  17  18  19  20  21"));
    EXPECT_EQ(SpellsPage::SpellRow(table, 100),
              QStringLiteral(" 1089  1090  1091  1092  1093  1094  1095  1096  1097  1098  1099"));

    IntList odd = Table(0);
    odd[0] = -5;
    odd[1] = 2147483647;
    odd[2] = -2147483647 - 1;
    EXPECT_EQ(SpellsPage::SpellRow(odd, 1),
              QStringLiteral(" -5  2147483647  -2147483648  0  0  0  0  0  0  0  0"));
}

TEST(SpellRow, ShortTableShowsOnlyTheValuesItHas) {
    const IntList table(1095, 3);
    EXPECT_EQ(SpellsPage::SpellRow(table, 100), QStringLiteral(" 3  3  3  3  3  3"));
    EXPECT_EQ(SpellsPage::SpellRow(IntList{}, 1), QString());
    EXPECT_EQ(SpellsPage::SpellRow(table, 0), QString());
    EXPECT_EQ(SpellsPage::SpellRow(table, 101), QString());
}

} // namespace
} // namespace zemrod
