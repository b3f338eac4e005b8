#include "classfile/archive.h"
#include "classfile/catalogue.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/support/plain/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace zemrod {
namespace {

using test::Draft;

using test::ArchiveBytes;
using test::Bytes;
using test::RecordBytes;
using test::RecordDraft;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Parsed {
    Catalogue data;
    LoadReport report;
    ClassDump dump;
};

Parsed Parse(std::string_view bytes) {
    Parsed p;
    p.report = ParseCatalogue(bytes, p.data, &p.dump, nullptr);
    return p;
}

std::vector<std::string> Names(const Catalogue& data) {
    std::vector<std::string> names;
    for (const auto& c : data.Classes)
        names.push_back(c.Name);
    return names;
}

TEST(ParseCatalogue, ReadsEveryRecordInFileOrder) {
    const Parsed p =
        Parse(ArchiveBytes({Draft("Mage").Base(1).Number(7), Draft("Fighter").Number(12),
                            Draft("Thief").Base(3).Number(9)}));
    EXPECT_FALSE(p.report.damaged) << p.report.reason;
    EXPECT_THAT(Names(p.data), ElementsAre("Mage", "Fighter", "Thief"));
    EXPECT_EQ(p.data.HighestClassNumber, 12);
    EXPECT_EQ(p.data.Classes[2].ClassType, 3);
    // Records followed by another end in the class tag; the last one ran off the end.
    EXPECT_EQ(p.data.Classes[0].Field14[7], -2147418112);
    EXPECT_EQ(p.data.Classes[2].Field14[7], 0);
}

TEST(ParseCatalogue, ReplacesWhatTheDataHeldBefore) {
    Parsed p;
    ParseCatalogue(ArchiveBytes({Draft("Old").Number(50).Skills({"Swim"})}), p.data, nullptr,
                   nullptr);
    ParseCatalogue(ArchiveBytes({Draft("New").Number(2)}), p.data, nullptr, nullptr);
    EXPECT_THAT(Names(p.data), ElementsAre("New"));
    EXPECT_THAT(p.data.AllSkills, IsEmpty());
    EXPECT_EQ(p.data.HighestClassNumber, 2);
}

TEST(ParseCatalogue, AllNegativeClassNumbersLeaveTheHighestAtZero) {
    const Parsed p = Parse(ArchiveBytes({Draft("A").Number(-4), Draft("B").Number(-1)}));
    ASSERT_EQ(p.data.Classes.size(), 2u);
    EXPECT_EQ(p.data.HighestClassNumber, 0);
}

TEST(ParseCatalogue, SkipsLeadingZeroWords) {
    const std::string bytes =
        Bytes().i16(0).i16(0).i16(0).raw(ArchiveBytes({Draft("Mage"), Draft("Bard")})).str();
    const Parsed p = Parse(bytes);
    EXPECT_FALSE(p.report.damaged);
    EXPECT_THAT(Names(p.data), ElementsAre("Mage", "Bard"));
}

TEST(ParseCatalogue, CollectsTheDumpOfEveryRecord) {
    const Parsed p = Parse(ArchiveBytes({Draft("Mage"), Draft("Fighter")}));
    std::vector<std::string> field14Keys;
    for (const auto& e : p.dump.entries)
        if (e.section == "Field14sub08")
            field14Keys.push_back(e.key);
    EXPECT_THAT(field14Keys, ElementsAre("Mage", "Fighter"));
}

TEST(ParseCatalogue, LetsEventsRunBeforeEachTagAndAfterEachRecord) {
    test::RecordingFeedback feedback;
    Catalogue data;
    ParseCatalogue(ArchiveBytes({Draft("A"), Draft("B"), Draft("C")}), data, nullptr, &feedback);
    EXPECT_EQ(feedback.events.size(), 4u) << "one object tag, three records";
    for (const auto& e : feedback.events)
        EXPECT_EQ(e.kind, "events");
}

TEST(DeriveNameLists, KeepsDistinctNamesInOrderOfFirstAppearance) {
    Catalogue data;
    ParseCatalogue(ArchiveBytes({Draft("Mage")
                                     .School("Evocation")
                                     .Skills({"Read", "Swim"})
                                     .SpheresMajor({"Sun"})
                                     .Schools({"Alteration"})
                                     .SpheresMinor({"Moon", "Sun"}),
                                 Draft("Fighter")
                                     .Skills({"Swim", "swim", "Read "})
                                     .SpheresMajor({"Moon", "Earth"})
                                     .Schools({"Evocation", "Abjuration"})}),
                   data, nullptr, nullptr);
    // Exact comparison: letter case and blanks count.
    EXPECT_THAT(data.AllSkills, ElementsAre("Read", "Swim", "swim", "Read "));
    // Each class's schools, then its school of study.
    EXPECT_THAT(data.AllSchools, ElementsAre("Alteration", "Evocation", "Abjuration"));
    // Major spheres, then minor ones, class by class.
    EXPECT_THAT(data.AllSpheres, ElementsAre("Sun", "Moon", "Earth"));
}

TEST(DeriveNameLists, SchoolOfStudyAddsOnlyANewNonBlankName) {
    Catalogue data;
    ParseCatalogue(ArchiveBytes({Draft("Blank").School("   "),
                                 Draft("Own").School("Illusion").Schools({"Illusion"}),
                                 Draft("Empty"), Draft("Padded").School(" Necromancy ")}),
                   data, nullptr, nullptr);
    // Blankness is judged trimmed; the name is stored as read.
    EXPECT_THAT(data.AllSchools, ElementsAre("Illusion", " Necromancy "));
}

TEST(DeriveNameLists, UsesTheCountsAndNeverReadsBeyondAList) {
    Catalogue data;
    ClassRecord c;
    c.Skills = {"One", "Two"};
    c.ClassSkills = 1; // only the first counts
    c.Schools = {"Abjuration"};
    c.NumSchools = 5; // more than the list holds
    c.SpheresMinor = {"Sun"};
    c.NumSpheresMinor = -2;
    c.ClassNumber = 3;
    data.Classes = {c};
    DeriveNameLists(data);
    EXPECT_THAT(data.AllSkills, ElementsAre("One"));
    EXPECT_THAT(data.AllSchools, ElementsAre("Abjuration"));
    EXPECT_THAT(data.AllSpheres, IsEmpty());
    EXPECT_EQ(data.HighestClassNumber, 3);
}

// What rebuilding an empty catalogue writes: a header with object count 0.
TEST(ParseCatalogue, HeaderWithZeroCountIsAnEmptyCatalogue) {
    for (const std::string& bytes :
         {ArchiveHeader(0), Bytes().i16(0).i16(0).raw(ArchiveHeader(0)).str()}) {
        const Parsed p = Parse(bytes);
        EXPECT_THAT(p.data.Classes, IsEmpty());
        EXPECT_FALSE(p.report.damaged) << p.report.reason;
    }
}

TEST(ParseCatalogue, BytesAfterAZeroCountHeaderAreReported) {
    const Parsed p = Parse(ArchiveHeader(0) + RecordBytes(Draft("Stray")).str());
    EXPECT_THAT(p.data.Classes, IsEmpty());
    EXPECT_TRUE(p.report.damaged);
    EXPECT_EQ(p.report.offset, 16u);
}

TEST(ParseCatalogue, DataWithoutAHeaderIsReported) {
    for (const std::string& bytes :
         {std::string(), std::string(1, '\x02'), std::string(40, '\0')}) {
        const Parsed p = Parse(bytes);
        EXPECT_THAT(p.data.Classes, IsEmpty());
        EXPECT_TRUE(p.report.damaged) << bytes.size() << " bytes";
        EXPECT_EQ(p.report.record, 0) << "the header";
        EXPECT_THAT(p.report.reason, HasSubstr("no archive header"));
    }
}

TEST(ParseCatalogue, RecordCutShortIsNotLoadedAndIsReported) {
    const std::string whole =
        ArchiveBytes({Draft("Mage").Base(1), Draft("Fighter").Skills({"Swim"})});
    const size_t secondStart = 16 + test::kEmptyRecordSize + 4 + 2; // "Mage" adds 4 bytes
    const Parsed p = Parse(std::string_view(whole).substr(0, whole.size() - 100));
    EXPECT_THAT(Names(p.data), ElementsAre("Mage"));
    EXPECT_TRUE(p.report.damaged);
    EXPECT_EQ(p.report.record, 2);
    EXPECT_EQ(p.report.offset, secondStart);
    EXPECT_THAT(p.report.reason, HasSubstr("cut short"));
    // The dump holds the loaded record only.
    for (const auto& e : p.dump.entries)
        EXPECT_EQ(e.key, "Mage");
}

TEST(ParseCatalogue, RecordsTheHeaderCountsBeyondTheEndAreReportedMissing) {
    std::string bytes = ArchiveBytes({Draft("A"), Draft("B")});
    bytes[0] = 4; // the header promises four classes
    const Parsed p = Parse(bytes);
    EXPECT_THAT(Names(p.data), ElementsAre("A", "B"));
    EXPECT_TRUE(p.report.damaged);
    EXPECT_EQ(p.report.record, 0) << "the header";
    EXPECT_EQ(p.report.offset, 0u);
    EXPECT_EQ(p.report.reason, "the header counts 4 classes, the file holds 2");
}

TEST(ParseCatalogue, AStrayByteAfterTheLastClosingZeroKeepsTheRecordAndIsReported) {
    // The eighth Field14 value is expected to run off; its second word being half there changes
    // nothing about the record, but the byte is not part of a well-formed file.
    const std::string bytes = ArchiveBytes({Draft("A")}) + "\x01";
    const Parsed p = Parse(bytes);
    EXPECT_THAT(Names(p.data), ElementsAre("A"));
    EXPECT_TRUE(p.report.damaged);
    EXPECT_EQ(p.report.reason, "1 byte after the last record");
    EXPECT_EQ(p.data.Classes[0].Field14[7], 0x10000);
}

TEST(ParseCatalogue, RecordEndingBeforeItsClosingZeroIsCutShort) {
    const std::string whole = ArchiveBytes({Draft("A")});
    for (size_t cut : {1u, 2u}) {
        const Parsed p = Parse(std::string_view(whole).substr(0, whole.size() - cut));
        EXPECT_THAT(p.data.Classes, IsEmpty()) << cut;
        EXPECT_TRUE(p.report.damaged) << cut;
        EXPECT_EQ(p.report.record, 1);
        EXPECT_EQ(p.report.offset, 16u);
    }
}

// Every prefix of a valid file: only whole records load, each exactly as in the whole file, and
// everything short of the whole file is reported.
TEST(ParseCatalogue, EveryTruncationLoadsTheWholeRecordsBeforeIt) {
    const std::string whole =
        ArchiveBytes({Draft("Mage").Base(1).School("Evocation").Skills({"Read", "Swim"}),
                      Draft("Cleric").Base(7).Abbrev("CL").SpheresMinor({"Sun"})});
    const Parsed full = Parse(whole);
    ASSERT_EQ(full.data.Classes.size(), 2u);
    ASSERT_FALSE(full.report.damaged);
    const size_t firstEnd =
        16 + RecordBytes(Draft("Mage").Base(1).School("Evocation").Skills({"Read", "Swim"})).size();

    for (size_t length = 0; length <= whole.size(); ++length) {
        const Parsed p = Parse(std::string_view(whole).substr(0, length));
        const size_t wholeRecords = length == whole.size() ? 2 : length >= firstEnd ? 1 : 0;
        ASSERT_EQ(p.data.Classes.size(), wholeRecords) << "length " << length;
        ASSERT_EQ(p.report.damaged, length < whole.size()) << "length " << length;
        for (size_t i = 0; i < wholeRecords; ++i) {
            ClassRecord got = p.data.Classes[i];
            ClassRecord want = full.data.Classes[i];
            got.Field14.back() = want.Field14.back() = 0; // spans into the cut
            ASSERT_EQ(got, want) << "length " << length << ", record " << i + 1;
        }
    }
}

// A loaded record comes from at least its fixed size of file bytes, so nothing a file says can
// make the catalogue larger than the file justifies.
void ExpectBounded(const std::string& bytes) {
    const Parsed p = Parse(bytes);
    ASSERT_LE(p.data.Classes.size() * test::kEmptyRecordSize, bytes.size());
    ASSERT_EQ(p.dump.entries.size(), p.data.Classes.size() * 70); // dump entries per record
}

TEST(ParseCatalogue, RandomBytesLoadWithinBounds) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<size_t> length(0, round < 200 ? 64 : 30000);
        std::string bytes(length(random), '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        ExpectBounded(bytes);
        // The same behind a header that promises many classes.
        ExpectBounded(ArchiveHeader(static_cast<int16_t>(random() % 32768)) + bytes);
    }
}

