// zemrod-classdat dump, export, import, build and diff, run as a user would run them: the round
// trips through the JSON form, refusals that leave every file as it was, and output that cannot
// be written.
#include "classfile/catalogue.h"
#include "classfile/classfilebytes.h"
#include "store/classdiff.h"
#include "tests/support/plain/bytes.h"
#include "tests/support/plain/recordfixtures.h"
#include "tests/tools/tool.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zemrod::test {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

ClassRecord Named(int32_t base, const std::string& name, const std::string& abbrev) {
    ClassRecord r = NumberedRecord(base, name);
    r.ClassAbrev = abbrev;
    return r;
}

Catalogue Load(const std::string& bytes) {
    Catalogue data;
    EXPECT_FALSE(ParseCatalogue(bytes, data, nullptr, nullptr).damaged);
    return data;
}

class ToolJson : public Tool {
protected:
    void Write(const std::string& name, const std::string& bytes) {
        tmp.write("work/" + name, bytes);
    }
    std::string Read(const std::string& name) { return tmp.read("work/" + name); }

    // dump FILE > FILE.json, then build FILE.json FILE.built; the built file's bytes.
    std::string DumpAndBuild(const std::string& name) {
        const ToolRun dump = Run({"dump", work(name)});
        EXPECT_EQ(dump.status, 0) << dump.err;
        Write(name + ".json", dump.out);
        const ToolRun build = Run({"build", work(name + ".json"), work(name + ".built")});
        EXPECT_EQ(build.status, 0) << build.err;
        return Read(name + ".built");
    }
};

TEST_F(ToolJson, DumpThenBuildGivesBackTheDemoFileByteForByte) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    EXPECT_TRUE(SameBytes(DumpAndBuild("demo.dat"), Read("demo.dat")));
}

TEST_F(ToolJson, DumpThenBuildGivesBackGeneratedFilesByteForByte) {
    RecordGenerator generate(20261225);
    for (const int count : {1, 2, 7, 30}) {
        SCOPED_TRACE(std::to_string(count) + " classes");
        std::vector<ClassRecord> classes;
        for (int i = 0; i < count; ++i)
            classes.push_back(generate.Record(true));
        // Counts below zero are part of what the program writes back as it read them.
        classes.front().Skills.clear();
        classes.front().ClassSkills = -3;
        Write("gen.dat", ClassFileBytes(classes));
        EXPECT_TRUE(SameBytes(DumpAndBuild("gen.dat"), Read("gen.dat")));
    }
    // And a file with no class at all.
    Write("empty.dat", ClassFileBytes({}));
    EXPECT_TRUE(SameBytes(DumpAndBuild("empty.dat"), Read("empty.dat")));
}

TEST_F(ToolJson, ExportThenImportAddsEqualClassesWithFreshHelpIds) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    const Catalogue demo = Load(Read("demo.dat"));
    const ToolRun exported = Run({"export", work("demo.dat"), "Oathsworn", " Sellsword "});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Json json = Json::parse(exported.out);
    ASSERT_EQ(json["classes"].size(), 2u);
    EXPECT_EQ(json["classes"][0]["Name"], "Oathsworn"); // in the order asked for
    Write("two.json", exported.out);

    const std::string target =
        ClassFileBytes({Named(100, "Warden", "Wa"), Named(200, "Sage", "Sa")});
    Write("CLASS.DAT", target);
    const ToolRun imported = Run({"import", work("CLASS.DAT"), work("two.json")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Added 2 classes: \"Oathsworn\", \"Sellsword\".\n");

    const Catalogue after = Load(Read("CLASS.DAT"));
    ASSERT_EQ(after.Classes.size(), 4u);
    const int32_t highest = std::max(Load(target).HighestClassNumber, 0);
    for (size_t i = 0; i < 2; ++i) {
        const ClassRecord& added = after.Classes[2 + i];
        const auto source =
            std::find_if(demo.Classes.begin(), demo.Classes.end(),
                         [&](const ClassRecord& c) { return c.Name == added.Name; });
        ASSERT_NE(source, demo.Classes.end());
        EXPECT_EQ(added.ClassNumber, highest + 1 + static_cast<int32_t>(i));
        const auto changes = DifferingProperties(*source, added);
        ASSERT_EQ(changes.size(), 1u) << changes[0].property;
        EXPECT_EQ(changes[0].property, "ClassNumber");
    }
    // One backup beside the file, holding it as it was.
    std::vector<std::string> backups;
    for (const std::string& name : WorkFiles())
        if (name.rfind("CLASS.DAT.", 0) == 0)
            backups.push_back(name);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(SameBytes(Read(backups[0]), target));

    // Again: every name is taken now, and the status says not everything arrived.
    const ToolRun again = Run({"import", work("CLASS.DAT"), work("two.json")});
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.out, HasSubstr("Skipped \"Oathsworn\": a class named \"Oathsworn\" is "
                                     "already in the file."));
}

