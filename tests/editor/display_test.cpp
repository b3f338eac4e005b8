// Showing the class selected in the main list: every page filled from the record, the working
// record a copy of the entry, and RecordToCatalogue.
#include "tests/editor/binding_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

ClassRecord Mage() {
    ClassRecord c = MakeClass("Mage", "MG", 7);
    c.ClassType = 3;
    c.ClassID = 7;
    c.ClassID2 = 17;
    c.MinAttributes = {3, 4, 5, 9, 6, 7};
    c.Primes = {0, 0, 0, 1, 0, 1};
    c.CharacterPoints = 11;
    c.HitDie = 4;
    c.MaxHitDie = 10;
    c.PlusHP = 1;
    c.ThiefSkillPoints = 21;
    c.ThiefLevelAdvancePoints = 22;
    c.PONonWeaponProf = 2;
    c.NonWeaponProf = 4;
    c.NonWeaponProfLevel = 3;
    c.POWeaponProf = 1;
    c.WeaponProfCost = 2;
    c.WeaponProf = 5;
    c.WeaponProfLevel = 6;
    c.WeaponProfNeg = -5;
    c.WeaponFamNeg = -3;
    c.Levels[0] = 0;
    c.Levels[11] = 2500;
    c.Levels[99] = 2147483647;
    c.SpllLvl[0] = 1;
    c.SpllLvl[1099] = 9;
    c.SpllLvl2[11] = 4;
    c.UseMage = 1;
    c.UsePriest = 1;
    c.LimitedStudy = 0;
    c.AllowOneMage = 1;
    c.AllowOnePriest = 0;
    c.SchoolOfStudy = "Evocation";
    SetSchools(c, {"Evocation", "Abjuration"});
    SetSpheres(c, {"Sun"}, {"Plant"});
    SetAlignments(c, {"Lawful Good", "Chaotic Evil"});
    SetSkills(c, {"Reading", "Herbalism", "Astrology", "Spellcraft"}, {"Spellcraft", "Astrology"});
    return c;
}

ClassRecord Thief() {
    ClassRecord c = MakeClass("Thief", "TH", 3);
    c.ClassID = 3;
    c.MinAttributes = {1, 2, 3, 4, 5, 6};
    SetSchools(c, {"Illusion"});
    SetSpheres(c, {}, {"Animal", "War"});
    SetSkills(c, {"Climbing", "Tumbling"});
    SetAlignments(c, {"True Neutral"});
    return c;
}

class Display : public ::testing::Test {
protected:
    World world{{Thief(), Mage(), MakeClass("Bard", "BD", 40)}};
    frmClasses3& w = world.Open();
};