TEST(ParseCatalogue, DamagedCopiesOfAValidFileLoadWithinBounds) {
    const std::string whole =
        ArchiveBytes({Draft("Mage").Skills({"Read", "Swim"}), Draft("Cleric").SpheresMinor({"Sun"}),
                      Draft("Bard").Schools({"Illusion"})});
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> at(0, whole.size() - 1);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = whole;
        for (int flips = 0; flips < 4; ++flips)
            bytes[at(random)] = static_cast<char>(random());
        ExpectBounded(bytes);
    }
}

TEST(ParseCatalogue, HugeCountsInEveryPlaceStayBounded) {
    // Counts and lengths of 32767 or 0x7FFF-byte long strings wherever the layout has them.
    ExpectBounded(Bytes().i16(32767).i16(0xFFFF).i16(88).i16(32767).raw("CClassOb").str());
    ExpectBounded(ArchiveHeader(32767) + Bytes().u8(0xFF).i16(32767).raw("abc").str());
    std::string record = RecordBytes(Draft("Big")).str();
    record.resize(record.size() - 44);
    ExpectBounded(ArchiveHeader(32767) + record + Bytes().i16(32767).u8(0xFF).i16(32767).str());
    // Many tiny object tags in a row.
    std::string tags;
    for (int i = 0; i < 20000; ++i)
        tags += Bytes().i16(-5).i16(0x8001).str();
    ExpectBounded(tags);
}

} // namespace
} // namespace zemrod
