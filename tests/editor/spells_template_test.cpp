// Choosing a spell template: what reaches the page and the working record.
#include "appkit/busy.h"
#include "editor/uihelpers.h"
#include "tests/editor/spells_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace zemrod::test {
namespace {

class SpellTemplate : public ::testing::Test {
protected:
    SpellsWorld world;

    void SetUp() override {
        world.data.AllSchools = {"Necromancy", "Abjuration", "Divination", "Alteration"};
        world.data.AllSpheres = {"Sun", "Plant", "All", "Animal", "War"};
    }

    ClassRecord& Add(const std::string& name, int seed = 0) {
        world.data.Classes.push_back(SpellClass(name, seed));
        return world.data.Classes.back();
    }
};

// What the page shows, for comparing before and after.
struct PageState {
    QList<QStringList> lists;
    QList<int> checks;
    QStringList texts;
    QList<bool> enabled;
    bool operator==(const PageState&) const = default;
};

PageState Snapshot(const frmClasses3& w) {
    PageState s;
    for (const QListWidget* list :
         {w.frmSpells->lstSpell1, w.frmSpells->lstSpell2, w.frmSpells->lstSchools,
          w.frmSpells->lstAvaSchools, w.frmSpells->lstSpheresMajor, w.frmSpells->lstSpheresMinor,
          w.frmSpells->lstAvaSpheres})
        s.lists << Items(list);
    for (const QCheckBox* box :
         {w.frmSpells->chkAllowOneMage, w.frmSpells->ChkAllowOnePriest, w.frmSpells->chkUseMage,
          w.frmSpells->chkUsePriest, w.frmSpells->chkLimitedStudy})
        s.checks << CheckValue(*box);
    s.texts << w.frmSpells->txtSchoolPoints->text() << w.frmSpells->txtSpherePoints->text()
            << w.frmSpells->cmbSchool->currentText();
    for (const QWidget* widget : {static_cast<const QWidget*>(w.frmSpells->frmSchools),
                                  static_cast<const QWidget*>(w.frmSpells->frmSpheres),
                                  static_cast<const QWidget*>(w.frmSpells->txtSchoolPoints),
                                  static_cast<const QWidget*>(w.frmSpells->txtSpherePoints)})
        s.enabled << widget->isEnabled();
    return s;
}

TEST_F(SpellTemplate, CopiesBothTablesIntoThePageAndTheWorkingRecord) {
    ClassRecord& cleric = Add("Cleric", 3);
    cleric.SpllLvl[0] = 1;
    for (int i = 1; i < 11; ++i)
        cleric.SpllLvl[static_cast<size_t>(i)] = 0;
    cleric.SpllLvl2[1099] = 0; // the value the reader appends
    frmClasses3& w = world.Open();
    world.data.Working().SpllLvl = {9, 9, 9};
    world.data.Working().SpllLvl2 = IntList(2000, 9);
    world.data.Working().Name = "kept";

    LoadTemplate(w, QStringLiteral("Cleric"));

    ASSERT_EQ(w.frmSpells->lstSpell1->count(), 100);
    ASSERT_EQ(w.frmSpells->lstSpell2->count(), 100);
    EXPECT_EQ(w.frmSpells->lstSpell1->item(0)->text(),
              QStringLiteral(" 1  0  0  0  0  0  0  0  0  0  0"));
    for (int row = 1; row <= 100; ++row) {
        EXPECT_EQ(w.frmSpells->lstSpell1->item(row - 1)->text(),
                  SpellsPage::SpellRow(cleric.SpllLvl, row));
        EXPECT_EQ(w.frmSpells->lstSpell2->item(row - 1)->text(),
                  SpellsPage::SpellRow(cleric.SpllLvl2, row));
    }
    const nClass& working = world.data.Working();
    EXPECT_EQ(working.SpllLvl, cleric.SpllLvl);
    EXPECT_EQ(working.SpllLvl2, cleric.SpllLvl2);
    EXPECT_EQ(working.SpllLvl2.size(), 1100u);
    EXPECT_EQ(working.Name, "kept"); // only the tables are the template's
}

TEST_F(SpellTemplate, CreatesTheWorkingRecordWhenThereIsNone) {
    Add("Cleric", 2);
    frmClasses3& w = world.Open();
    world.data.WorkingClass.reset();
    LoadTemplate(w, QStringLiteral("Cleric"));
    ASSERT_TRUE(world.data.WorkingClass);
    EXPECT_EQ(world.data.WorkingClass->SpllLvl, world.data.Classes[0].SpllLvl);
}

TEST_F(SpellTemplate, CopiesFlagsSchoolsStudyAndSpheres) {
    ClassRecord& druid = Add("Druid");
    druid.AllowOneMage = 1;
    druid.AllowOnePriest = 0;
    druid.UseMage = 1;
    druid.UsePriest = 1;
    druid.Schools = {"Divination", "Abjuration", "Extra"}; // only the counted ones show
    druid.NumSchools = 2;
    druid.SchoolOfStudy = "Divination";
    druid.SpheresMajor = {"Plant", "Sun"};
    druid.NumSpheresMajor = 2;
    druid.SpheresMinor = {"War"};
    druid.NumSpheresMinor = 1;
    const ClassRecord before = druid;
    frmClasses3& w = world.Open();

    LoadTemplate(w, QStringLiteral("Druid"));

    EXPECT_EQ(CheckValue(*w.frmSpells->chkAllowOneMage), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->ChkAllowOnePriest), 0);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUseMage), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUsePriest), 1);
    EXPECT_EQ(Items(w.frmSpells->lstSchools), (QStringList{"Abjuration", "Divination"}));
    EXPECT_EQ(Items(w.frmSpells->lstAvaSchools), (QStringList{"Alteration", "Necromancy"}));
    EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), QStringLiteral("Divination"));
    EXPECT_EQ(w.frmSpells->cmbSchool->itemText(0), QString());
    EXPECT_EQ(w.frmSpells->cmbSchool->count(), 5);
    EXPECT_EQ(Items(w.frmSpells->lstSpheresMajor), (QStringList{"Plant", "Sun"}));
    EXPECT_EQ(Items(w.frmSpells->lstSpheresMinor), QStringList{"War"});
    EXPECT_EQ(Items(w.frmSpells->lstAvaSpheres), (QStringList{"All", "Animal"}));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("10"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("18")); // 10 + 5 + 3
    EXPECT_TRUE(w.frmSpells->frmSchools->isEnabled());
    EXPECT_TRUE(w.frmSpells->frmSpheres->isEnabled());
    EXPECT_TRUE(w.isEnabled()); // idle again

    // The template itself never changes, not even by working the page afterwards.
    Select(w.frmSpells->lstSchools, {"Abjuration"});
    w.frmSpells->cmdRemoveSchool->click();
    EXPECT_EQ(world.data.Classes[0], before);
}

