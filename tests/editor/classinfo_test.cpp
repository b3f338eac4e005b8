// The class info page: copying a class template's general values onto the page.
#include "tests/editor/editor_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

class ClassTemplate : public ::testing::Test {
protected:
    EditorWorld world;
    std::unique_ptr<frmClasses3> w;

    void SetUp() override {
        ClassRecord ranger = MakeClass("Ranger", 31);
        ranger.ClassType = 0;
        ranger.ClassID = 2;
        ranger.ClassID2 = -5;
        ranger.MinAttributes = {13, 13, 14, 13, 14, 3};
        ranger.Primes = {1, 1, 0, 0, 1, 0};
        ranger.CharacterPoints = 10;
        ranger.HitDie = 10;
        ranger.MaxHitDie = 9;
        ranger.PlusHP = 3;
        ranger.ThiefSkillPoints = 60;
        ranger.ThiefLevelAdvancePoints = 15;
        ranger.PONonWeaponProf = 4;
        ranger.NonWeaponProf = 3;
        ranger.NonWeaponProfLevel = 3;
        ranger.POWeaponProf = 2;
        ranger.WeaponProfCost = 1;
        ranger.WeaponProf = 4;
        ranger.WeaponProfLevel = 3;
        ranger.WeaponProfNeg = -2;
        ranger.WeaponFamNeg = -1;
        ranger.AllowedAlignments = 2;
        ranger.Alignments = {"Lawful Good", "Chaotic Evil"};
        world.Add(ranger);
        world.Add(MakeClass("Mage", 8));
        world.Add(MakeClass(" Psion ", 9));
        w = world.Open();
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    ClassRecord& Record(const std::string& name) {
        for (ClassRecord& record : world.data.Classes)
            if (record.Name == name)
                return record;
        throw std::logic_error("no class " + name);
    }
    void Pick(const QString& name) {
        SelectFromCode(*w->frmClassInfo->lstClassTemplate,
                       RowOf(*w->frmClassInfo->lstClassTemplate, name),
                       [&] { w->lstClassTemplate_Click(); });
    }

    // Everything the template load may write, to see that a refused load changed nothing.
    QStringList PageState() {
        QStringList state;
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            if (w->frmClassInfo->isAncestorOf(box))
                state << box->objectName() + "=" + box->text();
        for (QCheckBox* box : w->frmClassInfo->chkPrime)
            state << QString::number(CheckValue(*box));
        state << QString::number(w->frmClassInfo->cmbClassType->currentIndex());
        state << SelectedTexts(*w->frmClassInfo->lstAlignments);
        return state;
    }
};

TEST_F(ClassTemplate, CopiesTheGeneralValuesOntoThePage) {
    Pick("Ranger");
    const std::pair<QLineEdit*, const char*> expected[] = {
        {w->frmClassInfo->txtClassType, "0"},    {w->frmClassInfo->txtClassID2, "-5"},
        {w->frmClassInfo->txtClassNumber, "31"}, {w->frmClassInfo->txtMin[0], "13"},
        {w->frmClassInfo->txtMin[1], "13"},      {w->frmClassInfo->txtMin[2], "14"},
        {w->frmClassInfo->txtMin[3], "13"},      {w->frmClassInfo->txtMin[4], "14"},
        {w->frmClassInfo->txtMin[5], "3"},       {w->frmClassInfo->txtCharPoints, "10"},
        {w->frmClassInfo->txtHitDieType, "10"},  {w->frmClassInfo->txtMaxHitDie, "9"},
        {w->frmClassInfo->txtPlusHP, "3"},       {w->frmClassInfo->txtThiefSP, "60"},
        {w->frmClassInfo->txtSkillLvl, "15"},    {w->frmClassInfo->txtKnackNWP, "4"},
        {w->frmClassInfo->txtNWP, "3"},          {w->frmClassInfo->txtNewNWP, "3"},
        {w->frmClassInfo->txtKnackWP, "2"},      {w->frmClassInfo->txtKnackWPCost, "1"},
        {w->frmClassInfo->txtWP, "4"},           {w->frmClassInfo->txtNewWP, "3"},
        {w->frmClassInfo->txtWPPen, "-2"},       {w->frmClassInfo->txtWPFam, "-1"},
    };
    for (const auto& [box, text] : expected)
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
    const int primes[] = {1, 1, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CheckValue(*w->frmClassInfo->chkPrime[i]), primes[i]) << i;
    EXPECT_EQ(w->frmClassInfo->cmbClassType->currentText(), "Ranger");
    EXPECT_EQ(SelectedTexts(*w->frmClassInfo->lstAlignments),
              QStringList({"Lawful Good", "Chaotic Evil"}));
}

TEST_F(ClassTemplate, TheClassIdentityPicksItsPosition) {
    const std::pair<int32_t, int> cases[] = {{-1, 9}, {3, 3},   {0, 0},  {9, 9},
                                             {7, 7},  {12, -1}, {-2, -1}};
    for (const auto& [classId, position] : cases) {
        Record("Mage").ClassID = classId;
        w->frmClassInfo->cmbClassType->setCurrentIndex(4);
        Pick("Mage");
        EXPECT_EQ(w->frmClassInfo->cmbClassType->currentIndex(), position) << classId;
    }
    Record("Mage").ClassID = -1;
    Pick("Mage");
    EXPECT_EQ(w->frmClassInfo->cmbClassType->currentText(), "Psioncist");
    Record("Mage").ClassID = 3;
    Pick("Mage");
    EXPECT_EQ(w->frmClassInfo->cmbClassType->currentText(), "Thief");
}

TEST_F(ClassTemplate, AlignmentsAreSelectedByTheirExactText) {
    struct Case {
        int16_t allowed;
        StringList alignments;
        QStringList selected;
    };
    const Case cases[] = {
        {2, {"Lawful Good", "Chaotic Evil"}, {"Lawful Good", "Chaotic Evil"}},
        {1, {"Chaotic Evil", "Lawful Good"}, {"Chaotic Evil"}},
        {2, {"lawful good", "Chaotic Evil "}, {}},
        {0, {"True Neutral"}, {}},
        {-1, {"True Neutral"}, {}},
        {3, {"True Neutral", "True Neutral", "Neutral Evil"}, {"True Neutral", "Neutral Evil"}},
    };
    for (const Case& c : cases) {
        Record("Mage").AllowedAlignments = c.allowed;
        Record("Mage").Alignments = c.alignments;
        // What an earlier class left selected goes.
        for (int row : {0, 4, 7})
            w->frmClassInfo->lstAlignments->item(row)->setSelected(true);
        Pick("Mage");
        EXPECT_EQ(SelectedTexts(*w->frmClassInfo->lstAlignments), c.selected) << c.allowed;
        EXPECT_EQ(w->frmClassInfo->lstAlignments->currentRow(), 8)
            << "the walk ends on the last entry";
    }
}

TEST_F(ClassTemplate, KeepsTheTypedNameAndAbbreviationAndTheWorkingClass) {
    ShowClass(*w, "Mage");
    w->frmMain->cmdCopy->click();
    w->frmClassInfo->txtNewClass->setText("Warden");
    w->frmClassInfo->txtNewAbbrev->setText("Wd");
    const nClass before = world.data.Working();
    const ClassRecord ranger = Record("Ranger");

    Pick("Ranger");
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "Warden");
    EXPECT_EQ(w->frmClassInfo->txtNewAbbrev->text(), "Wd");
    EXPECT_TRUE(static_cast<const ClassRecord&>(world.data.Working()) == before);
    EXPECT_TRUE(Record("Ranger") == ranger);
    EXPECT_EQ(w->windowTitle(), "Copy Class Mage");
}

