// zemrod-classdat rewrite and demo, run as a user would run them.
#include "classfile/catalogue.h"
#include "store/classstore.h"
#include "tests/support/plain/recordfixtures.h"
#include "tests/tools/tool.h"
#include "tools/lib/demo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(Tool, DemoWritesTheBuiltInCatalogue) {
    const ToolRun run = Run({"demo", work("CLASS.DAT")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("25 demo classes"));
    const std::string bytes = tmp.read("work/CLASS.DAT");
    EXPECT_TRUE(SameBytes(bytes, ClassFileBytes(DemoCatalogue())));

    Catalogue data;
    EXPECT_FALSE(ParseCatalogue(bytes, data, nullptr, nullptr).damaged);
    EXPECT_EQ(data.Classes.size(), 25u);
    // No settings, registry or home were touched.
    EXPECT_THAT(Entries(), ElementsAre("work"));
    EXPECT_THAT(WorkFiles(), ElementsAre("CLASS.DAT"));
}

TEST_F(Tool, RewriteOfAFileThisProgramWroteReproducesIt) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    RecordGenerator generate(99);
    std::vector<ClassRecord> generated;
    for (int i = 0; i < 4; ++i)
        generated.push_back(generate.Record(false));
    tmp.write("work/generated.dat", ClassFileBytes(generated));

    for (const char* name : {"demo.dat", "generated.dat"}) {
        const ToolRun run = Run({"rewrite", work(name), work("out.dat")});
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_TRUE(SameBytes(tmp.read("work/out.dat"), tmp.read(std::string("work/") + name)))
            << name;
    }
    EXPECT_THAT(Run({"rewrite", work("out.dat"), work("out.dat")}).out,
                HasSubstr("4 classes written"));
    EXPECT_TRUE(SameBytes(tmp.read("work/out.dat"), tmp.read("work/generated.dat")));
    EXPECT_THAT(WorkFiles(), ElementsAre("demo.dat", "generated.dat", "out.dat"));
}

TEST_F(Tool, RewriteNormalisesWhatTheHostMayHaveWritten) {
    // Leading zero words, blanks around a name and a string in the long form.
    ClassRecord record = NumberedRecord(5, "Seer");
    const std::string plain = ClassFileBytes({record});
    std::string unusual = std::string(4, '\0') + plain.substr(0, 16) +
                          std::string("\xFF\x04\x00", 3) + "Seer" + plain.substr(16 + 5);
    tmp.write("work/in.dat", unusual);
    const ToolRun run = Run({"rewrite", work("in.dat"), work("out.dat")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameBytes(tmp.read("work/out.dat"), plain));
}

TEST_F(Tool, RewriteOfAnEmptyArchive) {
    tmp.write("work/in.dat", ClassFileBytes({}));
    const ToolRun run = Run({"rewrite", work("in.dat"), work("out.dat")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tmp.read("work/out.dat").size(), 16u);
}

TEST_F(Tool, RewriteKeepsTheOutputsPermissionBitsAndMakesItWritable) {
    ASSERT_EQ(Run({"demo", work("in.dat")}).status, 0);
    tmp.write("work/out.dat", "old");
    std::filesystem::permissions(work("out.dat"), std::filesystem::perms(0440));
    ASSERT_EQ(Run({"rewrite", work("in.dat"), work("out.dat")}).status, 0);
#ifdef _WIN32
    // The read-only attribute is all there is of the bits.
    EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(work("out.dat")).permissions()), 0666u);
#else
    EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(work("out.dat")).permissions()), 0640u);
#endif
    EXPECT_TRUE(SameBytes(tmp.read("work/out.dat"), tmp.read("work/in.dat")));
}

TEST_F(Tool, DamagedOrMissingInputWritesNothing) {
    ASSERT_EQ(Run({"demo", work("demo.dat")}).status, 0);
    const std::string demo = tmp.read("work/demo.dat");
    tmp.write("work/cut.dat", demo.substr(0, demo.size() / 2));
    tmp.write("work/out.dat", "keep me");

    ToolRun run = Run({"rewrite", work("cut.dat"), work("out.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(work("cut.dat") + " is damaged"));
    EXPECT_THAT(run.err, HasSubstr("was not written"));
    EXPECT_TRUE(SameBytes(tmp.read("work/out.dat"), "keep me"));

    run = Run({"rewrite", work("missing.dat"), work("new.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(work("missing.dat")));
    EXPECT_THAT(run.err, HasSubstr(test::kNoSuchFileReason));
    EXPECT_FALSE(std::filesystem::exists(work("new.dat")));
}

TEST_F(Tool, InputTheFormatCannotHoldIsRefused) {
    // A name of 300 bytes in the long form reads, but a written name holds at most 254.
    const std::string plain = ClassFileBytes({NumberedRecord(5, "Seer")});
    const std::string name(300, 'n');
    tmp.write("work/in.dat",
              plain.substr(0, 16) + std::string("\xFF\x2C\x01", 3) + name + plain.substr(16 + 5));
    const ToolRun run = Run({"rewrite", work("in.dat"), work("out.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Name is 300 bytes long"));
    EXPECT_FALSE(std::filesystem::exists(work("out.dat")));
}

TEST_F(Tool, UnwritableOutputNamesThePathAndReason) {
    ASSERT_EQ(Run({"demo", work("in.dat")}).status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"demo", work("no/such/dir/CLASS.DAT")},
          std::vector<std::string>{"rewrite", work("in.dat"), work("no/such/dir/CLASS.DAT")}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_THAT(run.err, HasSubstr("cannot write " + work("no/such/dir/CLASS.DAT")));
#ifdef _WIN32
        EXPECT_THAT(run.err, HasSubstr("(Windows error 3)")); // ERROR_PATH_NOT_FOUND
#else
        EXPECT_THAT(run.err, HasSubstr("No such file or directory"));
#endif
    }
    // A directory in the way of the output.
    std::filesystem::create_directories(work("taken"));
    const ToolRun run = Run({"demo", work("taken")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot write " + work("taken")));
    EXPECT_THAT(WorkFiles(), ElementsAre("in.dat", "taken"));
}

TEST_F(Tool, WrongArgumentsShowTheUsage) {
    const std::vector<std::vector<std::string>> cases = {{"rewrite"},
                                                         {"rewrite", "in.dat"},
                                                         {"rewrite", "a", "b", "c"},
                                                         {"demo"},
                                                         {"demo", "a", "b"}};
    for (const auto& args : cases) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_THAT(run.err, HasSubstr("Usage: zemrod-classdat"));
        EXPECT_THAT(run.out, IsEmpty());
    }
    for (const char* command : {"rewrite", "demo"}) {
        const ToolRun run = Run({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.out, HasSubstr("rewrite IN OUT"));
    }
    EXPECT_THAT(WorkFiles(), IsEmpty());
}

} // namespace
} // namespace zemrod::test