TEST_F(SpellTemplate, EveryKnownNameEndsInExactlyOneList) {
    ClassRecord& a = Add("A");
    a.UseMage = 1;
    a.UsePriest = 1;
    a.Schools = {"Necromancy"};
    a.NumSchools = 1;
    a.SpheresMajor = {"War"};
    a.NumSpheresMajor = 1;
    a.SpheresMinor = {"Sun", "Animal"};
    a.NumSpheresMinor = 2;
    ClassRecord& b = Add("B");
    b.UseMage = 1;
    b.UsePriest = 1;
    b.Schools = {"Abjuration", "Alteration", "Divination"};
    b.NumSchools = 3;
    b.SpheresMinor = {"Plant"};
    b.NumSpheresMinor = 1;
    frmClasses3& w = world.Open();

    for (const char* name : {"A", "B", "A"}) {
        SCOPED_TRACE(name);
        LoadTemplate(w, QString::fromLatin1(name));
        for (const std::string& school : world.data.AllSchools) {
            const QString s = FromBytes(school);
            EXPECT_EQ(Items(w.frmSpells->lstSchools).count(s) +
                          Items(w.frmSpells->lstAvaSchools).count(s),
                      1)
                << school;
        }
        for (const std::string& sphere : world.data.AllSpheres) {
            const QString s = FromBytes(sphere);
            EXPECT_EQ(Items(w.frmSpells->lstSpheresMajor).count(s) +
                          Items(w.frmSpells->lstSpheresMinor).count(s) +
                          Items(w.frmSpells->lstAvaSpheres).count(s),
                      1)
                << sphere;
        }
    }
}

