// Comparing catalogues: classes matched by name, what the file holds compared, and how a
// property's difference is said.
#include "store/classdiff.h"
#include "tests/support/plain/recordfixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Names(const std::vector<PropertyChange>& changes) {
    std::vector<std::string> names;
    for (const PropertyChange& c : changes)
        names.push_back(c.property + ": " + c.detail);
    return names;
}

TEST(ClassDiff, SaysEachKindOfDifference) {
    const ClassRecord a = NumberedRecord(10, "Sage");
    ClassRecord b = a;
    b.FieldI01 = static_cast<int16_t>(-a.FieldI01 - 1);
    b.Name = "S\xE9ge";
    b.Schools.pop_back();
    b.NumSchools = 3;
    b.Levels[99] = 5;
    EXPECT_THAT(
        Names(DifferingProperties(a, b)),
        ElementsAre("FieldI01: " + std::to_string(a.FieldI01) + " -> " + std::to_string(b.FieldI01),
                    "Name: \"Sage\" -> \"S\u00E9ge\"",
                    "Levels: entry 100: " + std::to_string(a.Levels[99]) + " -> 5",
                    "Schools: 4 entries -> 3", "NumSchools: 4 -> 3"));
}

TEST(ClassDiff, ValuesTheFileDoesNotHoldDoNotCount) {
    const ClassRecord a = NumberedRecord(10, "Sage");
    ClassRecord b = a;
    b.Field14[7] = 0;     // read from past the record: the next tag, or nothing
    b.SpllLvl2[1099] = 1; // one more than the file has room for
    EXPECT_THAT(DifferingProperties(a, b), IsEmpty());
    b.Field14[6] = -1;
    EXPECT_THAT(Names(DifferingProperties(a, b)),
                ElementsAre("Field14: entry 7: " + std::to_string(a.Field14[6]) + " -> -1"));
}

TEST(ClassDiff, MatchesClassesByNameAndOccurrence) {
    const std::vector<ClassRecord> a = {NumberedRecord(1, "Twin"), NumberedRecord(2, "Twin"),
                                        NumberedRecord(3, "Gone")};
    std::vector<ClassRecord> b = {a[0], a[1], NumberedRecord(4, "New")};
    b[1].HitDie += 1; // the second "Twin" only
    const CatalogueDiff diff = DiffCatalogues(a, b);
    EXPECT_THAT(diff.removed, ElementsAre("Gone"));
    EXPECT_THAT(diff.added, ElementsAre("New"));
    ASSERT_EQ(diff.changed.size(), 1u);
    EXPECT_EQ(diff.changed[0].name, "Twin");
    EXPECT_THAT(Names(diff.changed[0].changes),
                ElementsAre("HitDie: " + std::to_string(a[1].HitDie) + " -> " +
                            std::to_string(b[1].HitDie)));
    EXPECT_FALSE(diff.reordered);
    EXPECT_FALSE(diff.Equal());
    EXPECT_TRUE(DiffCatalogues(a, a).Equal());
    EXPECT_TRUE(DiffCatalogues({a[2], a[0]}, {a[0], a[2]}).reordered);
}

} // namespace
} // namespace zemrod::test
