#include "classfile/archive.h"
#include "classfile/bytestream.h"
#include "classfile/le.h"
#include "tests/support/plain/bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

namespace zemrod {
namespace {

using test::Bytes;

TEST(ByteReader, ReadsLittleEndianSignedValues) {
    const std::string data = Bytes().i16(-2).i32(-2147418112).u8(0xAB).str();
    ByteReader in(data);
    EXPECT_EQ(in.ReadI16(), -2);
    EXPECT_EQ(in.ReadI32(), -2147418112);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.Position(), 7u);
    EXPECT_FALSE(in.Eof()) << "a read that ends exactly at the end is not past it";
}

TEST(ByteReader, ShortReadYieldsThePresentBytesAndSetsEof) {
    const std::string data = Bytes().u8(0x00).u8(0x00).u8(0x01).str();
    ByteReader in(data);
    EXPECT_EQ(in.ReadI16(), 0);
    EXPECT_FALSE(in.Eof());
    // Only the low byte is there; the missing ones read as 0.
    EXPECT_EQ(in.ReadI32(), 1);
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.Position(), 3u);
    EXPECT_EQ(in.ReadI16(), 0);
    EXPECT_EQ(in.Position(), 3u);
}

// A table read in one go gives what reading its values one by one gives: the same values (the
// missing bytes of a value cut by the end as 0), position and end-of-file state.
TEST(ByteReader, ATableReadsAsItsValuesOneByOne) {
    const std::string data = Bytes().i32(-1).i32(-2147418112).i32(0x01020304).i32(7).u8(0x05).str();
    struct Case {
        size_t start;
        size_t count;
    } const cases[] = {
        {0, 4},  // ends exactly at the last whole value
        {4, 2},  // inside the data
        {0, 0},  // nothing
        {8, 3},  // the third value has one byte
        {12, 5}, // runs past the end by whole values too
        {17, 2}, // starts at the end
        {30, 2}, // starts past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", count " + std::to_string(c.count));
        ByteReader table(data);
        ByteReader single(data);
        table.Seek(c.start);
        single.Seek(c.start);
        std::vector<int32_t> got(c.count, 99), expected(c.count);
        table.ReadI32s(got.data(), c.count);
        for (auto& v : expected)
            v = single.ReadI32();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(table.Position(), single.Position());
        EXPECT_EQ(table.Eof(), single.Eof());
    }
}

// The value-by-value load of hosts that are not little-endian, run on any host by naming the
// big-endian order, gives the file's values as this host's own load does.
TEST(LittleEndian, TableLoadGivesTheFileValuesOnEveryHost) {
    const std::string data =
        Bytes().i32(-1).i32(-2147418112).i32(0x01020304).i32(0x7FFFFFFF).i32(0).str();
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const std::vector<int32_t> expected = {-1, -2147418112, 0x01020304, 0x7FFFFFFF, 0};
    std::vector<int32_t> host(5, 99), portable(5, 99);
    le::LoadI32s(host.data(), p, 5);
    le::LoadI32s<std::endian::big>(portable.data(), p, 5);
    EXPECT_EQ(host, expected);
    EXPECT_EQ(portable, expected);
}

TEST(ByteReader, ReadBytesNeverReturnsMoreThanRemains) {
    const std::string data = "abcdef";
    ByteReader in(data);
    in.Seek(4);
    EXPECT_EQ(in.ReadBytes(std::numeric_limits<size_t>::max()), "ef");
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.ReadBytes(10), "");

    ByteReader exact(data);
    EXPECT_EQ(exact.ReadBytes(6), "abcdef");
    EXPECT_FALSE(exact.Eof());
    EXPECT_EQ(exact.ReadBytes(0), "");
    EXPECT_FALSE(exact.Eof());
}

TEST(ByteReader, SeekPastTheEndReadsNothing) {
    const std::string data = "ab";
    ByteReader in(data);
    in.Seek(10);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(in.ReadByte(), 0);
    EXPECT_EQ(in.ReadBytes(3), "");
    EXPECT_TRUE(in.Eof());
}