TEST_F(SpellTemplate, ListsAreCopiedAsTheyAreDuplicatesIncluded) {
    ClassRecord& odd = Add("Odd");
    odd.UseMage = 1;
    odd.Schools = {"Abjuration", "Abjuration", "Unknown School"};
    odd.NumSchools = 3;
    frmClasses3& w = world.Open();
    LoadTemplate(w, QStringLiteral("Odd"));
    EXPECT_EQ(Items(w.frmSpells->lstSchools),
              (QStringList{"Abjuration", "Abjuration", "Unknown School"}));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("15"));
    EXPECT_FALSE(Items(w.frmSpells->lstAvaSchools).contains("Abjuration"));
}

TEST_F(SpellTemplate, SchoolsOfAClassWithoutMageSpellsShowInTheDisabledFrame) {
    ClassRecord& t = Add("Warlock");
    t.UseMage = 0;
    t.UsePriest = 1;
    t.Schools = {"Necromancy", "Alteration"};
    t.NumSchools = 2;
    frmClasses3& w = world.Open();
    LoadTemplate(w, QStringLiteral("Warlock"));
    EXPECT_EQ(Items(w.frmSpells->lstSchools), (QStringList{"Alteration", "Necromancy"}));
    EXPECT_FALSE(w.frmSpells->frmSchools->isEnabled());
    EXPECT_FALSE(w.frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_TRUE(w.frmSpells->frmSpheres->isEnabled());
}

TEST_F(SpellTemplate, SchoolOfStudyMissingOrUnknownSelectsTheEmptyFirstEntry) {
    for (const char* study : {"", "Wild Magic", "divination", " Divination"}) {
        SCOPED_TRACE(study);
        world.data.Classes.clear();
        ClassRecord& t = Add("T");
        t.SchoolOfStudy = study;
        world.window.reset();
        frmClasses3& w = world.Open();
        LoadTemplate(w, QStringLiteral("T"));
        EXPECT_EQ(w.frmSpells->cmbSchool->currentIndex(), 0);
        EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), QString());
        EXPECT_EQ(w.frmSpells->cmbSchool->count(), 5);
    }
}

