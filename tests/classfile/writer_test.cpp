// The record writer: the layout the reader takes, trimming, counts, and what it refuses.
#include "classfile/archive.h"
#include "classfile/cclass.h"
#include "classfile/writer.h"
#include "tests/support/plain/bytes.h"
#include "tests/support/plain/recordfixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

using ::testing::HasSubstr;

// The record's bytes in file order, spelled out field by field from the layout.
Bytes Layout(const ClassRecord& r) {
    Bytes b;
    auto ints = [&](const IntList& list, size_t n) {
        for (size_t i = 0; i < n; ++i)
            b.i32(list[i]);
    };
    auto names = [&](int16_t count, const StringList& list) {
        b.i16(count);
        for (int i = 0; i < count; ++i)
            b.cs(list[static_cast<size_t>(i)]);
    };
    b.cs(r.Name).i32(r.ClassType).i32(r.ClassID);
    ints(r.MinAttributes, 6);
    ints(r.Primes, 6);
    b.i32(r.Field01).i32(r.CharacterPoints).i32(r.Field02).i32(r.HitDie).i32(r.MaxHitDie);
    b.i32(r.PlusHP).i32(r.ThiefSkillPoints).i32(r.ThiefLevelAdvancePoints).i32(r.ClassID2);
    b.i32(r.Field06).i32(r.PONonWeaponProf).i32(r.NonWeaponProf).i32(r.NonWeaponProfLevel);
    b.i32(r.POWeaponProf).i32(r.WeaponProfCost).i32(r.WeaponProf).i32(r.WeaponProfLevel);
    b.i32(r.WeaponProfNeg).i32(r.WeaponFamNeg).i32(r.Field09);
    ints(r.Levels, 100);
    ints(r.Field10, 12);
    for (int row = 1; row <= 100; ++row)
        for (int column = 1; column <= 11; ++column)
            b.i32(r.SpllLvl[static_cast<size_t>((row - 1) * 11 + column - 1)]);
    ints(r.Field15, 11);
    for (int row = 1; row <= 100; ++row)
        for (int column = 1; column <= (row == 100 ? 10 : 11); ++column)
            b.i32(r.SpllLvl2[static_cast<size_t>((row - 1) * 11 + column - 1)]);
    b.i32(r.ClassNumber);
    ints(r.Field16, 8);
    b.cs(r.SchoolOfStudy).cs(r.ClassAbrev);
    ints(r.Field11, 11);
    b.i32(r.UsePriest).i32(r.UseMage).i32(r.AllowOneMage).i32(r.AllowOnePriest);
    b.i32(r.LimitedStudy);
    ints(r.Field13, 5);
    names(r.ClassSkills, r.Skills);
    b.i16(r.FieldI01);
    names(r.AllowedAlignments, r.Alignments);
    names(r.ClassRecommended, r.RecSkills);
    names(r.NumSpheresMajor, r.SpheresMajor);
    names(r.NumSchools, r.Schools);
    names(r.NumSpheresMinor, r.SpheresMinor);
    ints(r.Field14, 7);
    b.i16(0);
    return b;
}

ClassRecord ZeroRecord() {
    ClassRecord r;
    r.MinAttributes.assign(6, 0);
    r.Primes.assign(6, 0);
    r.Levels.assign(100, 0);
    r.Field10.assign(12, 0);
    r.SpllLvl.assign(1100, 0);
    r.Field15.assign(11, 0);
    r.SpllLvl2.assign(1100, 0);
    r.Field16.assign(8, 0);
    r.Field11.assign(11, 0);
    r.Field13.assign(5, 0);
    r.Field14.assign(8, 0);
    return r;
}

TEST(WriteRecord, EmptyRecordIs9591ZeroBytes) {
    EXPECT_TRUE(SameBytes(RecordBytes(ZeroRecord()), std::string(9591, '\0')));
}

