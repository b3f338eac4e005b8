// Appending a class to CLASS.DAT and rebuilding it: the bytes, the messages, the permission bits
// and the backup.
#include "classfile/archive.h"
#include "classfile/rewrite.h"
#include "tests/support/plain/bytes.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/writer/fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const char* const kNoSetupDirectory =
    "Class.Dat file does not exist in Setup directory\rPlease re-enter on setup screen";
const char* const kClassFileMissing =
    "Error locating CLASS.DAT file\rTry again later - Choose setup";

BackupClock At(std::tm time) {
    return [time] {
        return time;
    };
}
const std::tm kChristmas = FixedTime(2026, 12, 24, 10, 15, 0);

std::vector<ClassRecord> Classes(int n, int32_t base = 100) {
    std::vector<ClassRecord> classes;
    for (int i = 0; i < n; ++i)
        classes.push_back(NumberedRecord(base + 10000 * i, "Class " + std::to_string(i + 1)));
    return classes;
}

class Rewrite : public ::testing::Test {
protected:
    WriteStatus Append(int32_t whichOne, int16_t total, bool endNeeded, FileLayer& files) {
        return AppendClassFile(data, *folder.env, files, feedback, whichOne, total, endNeeded,
                               At(kChristmas));
    }
    WriteStatus Append(int32_t whichOne, int16_t total, bool endNeeded) {
        return Append(whichOne, total, endNeeded, SystemFiles());
    }
    WriteStatus Rebuild(FileLayer& files) {
        return RebuildClassFile(data, *folder.env, files, feedback, At(kChristmas));
    }
    WriteStatus Rebuild() { return Rebuild(SystemFiles()); }

    // A file of the first n classes of the catalogue, as the rebuild writes it.
    std::string FileOf(size_t n) {
        return ClassFileBytes({data.Classes.begin(), data.Classes.begin() + n});
    }

    GameFolder folder;
    ClassData data;
    RecordingFeedback feedback;
};

TEST_F(Rewrite, AddingToFiveClassesGivesCountSixOldBytesTagAndRecord) {
    data.Classes = Classes(6);
    const std::string old = FileOf(5);
    folder.write(old);

    ASSERT_EQ(Append(6, 6, true), WriteStatus::Written);

    std::string expected = old;
    expected[0] = 6;
    expected += Bytes().i16(0x8001).str() + RecordBytes(data.Classes[5]);
    EXPECT_TRUE(SameBytes(folder.read(), expected));
    EXPECT_THAT(feedback.Messages(), IsEmpty());
    EXPECT_EQ(data.ClassFilePath, folder.dirText() + "CLASS.DAT");
    // The working record now holds a copy of the class written.
    ASSERT_TRUE(data.WorkingClass);
    EXPECT_EQ(static_cast<const ClassRecord&>(*data.WorkingClass), data.Classes[5]);

    ClassData loaded;
    EXPECT_FALSE(ParseCatalogue(folder.read(), loaded, nullptr, nullptr).damaged);
    EXPECT_EQ(loaded.Classes.size(), 6u);
    EXPECT_EQ(loaded.Classes[5].Name, "Class 6");
}

TEST_F(Rewrite, AppendWritesTheTagOnlyWhenNeededAndMissing) {
    struct Case {
        const char* what;
        std::string oldTail;
        bool endNeeded;
        bool tagWritten;
    };
    const Case cases[] = {
        {"after a closing zero", Bytes().i16(0).str(), true, true},
        {"the file already ends with the tag", Bytes().i16(0x8001).str(), true, false},
        {"no tag asked for", Bytes().i16(0).str(), false, false},
    };
    data.Classes = Classes(1);
    const std::string record = RecordBytes(data.Classes[0]);
    for (const Case& c : cases) {
        const std::string old = ArchiveHeader(0) + "xx" + c.oldTail;
        folder.write(old);
        ASSERT_EQ(Append(1, 2, c.endNeeded), WriteStatus::Written) << c.what;
        std::string expected = old;
        expected[0] = 2;
        expected += (c.tagWritten ? Bytes().i16(0x8001).str() : "") + record;
        EXPECT_TRUE(SameBytes(folder.read(), expected)) << c.what;
    }
}

