#include "classfile/cclass.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/support/plain/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace zemrod {
namespace {

using test::Draft;

using test::Bytes;
using test::RecordBytes;
using test::RecordDraft;
using ::testing::Each;
using ::testing::ElementsAre;

constexpr int32_t kRunIntoClassTag = -2147418112; // low word 0, high word 0x8001

struct Read {
    cClass record;
    size_t end = 0;
    bool eof = false;
    ClassDump dump;
};

Read ReadRecord(const std::string& bytes) {
    Read r;
    ByteReader in(bytes);
    r.record.GetClass(in, &r.dump, nullptr);
    r.end = in.Position();
    r.eof = in.Eof();
    return r;
}

std::string Followed(const Bytes& record) {
    return Bytes(record).i16(0x8001).cs("Next").str();
}

TEST(GetClass, EmptyRecordIsItsFixedSizeAndEveryListHasItsLength) {
    const Bytes bytes = RecordBytes(Draft());
    ASSERT_EQ(bytes.size(), test::kEmptyRecordSize);

    const Read r = ReadRecord(Followed(bytes));
    EXPECT_FALSE(r.eof);
    // The eighth Field14 value takes the closing zero and the class tag: the cursor stands on the
    // next record's name.
    EXPECT_EQ(r.end, test::kEmptyRecordSize + 2);
    const cClass& c = r.record;
    EXPECT_EQ(c.MinAttributes.size(), 6u);
    EXPECT_EQ(c.Primes.size(), 6u);
    EXPECT_EQ(c.Levels.size(), 100u);
    EXPECT_EQ(c.Field10.size(), 12u);
    EXPECT_EQ(c.SpllLvl.size(), 1100u);
    EXPECT_EQ(c.Field15.size(), 11u);
    EXPECT_EQ(c.SpllLvl2.size(), 1100u);
    EXPECT_EQ(c.SpllLvl2.back(), 0);
    EXPECT_EQ(c.Field16.size(), 8u);
    EXPECT_EQ(c.Field11.size(), 11u);
    EXPECT_EQ(c.Field13.size(), 5u);
    EXPECT_EQ(c.Field14.size(), 8u);
    EXPECT_EQ(c.Field14.back(), kRunIntoClassTag);
    EXPECT_TRUE(c.Name.empty() && c.SchoolOfStudy.empty() && c.ClassAbrev.empty());
    EXPECT_TRUE(c.Skills.empty() && c.Alignments.empty() && c.RecSkills.empty() &&
                c.SpheresMajor.empty() && c.Schools.empty() && c.SpheresMinor.empty());
}

TEST(GetClass, LastRecordRunsPastTheEndOnItsEighthField14Value) {
    const Read r = ReadRecord(RecordBytes(Draft().Base(10)).str());
    EXPECT_TRUE(r.eof);
    EXPECT_EQ(r.end, test::kEmptyRecordSize);
    ASSERT_EQ(r.record.Field14.size(), 8u);
    EXPECT_EQ(r.record.Field14[6], 10 + 2392);
    EXPECT_EQ(r.record.Field14[7], 0) << "closing zero and nothing after it";
}

TEST(GetClass, EighthField14ValueSpansTheClosingZeroAndTheClassTag) {
    const Read r = ReadRecord(Followed(RecordBytes(Draft("Mage").Base(1))));
    EXPECT_EQ(r.record.Field14[7], kRunIntoClassTag);
}

// Where each 32-bit value lands: its 0-based position among the record's 32-bit values.
struct Slot {
    const char* property;
    int first;
    int count; // 0 for a scalar
};
const Slot kSlots[] = {
    {"ClassType", 0, 0},
    {"ClassID", 1, 0},
    {"MinAttributes", 2, 6},
    {"Primes", 8, 6},
    {"Field01", 14, 0},
    {"CharacterPoints", 15, 0},
    {"Field02", 16, 0},
    {"HitDie", 17, 0},
    {"MaxHitDie", 18, 0},
    {"PlusHP", 19, 0},
    {"ThiefSkillPoints", 20, 0},
    {"ThiefLevelAdvancePoints", 21, 0},
    {"ClassID2", 22, 0},
    {"Field06", 23, 0},
    {"PONonWeaponProf", 24, 0},
    {"NonWeaponProf", 25, 0},
    {"NonWeaponProfLevel", 26, 0},
    {"POWeaponProf", 27, 0},
    {"WeaponProfCost", 28, 0},
    {"WeaponProf", 29, 0},
    {"WeaponProfLevel", 30, 0},
    {"WeaponProfNeg", 31, 0},
    {"WeaponFamNeg", 32, 0},
    {"Field09", 33, 0},
    {"Levels", 34, 100},
    {"Field10", 134, 12},
    {"SpllLvl", 146, 1100},
    {"Field15", 1246, 11},
    {"SpllLvl2", 1257, 1099},
    {"ClassNumber", 2356, 0},
    {"Field16", 2357, 8},
    {"Field11", 2365, 11},
    {"UsePriest", 2376, 0},
    {"UseMage", 2377, 0},
    {"AllowOneMage", 2378, 0},
    {"AllowOnePriest", 2379, 0},
    {"LimitedStudy", 2380, 0},
    {"Field13", 2381, 5},
    {"Field14", 2386, 7},
};

TEST(GetClass, EveryValueLandsInItsProperty) {
    constexpr int kBase = 100000;
    const Read r = ReadRecord(Followed(RecordBytes(Draft("Mage")
                                                       .Base(kBase)
                                                       .School("Alteration")
                                                       .Abbrev("MA")
                                                       .FieldI01(-7)
                                                       .Skills({"Read"}))));
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.property);
        const auto value = GetProperty(r.record, s.property);
        ASSERT_TRUE(value.has_value());
        if (s.count == 0) {
            EXPECT_EQ(std::get<int32_t>(*value), kBase + s.first);
            continue;
        }
        const IntList& list = std::get<IntList>(*value);
        ASSERT_GE(list.size(), static_cast<size_t>(s.count));
        for (int i = 0; i < s.count; ++i)
            ASSERT_EQ(list[i], kBase + s.first + i) << "entry " << i + 1;
    }
    EXPECT_EQ(r.record.Name, "Mage");
    EXPECT_EQ(r.record.SchoolOfStudy, "Alteration");
    EXPECT_EQ(r.record.ClassAbrev, "MA");
    EXPECT_EQ(r.record.FieldI01, -7);
    EXPECT_THAT(r.record.Skills, ElementsAre("Read"));
}

