// Export and Import on the main page: a class written to a JSON file the user picks, and the
// classes of such a file added to CLASS.DAT as Write New adds them, with refusals that change
// no byte, taken names skipped or renamed, and the store's refusal to write over a changed file.
#include "host/files.h"
#include "store/classjson.h"
#include "store/ondisk.h"
#include "tests/editor/binding_world.h"
#include "tools/lib/demo.h"

#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace zemrod::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

size_t Backups(const fs::path& dir) {
    size_t n = 0;
    for (const std::string& name : FilesIn(dir))
        n += name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0;
    return n;
}

QString Native(const std::string& path) {
    return QString::fromStdString(path);
}

// The five name lists, for checking that they stay parallel.
std::vector<QListWidget*> NameLists(frmClasses3& w) {
    return {w.frmMain->lstMainClass, w.frmMainClass->lstClass, w.frmClassInfo->lstClassTemplate,
            w.frmSpells->lstSpellTemplate, w.frmClassSkills->lstClassSkillTemplate};
}

class ImportExport : public ::testing::Test {
protected:
    TempDir jsonDir;

    // Imports `file` into the world's editor through the Import button.
    static void Import(World& world, const std::string& file) {
        world.dialogs.fileAnswers = {Native(file)};
        world.w().frmMain->cmdImport->click();
    }
    static QString Status(World& world) { return StatusPanelText(world.w()); }
};

TEST_F(ImportExport, ExportThenImportIntoAnotherFileAddsEqualClasses) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    World source(demo);
    source.Open();
    std::vector<std::string> files;
    for (const char* name : {"Gravewarden", "Emberwitch"}) {
        source.Select(name);
        files.push_back(jsonDir.file(std::string(name) + ".json"));
        source.dialogs.fileAnswers = {Native(files.back())};
        source.w().frmMain->cmdExport->click();
        EXPECT_EQ(Status(source), QStringLiteral("Exported \"%1\" to %2")
                                      .arg(QString::fromUtf8(name), Native(files.back())));
    }
    // The name offered is the class's, in the folder of CLASS.DAT.
    ASSERT_EQ(source.dialogs.asked.size(), 2);
    EXPECT_EQ(source.dialogs.asked[0].offered,
              QString::fromStdString(source.classDir.file("Gravewarden.json")));
    EXPECT_TRUE(source.dialogs.shown.isEmpty()) << source.Texts().join("|").toStdString();
    // Exporting writes nothing beside the JSON file.
    EXPECT_EQ(FilesIn(source.classDir.path()), std::set<std::string>{"CLASS.DAT"});

    World target(NumberedClasses(22));
    frmClasses3& w = target.Open();
    target.Select("C05");
    for (const std::string& file : files)
        Import(target, file);
    EXPECT_EQ(target.Texts(),
              Q({"Added 1 class: \"Gravewarden\".", "Added 1 class: \"Emberwitch\"."}));
    EXPECT_EQ(Status(target),
              QStringLiteral("Imported 1 of 1 classes from %1").arg(Native(files.back())));

    const std::vector<ClassRecord> written = target.FileClasses();
    ASSERT_EQ(written.size(), 24u);
    ExpectSameClasses(target.data.Classes, written);
    for (const auto& [position, demoIndex] : {std::pair{23, 21}, std::pair{24, 23}}) {
        ClassRecord expected = demo[demoIndex];
        // The next free Help IDs of the target; nothing else changes.
        expected.ClassNumber = position;
        ExpectSameClass(written[static_cast<size_t>(position) - 1], expected,
                        "position " + std::to_string(position));
    }
    // One backup for the run, however many imports.
    EXPECT_EQ(Backups(target.classDir.path()), 1u);

    // Every name list shows the new classes at their sorted place; the shown class stays
    // selected.
    for (QListWidget* list : NameLists(w)) {
        EXPECT_EQ(list->count(), 24) << list->objectName().toStdString();
        EXPECT_EQ(World::RowOf(*list, "Emberwitch"), 22) << list->objectName().toStdString();
        EXPECT_EQ(World::RowOf(*list, "Gravewarden"), 23) << list->objectName().toStdString();
    }
    ASSERT_EQ(SelectedTexts(*w.frmMain->lstMainClass), Q({"C05"}));
    // An imported class can be shown and edited like any other.
    target.StartEdit("Gravewarden");
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Gravewarden");
}

