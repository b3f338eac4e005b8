// zemrod's command line, run as a user would from a console: --help and --version answer
// without a display and touch no settings; anything unknown ends the program with status 1.
#include "tests/support/plain/process.h"
#include "tests/support/plain/tempdir.h"
#include "zemrod_version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zemrod::test {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::StartsWith;

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    bool display; // the offscreen platform; without it no display can be reached at all
    int status;
    Matcher<const std::string&> out;
    Matcher<const std::string&> err;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kVersionLine = std::string("Zemrod ") + kVersion + "\n";
const Matcher<const std::string&> kHelp = AllOf(StartsWith("Usage: "), HasSubstr("CLASS.DAT"),
                                                HasSubstr("--help"), HasSubstr("--version"));

class ProgramCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ProgramCommandLine, AnswersAndTouchesNoSettings) {
    const CommandLineCase& c = GetParam();
    TempDir home;
    const EnvironmentOverrides env{
        {"HOME", home.file("home")},       {"XDG_CONFIG_HOME", home.file("config")},
        {"WINEPREFIX", home.file("wine")}, {"DISPLAY", ""},
        {"WAYLAND_DISPLAY", ""},           {"QT_QPA_PLATFORM", c.display ? "offscreen" : ""}};
    const ProgramRun run = RunProgram(home.path().string(), env, ZEMROD_PROGRAM, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_THAT(run.out, c.out);
    EXPECT_THAT(run.err, c.err);
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the run left files behind";
}

INSTANTIATE_TEST_SUITE_P(
    Zemrod, ProgramCommandLine,
    ::testing::Values(
        CommandLineCase{"version", {"--version"}, false, 0, Eq(kVersionLine), IsEmpty()},
        CommandLineCase{"short_version", {"-v"}, false, 0, Eq(kVersionLine), IsEmpty()},
        CommandLineCase{"help", {"--help"}, false, 0, kHelp, IsEmpty()},
        CommandLineCase{"short_help", {"-h"}, false, 0, kHelp, IsEmpty()},
        // Qt's own options are read by the application object, which needs a display.
        CommandLineCase{
            "qt_option", {"-platform", "offscreen", "--version"}, false, 0, Eq(kVersionLine), _},
        CommandLineCase{"unknown_option",
                        {"--bogus"},
                        true,
                        1,
                        IsEmpty(),
                        HasSubstr("Unknown option 'bogus'")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zemrod::test
