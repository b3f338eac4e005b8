// Another program writes CLASS.DAT between the load and a write: the store notices, writes
// nothing over it, backs the file up as it is now and says what changed; the caller may then
// write anyway. Writes always go to the file loaded.
#include "classfile/catalogue.h"
#include "classfile/classfilebytes.h"
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

const std::tm kChristmas = FixedTime(2026, 12, 24, 10, 15, 0);

std::vector<ClassRecord> Classes(int n) {
    std::vector<ClassRecord> classes;
    for (int i = 0; i < n; ++i)
        classes.push_back(NumberedRecord(100 + 10000 * i, "Class " + std::to_string(i + 1)));
    return classes;
}

std::vector<std::string> Names(const std::string& bytes) {
    Catalogue c;
    ParseCatalogue(bytes, c, nullptr, nullptr);
    std::vector<std::string> names;
    for (const ClassRecord& r : c.Classes)
        names.push_back(r.Name);
    return names;
}

// What the other program does to the file of three classes that the store loaded.
struct OtherProgram {
    const char* what;
    // The file it leaves, or nullopt when it removes the file.
    std::optional<std::string> (*act)(const std::vector<ClassRecord>& loaded);
    std::vector<std::string> added, removed, changed;
    bool damaged;
};

const OtherProgram kOthers[] = {
    {"appends a class",
     [](const std::vector<ClassRecord>& loaded) -> std::optional<std::string> {
         std::vector<ClassRecord> classes = loaded;
         classes.push_back(NumberedRecord(777, "Hostclass"));
         return ClassFileBytes(classes);
     },
     {"Hostclass"},
     {},
     {},
     false},
    {"changes a class",
     [](const std::vector<ClassRecord>& loaded) -> std::optional<std::string> {
         std::vector<ClassRecord> classes = loaded;
         classes[1].CharacterPoints = 999;
         return ClassFileBytes(classes);
     },
     {},
     {},
     {"Class 2"},
     false},
    {"cuts it short",
     [](const std::vector<ClassRecord>& loaded) -> std::optional<std::string> {
         const std::string whole = ClassFileBytes(loaded);
         return whole.substr(0, whole.size() - 100);
     },
     {},
     {"(the last class)"},
     {},
     true},
    {"removes it",
     [](const std::vector<ClassRecord>&) -> std::optional<std::string> { return std::nullopt; },
     {},
     {},
     {},
     false},
};

// How the editor writes, once the store has loaded the three classes.
enum class Kind { Append, Rebuild, RebuildAfterAnEarlierWrite };

struct Session {
    GameFolder folder;
    Catalogue data;
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};

    Session() {
        folder.write(ClassFileBytes(Classes(3)));
        // So that the directory is not empty once CLASS.DAT is removed.
        folder.write("notes", "README.TXT");
        EXPECT_TRUE(store.Load(data, SystemFiles(), feedback));
        feedback.events.clear();
    }

    WriteStatus Write(Kind kind) {
        if (kind == Kind::Append) {
            const auto n = static_cast<int16_t>(data.Classes.size());
            return AppendEntry(store, data, n, n, true, SystemFiles(), feedback);
        }
        return store.Rebuild(data, SystemFiles(), feedback);
    }
};

