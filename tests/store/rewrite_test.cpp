// Appending a class to CLASS.DAT and rebuilding it: the bytes, the messages, the permission bits
// and the backup.
#include "classfile/archive.h"
#include "classfile/check.h"
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/bytes.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"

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
        return AppendEntry(store, data, whichOne, total, endNeeded, files, feedback,
                           &classFilePath);
    }
    WriteStatus Append(int32_t whichOne, int16_t total, bool endNeeded) {
        return Append(whichOne, total, endNeeded, SystemFiles());
    }
    WriteStatus Rebuild(FileLayer& files) {
        return store.Rebuild(data, files, feedback, &classFilePath);
    }
    WriteStatus Rebuild() { return Rebuild(SystemFiles()); }

    // A file of the first n classes of the catalogue, as the rebuild writes it.
    std::string FileOf(size_t n) {
        return ClassFileBytes({data.Classes.begin(), data.Classes.begin() + n});
    }

    GameFolder folder;
    Catalogue data;
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};
    std::string classFilePath;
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
    EXPECT_EQ(classFilePath, folder.dirText() + "CLASS.DAT");

    Catalogue loaded;
    EXPECT_FALSE(ParseCatalogue(folder.read(), loaded, nullptr, nullptr).damaged);
    EXPECT_EQ(loaded.Classes.size(), 6u);
    EXPECT_EQ(loaded.Classes[5].Name, "Class 6");
}

TEST_F(Rewrite, AppendPutsTheCountInTheHeaderAndTheTagOnlyBetweenRecords) {
    struct Case {
        const char* what;
        size_t zeroWords; // before the header; the loader skips them
        size_t records;   // in the file before the append
        bool endNeeded;
    };
    const Case cases[] = {
        {"after a record", 0, 1, true},
        {"to an archive that counts no classes", 0, 0, true},
        {"to an archive that counts no classes, no tag asked for", 0, 0, false},
        {"after leading zero words", 3, 1, true},
        {"after leading zero words, to an archive that counts no classes", 2, 0, true},
    };
    data.Classes = Classes(2);
    for (const Case& c : cases) {
        const std::string zeros(2 * c.zeroWords, '\0');
        folder.write(zeros + FileOf(c.records));
        feedback.events.clear();
        const auto total = static_cast<int16_t>(c.records + 1);
        // A store of its own: the file it would have seen is the one of the case before.
        ClassStore caseStore(*folder.env, At(kChristmas));

        ASSERT_EQ(AppendEntry(caseStore, data, total, total, c.endNeeded, SystemFiles(), feedback),
                  WriteStatus::Written)
            << c.what;

        // The old bytes with the count raised where the header has it, then the tag only when a
        // record stands before the new one: the file a rebuild writes, after the same zeros.
        EXPECT_TRUE(SameBytes(folder.read(), zeros + FileOf(c.records + 1))) << c.what;
        EXPECT_THAT(feedback.Messages(), IsEmpty()) << c.what;
        Catalogue loaded;
        const LoadReport report = ParseCatalogue(folder.read(), loaded, nullptr, nullptr);
        EXPECT_FALSE(report.damaged) << c.what << ": " << report.reason;
        EXPECT_EQ(loaded.Classes.size(), c.records + 1) << c.what;
    }
}

std::string Rewritten(const std::string& why, const std::string& backup) {
    return "CLASS.DAT did not hold exactly the classes that were loaded from it (" + why +
           "), so it was written anew from the classes in the editor. The file as it was is "
           "kept in " +
           backup + ".";
}

TEST_F(Rewrite, AppendToAFileThatIsNotTheArchiveLoadedWritesTheCatalogueAnew) {
    struct Case {
        const char* what;
        std::string old;
        std::string why; // the start of the reason shown
    };
    data.Classes = Classes(3);
    const std::string two = FileOf(2);
    const Case cases[] = {
        {"cut short", two.substr(0, two.size() - 100), "record 2, byte offset "},
        {"one class more", FileOf(3), "it holds 3 classes, the editor expected 2 classes"},
        {"one class less", FileOf(1), "it holds 1 class, the editor expected 2 classes"},
        {"ending in a class tag", two + Bytes().i16(0x8001).str(), "record 3, byte offset "},
        {"trailing bytes", two + "xy", "record 2, byte offset "},
        {"shorter than the count word", "\x07", "header, byte offset 0: "},
        {"no archive", "old bytes", "header, byte offset 2: "},
    };
    for (const Case& c : cases) {
        GameFolder here;
        Catalogue catalogue;
        catalogue.Classes = data.Classes;
        RecordingFeedback shown;
        ClassStore hereStore(*here.env, At(kChristmas));
        here.write(c.old);

        ASSERT_EQ(AppendEntry(hereStore, catalogue, 3, 3, true, SystemFiles(), shown),
                  WriteStatus::Written)
            << c.what;

        EXPECT_TRUE(SameBytes(here.read(), FileOf(3))) << c.what;
        const std::string backup = here.path("CLASS.DAT.20261224-101500.bak");
        EXPECT_TRUE(SameBytes(here.read("CLASS.DAT.20261224-101500.bak"), c.old)) << c.what;
        ASSERT_EQ(shown.Messages().size(), 1u) << c.what;
        const std::string message = shown.Messages()[0];
        EXPECT_THAT(message, HasSubstr("(" + c.why)) << c.what;
        const std::optional<std::string> fault = CheckArchive(c.old);
        EXPECT_EQ(message, Rewritten(fault ? *fault : c.why, backup)) << c.what;
    }
}