TEST_F(ClassTemplate, ShowsItsStatusTextWhileCopyingAndNothingAfter) {
    QString during;
    bool enabledDuring = true;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            during = StatusPanelText(*w);
            enabledDuring = w->isEnabled();
        },
        Qt::QueuedConnection);
    Pick(" Psion ");
    EXPECT_EQ(during, "...Loading Class Template Psion");
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(StatusPanelText(*w), "");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ClassTemplate, ARecordItCannotShowLeavesThePageAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ClassRecord&)> damage;
    };
    const Case cases[] = {
        {"renamed",
         [](ClassRecord& r) {
             r.Name = "Warden";
         }},
        {"more alignments counted than held",
         [](ClassRecord& r) {
             r.AllowedAlignments = 3;
         }},
        {"five ability minimums",
         [](ClassRecord& r) {
             r.MinAttributes.pop_back();
         }},
        {"no prime requisites",
         [](ClassRecord& r) {
             r.Primes.clear();
         }},
    };
    for (const Case& c : cases) {
        Pick("Ranger");
        w->frmClassInfo->txtCharPoints->setText("typed");
        const QStringList before = PageState();
        ClassRecord& mage = Record("Mage");
        const ClassRecord saved = mage;
        mage = Record("Ranger");
        mage.Name = "Mage";
        mage.CharacterPoints = 77;
        c.damage(mage);
        Pick("Mage");
        EXPECT_EQ(PageState(), before) << c.what;
        EXPECT_EQ(StatusPanelText(*w), "") << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        Record(mage.Name) = saved;
    }
}

TEST_F(ClassTemplate, TheFirstOfTwoClassesWithTheSameNameIsTheTemplate) {
    ClassRecord second = MakeClass("Mage", 99);
    second.CharacterPoints = 55;
    world.Add(second);
    Record("Mage").CharacterPoints = 11;
    auto fresh = world.Open();
    SelectFromCode(*fresh->frmClassInfo->lstClassTemplate,
                   RowOf(*fresh->frmClassInfo->lstClassTemplate, "Mage"),
                   [&] { fresh->lstClassTemplate_Click(); });
    EXPECT_EQ(fresh->frmClassInfo->txtCharPoints->text(), "11");
    EXPECT_EQ(fresh->frmClassInfo->txtClassNumber->text(), "8");
}

} // namespace
} // namespace zemrod::test