TEST(WriteRecord, WritesEveryFieldInFileOrder) {
    // Every number is distinct, so a field written in the wrong place or width shows.
    const ClassRecord r = NumberedRecord(1000, "Hedge Knight");
    const std::string bytes = RecordBytes(r);
    EXPECT_TRUE(SameBytes(bytes, Layout(r).str()));
    // The empty record, the three strings' bytes, and a length byte and the bytes per name.
    EXPECT_EQ(bytes.size(),
              9591u + (12 + 2 + 7) + (9 + 9 + 10) + (12 + 13) + 9 + (4 + 4) + (8 + 7 + 9 + 8) + 8);
}

TEST(WriteRecord, LeavesOutTheValuesTheFileHasNoRoomFor) {
    ClassRecord r = NumberedRecord(1);
    const std::string before = RecordBytes(r);
    r.SpllLvl2[1099] = 0x11111111; // entry 1100
    r.Field14[7] = 0x22222222;     // entry 8
    EXPECT_TRUE(SameBytes(RecordBytes(r), before));
}

TEST(WriteRecord, SecondTableEndsWithRowHundredColumnTen) {
    ClassRecord r = ZeroRecord();
    r.SpllLvl2[1098] = 0x01020304; // row 100, column 10
    r.ClassNumber = 0x0A0B0C0D;
    const std::string bytes = RecordBytes(r);
    // Name byte, 34 values, Levels, Field10, SpllLvl, Field15, then 1099 values.
    const size_t table2 = 1 + 4 * (34 + 100 + 12 + 1100 + 11);
    EXPECT_TRUE(SameBytes(bytes.substr(table2 + 4 * 1098, 8),
                          Bytes().i32(0x01020304).i32(0x0A0B0C0D).str()));
}

TEST(WriteRecord, TrimsOuterBlanksOfEveryString) {
    ClassRecord r = ZeroRecord();
    r.Name = "  Fighter ";
    r.ClassAbrev = " F ";
    r.SchoolOfStudy = "   ";
    r.Skills = {" Rope  Work ", "Swim"};
    r.ClassSkills = 2;
    const std::string bytes = RecordBytes(r);
    EXPECT_TRUE(SameBytes(bytes.substr(0, 8), Bytes().u8(7).raw("Fighter").str()));

    ClassRecord trimmed = r;
    trimmed.Name = "Fighter";
    trimmed.ClassAbrev = "F";
    trimmed.SchoolOfStudy = "";
    trimmed.Skills = {"Rope  Work", "Swim"};
    EXPECT_TRUE(SameBytes(bytes, Layout(trimmed).str()));
}

TEST(WriteRecord, CountDecidesHowManyNamesFollow) {
    ClassRecord r = ZeroRecord();
    r.Skills = {"Ropework", "Herblore", "Lockcraft"};
    r.ClassSkills = 2;
    r.FieldI01 = 0x1234;
    const std::string bytes = RecordBytes(r);
    // From the end: closing zero, Field14, five empty counts, FieldI01, two names, the count.
    const size_t counts = bytes.size() - (2 + 28 + 5 * 2 + 2 + 9 + 9 + 2);
    EXPECT_TRUE(SameBytes(bytes.substr(counts, 2 + 9 + 9 + 2),
                          Bytes().i16(2).cs("Ropework").cs("Herblore").i16(0x1234).str()));
    EXPECT_EQ(bytes.find("Lockcraft"), std::string::npos);
}

TEST(WriteRecord, NegativeCountWritesNoNames) {
    ClassRecord r = ZeroRecord();
    r.Skills = {"Ropework"};
    r.ClassSkills = -1;
    const std::string bytes = RecordBytes(r);
    ClassRecord none = r;
    none.Skills.clear();
    EXPECT_TRUE(SameBytes(bytes, Layout(none).str()));
    EXPECT_EQ(bytes.find("Ropework"), std::string::npos);
}

TEST(WriteRecord, NegativeAndWideValuesKeepTheirBits) {
    ClassRecord r = ZeroRecord();
    r.ClassID = -1;
    r.FieldI01 = -32767;
    r.Field14[0] = std::numeric_limits<int32_t>::min();
    const std::string bytes = RecordBytes(r);
    EXPECT_TRUE(SameBytes(bytes.substr(5, 4), Bytes().i32(-1).str()));
    EXPECT_EQ(bytes.substr(bytes.size() - 2 - 28, 4), Bytes().i32(INT32_MIN).str());
    EXPECT_NE(bytes.find(Bytes().i16(0).i16(-32767).i16(0).str()), std::string::npos);
}

