#include "host/hostpaths.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zemrod {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A Wine prefix in miniature: drive C is a link to drive_c, as Wine makes it.
class HostPathsTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "Windows paths need no mapping (the Windows suite tests that side)";
#endif
        fs::create_directories(tmp.path() / "prefix/drive_c/Games/Data");
        fs::create_directories(tmp.path() / "prefix/dosdevices");
        fs::create_directory_symlink("../drive_c", tmp.path() / "prefix/dosdevices/c:");
        tmp.write("prefix/drive_c/Games/Data/CLASS.DAT", "classes");
        driveC = fs::canonical(tmp.path() / "prefix/drive_c").string();
    }

    HostPaths paths() const {
        return HostPaths((tmp.path() / "prefix").string());
    }

    TempDir tmp;
    std::string driveC;
};

struct DriveCase {
    std::string host;
    std::string below; // the native directory below drive_c
};

class DrivePathTest : public HostPathsTest, public testing::WithParamInterface<DriveCase> {};

TEST_P(DrivePathTest, MapsThroughTheDriveLink) {
    EXPECT_EQ(paths().NativeDirectory(GetParam().host), driveC + "/" + GetParam().below);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrivePathTest,
    testing::Values(DriveCase{"C:\\Games\\Data\\", "Games/Data/"},
                    DriveCase{"C:\\Games\\Data", "Games/Data/"},
                    DriveCase{"c:\\GAMES\\data\\", "Games/Data/"},
                    DriveCase{"C:/Games/Data/", "Games/Data/"}, DriveCase{"C:\\", ""},
                    DriveCase{"C:", ""}, DriveCase{"C:\\\\Games\\.\\Data\\", "Games/Data/"},
                    DriveCase{"C:\\Games\\..\\..\\Games\\", "Games/"},
                    // a folder that does not exist keeps its spelling; opening a file says so
                    DriveCase{"C:\\games\\Missing\\", "Games/Missing/"}));

TEST_F(HostPathsTest, ExactSpellingOfAFolderWinsOverOtherCases) {
    fs::create_directories(tmp.path() / "prefix/drive_c/Games/DATA");
    EXPECT_EQ(paths().NativeDirectory("C:\\Games\\DATA\\"), driveC + "/Games/DATA/");
    EXPECT_EQ(paths().NativeDirectory("C:\\Games\\Data\\"), driveC + "/Games/Data/");
    // Neither spelling exact: the choice does not depend on the directory's order.
    EXPECT_EQ(paths().NativeDirectory("C:\\Games\\data\\"), driveC + "/Games/DATA/");
}

TEST_F(HostPathsTest, DriveWithoutLinkHasNoMapping) {
    EXPECT_EQ(paths().NativeDirectory("D:\\Games\\"), std::nullopt);
    EXPECT_EQ(HostPaths((tmp.path() / "nowhere").string()).NativeDirectory("C:\\"), std::nullopt);
    // A network path names no drive of the prefix.
    EXPECT_EQ(paths().NativeDirectory("\\\\server\\share\\"), std::nullopt);
}

TEST_F(HostPathsTest, UpperCaseDriveLinkIsFoundToo) {
    fs::create_directories(tmp.path() / "prefix/drive_d");
    fs::create_directory_symlink("../drive_d", tmp.path() / "prefix/dosdevices/D:");
    EXPECT_EQ(paths().NativeDirectory("d:\\"),
              fs::canonical(tmp.path() / "prefix/drive_d").string() + "/");
}

TEST_F(HostPathsTest, NativePathsStayAsTheyAre) {
    EXPECT_EQ(paths().NativeDirectory("/home/me/game/"), "/home/me/game/");
    EXPECT_EQ(paths().NativeDirectory("/home/me/game"), "/home/me/game/");
    EXPECT_EQ(paths().NativeDirectory("/home/me/Game\\"), "/home/me/Game/");
    EXPECT_EQ(paths().NativeDirectory("/"), "/");
}

TEST_F(HostPathsTest, EmptyTextIsTheCurrentDirectory) {
    EXPECT_EQ(paths().NativeDirectory(""), fs::current_path().string() + "/");
}

TEST_F(HostPathsTest, FindFileIgnoresLetterCase) {
    const std::string data = driveC + "/Games/Data/";
    EXPECT_EQ(paths().FindFile(data, "CLASS.DAT"), data + "CLASS.DAT");
    EXPECT_EQ(paths().FindFile(data, "class.dat"), data + "CLASS.DAT");
    EXPECT_EQ(paths().FindFile(driveC + "/Games/Data", "Class.Dat"), data + "CLASS.DAT");
}

TEST_F(HostPathsTest, FindFileExactSpellingWins) {
    const std::string data = driveC + "/Games/Data/";
    tmp.write("prefix/drive_c/Games/Data/class.dat", "other");
    EXPECT_EQ(paths().FindFile(data, "class.dat"), data + "class.dat");
    EXPECT_EQ(paths().FindFile(data, "CLASS.DAT"), data + "CLASS.DAT");
    EXPECT_EQ(paths().FindFile(data, "Class.dat"), data + "CLASS.DAT"); // smallest spelling
}

TEST_F(HostPathsTest, FindFileMissesFoldersAndMissingFiles) {
    const std::string data = driveC + "/Games/Data/";
    fs::create_directory(driveC + "/Games/Data/Skills.dat");
    EXPECT_EQ(paths().FindFile(data, "SKILLS.DAT"), std::nullopt);
    EXPECT_EQ(paths().FindFile(data, "SPELLS.DAT"), std::nullopt);
    EXPECT_EQ(paths().FindFile(data, ""), std::nullopt);
    EXPECT_EQ(paths().FindFile(driveC + "/NoSuchFolder/", "CLASS.DAT"), std::nullopt);
}

TEST_F(HostPathsTest, FindHostFileJoinsBoth) {
    EXPECT_EQ(paths().FindHostFile("c:\\games\\DATA\\", "Class.Dat"),
              driveC + "/Games/Data/CLASS.DAT");
    EXPECT_EQ(paths().FindHostFile("D:\\", "CLASS.DAT"), std::nullopt);
    EXPECT_EQ(paths().FindHostFile(driveC + "/Games/Data/", "class.dat"),
              driveC + "/Games/Data/CLASS.DAT");
}

} // namespace
} // namespace zemrod