TEST_F(Rewrite, AddingToAFileThatLoadedAsDamagedKeepsEveryClass) {
    data.Classes = Classes(25);
    const std::string whole = FileOf(25);
    const std::string damaged = whole.substr(0, whole.size() - 100);
    folder.write(damaged);
    ASSERT_TRUE(store.Load(data, SystemFiles(), feedback, &classFilePath));
    ASSERT_EQ(data.Classes.size(), 24u);
    data.Classes.push_back(NumberedRecord(777, "Newcomer"));
    feedback.events.clear();

    ASSERT_EQ(Append(25, 25, true), WriteStatus::Written);

    EXPECT_TRUE(SameBytes(folder.read(), ClassFileBytes(data.Classes)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), damaged));
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_EQ(feedback.Messages()[0],
              Rewritten(*CheckArchive(damaged), folder.path("CLASS.DAT.20261224-101500.bak")));
    Catalogue loaded;
    const LoadReport report = ParseCatalogue(folder.read(), loaded, nullptr, nullptr);
    EXPECT_FALSE(report.damaged) << report.reason;
    ASSERT_EQ(loaded.Classes.size(), 25u);
    EXPECT_EQ(loaded.Classes[23].Name, "Class 24");
    EXPECT_EQ(loaded.Classes[24].Name, "Newcomer");
}

TEST_F(Rewrite, AFileChangedSinceTheRunsBackupIsBackedUpAgainAndWrittenAnewOnlyWhenAccepted) {
    data.Classes = Classes(3);
    folder.write(FileOf(1));
    ASSERT_EQ(Append(2, 2, true), WriteStatus::Written); // the run's backup, of FileOf(1)
    const std::string elsewhere = "written by another program";
    folder.write(elsewhere);
    feedback.events.clear();

    ASSERT_EQ(Append(3, 3, true), WriteStatus::ChangedOnDisk);
    EXPECT_TRUE(SameBytes(folder.read(), elsewhere));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-2.bak"), elsewhere));
    store.AcceptChange();
    feedback.events.clear();

    ASSERT_EQ(Append(3, 3, true), WriteStatus::Written);

    EXPECT_TRUE(SameBytes(folder.read(), FileOf(3)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), FileOf(1)));
    // The backup made when the change was found keeps their bytes; no third copy. The user was
    // told of it when asked, so writing anew is not told again.
    EXPECT_EQ(folder.files().size(), 3u);
    EXPECT_EQ(store.LastChange().backupPath, folder.path("CLASS.DAT.20261224-101500-2.bak"));
    EXPECT_THAT(feedback.Messages(), IsEmpty());
}

TEST_F(Rewrite, WritingAnewIsRefusedWhenAnotherClassCannotBeWritten) {
    data.Classes = Classes(3);
    data.Classes[0].Name = std::string(255, 'n');
    const std::string old = "old bytes";
    folder.write(old);

    EXPECT_EQ(Append(3, 3, true), WriteStatus::Refused);

    EXPECT_TRUE(SameBytes(folder.read(), old));
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT"));
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("entry 1 of the catalogue"));
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("CLASS.DAT was not changed"));
}

