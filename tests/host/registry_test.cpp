#include "host/registry.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <string>

// The user.reg store of a Wine prefix; on Windows the registry itself answers (the Windows suite
// tests that side).
#ifndef _WIN32
namespace zemrod {
namespace {

using test::TempDir;

constexpr uint32_t kHKeyLocalMachine = 0x80000002u;

// A prefix's user.reg as Wine writes it, with the host's key among others.
std::string UserReg(const std::string& hostValues, const std::string& eol = "\n") {
    std::string text = "WINE REGISTRY Version 2" + eol +
                       ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000" + eol + eol +
                       "#arch=win64" + eol + eol + "[Software\\\\Velmora\\\\Runeholm] 1700000000" +
                       eol + "#time=1d9f0e0c0a0b0c0" + eol + "\"Database\"=\"wrong: parent key\"" +
                       eol + eol + "[Software\\\\Velmora\\\\Runeholm\\\\directories] 1700000000" +
                       eol + "#time=1d9f0e0c0a0b0c0" + eol;
    for (size_t start = 0; start < hostValues.size();) {
        size_t end = hostValues.find('\n', start);
        if (end == std::string::npos)
            end = hostValues.size();
        text += hostValues.substr(start, end - start) + eol;
        start = end + 1;
    }
    text += eol + "[Software\\\\Velmora\\\\Runeholm\\\\directories\\\\Sub] 1700000000" + eol +
            "\"Database\"=\"wrong: subkey\"" + eol + "\"Count\"=dword:00000001" + eol + eol +
            "[Software\\\\Velmora\\\\Runeholm\\\\directories2] 1700000000" + eol +
            "\"Extra\"=\"wrong: sibling\"" + eol;
    return text;
}

const std::string kHostValues = "\"Database\"=\"C:\\\\Games\\\\Data\\\\\"\n"
                                "\"Count\"=dword:00000102\n"
                                "\"Big\"=dword:deadbeef\n"
                                "\"Binary\"=hex:01,02,03\n"
                                "\"Wrapped\"=hex:01,02,\\\n"
                                "  03,04\n"
                                "\"AfterWrapped\"=\"still read\"\n"
                                "\"Multi\"=hex(7):41,00,00,00,00,00\n"
                                "\"Expand\"=str(2):\"%ProgramFiles%\\\\x\"\n"
                                "\"HexString\"=hex(1):41,00,42,00,00,00\n"
                                "\"HexDword\"=hex(4):02,01,00,00\n"
                                "\"Escaped\"=\"q\\\"b\\\\s\\tt\\nn\\x00e9\\x20ac\\101\"\n"
                                "\"Astral\"=\"\\xd83d\\xde00\"\n"
                                "\"Empty\"=\"\"\n"
                                "\"Quote\\\"Name\"=\"odd name\"\n"
                                "@=\"the default value\"\n";

class RegistryTest : public testing::Test {
protected:
    void SetUp() override { prefix.write("user.reg", UserReg(kHostValues)); }

    bool Read(const std::string& valueName, std::string& result,
              const std::string& keyPath = kHostKeyPath) const {
        return Registry(prefix.path().string())
            .RegReadString(kHKeyCurrentUser, keyPath, valueName, result);
    }

