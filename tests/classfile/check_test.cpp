#include "classfile/archive.h"
#include "classfile/check.h"
#include "tests/support/plain/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod {
namespace {

using test::Draft;

using test::ArchiveBytes;
using test::Bytes;
using test::RecordBytes;
using test::RecordDraft;
using ::testing::HasSubstr;

const std::vector<RecordDraft> kThree = {Draft("Mage").Base(1).School("Evocation").Skills({"Read"}),
                                         Draft("Fighter").Alignments({"Any"}),
                                         Draft("Thief").RecSkills({"Climb", "Hide"})};

// Offsets in the file of kThree.
const size_t kSecond = 16 + RecordBytes(kThree[0]).size() + 2;
const size_t kThird = kSecond + RecordBytes(kThree[1]).size() + 2;

std::string Replaced(std::string bytes, size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}

// Offset of the skill count in a record of `draft`.
size_t SkillCountOffset(const RecordDraft& draft) {
    return RecordBytes(draft).size() - 2 - 28 - 5 * 2 - 2 - 2 - [&] {
        size_t n = 0;
        for (const auto& s : draft.skills)
            n += 1 + s.size();
        return n;
    }();
}

TEST(CheckArchive, AcceptsWellFormedFiles) {
    struct Case {
        const char* label;
        std::string bytes;
        size_t records;
    };
    const Case cases[] = {
        {"three", ArchiveBytes(kThree), 3},
        {"one", ArchiveBytes({Draft("Solo")}), 1},
        {"empty archive", ArchiveHeader(0), 0},
        {"leading zero words", Bytes().i16(0).i16(0).raw(ArchiveBytes(kThree)).str(), 3},
        // The reader takes a count below zero as no strings, and the writer writes it so.
        {"negative count",
         Replaced(ArchiveBytes({Draft("Solo")}), 16 + SkillCountOffset(Draft("Solo")),
                  Bytes().i16(-1).str()),
         1},
        {"long-form string",
         ArchiveHeader(1) + Bytes().u8(0xFF).i16(3).raw("Big").str() +
             RecordBytes(Draft()).str().substr(1),
         1},
    };
    for (const Case& c : cases) {
        size_t records = 99;
        EXPECT_EQ(CheckArchive(c.bytes, &records), std::nullopt) << c.label;
        EXPECT_EQ(records, c.records) << c.label;
    }
}

struct DamageCase {
    const char* label;
    std::string bytes;
    std::string message; // a part of the expected message
};

class CheckDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CheckDamageTest, NamesWhereAndWhy) {
    const auto problem = CheckArchive(GetParam().bytes);
    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(*problem, HasSubstr(GetParam().message));
}

std::string Three() {
    return ArchiveBytes(kThree);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, CheckDamageTest,
    ::testing::Values(
        DamageCase{"empty_file", "", "header, byte offset 0: the file holds no archive header"},
        DamageCase{"zeros_only", std::string(10, '\0'), "no archive header"},
        DamageCase{"header_cut", ArchiveHeader(1).substr(0, 5), "header is cut short"},
        DamageCase{"negative_count", Replaced(Three(), 0, Bytes().i16(-3).str()),
                   "header, byte offset 0: negative object count -3"},
        DamageCase{"bad_tag", Replaced(Three(), 2, Bytes().i16(0x8001).str()),
                   "header, byte offset 2: expected the new-class tag 0xFFFF, found 0x8001"},
        DamageCase{"bad_schema", Replaced(Three(), 4, Bytes().i16(89).str()), "schema 89"},
        DamageCase{"bad_name", Replaced(Three(), 8, "CClassOc"), "not named \"CClassOb\""},
        DamageCase{"cut_in_record_2", Three().substr(0, kSecond + 500),
                   "record 2, byte offset " + std::to_string(kSecond) + ": cut short"},
        DamageCase{"cut_in_skills", Three().substr(0, 16 + SkillCountOffset(kThree[0]) + 4),
                   "record 1, byte offset 16: cut short: the file ends at byte " +
                       std::to_string(16 + SkillCountOffset(kThree[0]) + 4) + ", inside Skills"},
        DamageCase{"cut_before_tag_ends", Three().substr(0, kSecond - 1),
                   "record 2, byte offset " + std::to_string(kSecond - 2) +
                       ": cut short before its class tag"},
        DamageCase{"missing_tag", Replaced(Three(), kThird - 2, Bytes().i16(0x8002).str()),
                   "record 3, byte offset " + std::to_string(kThird - 2) +
                       ": missing class tag 0x8001 between records (found 0x8002)"},
        // Below zero the count covers none of the strings stored after it.
        DamageCase{"negative_count_before_strings",
                   Replaced(Three(), 16 + SkillCountOffset(kThree[0]), Bytes().i16(-1).str()),
                   "record 1, byte offset 16: "},
        DamageCase{"negative_string_length",
                   Replaced(Three(), kSecond, Bytes().u8(0xFF).i16(-2).str()),
                   "record 2, byte offset " + std::to_string(kSecond) + ": negative string length"},
        DamageCase{"closing_word", Replaced(Three(), kSecond - 4, Bytes().i16(5).str()),
                   "record 1, byte offset 16: the closing word at byte " +
                       std::to_string(kSecond - 4) + " is 0x0005, not 0"},
        DamageCase{"trailing_bytes", Three() + "xyz",
                   "record 3, byte offset " + std::to_string(Three().size()) +
                       ": 3 bytes after the last record"},
        DamageCase{"trailing_byte_empty_archive", ArchiveHeader(0) + "x",
                   "record 1, byte offset 16: 1 byte follows a header that counts no classes"},
        DamageCase{"count_too_high", Replaced(Three(), 0, Bytes().i16(4).str()),
                   "header, byte offset 0: the header counts 4 classes, the file holds 3"},
        DamageCase{"count_too_low", Replaced(Three(), 0, Bytes().i16(2).str()),
                   "the header counts 2 classes, the file holds 3"},
        DamageCase{"zero_count_with_records", Bytes().i16(0).raw(Three().substr(2)).str(),
                   "follow a header that counts no classes"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CheckArchive, EveryTruncationIsDamaged) {
    const std::string whole = ArchiveBytes({kThree[0], kThree[1]});
    for (size_t length = 0; length < whole.size(); ++length)
        ASSERT_NE(CheckArchive(std::string_view(whole).substr(0, length)), std::nullopt)
            << "length " << length;
    EXPECT_EQ(CheckArchive(whole), std::nullopt);
}

} // namespace
} // namespace zemrod
