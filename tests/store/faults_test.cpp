// Every file operation of a change made to fail in turn, and a crash at every point: CLASS.DAT
// always holds exactly its old bytes or exactly the new ones.
#include "store/classstore.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

using ::testing::HasSubstr;

struct Change {
    const char* name;
    // Sets up the folder and the catalogue and returns the old bytes and the expected new ones.
    std::pair<std::string, std::string> (*prepare)(GameFolder&, Catalogue&);
    WriteStatus (*run)(Catalogue&, ClassStore&, FileLayer&, Feedback&);
};

void PrintTo(const Change& change, std::ostream* os) {
    *os << change.name;
}

std::vector<ClassRecord> ThreeClasses() {
    return {NumberedRecord(1, "Sellsword"), NumberedRecord(20000, "Hexer"),
            NumberedRecord(40000, "Lorekeeper")};
}

BackupClock Clock() {
    return [] {
        return FixedTime(2026, 12, 24, 10, 15, 0);
    };
}

const Change kChanges[] = {
    {"append",
     [](GameFolder& folder, Catalogue& data) {
         data.Classes = ThreeClasses();
         const std::string old = ClassFileBytes({data.Classes[0], data.Classes[1]});
         folder.write(old);
         std::string expected = old;
         expected[0] = 3;
         expected += std::string("\x01\x80", 2) + RecordBytes(data.Classes[2]);
         return std::pair(old, expected);
     },
     [](Catalogue& data, ClassStore& store, FileLayer& files, Feedback& feedback) {
         return AppendEntry(store, data, 3, 3, true, files, feedback);
     }},
    {"append_to_a_damaged_file",
     [](GameFolder& folder, Catalogue& data) {
         data.Classes = ThreeClasses();
         const std::string two = ClassFileBytes({data.Classes[0], data.Classes[1]});
         const std::string old = two.substr(0, two.size() - 100);
         folder.write(old);
         return std::pair(old, ClassFileBytes(data.Classes));
     },
     [](Catalogue& data, ClassStore& store, FileLayer& files, Feedback& feedback) {
         return AppendEntry(store, data, 3, 3, true, files, feedback);
     }},
    {"rebuild",
     [](GameFolder& folder, Catalogue& data) {
         data.Classes = ThreeClasses();
         const std::string old = ClassFileBytes({data.Classes[2], data.Classes[0]});
         folder.write(old);
         folder.chmod(0444);
         return std::pair(old, ClassFileBytes(data.Classes));
     },
     [](Catalogue& data, ClassStore& store, FileLayer& files, Feedback& feedback) {
         return store.Rebuild(data, files, feedback);
     }},
};

// The operations of a change that works, in order.
std::vector<std::string> OperationsOf(const Change& change) {
    GameFolder folder;
    ClassStore store(*folder.env, Clock());
    Catalogue data;
    change.prepare(folder, data);
    FaultyFileLayer files;
    RecordingFeedback feedback;
    EXPECT_EQ(change.run(data, store, files, feedback), WriteStatus::Written);
    return files.Log();
}

class Faults : public ::testing::TestWithParam<Change> {};

// The steps without which a change must not count as made.
bool Essential(const std::string& operation) {
    for (const char* step : {"CreateNew", "CreateTemp", "Write", "Flush", "Close", "SetMode",
                             "Rename", "RenameNew", "ReadAll", "GetMode"})
        if (operation == step)
            return true;
    return false;
}