TEST_F(ToolJson, ExportOfANameTheFileDoesNotHavePrintsNothing) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    const ToolRun run = Run({"export", work("demo.dat"), "Sellsword", "Nobody"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(run.err, HasSubstr("has no class named \"Nobody\""));
}

TEST_F(ToolJson, RefusedBuildAndImportChangeNoByteOnDisk) {
    const std::string target = ClassFileBytes({Named(100, "Warden", "Wa")});
    Write("CLASS.DAT", target);
    Write("old.dat", target);
    Json doc = Json::parse(Run({"export", work("CLASS.DAT"), "Warden"}).out);
    doc["classes"][0]["Name"] = "Skald";
    doc["classes"][0]["ClassAbrev"] = "Sk";
    const struct {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {"not JSON", nullptr, "bad.json: not valid JSON: parse error at line 1"},
        {"newer version", [](Json& d) { d["version"] = 2; }, "bad.json: version 2 is not read"},
        {"short list", [](Json& d) { d["classes"][0]["Levels"].erase(0); },
         "bad.json: class 1 (\"Skald\"): property \"Levels\": holds 99 values"},
        {"long name", [](Json& d) { d["classes"][0]["Name"] = std::string(300, 'x'); },
         "property \"Name\": the text is 300 bytes long"},
        {"no Windows-1252 byte", [](Json& d) { d["classes"][0]["Skills"][0] = "\u0100"; },
         "property \"Skills\": entry 1: the character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json bad = doc;
        if (c.edit)
            c.edit(bad);
        Write("bad.json", c.edit ? bad.dump() : "{\"format\": ");
        const std::set<std::string> files = WorkFiles();

        const ToolRun build = Run({"build", work("bad.json"), work("old.dat")});
        EXPECT_EQ(build.status, 1);
        EXPECT_THAT(build.err, HasSubstr(c.message));
        EXPECT_THAT(build.err, HasSubstr(work("old.dat") + " was not written"));
        const ToolRun import = Run({"import", work("CLASS.DAT"), work("bad.json")});
        EXPECT_EQ(import.status, 1);
        EXPECT_THAT(import.err, HasSubstr(c.message));
        EXPECT_THAT(import.err, HasSubstr(work("CLASS.DAT") + " was not changed"));
        EXPECT_THAT(import.out, IsEmpty());

        EXPECT_TRUE(SameBytes(Read("CLASS.DAT"), target));
        EXPECT_TRUE(SameBytes(Read("old.dat"), target));
        EXPECT_EQ(WorkFiles(), files) << "no backup, no temporary file, no new file";
    }
    // A damaged file is not imported into: that would write it anew without the damage.
    Write("cut.dat", target.substr(0, target.size() - 5));
    Write("good.json", doc.dump());
    const ToolRun run = Run({"import", work("cut.dat"), work("good.json")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("is damaged: record 1"));
    EXPECT_TRUE(SameBytes(Read("cut.dat"), target.substr(0, target.size() - 5)));
}

TEST_F(ToolJson, DiffNamesTheClassesAndPropertiesThatDiffer) {
    const std::vector<ClassRecord> classes = {Named(100, "Warden", "Wa"), Named(200, "Sage", "Sa"),
                                              Named(300, "Skald", "Sk")};
    Write("a.dat", ClassFileBytes(classes));
    Write("same.dat", ClassFileBytes(classes));
    ToolRun run = Run({"diff", work("a.dat"), work("same.dat")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, IsEmpty());

    std::vector<ClassRecord> changed = classes;
    changed[1].HitDie += 2;
    changed[1].Levels[4] = 1200;
    changed[1].Levels[9] = 2500;
    changed[1].Skills[0] = "Swimming";
    changed.erase(changed.begin()); // Warden removed
    changed.push_back(Named(400, "Seer", "Se"));
    Write("b.dat", ClassFileBytes(changed));
    run = Run({"diff", work("a.dat"), work("b.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "removed \"Warden\"\n"
                       "added \"Seer\"\n"
                       "changed \"Sage\"\n"
                       "  Levels: entry 5: " +
                           std::to_string(classes[1].Levels[4]) +
                           " -> 1200 (2 entries differ)\n"
                           "  Skills: entry 1: \"Ropework\" -> \"Swimming\"\n"
                           "  HitDie: " +
                           std::to_string(classes[1].HitDie) + " -> " +
                           std::to_string(classes[1].HitDie + 2) + "\n");

    // A class appended after the last one changes nothing of that one, though the reader takes
    // its eighth Field14 value from what follows it.
    std::vector<ClassRecord> appended = classes;
    appended.push_back(Named(400, "Seer", "Se"));
    Write("c.dat", ClassFileBytes(appended));
    run = Run({"diff", work("a.dat"), work("c.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "added \"Seer\"\n");

    std::vector<ClassRecord> swapped = {classes[1], classes[0], classes[2]};
    Write("d.dat", ClassFileBytes(swapped));
    run = Run({"diff", work("a.dat"), work("d.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "the classes both files hold stand in another order\n");
}

TEST_F(ToolJson, WrongArgumentsShowTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"export"},     {"export", "a"}, {"import", "a"},        {"import", "a", "b", "c"},
        {"build", "a"}, {"diff", "a"},   {"diff", "a", "b", "c"}};
    for (const auto& args : cases) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args[0] << " " << args.size();
        EXPECT_THAT(run.err, HasSubstr("Usage: zemrod-classdat"));
    }
    const ToolRun help = Run({"--help"});
    for (const char* line :
         {"export FILE NAME...", "import FILE JSON", "build JSON OUT", "diff A B"})
        EXPECT_THAT(help.out, HasSubstr(line));
}

#ifndef _WIN32

// Runs `shell` (a command line for /bin/sh, in the work folder) in a process of its own, and
// gives its exit status and the largest resident size (KB) of what it ran.
struct ShellRun {
    int status = -1;
    long peakKb = 0;
};
ShellRun Shell(const std::string& dir, const std::string& shell) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        // A process of its own, so that only this command's children count.
        const int raw = std::system(("cd '" + dir + "' && " + shell).c_str());
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const ShellRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, usage.ru_maxrss};
        (void)!write(pipeFd[1], &run, sizeof run);
        _exit(0);
    }
    close(pipeFd[1]);
    ShellRun run;
    (void)!read(pipeFd[0], &run, sizeof run);
    close(pipeFd[0]);
    waitpid(pid, nullptr, 0);
    return run;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST_F(ToolJson, OutputThatCannotBeWrittenFailsWithAMessage) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    Write("empty.dat", ClassFileBytes({}));
    const std::string tool = Quoted(ZEMROD_CLASSDAT_TOOL);
    const std::string file = Quoted(work("demo.dat"));
    const std::vector<std::string> commands = {"dump " + file, "check " + file,
                                               "export " + file + " Sellsword",
                                               "diff " + file + " " + Quoted(work("empty.dat")),
                                               "rewrite " + file + " " + Quoted(work("copy.dat"))};
    for (const std::string& command : commands) {
        for (const char* where : {">/dev/full", ">&-"}) {
            SCOPED_TRACE(command + " " + where);
            const ShellRun run =
                Shell(tmp.file("work"), tool + " " + command + " " + where + " 2>err.txt");
            EXPECT_EQ(run.status, 1);
            const std::string err = Read("err.txt");
            if (std::string(where) == ">&-")
                EXPECT_EQ(err,
                          "zemrod-classdat: the standard output is closed; nothing was done\n");
            else
                EXPECT_THAT(err, HasSubstr("the output could not be written: No space left on "
                                           "device"));
        }
    }
    // With its output closed, the tool writes nothing at all.
    EXPECT_FALSE(std::filesystem::exists(work("never.dat")));
    EXPECT_EQ(
        Shell(tmp.file("work"), tool + " demo " + Quoted(work("never.dat")) + " >&- 2>&-").status,
        1);
    EXPECT_FALSE(std::filesystem::exists(work("never.dat")));
}

TEST_F(ToolJson, DumpStreamsWithinAFewTimesTheFileSize) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    // A file of some megabytes whose JSON text is several times larger again.
    RecordGenerator generate(5);
    std::vector<ClassRecord> classes;
    for (int i = 0; i < 400; ++i)
        classes.push_back(generate.Record(true));
    const std::string bytes = ClassFileBytes(classes);
    Write("big.dat", bytes);
    const std::string tool = Quoted(ZEMROD_CLASSDAT_TOOL);
    // check holds the file's bytes: what the process needs beyond them is the dump's own.
    const ShellRun check = Shell(tmp.file("work"), tool + " check big.dat >/dev/null");
    const ShellRun dump = Shell(tmp.file("work"), tool + " dump big.dat >big.json");
    ASSERT_EQ(check.status, 0);
    ASSERT_EQ(dump.status, 0);
    const long fileKb = static_cast<long>(bytes.size() / 1024);
    EXPECT_GT(static_cast<long>(std::filesystem::file_size(work("big.json")) / 1024), 3 * fileKb);
    EXPECT_LT(dump.peakKb - check.peakKb, 3 * fileKb)
        << "check " << check.peakKb << " KB, dump " << dump.peakKb << " KB, file " << fileKb
        << " KB";
}

#endif

} // namespace
} // namespace zemrod::test