TEST_F(Display, FillsEveryPageFromTheSelectedRecord) {
    w.frmClassInfo->txtNewClass->setText("typed");
    w.frmClassInfo->txtNewAbbrev->setText("ty");
    world.Select("Mage");

    EXPECT_EQ(w.SelectedIndex, 2);
    ASSERT_TRUE(world.data.WorkingClass);
    EXPECT_EQ(static_cast<const ClassRecord&>(*world.data.WorkingClass), world.Entry(2));
    for (QPushButton* b : {w.frmMainClass->cmdSpells, w.frmMainClass->cmdKnack,
                           w.frmMainClass->cmdClassInfo, w.frmMainClass->cmdWrite})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(StatusPanelText(w), "");
    EXPECT_TRUE(w.isEnabled());

    // Class info page.
    EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "");
    EXPECT_EQ(w.frmClassInfo->txtNewAbbrev->text(), "");
    EXPECT_EQ(w.frmClassInfo->txtClassType->text(), "3");
    EXPECT_EQ(w.frmClassInfo->cmbClassType->currentIndex(), 7);
    EXPECT_EQ(w.frmClassInfo->txtClassID2->text(), "17");
    const QStringList minimums{"3", "4", "5", "9", "6", "7"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.frmClassInfo->txtMin[i]->text(), minimums[i]) << i;
        EXPECT_EQ(CheckValue(*w.frmClassInfo->chkPrime[i]), i == 3 || i == 5 ? 1 : 0) << i;
    }
    const std::vector<std::pair<QLineEdit*, QString>> numbers{
        {w.frmClassInfo->txtCharPoints, "11"}, {w.frmClassInfo->txtHitDieType, "4"},
        {w.frmClassInfo->txtMaxHitDie, "10"},  {w.frmClassInfo->txtPlusHP, "1"},
        {w.frmClassInfo->txtThiefSP, "21"},    {w.frmClassInfo->txtSkillLvl, "22"},
        {w.frmClassInfo->txtKnackNWP, "2"},    {w.frmClassInfo->txtNWP, "4"},
        {w.frmClassInfo->txtNewNWP, "3"},      {w.frmClassInfo->txtKnackWP, "1"},
        {w.frmClassInfo->txtKnackWPCost, "2"}, {w.frmClassInfo->txtWP, "5"},
        {w.frmClassInfo->txtNewWP, "6"},       {w.frmClassInfo->txtWPPen, "-5"},
        {w.frmClassInfo->txtWPFam, "-3"}};
    for (const auto& [box, text] : numbers)
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
    EXPECT_EQ(SelectedTexts(*w.frmClassInfo->lstAlignments), Q({"Lawful Good", "Chaotic Evil"}));
    EXPECT_EQ(w.frmClassInfo->lstAlignments->currentRow(), 8);

    // Level table and spell tables, row by row from the record.
    ASSERT_EQ(w.frmMainClass->lstLevel->count(), 100);
    EXPECT_EQ(w.frmMainClass->lstLevel->item(0)->text(), EditPage::LevelRow(1, 0));
    EXPECT_EQ(w.frmMainClass->lstLevel->item(11)->text(), EditPage::LevelRow(12, 2500));
    EXPECT_EQ(w.frmMainClass->lstLevel->item(99)->text(), EditPage::LevelRow(100, 2147483647));
    const ClassRecord& mage = world.Entry(2);
    ASSERT_EQ(w.frmSpells->lstSpell1->count(), 100);
    ASSERT_EQ(w.frmSpells->lstSpell2->count(), 100);
    EXPECT_EQ(w.frmSpells->lstSpell1->item(0)->text(), SpellsPage::SpellRow(mage.SpllLvl, 1));
    EXPECT_EQ(w.frmSpells->lstSpell1->item(99)->text(), SpellsPage::SpellRow(mage.SpllLvl, 100));
    EXPECT_EQ(w.frmSpells->lstSpell2->item(1)->text(), SpellsPage::SpellRow(mage.SpllLvl2, 2));
    EXPECT_NE(w.frmSpells->lstSpell1->item(0)->text(), w.frmSpells->lstSpell1->item(1)->text());

    // Spells page: flags, schools and spheres split between chosen and available, points.
    EXPECT_EQ(CheckValue(*w.frmSpells->chkAllowOneMage), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->ChkAllowOnePriest), 0);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUseMage), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUsePriest), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkLimitedStudy), 0);
    EXPECT_TRUE(w.frmSpells->frmSchools->isEnabled());
    EXPECT_TRUE(w.frmSpells->frmSpheres->isEnabled());
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Abjuration", "Evocation"}));
    EXPECT_EQ(Items(*w.frmSpells->lstAvaSchools), Q({"Illusion"}));
    EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), "Evocation");
    EXPECT_EQ(Items(*w.frmSpells->lstSpheresMajor), Q({"Sun"}));
    EXPECT_EQ(Items(*w.frmSpells->lstSpheresMinor), Q({"Plant"}));
    EXPECT_EQ(Items(*w.frmSpells->lstAvaSpheres), Q({"Animal", "War"}));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), "10");
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), "10"); // Sun as major 5, Plant as minor 5
    EXPECT_TRUE(w.frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_TRUE(w.frmSpells->txtSpherePoints->isEnabled());

    // Class skills page: the recommended skills are not repeated among the class skills.
    EXPECT_EQ(Items(*w.frmClassSkills->lstRecommended), Q({"Astrology", "Spellcraft"}));
    EXPECT_EQ(Items(*w.frmClassSkills->lstClassSkills), Q({"Herbalism", "Reading"}));
}