TEST_F(Rewrite, ClassWithANegativeCountIsRebuiltAndAppendedTo) {
    data.Classes = Classes(3);
    data.Classes[0].Skills.clear();
    data.Classes[0].ClassSkills = -1;
    const std::vector<ClassRecord> all = data.Classes;
    data.Classes.pop_back();
    folder.write("old bytes");

    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read(), FileOf(2)));

    data.Classes = all;
    ASSERT_EQ(Append(3, 3, true), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read(), FileOf(3)));
    EXPECT_THAT(feedback.Messages(), IsEmpty());
    Catalogue loaded;
    EXPECT_FALSE(ParseCatalogue(folder.read(), loaded, nullptr, nullptr).damaged);
    ASSERT_EQ(loaded.Classes.size(), 3u);
    EXPECT_EQ(loaded.Classes[0].ClassSkills, -1);
    EXPECT_THAT(loaded.Classes[0].Skills, IsEmpty());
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

    Catalogue loaded;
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
    Catalogue loaded;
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

    ASSERT_EQ(Append(2, 2, true), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("Class.Dat"), FileOf(2)));
    data.Classes.erase(data.Classes.begin());
    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("Class.Dat"), FileOf(1)));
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
            ClassStore caseStore(*folder.env, At(kChristmas));
            ASSERT_EQ(rebuild ? caseStore.Rebuild(data, SystemFiles(), feedback)
                              : AppendEntry(caseStore, data, 2, 2, true, SystemFiles(), feedback),
                      WriteStatus::Written);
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
        EXPECT_EQ(classFilePath, c.stored + "CLASS.DAT");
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
    Catalogue nextRun;
    nextRun.Classes = Classes(1);
    ClassStore nextRunStore(*folder.env, At(kChristmas));
    ASSERT_EQ(nextRunStore.Rebuild(nextRun, SystemFiles(), feedback), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-3.bak"), FileOf(1)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-4.bak"), FileOf(2)));
    EXPECT_EQ(folder.files().size(), 5u);
}

TEST_F(Rewrite, BackupNameFollowsTheLocalTime) {
    data.Classes = Classes(1);
    folder.write(FileOf(1));
    ClassStore laterStore(*folder.env, At(FixedTime(2031, 1, 2, 3, 4, 5)));
    ASSERT_EQ(laterStore.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
    EXPECT_TRUE(folder.exists("CLASS.DAT.20310102-030405.bak"));
}

TEST_F(Rewrite, EachClassFileIsBackedUpOnceForItself) {
    data.Classes = Classes(2);
    folder.write(FileOf(1));
    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    std::filesystem::create_directories(folder.tmp.path() / "other");
    folder.tmp.write("other/CLASS.DAT", FileOf(2));
    folder.PointTo(folder.tmp.file("other") + "/");
    // Writes go where the store last loaded or wrote, until it loads the other file.
    Catalogue other;
    ASSERT_TRUE(store.Load(other, SystemFiles(), feedback));
    ASSERT_EQ(Rebuild(), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.tmp.read("other/CLASS.DAT.20261224-101500.bak"), FileOf(2)));
    EXPECT_EQ(store.BackedUp().size(), 2u);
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
                                          ": cannot create a temporary file beside it (injected "
                                          "failure). CLASS.DAT was not changed.");
    EXPECT_THAT(store.BackedUp(), IsEmpty());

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

TEST_F(Rewrite, BackupHasThePermissionBitsOfTheFileAndIsWritable) {
    struct Case {
        unsigned file, backup;
    };
#ifdef _WIN32
    // Only the read-only attribute stands for permission bits there.
    const Case cases[] = {{0444, 0666}, {0666, 0666}};
#else
    // Whatever the umask, one of these differs from a new file's bits.
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644},
                          {0664, 0664}, {0400, 0600}, {0444, 0644}};
#endif
    for (const auto [mode, expected] : cases) {
        for (bool rebuild : {false, true}) {
            GameFolder here;
            Catalogue catalogue;
            catalogue.Classes = Classes(2);
            RecordingFeedback shown;
            ClassStore hereStore(*here.env, At(kChristmas));
            here.write(ClassFileBytes({catalogue.Classes[0]}));
            here.chmod(mode);

            const WriteStatus status =
                rebuild ? hereStore.Rebuild(catalogue, SystemFiles(), shown)
                        : AppendEntry(hereStore, catalogue, 2, 2, true, SystemFiles(), shown);
            ASSERT_EQ(status, WriteStatus::Written) << std::oct << mode;
            EXPECT_EQ(here.mode("CLASS.DAT.20261224-101500.bak"), expected)
                << std::oct << mode << " rebuild " << rebuild;
            EXPECT_TRUE(SameBytes(here.read("CLASS.DAT.20261224-101500.bak"),
                                  ClassFileBytes({catalogue.Classes[0]})));
        }
    }
}