TEST(ChangedOnDisk, IsFoundBeforeEveryKindOfWriteAndNothingIsWrittenOverIt) {
    for (const OtherProgram& other : kOthers) {
        for (Kind kind : {Kind::Append, Kind::Rebuild, Kind::RebuildAfterAnEarlierWrite}) {
            SCOPED_TRACE(std::string(other.what) + ", write kind " +
                         std::to_string(static_cast<int>(kind)));
            Session s;
            const std::vector<ClassRecord> loaded = s.data.Classes;
            std::set<std::string> before = s.folder.files();
            if (kind == Kind::RebuildAfterAnEarlierWrite) {
                // Write New first: the run's one backup is made then, of the loaded file.
                s.data.Classes.push_back(NumberedRecord(555, "Newmage"));
                ASSERT_EQ(s.Write(Kind::Append), WriteStatus::Written);
                EXPECT_FALSE(s.store.LastWrite().wroteCatalogue); // only the class was added
                before = s.folder.files();
                ASSERT_EQ(before.size(), 3u); // with README.TXT
            }
            const std::vector<ClassRecord> written = s.data.Classes;
            const std::optional<std::string> theirs = other.act(written);
            if (theirs)
                s.folder.write(*theirs);
            else
                fs::remove(s.folder.path());
            if (kind == Kind::Append)
                s.data.Classes.push_back(NumberedRecord(888, "Newcomer"));
            else
                s.data.Classes[0].CharacterPoints = 77;
            s.feedback.events.clear();

            const WriteStatus status = s.Write(kind);

            if (!theirs && kind == Kind::Append) {
                // Write New needs the file, and says so; nothing is created.
                EXPECT_EQ(status, WriteStatus::ClassFileMissing);
                EXPECT_FALSE(s.folder.exists());
                continue;
            }
            ASSERT_EQ(status, WriteStatus::ChangedOnDisk);
            const DiskChange& change = s.store.LastChange();
            EXPECT_EQ(change.path, s.folder.path());
            EXPECT_EQ(change.removed, !theirs);
            EXPECT_FALSE(change.appeared);
            EXPECT_EQ(change.damaged, other.damaged);
            EXPECT_EQ(change.added, other.added);
            std::vector<std::string> removed = other.removed;
            for (std::string& name : removed)
                if (name == "(the last class)")
                    name = written.back().Name;
            EXPECT_EQ(change.removedClasses, removed);
            EXPECT_EQ(change.changed, other.changed);
            // Nothing is shown: the caller says it, with its question, in one box.
            EXPECT_THAT(s.feedback.Messages(), IsEmpty());
            // The file is theirs, and a fresh backup of it is made even after the run's one.
            if (theirs) {
                EXPECT_TRUE(SameBytes(s.folder.read(), *theirs));
                ASSERT_FALSE(change.backupPath.empty());
                EXPECT_EQ(before.count(fs::path(change.backupPath).filename().string()), 0u);
                EXPECT_TRUE(SameBytes(
                    s.folder.read(fs::path(change.backupPath).filename().string()), *theirs));
                EXPECT_EQ(s.folder.files().size(), before.size() + 1);
            } else {
                EXPECT_FALSE(s.folder.exists());
                EXPECT_EQ(change.backupPath, "");
                EXPECT_EQ(s.folder.files().size(), before.size() - 1);
            }

            // Declined: the next try finds the same change again and writes nothing.
            s.feedback.events.clear();
            EXPECT_EQ(s.Write(kind), WriteStatus::ChangedOnDisk);
            if (theirs) {
                EXPECT_TRUE(SameBytes(s.folder.read(), *theirs));
            }

            // Written anyway: the editor's classes go over it; theirs stay in the backup.
            const std::string backup = s.store.LastChange().backupPath;
            s.store.AcceptChange();
            s.feedback.events.clear();
            ASSERT_EQ(s.Write(kind), WriteStatus::Written);
            // The user agreed to this write when asked: nothing more is told.
            EXPECT_THAT(s.feedback.Messages(), IsEmpty());
            const bool appended = kind == Kind::Append && other.changed.size() == 1;
            EXPECT_EQ(s.store.LastWrite().wroteCatalogue, !appended);
            if (appended) {
                // Still an archive of as many classes as the editor's, less the new one: it is
                // appended to, and their change is kept.
                EXPECT_THAT(Names(s.folder.read()),
                            ElementsAre("Class 1", "Class 2", "Class 3", "Newcomer"));
                Catalogue back;
                ParseCatalogue(s.folder.read(), back, nullptr, nullptr);
                EXPECT_EQ(back.Classes[1].CharacterPoints, 999);
            } else {
                EXPECT_TRUE(SameBytes(s.folder.read(), ClassFileBytes(s.data.Classes)));
            }
            if (theirs) {
                EXPECT_TRUE(
                    SameBytes(s.folder.read(fs::path(backup).filename().string()), *theirs));
            }
        }
    }
}

