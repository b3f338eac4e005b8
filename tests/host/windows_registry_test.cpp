// RegReadString against values stored with RegSetValueExA under the host's key, and the loader
// finding CLASS.DAT through that value.
// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/registry.h"
#include "tests/support/plain/tempdir.h"
#include "tests/support/plain/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;

// What RegReadString leaves in a result that held this before.
const std::string kPrevious = "previous text";

struct ValueCase {
    const char* label;
    DWORD type;
    std::string data; // the bytes given to RegSetValueExA
    bool read;
    std::string result;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.label;
}

std::string Dword(uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string WithZero(const std::string& text) {
    return text + '\0';
}

const ValueCase kValues[] = {
    {"string", REG_SZ, WithZero("C:\\Games\\Data\\"), true, "C:\\Games\\Data\\"},
    {"string without terminating zero", REG_SZ, "C:\\Games\\Data\\", true, "C:\\Games\\Data\\"},
    {"empty string", REG_SZ, WithZero(""), true, ""},
    {"no data at all", REG_SZ, "", true, ""},
    {"1,024 bytes with the zero", REG_SZ, WithZero(std::string(1023, 'd')), true,
     std::string(1023, 'd')},
    {"1,025 bytes with the zero", REG_SZ, WithZero(std::string(1024, 'd')), false, ""},
    {"4,000 bytes", REG_SZ, WithZero(std::string(3999, 'd')), false, ""},
    {"ANSI letters", REG_SZ, WithZero("D:\\Sp\xE9lle\\"), true, "D:\\Sp\xE9lle\\"},
    {"number 258", REG_DWORD, Dword(258), true, "&h00000102"},
    {"number 0", REG_DWORD, Dword(0), true, "&h00000000"},
    {"number with letters", REG_DWORD, Dword(0xDEADBEEF), true, "&hDEADBEEF"},
    {"binary", REG_BINARY, std::string("\x01\x02\x03", 3), true, kPrevious},
    {"expandable string", REG_EXPAND_SZ, WithZero("%WINDIR%\\"), true, kPrevious},
    {"binary over 1,024 bytes", REG_BINARY, std::string(1025, '\x7F'), false, ""},
    {"binary of 1,024 bytes", REG_BINARY, std::string(1024, '\x7F'), true, kPrevious},
};

class RegistryValueTest : public testing::TestWithParam<ValueCase> {
protected:
    RegistrySandbox registry;
};

TEST_P(RegistryValueTest, ReadsAsTheHostStoredIt) {
    const ValueCase& c = GetParam();
    registry.Set(kHostKeyPath, kHostValueName, c.type, c.data.data(), c.data.size());
    std::string result = kPrevious;
    EXPECT_EQ(Registry("").RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result),
              c.read);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Values, RegistryValueTest, testing::ValuesIn(kValues));

TEST(Registry, MissingValueOrKeyGivesEmptyAndFalse) {
    RegistrySandbox registry;
    std::string result = kPrevious;
    EXPECT_FALSE(
        Registry("").RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "");

    registry.Set(kHostKeyPath, "Other", REG_SZ, "x", 2);
    result = kPrevious;
    EXPECT_FALSE(
        Registry("").RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "");
}

TEST(Registry, NamesMatchWithoutRegardToCaseAndTheClosingBackslash) {
    RegistrySandbox registry;
    registry.Set("Software\\Velmora\\Runeholm\\Directories", "DATABASE", REG_SZ, "E:\\", 4);
    std::string result;
    EXPECT_TRUE(Registry("").RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, result));
    EXPECT_EQ(result, "E:\\");
    result.clear();
    EXPECT_TRUE(Registry("").RegReadString(
        kHKeyCurrentUser, "SOFTWARE\\VELMORA\\RUNEHOLM\\DIRECTORIES", "database", result));
    EXPECT_EQ(result, "E:\\");
}

TEST(Registry, ReadsUnderTheRootItIsGiven) {
    RegistrySandbox registry;
    registry.Set(kHostKeyPath, kHostValueName, REG_SZ, "E:\\", 4);
    std::string result = kPrevious;
    // The sandbox holds the value under HKEY_CURRENT_USER only.
    EXPECT_FALSE(Registry("").RegReadString(0x80000002u /* HKEY_LOCAL_MACHINE */, kHostKeyPath,
                                            kHostValueName, result));
    EXPECT_EQ(result, "");
}

} // namespace
} // namespace zemrod::test

#endif