TEST_F(Rewrite, AppendToAFileShorterThanTheCountWord) {
    data.Classes = Classes(1);
    folder.write("\x07");
    ASSERT_EQ(Append(1, 1, false), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read(), Bytes().i16(1).str() + RecordBytes(data.Classes[0])));
}

TEST_F(Rewrite, RebuildOfThreeClasses) {
    data.Classes = Classes(3);
    folder.write("old bytes");

    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    const std::string expected = Bytes()
                                     .i16(3)
                                     .i16(0xFFFF)
                                     .i16(88)
                                     .i16(8)
                                     .raw("CClassOb")
                                     .raw(RecordBytes(data.Classes[0]))
                                     .i16(0x8001)
                                     .raw(RecordBytes(data.Classes[1]))
                                     .i16(0x8001)
                                     .raw(RecordBytes(data.Classes[2]))
                                     .str();
    EXPECT_TRUE(SameBytes(folder.read(), expected));
    ASSERT_TRUE(data.WorkingClass);
    EXPECT_EQ(static_cast<const ClassRecord&>(*data.WorkingClass), data.Classes[2]);

    ClassData loaded;
    EXPECT_FALSE(ParseCatalogue(folder.read(), loaded, nullptr, nullptr).damaged);
    ASSERT_EQ(loaded.Classes.size(), 3u);
    EXPECT_EQ(loaded.Classes[0].Name, "Class 1");
    EXPECT_EQ(loaded.Classes[2].Name, "Class 3");
}

TEST_F(Rewrite, RebuildOfAnEmptyCatalogueIsTheBareHeader) {
    data.Classes = Classes(2);
    folder.write(FileOf(2));
    data.Classes.clear();

    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    EXPECT_TRUE(
        SameBytes(folder.read(), Bytes().i16(0).i16(0xFFFF).i16(88).i16(8).raw("CClassOb").str()));
    ClassData loaded;
    loaded.Classes = Classes(1);
    const LoadReport report = ParseCatalogue(folder.read(), loaded, nullptr, nullptr);
    EXPECT_FALSE(report.damaged) << report.reason;
    EXPECT_THAT(loaded.Classes, IsEmpty());
}

TEST_F(Rewrite, RebuildCreatesTheFileWhenOnlyTheDirectoryIsLeft) {
    data.Classes = Classes(2);
    ASSERT_THAT(folder.files(), IsEmpty());

    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    EXPECT_TRUE(SameBytes(folder.read(), FileOf(2)));
    // Nothing existed before, so there is nothing to back up.
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));
}

TEST_F(Rewrite, ClassFileInOtherLetterCaseIsTheOneChanged) {
    data.Classes = Classes(2);
    folder.write(FileOf(1), "Class.Dat");

    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("Class.Dat"), FileOf(2)));
    ASSERT_EQ(Append(2, 2, true), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("Class.Dat"),
                          FileOf(2) + Bytes().i16(0x8001).str() + RecordBytes(data.Classes[1])));
#ifdef _WIN32
    // Windows opens either spelling; its listing shows the one on disk.
    EXPECT_EQ(folder.files().count("CLASS.DAT"), 0u);
    EXPECT_EQ(folder.files().count("Class.Dat"), 1u);
#else
    EXPECT_FALSE(folder.exists("CLASS.DAT"));
#endif
}