TEST(ChangedOnDisk, TheSameBytesWrittenAgainAreNoChange) {
    Session s;
    const std::string bytes = s.folder.read();
    // Another program saves the file without changing it: a new time, the same bytes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.folder.write(bytes);
    s.data.Classes[0].CharacterPoints = 77;
    EXPECT_EQ(s.Write(Kind::Rebuild), WriteStatus::Written);
    EXPECT_THAT(s.feedback.Messages(), IsEmpty());
}

TEST(ChangedOnDisk, AFileThatAppearsWhereTheLoadFoundNoneIsAnotherProgramsToo) {
    GameFolder folder;
    Catalogue data;
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};
    folder.write("notes", "README.TXT");
    ASSERT_FALSE(store.Load(data, SystemFiles(), feedback));
    folder.write(ClassFileBytes(Classes(2)));
    data.Classes = {NumberedRecord(5, "Mine")};

    EXPECT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::ChangedOnDisk);
    EXPECT_TRUE(store.LastChange().appeared);
    EXPECT_THAT(store.LastChange().added, ElementsAre("Class 1", "Class 2"));
    EXPECT_TRUE(SameBytes(folder.read(), ClassFileBytes(Classes(2))));

    // Without another program, the rebuild creates the file where the load looked.
    GameFolder empty;
    ClassStore fresh{*empty.env, At(kChristmas)};
    ASSERT_FALSE(fresh.Load(data, SystemFiles(), feedback));
    data.Classes = {NumberedRecord(5, "Mine")};
    EXPECT_EQ(fresh.Rebuild(data, SystemFiles(), feedback), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(empty.read(), ClassFileBytes(data.Classes)));
}

TEST(ChangedOnDisk, WritesGoToTheFileLoadedWhateverTheSettingsSayMeanwhile) {
    Session s;
    fs::create_directories(s.folder.tmp.path() / "other");
    const std::string theirs = ClassFileBytes(Classes(5));
    s.folder.tmp.write("other/CLASS.DAT", theirs);
    s.folder.PointTo(s.folder.tmp.file("other") + "/");
    s.data.Classes[0].CharacterPoints = 77;
    std::string classFilePath;

    ASSERT_EQ(s.store.Rebuild(s.data, SystemFiles(), s.feedback, &classFilePath),
              WriteStatus::Written);
    EXPECT_TRUE(SameBytes(s.folder.read(), ClassFileBytes(s.data.Classes)));
    EXPECT_TRUE(SameBytes(s.folder.tmp.read("other/CLASS.DAT"), theirs));
    EXPECT_EQ(classFilePath, s.folder.path());
    EXPECT_EQ(s.store.ClassFile(), s.folder.path());

    s.data.Classes.push_back(NumberedRecord(888, "Newcomer"));
    ASSERT_EQ(AppendEntry(s.store, s.data, 4, 4, true, SystemFiles(), s.feedback, &classFilePath),
              WriteStatus::Written);
    EXPECT_TRUE(SameBytes(s.folder.read(), ClassFileBytes(s.data.Classes)));
    EXPECT_TRUE(SameBytes(s.folder.tmp.read("other/CLASS.DAT"), theirs));
    EXPECT_EQ(fs::directory_iterator(s.folder.tmp.path() / "other")->path().filename(),
              "CLASS.DAT");

    // The next load follows the settings, and so do the writes after it.
    Catalogue other;
    ASSERT_TRUE(s.store.Load(other, SystemFiles(), s.feedback));
    EXPECT_EQ(s.store.ClassFile(), s.folder.tmp.file("other") + "/CLASS.DAT");
}