TEST(GetClass, LevelAndNumSpellsHoldTheLastValuesRead) {
    const Read r = ReadRecord(Followed(RecordBytes(Draft().Base(5))));
    EXPECT_EQ(r.record.Level, r.record.Levels[99]);
    EXPECT_EQ(r.record.Level, 5 + 133);
    // The last spell value read is entry 1099 of the second table, not the appended 0.
    EXPECT_EQ(r.record.numSpells, r.record.SpllLvl2[1098]);
    EXPECT_EQ(r.record.numSpells, 5 + 2355);
    EXPECT_EQ(r.record.SpllLvl2[1099], 0);
}

// One of the six counted lists with three entries, or none.
struct CountCase {
    const char* list;
    int entries;
};

class CountedListTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountedListTest, ReadsExactlyCountStringsAndContinues) {
    const auto& c = GetParam();
    std::vector<std::string> names;
    for (int i = 1; i <= c.entries; ++i)
        names.push_back(std::string(c.list).substr(0, 3) + std::to_string(i));
    RecordDraft draft = Draft("Cleric").Base(1).FieldI01(42);
    const std::map<std::string, std::vector<std::string>*> lists = {
        {"Skills", &draft.skills},       {"Alignments", &draft.alignments},
        {"RecSkills", &draft.recSkills}, {"SpheresMajor", &draft.spheresMajor},
        {"Schools", &draft.schools},     {"SpheresMinor", &draft.spheresMinor}};
    *lists.at(c.list) = names;

    const Read r = ReadRecord(Followed(RecordBytes(draft)));
    EXPECT_EQ(std::get<StringList>(*GetProperty(r.record, c.list)), names);
    // The count property holds the count read.
    const std::map<std::string, int32_t> counts = {
        {"Skills", r.record.ClassSkills},         {"Alignments", r.record.AllowedAlignments},
        {"RecSkills", r.record.ClassRecommended}, {"SpheresMajor", r.record.NumSpheresMajor},
        {"Schools", r.record.NumSchools},         {"SpheresMinor", r.record.NumSpheresMinor}};
    EXPECT_EQ(counts.at(c.list), c.entries);
    // What follows is read from the right place.
    EXPECT_EQ(r.record.FieldI01, 42);
    EXPECT_EQ(r.record.Field14[0], 1 + 2386);
    EXPECT_EQ(r.record.Field14[7], kRunIntoClassTag);
    EXPECT_FALSE(r.eof);
}

std::vector<CountCase> CountCases() {
    std::vector<CountCase> cases;
    for (const char* list :
         {"Skills", "Alignments", "RecSkills", "SpheresMajor", "Schools", "SpheresMinor"})
        for (int n : {0, 3})
            cases.push_back({list, n});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Record, CountedListTest, ::testing::ValuesIn(CountCases()),
                         [](const auto& info) {
                             return std::string(info.param.list) + "_" +
                                    std::to_string(info.param.entries);
                         });

TEST(GetClass, NegativeCountReadsNoStrings) {
    // A skill count of -1 (0xFFFF): nothing is read and FieldI01 follows at once.
    Bytes b = RecordBytes(Draft().Base(1));
    std::string bytes = b.str();
    const size_t countAt =
        bytes.size() - 2 - 28 - 5 * 2 - 2 - 2; // closing zero, Field14, counts, FieldI01
    bytes[countAt] = '\xFF';
    bytes[countAt + 1] = '\xFF';
    const Read r = ReadRecord(bytes);
    EXPECT_EQ(r.record.ClassSkills, -1);
    EXPECT_TRUE(r.record.Skills.empty());
    EXPECT_EQ(r.record.Field14[0], 1 + 2386);
}

