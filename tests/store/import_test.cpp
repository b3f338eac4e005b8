// Importing the classes of a JSON file into CLASS.DAT: what is added (with fresh Help IDs, equal
// in every other property), what is skipped and why, one backup per run, and that a refused file
// or a failed write leaves the file as it was.
#include "classfile/check.h"
#include "classfile/classfilebytes.h"
#include "store/classdiff.h"
#include "store/classjson.h"
#include "store/import.h"
#include "tests/store/fixtures.h"
#include "tests/support/plain/bytes.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace zemrod::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::tm kBoxingDay = FixedTime(2026, 12, 26, 9, 30, 0);

class Import : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i)
            data.Classes.push_back(NumberedRecord(1000 * i, "Old " + std::to_string(i)));
        data.Classes[0].ClassNumber = 7;
        data.Classes[1].ClassNumber = 40;
        data.Classes[2].ClassNumber = 12;
        DeriveNameLists(data);
        before = ClassFileBytes(data.Classes);
        folder.write(before);
    }

    // The native file given (as the command-line tool does), or the one the settings name.
    ImportSummary Run(const std::string& json, bool named = true,
                      FileLayer& files = SystemFiles()) {
        const std::string path = folder.path();
        return ImportClasses(store, named ? &path : nullptr, json, "new.json", data, files,
                             feedback);
    }

    Catalogue Reloaded() const {
        Catalogue loaded;
        EXPECT_FALSE(ParseCatalogue(folder.read(), loaded, nullptr, nullptr).damaged);
        return loaded;
    }

    static ClassRecord Incoming(int32_t base, const std::string& name, const std::string& abbrev) {
        ClassRecord r = NumberedRecord(base, name);
        r.ClassAbrev = abbrev;
        return r;
    }

    GameFolder folder;
    Catalogue data;
    std::string before;
    RecordingFeedback feedback;
    ClassStore store{*folder.env, At(kBoxingDay)};
};

TEST_F(Import, ExportedClassesArriveEqualInEveryPropertyButTheirHelpId) {
    // Classes exported from another file, the second of them its last class.
    Catalogue source;
    ParseCatalogue(ClassFileBytes({Incoming(50000, "Skald", "Sk"), Incoming(60000, "Seer", "Se")}),
                   source, nullptr, nullptr);
    const ImportSummary summary = Run(ClassesToJson(source.Classes));
    ASSERT_EQ(summary.refused, std::nullopt);
    EXPECT_THAT(summary.added, ElementsAre("Skald", "Seer"));
    EXPECT_THAT(summary.skipped, IsEmpty());
    EXPECT_EQ(summary.status, WriteStatus::Written);
    EXPECT_EQ(summary.Text(), "Added 2 classes: \"Skald\", \"Seer\".");

    const Catalogue loaded = Reloaded();
    ASSERT_EQ(loaded.Classes.size(), 5u);
    // Appended: the old bytes stay as they were, the header's count aside.
    const std::string now = folder.read();
    EXPECT_EQ(now.substr(2, before.size() - 2), before.substr(2));
    EXPECT_EQ(loaded.Classes[3].ClassNumber, 41);
    EXPECT_EQ(loaded.Classes[4].ClassNumber, 42);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(source.Classes[i].Name);
        const auto changes = DifferingProperties(source.Classes[i], loaded.Classes[3 + i]);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].property, "ClassNumber");
    }
    // The catalogue holds what the file holds.
    ASSERT_EQ(data.Classes.size(), 5u);
    EXPECT_EQ(data.HighestClassNumber, 42);
    EXPECT_TRUE(DifferingProperties(data.Classes[4], loaded.Classes[4]).empty());
    // One backup for the run, of the file as it was.
    EXPECT_EQ(folder.files(),
              (std::set<std::string>{"CLASS.DAT", "CLASS.DAT.20261226-093000.bak"}));
    EXPECT_TRUE(SameBytes(folder.read("CLASS.DAT.20261226-093000.bak"), before));
}

TEST_F(Import, TheFileTheSettingsNameIsTheOneWriteNewWrites) {
    const ImportSummary summary = Run(ClassesToJson({Incoming(9, "Skald", "Sk")}), false);
    EXPECT_THAT(summary.added, ElementsAre("Skald"));
    EXPECT_EQ(Reloaded().Classes.size(), 4u);
}

TEST_F(Import, TakenNamesAndAbbreviationsAreSkippedAndSaid) {
    ClassRecord blankName = Incoming(5, "   ", "Bl");
    ClassRecord noAbbrev = Incoming(6, "Hermit", " ");
    const ImportSummary summary = Run(ClassesToJson({
        Incoming(1, " Old 2 ", "Zz"), // names are compared trimmed
        Incoming(2, "Skald", "Ol"),   // NumberedRecord gives "Old n" the abbreviation "Ol"
        Incoming(3, "Seer", "Se"),
        Incoming(4, "Seer", "S2"), // the class just imported counts too
        blankName,
        noAbbrev,
    }));
    EXPECT_THAT(summary.added, ElementsAre("Seer"));
    ASSERT_EQ(summary.skipped.size(), 5u);
    EXPECT_EQ(summary.Text(),
              "Added 1 class: \"Seer\".\r"
              "Skipped \"Old 2\": a class named \"Old 2\" is already in the file.\r"
              "Skipped \"Skald\": the abbreviation \"Ol\" is already taken by \"Old 1\".\r"
              "Skipped \"Seer\": a class named \"Seer\" is already in the file.\r"
              "Skipped \"\": it has no name.\r"
              "Skipped \"Hermit\": it has no abbreviation.");
    const Catalogue loaded = Reloaded();
    ASSERT_EQ(loaded.Classes.size(), 4u);
    EXPECT_EQ(loaded.Classes[3].ClassAbrev, "Se");
}