// Two editors on one file (each a store of its own): whatever one was told was written is in
// the file or in a backup named to the other, never lost.
TEST(ChangedOnDisk, TwoStoresOnOneFileNeverLoseAClassOneReportedWritten) {
    GameFolder folder;
    folder.write(ClassFileBytes(Classes(3)));
    Catalogue a, b;
    RecordingFeedback fa, fb;
    ClassStore storeA{*folder.env, At(kChristmas)};
    ClassStore storeB{*folder.env, At(kChristmas)};
    ASSERT_TRUE(storeA.Load(a, SystemFiles(), fa));
    ASSERT_TRUE(storeB.Load(b, SystemFiles(), fb));

    // A adds Alpha.
    a.Classes.push_back(NumberedRecord(1001, "Alpha"));
    ASSERT_EQ(AppendEntry(storeA, a, 4, 4, true, SystemFiles(), fa), WriteStatus::Written);
    const std::string withAlpha = folder.read();

    // B adds Beta: the file is no longer what B loaded.
    b.Classes.push_back(NumberedRecord(2002, "Beta"));
    ASSERT_EQ(AppendEntry(storeB, b, 4, 4, true, SystemFiles(), fb), WriteStatus::ChangedOnDisk);
    EXPECT_THAT(storeB.LastChange().added, ElementsAre("Alpha"));
    EXPECT_TRUE(SameBytes(folder.read(), withAlpha));
    // B's user writes anyway: Alpha stays in the backup named to B.
    const std::string alphaKept = storeB.LastChange().backupPath;
    storeB.AcceptChange();
    ASSERT_EQ(AppendEntry(storeB, b, 4, 4, true, SystemFiles(), fb), WriteStatus::Written);
    EXPECT_THAT(Names(folder.read()), ElementsAre("Class 1", "Class 2", "Class 3", "Beta"));
    EXPECT_TRUE(SameBytes(folder.read(fs::path(alphaKept).filename().string()), withAlpha));
    const std::string withBeta = folder.read();

    // A edits a class and closes: the file holds B's Beta, so A writes nothing.
    a.Classes[0].CharacterPoints = 77;
    ASSERT_EQ(storeA.Rebuild(a, SystemFiles(), fa), WriteStatus::ChangedOnDisk);
    EXPECT_THAT(storeA.LastChange().added, ElementsAre("Beta"));
    EXPECT_THAT(storeA.LastChange().removedClasses, ElementsAre("Alpha"));
    EXPECT_TRUE(SameBytes(folder.read(), withBeta));
    EXPECT_TRUE(SameBytes(folder.read(fs::path(storeA.LastChange().backupPath).filename().string()),
                          withBeta));
}

// The load could not read the file: whatever is there at the write is not what the editor holds.
TEST(ChangedOnDisk, AFileUnreadableAtTheLoadCountsAsChangedOnceItCanBeRead) {
    GameFolder folder;
    folder.write(ClassFileBytes(Classes(2)));
    Catalogue data;
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kChristmas)};
    FaultyFileLayer unreadable;
    unreadable.FailOn("ReadAll");
    ASSERT_FALSE(store.Load(data, unreadable, feedback));
    data.Classes = {NumberedRecord(5, "Mine")};
    feedback.events.clear();

    ASSERT_EQ(store.Rebuild(data, SystemFiles(), feedback), WriteStatus::ChangedOnDisk);
    EXPECT_FALSE(store.LastChange().compared);
    EXPECT_THAT(store.LastChange().added, IsEmpty());
    EXPECT_THAT(DescribeChange(store.LastChange()),
                ::testing::HasSubstr("(what it held before could not be read, so no classes can "
                                     "be compared)."));
    EXPECT_TRUE(SameBytes(folder.read(), ClassFileBytes(Classes(2))));
}

TEST(ChangedOnDisk, AnotherChangeAfterTheAcceptIsFoundAgain) {
    Session s;
    s.folder.write(ClassFileBytes(Classes(4)));
    s.data.Classes[0].CharacterPoints = 77;
    ASSERT_EQ(s.Write(Kind::Rebuild), WriteStatus::ChangedOnDisk);
    s.store.AcceptChange();
    s.folder.write(ClassFileBytes(Classes(5)));

    ASSERT_EQ(s.Write(Kind::Rebuild), WriteStatus::ChangedOnDisk);
    EXPECT_THAT(s.store.LastChange().added, ElementsAre("Class 5"));
    EXPECT_TRUE(SameBytes(s.folder.read(), ClassFileBytes(Classes(5))));
    // Accepting twice, or without a change found, does nothing more.
    s.store.AcceptChange();
    s.store.AcceptChange();
    ASSERT_EQ(s.Write(Kind::Rebuild), WriteStatus::Written);
}