    TempDir prefix;
};

struct ValueCase {
    std::string name;
    std::string expected;
};

class RegistryValueTest : public RegistryTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTest, ReadsTheValue) {
    std::string result;
    EXPECT_TRUE(Read(GetParam().name, result));
    EXPECT_EQ(result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegistryValueTest,
    testing::Values(ValueCase{"Database", "C:\\Games\\Data\\"},
                    ValueCase{"DATABASE", "C:\\Games\\Data\\"}, ValueCase{"Count", "&h00000102"},
                    ValueCase{"Big", "&hDEADBEEF"}, ValueCase{"AfterWrapped", "still read"},
                    ValueCase{"HexString", "AB"}, ValueCase{"HexDword", "&h00000102"},
                    ValueCase{"Escaped", "q\"b\\s\tt\nn\xC3\xA9\xE2\x82\xAC"
                                         "A"},
                    ValueCase{"Astral", "\xF0\x9F\x98\x80"}, ValueCase{"Empty", ""},
                    ValueCase{"Quote\"Name", "odd name"}, ValueCase{"", "the default value"}));

TEST_F(RegistryTest, OtherTypesLeaveTheResultAsItWas) {
    for (const char* name : {"Binary", "Wrapped", "Multi", "Expand"}) {
        std::string result;
        EXPECT_TRUE(Read(name, result)) << name;
        EXPECT_EQ(result, "") << name;
        result = "before";
        EXPECT_TRUE(Read(name, result)) << name;
        EXPECT_EQ(result, "before") << name;
    }
}

TEST_F(RegistryTest, KeyPathMatchesWithoutRegardToCaseOrClosingBackslash) {
    for (const char* path : {"software\\velmora\\RUNEHOLM\\Directories\\",
                             "SOFTWARE\\Velmora\\Runeholm\\directories"}) {
        std::string result;
        EXPECT_TRUE(Read("Database", result, path)) << path;
        EXPECT_EQ(result, "C:\\Games\\Data\\") << path;
    }
}

TEST_F(RegistryTest, MissingValueKeyOrFileGivesEmptyAndFalse) {
    std::string result = "before";
    EXPECT_FALSE(Read("Nothing", result));
    EXPECT_EQ(result, "");

    result = "before";
    EXPECT_FALSE(Read("Database", result, "SOFTWARE\\Velmora\\Elsewhere\\"));
    EXPECT_EQ(result, "");

    // Values of a subkey or a sibling with a longer name are not the key's own.
    result = "before";
    EXPECT_FALSE(Read("Extra", result));
    EXPECT_EQ(result, "");

    TempDir empty;
    result = "before";
    EXPECT_FALSE(Registry(empty.path().string())
                     .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "");
}

TEST_F(RegistryTest, OnlyTheCurrentUserRootIsKnown) {
    std::string result = "before";
    EXPECT_FALSE(Registry(prefix.path().string())
                     .RegReadString(kHKeyLocalMachine, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "");
}

struct LengthCase {
    int characters;
    std::string character; // its UTF-8 form; one ANSI byte whatever its length here
    bool readable;
};

class RegistryLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(RegistryLengthTest, DataOfMoreThan1024BytesIsUnreadable) {
    std::string escaped, expected;
    for (int i = 0; i < GetParam().characters; ++i) {
        escaped += GetParam().character == "\xC3\xA9" ? "\\xe9" : GetParam().character;
        expected += GetParam().character;
    }
    TempDir prefix;
    prefix.write("user.reg", UserReg("\"Database\"=\"" + escaped + "\""));
    std::string result = "before";
    EXPECT_EQ(Registry(prefix.path().string())
                  .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result),
              GetParam().readable);
    EXPECT_EQ(result, GetParam().readable ? expected : "");
}

// The terminating zero counts: 1,023 characters fill the 1,024-byte buffer exactly.
INSTANTIATE_TEST_SUITE_P(Table, RegistryLengthTest,
                         testing::Values(LengthCase{1023, "a", true}, LengthCase{1024, "a", false},
                                         LengthCase{1023, "\xC3\xA9", true},
                                         LengthCase{1024, "\xC3\xA9", false}));

TEST(RegistryFile, WindowsLineBreaksAreRead) {
    TempDir prefix;
    prefix.write("user.reg", UserReg("\"Database\"=\"D:\\\\Host\\\\\"", "\r\n"));
    std::string result;
    EXPECT_TRUE(Registry(prefix.path().string())
                    .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "D:\\Host\\");
}

TEST(RegistryFile, LaterLineForTheSameValueWins) {
    TempDir prefix;
    prefix.write("user.reg",
                 UserReg("\"Database\"=\"D:\\\\Old\\\\\"\n\"database\"=\"D:\\\\New\\\\\""));
    std::string result;
    EXPECT_TRUE(Registry(prefix.path().string())
                    .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "D:\\New\\");
}

TEST(RegistryFile, DamagedLinesAreSkipped) {
    TempDir prefix;
    prefix.write("user.reg", UserReg("\"Database\"=\"unterminated\n"
                                     "\"Database\"=bogus:1\n"
                                     "\"Database\n"
                                     "garbage line\n"
                                     "\"Count\"=hex(zz):01"));
    std::string result = "before";
    EXPECT_FALSE(Registry(prefix.path().string())
                     .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "");
}

} // namespace
} // namespace zemrod
#endif