TEST_F(ImportExport, AFileWithSeveralClassesAddsEachInOrder) {
    World world(NumberedClasses(22));
    world.Open();
    const std::vector<ClassRecord> demo = DemoCatalogue();
    jsonDir.write("two.json", ClassesToJson({demo[24], demo[22]}));
    Import(world, jsonDir.file("two.json"));
    EXPECT_EQ(world.Texts(), Q({"Added 2 classes: \"Ironmonk\", \"Tidesinger\"."}));
    const std::vector<ClassRecord> written = world.FileClasses();
    ASSERT_EQ(written.size(), 24u);
    EXPECT_EQ(written[22].Name, "Ironmonk");
    EXPECT_EQ(written[22].ClassNumber, 23);
    EXPECT_EQ(written[23].Name, "Tidesinger");
    EXPECT_EQ(written[23].ClassNumber, 24);
    EXPECT_EQ(world.data.HighestClassNumber, 24);
}

TEST_F(ImportExport, ExportOffersTheClassNameMadeSafeAsAFileName) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Wild/Mage: Grey?", "Wild_Mage_ Grey_.json"},
        {"..Hidden.", "Hidden.json"},
        {"<*>", "___.json"},
        {"...", "class.json"},
    };
    std::vector<ClassRecord> classes = NumberedClasses(2);
    for (const auto& c : cases)
        classes.push_back(MakeClass(c.name, std::string("X") + c.name, 100));
    World world(classes);
    world.Open();
    for (const auto& c : cases) {
        world.dialogs.asked.clear();
        world.Select(c.name);
        world.w().frmMain->cmdExport->click(); // answered Cancel: nothing is written
        ASSERT_EQ(world.dialogs.asked.size(), 1);
        EXPECT_EQ(fs::path(world.dialogs.asked[0].offered.toStdString()).filename().string(),
                  c.file)
            << c.name;
    }
    EXPECT_EQ(FilesIn(world.classDir.path()), std::set<std::string>{"CLASS.DAT"});
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(ImportExport, AFailedExportSaysSoAndLeavesNoFile) {
    World world(NumberedClasses(3));
    world.Open();
    world.Select("C02");
    world.files.FailOn("Rename");
    world.dialogs.fileAnswers = {Native(jsonDir.file("c02.json"))};
    world.w().frmMain->cmdExport->click();
    ASSERT_EQ(world.Texts().size(), 1);
    EXPECT_THAT(world.Texts()[0].toStdString(),
                HasSubstr("Could not write " + jsonDir.file("c02.json")));
    EXPECT_THAT(world.Texts()[0].toStdString(), HasSubstr("Nothing was exported."));
    EXPECT_TRUE(FilesIn(jsonDir.path()).empty());
    EXPECT_EQ(Status(world), "Nothing exported");
}

TEST_F(ImportExport, ExportWithoutASelectedClassAsksForOne) {
    World world(NumberedClasses(3));
    world.Open();
    world.w().frmMain->cmdExport->click();
    EXPECT_EQ(world.Texts(), Q({"Select the class to export in the list first."}));
    EXPECT_TRUE(world.dialogs.asked.isEmpty());
}

TEST_F(ImportExport, ARefusedFileChangesNoByteOnDiskAndNamesFileClassAndProperty) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    std::string good = ClassesToJson({demo[22], demo[23]});
    // The second class's HitDie as text: the first class is not added either.
    std::string badType = good;
    const size_t first = badType.find("\"HitDie\": ");
    ASSERT_NE(first, std::string::npos);
    const size_t hitDie = badType.find("\"HitDie\": ", first + 1);
    ASSERT_NE(hitDie, std::string::npos);
    const size_t value = hitDie + 10;
    badType.replace(value, badType.find_first_of(",\n", value) - value, "\"x\"");
    const struct {
        const char* label;
        std::string json;
        const char* says;
    } cases[] = {
        {"not JSON", good.substr(0, good.size() / 2), "bad.json"},
        {"a property of the second class", badType, "class 2 (\"Emberwitch\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        World world(NumberedClasses(22));
        frmClasses3& w = world.Open();
        const std::string before = world.FileBytes();
        const std::vector<ClassRecord> catalogue = world.data.Classes;
        jsonDir.write("bad.json", c.json);
        Import(world, jsonDir.file("bad.json"));

        ASSERT_EQ(world.Texts().size(), 1);
        const std::string said = world.Texts()[0].toStdString();
        EXPECT_THAT(said, HasSubstr("Nothing was imported: " + jsonDir.file("bad.json")));
        EXPECT_THAT(said, HasSubstr(c.says));
        EXPECT_EQ(world.FileBytes(), before);
        EXPECT_FALSE(world.files.Wrote());
        EXPECT_EQ(FilesIn(world.classDir.path()), std::set<std::string>{"CLASS.DAT"});
        EXPECT_TRUE(world.data.Classes == catalogue);
        EXPECT_EQ(w.frmMain->lstMainClass->count(), 22);
        EXPECT_EQ(Status(world),
                  QStringLiteral("Nothing imported from %1").arg(Native(jsonDir.file("bad.json"))));
    }
}