TEST(CompareClasses, PairsByNameAndContentWithRepeatedNames) {
    const auto d = [](const char* name, size_t digest) {
        return ClassDigest{name, digest};
    };
    struct Case {
        const char* what;
        std::vector<ClassDigest> before, now;
        std::vector<std::string> added, removed, changed;
    };
    const Case cases[] = {
        {"same", {d("A", 1), d("B", 2)}, {d("A", 1), d("B", 2)}, {}, {}, {}},
        {"reordered is no change", {d("A", 1), d("B", 2)}, {d("B", 2), d("A", 1)}, {}, {}, {}},
        {"one changed", {d("A", 1), d("B", 2)}, {d("A", 1), d("B", 3)}, {}, {}, {"B"}},
        {"added and removed", {d("A", 1), d("B", 2)}, {d("A", 1), d("C", 2)}, {"C"}, {"B"}, {}},
        {"a twin changed", {d("A", 1), d("A", 2)}, {d("A", 1), d("A", 5)}, {}, {}, {"A"}},
        {"a twin added", {d("A", 1)}, {d("A", 1), d("A", 1)}, {"A"}, {}, {}},
        {"a twin removed", {d("A", 1), d("A", 2)}, {d("A", 2)}, {}, {"A"}, {}},
        {"letter case counts", {d("mage", 1)}, {d("Mage", 1)}, {"Mage"}, {"mage"}, {}},
    };
    for (const Case& c : cases) {
        DiskChange change;
        CompareClasses(c.before, c.now, change);
        EXPECT_EQ(change.added, c.added) << c.what;
        EXPECT_EQ(change.removedClasses, c.removed) << c.what;
        EXPECT_EQ(change.changed, c.changed) << c.what;
    }
}

TEST(DescribeChange, SaysWhatHappenedWhichClassesAndWhereTheFileIsKept) {
    DiskChange changed;
    changed.path = "/g/CLASS.DAT";
    changed.added = {"Hostclass", "Z\xE9lot"};
    changed.changed = {"Fighter"};
    changed.backupPath = "/g/CLASS.DAT.20261224-101500.bak";
    EXPECT_EQ(DescribeChange(changed),
              "/g/CLASS.DAT was changed by another program since the class editor loaded or last "
              "wrote it (classes added: \"Hostclass\", \"Z\xC3\xA9lot\"; classes changed: "
              "\"Fighter\").\rThe file as it is now is kept in "
              "/g/CLASS.DAT.20261224-101500.bak.\rCLASS.DAT was not changed.");

    DiskChange removed;
    removed.path = "/g/CLASS.DAT";
    removed.removed = true;
    EXPECT_EQ(DescribeChange(removed),
              "/g/CLASS.DAT was removed by another program since the class editor loaded or last "
              "wrote it.\rCLASS.DAT was not changed.");

    DiskChange many;
    many.path = "/g/CLASS.DAT";
    many.damaged = true;
    for (int i = 1; i <= 12; ++i)
        many.removedClasses.push_back(std::string("C").append(std::to_string(i)));
    many.backupPath = "/g/b.bak";
    EXPECT_EQ(DescribeChange(many),
              "/g/CLASS.DAT was changed by another program since the class editor loaded or last "
              "wrote it (classes removed: \"C1\", \"C2\", \"C3\", \"C4\", \"C5\", \"C6\", \"C7\", "
              "\"C8\", \"C9\", \"C10\" and 2 more; it is now damaged, so only the classes before "
              "the damage could be compared).\rThe file as it is now is kept in /g/b.bak.\r"
              "CLASS.DAT was not changed.");
}

} // namespace
} // namespace zemrod::test