TEST_F(SpellTemplate, LimitedStudyOfTheTemplateZeroesAndDisablesBothBoxes) {
    ClassRecord& open = Add("Open");
    open.UseMage = 1;
    open.UsePriest = 1;
    open.Schools = {"Abjuration"};
    open.NumSchools = 1;
    open.SpheresMinor = {"Plant"};
    open.NumSpheresMinor = 1;
    ClassRecord limited = open;
    limited.Name = "Limited";
    limited.LimitedStudy = 1;
    world.data.Classes.push_back(limited);
    frmClasses3& w = world.Open();

    LoadTemplate(w, QStringLiteral("Open"));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("5"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("5"));

    LoadTemplate(w, QStringLiteral("Limited"));
    EXPECT_EQ(CheckValue(*w.frmSpells->chkLimitedStudy), 1);
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_FALSE(w.frmSpells->txtSpherePoints->isEnabled());
    EXPECT_TRUE(w.frmSpells->frmSchools->isEnabled());

    LoadTemplate(w, QStringLiteral("Open"));
    EXPECT_EQ(CheckValue(*w.frmSpells->chkLimitedStudy), 0);
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("5"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("5"));
    EXPECT_TRUE(w.frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_TRUE(w.frmSpells->txtSpherePoints->isEnabled());
}

TEST_F(SpellTemplate, LimitedStudyAlreadySetKeepsThePointTextsWithTheUseStates) {
    ClassRecord& first = Add("First");
    first.LimitedStudy = 1;
    ClassRecord second = first;
    second.Name = "Second";
    second.UseMage = 1;
    second.Schools = {"Abjuration"};
    second.NumSchools = 1;
    world.data.Classes.push_back(second);
    frmClasses3& w = world.Open();

    LoadTemplate(w, QStringLiteral("First"));
    w.frmSpells->txtSchoolPoints->setText(QStringLiteral("42"));
    w.frmSpells->txtSpherePoints->setText(QStringLiteral("17"));
    LoadTemplate(w, QStringLiteral("Second"));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("42"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("17"));
    EXPECT_TRUE(w.frmSpells->txtSchoolPoints->isEnabled()); // Use Mage is set
    EXPECT_FALSE(w.frmSpells->txtSpherePoints->isEnabled());
}

TEST_F(SpellTemplate, CheckBoxHandlersRunOnlyWhenTheStateChanges) {
    ClassRecord& mage = Add("Mage");
    mage.UseMage = 1;
    mage.UsePriest = 1;
    mage.Schools = {"Abjuration", "Divination"};
    mage.NumSchools = 2;
    ClassRecord& fighter = Add("Fighter");
    fighter.UseMage = 0;
    fighter.UsePriest = 0;
    frmClasses3& w = world.Open();

    // Use Mage and Use Priest going off: their handlers leave "0".
    LoadTemplate(w, QStringLiteral("Mage"));
    ASSERT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("10"));
    w.frmSpells->txtSpherePoints->setText(QStringLiteral("8"));
    LoadTemplate(w, QStringLiteral("Fighter"));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.frmSpells->txtSchoolPoints->isEnabled());

    // Staying off: no handler runs, so a text survives.
    w.frmSpells->txtSchoolPoints->setText(QStringLiteral("7"));
    w.frmSpells->txtSpherePoints->setText(QStringLiteral("6"));
    LoadTemplate(w, QStringLiteral("Fighter"));
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("7"));
    EXPECT_EQ(w.frmSpells->txtSpherePoints->text(), QStringLiteral("6"));
}

TEST_F(SpellTemplate, FlagOutsideTheCheckBoxStatesShowsChecked) {
    ClassRecord& odd = Add("Odd");
    odd.UseMage = 5;
    odd.UsePriest = -1;
    odd.AllowOneMage = 2;
    odd.Schools = {"Abjuration"};
    odd.NumSchools = 1;
    frmClasses3& w = world.Open();
    LoadTemplate(w, QStringLiteral("Odd"));
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUseMage), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUsePriest), 1);
    EXPECT_EQ(CheckValue(*w.frmSpells->chkAllowOneMage), 2);
    EXPECT_TRUE(w.frmSpells->frmSchools->isEnabled());
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("5"));
}

TEST_F(SpellTemplate, GrayedUseMageCountsAsNotChecked) {
    ClassRecord& grey = Add("Grey");
    grey.UseMage = 2;
    grey.Schools = {"Abjuration"};
    grey.NumSchools = 1;
    frmClasses3& w = world.Open();
    LoadTemplate(w, QStringLiteral("Grey"));
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUseMage), 2);
    EXPECT_FALSE(w.frmSpells->frmSchools->isEnabled());
    // The handler ran for the change from unchecked and returned the schools, but the schools
    // step refills the list from the template afterwards.
    EXPECT_EQ(Items(w.frmSpells->lstSchools), QStringList{"Abjuration"});
    EXPECT_EQ(w.frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
}

