// The safe replacement of CLASS.DAT with the Windows file layer: the attributes the rewrite
// prescribes, and a file that another program holds open.
// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/files.h"
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/support/plain/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace zemrod::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end()); // the test paths are ASCII
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), attributes));
    ASSERT_EQ(Attributes(path), attributes);
}

std::vector<ClassRecord> Classes(int n) {
    std::vector<ClassRecord> classes;
    for (int i = 0; i < n; ++i)
        classes.push_back(NumberedRecord(100 + 10000 * i, "Class " + std::to_string(i + 1)));
    return classes;
}

BackupClock Clock() {
    return [] {
        return FixedTime(2026, 12, 24, 10, 15, 0);
    };
}

const char* const kBackup = "CLASS.DAT.20261224-101500.bak";

// The two changes, each with the bytes CLASS.DAT holds before and the bytes it should hold after.
struct Change {
    const char* name;
    std::function<WriteStatus(Catalogue&, ClassStore&, Feedback&)> run;
    std::string before;
    std::string after;
};

void PrintTo(const Change& change, std::ostream* os) {
    *os << change.name;
}

std::vector<Change> Changes() {
    const std::vector<ClassRecord> classes = Classes(3);
    std::string appended = ClassFileBytes({classes[0], classes[1]});
    appended[0] = 3;
    appended += std::string("\x01\x80", 2) + RecordBytes(classes[2]);
    return {
        {"append",
         [](Catalogue& data, ClassStore& store, Feedback& feedback) {
             return AppendEntry(store, data, 3, 3, true, SystemFiles(), feedback);
         },
         ClassFileBytes({classes[0], classes[1]}), appended},
        {"rebuild",
         [](Catalogue& data, ClassStore& store, Feedback& feedback) {
             return store.Rebuild(data, SystemFiles(), feedback);
         },
         ClassFileBytes({classes[2]}), ClassFileBytes(classes)},
    };
}

class Replacement : public testing::TestWithParam<Change> {
protected:
    Replacement() { data.Classes = Classes(3); }

    std::set<std::string> TempFiles() const {
        std::set<std::string> temps;
        for (const std::string& name : folder.files())
            if (name.find(".tmp") != std::string::npos)
                temps.insert(name);
        return temps;
    }

    GameFolder folder;
    ClassStore store{*folder.env, Clock()};
    Catalogue data;
    RecordingFeedback feedback;
};

