// What a write leaves beside CLASS.DAT: a dead writer's temporary files are removed and
// counted, the dated backups are kept to their number, a backup cut off by a crash never
// stands under a backup's name, and a file that is not a regular one is refused at the load.
#include "classfile/classfilebytes.h"
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const std::tm kChristmas = FixedTime(2026, 12, 24, 10, 15, 0);
constexpr long kNoSuchProcess = 2147483644;

std::vector<ClassRecord> Classes(int n) {
    std::vector<ClassRecord> classes;
    for (int i = 0; i < n; ++i)
        classes.push_back(NumberedRecord(100 + 10000 * i, "Class " + std::to_string(i + 1)));
    return classes;
}

std::string DeadMark() {
    const std::string mark = SystemFiles().WriterMark();
    return MakeWriterMark(std::stoul(mark.substr(0, 8), nullptr, 16), kNoSuchProcess);
}

TEST(Litter, EveryKindOfWriteRemovesADeadWritersLeftoversAndSaysHowMany) {
    for (bool rebuild : {false, true}) {
        GameFolder folder;
        Catalogue data;
        RecordingFeedback feedback;
        ClassStore store{*folder.env, At(kChristmas)};
        folder.write(ClassFileBytes(Classes(2)));
        ASSERT_TRUE(store.Load(data, SystemFiles(), feedback));
        const std::string live = "CLASS.DAT.zemrod-" + SystemFiles().WriterMark() + "-live0001.tmp";
        folder.write("half", live);
        folder.write("half", "CLASS.DAT.zemrod-" + DeadMark() + "-dead0001.tmp");
        folder.write("half", "CLASS.DAT.zemrod-" + DeadMark() + "-dead0002.tmp");
        folder.write("mine", "CLASS.DAT.zemrod-notes.tmp");

        data.Classes.push_back(NumberedRecord(900, "Newcomer"));
        const WriteStatus status =
            rebuild ? store.Rebuild(data, SystemFiles(), feedback)
                    : AppendEntry(store, data, 3, 3, true, SystemFiles(), feedback);

        ASSERT_EQ(status, WriteStatus::Written) << rebuild;
        EXPECT_EQ(store.LastWrite().leftoversRemoved, 2u) << rebuild;
        EXPECT_EQ(store.LastWrite().backupPath, folder.path("CLASS.DAT.20261224-101500.bak"));
        EXPECT_THAT(folder.files(),
                    UnorderedElementsAre("CLASS.DAT", "CLASS.DAT.20261224-101500.bak",
                                         "CLASS.DAT.zemrod-notes.tmp", live))
            << rebuild;
        // The next write finds none, and makes no second backup in this run.
        ASSERT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
        EXPECT_EQ(store.LastWrite().leftoversRemoved, 0u);
        EXPECT_EQ(store.LastWrite().backupPath, "");
    }
}

// Backups of earlier runs, one per second from 2026-12-01 00:00:00 on.
std::vector<std::string> OldBackups(GameFolder& folder, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "CLASS.DAT.20261201-0000%02d.bak", i);
        folder.write("old", name);
        names.push_back(name);
    }
    return names;
}

TEST(Litter, TheNewestDatedBackupsAreKeptToTheNumberSet) {
    struct Case {
        const char* keep; // KeepBackups; nullptr: not set
        int old;          // backups of earlier runs
        size_t removed;
    };
    const Case cases[] = {
        {nullptr, 19, 0}, {nullptr, 20, 1}, {nullptr, 25, 6}, {"3", 5, 3},
        {"0", 25, 0},     {"1", 4, 4},      {"-2", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("KeepBackups ") + (c.keep ? c.keep : "(default)") + ", " +
                     std::to_string(c.old) + " old");
        GameFolder folder;
        if (c.keep)
            folder.env->settings.PutIniValue(kSettingsFileKey, kSetupSection, kKeepBackupsKey,
                                             c.keep);
        const std::vector<std::string> old = OldBackups(folder, c.old);
        // Files that look alike but are not ours, or not this file's, stay whatever their age.
        const std::vector<std::string> foreign = {
            "CLASS.DAT.20200101-000000.bak.txt", "CLASS.DAT.2020101-000000.bak",
            "CLASS.DAT.20200101-000000-01.bak",  "CLASS.DAT.20200101-000000-1.bak",
            "OTHER.DAT.20200101-000000.bak",     "CLASS.DAT.notes.bak",
            "class.dat.20200101-000000.bak"};
        for (const std::string& name : foreign)
            folder.write("not ours", name);
        folder.write(ClassFileBytes(Classes(1)));
        Catalogue data;
        data.Classes = Classes(2);
        RecordingFeedback feedback;
        ClassStore store{*folder.env, At(kChristmas)};

        ASSERT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);

        EXPECT_EQ(store.LastWrite().backupsRemoved, c.removed);
        const std::set<std::string> now = folder.files();
        EXPECT_EQ(now.count("CLASS.DAT.20261224-101500.bak"), 1u);
        for (size_t i = 0; i < old.size(); ++i)
            EXPECT_EQ(now.count(old[i]), i < c.removed ? 0u : 1u) << old[i];
        for (const std::string& name : foreign)
            EXPECT_EQ(now.count(name), 1u) << name;
    }
}