TEST_F(SpellTemplate, UnusableTemplateLeavesPageAndWorkingRecordAlone) {
    ClassRecord& good = Add("Good", 4);
    good.UseMage = 1;
    good.Schools = {"Abjuration"};
    good.NumSchools = 1;
    ClassRecord& shortTable = Add("Short Table");
    shortTable.UseMage = 1;
    shortTable.SpllLvl2.pop_back();
    ClassRecord& badCount = Add("Bad Count");
    badCount.Schools = {"Abjuration"};
    badCount.NumSchools = 2;
    ClassRecord& badSpheres = Add("Bad Spheres");
    badSpheres.NumSpheresMinor = 1;
    frmClasses3& w = world.Open();
    LoadTemplate(w, QStringLiteral("Good"));
    // A list entry whose class is gone.
    InsertSorted(*w.frmSpells->lstSpellTemplate, QStringLiteral("Ghost"));

    const PageState page = Snapshot(w);
    const nClass working = world.data.Working();
    const std::vector<ClassRecord> catalogue = world.data.Classes;
    for (const char* name : {"Short Table", "Bad Count", "Bad Spheres", "Ghost"}) {
        SCOPED_TRACE(name);
        LoadTemplate(w, QString::fromLatin1(name));
        EXPECT_EQ(Snapshot(w), page);
        EXPECT_EQ(static_cast<const ClassRecord&>(world.data.Working()),
                  static_cast<const ClassRecord&>(working));
        EXPECT_EQ(world.data.Classes, catalogue);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_TRUE(StatusPanelText(w).isEmpty());
    }
}

TEST_F(SpellTemplate, ShowsItsBusyTextWhileLoading) {
    Add("  Spaced Name ");
    frmClasses3& w = world.Open();
    QString during;
    bool enabledDuring = true;
    // Runs when the load lets pending events run, before it goes idle.
    QMetaObject::invokeMethod(
        &w,
        [&] {
            during = StatusPanelText(w);
            enabledDuring = w.isEnabled();
        },
        Qt::QueuedConnection);
    LoadTemplate(w, QStringLiteral("  Spaced Name "));
    EXPECT_EQ(during, QStringLiteral("...Loading Spell Template for Spaced Name"));
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(StatusPanelText(w).isEmpty());
}

TEST_F(SpellTemplate, UserClickOnAnEntryLoadsItAndAClickAgainReloads) {
    ClassRecord& mage = Add("Mage");
    mage.UseMage = 1;
    mage.Schools = {"Abjuration"};
    mage.NumSchools = 1;
    Add("Thief");
    frmClasses3& w = world.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    auto click = [&w](const QString& name) {
        const auto found = w.frmSpells->lstSpellTemplate->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect rect = w.frmSpells->lstSpellTemplate->visualItemRect(found.first());
        QTest::mouseClick(w.frmSpells->lstSpellTemplate->viewport(), Qt::LeftButton, {},
                          rect.center());
    };
    click(QStringLiteral("Mage"));
    EXPECT_EQ(Items(w.frmSpells->lstSchools), QStringList{"Abjuration"});
    EXPECT_EQ(w.frmSpells->lstSpell1->count(), 100);

    Select(w.frmSpells->lstSchools, {"Abjuration"});
    w.frmSpells->cmdRemoveSchool->click();
    ASSERT_TRUE(Items(w.frmSpells->lstSchools).isEmpty());
    click(QStringLiteral("Mage"));
    EXPECT_EQ(Items(w.frmSpells->lstSchools), QStringList{"Abjuration"});

    click(QStringLiteral("Thief"));
    EXPECT_TRUE(Items(w.frmSpells->lstSchools).isEmpty());
    EXPECT_EQ(CheckValue(*w.frmSpells->chkUseMage), 0);
}

} // namespace
} // namespace zemrod::test