TEST_P(Replacement, ProtectedFileEndsArchiveOnlyWithTheNewBytes) {
    folder.write(GetParam().before);
    SetAttributes(folder.path(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);

    ASSERT_EQ(GetParam().run(data, store, feedback), WriteStatus::Written)
        << testing::PrintToString(feedback.Messages());
    EXPECT_TRUE(SameBytes(folder.read(), GetParam().after));
    EXPECT_EQ(Attributes(folder.path()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_THAT(feedback.Messages(), IsEmpty());
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT", kBackup));
    EXPECT_TRUE(SameBytes(folder.read(kBackup), GetParam().before));
}

// Share rights of another program's open handle on CLASS.DAT; none lets the file be replaced.
struct Holder {
    const char* label;
    DWORD share;
};

const Holder kHolders[] = {
    {"shares nothing", 0},
    {"shares reading", FILE_SHARE_READ},
    {"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
};

TEST_P(Replacement, FileHeldOpenElsewhereIsNamedAndKeepsItsBytes) {
    for (const Holder& holder : kHolders) {
        SCOPED_TRACE(holder.label);
        Catalogue run;
        run.Classes = data.Classes;
        ClassStore runStore(*folder.env, Clock());
        RecordingFeedback shown;
        folder.write(GetParam().before);
        SetAttributes(folder.path(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
        const HANDLE other = CreateFileW(Wide(folder.path()).c_str(), GENERIC_READ, holder.share,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);

        const WriteStatus status = GetParam().run(run, runStore, shown);
        CloseHandle(other);

        EXPECT_EQ(status, WriteStatus::Failed);
        ASSERT_EQ(shown.Messages().size(), 1u);
        EXPECT_THAT(shown.Messages()[0], AllOf(HasSubstr(folder.path() + ": "),
                                               HasSubstr("the file is in use by another program"),
                                               HasSubstr("CLASS.DAT was not changed")));
        EXPECT_TRUE(SameBytes(folder.read(), GetParam().before));
        // Given back after the failed replacement.
        EXPECT_EQ(Attributes(folder.path()),
                  static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
        EXPECT_THAT(TempFiles(), IsEmpty());

        // Once the other program lets go, the same change goes through.
        ASSERT_EQ(GetParam().run(run, runStore, shown), WriteStatus::Written)
            << testing::PrintToString(shown.Messages());
        EXPECT_TRUE(SameBytes(folder.read(), GetParam().after));
        SetAttributes(folder.path(), FILE_ATTRIBUTE_ARCHIVE);
        std::filesystem::remove(folder.path(kBackup));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, Replacement, testing::ValuesIn(Changes()),
                         [](const auto& info) { return std::string(info.param.name); });

class FileLayerTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return tmp.file(name); }
    TempDir tmp;
};

TEST_F(FileLayerTest, ReplaceFileSwapsTheWholeContent) {
    tmp.write("CLASS.DAT", "old bytes, longer than the new ones");
    ASSERT_TRUE(ReplaceFile(SystemFiles(), Path("CLASS.DAT"), "new", true, 0666));
    EXPECT_EQ(tmp.read("CLASS.DAT"), "new");
    EXPECT_EQ(Attributes(Path("CLASS.DAT")), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("CLASS.DAT"));
}

TEST_F(FileLayerTest, ModesMapOntoTheReadOnlyAttribute) {
    tmp.write("a.dat", "a");
    FileLayer& files = SystemFiles();
    unsigned mode = 0;
    ASSERT_TRUE(files.GetMode(Path("a.dat"), mode));
    EXPECT_EQ(mode, 0666u);
    ASSERT_TRUE(files.SetMode(Path("a.dat"), 0444));
    EXPECT_EQ(Attributes(Path("a.dat")),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(files.GetMode(Path("a.dat"), mode));
    EXPECT_EQ(mode, 0444u);
    ASSERT_TRUE(files.SetMode(Path("a.dat"), 0644));
    EXPECT_EQ(Attributes(Path("a.dat")), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    const FileResult missing = files.GetMode(Path("missing.dat"), mode);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
}

TEST_F(FileLayerTest, CreateNewNeverOverwrites) {
    tmp.write("taken.dat", "keep");
    FileLayer& files = SystemFiles();
    FileHandle handle = -1;
    const FileResult taken = files.CreateNew(Path("taken.dat"), handle);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(taken.exists);
    EXPECT_EQ(tmp.read("taken.dat"), "keep");

    ASSERT_TRUE(files.CreateNew(Path("new.dat"), handle));
    ASSERT_TRUE(files.Write(handle, std::string("ab\0\r\ncd", 7)));
    ASSERT_TRUE(files.Flush(handle));
    ASSERT_TRUE(files.Close(handle));
    // Binary: no line ends are translated.
    EXPECT_EQ(tmp.read("new.dat"), std::string("ab\0\r\ncd", 7));
}

TEST_F(FileLayerTest, QueriesTellFilesFromFolders) {
    FileLayer& files = SystemFiles();
    std::filesystem::create_directories(tmp.path() / "folder" / "inner");
    EXPECT_TRUE(files.IsDirectory(Path("folder")));
    EXPECT_FALSE(files.IsFile(Path("folder")));
    EXPECT_FALSE(files.HasAnyFile(Path("folder")));
    tmp.write("folder/x.dat", "x");
    EXPECT_TRUE(files.HasAnyFile(Path("folder")));
    EXPECT_TRUE(files.HasAnyFile(Path("folder") + "\\"));
    EXPECT_TRUE(files.IsFile(Path("folder/x.dat")));
    EXPECT_FALSE(files.IsDirectory(Path("folder/x.dat")));
    EXPECT_FALSE(files.HasAnyFile(Path("nowhere")));
}

TEST_F(FileLayerTest, FailuresGiveTheSystemsReasonWithItsNumber) {
    FileLayer& files = SystemFiles();
    std::string bytes;
    const FileResult missing = files.ReadAll(Path("missing.dat"), bytes);
    EXPECT_TRUE(missing.notFound);
    EXPECT_THAT(missing.reason, HasSubstr("(Windows error 2)"));
    FileHandle handle = -1;
    const FileResult noFolder = files.CreateNew(Path("no/such/folder/x.dat"), handle);
    EXPECT_TRUE(noFolder.notFound);
    EXPECT_THAT(noFolder.reason, HasSubstr("(Windows error 3)"));
}

TEST(DirectoryOf, TakesEitherSeparatorAndTheDrive) {
    EXPECT_EQ(DirectoryOf("C:\\Games\\Data\\CLASS.DAT"), "C:\\Games\\Data\\");
    EXPECT_EQ(DirectoryOf("C:/Games/CLASS.DAT"), "C:/Games/");
    EXPECT_EQ(DirectoryOf("C:CLASS.DAT"), "C:");
    EXPECT_EQ(DirectoryOf("CLASS.DAT"), "./");
}

} // namespace
} // namespace zemrod::test

#endif
