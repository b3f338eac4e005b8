// The writes of CLASS.DAT the editor leads to: appending an added class, rebuilding the file
// when the window closes after edits or removals, and what the user sees when either fails.
#include "tests/editor/binding_world.h"

#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace zemrod::test {
namespace {

namespace fs = std::filesystem;

const QString kNoSetupDirectory =
    "Class.Dat file does not exist in Setup directory\rPlease re-enter on setup screen";
const QString kClassFileMissing = "Error locating CLASS.DAT file\rTry again later - Choose setup";

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Closing : public ::testing::Test {
protected:
    World world{NumberedClasses(23)};
    frmClasses3& w = world.Open();
    const std::string fileBefore = world.FileBytes();

    // An edit of C02 and the removal of C22, both waiting for the rewrite.
    void EditAndRemove() {
        world.StartEdit("C02");
        w.frmClassInfo->txtCharPoints->setText("55");
        world.Write();
        world.Select("C22");
        w.frmMain->cmdDelete->click();
        ASSERT_TRUE(w.ClassesChanged);
        world.dialogs.shown.clear();
    }
};

TEST_F(Closing, WithoutChangesLeavesTheFileUntouched) {
    world.Select("C05");
    w.frmMain->cmdCopy->click();
    w.frmMainClass->cmdCancel->click();
    world.StartEdit("C06");
    w.frmMainClass->cmdCancel->click();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(world.FileBytes(), fileBefore);
    EXPECT_FALSE(world.files.Wrote());
    EXPECT_EQ(FilesIn(world.classDir.path()), std::vector<std::string>{"CLASS.DAT"});
}

TEST_F(Closing, AfterEditsAndRemovalsRebuildsTheFileFromTheCatalogue) {
    EditAndRemove();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    const std::vector<ClassRecord> written = world.FileClasses();
    ExpectSameClasses(written, world.data.Classes);
    ASSERT_EQ(written.size(), 22);
    EXPECT_EQ(written[1].CharacterPoints, 55);
    EXPECT_EQ(written[21].Name, "C23");
    EXPECT_EQ(world.files.statusAtWrite.last(), "Please wait, rewriting CLASS.DAT file");
    EXPECT_EQ(StatusPanelText(w), "");
}

TEST_F(Closing, AFailedRewriteKeepsTheEditorOpenAndTheFileAsItWas) {
    EditAndRemove();
    // The directory refuses new files, as a read-only one does.
    world.files.FailOn("CreateTemp", world.files.Occurrences("CreateTemp") + 1);
    world.dialogs.answers = {false};
    EXPECT_FALSE(w.close());

    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ClassesChanged);
    EXPECT_EQ(world.FileBytes(), fileBefore);
    const QStringList texts = world.Texts();
    ASSERT_EQ(texts.size(), 2);
    // The core names the file and the reason; the editor says the changes are kept.
    EXPECT_TRUE(texts[0].contains(QString::fromStdString(world.classDir.path().string())))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("CLASS.DAT"));
    EXPECT_TRUE(texts[0].contains("injected failure"));
    EXPECT_TRUE(texts[1].contains("not saved")) << texts[1].toStdString();
    EXPECT_TRUE(world.dialogs.shown[1].question);
    EXPECT_EQ(StatusPanelText(w), "");
    EXPECT_TRUE(w.isEnabled());

    // Activating the window again does not try to close it.
    w.Form_Activate();
    EXPECT_TRUE(w.isVisible());

    // Once the file system works again, closing saves the edits.
    world.files.FailAt(0);
    EXPECT_TRUE(w.close());
    ASSERT_EQ(world.FileClasses().size(), 22);
    EXPECT_EQ(world.FileClasses()[1].CharacterPoints, 55);
}