TEST_F(Display, MirrorsTheSelectionIntoTheOtherFourLists) {
    world.Select("Thief");
    const int row = w.frmMain->lstMainClass->currentRow();
    for (QListWidget* list : {w.frmMainClass->lstClass, w.frmClassSkills->lstClassSkillTemplate,
                              w.frmSpells->lstSpellTemplate, w.frmClassInfo->lstClassTemplate}) {
        EXPECT_EQ(list->currentRow(), row) << list->objectName().toStdString();
        EXPECT_EQ(SelectedTexts(*list), Q({"Thief"})) << list->objectName().toStdString();
    }
}

TEST_F(Display, ANewSelectionReplacesEverythingTheLastOneShowed) {
    world.Select("Mage");
    world.Select("Thief");
    EXPECT_EQ(w.SelectedIndex, 1);
    EXPECT_EQ(static_cast<const ClassRecord&>(*world.data.WorkingClass), world.Entry(1));
    EXPECT_EQ(w.frmClassInfo->cmbClassType->currentIndex(), 3);
    EXPECT_EQ(SelectedTexts(*w.frmClassInfo->lstAlignments), Q({"True Neutral"}));
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Illusion"}));
    EXPECT_EQ(Items(*w.frmSpells->lstAvaSchools), Q({"Abjuration", "Evocation"}));
    EXPECT_EQ(Items(*w.frmSpells->lstSpheresMajor), QStringList());
    EXPECT_EQ(Items(*w.frmSpells->lstSpheresMinor), Q({"Animal", "War"}));
    EXPECT_EQ(Items(*w.frmSpells->lstAvaSpheres), Q({"Plant", "Sun"}));
    EXPECT_EQ(Items(*w.frmClassSkills->lstRecommended), QStringList());
    // Without recommended skills every class skill is listed.
    EXPECT_EQ(Items(*w.frmClassSkills->lstClassSkills), Q({"Climbing", "Tumbling"}));
    EXPECT_EQ(w.frmClassInfo->txtMin[5]->text(), "6");
}

TEST_F(Display, ShowingAfterTheUserWorkedTheNameListsIsAFreshFill) {
    world.Select("Mage");
    SpellsPage& page = *w.frmSpells;
    const auto pick = [](QListWidget* list, const QString& name) {
        list->item(static_cast<int>(Items(*list).indexOf(name)))->setSelected(true);
    };
    pick(page.lstAvaSchools, "Illusion");
    page.cmdAddSchool->click();
    page.txtNewSchool->setText("Runes");
    page.cmdNewSchool->click();
    page.cmbSchool->setCurrentIndex(static_cast<int>(page.cmbSchool->findText("Runes")));
    pick(page.lstAvaSpheres, "Animal");

    world.Select("Thief");
    EXPECT_EQ(Items(*page.lstSchools), Q({"Illusion"}));
    EXPECT_EQ(Items(*page.lstAvaSchools), Q({"Abjuration", "Evocation", "Runes"}));
    EXPECT_EQ(Items(*page.lstAvaSpheres), Q({"Plant", "Sun"}));
    for (const QListWidget* list : {page.lstAvaSchools, page.lstAvaSpheres}) {
        EXPECT_TRUE(list->selectedItems().isEmpty()) << list->objectName().toStdString();
        EXPECT_EQ(list->currentRow(), -1) << list->objectName().toStdString();
    }
    QStringList choices;
    for (int i = 0; i < page.cmbSchool->count(); ++i)
        choices << page.cmbSchool->itemText(i);
    EXPECT_EQ(choices, Q({"", "Abjuration", "Evocation", "Illusion", "Runes"}));
    EXPECT_EQ(page.cmbSchool->currentText(), "");

    world.Select("Mage");
    EXPECT_EQ(Items(*page.lstAvaSchools), Q({"Illusion", "Runes"}));
    EXPECT_EQ(Items(*page.lstAvaSpheres), Q({"Animal", "War"}));
    EXPECT_EQ(page.cmbSchool->count(), 5);
    EXPECT_EQ(page.cmbSchool->currentText(), "Evocation");

    // A school of study typed into the box gives way to the record's, also when the class shown
    // next has the same choice current.
    page.cmbSchool->setEditText("Typed");
    world.Select("Mage");
    EXPECT_EQ(page.cmbSchool->currentText(), "Evocation");
    // Nor does a selection made in the box's text survive the next show.
    page.cmbSchool->lineEdit()->setSelection(1, 3);
    world.Select("Mage");
    QTest::keyClicks(page.cmbSchool->lineEdit(), "X");
    EXPECT_EQ(page.cmbSchool->currentText(), "EvocationX");
}