// CheckWritable: each case breaks one rule of a record that is otherwise fine.
struct Refusal {
    const char* what;
    void (*breakIt)(ClassRecord&);
    const char* named; // nullptr: the record can be written
};

void Refuses(const Refusal& c) {
    ClassRecord r = NumberedRecord(7);
    c.breakIt(r);
    const auto problem = CheckWritable(r);
    if (!c.named) {
        EXPECT_FALSE(problem) << c.what << ": " << *problem;
        return;
    }
    ASSERT_TRUE(problem) << c.what;
    EXPECT_THAT(*problem, HasSubstr(c.named)) << c.what;
}

const Refusal kRefusals[] = {
    {"as built", [](ClassRecord&) {}, nullptr},
    {"name of 254 bytes inside blanks",
     [](ClassRecord& r) { r.Name = "  " + std::string(254, 'n') + "  "; }, nullptr},
    {"name of 255 bytes", [](ClassRecord& r) { r.Name = std::string(255, 'n'); }, "Name"},
    {"school of study too long", [](ClassRecord& r) { r.SchoolOfStudy = std::string(300, 's'); },
     "SchoolOfStudy"},
    {"abbreviation too long", [](ClassRecord& r) { r.ClassAbrev = std::string(255, 'a'); },
     "ClassAbrev"},
    {"skill entry too long", [](ClassRecord& r) { r.Skills[1] = std::string(255, 'k'); },
     "Skills entry 2"},
    {"minor sphere too long", [](ClassRecord& r) { r.SpheresMinor[0] = std::string(999, 'm'); },
     "SpheresMinor entry 1"},
    {"too long, but past the count",
     [](ClassRecord& r) {
         r.Skills[2] = std::string(300, 'k');
         r.ClassSkills = 2;
     },
     nullptr},
    {"count larger than the list", [](ClassRecord& r) { r.ClassSkills = 4; }, "ClassSkills"},
    {"alignment count larger", [](ClassRecord& r) { r.AllowedAlignments = 3; },
     "AllowedAlignments"},
    {"recommended count larger", [](ClassRecord& r) { r.ClassRecommended = 2; },
     "ClassRecommended"},
    {"major count larger", [](ClassRecord& r) { r.NumSpheresMajor = 9; }, "NumSpheresMajor"},
    {"school count larger", [](ClassRecord& r) { r.NumSchools = 5; }, "NumSchools"},
    {"minor count larger", [](ClassRecord& r) { r.NumSpheresMinor = 2; }, "NumSpheresMinor"},
    // Below zero no strings are written, and the reader takes the count back just so.
    {"negative count", [](ClassRecord& r) { r.NumSchools = -1; }, nullptr},
    {"lowest count", [](ClassRecord& r) { r.ClassSkills = -32768; }, nullptr},
    {"negative count past a long entry",
     [](ClassRecord& r) {
         r.Skills[0] = std::string(300, 'k');
         r.ClassSkills = -1;
     },
     nullptr},
    {"count zero with names", [](ClassRecord& r) { r.ClassSkills = 0; }, nullptr},
    {"Levels short", [](ClassRecord& r) { r.Levels.pop_back(); }, "Levels"},
    {"MinAttributes short", [](ClassRecord& r) { r.MinAttributes.resize(5); }, "MinAttributes"},
    {"Primes empty", [](ClassRecord& r) { r.Primes.clear(); }, "Primes"},
    {"SpllLvl short", [](ClassRecord& r) { r.SpllLvl.resize(1099); }, "SpllLvl"},
    {"SpllLvl2 of 1099", [](ClassRecord& r) { r.SpllLvl2.resize(1099); }, nullptr},
    {"SpllLvl2 of 1098", [](ClassRecord& r) { r.SpllLvl2.resize(1098); }, "SpllLvl2"},
    {"Field14 of 7", [](ClassRecord& r) { r.Field14.resize(7); }, nullptr},
    {"Field14 of 6", [](ClassRecord& r) { r.Field14.resize(6); }, "Field14"},
    {"Field10 short", [](ClassRecord& r) { r.Field10.resize(11); }, "Field10"},
    {"Field11 short", [](ClassRecord& r) { r.Field11.resize(10); }, "Field11"},
    {"Field13 short", [](ClassRecord& r) { r.Field13.resize(4); }, "Field13"},
    {"Field15 short", [](ClassRecord& r) { r.Field15.resize(10); }, "Field15"},
    {"Field16 short", [](ClassRecord& r) { r.Field16.resize(7); }, "Field16"},
    {"longer lists than written", [](ClassRecord& r) { r.Levels.push_back(5); }, nullptr},
};

