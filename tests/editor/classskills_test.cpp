// The class skills page: the four arrows and the skill template.
#include "tests/editor/editor_world.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

class ClassSkills : public ::testing::Test {
protected:
    EditorWorld world;
    std::unique_ptr<frmClasses3> w;
    const QStringList available{"Climb", "Hide", "Listen", "Swim", "Track"};

    void SetUp() override {
        world.data.AllSkills = {"Track", "Swim", "Listen", "Hide", "Climb"};
        ClassRecord scout = MakeClass("Scout", 1);
        scout.Skills = {"Track", "Hide", "Swim", "Climb"};
        scout.ClassSkills = 4;
        scout.RecSkills = {"Swim", "Hide"};
        scout.ClassRecommended = 2;
        world.Add(scout);
        ClassRecord hunter = MakeClass("Hunter", 2);
        hunter.Skills = {"Track", "Listen"};
        hunter.ClassSkills = 2;
        world.Add(hunter);
        w = world.Open();
    }

    // The page's two lists as a class would have them.
    void Have(const QStringList& skills, const QStringList& recommended) {
        FillSorted(*w->frmClassSkills->lstClassSkills, skills);
        FillSorted(*w->frmClassSkills->lstRecommended, recommended);
    }
    void Pick(const QString& name) {
        SelectFromCode(*w->frmClassSkills->lstClassSkillTemplate,
                       RowOf(*w->frmClassSkills->lstClassSkillTemplate, name),
                       [&] { w->lstClassSkillTemplate_Click(); });
    }
    QStringList Skills() const { return ItemTexts(*w->frmClassSkills->lstClassSkills); }
    QStringList Recommended() const { return ItemTexts(*w->frmClassSkills->lstRecommended); }
};

TEST_F(ClassSkills, AddingASkillThatIsAlreadyAClassSkillKeepsOneAndClearsItsSelection) {
    Have({"Hide"}, {});
    SelectOnly(*w->frmClassSkills->lstSkills, {"Hide"});
    w->frmClassSkills->cmdAddSkill->click();
    EXPECT_EQ(Skills(), QStringList({"Hide"}));
    EXPECT_TRUE(SelectedTexts(*w->frmClassSkills->lstSkills).isEmpty());
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
}

TEST_F(ClassSkills, ARecommendedSkillIsNotAddedAsAClassSkill) {
    Have({}, {"Swim"});
    SelectOnly(*w->frmClassSkills->lstSkills, {"Swim"});
    w->frmClassSkills->cmdAddSkill->click();
    EXPECT_EQ(Skills(), QStringList());
    EXPECT_EQ(Recommended(), QStringList({"Swim"}));
    EXPECT_TRUE(SelectedTexts(*w->frmClassSkills->lstSkills).isEmpty());
}

TEST_F(ClassSkills, AddingSeveralAddsEachNewOneInSortedPlace) {
    Have({"Hide"}, {"Swim"});
    SelectOnly(*w->frmClassSkills->lstSkills, {"Track", "Climb", "Hide", "Swim"});
    w->frmClassSkills->cmdAddSkill->click();
    EXPECT_EQ(Skills(), QStringList({"Climb", "Hide", "Track"}));
    EXPECT_EQ(Recommended(), QStringList({"Swim"}));
    EXPECT_TRUE(SelectedTexts(*w->frmClassSkills->lstSkills).isEmpty());
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
}

TEST_F(ClassSkills, AClassSkillMovesUpAndBackDown) {
    Have({"Climb", "Hide", "Track"}, {"Swim"});
    SelectOnly(*w->frmClassSkills->lstClassSkills, {"Hide"});
    w->frmClassSkills->cmdAddRecommended->click();
    EXPECT_EQ(Skills(), QStringList({"Climb", "Track"}));
    EXPECT_EQ(Recommended(), QStringList({"Hide", "Swim"}));

    SelectOnly(*w->frmClassSkills->lstRecommended, {"Hide", "Swim"});
    w->frmClassSkills->cmdRemoveRecommended->click();
    EXPECT_EQ(Skills(), QStringList({"Climb", "Hide", "Swim", "Track"}));
    EXPECT_EQ(Recommended(), QStringList());
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
}