TEST_F(ImportExport, AFileThatCannotBeReadIsReported) {
    World world(NumberedClasses(3));
    world.Open();
    Import(world, jsonDir.file("missing.json"));
    ASSERT_EQ(world.Texts().size(), 1);
    EXPECT_THAT(world.Texts()[0].toStdString(),
                HasSubstr("Could not read " + jsonDir.file("missing.json")));
    EXPECT_FALSE(world.files.Wrote());
}

class TakenNames : public ImportExport {
protected:
    World world{NumberedClasses(22)};
    frmClasses3& w = world.Open();
    std::string before = world.FileBytes();

    void SetUp() override {
        // "C03" and its abbreviation "A03" are both taken.
        jsonDir.write("taken.json", ClassesToJson({MakeClass("C03", "A03", 3)}));
    }
};

TEST_F(TakenNames, ATakenNameIsReportedAndTheClassSkippedOnCancel) {
    Import(world, jsonDir.file("taken.json"));
    ASSERT_EQ(world.dialogs.asked.size(), 2); // the file, then the new name
    EXPECT_EQ(world.dialogs.asked[1].text,
              QStringLiteral("The class \"C03\" of %1 cannot be added as it is: a class named "
                             "\"C03\" is already in the file.\rType a new name for it, or press "
                             "Cancel to skip it.")
                  .arg(Native(jsonDir.file("taken.json"))));
    EXPECT_EQ(world.dialogs.asked[1].offered, "C03");
    EXPECT_EQ(world.Texts(),
              Q({"Added 0 classes.\rSkipped \"C03\": a class named \"C03\" is already in the "
                 "file."}));
    EXPECT_EQ(world.FileBytes(), before);
    EXPECT_EQ(world.data.Classes.size(), 22u);
    EXPECT_EQ(w.frmMain->lstMainClass->count(), 22);
}

TEST_F(TakenNames, ANewNameAndAbbreviationAddTheClassUnderThem) {
    // A name the file cannot hold is refused and asked for again; then the taken abbreviation.
    world.dialogs.textAnswers = {QStringLiteral("Snow \u2603"), QStringLiteral("  C03 Copy "),
                                 QStringLiteral("X03")};
    Import(world, jsonDir.file("taken.json"));
    ASSERT_EQ(world.dialogs.asked.size(), 4);
    EXPECT_EQ(world.dialogs.asked[2].offered, "Snow \u2603");
    EXPECT_THAT(world.dialogs.asked[3].text.toStdString(),
                HasSubstr("the abbreviation \"A03\" is already taken by \"C03\""));
    EXPECT_EQ(world.dialogs.asked[3].offered, "A03");
    ASSERT_EQ(world.Texts().size(), 2);
    EXPECT_THAT(world.Texts()[0].toStdString(), HasSubstr("U+2603"));
    EXPECT_EQ(world.Texts()[1], "Added 1 class: \"C03 Copy\".");

    const std::vector<ClassRecord> written = world.FileClasses();
    ASSERT_EQ(written.size(), 23u);
    EXPECT_EQ(written[22].Name, "C03 Copy");
    EXPECT_EQ(written[22].ClassAbrev, "X03");
    EXPECT_EQ(written[22].ClassNumber, 23);
    EXPECT_EQ(written[22].Levels, world.Entry(3).Levels);
    for (QListWidget* list : NameLists(w))
        EXPECT_EQ(World::RowOf(*list, "C03 Copy"), 3) << list->objectName().toStdString();
}

