// Load -> SetClass -> write gives back the bytes that were loaded, for the demo catalogue and for
// generated catalogues.
#include "classfile/archive.h"
#include "classfile/catalogue.h"
#include "classfile/cclass.h"
#include "tests/support/plain/recordfixtures.h"
#include "tools/lib/demo.h"

#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

// Each catalogue entry copied into a fresh nClass, as the rebuild copies them.
std::vector<ClassRecord> CopiedBySetClass(const std::vector<ClassRecord>& classes) {
    std::vector<ClassRecord> copies;
    for (size_t i = 1; i <= classes.size(); ++i) {
        nClass copy;
        copy.SetClass(classes, static_cast<int32_t>(i));
        copies.push_back(copy);
    }
    return copies;
}

// Loads `bytes`, copies every record and writes them again; the result must be `bytes`.
void ExpectRoundTrip(const std::string& bytes, size_t classes) {
    Catalogue data;
    const LoadReport report = ParseCatalogue(bytes, data, nullptr, nullptr);
    ASSERT_FALSE(report.damaged) << report.reason << " at record " << report.record;
    ASSERT_EQ(data.Classes.size(), classes);
    const std::vector<ClassRecord> copies = CopiedBySetClass(data.Classes);
    ASSERT_FALSE(CheckClassFile(copies));
    EXPECT_TRUE(SameBytes(ClassFileBytes(copies), bytes));
    // Record by record, too: each one's bytes stand where the file has them.
    size_t offset = kHeaderSize;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (i > 0)
            offset += 2;
        const std::string record = RecordBytes(copies[i]);
        EXPECT_EQ(bytes.compare(offset, record.size(), record), 0) << "record " << i + 1;
        offset += record.size();
    }
    EXPECT_EQ(offset, bytes.size());
}

// What the loader gives for a written record: every written value, and the two values past them
// that the reader takes from what follows.
void ExpectLoadedAsWritten(const ClassRecord& loaded, const ClassRecord& written, bool last) {
    ClassRecord expected = written;
    expected.SpllLvl2.resize(1099);
    expected.SpllLvl2.push_back(0);
    expected.Field14.resize(7);
    // The eighth value spans the closing zero and the next class tag; after the last record
    // the read runs off the end.
    expected.Field14.push_back(last ? 0 : -2147418112);
    expected.Level = written.Levels[99];
    expected.numSpells = written.SpllLvl2[1098];
    EXPECT_TRUE(loaded == expected) << "class " << written.Name;
}

TEST(RoundTrip, DemoCatalogue) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    ASSERT_EQ(demo.size(), 25u);
    const std::string bytes = ClassFileBytes(demo);
    ExpectRoundTrip(bytes, demo.size());

    Catalogue data;
    ParseCatalogue(bytes, data, nullptr, nullptr);
    for (size_t i = 0; i < demo.size(); ++i)
        ExpectLoadedAsWritten(data.Classes[i], demo[i], i + 1 == demo.size());
}

TEST(RoundTrip, GeneratedCataloguesWithCleanStrings) {
    RecordGenerator generate(20261224);
    for (int n = 0; n < 30; ++n) {
        std::vector<ClassRecord> classes;
        const int count = generate.Pick(1, 6);
        for (int i = 0; i < count; ++i)
            classes.push_back(generate.Record(true));
        const std::string bytes = ClassFileBytes(classes);
        SCOPED_TRACE("catalogue " + std::to_string(n));
        ExpectRoundTrip(bytes, classes.size());

        Catalogue data;
        ParseCatalogue(bytes, data, nullptr, nullptr);
        ASSERT_EQ(data.Classes.size(), classes.size());
        for (size_t i = 0; i < classes.size(); ++i)
            ExpectLoadedAsWritten(data.Classes[i], classes[i], i + 1 == classes.size());
    }
}

TEST(RoundTrip, GeneratedCataloguesWithBlanksAndShortCounts) {
    // Written once (trimmed, counts cut), the file then stays the same through every round.
    RecordGenerator generate(7);
    for (int n = 0; n < 30; ++n) {
        std::vector<ClassRecord> classes;
        const int count = generate.Pick(1, 5);
        for (int i = 0; i < count; ++i) {
            ClassRecord r = generate.Record(false);
            r.Name = "  " + r.Name.substr(0, 200) + " ";
            classes.push_back(r);
        }
        ASSERT_FALSE(CheckClassFile(classes));
        SCOPED_TRACE("catalogue " + std::to_string(n));
        ExpectRoundTrip(ClassFileBytes(classes), classes.size());
    }
}

TEST(RoundTrip, SingleRecordWithEmptyLists) {
    RecordGenerator generate(3);
    ClassRecord r = generate.Record(true);
    for (StringList* list :
         {&r.Skills, &r.Alignments, &r.RecSkills, &r.SpheresMajor, &r.Schools, &r.SpheresMinor})
        list->clear();
    r.ClassSkills = r.AllowedAlignments = r.ClassRecommended = 0;
    r.NumSpheresMajor = r.NumSchools = r.NumSpheresMinor = 0;
    ExpectRoundTrip(ClassFileBytes({r}), 1);
}

TEST(RoundTrip, NegativeCountsReadNoStringsAndWriteBack) {
    ClassRecord r = NumberedRecord(9, "Mystic");
    r.Skills.clear();
    r.ClassSkills = -1;
    r.Schools.clear();
    r.NumSchools = -32768;
    ASSERT_FALSE(CheckClassFile({r}));
    const std::string bytes = ClassFileBytes({NumberedRecord(1, "Sage"), r});
    ExpectRoundTrip(bytes, 2);

    Catalogue data;
    ParseCatalogue(bytes, data, nullptr, nullptr);
    ExpectLoadedAsWritten(data.Classes[1], r, true);
}

} // namespace
} // namespace zemrod::test
