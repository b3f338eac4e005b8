// Removing a class: the original classes are kept, the five name lists stay parallel, and a
// stale name never removes another class.
#include "tests/editor/binding_world.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

class Removing : public ::testing::Test {
protected:
    World world{NumberedClasses(25)};
    frmClasses3& w = world.Open();

    QList<QListWidget*> NameLists() const {
        return {w.frmMain->lstMainClass, w.frmMainClass->lstClass, w.frmSpells->lstSpellTemplate,
                w.frmClassInfo->lstClassTemplate, w.frmClassSkills->lstClassSkillTemplate};
    }
};

TEST_F(Removing, AnOriginalClassIsRefused) {
    for (const char* name : {"C01", "C21"}) {
        world.dialogs.shown.clear();
        world.Select(name);
        w.frmMain->cmdDelete->click();
        ASSERT_EQ(world.dialogs.shown.size(), 1) << name;
        EXPECT_FALSE(world.dialogs.shown[0].question);
        EXPECT_EQ(world.dialogs.shown[0].text, "Can't remove any of the original classes");
        EXPECT_EQ(world.dialogs.shown[0].title, "Remove Class");
    }
    EXPECT_EQ(world.data.Classes.size(), 25);
    EXPECT_FALSE(w.ClassesChanged);
    EXPECT_EQ(World::RowOf(*w.frmMain->lstMainClass, "C21"), 20);
}

TEST_F(Removing, TheClassAtTwentyTwoOfTwentyFiveIsRemovedEverywhereAfterConfirmation) {
    world.Select("C22");
    w.frmMain->cmdDelete->click();

    ASSERT_EQ(world.dialogs.shown.size(), 1);
    EXPECT_TRUE(world.dialogs.shown[0].question);
    EXPECT_EQ(world.dialogs.shown[0].text, "Are you sure you would like to remove C22");
    EXPECT_EQ(world.dialogs.shown[0].title, "Remove Class");

    ASSERT_EQ(world.data.Classes.size(), 24);
    EXPECT_EQ(world.Entry(22).Name, "C23");
    EXPECT_EQ(world.Entry(21).Name, "C21");
    EXPECT_EQ(world.Entry(24).Name, "C25");
    for (QListWidget* list : NameLists()) {
        EXPECT_EQ(list->count(), 24) << list->objectName().toStdString();
        EXPECT_EQ(World::RowOf(*list, "C22"), -1) << list->objectName().toStdString();
        EXPECT_EQ(Items(*list), Items(*w.frmMain->lstMainClass))
            << list->objectName().toStdString();
    }
    EXPECT_TRUE(w.frmMain->lstMainClass->selectedItems().isEmpty());
    EXPECT_TRUE(w.ClassesChanged);
    EXPECT_TRUE(w.frmMain->isVisible());
    // The pages keep showing the removed class until another is chosen.
    EXPECT_EQ(w.SelectedIndex, 22);
    EXPECT_EQ(world.data.WorkingClass->Name, "C22");

    // With nothing selected, Delete does nothing at all.
    world.dialogs.shown.clear();
    w.frmMain->cmdDelete->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.data.Classes.size(), 24);
}

TEST_F(Removing, AStaleNameAfterTheLastClassWasRemovedShowsNothingNew) {
    world.Select("C25");
    w.frmMain->cmdDelete->click();
    ASSERT_EQ(world.data.Classes.size(), 24);
    // A rename left "C24" in the lists while the class is now called otherwise.
    world.data.Classes[23].Name = "Renamed";
    world.Select("C24");
    // The class shown before is gone and no class has that name: nothing is shown or copied.
    ASSERT_NE(world.data.WorkingClass, nullptr);
    EXPECT_EQ(world.data.WorkingClass->Name, "C25");
    EXPECT_EQ(world.data.WorkingClass->Levels.size(), 100);
    w.frmMain->cmdCopy->click();
    EXPECT_EQ(w.windowTitle(), "Copy Class C25");
}

TEST_F(Removing, CancelKeepsTheClass) {
    world.dialogs.answers = {false};
    world.Select("C25");
    w.frmMain->cmdDelete->click();
    EXPECT_EQ(world.dialogs.shown.size(), 1);
    EXPECT_EQ(world.data.Classes.size(), 25);
    EXPECT_EQ(World::RowOf(*w.frmMain->lstMainClass, "C25"), 24);
    EXPECT_FALSE(w.ClassesChanged);
}

TEST_F(Removing, NothingIsWrittenBeforeTheWindowCloses) {
    const std::string before = world.FileBytes();
    world.Select("C24");
    w.frmMain->cmdDelete->click();
    EXPECT_EQ(world.FileBytes(), before);
    EXPECT_FALSE(world.files.Wrote());
}

TEST_F(Removing, AStaleNameNeverRemovesTheClassSelectedIndexNowPointsAt) {
    // Remove C22: SelectedIndex stays 22, which is now C23; a reload of the catalogue then
    // brought C23 under a new name while the lists keep the old one.
    world.Select("C22");
    w.frmMain->cmdDelete->click();
    world.data.Classes[21].Name = "Renamed";

    // The stale name C23 matches no class and leaves SelectedIndex at 22.
    world.Select("C23");
    EXPECT_EQ(w.SelectedIndex, 22);
    world.dialogs.shown.clear();
    w.frmMain->cmdDelete->click();

    ASSERT_EQ(world.dialogs.shown.size(), 1);
    EXPECT_FALSE(world.dialogs.shown[0].question);
    EXPECT_EQ(world.dialogs.shown[0].title, "Remove Class");
    EXPECT_TRUE(world.dialogs.shown[0].text.contains("\"C23\" no longer names a class"));
    EXPECT_EQ(world.data.Classes.size(), 24);
    EXPECT_EQ(world.Entry(22).Name, "Renamed");
    EXPECT_NE(World::RowOf(*w.frmMain->lstMainClass, "C23"), -1);
}

} // namespace
} // namespace zemrod::test
