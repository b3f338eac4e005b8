// Where the program keeps its settings on Windows, and host paths there: drive letters are real,
// so stored directories stay as they are, and file names match without regard to case.
// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/hostpaths.h"
#include "host/locations.h"
#include "host/settings.h"
#include "tests/support/plain/tempdir.h"
#include "tests/support/plain/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zemrod::test {
namespace {

namespace fs = std::filesystem;

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    std::string dir(buffer, length);
    return dir.back() == '\\' ? dir : dir + "\\";
}

Locations For(const std::string& exe) {
    // The Unix variables mean nothing here, even when they are set.
    return Locations::ForProgram(exe, [](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_CONFIG_HOME")
            return "C:\\config";
        if (name == "WINEPREFIX")
            return "C:\\prefix";
        return "C:\\home";
    });
}

struct ProgramCase {
    std::string exe;
    std::string settingsDir;
};

class ProgramFolderTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramFolderTest, SettingsLiveBesideTheProgram) {
    const Locations where = For(GetParam().exe);
    EXPECT_EQ(where.settingsDir, GetParam().settingsDir);
    EXPECT_EQ(where.winePrefix, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFolderTest,
    testing::Values(ProgramCase{"C:\\Games\\Zemrod\\zemrod.exe", "C:\\Games\\Zemrod\\"},
                    ProgramCase{"C:/Games/Zemrod/zemrod.exe", "C:\\Games\\Zemrod\\"},
                    ProgramCase{"D:\\zemrod.exe", "D:\\"},
                    ProgramCase{"C:\\Games\\Zemrod\\..\\Tools\\zemrod.exe", "C:\\Games\\Tools\\"},
                    ProgramCase{"zemrod.exe", CurrentDirectory()}, ProgramCase{"", ""}));

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::string exe = RunningExecutablePath();
    ASSERT_THAT(exe, testing::EndsWith("\\test_host.exe"));
    const Locations where = Locations::ForProgram(exe);
    const std::string folder = exe.substr(0, exe.size() - std::string("test_host.exe").size());
    EXPECT_EQ(where.settingsDir, folder);
    EXPECT_TRUE(fs::exists(where.settingsDir + "test_host.exe"));
    EXPECT_EQ(SettingsStore(where.settingsDir).FilePath("Zemrod"), folder + "Zemrod.INI");
}

TEST(HostPathsOnWindows, StoredDirectoriesStayAsTheyAre) {
    const HostPaths paths("C:\\prefix"); // no prefix is consulted
    EXPECT_EQ(paths.NativeDirectory("C:\\Games\\Data\\"), "C:\\Games\\Data\\");
    EXPECT_EQ(paths.NativeDirectory("C:\\Games\\Data"), "C:\\Games\\Data\\");
    EXPECT_EQ(paths.NativeDirectory("q:\\Missing\\"), "q:\\Missing\\");
    EXPECT_EQ(paths.NativeDirectory("\\\\server\\share\\"), "\\\\server\\share\\");
    EXPECT_EQ(paths.NativeDirectory("D:/Games/"), "D:/Games/");
    EXPECT_EQ(paths.NativeDirectory(""), CurrentDirectory());
}

class HostFilesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tmp.path() / "Data" / "Skills.dat");
        tmp.write("Data/Class.Dat", "classes");
    }
    std::string Data() const { return tmp.file("Data") + "\\"; }
    TempDir tmp;
};

TEST_F(HostFilesTest, FileNamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    const HostPaths paths("");
    for (const char* name : {"CLASS.DAT", "class.dat", "Class.Dat"})
        EXPECT_EQ(paths.FindFile(Data(), name), Data() + "Class.Dat") << name;
    EXPECT_EQ(paths.FindFile(tmp.file("Data"), "class.DAT"), Data() + "Class.Dat");
}

TEST_F(HostFilesTest, FoldersAndMissingFilesAreNotFound) {
    const HostPaths paths("");
    EXPECT_EQ(paths.FindFile(Data(), "SKILLS.DAT"), std::nullopt);
    EXPECT_EQ(paths.FindFile(Data(), "SPELLS.DAT"), std::nullopt);
    EXPECT_EQ(paths.FindFile(Data(), ""), std::nullopt);
    EXPECT_EQ(paths.FindFile(tmp.file("Nowhere") + "\\", "CLASS.DAT"), std::nullopt);
}

TEST_F(HostFilesTest, StoredDirectoryInOtherCaseFindsTheFile) {
    std::string upper = Data();
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::optional<std::string> found = HostPaths("").FindHostFile(upper, "CLASS.DAT");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, upper + "Class.Dat");
}

// A folder name in the ANSI code page with letters beyond ASCII, among them some that the
// code page puts where Latin-1 has control codes; nullopt when the code page lacks them.
std::optional<std::string> AnsiName() {
    const std::wstring wide = L"Zauberb\u00FCcher \u2013 Sp\u00E9lle \u20AC";
    BOOL lossy = FALSE;
    char text[64];
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                            static_cast<int>(wide.size()), text, sizeof text, nullptr, &lossy);
    if (length <= 0 || lossy || GetACP() == CP_UTF8)
        return std::nullopt;
    return std::string(text, static_cast<size_t>(length));
}

TEST(AnsiPaths, FolderNamedInTheCodePageHoldsClassDatAndTheSettings) {
    const std::optional<std::string> name = AnsiName();
    if (!name)
        GTEST_SKIP() << "the ANSI code page has no such letters";
    TempDir tmp;
    const std::string dir = tmp.file(*name) + "\\";
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    const HANDLE file = CreateFileA((dir + "Class.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    EXPECT_EQ(HostPaths("").FindHostFile(dir, "CLASS.DAT"), dir + "Class.dat");

    const SettingsStore store(dir);
    store.PutIniValue("Zemrod", "Setup", "ClassFile", "D:\\");
    EXPECT_NE(GetFileAttributesA((dir + "Zemrod.INI").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(store.GetIniValue("Zemrod", "Setup", "ClassFile", "C:\\"), "D:\\");

    // The current folder, which an empty stored directory names, in the same form.
    char previous[MAX_PATH + 1];
    ASSERT_TRUE(GetCurrentDirectoryA(sizeof previous, previous));
    ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));
    const std::optional<std::string> current = HostPaths("").NativeDirectory("");
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(current, dir);
}

} // namespace
} // namespace zemrod::test

#endif
