// Loading CLASS.DAT from the folder the host's registry value names, with the Win32 registry.
// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/registry.h"
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/support/plain/tempdir.h"
#include "tests/support/plain/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zemrod::test {
namespace {

using ::testing::IsEmpty;

// The whole way: no settings file, so UseRegister is 1 and the registry names the folder.
TEST(RegistryLoad, LoaderFindsClassDatThroughTheHostsValue) {
    RegistrySandbox registry;
    TempDir tmp;
    std::filesystem::create_directories(tmp.path() / "settings");
    std::filesystem::create_directories(tmp.path() / "Game Data");
    const std::string dir = tmp.file("Game Data") + "\\";
    registry.Set(kHostKeyPath, kHostValueName, REG_SZ, dir.c_str(), dir.size() + 1);
    tmp.write("Game Data/class.dat", ClassFileBytes({NumberedRecord(7, "Druid")}));

    Environment env(Locations{tmp.file("settings") + "\\", ""});
    ClassStore store(env);
    Catalogue data;
    std::string classFilePath;
    RecordingFeedback feedback;
    ASSERT_TRUE(store.Load(data, SystemFiles(), feedback, &classFilePath));
    ASSERT_EQ(data.Classes.size(), 1u);
    EXPECT_EQ(data.Classes[0].Name, "Druid");
    EXPECT_EQ(classFilePath, dir + "CLASS.DAT");
    EXPECT_THAT(feedback.Messages(), IsEmpty());
    EXPECT_EQ(env.settings.GetIniValue("Zemrod", "Setup", "UseRegister", "?"), "1");
}

} // namespace
} // namespace zemrod::test

#endif