TEST(Litter, NumberedBackupsOfOneSecondAreOrderedByTheirNumber) {
    GameFolder folder;
    folder.env->settings.PutIniValue(kSettingsFileKey, kSetupSection, kKeepBackupsKey, "2");
    for (const char* name : {"CLASS.DAT.20261224-101500.bak", "CLASS.DAT.20261224-101500-2.bak",
                             "CLASS.DAT.20261224-101500-10.bak"})
        folder.write("old", name);
    folder.write(ClassFileBytes(Classes(1)));
    Catalogue data;
    data.Classes = Classes(2);
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};
    ASSERT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
    EXPECT_EQ(store.LastWrite().backupPath, folder.path("CLASS.DAT.20261224-101500-3.bak"));
    // -3 is new; the newest other is -10, then -3's elder siblings go.
    EXPECT_THAT(folder.files(), ElementsAre("CLASS.DAT", "CLASS.DAT.20261224-101500-10.bak",
                                            "CLASS.DAT.20261224-101500-3.bak"));
}

// A crash while the backup is written: under a backup's name there is the whole old file or
// nothing, CLASS.DAT is untouched, and the next run's first write clears what the crash left.
TEST(Litter, ACrashDuringTheBackupLeavesNoBackupThatIsNotWhole) {
    const std::string old = ClassFileBytes(Classes(40));
    Catalogue data;
    data.Classes = Classes(41);
    int steps = 0;
    {
        GameFolder folder;
        folder.write(old);
        FaultyFileLayer files;
        RecordingFeedback feedback;
        ClassStore store{*folder.env, At(kChristmas)};
        ASSERT_EQ(store.Rebuild(data, files, feedback), WriteStatus::Written);
        const auto& log = files.Log();
        // The backup's steps end with the rename to its name.
        steps = static_cast<int>(std::find(log.begin(), log.end(), "RenameNew") - log.begin()) + 1;
    }
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash at step " + std::to_string(n));
        GameFolder folder;
        folder.write(old);
        FaultyFileLayer files;
        files.FailAt(n, FaultyFileLayer::Mode::Crash);
        RecordingFeedback feedback;
        ClassStore store{*folder.env, At(kChristmas)};
        EXPECT_NE(store.Rebuild(data, files, feedback), WriteStatus::Written);
        EXPECT_TRUE(SameBytes(folder.read(), old));
        for (const std::string& name : folder.files()) {
            if (name == "CLASS.DAT")
                continue;
            if (name == "CLASS.DAT.20261224-101500.bak") {
                EXPECT_TRUE(SameBytes(folder.read(name), old));
                continue;
            }
            // Only a temp file of the crashed writer, which a later write knows for its own.
            EXPECT_EQ(TempMark("CLASS.DAT", name), SystemFiles().WriterMark()) << name;
            std::filesystem::rename(
                folder.path(name), folder.path("CLASS.DAT.zemrod-" + DeadMark() + "-crashed1.tmp"));
        }
        // The next run, once the crashed one is gone.
        ClassStore next{*folder.env, At(kChristmas)};
        ASSERT_EQ(next.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
        for (const std::string& name : folder.files())
            EXPECT_FALSE(TempMark("CLASS.DAT", name).has_value()) << name;
    }
}

#ifndef _WIN32
TEST(Litter, AFifoNamedClassDatIsRefusedAtTheLoadWithoutWaiting) {
    GameFolder folder;
    ASSERT_EQ(::mkfifo(folder.path().c_str(), 0600), 0);
    Catalogue data;
    data.Classes = Classes(1);
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};

    EXPECT_FALSE(store.Load(data, SystemFiles(), feedback));

    EXPECT_THAT(data.Classes, IsEmpty());
    EXPECT_THAT(feedback.Messages(),
                ElementsAre("Class.Dat file could not be read\rit is a FIFO (named pipe), not a "
                            "regular file"));
    // Nor is it written over.
    EXPECT_NE(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
    struct stat st {};
    ASSERT_EQ(::stat(folder.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Litter, TheBackupAndTheNewFileKeepTheOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    GameFolder folder;
    folder.write(ClassFileBytes(Classes(1)));
    ASSERT_EQ(::chown(folder.path().c_str(), 4242, 4343), 0);
    Catalogue data;
    data.Classes = Classes(2);
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};
    ASSERT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
    for (const std::string& name :
         {std::string("CLASS.DAT"), std::string("CLASS.DAT.20261224-101500.bak")}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4242u) << name;
        EXPECT_EQ(st.st_gid, 4343u) << name;
    }
}
#endif

} // namespace
} // namespace zemrod::test