TEST(DisplayEdges, TwoClassesOfOneNameShowTheFirst) {
    ClassRecord first = MakeClass("Twin", "T1", 1);
    first.CharacterPoints = 11;
    ClassRecord second = MakeClass("Twin", "T2", 2);
    second.CharacterPoints = 22;
    World world({MakeClass("Alpha", "AL", 3), first, second});
    frmClasses3& w = world.Open();

    // Either row of the name shows the first class of that name.
    for (int row : {1, 2}) {
        world.SelectRow(row);
        EXPECT_EQ(w.SelectedIndex, 2) << row;
        EXPECT_EQ(w.frmClassInfo->txtCharPoints->text(), "11") << row;
        EXPECT_EQ(world.data.WorkingClass->ClassAbrev, "T1") << row;
    }
}

TEST(DisplayEdges, ClassIdentityPicksItsPositionAndMinusOneIsPsioncist) {
    const std::vector<std::pair<int32_t, int>> cases{{-1, 9}, {0, 0}, {3, 3}, {9, 9}};
    std::vector<ClassRecord> classes;
    for (size_t i = 0; i < cases.size(); ++i) {
        classes.push_back(MakeClass(std::string("K").append(std::to_string(i)), "K", 1));
        classes.back().ClassID = cases[i].first;
    }
    World world(classes);
    frmClasses3& w = world.Open();
    for (size_t i = 0; i < cases.size(); ++i) {
        world.Select(QStringLiteral("K%1").arg(i));
        EXPECT_EQ(w.frmClassInfo->cmbClassType->currentIndex(), cases[i].second) << cases[i].first;
    }
    world.Select("K0");
    EXPECT_EQ(w.frmClassInfo->cmbClassType->currentText(), "Psioncist");
    world.Select("K1");
    EXPECT_EQ(w.frmClassInfo->cmbClassType->currentText(), "Fighter");
}

TEST(DisplayEdges, SchoolOfStudyOutsideTheKnownSchoolsShowsTheEmptyEntry) {
    ClassRecord known = MakeClass("Known", "KN", 1);
    known.SchoolOfStudy = "Necromancy";
    SetSchools(known, {"Necromancy", "Alteration"});
    ClassRecord empty = MakeClass("Empty", "EM", 2);
    ClassRecord unknown = MakeClass("Unknown", "UN", 3);
    unknown.SchoolOfStudy = "Chronomancy";
    ClassRecord otherCase = MakeClass("OtherCase", "OC", 4);
    otherCase.SchoolOfStudy = "necromancy";
    // The loader would add every school of study to the known schools; here they are only the
    // schools the classes list.
    World world({known});
    world.data.Classes = {known, empty, unknown, otherCase};
    world.data.AllSchools = {"Necromancy", "Alteration"};
    frmClasses3& w = world.Open();

    world.Select("Known");
    EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), "Necromancy");
    // The known schools and one empty entry, which sorts first.
    ASSERT_EQ(w.frmSpells->cmbSchool->count(), 3);
    EXPECT_EQ(w.frmSpells->cmbSchool->itemText(0), "");
    EXPECT_EQ(w.frmSpells->cmbSchool->itemText(1), "Alteration");

    for (const char* name : {"Empty", "Unknown", "OtherCase"}) {
        world.Select(name);
        EXPECT_EQ(w.frmSpells->cmbSchool->currentIndex(), 0) << name;
        EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), "") << name;
        EXPECT_EQ(w.frmSpells->cmbSchool->count(), 3) << name;
    }
}