TEST(CheckWritable, RefusesWhatWouldDamageTheRecordNamingTheProperty) {
    for (const Refusal& c : kRefusals)
        Refuses(c);
}

TEST(CheckWritable, FreshRecordIsRefused) {
    EXPECT_TRUE(CheckWritable(ClassRecord{}));
}

TEST(CheckWritable, SaysWhatIsWrong) {
    ClassRecord r = NumberedRecord(7);
    r.ClassSkills = 5;
    EXPECT_EQ(CheckWritable(r), "ClassSkills is 5 but Skills holds 3 entries");
    r = NumberedRecord(7);
    r.Name = std::string(300, 'x');
    EXPECT_EQ(CheckWritable(r), "Name is 300 bytes long after trimming; at most 254 fit");
}

// SetClass
TEST(SetClass, CopiesEveryPropertyOfTheEntry) {
    const std::vector<ClassRecord> classes = {NumberedRecord(1, "First"),
                                              NumberedRecord(50000, "Second")};
    nClass copy;
    copy.SetClass(classes, 2);
    EXPECT_EQ(static_cast<const ClassRecord&>(copy), classes[1]);
    // Including the values the writer never writes.
    EXPECT_EQ(copy.Field14.size(), 8u);
    EXPECT_EQ(copy.SpllLvl2.size(), 1100u);
    EXPECT_EQ(copy.SpllLvl2[1099], classes[1].SpllLvl2[1099]);
}

TEST(SetClass, CopyIsIndependentOfTheCatalogue) {
    std::vector<ClassRecord> classes = {NumberedRecord(1)};
    nClass copy;
    copy.SetClass(classes, 1);
    classes[0].Skills[0] = "Changed";
    classes[0].Levels[0] = -5;
    classes[0].Name = "Other";
    EXPECT_EQ(copy.Skills[0], "Ropework");
    EXPECT_EQ(copy.Levels[0], NumberedRecord(1).Levels[0]);
    EXPECT_EQ(copy.Name, "Warden");
}

TEST(SetClass, TwiceAppendsTheListsTwice) {
    const std::vector<ClassRecord> classes = {NumberedRecord(1)};
    nClass copy;
    copy.SetClass(classes, 1);
    copy.SetClass(classes, 1);
    const ClassRecord& source = classes[0];
    EXPECT_EQ(copy.Name, source.Name);
    EXPECT_EQ(copy.ClassSkills, source.ClassSkills);
    EXPECT_EQ(copy.Levels.size(), 200u);
    EXPECT_EQ(copy.SpllLvl2.size(), 2200u);
    EXPECT_EQ(copy.Field14.size(), 16u);
    EXPECT_EQ(copy.Skills, (StringList{"Ropework", "Herblore", "Lockcraft", "Ropework", "Herblore",
                                       "Lockcraft"}));
    EXPECT_TRUE(std::equal(source.Levels.begin(), source.Levels.end(), copy.Levels.begin() + 100));
    // The writer takes the first entries, so the record still writes as the source.
    EXPECT_TRUE(SameBytes(RecordBytes(copy), RecordBytes(source)));
}

TEST(SetClass, IndexOutsideTheCatalogueCopiesNothing) {
    const std::vector<ClassRecord> classes = {NumberedRecord(1), NumberedRecord(2)};
    for (int32_t index : {0, -1, 3, std::numeric_limits<int32_t>::min()}) {
        nClass copy;
        copy.SetClass(classes, index);
        EXPECT_EQ(static_cast<const ClassRecord&>(copy), ClassRecord{}) << index;
    }
}

} // namespace
} // namespace zemrod::test