TEST_F(ClassSkills, RemovingClassSkillsTouchesNoOtherList) {
    Have({"Climb", "Hide", "Listen", "Track"}, {"Swim"});
    // Neighbours: the walk must not skip the entry that moves up into a removed one's place.
    SelectOnly(*w->frmClassSkills->lstClassSkills, {"Hide", "Listen", "Track"});
    w->frmClassSkills->cmdRemoveSkill->click();
    EXPECT_EQ(Skills(), QStringList({"Climb"}));
    EXPECT_EQ(Recommended(), QStringList({"Swim"}));
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
}

TEST_F(ClassSkills, AnArrowWithNothingSelectedChangesNothing) {
    Have({"Climb", "Hide"}, {"Swim"});
    for (QPushButton* arrow :
         {w->frmClassSkills->cmdAddSkill, w->frmClassSkills->cmdRemoveSkill,
          w->frmClassSkills->cmdAddRecommended, w->frmClassSkills->cmdRemoveRecommended}) {
        arrow->click();
        EXPECT_EQ(Skills(), QStringList({"Climb", "Hide"})) << arrow->objectName().toStdString();
        EXPECT_EQ(Recommended(), QStringList({"Swim"})) << arrow->objectName().toStdString();
        EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
    }
}

TEST_F(ClassSkills, NamesCompareExactly) {
    FillSorted(*w->frmClassSkills->lstSkills, {"hide", "Hide ", "Hide"});
    Have({"Hide"}, {});
    SelectOnly(*w->frmClassSkills->lstSkills, {"hide", "Hide "});
    w->frmClassSkills->cmdAddSkill->click();
    EXPECT_EQ(Skills(), QStringList({"Hide", "hide", "Hide "}));
}

TEST_F(ClassSkills, ATemplateShowsItsRecommendedSkillsOnlyAsRecommended) {
    Pick("Scout");
    EXPECT_EQ(Recommended(), QStringList({"Hide", "Swim"}));
    EXPECT_EQ(Skills(), QStringList({"Climb", "Track"}));
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), available);
}

TEST_F(ClassSkills, ATemplateWithoutRecommendedSkillsShowsAllItsSkills) {
    Pick("Hunter");
    EXPECT_EQ(Recommended(), QStringList());
    EXPECT_EQ(Skills(), QStringList({"Listen", "Track"}));
}

TEST_F(ClassSkills, ATemplateReplacesWhatWasChosenBefore) {
    Have({"Climb", "Hide", "Swim"}, {"Listen"});
    Pick("Hunter");
    EXPECT_EQ(Recommended(), QStringList());
    EXPECT_EQ(Skills(), QStringList({"Listen", "Track"}));
}

TEST_F(ClassSkills, ATemplateShowsAsManySkillsAsItCounts) {
    world.data.Classes[0].ClassSkills = 1;
    world.data.Classes[0].ClassRecommended = 1;
    Pick("Scout");
    EXPECT_EQ(Recommended(), QStringList({"Swim"}));
    EXPECT_EQ(Skills(), QStringList({"Track"}));
}

TEST_F(ClassSkills, ATemplateItCannotShowLeavesThePageAsItWas) {
    struct Case {
        const char* what;
        std::function<void(ClassRecord&)> damage;
    };
    const Case cases[] = {
        {"renamed",
         [](ClassRecord& r) {
             r.Name = "Ranger";
         }},
        {"more skills counted than held",
         [](ClassRecord& r) {
             r.ClassSkills = 5;
         }},
        {"more recommended counted than held",
         [](ClassRecord& r) {
             r.ClassRecommended = 3;
         }},
    };
    for (const Case& c : cases) {
        const ClassRecord saved = world.data.Classes[0];
        c.damage(world.data.Classes[0]);
        Have({"Climb", "Hide"}, {"Swim"});
        Pick("Scout");
        EXPECT_EQ(Skills(), QStringList({"Climb", "Hide"})) << c.what;
        EXPECT_EQ(Recommended(), QStringList({"Swim"})) << c.what;
        world.data.Classes[0] = saved;
    }
}

} // namespace
} // namespace zemrod::test
