// zemrod-classdat dump and check, run as a user would run them.
#include "classfile/archive.h"
#include "tests/support/plain/process.h"
#include "tests/support/plain/records.h"
#include "tests/support/plain/tempdir.h"
#include "zemrod_version.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zemrod {
namespace {

using test::Draft;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using ToolRun = test::ProgramRun;
using Json = nlohmann::ordered_json;

// Runs the tool in `dir` with a home, configuration folder and Wine prefix of its own there, so
// that any settings file or registry it touched would show.
ToolRun Tool(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::RunProgram(dir.path().string(),
                            {{"HOME", dir.file("home")},
                             {"XDG_CONFIG_HOME", dir.file("config")},
                             {"WINEPREFIX", dir.file("wine")}},
                            ZEMROD_CLASSDAT_TOOL, args);
}

std::vector<std::string> Entries(const test::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kTwo = test::ArchiveBytes({Draft("M\xE9lange").Number(5).Skills({"Read"}),
                                             Draft("Fighter").Number(3).Skills({"Read", "Swim"})});

TEST(ToolDump, PrintsTheCatalogueAsJson) {
    test::TempDir dir;
    dir.write("CLASS.DAT", kTwo);
    const ToolRun run = Tool(dir, {"dump", dir.file("CLASS.DAT")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["format"], "zemrod-classes");
    EXPECT_EQ(json["version"], 1);
    ASSERT_EQ(json["classes"].size(), 2u);
    EXPECT_EQ(json["classes"][0]["Name"], "M\u00E9lange");
    EXPECT_EQ(json["classes"][1]["ClassNumber"], 3);
    EXPECT_EQ(json["classes"][1]["Skills"], Json::array({"Read", "Swim"}));
    // The text is that of the whole document, streamed.
    EXPECT_EQ(run.out, json.dump(2) + "\n");
    // Nothing but the file it was given: no settings file, no registry.
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"CLASS.DAT"});
}

TEST(ToolDump, ShowsTheReadableClassesOfADamagedFileAndFails) {
    test::TempDir dir;
    dir.write("CLASS.DAT", kTwo.substr(0, kTwo.size() - 10));
    const ToolRun run = Tool(dir, {"dump", dir.file("CLASS.DAT")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("is damaged: record 2, byte offset"));
    EXPECT_EQ(Json::parse(run.out)["classes"].size(), 1u);
}

TEST(ToolCheck, ReportsAWellFormedFile) {
    test::TempDir dir;
    dir.write("CLASS.DAT", kTwo);
    const ToolRun run = Tool(dir, {"check", dir.file("CLASS.DAT")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, dir.file("CLASS.DAT") + ": 2 classes, well-formed\n");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"CLASS.DAT"});
}

TEST(ToolCheck, NamesTheRecordAndOffsetOfDamage) {
    test::TempDir dir;
    dir.write("CLASS.DAT", kTwo + "junk");
    const ToolRun run = Tool(dir, {"check", dir.file("CLASS.DAT")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("record 2, byte offset " + std::to_string(kTwo.size()) +
                                   ": 4 bytes after the last record"));
    EXPECT_THAT(run.out, IsEmpty());
}

TEST(ToolCheck, EmptyArchiveIsWellFormed) {
    test::TempDir dir;
    dir.write("empty.dat", ArchiveHeader(0));
    const ToolRun run = Tool(dir, {"check", "empty.dat"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "empty.dat: 0 classes, well-formed\n");
}

class ToolCommandTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolCommandTest, MissingFileNamesThePathAndTheReason) {
    test::TempDir dir;
    const ToolRun run = Tool(dir, {GetParam(), dir.file("nowhere.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(dir.file("nowhere.dat")));
    EXPECT_THAT(run.err, HasSubstr(test::kNoSuchFileReason));
    EXPECT_THAT(run.out, IsEmpty());
}

TEST_P(ToolCommandTest, UnreadableFileNamesThePathAndTheReason) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("folder.dat"));
    const ToolRun run = Tool(dir, {GetParam(), dir.file("folder.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot read " + dir.file("folder.dat") + ": "));
}

TEST_P(ToolCommandTest, WrongArgumentCountPrintsTheUsage) {
    test::TempDir dir;
    for (const auto& args :
         std::vector<std::vector<std::string>>{{GetParam()}, {GetParam(), "a.dat", "b.dat"}}) {
        const ToolRun run = Tool(dir, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr("Usage: zemrod-classdat"));
        EXPECT_THAT(run.out, IsEmpty());
    }
}

TEST_P(ToolCommandTest, HelpPrintsTheUsage) {
    test::TempDir dir;
    const ToolRun run = Tool(dir, {GetParam(), "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, StartsWith("Usage: zemrod-classdat"));
}

INSTANTIATE_TEST_SUITE_P(Tool, ToolCommandTest, ::testing::Values("dump", "check"));

TEST(ToolCommandLine, VersionAndHelpAnswerOnStandardOutput) {
    test::TempDir dir;
    const ToolRun version = Tool(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("zemrod-classdat ") + kVersion + "\n");
    EXPECT_THAT(version.err, IsEmpty());
    for (const char* help : {"--help", "-h", "help"}) {
        const ToolRun run = Tool(dir, {help});
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_THAT(run.out, StartsWith("Usage: zemrod-classdat")) << help;
        EXPECT_THAT(run.out, HasSubstr("--version")) << help;
        EXPECT_THAT(run.err, IsEmpty()) << help;
    }
    EXPECT_THAT(Entries(dir), IsEmpty());
}

TEST(ToolCommandLine, NoOrAnUnknownCommandShowsTheUsageAndFails) {
    test::TempDir dir;
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--versions"}, {"lint"}}) {
        const ToolRun run = Tool(dir, args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_THAT(run.err, HasSubstr("Usage: zemrod-classdat"));
        EXPECT_THAT(run.out, IsEmpty());
    }
}

} // namespace
} // namespace zemrod