TEST_F(Rewrite, ChangesKeepThePermissionBitsAndMakeTheFileWritable) {
    struct Case {
        unsigned before, after;
    };
#ifdef _WIN32
    // Only the read-only attribute stands for permission bits there.
    const Case cases[] = {{0444, 0666}, {0666, 0666}};
#else
    const Case cases[] = {{0444, 0644}, {0400, 0600}, {0640, 0640}, {0604, 0604}, {0755, 0755}};
#endif
    data.Classes = Classes(2);
    for (const Case& c : cases) {
        for (bool rebuild : {false, true}) {
            folder.write(FileOf(1));
            folder.chmod(c.before);
            ASSERT_EQ(rebuild ? Rebuild() : Append(2, 2, true), WriteStatus::Written);
            EXPECT_EQ(folder.mode(), c.after) << std::oct << c.before << " rebuild " << rebuild;
            EXPECT_TRUE(SameBytes(folder.read(), FileOf(2)));
        }
    }
}

TEST_F(Rewrite, DirectoryMissingOrWithoutFiles) {
    data.Classes = Classes(1);
    struct Case {
        const char* what;
        std::string stored;
    };
    std::filesystem::create_directories(folder.tmp.path() / "empty" / "sub");
    const Case cases[] = {
        {"missing directory", folder.tmp.file("nowhere") + "/"},
        {"directory with a subdirectory only", folder.tmp.file("empty") + "/"},
    };
    for (const Case& c : cases) {
        folder.PointTo(c.stored);
        feedback.events.clear();
        EXPECT_EQ(Append(1, 1, true), WriteStatus::NoSetupDirectory) << c.what;
        EXPECT_THAT(feedback.Messages(), ElementsAre(kNoSetupDirectory)) << c.what;
        EXPECT_EQ(data.ClassFilePath, c.stored + "CLASS.DAT");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.tmp.file("nowhere")));
    EXPECT_FALSE(std::filesystem::exists(folder.tmp.file("empty/CLASS.DAT")));

    // The rebuild needs only the directory.
    folder.PointTo(folder.tmp.file("nowhere") + "/");
    feedback.events.clear();
    EXPECT_EQ(Rebuild(), WriteStatus::NoSetupDirectory);
    EXPECT_THAT(feedback.Messages(), ElementsAre(kNoSetupDirectory));
    folder.PointTo(folder.tmp.file("empty") + "/");
    EXPECT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.tmp.read("empty/CLASS.DAT"), FileOf(1)));
}

TEST_F(Rewrite, AppendWithoutClassFileInTheDirectory) {
    data.Classes = Classes(1);
    folder.write("notes", "README.TXT");
    EXPECT_EQ(Append(1, 1, true), WriteStatus::ClassFileMissing);
    EXPECT_THAT(feedback.Messages(), ElementsAre(kClassFileMissing));
    EXPECT_THAT(folder.files(), ElementsAre("README.TXT"));
}

TEST_F(Rewrite, RecordThatCannotBeWrittenIsRefusedBeforeTheDiskIsTouched) {
    data.Classes = Classes(3);
    const std::string old = FileOf(2);
    folder.write(old);
    data.Classes[2].Skills[1] = std::string(255, 'k');
    data.Classes[2].Name = "Hexer";

    EXPECT_EQ(Append(3, 3, true), WriteStatus::Refused);
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("\"Hexer\""));
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("Skills entry 2"));
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("CLASS.DAT was not changed"));

    feedback.events.clear();
    EXPECT_EQ(Rebuild(), WriteStatus::Refused);
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("entry 3"));
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("Skills entry 2"));

    // Not even the backup was made.
    EXPECT_TRUE(SameBytes(folder.read(), old));
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));
}

TEST_F(Rewrite, AppendOfAnEntryTheCatalogueDoesNotHaveIsRefused) {
    data.Classes = Classes(2);
    folder.write(FileOf(2));
    EXPECT_EQ(Append(3, 3, true), WriteStatus::Refused);
    EXPECT_TRUE(SameBytes(folder.read(), FileOf(2)));
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));
}