TEST_F(ImportExport, AFileChangedOnDiskAsksAndEitherImportsAnywayOrWritesNothing) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    jsonDir.write("two.json", ClassesToJson({demo[22], demo[23]}));
    for (const bool anyway : {false, true}) {
        SCOPED_TRACE(anyway ? "import anyway" : "leave the file alone");
        World world(NumberedClasses(22));
        frmClasses3& w = world.Open();
        // Another program adds a class after the load.
        const std::vector<ClassRecord> other = NumberedClasses(23);
        world.classDir.write("CLASS.DAT", ClassFileBytes(other));
        const std::string changed = world.FileBytes();
        world.dialogs.answers = {anyway};
        Import(world, jsonDir.file("two.json"));

        // One question, which tells what happened, then the summary.
        ASSERT_EQ(world.Texts().size(), 2);
        EXPECT_TRUE(world.Texts()[0].startsWith(
            QString::fromStdString(DescribeChange(world.store.LastChange()))));
        EXPECT_THAT(world.Texts()[0].toStdString(), HasSubstr("import the classes anyway"));
        // What the other program wrote is kept in the backup named, whatever the answer.
        std::string kept;
        ASSERT_TRUE(SystemFiles().ReadAll(world.store.LastChange().backupPath, kept));
        EXPECT_EQ(kept, changed);
        EXPECT_TRUE(w.FormReady);
        if (!anyway) {
            EXPECT_EQ(world.FileBytes(), changed);
            EXPECT_EQ(world.data.Classes.size(), 22u);
            EXPECT_EQ(w.frmMain->lstMainClass->count(), 22);
            EXPECT_EQ(world.Texts()[1], "Added 0 classes.\r"
                                        "Skipped \"Tidesinger\": CLASS.DAT was changed by another "
                                        "program since it was read; nothing was written.\r"
                                        "Skipped \"Emberwitch\": not tried after the write that "
                                        "failed.");
        } else {
            // The editor's classes and the imported ones, over the other program's file.
            const std::vector<ClassRecord> written = world.FileClasses();
            ASSERT_EQ(written.size(), 24u);
            EXPECT_EQ(written[22].Name, demo[22].Name);
            EXPECT_EQ(written[23].Name, demo[23].Name);
            EXPECT_EQ(world.data.Classes.size(), 24u);
            EXPECT_EQ(w.frmMain->lstMainClass->count(), 24);
            EXPECT_THAT(world.Texts()[1].toStdString(), HasSubstr("Added 2 classes"));
        }
    }
}

TEST_F(ImportExport, AFolderOrFileGoneSinceTheLoadEndsTheImportAsWriteNewWould) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    jsonDir.write("one.json", ClassesToJson({demo[22]}));
    {
        SCOPED_TRACE("the class folder moved away: the window closes when next activated");
        World world(NumberedClasses(3));
        frmClasses3& w = world.Open();
        const fs::path moved = world.classDir.path().string() + "-moved";
        fs::rename(world.classDir.path(), moved);
        Import(world, jsonDir.file("one.json"));
        EXPECT_EQ(world.Texts().size(), 2);
        EXPECT_THAT(world.Texts().last().toStdString(), HasSubstr("Skipped \"Tidesinger\""));
        EXPECT_FALSE(w.FormReady);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(world.data.Classes.size(), 3u);
        EXPECT_EQ(w.frmMain->lstMainClass->count(), 3);
        fs::rename(moved, world.classDir.path());
    }
    {
        SCOPED_TRACE("CLASS.DAT gone: the window closes");
        World world(NumberedClasses(3));
        frmClasses3& w = world.Open();
        fs::remove(world.ClassFile());
        world.classDir.write("README.TXT", "not a class file");
        Import(world, jsonDir.file("one.json"));
        EXPECT_THAT(world.Texts().last().toStdString(), HasSubstr("Skipped \"Tidesinger\""));
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(fs::exists(world.ClassFile()));
    }
}

TEST_F(ImportExport, ImportAndExportActFromTheMainPageOnly) {
    World world(NumberedClasses(22));
    frmClasses3& w = world.Open();
    world.StartCopy("C02", "New", "NW");
    jsonDir.write("one.json", ClassesToJson({MakeClass("Skald", "Sk", 1)}));
    world.dialogs.fileAnswers = {Native(jsonDir.file("one.json")), Native(jsonDir.file("x.json"))};
    w.frmMain->cmdImport->click();
    w.frmMain->cmdExport->click();
    EXPECT_TRUE(world.dialogs.asked.isEmpty());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.data.Classes.size(), 22u);
    EXPECT_FALSE(world.files.Wrote());
}

} // namespace
} // namespace zemrod::test