TEST_F(Import, ARemedyMendsTakenNamesAndAbbreviationsOrSkipsTheClass) {
    // What the remedy was offered, and the answers it gives in turn ("" = skip).
    std::vector<std::string> offered;
    std::vector<std::string> answers = {"Old 3", "Skald", "Sk", "", "Hermit"};
    const ImportRemedy remedy = [&](ClassRecord& record, ClassField field, const std::string& why) {
        offered.push_back((field == ClassField::Name ? "name: " : "abbrev: ") + why);
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        if (answer.empty())
            return false;
        (field == ClassField::Name ? record.Name : record.ClassAbrev) = answer;
        return true;
    };
    const std::string path = folder.path();
    const ImportSummary summary =
        ImportClasses(store, &path,
                      ClassesToJson({Incoming(1, "Old 2", "Ol"), Incoming(2, "Old 1", "Zz"),
                                     Incoming(3, "", "Hm")}),
                      "new.json", data, SystemFiles(), feedback, remedy);
    // A name that is taken again is offered again; then the abbreviation; "Old 1" is skipped by
    // the remedy's "no"; the nameless class is mended.
    EXPECT_THAT(offered,
                ElementsAre("name: a class named \"Old 2\" is already in the file",
                            "name: a class named \"Old 3\" is already in the file",
                            "abbrev: the abbreviation \"Ol\" is already taken by \"Old 1\"",
                            "name: a class named \"Old 1\" is already in the file",
                            "name: it has no name"));
    EXPECT_THAT(summary.added, ElementsAre("Skald", "Hermit"));
    ASSERT_EQ(summary.skipped.size(), 1u);
    EXPECT_EQ(summary.skipped[0].name, "Old 1");
    const Catalogue loaded = Reloaded();
    ASSERT_EQ(loaded.Classes.size(), 5u);
    EXPECT_EQ(loaded.Classes[3].Name, "Skald");
    EXPECT_EQ(loaded.Classes[3].ClassAbrev, "Sk");
    EXPECT_EQ(loaded.Classes[3].HitDie, Incoming(1, "", "").HitDie);
    EXPECT_EQ(loaded.Classes[4].Name, "Hermit");
}

TEST_F(Import, NoHelpIdLeftSkipsTheClass) {
    data.HighestClassNumber = std::numeric_limits<int32_t>::max();
    const ImportSummary summary = Run(ClassesToJson({Incoming(1, "Skald", "Sk")}));
    EXPECT_THAT(summary.added, IsEmpty());
    ASSERT_EQ(summary.skipped.size(), 1u);
    EXPECT_THAT(summary.skipped[0].why, HasSubstr("no Help ID is left"));
    EXPECT_TRUE(SameBytes(folder.read(), before));
}

TEST_F(Import, ARefusedFileChangesNothing) {
    auto doc = nlohmann::json::parse(
        ClassesToJson({Incoming(1, "Skald", "Sk"), Incoming(2, "Seer", "Se")}));
    doc["classes"][1]["HitDie"] = "x"; // the second class only: the first is not added either
    const std::string json = doc.dump();
    const Catalogue old = data;
    const ImportSummary summary = Run(json);
    ASSERT_TRUE(summary.refused.has_value());
    EXPECT_THAT(*summary.refused, HasSubstr("new.json: class 2 (\"Seer\")"));
    EXPECT_THAT(summary.Text(), HasSubstr("Nothing was imported: new.json: class 2"));
    EXPECT_THAT(summary.added, IsEmpty());
    EXPECT_TRUE(data.Classes == old.Classes);
    EXPECT_TRUE(SameBytes(folder.read(), before));
    EXPECT_EQ(folder.files(), std::set<std::string>{"CLASS.DAT"});
    EXPECT_THAT(feedback.Messages(), IsEmpty());
}

TEST_F(Import, AFailedWriteKeepsTheFileAndStopsTheImport) {
    FaultyFileLayer files;
    files.FailOn("Rename");
    const ImportSummary summary =
        Run(ClassesToJson({Incoming(1, "Skald", "Sk"), Incoming(2, "Seer", "Se")}), true, files);
    EXPECT_EQ(summary.status, WriteStatus::Failed);
    EXPECT_THAT(summary.added, IsEmpty());
    ASSERT_EQ(summary.skipped.size(), 2u);
    EXPECT_EQ(summary.skipped[0].why, "the write failed");
    EXPECT_EQ(summary.skipped[1].why, "not tried after the write that failed");
    EXPECT_EQ(data.Classes.size(), 3u);
    EXPECT_TRUE(SameBytes(folder.read(), before));
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_THAT(feedback.Messages()[0], HasSubstr("CLASS.DAT was not changed"));
}

} // namespace
} // namespace zemrod::test