TEST_F(Rewrite, NameInTheMessageIsShownAsText) {
    data.Classes = Classes(1);
    data.Classes[0].Name = "Z\xE9lot"; // Windows-1252 e acute
    data.Classes[0].ClassAbrev = std::string(260, 'a');
    folder.write(FileOf(0));
    EXPECT_EQ(Rebuild(), WriteStatus::Refused);
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("\"Z\xC3\xA9lot\""));
}

// Backups
TEST_F(Rewrite, FirstChangeOfARunKeepsADatedBackup) {
    data.Classes = Classes(3);
    const std::string original = FileOf(1);
    folder.write(original);

    ASSERT_EQ(Append(2, 2, true), WriteStatus::Written);
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT", "CLASS.DAT.20261224-101500.bak"));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), original));

    // Later changes of the same run make no further backup.
    ASSERT_EQ(Append(3, 3, true), WriteStatus::Written);
    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT", "CLASS.DAT.20261224-101500.bak"));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), original));
    EXPECT_TRUE(SameBytes(folder.read(), FileOf(3)));
}

TEST_F(Rewrite, BackupNeverOverwritesAFile) {
    data.Classes = Classes(2);
    folder.write(FileOf(1));
    folder.write("someone else's", "CLASS.DAT.20261224-101500.bak");
    folder.write("and another", "CLASS.DAT.20261224-101500-2.bak");

    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), "someone else's"));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-2.bak"), "and another"));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-3.bak"), FileOf(1)));

    // A new run at the same second backs up again, beside the others.
    ClassData nextRun;
    nextRun.Classes = Classes(1);
    ASSERT_EQ(RebuildClassFile(nextRun, *folder.env, SystemFiles(), feedback, At(kChristmas)),
              WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-3.bak"), FileOf(1)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-4.bak"), FileOf(2)));
    EXPECT_EQ(folder.files().size(), 5u);
}

TEST_F(Rewrite, BackupNameFollowsTheLocalTime) {
    data.Classes = Classes(1);
    folder.write(FileOf(1));
    ASSERT_EQ(RebuildClassFile(data, *folder.env, SystemFiles(), feedback,
                               At(FixedTime(2031, 1, 2, 3, 4, 5))),
              WriteStatus::Written);
    EXPECT_TRUE(folder.exists("CLASS.DAT.20310102-030405.bak"));
}

TEST_F(Rewrite, EachClassFileIsBackedUpOnceForItself) {
    data.Classes = Classes(2);
    folder.write(FileOf(1));
    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    std::filesystem::create_directories(folder.tmp.path() / "other");
    folder.tmp.write("other/CLASS.DAT", FileOf(2));
    folder.PointTo(folder.tmp.file("other") + "/");
    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.tmp.read("other/CLASS.DAT.20261224-101500.bak"), FileOf(2)));
    EXPECT_EQ(data.BackedUp.size(), 2u);
}

TEST_F(Rewrite, NoChangeWithoutABackup) {
    data.Classes = Classes(2);
    const std::string old = FileOf(1);
    folder.write(old);
    FaultyFileLayer files;
    files.FailOn("CreateNew"); // the backup file

    EXPECT_EQ(Rebuild(files), WriteStatus::Failed);

    EXPECT_TRUE(SameBytes(folder.read(), old));
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_EQ(feedback.Messages()[0], "Could not back up " + folder.path() + " to " +
                                          folder.path("CLASS.DAT.20261224-101500.bak") +
                                          ": injected failure. CLASS.DAT was not changed.");
    EXPECT_THAT(data.BackedUp, IsEmpty());

    // A backup that breaks off half-way is not left behind either.
    FaultyFileLayer halfway;
    halfway.FailOn("Write");
    EXPECT_EQ(Append(2, 2, true, halfway), WriteStatus::Failed);
    EXPECT_TRUE(SameBytes(folder.read(), old));
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));

    // The next attempt, once the disk works again, backs up and writes.
    EXPECT_EQ(Append(2, 2, true), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), old));
}

} // namespace
} // namespace zemrod::test