TEST_F(Rewrite, DamageFoundOnALaterLoadIsBackedUpBeforeTheNextChange) {
    data.Classes = Classes(2);
    folder.write(FileOf(1));
    ASSERT_EQ(Rebuild(), WriteStatus::Written); // the run's backup, of FileOf(1)
    const std::string damaged = FileOf(2).substr(0, FileOf(2).size() - 10);
    folder.write(damaged);
    ASSERT_TRUE(store.Load(data, SystemFiles(), feedback, &classFilePath));
    ASSERT_EQ(data.Classes.size(), 1u);

    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    EXPECT_TRUE(SameBytes(folder.read(), FileOf(1)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), FileOf(1)));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500-2.bak"), damaged));
}

#ifndef _WIN32
// A modder's CLASS.DAT that links to a file elsewhere stays a link; the file it names changes.
TEST_F(Rewrite, ALinkedClassFileStaysLinked) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Makes game/CLASS.DAT a link, in `folder`, to real/CLASS.DAT.
        void (*link)(GameFolder&);
    };
    const Case cases[] = {
        {"relative link",
         [](GameFolder& f) {
             fs::create_symlink("../real/CLASS.DAT", f.path());
         }},
        {"absolute link",
         [](GameFolder& f) {
             fs::create_symlink(f.tmp.path() / "real" / "CLASS.DAT", f.path());
         }},
        {"link to a link",
         [](GameFolder& f) {
             fs::create_symlink("CLASS.DAT", f.tmp.path() / "real" / "hop.dat");
             fs::create_symlink("../real/hop.dat", f.path());
         }},
    };
    for (const Case& c : cases) {
        GameFolder here;
        Catalogue catalogue;
        catalogue.Classes = Classes(2);
        RecordingFeedback shown;
        ClassStore hereStore(*here.env, At(kChristmas));
        fs::create_directories(here.tmp.path() / "real");
        here.tmp.write("real/CLASS.DAT", ClassFileBytes({catalogue.Classes[0]}));
        fs::permissions(here.tmp.path() / "real" / "CLASS.DAT", fs::perms(0640));
        c.link(here);
        const fs::path target = here.tmp.path() / "real" / "CLASS.DAT";

        ASSERT_EQ(AppendEntry(hereStore, catalogue, 2, 2, true, SystemFiles(), shown),
                  WriteStatus::Written)
            << c.what;
        EXPECT_TRUE(fs::is_symlink(here.path())) << c.what;
        EXPECT_TRUE(SameBytes(here.tmp.read("real/CLASS.DAT"), ClassFileBytes(catalogue.Classes)))
            << c.what;
        EXPECT_EQ(static_cast<unsigned>(fs::status(target).permissions()) & 0777u, 0640u) << c.what;
        // The backup stands beside the link's name, as a file of its own.
        EXPECT_TRUE(
            fs::is_regular_file(fs::symlink_status(here.path("CLASS.DAT.20261224-101500.bak"))))
            << c.what;
        EXPECT_TRUE(SameBytes(here.read("CLASS.DAT.20261224-101500.bak"),
                              ClassFileBytes({catalogue.Classes[0]})))
            << c.what;

        catalogue.Classes[0].Name = "Renamed";
        ASSERT_EQ(hereStore.Rebuild(catalogue, SystemFiles(), shown), WriteStatus::Written)
            << c.what;
        EXPECT_TRUE(fs::is_symlink(here.path())) << c.what;
        EXPECT_TRUE(SameBytes(here.tmp.read("real/CLASS.DAT"), ClassFileBytes(catalogue.Classes)))
            << c.what;
        EXPECT_THAT(shown.Messages(), IsEmpty()) << c.what;
        // No temporary file is left in either folder.
        EXPECT_THAT(here.files(), ElementsAre("CLASS.DAT", "CLASS.DAT.20261224-101500.bak"))
            << c.what;
        size_t inReal = 0;
        for (const auto& entry : fs::directory_iterator(here.tmp.path() / "real"))
            inReal += entry.path().filename() != "hop.dat";
        EXPECT_EQ(inReal, 1u) << c.what;
    }
}

TEST_F(Rewrite, ARebuildThroughALinkToNoFileCreatesTheFileItNames) {
    namespace fs = std::filesystem;
    data.Classes = Classes(1);
    fs::create_directories(folder.tmp.path() / "real");
    fs::create_symlink("../real/CLASS.DAT", folder.path());

    ASSERT_EQ(Rebuild(), WriteStatus::Written);

    EXPECT_TRUE(fs::is_symlink(folder.path()));
    EXPECT_TRUE(SameBytes(folder.tmp.read("real/CLASS.DAT"), FileOf(1)));
}
#endif

} // namespace
} // namespace zemrod::test
