// The file layer's parts around the safe replace: what it refuses to read, the marks of its
// temporary files and the removal of a dead writer's leftovers, new files that are whole or
// absent, and the owner kept.
#include "host/files.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <set>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zemrod {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using ::testing::HasSubstr;

std::set<std::string> Names(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// No system hands out process ids this high: pid_max is at most 2^22 on Linux, and Windows ids
// stay far below.
constexpr long kNoSuchProcess = 2147483644;

std::string ThisMachine(FileLayer& files) {
    return files.WriterMark().substr(0, 8);
}

#ifndef _WIN32
TEST(ReadAll, RefusesWhatIsNotARegularFileAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("CLASS.DAT").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::string path;
        const char* what;
    };
    const Case cases[] = {
        {dir.file("CLASS.DAT"), "a FIFO (named pipe)"},
        {dir.file("folder"), "a directory"},
        {"/dev/null", "a device"},
    };
    for (const Case& c : cases) {
        // Run aside, so that a read that waits fails the test instead of hanging it.
        auto read = std::async(std::launch::async, [&] {
            std::string bytes = "left over";
            const FileResult r = SystemFiles().ReadAll(c.path, bytes);
            return std::pair(r, bytes);
        });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.path << " blocked the read";
            // A writer that comes and goes lets a blocked open of the FIFO return.
            const int fd = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            read.wait();
            continue;
        }
        const auto [result, bytes] = read.get();
        EXPECT_FALSE(result) << c.path;
        EXPECT_EQ(result.reason, std::string("it is ") + c.what + ", not a regular file");
        EXPECT_EQ(bytes, "") << c.path;
    }
}
#endif

TEST(ReadAll, ReadsAWholeFileAndTellsAMissingOne) {
    TempDir dir;
    const std::string bytes(200000, 'x');
    dir.write("a", bytes);
    std::string read;
    EXPECT_TRUE(SystemFiles().ReadAll(dir.file("a"), read));
    EXPECT_EQ(read, bytes);
    const FileResult missing = SystemFiles().ReadAll(dir.file("b"), read);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
}

TEST(TempNames, CarryTheWritersMarkAndAreToldFromOtherNames) {
    FileLayer& files = SystemFiles();
    const std::string mark = files.WriterMark();
    std::mt19937_64 random(7);
    const std::string name = TempName("/g/CLASS.DAT", mark, random);
    EXPECT_THAT(name, testing::StartsWith("/g/CLASS.DAT.zemrod-" + mark + "-"));
    EXPECT_EQ(TempMark("CLASS.DAT", FileNameOf(name)), mark);

    const std::string machine = ThisMachine(files);
    const std::string dead = MakeWriterMark(std::stoul(machine, nullptr, 16), kNoSuchProcess);
    struct Case {
        const char* name;
        bool ours;
    };
    const std::string deadName = "CLASS.DAT.zemrod-" + dead + "-abcd1234.tmp";
    const Case cases[] = {
        {deadName.c_str(), true},
        {"CLASS.DAT.zemrod-abcd1234.tmp", false},             // an older program's, without a mark
        {"CLASS.DAT.zemrod-0000000g-12-abcd1234.tmp", false}, // not hexadecimal
        {"CLASS.DAT.zemrod-00000000-12-abcd123.tmp", false},  // seven letters
        {"CLASS.DAT.zemrod-00000000-12-ABCD1234.tmp", false}, // capitals
        {"CLASS.DAT.zemrod-00000000--12-abcd1234.tmp", false},
        {"CLASS.DAT.zemrod-00000000-0-abcd1234.tmp", false}, // no process 0
        {"OTHER.DAT.zemrod-00000000-12-abcd1234.tmp", false},
        {"CLASS.DAT.zemrod-00000000-12-abcd1234.tmp.bak", false},
        {"CLASS.DAT.20261224-101500.bak", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TempMark("CLASS.DAT", c.name).has_value(), c.ours) << c.name;
}

TEST(TempNames, OnlyAWriterOfThisMachineThatNoLongerRunsIsGone) {
    FileLayer& files = SystemFiles();
    const unsigned long machine = std::stoul(ThisMachine(files), nullptr, 16);
    EXPECT_FALSE(files.WriterGone(files.WriterMark())); // this process
    EXPECT_TRUE(files.WriterGone(MakeWriterMark(machine, kNoSuchProcess)));
    EXPECT_FALSE(files.WriterGone(MakeWriterMark(machine ^ 1u, kNoSuchProcess))); // elsewhere
    EXPECT_FALSE(files.WriterGone("not a mark"));
#ifndef _WIN32
    EXPECT_FALSE(files.WriterGone(MakeWriterMark(machine, 1))); // init runs
#endif
}

TEST(RemoveLeftovers, RemovesADeadWritersTempFilesOnlyAndSaysHowMany) {
    TempDir dir;
    FileLayer& files = SystemFiles();
    const unsigned long machine = std::stoul(ThisMachine(files), nullptr, 16);
    const std::string dead = MakeWriterMark(machine, kNoSuchProcess);
    const std::string elsewhere = MakeWriterMark(machine ^ 1u, kNoSuchProcess);
    dir.write("CLASS.DAT", "classes");
    const std::set<std::string> kept = {
        "CLASS.DAT",
        "CLASS.DAT.zemrod-" + files.WriterMark() + "-live0001.tmp", // a live writer's
        "CLASS.DAT.zemrod-" + elsewhere + "-other001.tmp",          // another machine's
        "CLASS.DAT.zemrod-abcd1234.tmp",                            // no mark: cannot tell
        "CLASS.DAT.20261224-101500.bak",
        "OTHER.DAT.zemrod-" + dead + "-abcd1234.tmp", // another file's
        "notes.tmp",
    };
    for (const std::string& name : kept)
        if (name != "CLASS.DAT")
            dir.write(name, "x");
    dir.write("CLASS.DAT.zemrod-" + dead + "-dead0001.tmp", "half a file");
    dir.write("CLASS.DAT.zemrod-" + dead + "-dead0002.tmp", "");

    EXPECT_EQ(RemoveLeftovers(files, dir.file("CLASS.DAT")), 2u);

    EXPECT_EQ(Names(dir), kept);
    EXPECT_EQ(RemoveLeftovers(files, dir.file("CLASS.DAT")), 0u);
}

TEST(WriteNewFile, NeverOverwritesAndLeavesNothingWhenItFails) {
    TempDir dir;
    FileLayer& files = SystemFiles();
    dir.write("CLASS.DAT", "classes");
    dir.write("copy.bak", "someone's");

    const FileResult taken = WriteNewFile(files, dir.file("copy.bak"), "new", 0644);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(taken.exists);
    EXPECT_EQ(dir.read("copy.bak"), "someone's");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"CLASS.DAT", "copy.bak"}));

    std::string chosen;
    ASSERT_TRUE(WriteNewFile(
        files, dir.file("CLASS.DAT"), "copy", 0644, nullptr,
        [&](int n) { return dir.file(n == 1 ? "copy.bak" : "copy-" + std::to_string(n) + ".bak"); },
        5, chosen));
    EXPECT_EQ(chosen, dir.file("copy-2.bak"));
    EXPECT_EQ(dir.read("copy-2.bak"), "copy");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"CLASS.DAT", "copy.bak", "copy-2.bak"}));
}