TEST(ByteWriter, WritesLittleEndian) {
    ByteWriter out;
    out.WriteI16(-32767);
    out.WriteI32(258);
    EXPECT_EQ(out.Bytes(), Bytes().u8(0x01).u8(0x80).u8(0x02).u8(0x01).u8(0).u8(0).str());
}

struct WriteCStringCase {
    std::string text;
    std::string bytes;
};

class WriteCStringTest : public ::testing::TestWithParam<WriteCStringCase> {};

TEST_P(WriteCStringTest, TrimsBlanksAndWritesTheLengthByte) {
    ByteWriter out;
    WriteCString(out, GetParam().text);
    EXPECT_EQ(out.Bytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, WriteCStringTest,
    ::testing::Values(
        WriteCStringCase{"  Fighter ", Bytes().u8(7).raw("Fighter").str()},
        WriteCStringCase{"", Bytes().u8(0).str()}, WriteCStringCase{"    ", Bytes().u8(0).str()},
        // Only spaces are trimmed; inner blanks and tabs stay.
        WriteCStringCase{" Battle  Mage\t ", Bytes().u8(13).raw("Battle  Mage\t").str()},
        WriteCStringCase{std::string(254, 'x'), Bytes().u8(254).raw(std::string(254, 'x')).str()}));

TEST(WriteCString, CutsAnOverlongTextSoTheLengthByteNeverBecomesTheLongFormEscape) {
    ByteWriter out;
    WriteCString(out, std::string(300, 'y'));
    ASSERT_EQ(out.Bytes().size(), 255u);
    EXPECT_EQ(static_cast<uint8_t>(out.Bytes()[0]), 254);
}

TEST(WriteRawChars, WritesTheCharactersWithoutLength) {
    ByteWriter out;
    WriteRawChars(out, "CClassOb");
    EXPECT_EQ(out.Bytes(), "CClassOb");
}

struct ReadCStringCase {
    const char* label;
    std::string bytes;
    std::string expected;
    size_t consumed;
    bool eof;
};

class ReadCStringTest : public ::testing::TestWithParam<ReadCStringCase> {};

TEST_P(ReadCStringTest, ReadsShortAndLongForms) {
    const auto& c = GetParam();
    ByteReader in(c.bytes);
    EXPECT_EQ(ReadCString(in), c.expected);
    EXPECT_EQ(in.Position(), c.consumed);
    EXPECT_EQ(in.Eof(), c.eof);
}

const std::string k300(300, 'q');

INSTANTIATE_TEST_SUITE_P(
    Archive, ReadCStringTest,
    ::testing::Values(
        ReadCStringCase{"long_form_300", Bytes().u8(0xFF).u8(0x2C).u8(0x01).raw(k300).str(), k300,
                        303, false},
        ReadCStringCase{"empty", Bytes().u8(0).raw("next").str(), "", 1, false},
        ReadCStringCase{"short", Bytes().u8(3).raw("abcd").str(), "abc", 4, false},
        // Bytes are kept exactly: no trimming, 8-bit values untouched.
        ReadCStringCase{"exact_bytes", Bytes().u8(4).raw(" \xE9\x81 ").str(), " \xE9\x81 ", 5,
                        false},
        ReadCStringCase{"long_form_zero", Bytes().u8(0xFF).i16(0).str(), "", 3, false},
        ReadCStringCase{"long_form_negative", Bytes().u8(0xFF).i16(-5).raw("abc").str(), "", 3,
                        false},
        ReadCStringCase{"short_past_end", Bytes().u8(10).raw("abc").str(), "abc", 4, true},
        ReadCStringCase{"long_past_end", Bytes().u8(0xFF).i16(32767).raw("ab").str(), "ab", 5,
                        true},
        ReadCStringCase{"nothing", "", "", 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkipZeroWords, StopsOnTheFirstNonZeroWord) {
    const std::string data = Bytes().i16(0).i16(0).i16(5).str();
    ByteReader in(data);
    EXPECT_TRUE(SkipZeroWords(in));
    EXPECT_EQ(in.Position(), 4u);
    EXPECT_EQ(in.ReadI16(), 5);
    EXPECT_FALSE(in.Eof());
}

TEST(SkipZeroWords, DoesNotMoveWhenTheFirstWordIsNonZero) {
    const std::string data = Bytes().i16(3).str();
    ByteReader in(data);
    EXPECT_TRUE(SkipZeroWords(in));
    EXPECT_EQ(in.Position(), 0u);
}

TEST(SkipZeroWords, FalseAtEndOfData) {
    for (const std::string& data :
         {std::string(), Bytes().i16(0).i16(0).i16(0).str(), Bytes().i16(0).u8(7).str()}) {
        ByteReader in(data);
        EXPECT_FALSE(SkipZeroWords(in)) << data.size() << " bytes";
        EXPECT_TRUE(in.Eof());
    }
}

struct ObjectTagCase {
    const char* label;
    std::string bytes;
    size_t consumed;
    int16_t count;
    uint16_t tag;
    int16_t schema;
    std::string className;
};

class ReadObjectTagTest : public ::testing::TestWithParam<ObjectTagCase> {};

TEST_P(ReadObjectTagTest, ReadsAsFarAsTheTagSays) {
    const auto& c = GetParam();
    const std::string data = c.bytes + "trailing";
    ByteReader in(data);
    const ObjectTag tag = ReadObjectTag(in);
    EXPECT_EQ(in.Position(), c.consumed);
    EXPECT_EQ(tag.Count, c.count);
    EXPECT_EQ(static_cast<uint16_t>(tag.Tag), c.tag);
    EXPECT_EQ(tag.Schema, c.schema);
    EXPECT_EQ(tag.ClassName, c.className);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ReadObjectTagTest,
    ::testing::Values(
        ObjectTagCase{"zero_count", Bytes().i16(0).str(), 2, 0, 0, 0, ""},
        ObjectTagCase{"class_tag", Bytes().i16(3).i16(0x8001).str(), 4, 3, 0x8001, 0, ""},
        ObjectTagCase{"new_class_tag",
                      Bytes().i16(5).i16(0xFFFF).i16(88).i16(8).raw("CClassOb").str(), 16, 5,
                      0xFFFF, 88, "CClassOb"},
        // The name and schema are returned as found, never compared.
        ObjectTagCase{"other_name", Bytes().i16(1).i16(0xFFFF).i16(7).i16(3).raw("Abc").str(), 11,
                      1, 0xFFFF, 7, "Abc"},
        ObjectTagCase{"negative_name_length", Bytes().i16(1).i16(0xFFFF).i16(88).i16(-1).str(), 8,
                      1, 0xFFFF, 88, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadObjectTag, FieldsTheReadDidNotReachStayEmpty) {
    const std::string data = Bytes().i16(2).u8(0xFF).str();
    ByteReader in(data);
    const ObjectTag tag = ReadObjectTag(in);
    EXPECT_EQ(tag.Count, 2);
    EXPECT_EQ(tag.Tag, 0x00FF);
    EXPECT_EQ(tag.Schema, 0);
    EXPECT_EQ(tag.ClassName, "");
    EXPECT_TRUE(in.Eof());
}

TEST(ReadObjectTag, AHugeNameLengthReadsOnlyWhatIsThere) {
    const std::string data = Bytes().i16(1).i16(0xFFFF).i16(88).i16(32767).raw("CCl").str();
    ByteReader in(data);
    EXPECT_EQ(ReadObjectTag(in).ClassName, "CCl");
    EXPECT_TRUE(in.Eof());
}

TEST(ArchiveHeader, IsTheSixteenHeaderBytes) {
    EXPECT_EQ(ArchiveHeader(3), Bytes().i16(3).i16(0xFFFF).i16(88).i16(8).raw("CClassOb").str());
    EXPECT_EQ(ArchiveHeader(0).size(), kHeaderSize);
}

} // namespace
} // namespace zemrod
