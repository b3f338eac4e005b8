#include "host/locations.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zemrod {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class LocationsTest : public testing::Test {
protected:
    Locations For(const std::string& exe) const {
        return Locations::ForProgram(exe, [this](const std::string& name) {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }

    TempDir tmp;
    std::map<std::string, std::string> env{{"HOME", "/home/player"}};
};

TEST(RunningProgram, IsThisTestProgram) {
#ifdef _WIN32
    const char* const kName = "test_host.exe";
#else
    const char* const kName = "test_host";
#endif
    const fs::path exe = RunningExecutablePath();
    EXPECT_EQ(exe.filename().string(), kName);
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_TRUE(fs::exists(exe));
}

TEST_F(LocationsTest, WritableProgramFolderKeepsTheSettings) {
    const Locations where = For(tmp.file("zemrod"));
    EXPECT_EQ(where.settingsDir, tmp.dirText());
}

// Windows keeps the settings beside the program whatever the environment says, and has no Wine
// prefix (the Windows suite tests that side).
#ifndef _WIN32
TEST_F(LocationsTest, ProgramFolderThatCannotHoldTheFileFallsBackToTheConfigFolder) {
    // A folder that does not exist cannot be written, whoever runs the test.
    const std::string exe = tmp.file("missing/bin/zemrod");
    EXPECT_EQ(For(exe).settingsDir, "/home/player/.config/zemrod/");
    env["XDG_CONFIG_HOME"] = "/cfg/";
    EXPECT_EQ(For(exe).settingsDir, "/cfg/zemrod/");
    env["XDG_CONFIG_HOME"] = "/cfg";
    EXPECT_EQ(For(exe).settingsDir, "/cfg/zemrod/");
    env["XDG_CONFIG_HOME"] = "relative/cfg"; // invalid by definition: ignored
    EXPECT_EQ(For(exe).settingsDir, "/home/player/.config/zemrod/");
    env["XDG_CONFIG_HOME"] = "";
    EXPECT_EQ(For(exe).settingsDir, "/home/player/.config/zemrod/");
}

TEST_F(LocationsTest, ExistingFileBesideAReadOnlyProgramWins) {
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    fs::create_directory(tmp.path() / "bin");
    tmp.write("bin/zemrod.ini", "[Setup]\r\n");
    fs::permissions(tmp.path() / "bin", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(For(tmp.file("bin/zemrod")).settingsDir, tmp.dirText() + "bin/");
    fs::permissions(tmp.path() / "bin", fs::perms::owner_all);
    fs::remove(tmp.path() / "bin/zemrod.ini");
    fs::permissions(tmp.path() / "bin", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(For(tmp.file("bin/zemrod")).settingsDir, "/home/player/.config/zemrod/");
}

TEST_F(LocationsTest, InstalledProgramKeepsItsSettingsInTheConfigFolder) {
    // Even the superuser, who could write there, leaves the system's folders alone.
    for (const char* exe :
         {"/usr/bin/zemrod", "/usr/local/bin/zemrod", "/usr/games/zemrod", "/bin/zemrod"}) {
        if (fs::exists(fs::path(exe).parent_path() / "Zemrod.INI"))
            GTEST_SKIP() << "this machine has a Zemrod.INI beside " << exe;
        EXPECT_EQ(For(exe).settingsDir, "/home/player/.config/zemrod/") << exe;
    }
}

TEST_F(LocationsTest, WinePrefixComesFromTheEnvironmentOrHome) {
    EXPECT_EQ(For(tmp.file("zemrod")).winePrefix, "/home/player/.wine");
    env["WINEPREFIX"] = "/games/prefix";
    EXPECT_EQ(For(tmp.file("zemrod")).winePrefix, "/games/prefix");
}
#endif

} // namespace
} // namespace zemrod