TEST_P(Faults, EveryFailingStepLeavesTheOldBytesAndNoTempFile) {
    const Change& change = GetParam();
    const std::vector<std::string> operations = OperationsOf(change);
    // The change goes through the whole safe sequence, the backup made under a temporary name
    // and then given its own.
    for (const char* step : {"CreateNew", "CreateTemp", "Write", "Flush", "Close", "SetMode",
                             "RenameNew", "Rename", "FlushDirectory"})
        EXPECT_NE(std::find(operations.begin(), operations.end(), step), operations.end()) << step;
#ifndef _WIN32
    // Windows files keep no owner of the old file's to give the new one.
    EXPECT_NE(std::find(operations.begin(), operations.end(), "SetOwner"), operations.end());
#endif

    for (size_t n = 1; n <= operations.size(); ++n) {
        SCOPED_TRACE("operation " + std::to_string(n) + ": " + operations[n - 1]);
        GameFolder folder;
        ClassStore store(*folder.env, Clock());
        Catalogue data;
        const auto [old, expected] = change.prepare(folder, data);
        FaultyFileLayer files;
        files.FailAt(static_cast<int>(n));
        RecordingFeedback feedback;

        const WriteStatus status = change.run(data, store, files, feedback);

        // Nothing but CLASS.DAT and, once made, a whole backup of the old bytes.
        for (const std::string& name : folder.files()) {
            if (name == "CLASS.DAT")
                continue;
            EXPECT_EQ(name, "CLASS.DAT.20261224-101500.bak");
            EXPECT_TRUE(SameBytes(folder.read(name), old));
        }
        if (status == WriteStatus::Written) {
            // Only a step the change can do without: making the rename last, keeping the owner,
            // looking for leftovers and old backups, noting the time of the file written.
            EXPECT_FALSE(Essential(operations[n - 1]));
            EXPECT_TRUE(SameBytes(folder.read(), expected));
            continue;
        }
        EXPECT_NE(operations[n - 1], "FlushDirectory");
        EXPECT_TRUE(SameBytes(folder.read(), old));
        ASSERT_EQ(feedback.Messages().size(), 1u);
        if (status == WriteStatus::Failed) {
            EXPECT_THAT(feedback.Messages()[0], HasSubstr(folder.path()));
            EXPECT_THAT(feedback.Messages()[0], HasSubstr("injected failure"));
            EXPECT_THAT(feedback.Messages()[0], HasSubstr("CLASS.DAT was not changed."));
        }
    }
}

TEST_P(Faults, ACrashAtAnyPointLeavesTheOldOrTheNewBytes) {
    const Change& change = GetParam();
    const size_t count = OperationsOf(change).size();
    for (size_t n = 1; n <= count; ++n) {
        SCOPED_TRACE("crash at operation " + std::to_string(n));
        GameFolder folder;
        ClassStore store(*folder.env, Clock());
        Catalogue data;
        const auto [old, expected] = change.prepare(folder, data);
        FaultyFileLayer files;
        files.FailAt(static_cast<int>(n), FaultyFileLayer::Mode::Crash);
        RecordingFeedback feedback;

        change.run(data, store, files, feedback);

        const std::string now = folder.read();
        EXPECT_TRUE(now == old || now == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, Faults, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FaultsRetry, AFailedWriteCanBeRepeated) {
    GameFolder folder;
    ClassStore store(*folder.env, Clock());
    Catalogue data;
    const auto [old, expected] = kChanges[2].prepare(folder, data);
    FaultyFileLayer files;
    files.FailOn("Rename");
    RecordingFeedback feedback;
    EXPECT_EQ(kChanges[2].run(data, store, files, feedback), WriteStatus::Failed);
    EXPECT_TRUE(SameBytes(folder.read(), old));
    EXPECT_EQ(folder.mode(), 0444u);
    EXPECT_EQ(kChanges[2].run(data, store, SystemFiles(), feedback), WriteStatus::Written);
    EXPECT_TRUE(SameBytes(folder.read(), expected));
#ifdef _WIN32
    EXPECT_EQ(folder.mode(), 0666u); // the read-only attribute cleared
#else
    EXPECT_EQ(folder.mode(), 0644u);
#endif
    // One backup of the bytes before the first attempt.
    EXPECT_EQ(folder.files().size(), 2u);
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261224-101500.bak"), old));
}

// A system write that reports success with no byte taken would otherwise be tried forever.
TEST(WriteFully, AWriteThatTakesNothingFails) {
    int calls = 0;
    const FileResult result = WriteFully("abc", [&](std::string_view rest, size_t& written) {
        // Takes nothing at first, then everything, so a loop without the check ends too.
        written = ++calls < 1000 ? 0 : rest.size();
        return FileResult::Success();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(result.reason, HasSubstr("3 bytes"));
}

TEST(WriteFully, PartialWritesGoOnUntilAllIsWritten) {
    std::string out;
    const FileResult result = WriteFully("abcdef", [&](std::string_view rest, size_t& written) {
        written = std::min<size_t>(rest.size(), 4);
        out.append(rest.substr(0, written));
        return FileResult::Success();
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(out, "abcdef");
}

TEST(WriteFully, AFailureIsPassedOn) {
    int calls = 0;
    const FileResult result = WriteFully("abc", [&](std::string_view, size_t& written) {
        ++calls;
        written = 0;
        return FileResult::Failure("disk full");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "disk full");
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zemrod::test