TEST_F(Closing, AVanishedDirectoryIsReportedWithItsPathAndTheEditorStaysOpen) {
    EditAndRemove();
    const fs::path moved = world.classDir.path().string() + "-moved";
    fs::rename(world.classDir.path(), moved);
    world.dialogs.answers = {false};
    EXPECT_FALSE(w.close());

    EXPECT_TRUE(w.isVisible());
    const QStringList texts = world.Texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], kNoSetupDirectory);
    EXPECT_TRUE(texts[1].contains(QString::fromStdString(world.ClassFile())))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("directory does not exist"));
    EXPECT_TRUE(texts[1].contains("not saved"));
    w.Form_Activate();
    EXPECT_TRUE(w.isVisible());

    fs::rename(moved, world.classDir.path());
    EXPECT_EQ(world.FileBytes(), fileBefore);
    EXPECT_TRUE(w.close());
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
}

TEST_F(Closing, AFailedRewriteClosesWithoutSavingOnlyWhenTheUserSaysSo) {
    EditAndRemove();
    world.files.FailOn("CreateTemp", world.files.Occurrences("CreateTemp") + 1);
    world.dialogs.answers = {true};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(world.FileBytes(), fileBefore);
    ASSERT_EQ(world.dialogs.shown.size(), 2);
    EXPECT_TRUE(world.dialogs.shown[1].question);
}

// ---- adding, when the write fails

class AddFailure : public ::testing::Test {
protected:
    World world{NumberedClasses(3)};
    frmClasses3& w = world.Open();
    const std::string fileBefore = world.FileBytes();
    const std::vector<ClassRecord> classesBefore = world.data.Classes;

    void Add() {
        world.StartCopy("C01", "New", "NW");
        world.Write();
    }
};

TEST_F(AddFailure, AFailedFileWriteKeepsTheCatalogueAndTheModeForAnotherTry) {
    world.files.FailOn("CreateTemp");
    Add();
    const QStringList texts = world.Texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].contains("injected failure")) << texts[1].toStdString();
    ExpectSameClasses(world.data.Classes, classesBefore);
    EXPECT_EQ(world.data.HighestClassNumber, 3);
    EXPECT_EQ(world.FileBytes(), fileBefore);
    EXPECT_TRUE(w.frmMainClass->isVisible());
    EXPECT_EQ(w.Copying, -1);
    EXPECT_TRUE(w.FormReady);
    EXPECT_EQ(StatusPanelText(w), "");
    EXPECT_TRUE(w.isEnabled());

    world.files.FailAt(0);
    world.Write();
    EXPECT_EQ(world.Texts().last(), "Write Completed");
    ASSERT_EQ(world.data.Classes.size(), 4);
    EXPECT_EQ(world.Entry(4).ClassNumber, 4);
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
}

TEST_F(AddFailure, NoSetupDirectoryMakesTheWindowCloseOnItsNextActivation) {
    const fs::path moved = world.classDir.path().string() + "-moved";
    fs::rename(world.classDir.path(), moved);
    Add();
    EXPECT_EQ(world.Texts().last(), kNoSetupDirectory);
    EXPECT_FALSE(w.FormReady);
    ExpectSameClasses(world.data.Classes, classesBefore);
    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_EQ(w.windowTitle(), "Class Edit");
    EXPECT_TRUE(w.isVisible());
    w.Form_Activate();
    EXPECT_FALSE(w.isVisible());
    fs::rename(moved, world.classDir.path());
    EXPECT_EQ(world.FileBytes(), fileBefore);
}

TEST_F(AddFailure, AMissingClassFileClosesTheWindow) {
    fs::remove(world.ClassFile());
    world.classDir.write("README.TXT", "not a class file");
    Add();
    EXPECT_EQ(world.Texts().last(), kClassFileMissing);
    EXPECT_FALSE(w.isVisible());
    ExpectSameClasses(world.data.Classes, classesBefore);
    EXPECT_FALSE(fs::exists(world.ClassFile()));
}

} // namespace
} // namespace zemrod::test
