// What the user typed and what is saved: the school of study as typed, grayed check boxes,
// Cancel, the name lists after a write, the refusals before the question, marked number boxes,
// the stored form of the skills, and the status lines that say what was written and what waits.
#include "tests/editor/binding_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace zemrod::test {
namespace {

// Mage at 1, Cleric at 2, Bard at 3.
std::vector<ClassRecord> ThreeClasses() {
    ClassRecord mage = MakeClass("Mage", "MG", 7);
    mage.UseMage = 1;
    mage.CharacterPoints = 5;
    SetSchools(mage, {"Abjuration", "Evocation"}); // in list order, so an unchanged edit keeps it
    ClassRecord cleric = MakeClass("Cleric", "CL", 40);
    cleric.UsePriest = 1;
    SetSpheres(cleric, {"All"}, {"Sun"});
    return {mage, cleric, MakeClass("Bard", "BD", 12)};
}

class Saving : public ::testing::Test {
protected:
    World world{ThreeClasses()};
    frmClasses3& w = world.Open();

    QList<QListWidget*> NameLists() const {
        return {w.frmMain->lstMainClass, w.frmMainClass->lstClass, w.frmClassInfo->lstClassTemplate,
                w.frmSpells->lstSpellTemplate, w.frmClassSkills->lstClassSkillTemplate};
    }
    QString Status() { return StatusPanelText(w); }
    QString File() const { return QString::fromStdString(world.store.ClassFile()); }
};

// ---- the school of study

TEST_F(Saving, TheSchoolOfStudyIsStoredAsTypedWithoutCompletion) {
    world.StartEdit("Mage");
    w.frmMainClass->cmdSpells->click();
    QComboBox& school = *w.frmSpells->cmbSchool;
    for (const char* typed : {"Abj", "evo"}) {
        school.setFocus();
        school.lineEdit()->clear();
        QTest::keyClicks(school.lineEdit(), typed);
        EXPECT_EQ(school.currentText(), typed);
        QTest::keyClick(school.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(school.currentText(), typed);
    }
    w.frmSpells->cmdOkaySpells->click();
    world.Write();
    EXPECT_EQ(world.Entry(1).SchoolOfStudy, "evo");
}

// ---- grayed check boxes

TEST(GrayedCheckBoxes, BecomeTwoStateAfterTheUsersFirstClick) {
    ClassRecord odd = MakeClass("Odd", "OD", 1);
    odd.UseMage = 2;
    odd.LimitedStudy = 2;
    odd.AllowOnePriest = 2;
    odd.Primes[0] = 2;
    World world{{odd}};
    frmClasses3& w = world.Open();
    world.StartEdit("Odd");
    for (QCheckBox* box : {w.frmSpells->chkUseMage, w.frmSpells->chkLimitedStudy,
                           w.frmSpells->ChkAllowOnePriest, w.frmClassInfo->chkPrime[0]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        for (const Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}) {
            box->click();
            EXPECT_EQ(box->checkState(), next);
        }
        EXPECT_FALSE(box->isTristate());
    }
}

// ---- Cancel

TEST_F(Saving, CancelShowsTheClassAsStoredSoCancelledValuesAreNeverWritten) {
    world.StartEdit("Mage");
    w.frmClassInfo->txtNewClass->setText("Archmage");
    w.frmClassInfo->txtCharPoints->setText("77");
    w.frmSpells->chkUseMage->click(); // unchecked: the schools go back to the available list
    // Another class's experience table, chosen on the edit page.
    SelectFromCode(*w.frmMainClass->lstClass, World::RowOf(*w.frmMainClass->lstClass, "Bard"),
                   [&] { w.lstClass_Click(); });
    w.frmMainClass->cmdCancel->click();

    EXPECT_EQ(w.frmClassInfo->txtCharPoints->text(), "5");
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Abjuration", "Evocation"}));
    EXPECT_EQ(world.data.Working().Levels, world.Entry(1).Levels);

    for (QPushButton* command : {w.frmMain->cmdEdit, w.frmMain->cmdCopy}) {
        command->click();
        EXPECT_EQ(w.frmClassInfo->txtCharPoints->text(), "5");
        EXPECT_EQ(w.frmSpells->chkUseMage->checkState(), Qt::Checked);
        w.frmMainClass->cmdCancel->click();
    }
    const std::vector<ClassRecord> before = world.data.Classes;
    world.StartEdit("Mage");
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Mage");
    world.Write();
    ExpectSameClasses(world.data.Classes, before);
}

TEST_F(Saving, EditAfterARefusedRewriteAndCancelStartsFromTheStoredClass) {
    world.StartEdit("Mage");
    w.frmClassInfo->txtNewClass->setText("Skald");
    w.frmClassInfo->txtNewAbbrev->setText("");
    w.frmClassInfo->txtCharPoints->setText("999");
    world.Write();
    ASSERT_EQ(world.Texts().last(), "Must be unique Class Abbrev");
    w.frmClassInfo->cmdOkayClassInfo->click();
    w.frmMainClass->cmdCancel->click();
    w.frmMain->cmdEdit->click();
    EXPECT_EQ(w.windowTitle(), "Edit Class Mage");
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Mage");
    EXPECT_EQ(w.frmClassInfo->txtCharPoints->text(), "5");
}

// ---- the name lists after a write

TEST_F(Saving, AnAddedClassIsListedAtItsSortedPlaceAndSelected) {
    world.StartCopy("Mage", "Battle Mage", "BM");
    world.Write();
    ASSERT_EQ(world.data.Classes.size(), 4);
    for (QListWidget* list : NameLists())
        EXPECT_EQ(Items(*list), Q({"Bard", "Battle Mage", "Cleric", "Mage"}))
            << list->objectName().toStdString();
    EXPECT_EQ(SelectedTexts(*w.frmMain->lstMainClass), Q({"Battle Mage"}));
    EXPECT_EQ(w.SelectedIndex, 4);
    // Edit now edits the new class.
    w.frmMain->cmdEdit->click();
    EXPECT_EQ(w.windowTitle(), "Edit Class Battle Mage");
    EXPECT_EQ(w.EditIndex, 4);
}

TEST_F(Saving, ARenamedClassIsListedByItsNewName) {
    world.StartEdit("Mage");
    w.frmClassInfo->txtNewClass->setText("Archmage");
    world.Write();
    for (QListWidget* list : NameLists())
        EXPECT_EQ(Items(*list), Q({"Archmage", "Bard", "Cleric"}))
            << list->objectName().toStdString();
    EXPECT_EQ(SelectedTexts(*w.frmMain->lstMainClass), Q({"Archmage"}));
    // The renamed class can be edited again at once.
    w.frmMain->cmdEdit->click();
    EXPECT_EQ(w.windowTitle(), "Edit Class Archmage");
    world.Select("Cleric");
    EXPECT_EQ(w.SelectedIndex, 2);
}

// ---- the program's own refusals come before the question

TEST_F(Saving, WhatTheFileCannotHoldIsRefusedBeforeTheQuestion) {
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> cases{
        {"number",
         [&] {
             w.frmClassInfo->txtMaxHitDie->setText("99999999999");
             return w.frmClassInfo->txtMaxHitDie;
         }},
        {"name",
         [&] {
             w.frmClassInfo->txtNewClass->setText(QString(255, QLatin1Char('n')));
             return w.frmClassInfo->txtNewClass;
         }},
        {"abbreviation",
         [&] {
             w.frmClassInfo->txtNewAbbrev->setText(QString::fromUtf8("Ω"));
             return w.frmClassInfo->txtNewAbbrev;
         }},
    };
    for (const auto& [what, enter] : cases) {
        SCOPED_TRACE(what);
        for (const bool copying : {true, false}) {
            world.dialogs.shown.clear();
            if (copying)
                world.StartCopy("Mage", "Battle Mage", "BM");
            else
                world.StartEdit("Mage");
            QWidget* box = enter();
            world.Write();
            ASSERT_EQ(world.dialogs.shown.size(), 1);
            EXPECT_FALSE(world.dialogs.shown[0].question);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_TRUE(w.frmClassInfo->isVisible());
            w.frmClassInfo->cmdOkayClassInfo->click();
            w.frmMainClass->cmdCancel->click();
        }
    }
    EXPECT_EQ(world.data.Classes.size(), 3);
    EXPECT_FALSE(w.ClassesChanged);
}

TEST_F(Saving, TheNameAndAbbreviationChecksStillComeAfterTheQuestion) {
    world.StartCopy("Mage", "Cleric", "BM");
    w.frmClassInfo->txtCharPoints->setText("99999999999"); // the program's refusal goes first
    world.Write();
    EXPECT_EQ(world.Texts().size(), 1);
    EXPECT_TRUE(w.frmClassInfo->txtCharPoints->hasFocus());
    w.frmClassInfo->txtCharPoints->setText("1");
    world.dialogs.shown.clear();
    world.Write();
    EXPECT_EQ(world.Texts(),
              Q({"Are you sure you would like to add \rCleric", "Must be unique Class Name"}));
}

struct MarkCase {
    const char* text;
    bool marked;
    const char* tip; // a piece of the tooltip; "" when there is none
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NumberBoxMarks : public Saving, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(NumberBoxMarks, SayAtOnceWhatATextThatIsNotAPlainNumberStores) {
    const MarkCase& c = GetParam();
    world.StartEdit("Bard");
    for (QLineEdit* box : {w.frmClassInfo->txtCharPoints, w.frmClassInfo->txtMin[4]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(c.text);
        EXPECT_EQ(NumberMarked(*box), c.marked) << c.text;
        EXPECT_EQ(box->styleSheet().isEmpty(), !c.marked) << c.text;
        if (*c.tip)
            EXPECT_TRUE(box->toolTip().contains(c.tip)) << box->toolTip().toStdString();
        else
            EXPECT_EQ(box->toolTip(), "");
        // Showing a class again clears the mark.
        box->setText("14abc");
        world.Select("Bard");
        EXPECT_FALSE(NumberMarked(*box));
        EXPECT_EQ(box->toolTip(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberBoxMarks,
                         ::testing::Values(MarkCase{"14", false, ""}, MarkCase{"-3", false, ""},
                                           MarkCase{"14abc", true, "14 will be stored"},
                                           MarkCase{"2.5", true, "2 will be stored"},
                                           MarkCase{"", true, "0 will be stored"},
                                           MarkCase{"&HFF", true, "255 will be stored"},
                                           MarkCase{"99999999999", true, "out of range"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Saving, AMarkedBoxStoresByTheNumericTextRule) {
    world.StartEdit("Bard");
    w.frmClassInfo->txtCharPoints->setText("14abc");
    world.Write();
    EXPECT_EQ(world.Entry(3).CharacterPoints, 14);
}

// ---- the stored form of the skills

struct SkillsCase {
    const char* what;
    StringList skills, recommended;
    bool copy;
    StringList stored;
};

void PrintTo(const SkillsCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredSkills : public ::testing::TestWithParam<SkillsCase> {};

TEST_P(StoredSkills, FollowTheFormOfTheClassShown) {
    const SkillsCase& c = GetParam();
    std::vector<ClassRecord> classes = ThreeClasses();
    SetSkills(classes[2], c.skills, c.recommended);
    World world{classes};
    world.Open();
    if (c.copy)
        world.StartCopy("Bard", "Skald", "SK");
    else
        world.StartEdit("Bard");
    world.Write();
    const ClassRecord& r = world.Entry(c.copy ? 4 : 3);
    EXPECT_EQ(r.Skills, c.stored);
    EXPECT_EQ(r.ClassSkills, static_cast<int16_t>(c.stored.size()));
    EXPECT_EQ(r.RecSkills, c.recommended);
    // Either form shows the same lists again, and an unchanged edit writes the same skills.
    if (c.copy)
        return;
    const ClassRecord first = r;
    world.StartEdit("Bard");
    world.Write();
    EXPECT_EQ(world.Entry(3).Skills, first.Skills);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSkills,
    ::testing::Values(
        SkillsCase{"together",
                   {"Tracking", "Herbalism", "Swimming"},
                   {"Herbalism"},
                   false,
                   {"Herbalism", "Swimming", "Tracking"}},
        SkillsCase{
            "apart", {"Tracking", "Swimming"}, {"Herbalism"}, false, {"Swimming", "Tracking"}},
        SkillsCase{"partly", {"Tracking", "Herbalism"}, {"Herbalism", "Lore"}, false, {"Tracking"}},
        SkillsCase{"none recommended", {"Tracking"}, {}, false, {"Tracking"}},
        SkillsCase{"copy together",
                   {"Tracking", "Herbalism"},
                   {"Herbalism"},
                   true,
                   {"Herbalism", "Tracking"}},
        SkillsCase{"copy apart", {"Tracking"}, {"Herbalism"}, true, {"Tracking"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// ---- an add after a delete, and the status lines

class SavingMany : public ::testing::Test {
protected:
    World world{NumberedClasses(23)};
    frmClasses3& w = world.Open();
    QString Status() { return StatusPanelText(w); }
    QString File() const { return QString::fromStdString(world.store.ClassFile()); }
};

TEST_F(SavingMany, AnAddAfterADeleteAsksAndCompletesAndSaysTheRemovalWasWrittenToo) {
    world.Select("C23");
    w.frmMain->cmdDelete->click();
    world.StartCopy("C01", "New", "NW");
    world.Write();

    EXPECT_EQ(world.Texts(), Q({"Are you sure you would like to remove C23",
                                "Are you sure you would like to add \rNew", "Write Completed"}));
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    ASSERT_EQ(world.data.Classes.size(), 23);
    EXPECT_EQ(world.Entry(23).Name, "New");
    // Nothing is left to write when the editor closes.
    EXPECT_FALSE(w.ClassesChanged);
    EXPECT_TRUE(Status().contains("New added to " + File())) << Status().toStdString();
    EXPECT_TRUE(Status().contains("removal of C23")) << Status().toStdString();
    const std::string before = world.FileBytes();
    ASSERT_TRUE(w.close());
    EXPECT_EQ(world.FileBytes(), before);
}

TEST_F(SavingMany, AFailedAddAfterADeleteKeepsTheRemovalWaiting) {
    world.Select("C23");
    w.frmMain->cmdDelete->click();
    const std::string before = world.FileBytes();
    world.files.FailOn("CreateTemp");
    world.StartCopy("C01", "New", "NW");
    world.Write();
    EXPECT_EQ(world.FileBytes(), before);
    EXPECT_EQ(world.data.Classes.size(), 22); // the new class is taken back out
    EXPECT_EQ(World::RowOf(*w.frmMain->lstMainClass, "New"), -1);
    EXPECT_TRUE(w.ClassesChanged);
    EXPECT_TRUE(w.frmMainClass->isVisible()); // still copying, to try again
    // Once the disk takes it, the retry writes the removal too.
    world.Write();
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    EXPECT_EQ(world.data.Classes.size(), 23);
    EXPECT_FALSE(w.ClassesChanged);
}

TEST_F(SavingMany, RewriteAndDeleteSayWhatWasKeptAndHowManyChangesWait) {
    world.StartEdit("C22");
    w.frmClassInfo->txtNewClass->setText("Changed");
    world.Write();
    EXPECT_EQ(Status(), "Changed kept in the editor; CLASS.DAT is rewritten when the class "
                        "editor closes (1 change waiting).");
    world.Select("C23");
    w.frmMain->cmdDelete->click();
    EXPECT_EQ(Status(), "Removal of C23 kept in the editor; CLASS.DAT is rewritten when the "
                        "class editor closes (2 changes waiting).");
}

TEST_F(SavingMany, WriteNewNamesTheFileAndTheBackupMadeFirst) {
    world.StartCopy("C01", "First", "F1");
    world.Write();
    const QString backup = QString::fromStdString(world.store.LastWrite().backupPath);
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(backup.toStdString()));
    EXPECT_EQ(Status(),
              "First added to " + File() + "; the file as it was is kept in " + backup + ".");
    // The run's backup is made once: the next add names none.
    world.StartCopy("C01", "Second", "F2");
    world.Write();
    EXPECT_EQ(Status(), "Second added to " + File() + ".");
}

TEST_F(SavingMany, TheClosingRewriteSaysWhatItWrote) {
    world.StartEdit("C22");
    world.Write();
    world.Select("C23");
    w.frmMain->cmdDelete->click();
    QSignalSpy spy(&w, &frmClasses3::ClassFileRewritten);
    ASSERT_TRUE(w.close());
    ASSERT_EQ(spy.count(), 1);
    const QString text = spy.at(0).at(0).toString();
    const QString backup = QString::fromStdString(world.store.LastWrite().backupPath);
    EXPECT_EQ(text, File() +
                        " rewritten with 22 classes (2 changes); the file as it was is kept "
                        "in " +
                        backup + ".");
}

} // namespace
} // namespace zemrod::test
