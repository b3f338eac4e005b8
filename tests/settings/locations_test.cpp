#include "app/locations.h"

#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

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

TEST_F(LocationsTest, WritableProgramFolderKeepsTheSettings) {
    const Locations where = For(tmp.file("zemrod"));
    EXPECT_EQ(where.settingsDir, tmp.dirText());
}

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

TEST_F(LocationsTest, WinePrefixComesFromTheEnvironmentOrHome) {
    EXPECT_EQ(For(tmp.file("zemrod")).winePrefix, "/home/player/.wine");
    env["WINEPREFIX"] = "/games/prefix";
    EXPECT_EQ(For(tmp.file("zemrod")).winePrefix, "/games/prefix");
}

} // namespace
} // namespace zemrod