TEST(GetClass, LongFormStringsAreRead) {
    const std::string longName(300, 'L');
    std::string bytes = Bytes().u8(0xFF).i16(300).raw(longName).str();
    bytes += RecordBytes(Draft().Base(1)).str().substr(1); // the rest after an empty name
    const Read r = ReadRecord(bytes);
    EXPECT_EQ(r.record.Name, longName);
    EXPECT_EQ(r.record.ClassType, 1);
}

TEST(GetClass, CountsFarBeyondTheDataStopAtTheEnd) {
    // The skill count claims 32767 names but the data ends after it.
    std::string bytes = RecordBytes(Draft()).str();
    bytes.resize(bytes.size() - 2 - 28 - 5 * 2 - 2 - 2);
    bytes += Bytes().i16(32767).str();
    const Read r = ReadRecord(bytes);
    EXPECT_TRUE(r.eof);
    EXPECT_EQ(r.record.ClassSkills, 32767);
    EXPECT_LE(r.record.Skills.size(), 1u);
}

TEST(GetClass, LetsEventsRunOnceAtTheEnd) {
    const std::string bytes = RecordBytes(Draft("Thief")).str();
    ByteReader in(bytes);
    test::RecordingFeedback feedback;
    cClass c;
    c.GetClass(in, nullptr, &feedback);
    ASSERT_EQ(feedback.events.size(), 1u);
    EXPECT_EQ(feedback.events[0].kind, "events");
}

std::vector<std::string> DumpSections(const ClassDump& dump) {
    std::vector<std::string> sections;
    for (const auto& e : dump.entries)
        sections.push_back(e.section);
    return sections;
}

std::vector<std::string> ExpectedSections() {
    std::vector<std::string> s = {"ClassType", "ClassID", "Field01", "Field02",
                                  "ClassID2",  "Field06", "Field09"};
    auto numbered = [&](const std::string& prefix, int n) {
        for (int i = 1; i <= n; ++i)
            s.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    };
    numbered("Field10sub", 12);
    numbered("Field15sub", 11);
    numbered("Field16sub", 8);
    s.push_back("SchoolOfStudy");
    s.push_back("ClassAbrev");
    numbered("Field11sub", 11);
    for (const char* flag :
         {"UsePriest", "UseMage", "AllowOneMage", "AllowOnePriest", "LimitedStudy"})
        s.push_back(flag);
    numbered("Field13sub", 5);
    s.push_back("FieldI01");
    numbered("Field14sub", 8);
    return s;
}

TEST(ClassDump, ListsTheFieldsInTableOrderKeyedByTheName) {
    const Read r = ReadRecord(Followed(
        RecordBytes(Draft("Mage").Base(1000).School(" Evocation").Abbrev("MG").FieldI01(-3))));
    EXPECT_EQ(DumpSections(r.dump), ExpectedSections());
    for (const auto& e : r.dump.entries)
        EXPECT_EQ(e.key, "Mage") << e.section;

    std::map<std::string, std::string> values;
    for (const auto& e : r.dump.entries)
        values[e.section] = e.value;
    EXPECT_EQ(values["ClassType"], "1000");
    EXPECT_EQ(values["Field09"], "1033");
    EXPECT_EQ(values["Field10sub01"], "1134");
    EXPECT_EQ(values["Field10sub12"], "1145");
    EXPECT_EQ(values["Field16sub08"], "3364");
    EXPECT_EQ(values["LimitedStudy"], "3380");
    EXPECT_EQ(values["SchoolOfStudy"], " Evocation") << "as read";
    EXPECT_EQ(values["ClassAbrev"], "MG");
    EXPECT_EQ(values["FieldI01"], "-3");
    EXPECT_EQ(values["Field14sub07"], "3392");
    EXPECT_EQ(values["Field14sub08"], "-2147418112");
}

TEST(ClassDump, TwoClassesShareTheSections) {
    const std::string bytes = Bytes(RecordBytes(Draft("Mage").Base(1)))
                                  .i16(0x8001)
                                  .append(RecordBytes(Draft("Fighter")))
                                  .str();
    ByteReader in(bytes);
    ClassDump dump;
    cClass mage, fighter;
    mage.GetClass(in, &dump, nullptr);
    fighter.GetClass(in, &dump, nullptr);
    EXPECT_EQ(fighter.Name, "Fighter");

    std::map<std::string, std::map<std::string, std::string>> sections;
    for (const auto& e : dump.entries)
        sections[e.section][e.key] = e.value;
    EXPECT_EQ(sections["ClassType"],
              (std::map<std::string, std::string>{{"Mage", "1"}, {"Fighter", "0"}}));
    EXPECT_EQ(sections["Field14sub08"],
              (std::map<std::string, std::string>{{"Mage", "-2147418112"}, {"Fighter", "0"}}));
}

} // namespace
} // namespace zemrod
