// The built-in demo catalogue: complete, consistent and writable records.
#include "classfile/writer.h"
#include "tests/support/plain/recordfixtures.h"
#include "tools/lib/demo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace zemrod::test {
namespace {

const std::set<std::string> kAlignments = {"Lawful Good",  "Lawful Neutral",  "Lawful Evil",
                                           "Neutral Good", "True Neutral",    "Neutral Evil",
                                           "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"};

class Demo : public ::testing::Test {
protected:
    const std::vector<ClassRecord> classes = DemoCatalogue();
};

TEST_F(Demo, HasTwentyFiveDistinctClasses) {
    ASSERT_EQ(classes.size(), 25u);
    std::set<std::string> names, abbreviations;
    std::set<int32_t> numbers;
    for (const ClassRecord& c : classes) {
        EXPECT_FALSE(c.Name.empty());
        EXPECT_FALSE(c.ClassAbrev.empty()) << c.Name;
        names.insert(c.Name);
        abbreviations.insert(c.ClassAbrev);
        numbers.insert(c.ClassNumber);
    }
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(abbreviations.size(), 25u);
    EXPECT_EQ(numbers.size(), 25u);
    EXPECT_FALSE(CheckClassFile(classes));
}

TEST_F(Demo, EveryFieldTheEditorShowsIsPlausible) {
    std::set<int32_t> ids, types;
    for (const ClassRecord& c : classes) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(c.ClassID == -1 || (c.ClassID >= 0 && c.ClassID <= 9));
        EXPECT_GE(c.ClassType, 0);
        EXPECT_LE(c.ClassType, 4);
        ids.insert(c.ClassID);
        types.insert(c.ClassType);
        ASSERT_EQ(c.MinAttributes.size(), 6u);
        ASSERT_EQ(c.Primes.size(), 6u);
        for (int32_t v : c.MinAttributes)
            EXPECT_TRUE(v >= 0 && v <= 18);
        for (int32_t v : c.Primes)
            EXPECT_TRUE(v == 0 || v == 1);
        EXPECT_TRUE(std::count(c.Primes.begin(), c.Primes.end(), 1) >= 1);
        for (int32_t flag :
             {c.UseMage, c.UsePriest, c.AllowOneMage, c.AllowOnePriest, c.LimitedStudy})
            EXPECT_TRUE(flag == 0 || flag == 1);
        EXPECT_GE(c.HitDie, 4);
        EXPECT_GE(c.MaxHitDie, 1);
        EXPECT_GT(c.CharacterPoints, 0);
        EXPECT_GT(c.WeaponProf + c.NonWeaponProf, 0);
        EXPECT_FALSE(c.Alignments.empty());
        for (const std::string& a : c.Alignments)
            EXPECT_TRUE(kAlignments.count(a)) << a;
        EXPECT_FALSE(c.Skills.empty());
    }
    // Every class identity of the editor's list and every table group is played by some class.
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(types.size(), 5u);
}

TEST_F(Demo, CountsMatchTheirListsAndFlagsMatchTheSpells) {
    int withRecommended = 0;
    for (const ClassRecord& c : classes) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.ClassSkills, static_cast<int>(c.Skills.size()));
        EXPECT_EQ(c.AllowedAlignments, static_cast<int>(c.Alignments.size()));
        EXPECT_EQ(c.ClassRecommended, static_cast<int>(c.RecSkills.size()));
        EXPECT_EQ(c.NumSchools, static_cast<int>(c.Schools.size()));
        EXPECT_EQ(c.NumSpheresMajor, static_cast<int>(c.SpheresMajor.size()));
        EXPECT_EQ(c.NumSpheresMinor, static_cast<int>(c.SpheresMinor.size()));
        for (const std::string& s : c.RecSkills)
            EXPECT_NE(std::find(c.Skills.begin(), c.Skills.end(), s), c.Skills.end()) << s;
        withRecommended += !c.RecSkills.empty();

        EXPECT_EQ(c.UseMage == 1, !c.Schools.empty());
        EXPECT_EQ(c.UsePriest == 1, !c.SpheresMajor.empty() || !c.SpheresMinor.empty());
        if (!c.SchoolOfStudy.empty()) {
            EXPECT_NE(std::find(c.Schools.begin(), c.Schools.end(), c.SchoolOfStudy),
                      c.Schools.end());
        }
        const bool casts = std::any_of(c.SpllLvl.begin(), c.SpllLvl.end(), [](int v) { return v; });
        EXPECT_EQ(casts, c.UseMage == 1 || c.UsePriest == 1);
    }
    EXPECT_GE(withRecommended, 20);
}

TEST_F(Demo, TablesAreFullAndRising) {
    for (size_t i = 0; i < classes.size(); ++i) {
        const ClassRecord& c = classes[i];
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Levels.size(), 100u);
        EXPECT_EQ(c.Levels[0], 0);
        for (size_t l = 1; l < c.Levels.size(); ++l)
            EXPECT_GT(c.Levels[l], c.Levels[l - 1]) << "level " << l + 1;
        ASSERT_EQ(c.SpllLvl.size(), 1100u);
        ASSERT_EQ(c.SpllLvl2.size(), 1100u);
        EXPECT_EQ(c.SpllLvl2[1099], 0);
        for (const IntList* table : {&c.SpllLvl, &c.SpllLvl2})
            for (int32_t v : *table)
                EXPECT_TRUE(v >= 0 && v <= 12);
        // A spell count never drops as the level rises.
        for (size_t e = 11; e < 1100; ++e)
            EXPECT_GE(c.SpllLvl[e], c.SpllLvl[e - 11]);
        // The eighth Field14 value is the one the reader takes from the demo file: the closing
        // zero and the next class tag, or nothing after the last class.
        ASSERT_EQ(c.Field14.size(), 8u);
        EXPECT_EQ(c.Field14[7], i + 1 == classes.size() ? 0 : -2147418112);
        EXPECT_EQ(c.Level, c.Levels[99]);
        EXPECT_EQ(c.numSpells, c.SpllLvl2[1098]);
    }
}

TEST_F(Demo, SpheresAndSchoolsAreShared) {
    std::set<std::string> spheres, schools, studies;
    for (const ClassRecord& c : classes) {
        spheres.insert(c.SpheresMajor.begin(), c.SpheresMajor.end());
        spheres.insert(c.SpheresMinor.begin(), c.SpheresMinor.end());
        schools.insert(c.Schools.begin(), c.Schools.end());
        if (!c.SchoolOfStudy.empty())
            studies.insert(c.SchoolOfStudy);
    }
    EXPECT_GE(spheres.size(), 10u);
    EXPECT_GE(schools.size(), 6u);
    EXPECT_GE(studies.size(), 6u);
    EXPECT_TRUE(spheres.count("All"));
}

TEST(DemoData, TheProgramHoldsTheRepositorysFile) {
    std::ifstream in(std::string(ZEMROD_SOURCE_DIR) + "/data/demo-classes.json", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(SameBytes(DemoCatalogueJson(), file));
}

} // namespace
} // namespace zemrod::test