TEST(DisplayEdges, TablesAlwaysHaveOneHundredRows) {
    ClassRecord extremes = MakeClass("Extremes", "EX", 1);
    for (int32_t& v : extremes.Levels)
        v = -2147483647 - 1;
    for (int32_t& v : extremes.SpllLvl)
        v = 2147483647;
    // Short tables, as a damaged file may leave them in memory, still show 100 rows.
    ClassRecord damaged = MakeClass("Damaged", "DA", 2);
    damaged.Levels.resize(3);
    damaged.SpllLvl.resize(20);
    damaged.SpllLvl2.clear();
    World world({extremes});
    world.data.Classes = {extremes, damaged};
    frmClasses3& w = world.Open();

    for (const char* name : {"Extremes", "Damaged"}) {
        world.Select(name);
        EXPECT_EQ(w.frmMainClass->lstLevel->count(), 100) << name;
        EXPECT_EQ(w.frmSpells->lstSpell1->count(), 100) << name;
        EXPECT_EQ(w.frmSpells->lstSpell2->count(), 100) << name;
    }
    EXPECT_EQ(w.frmMainClass->lstLevel->item(99)->text(), EditPage::LevelRow(100, 0));
}

TEST(DisplayEdges, LimitedStudyLeavesThePointBoxesAtZero) {
    ClassRecord open = MakeClass("Open", "OP", 1);
    open.UseMage = 1;
    open.UsePriest = 1;
    SetSchools(open, {"Evocation"});
    SetSpheres(open, {"All"}, {});
    ClassRecord limited = open;
    limited.Name = "Limited";
    limited.LimitedStudy = 1;
    World world({open, limited});
    frmClasses3& w = world.Open();

    world.Select("Open");
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), "5");
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), "5");
    world.Select("Limited");
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), "0");
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), "0");
    // The schools stay listed: Limited Study only stops them from costing anything.
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Evocation"}));
}

TEST(DisplayEdges, NoSpellUseDisablesTheSchoolsAndSpheresFrames) {
    ClassRecord none = MakeClass("None", "NO", 1);
    SetSchools(none, {"Evocation"});
    World world({none});
    frmClasses3& w = world.Open();
    world.Select("None");
    EXPECT_FALSE(w.frmSpells->frmSchools->isEnabled());
    EXPECT_FALSE(w.frmSpells->frmSpheres->isEnabled());
    EXPECT_FALSE(w.frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_FALSE(w.frmSpells->txtSpherePoints->isEnabled());
    // A class that lists schools without using mage spells still shows them.
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Evocation"}));
}

TEST(RecordToCatalogue, CopiesTheWorkingRecordOverTheEntryWithListsOfItsOwn) {
    World world(NumberedClasses(3));
    frmClasses3& w = world.Open();
    world.Select("C01");
    nClass& working = world.data.Working();
    working.Name = "Changed";
    working.CharacterPoints = 99;
    working.Skills = {"One"};
    working.ClassSkills = 1;

    w.RecordToCatalogue(2);
    EXPECT_EQ(world.Entry(2), static_cast<const ClassRecord&>(working));
    EXPECT_EQ(world.Entry(1).Name, "C01");
    EXPECT_EQ(world.Entry(3).Name, "C03");

    working.Skills.push_back("Two");
    working.Levels[0] = 12345;
    working.Name = "Later";
    EXPECT_EQ(world.Entry(2).Skills, StringList{"One"});
    EXPECT_EQ(world.Entry(2).Levels[0], 1001);
    EXPECT_EQ(world.Entry(2).Name, "Changed");
}

TEST(RecordToCatalogue, APositionOutsideTheCatalogueChangesNothing) {
    World world(NumberedClasses(2));
    frmClasses3& w = world.Open();
    world.Select("C01");
    world.data.Working().Name = "Changed";
    const std::vector<ClassRecord> before = world.data.Classes;
    for (int position : {0, -1, 3})
        w.RecordToCatalogue(position);
    ExpectSameClasses(world.data.Classes, before);
}

} // namespace
} // namespace zemrod::test
