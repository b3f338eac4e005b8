// Writing: the question, the name and abbreviation checks, storing the controls, adding a class
// to the catalogue and the file at once, writing an edit back, and refusing what the file cannot
// hold.
#include "tests/editor/binding_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <limits>

namespace zemrod::test {
namespace {

// Mage at 1, Cleric at 2, Bard at 3; the highest Help ID is 40.
std::vector<ClassRecord> ThreeClasses() {
    ClassRecord mage = MakeClass("Mage", "MG", 7);
    mage.UseMage = 1;
    SetSchools(mage, {"Evocation", "Abjuration"});
    SetSkills(mage, {"Reading", "Spellcraft"}, {"Spellcraft"});
    SetAlignments(mage, {"True Neutral"});
    mage.Field01 = 123;
    mage.FieldI01 = 5;
    ClassRecord cleric = MakeClass("Cleric", "CL", 40);
    cleric.UsePriest = 1;
    SetSpheres(cleric, {"All"}, {"Sun"});
    return {mage, cleric, MakeClass("Bard", "BD", 12)};
}

class Writing : public ::testing::Test {
protected:
    World world{ThreeClasses()};
    frmClasses3& w = world.Open();
    const std::string fileBefore = world.FileBytes();

    // What a refused or declined write must leave as it was.
    void ExpectNothingChanged(const std::vector<ClassRecord>& classesBefore) {
        ExpectSameClasses(world.data.Classes, classesBefore);
        EXPECT_EQ(world.FileBytes(), fileBefore);
        EXPECT_FALSE(w.ClassesChanged);
    }
};

TEST_F(Writing, AddingAppendsTheClassToTheCatalogueAndTheFileAtOnce) {
    world.StartCopy("Mage", "Battle Mage", "BM");
    EXPECT_EQ(w.windowTitle(), "Copy Class Mage");
    world.Write();

    ASSERT_EQ(world.dialogs.shown.size(), 2);
    EXPECT_TRUE(world.dialogs.shown[0].question);
    EXPECT_EQ(world.dialogs.shown[0].text, "Are you sure you would like to add \rBattle Mage");
    EXPECT_EQ(world.dialogs.shown[0].title, "Add Class");
    EXPECT_FALSE(world.dialogs.shown[1].question);
    EXPECT_EQ(world.dialogs.shown[1].text, "Write Completed");

    ASSERT_EQ(world.data.Classes.size(), 4);
    const ClassRecord& added = world.Entry(4);
    EXPECT_EQ(added.Name, "Battle Mage");
    EXPECT_EQ(added.ClassAbrev, "BM");
    EXPECT_EQ(added.Schools, (StringList{"Abjuration", "Evocation"}));
    EXPECT_EQ(added.Field01, 123); // shown by no control: travels with the copy
    EXPECT_EQ(added.Levels, world.Entry(1).Levels);

    // The file holds the old classes and the new one, read back as they are in memory.
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    EXPECT_EQ(world.FileBytes().substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(world.files.statusAtWrite, Q({"Writing Battle Mage"}));

    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_FALSE(w.frmMainClass->isVisible());
    EXPECT_EQ(w.windowTitle(), "Class Edit");
    EXPECT_EQ(StatusPanelText(w),
              "Battle Mage added to " + QString::fromStdString(world.store.ClassFile()) +
                  "; the file as it was is kept in " +
                  QString::fromStdString(world.store.LastWrite().backupPath) + ".");
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.ClassesChanged);
    // The lists show the new name at once, selected.
    EXPECT_EQ(SelectedTexts(*w.frmMain->lstMainClass), Q({"Battle Mage"}));
    // The working record is a fresh copy of the class written.
    ASSERT_TRUE(world.data.WorkingClass);
    EXPECT_EQ(static_cast<const ClassRecord&>(*world.data.WorkingClass), world.Entry(4));
}

TEST_F(Writing, AFailedAddStillLeavesACopyOfTheNewClassInTheWorkingRecord) {
    world.files.FailOn("CreateTemp");
    world.StartCopy("Mage", "Battle Mage", "BM");
    world.Write();

    EXPECT_EQ(world.FileBytes(), fileBefore);
    EXPECT_EQ(world.data.Classes.size(), 3); // taken back out of the catalogue
    ASSERT_TRUE(world.data.WorkingClass);
    EXPECT_EQ(world.data.WorkingClass->Name, "Battle Mage");
    EXPECT_EQ(world.data.WorkingClass->ClassAbrev, "BM");
}

TEST_F(Writing, EditAfterAnAddEditsTheNewClassAsStored) {
    world.StartCopy("Mage", "Battle Mage", "BM");
    w.frmClassInfo->txtCharPoints->setText("77");
    world.Write();
    // The new class is selected and shown; Edit takes it, never Mage with its values.
    w.frmMain->cmdEdit->click();
    EXPECT_EQ(w.windowTitle(), "Edit Class Battle Mage");
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Battle Mage");
    EXPECT_EQ(w.frmClassInfo->txtCharPoints->text(), "77");
    w.frmClassInfo->txtCharPoints->setText("78");
    world.Write();
    EXPECT_EQ(world.Entry(1).CharacterPoints, 0);
    EXPECT_EQ(world.Entry(1).Name, "Mage");
    EXPECT_EQ(world.Entry(4).CharacterPoints, 78);
}

TEST_F(Writing, EditAfterAFailedCopyEditsTheSelectedClass) {
    world.StartCopy("Mage", "Battle Mage", "MG"); // the abbreviation is taken
    world.Write();
    ASSERT_EQ(world.data.WorkingClass->Name, "Battle Mage");
    w.frmMainClass->cmdCancel->click();
    w.frmMain->cmdEdit->click();
    EXPECT_EQ(w.windowTitle(), "Edit Class Mage");
    EXPECT_EQ(w.Editing, -1);
}

TEST_F(Writing, AWindowOpenedAgainListsTheAddedClass) {
    world.StartCopy("Mage", "Battle Mage", "BM");
    world.Write();
    ASSERT_TRUE(w.close());
    frmClasses3& again = world.Open();
    for (QListWidget* list :
         {again.frmMain->lstMainClass, again.frmMainClass->lstClass,
          again.frmClassInfo->lstClassTemplate, again.frmSpells->lstSpellTemplate,
          again.frmClassSkills->lstClassSkillTemplate})
        EXPECT_EQ(Items(*list), Q({"Bard", "Battle Mage", "Cleric", "Mage"}))
            << list->objectName().toStdString();
}

TEST_F(Writing, CancelOnTheQuestionKeepsTheModeAndPageButResetsTheCaption) {
    world.dialogs.answers = {false};
    const std::vector<ClassRecord> before = world.data.Classes;
    world.StartCopy("Mage", "Battle Mage", "BM");
    world.Write();

    EXPECT_EQ(world.dialogs.shown.size(), 1);
    EXPECT_EQ(w.windowTitle(), "Class Edit");
    EXPECT_TRUE(w.frmMainClass->isVisible());
    EXPECT_EQ(w.Copying, -1);
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Battle Mage");
    EXPECT_EQ(world.data.WorkingClass->Name, "Mage");
    ExpectNothingChanged(before);
}

TEST_F(Writing, AnEmptyNameIsRefusedOnTheClassInfoPage) {
    const std::vector<ClassRecord> before = world.data.Classes;
    world.StartCopy("Mage", "   ", "BM");
    world.Write();

    EXPECT_EQ(world.Texts(),
              Q({"Are you sure you would like to add \r", "Must be unique Class Name"}));
    EXPECT_EQ(world.dialogs.shown[1].title, "Zemrod");
    EXPECT_TRUE(w.frmClassInfo->isVisible());
    EXPECT_FALSE(w.frmMainClass->isVisible());
    EXPECT_TRUE(w.frmClassInfo->txtNewClass->hasFocus());
    EXPECT_EQ(w.windowTitle(), "Copy Class Mage");
    EXPECT_EQ(w.Copying, -1);
    ExpectNothingChanged(before);
}

struct NameCase {
    const char* name;
    const char* abbrev;
    const char* refusal; // nullptr: accepted
};

class CopyNames : public Writing, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CopyNames, AreComparedTrimmedAndWithLetterCase) {
    const NameCase& c = GetParam();
    const std::vector<ClassRecord> before = world.data.Classes;
    world.StartCopy("Mage", c.name, c.abbrev);
    world.Write();
    if (!c.refusal) {
        EXPECT_EQ(world.Texts().last(), "Write Completed");
        ASSERT_EQ(world.data.Classes.size(), 4);
        EXPECT_EQ(QString::fromStdString(world.Entry(4).Name), QString(c.name).trimmed());
        EXPECT_EQ(QString::fromStdString(world.Entry(4).ClassAbrev), QString(c.abbrev).trimmed());
        return;
    }
    EXPECT_EQ(world.Texts().last(), c.refusal);
    EXPECT_TRUE(w.frmClassInfo->isVisible());
    const bool nameRefused = QString(c.refusal).contains("Name");
    EXPECT_TRUE(
        (nameRefused ? w.frmClassInfo->txtNewClass : w.frmClassInfo->txtNewAbbrev)->hasFocus());
    ExpectNothingChanged(before);
    // The name check comes first and stores the name before the abbreviation is looked at.
    EXPECT_EQ(world.data.WorkingClass->Name, nameRefused ? "Mage" : "New");
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyNames,
                         ::testing::Values(NameCase{"mage", "mg", nullptr},
                                           NameCase{"MAGE ", "Mg", nullptr},
                                           NameCase{" Mage ", "NW", "Must be unique Class Name"},
                                           NameCase{"Mage", "NW", "Must be unique Class Name"},
                                           NameCase{"New", " MG", "Must be unique Class Abbrev"},
                                           NameCase{"New", "", "Must be unique Class Abbrev"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Writing, AnEditMayTakeTheNameAndAbbreviationOfAnotherClass) {
    world.StartEdit("Mage");
    EXPECT_EQ(w.windowTitle(), "Edit Class Mage");
    w.frmClassInfo->txtNewClass->setText(" Cleric ");
    w.frmClassInfo->txtNewAbbrev->setText("CL");
    world.Write();

    EXPECT_EQ(world.Texts(), Q({"Are you sure you would like to\rRewrite Mage"}));
    EXPECT_EQ(world.dialogs.shown[0].title, "Add Class");
    ASSERT_EQ(world.data.Classes.size(), 3);
    EXPECT_EQ(world.Entry(1).Name, "Cleric");
    EXPECT_EQ(world.Entry(1).ClassAbrev, "CL");
    EXPECT_EQ(world.Entry(2).Name, "Cleric");
    EXPECT_TRUE(w.ClassesChanged);
    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_EQ(w.windowTitle(), "Class Edit");
    // The file is rewritten when the window closes, not before.
    EXPECT_EQ(world.FileBytes(), fileBefore);
    EXPECT_FALSE(world.files.Wrote());
}

TEST_F(Writing, StoresEveryControlIntoTheRecordTrimmedAndCounted) {
    world.StartEdit("Mage");
    // Another class's experience table, chosen on the edit page.
    SelectFromCode(*w.frmMainClass->lstClass, World::RowOf(*w.frmMainClass->lstClass, "Bard"),
                   [&] { w.lstClass_Click(); });

    for (int i = 0; i < 6; ++i) {
        w.frmClassInfo->txtMin[i]->setText(QString::number(10 + i));
        w.frmClassInfo->chkPrime[i]->setChecked(i % 2 == 0);
    }
    const std::vector<std::pair<QLineEdit*, int32_t ClassRecord::*>> boxes{
        {w.frmClassInfo->txtCharPoints, &ClassRecord::CharacterPoints},
        {w.frmClassInfo->txtHitDieType, &ClassRecord::HitDie},
        {w.frmClassInfo->txtMaxHitDie, &ClassRecord::MaxHitDie},
        {w.frmClassInfo->txtPlusHP, &ClassRecord::PlusHP},
        {w.frmClassInfo->txtThiefSP, &ClassRecord::ThiefSkillPoints},
        {w.frmClassInfo->txtSkillLvl, &ClassRecord::ThiefLevelAdvancePoints},
        {w.frmClassInfo->txtKnackNWP, &ClassRecord::PONonWeaponProf},
        {w.frmClassInfo->txtNWP, &ClassRecord::NonWeaponProf},
        {w.frmClassInfo->txtNewNWP, &ClassRecord::NonWeaponProfLevel},
        {w.frmClassInfo->txtKnackWP, &ClassRecord::POWeaponProf},
        {w.frmClassInfo->txtKnackWPCost, &ClassRecord::WeaponProfCost},
        {w.frmClassInfo->txtWP, &ClassRecord::WeaponProf},
        {w.frmClassInfo->txtNewWP, &ClassRecord::WeaponProfLevel},
        {w.frmClassInfo->txtWPPen, &ClassRecord::WeaponProfNeg},
        {w.frmClassInfo->txtWPFam, &ClassRecord::WeaponFamNeg}};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].first->setText(QString::number(100 + static_cast<int>(i)));
    w.frmClassInfo->cmbClassType->setCurrentIndex(4);

    w.frmClassInfo->lstAlignments->clearSelection();
    w.frmClassInfo->lstAlignments->item(0)->setSelected(true);
    w.frmClassInfo->lstAlignments->item(8)->setSelected(true);
    InsertSorted(*w.frmClassSkills->lstClassSkills, "  Padded  ");
    InsertSorted(*w.frmSpells->lstSpheresMinor, "Time");
    w.frmSpells->cmbSchool->setEditText("  Evocation ");
    w.frmSpells->chkUseMage->setCheckState(Qt::Checked);
    w.frmSpells->chkLimitedStudy->setCheckState(Qt::Checked);
    w.frmSpells->chkAllowOneMage->setCheckState(Qt::Checked);
    w.frmSpells->ChkAllowOnePriest->setCheckState(Qt::Checked);
    w.frmClassInfo->txtNewAbbrev->setText(" MX ");
    world.Write();

    ASSERT_EQ(world.data.Classes.size(), 3);
    const ClassRecord& r = world.Entry(1);
    EXPECT_EQ(r.MinAttributes, (IntList{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(r.Primes, (IntList{1, 0, 1, 0, 1, 0}));
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(r.*boxes[i].second, 100 + static_cast<int>(i)) << i;
    EXPECT_EQ(r.ClassID, 4);
    EXPECT_EQ(r.ClassType, 0);
    EXPECT_EQ(r.Alignments, (StringList{"Lawful Good", "Chaotic Evil"}));
    EXPECT_EQ(r.AllowedAlignments, 2);
    // Recommended skills are stored among the class skills too.
    EXPECT_EQ(r.Skills, (StringList{"Padded", "Reading", "Spellcraft"}));
    EXPECT_EQ(r.ClassSkills, 3);
    EXPECT_EQ(r.RecSkills, StringList{"Spellcraft"});
    EXPECT_EQ(r.ClassRecommended, 1);
    EXPECT_EQ(r.Schools, (StringList{"Abjuration", "Evocation"}));
    EXPECT_EQ(r.NumSchools, 2);
    EXPECT_EQ(r.SpheresMinor, StringList{"Time"});
    EXPECT_EQ(r.NumSpheresMinor, 1);
    EXPECT_EQ(r.SpheresMajor, StringList{});
    EXPECT_EQ(r.SchoolOfStudy, "Evocation");
    EXPECT_EQ(r.ClassAbrev, "MX");
    EXPECT_EQ(r.Name, "Mage");
    EXPECT_EQ(r.UseMage, 1);
    EXPECT_EQ(r.UsePriest, 0);
    EXPECT_EQ(r.LimitedStudy, 1);
    EXPECT_EQ(r.AllowOneMage, 1);
    EXPECT_EQ(r.AllowOnePriest, 1);
    // What no control shows keeps the working record's values: Bard's table, Mage's fields.
    EXPECT_EQ(r.Levels, world.Entry(3).Levels);
    EXPECT_EQ(r.Field01, 123);
    EXPECT_EQ(r.FieldI01, 5);
    EXPECT_EQ(r.SpllLvl.size(), 1100);
}

struct NumberCase {
    const char* text;
    int32_t stored;
};

class NumericTexts : public Writing, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumericTexts, StoreTheNumberTheTextBeginsWithRoundedHalfToEven) {
    world.StartEdit("Bard");
    w.frmClassInfo->txtHitDieType->setText(GetParam().text);
    world.Write();
    EXPECT_EQ(world.Entry(3).HitDie, GetParam().stored) << GetParam().text;
    EXPECT_TRUE(w.ClassesChanged);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericTexts,
                         ::testing::Values(NumberCase{"12abc", 12}, NumberCase{"", 0},
                                           NumberCase{"2.5", 2}, NumberCase{"3.5", 4},
                                           NumberCase{"-2.5", -2}, NumberCase{" 4 2", 42},
                                           NumberCase{"abc", 0}, NumberCase{"&HFF", 255},
                                           NumberCase{"2147483647", 2147483647},
                                           NumberCase{"-2147483648", -2147483647 - 1}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Writing, ClassIdentityIsStoredByPositionWithPsioncistAndNoChoiceAsMinusOne) {
    const std::vector<std::pair<int, int32_t>> cases{{9, -1}, {-1, -1}, {0, 0}, {3, 3}, {8, 8}};
    for (const auto& [position, stored] : cases) {
        world.StartEdit("Bard");
        w.frmClassInfo->cmbClassType->setCurrentIndex(position);
        world.Write();
        EXPECT_EQ(world.Entry(3).ClassID, stored) << position;
    }
}

// ---- Help IDs are identities

TEST(WritingSkills, AnUnchangedEditKeepsTheRecommendedSkillsAmongTheClassSkills) {
    std::vector<ClassRecord> classes = NumberedClasses(2);
    SetSkills(classes[0], {"Tracking", "Herbalism", "Swimming"}, {"Herbalism"});
    World world{classes};
    world.Open();
    world.StartEdit("C01");
    world.Write();
    const ClassRecord& r = world.Entry(1);
    EXPECT_EQ(r.Skills, (StringList{"Herbalism", "Swimming", "Tracking"}));
    EXPECT_EQ(r.ClassSkills, 3);
    EXPECT_EQ(r.RecSkills, StringList{"Herbalism"});
}

TEST_F(Writing, AnEditedClassKeepsItsHelpId) {
    world.StartEdit("Mage");
    world.Write();
    EXPECT_EQ(world.Entry(1).ClassNumber, 7);
    EXPECT_EQ(world.data.HighestClassNumber, 40);
}

TEST_F(Writing, EachAddedClassTakesTheNextHelpId) {
    world.StartCopy("Mage", "First", "F1");
    world.Write();
    world.StartCopy("Bard", "Second", "F2");
    world.Write();
    ASSERT_EQ(world.data.Classes.size(), 5);
    EXPECT_EQ(world.Entry(4).ClassNumber, 41);
    EXPECT_EQ(world.Entry(5).ClassNumber, 42);
    EXPECT_EQ(world.data.HighestClassNumber, 42);
    ExpectSameClasses(world.FileClasses(), world.data.Classes);

    // An edit after the adds keeps its own number as well.
    world.StartEdit("Cleric");
    world.Write();
    EXPECT_EQ(world.Entry(2).ClassNumber, 40);
}

// ---- a renamed class's old name

TEST_F(Writing, AnOldNameLeftByAReloadNeverLeadsAWriteToAnotherClass) {
    // A reload of the catalogue while the editor is open brought the class under a new name.
    world.data.Classes[0].Name = "Archmage";

    // Show Bard, then pick the stale name "Mage": SelectedIndex keeps pointing at Bard.
    world.Select("Bard");
    world.Select("Mage");
    EXPECT_EQ(w.SelectedIndex, 3);
    // Edit does nothing for a name that no class has any more.
    w.frmMain->cmdEdit->click();
    EXPECT_TRUE(w.frmMain->isVisible());

    // Even in edit mode with the stale name selected, Write changes nothing.
    w.EditIndex = w.SelectedIndex;
    w.Editing = -1;
    w.Copying = 0;
    w.frmMainClass->cmdWrite->setText("&Rewrite");
    w.frmMainClass->setVisible(true);
    w.frmMain->setVisible(false);
    w.frmClassInfo->txtNewClass->setText("Overwritten");
    const std::vector<ClassRecord> before = world.data.Classes;
    world.dialogs.shown.clear();
    world.Write();
    ExpectSameClasses(world.data.Classes, before);
    ASSERT_EQ(world.Texts().size(), 1);
    EXPECT_FALSE(world.dialogs.shown[0].question);
    EXPECT_TRUE(world.Texts()[0].contains("\"Mage\" no longer names a class"));
    EXPECT_TRUE(w.frmMainClass->isVisible());
}

TEST_F(Writing, AClassRenamedByAReloadIsNotRewrittenByItsOldName) {
    world.Select("Mage");
    world.data.Classes[0].Name = "Archmage";
    // The main list still selects "Mage"; Edit refuses it, and so would Write.
    w.frmMain->cmdEdit->click();
    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_EQ(world.Entry(1).Name, "Archmage");
}

// ---- what the file cannot hold

struct Unstorable {
    const char* what;
    std::function<void(frmClasses3&)> enter;
    std::function<QWidget*(frmClasses3&)> control;
    std::function<QFrame*(frmClasses3&)> page;
    const char* mentions;
};

const QString kLong = QString(255, QLatin1Char('x'));

std::vector<Unstorable> UnstorableCases() {
    const auto infoPage = [](frmClasses3& w) {
        return w.frmClassInfo;
    };
    const auto spellsPage = [](frmClasses3& w) {
        return w.frmSpells;
    };
    return {
        {"number too large",
         [](frmClasses3& w) { w.frmClassInfo->txtCharPoints->setText("2147483648"); },
         [](frmClasses3& w) { return w.frmClassInfo->txtCharPoints; }, infoPage, "Char. Points"},
        {"number too small",
         [](frmClasses3& w) { w.frmClassInfo->txtMin[2]->setText("-2147483649"); },
         [](frmClasses3& w) { return w.frmClassInfo->txtMin[2]; }, infoPage, "Con minimum"},
        {"number rounding out of range",
         [](frmClasses3& w) { w.frmClassInfo->txtWPFam->setText("2147483647.5"); },
         [](frmClasses3& w) { return w.frmClassInfo->txtWPFam; }, infoPage, "Fam Penalty"},
        {"exponent", [](frmClasses3& w) { w.frmClassInfo->txtNewWP->setText("1e10"); },
         [](frmClasses3& w) { return w.frmClassInfo->txtNewWP; }, infoPage, "New WP"},
        {"long name",
         [](frmClasses3& w) { w.frmClassInfo->txtNewClass->setText(" " + kLong + " "); },
         [](frmClasses3& w) { return w.frmClassInfo->txtNewClass; }, infoPage, "New Class"},
        {"name character",
         [](frmClasses3& w) {
             w.frmClassInfo->txtNewClass->setText(QString::fromUtf8("Ārchmage"));
         },
         [](frmClasses3& w) { return w.frmClassInfo->txtNewClass; }, infoPage, "New Class"},
        {"long abbreviation", [](frmClasses3& w) { w.frmClassInfo->txtNewAbbrev->setText(kLong); },
         [](frmClasses3& w) { return w.frmClassInfo->txtNewAbbrev; }, infoPage, "New Abbrev"},
        {"abbreviation character",
         [](frmClasses3& w) { w.frmClassInfo->txtNewAbbrev->setText(QString::fromUtf8("Ω")); },
         [](frmClasses3& w) { return w.frmClassInfo->txtNewAbbrev; }, infoPage, "New Abbrev"},
        {"long school", [](frmClasses3& w) { w.frmSpells->cmbSchool->setEditText(kLong); },
         [](frmClasses3& w) { return w.frmSpells->cmbSchool; }, spellsPage, "school of study"},
        {"school character",
         [](frmClasses3& w) { w.frmSpells->cmbSchool->setEditText(QString::fromUtf8("ℵ School")); },
         [](frmClasses3& w) { return w.frmSpells->cmbSchool; }, spellsPage, "school of study"},
        {"sphere character",
         [](frmClasses3& w) {
             w.frmSpells->chkUsePriest
                 ->click(); // the spheres frame takes the focus only when enabled
             InsertSorted(*w.frmSpells->lstSpheresMinor, QString::fromUtf8("Ωmega"));
         },
         [](frmClasses3& w) { return w.frmSpells->lstSpheresMinor; }, spellsPage, "Spheres Minor"},
        {"long skill",
         [](frmClasses3& w) { InsertSorted(*w.frmClassSkills->lstClassSkills, kLong); },
         [](frmClasses3& w) { return w.frmClassSkills->lstClassSkills; },
         [](frmClasses3& w) { return w.frmClassSkills; }, "Class Skills"},
    };
}

class UnstorableValues : public Writing, public ::testing::WithParamInterface<Unstorable> {};

TEST_P(UnstorableValues, AreRefusedNamingTheBoxWithNothingChanged) {
    const Unstorable& c = GetParam();
    for (const bool copying : {true, false}) {
        SCOPED_TRACE(copying ? "copy" : "edit");
        world.dialogs.shown.clear();
        if (copying)
            world.StartCopy("Mage", "Battle Mage", "BM");
        else
            world.StartEdit("Mage");
        c.enter(w);
        const std::vector<ClassRecord> before = world.data.Classes;
        const ClassRecord working = *world.data.WorkingClass;
        const int32_t highest = world.data.HighestClassNumber;
        world.Write();

        // Refused before the question.
        ASSERT_EQ(world.Texts().size(), 1);
        EXPECT_FALSE(world.dialogs.shown[0].question);
        EXPECT_TRUE(world.Texts()[0].contains(c.mentions)) << world.Texts()[0].toStdString();
        EXPECT_TRUE(c.page(w)->isVisible());
        EXPECT_FALSE(w.frmMainClass->isVisible());
        EXPECT_TRUE(c.control(w)->hasFocus());
        EXPECT_EQ(static_cast<const ClassRecord&>(*world.data.WorkingClass), working);
        EXPECT_EQ(world.data.HighestClassNumber, highest);
        ExpectNothingChanged(before);
        c.page(w)->setVisible(false);
        w.frmMain->setVisible(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnstorableValues, ::testing::ValuesIn(UnstorableCases()),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(Writing, ARefusedBoxInAFrameThatIsOffSaysHowToReachIt) {
    world.StartCopy("Cleric", "War Priest", "WP"); // Cleric uses no mage spells
    ASSERT_FALSE(w.frmSpells->frmSchools->isEnabled());
    w.frmSpells->cmbSchool->setEditText(QString(255, QLatin1Char('s')));
    world.Write();
    ASSERT_EQ(world.Texts().size(), 1);
    EXPECT_TRUE(world.Texts()[0].contains("school of study"));
    EXPECT_TRUE(world.Texts()[0].contains("Use Mage Spells")) << world.Texts()[0].toStdString();
    EXPECT_TRUE(w.frmSpells->isVisible());
}

TEST_F(Writing, TextsThatFitAreWrittenToTheLastByte) {
    const QString longest(254, QLatin1Char('y'));
    world.StartCopy("Mage", "  " + longest + "  ", QString::fromUtf8("€ü"));
    w.frmSpells->cmbSchool->setEditText(longest);
    w.frmClassInfo->txtMin[0]->setText("-2147483648.5"); // rounds to the even neighbour, which fits
    world.Write();
    ASSERT_EQ(world.data.Classes.size(), 4);
    EXPECT_EQ(world.Entry(4).Name, std::string(254, 'y'));
    EXPECT_EQ(world.Entry(4).ClassAbrev, "\x80\xfc");
    EXPECT_EQ(world.Entry(4).SchoolOfStudy, std::string(254, 'y'));
    EXPECT_EQ(world.Entry(4).MinAttributes[0], -2147483647 - 1);
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
}

// ---- the checks when the boxes lose focus

TEST_F(Writing, LeavingTheNameOrAbbreviationBoxChecksItInCopyModeOnly) {
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message; // nullptr: no message
    };
    world.StartCopy("Mage", "", "");
    w.frmMainClass->cmdClassInfo->click();
    const std::vector<Case> copyCases{
        {w.frmClassInfo->txtNewClass, " Cleric ", "Must be unique Class Name"},
        {w.frmClassInfo->txtNewClass, "cleric", nullptr},
        {w.frmClassInfo->txtNewClass, "  ", nullptr},
        {w.frmClassInfo->txtNewAbbrev, "CL ", "Must be unique Class Abbrev"},
        {w.frmClassInfo->txtNewAbbrev, "Cl", nullptr}};
    for (const Case& c : copyCases) {
        world.dialogs.shown.clear();
        c.box->setFocus();
        c.box->setText(c.text);
        w.frmClassInfo->txtCharPoints->setFocus();
        if (c.message) {
            EXPECT_EQ(world.Texts(), Q({c.message})) << c.text;
            EXPECT_TRUE(c.box->hasFocus()) << c.text;
        } else {
            EXPECT_TRUE(world.Texts().isEmpty()) << c.text;
            EXPECT_TRUE(w.frmClassInfo->txtCharPoints->hasFocus()) << c.text;
        }
        // The check itself leaves the text; taking the focus back trims it, as any box does.
        EXPECT_EQ(c.box->text(), c.message ? QString(c.text).trimmed() : QString(c.text));
    }

    // In edit mode nothing is compared.
    w.frmClassInfo->cmdOkayClassInfo->click();
    w.frmMainClass->cmdCancel->click();
    world.StartEdit("Mage");
    w.frmMainClass->cmdClassInfo->click();
    world.dialogs.shown.clear();
    w.frmClassInfo->txtNewClass->setFocus();
    w.frmClassInfo->txtNewClass->setText("Cleric");
    w.frmClassInfo->txtCharPoints->setFocus();
    EXPECT_TRUE(world.Texts().isEmpty());
}

} // namespace
} // namespace zemrod::test