// A crash at any step of a new file leaves nothing under its name, or the whole file; what else
// is left is a temp file that the next write beside it knows to remove once the writer is gone.
TEST(WriteNewFile, ACrashAtAnyStepLeavesTheWholeFileOrNone) {
    const std::string bytes(100000, 'b');
    int steps = 0;
    {
        TempDir dir;
        test::FaultyFileLayer files;
        ASSERT_TRUE(WriteNewFile(files, dir.file("CLASS.DAT.1.bak"), bytes, 0644));
        steps = files.Count();
    }
    for (int n = 1; n <= steps; ++n) {
        TempDir dir;
        test::FaultyFileLayer files;
        files.FailAt(n, test::FaultyFileLayer::Mode::Crash);
        WriteNewFile(files, dir.file("CLASS.DAT.1.bak"), bytes, 0644);
        for (const std::string& name : Names(dir)) {
            if (name == "CLASS.DAT.1.bak")
                EXPECT_EQ(dir.read(name), bytes) << "step " << n;
            else
                EXPECT_EQ(TempMark("CLASS.DAT.1.bak", name), files.WriterMark())
                    << "step " << n << ": " << name;
        }
    }
}

TEST(RewriteInPlace, WritesOnlyWhatIsSureToFit) {
    TempDir dir;
    test::FaultyFileLayer files;
    files.FailEvery("Reserve");
    dir.write("f", "0123456789");
    EXPECT_TRUE(RewriteInPlace(files, dir.file("f"), "abc"));
    EXPECT_EQ(dir.read("f"), "abc");
    const FileResult longer = RewriteInPlace(files, dir.file("f"), "abcdefgh");
    EXPECT_FALSE(longer);
    EXPECT_THAT(longer.reason, HasSubstr("no room for 8 bytes"));
    EXPECT_EQ(dir.read("f"), "abc");
    // Where the system can promise the room, the longer content goes in.
    const bool can = test::CanReserve(dir.dirText());
    EXPECT_EQ(static_cast<bool>(RewriteInPlace(SystemFiles(), dir.file("f"), "abcdefgh")), can);
    EXPECT_EQ(dir.read("f"), can ? "abcdefgh" : "abc");
}

#ifndef _WIN32
TEST(ReplaceFile, KeepsOwnerAndGroupWhereTheProcessMaySetThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    dir.write("CLASS.DAT", "old");
    ASSERT_EQ(::chown(dir.file("CLASS.DAT").c_str(), 4242, 4343), 0);
    ASSERT_TRUE(ReplaceFile(SystemFiles(), dir.file("CLASS.DAT"), "new", true, 0640));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("CLASS.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777u, 0640u);
    EXPECT_EQ(dir.read("CLASS.DAT"), "new");
}

TEST(ReplaceFile, AnOwnerThatCannotBeKeptDoesNotStopTheReplace) {
    TempDir dir;
    dir.write("CLASS.DAT", "old");
    test::FaultyFileLayer files;
    files.FailEvery("SetOwner");
    ASSERT_TRUE(ReplaceFile(files, dir.file("CLASS.DAT"), "new", true, 0644));
    EXPECT_EQ(dir.read("CLASS.DAT"), "new");
    // Both the owner with the group, and then the group alone, were tried.
    EXPECT_EQ(std::count(files.Log().begin(), files.Log().end(), "SetOwner"), 2);
    EXPECT_EQ(Names(dir), std::set<std::string>{"CLASS.DAT"});
}
#endif

} // namespace
} // namespace zemrod
