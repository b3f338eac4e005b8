// The spells page as the user works it: arrows and points, the spell-use check boxes and new
// school and sphere names.
#include "editor/uihelpers.h"
#include "tests/editor/spells_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

// Table rows line up only when every character is as wide as every other.
bool Monospaced(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
               metrics.horizontalAdvance(QLatin1Char('M')) &&
           metrics.horizontalAdvance(QLatin1Char(' ')) ==
               metrics.horizontalAdvance(QLatin1Char('0'));
}

class SpellsPage : public ::testing::Test {
protected:
    SpellsWorld world;
    frmClasses3* w = nullptr;

    void SetUp() override {
        world.data.AllSchools = {"Necromancy", "Abjuration", "Divination", "Alteration",
                                 "Conjuration"};
        world.data.AllSpheres = {"Sun",    "Plant", "All", "Elemental, Fire", "Elemental Fire",
                                 "Animal", "War"};
        ClassRecord priestMage = SpellClass("Priest Mage");
        priestMage.UseMage = 1;
        priestMage.UsePriest = 1;
        world.data.Classes.push_back(priestMage);
        w = &world.Open();
        LoadTemplate(*w, QStringLiteral("Priest Mage"));
        ASSERT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
        ASSERT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    }

    void Move(QListWidget* from, const QStringList& names, QPushButton* arrow) {
        Select(from, names);
        arrow->click();
    }
};

TEST_F(SpellsPage, SunAsMinorCostsThreeAndItsPromotionTwoMore) {
    Move(w->frmSpells->lstAvaSpheres, {"Sun"}, w->frmSpells->cmdAddSphereMinor);
    EXPECT_EQ(Items(w->frmSpells->lstSpheresMinor), QStringList{"Sun"});
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("3"));

    Move(w->frmSpells->lstSpheresMinor, {"Sun"}, w->frmSpells->cmdAddSphereMajor);
    EXPECT_EQ(Items(w->frmSpells->lstSpheresMajor), QStringList{"Sun"});
    EXPECT_TRUE(Items(w->frmSpells->lstSpheresMinor).isEmpty());
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("5"));
}

TEST_F(SpellsPage, PlantAsMinorCostsFiveAndItsPromotionFiveMore) {
    Move(w->frmSpells->lstAvaSpheres, {"Plant"}, w->frmSpells->cmdAddSphereMinor);
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("5"));
    Move(w->frmSpells->lstSpheresMinor, {"Plant"}, w->frmSpells->cmdAddSphereMajor);
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("10"));
    EXPECT_EQ(w->frmSpells->GetSpherePoints(), QStringLiteral("10"));
}

TEST_F(SpellsPage, CommaDecidesTheCostOfElementalFire) {
    Move(w->frmSpells->lstAvaSpheres, {"Elemental, Fire", "Elemental Fire"},
         w->frmSpells->cmdAddSphereMinor);
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("8")); // 3 + 5
    Move(w->frmSpells->lstSpheresMinor, {"Elemental, Fire", "Elemental Fire"},
         w->frmSpells->cmdAddSphereMajor);
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("15")); // 5 + 10
}

TEST_F(SpellsPage, RemovingAMajorSphereLandsItInTheMinorList) {
    Move(w->frmSpells->lstAvaSpheres, {"Plant", "Sun"}, w->frmSpells->cmdAddSphereMinor);
    Move(w->frmSpells->lstSpheresMinor, {"Plant", "Sun"}, w->frmSpells->cmdAddSphereMajor);
    ASSERT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("15"));

    Move(w->frmSpells->lstSpheresMajor, {"Plant"}, w->frmSpells->cmdRemoveSphereMajor);
    EXPECT_EQ(Items(w->frmSpells->lstSpheresMajor), QStringList{"Sun"});
    EXPECT_EQ(Items(w->frmSpells->lstSpheresMinor), QStringList{"Plant"});
    EXPECT_FALSE(Items(w->frmSpells->lstAvaSpheres).contains("Plant"));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("10"));

    Move(w->frmSpells->lstSpheresMinor, {"Plant"}, w->frmSpells->cmdRemoveSphereMinor);
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSpheres).contains("Plant"));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("5"));
}

TEST_F(SpellsPage, SphereMovesCarryOnFromWhatTheBoxShows) {
    const struct {
        const char* shown;
        const char* after;
    } cases[] = {
        {"20", "25"},   {"abc", "5"},  {"", "5"},      {" 2 0 ", "25"},
        {"2.5", "7.5"}, {"-10", "-5"}, {"&H10", "21"}, {"12 points", "17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        w->frmSpells->txtSpherePoints->setText(QString::fromUtf8(c.shown));
        Move(w->frmSpells->lstAvaSpheres, {"Plant"}, w->frmSpells->cmdAddSphereMinor);
        EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QString::fromUtf8(c.after));
        Move(w->frmSpells->lstSpheresMinor, {"Plant"}, w->frmSpells->cmdRemoveSphereMinor);
    }
}

TEST_F(SpellsPage, SchoolPointsAreFivePerChosenSchool) {
    Move(w->frmSpells->lstAvaSchools, {"Abjuration", "Divination", "Conjuration"},
         w->frmSpells->cmdAddSchool);
    EXPECT_EQ(Items(w->frmSpells->lstSchools),
              (QStringList{"Abjuration", "Conjuration", "Divination"}));
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("15"));

    Move(w->frmSpells->lstSchools, {"Conjuration"}, w->frmSpells->cmdRemoveSchool);
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("10"));
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSchools).contains("Conjuration"));

    // A typed value does not survive a school move: school points are counted afresh.
    w->frmSpells->txtSchoolPoints->setText(QStringLiteral("99"));
    Move(w->frmSpells->lstSchools, {"Abjuration", "Divination"}, w->frmSpells->cmdRemoveSchool);
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools).size(), 5);
}

TEST_F(SpellsPage, ArrowMovesEverySelectedEntryAdjacentOrNot) {
    // Alphabetical: Abjuration, Alteration, Conjuration, Divination, Necromancy.
    Move(w->frmSpells->lstAvaSchools, {"Abjuration", "Alteration", "Divination"},
         w->frmSpells->cmdAddSchool);
    EXPECT_EQ(Items(w->frmSpells->lstSchools),
              (QStringList{"Abjuration", "Alteration", "Divination"}));
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools), (QStringList{"Conjuration", "Necromancy"}));
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("15"));

    // Every moved sphere counts once: All 3 + Animal 5 + War 3.
    Move(w->frmSpells->lstAvaSpheres, {"All", "Animal", "War"}, w->frmSpells->cmdAddSphereMinor);
    EXPECT_EQ(Items(w->frmSpells->lstSpheresMinor), (QStringList{"All", "Animal", "War"}));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("11"));
}

TEST_F(SpellsPage, ArrowWithNothingSelectedChangesNothing) {
    Move(w->frmSpells->lstAvaSchools, {"Abjuration"}, w->frmSpells->cmdAddSchool);
    Move(w->frmSpells->lstAvaSpheres, {"Sun", "Plant"}, w->frmSpells->cmdAddSphereMinor);
    Move(w->frmSpells->lstSpheresMinor, {"Sun"}, w->frmSpells->cmdAddSphereMajor);
    for (QListWidget* list :
         {w->frmSpells->lstSchools, w->frmSpells->lstAvaSchools, w->frmSpells->lstSpheresMajor,
          w->frmSpells->lstSpheresMinor, w->frmSpells->lstAvaSpheres})
        list->clearSelection();
    w->frmSpells->txtSchoolPoints->setText(QStringLiteral("abc"));
    w->frmSpells->txtSpherePoints->setText(QStringLiteral("xyz"));
    const QList<QStringList> before = {
        Items(w->frmSpells->lstSchools), Items(w->frmSpells->lstAvaSchools),
        Items(w->frmSpells->lstSpheresMajor), Items(w->frmSpells->lstSpheresMinor),
        Items(w->frmSpells->lstAvaSpheres)};

    for (QPushButton* arrow :
         {w->frmSpells->cmdAddSchool, w->frmSpells->cmdRemoveSchool,
          w->frmSpells->cmdAddSphereMinor, w->frmSpells->cmdRemoveSphereMinor,
          w->frmSpells->cmdAddSphereMajor, w->frmSpells->cmdRemoveSphereMajor}) {
        SCOPED_TRACE(arrow->objectName().toStdString());
        arrow->click();
        const QList<QStringList> after = {
            Items(w->frmSpells->lstSchools), Items(w->frmSpells->lstAvaSchools),
            Items(w->frmSpells->lstSpheresMajor), Items(w->frmSpells->lstSpheresMinor),
            Items(w->frmSpells->lstAvaSpheres)};
        EXPECT_EQ(after, before);
        EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("abc"));
        EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("xyz"));
    }
}

TEST_F(SpellsPage, LimitedStudyFreezesThePointsAndUncheckingRecomputesThem) {
    Move(w->frmSpells->lstAvaSchools, {"Abjuration", "Alteration"}, w->frmSpells->cmdAddSchool);
    Move(w->frmSpells->lstAvaSpheres, {"Sun"}, w->frmSpells->cmdAddSphereMinor);
    w->frmSpells->txtSpherePoints->setText(QStringLiteral("40")); // typed by the user

    w->frmSpells->chkLimitedStudy->click();
    ASSERT_EQ(CheckValue(*w->frmSpells->chkLimitedStudy), 1);
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_FALSE(w->frmSpells->txtSpherePoints->isEnabled());

    Move(w->frmSpells->lstAvaSchools, {"Divination"}, w->frmSpells->cmdAddSchool);
    Move(w->frmSpells->lstAvaSpheres, {"Plant"}, w->frmSpells->cmdAddSphereMinor);
    Move(w->frmSpells->lstSpheresMinor, {"Plant"}, w->frmSpells->cmdAddSphereMajor);
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));

    // From scratch, not from the typed 40: Sun minor 3 + Plant major 10.
    w->frmSpells->chkLimitedStudy->click();
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("15"));
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("13"));
    EXPECT_TRUE(w->frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_TRUE(w->frmSpells->txtSpherePoints->isEnabled());
}

TEST_F(SpellsPage, UncheckingLimitedStudyLeavesTheBoxOfAnUnusedKindAlone) {
    w->frmSpells->chkUsePriest->click(); // off
    w->frmSpells->chkLimitedStudy->click();
    w->frmSpells->chkLimitedStudy->click();
    EXPECT_FALSE(w->frmSpells->txtSpherePoints->isEnabled());
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->frmSpells->txtSchoolPoints->isEnabled());
}

TEST_F(SpellsPage, UncheckingUseMageReturnsEverySchoolAndShowsZero) {
    Move(w->frmSpells->lstAvaSchools, {"Abjuration", "Necromancy"}, w->frmSpells->cmdAddSchool);
    Select(w->frmSpells->lstSchools, {"Necromancy"}); // selected or not, both go back
    w->frmSpells->cmbSchool->setEditText(QStringLiteral("Necromancy"));

    w->frmSpells->chkUseMage->click();
    ASSERT_EQ(CheckValue(*w->frmSpells->chkUseMage), 0);
    EXPECT_TRUE(Items(w->frmSpells->lstSchools).isEmpty());
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools),
              (QStringList{"Abjuration", "Alteration", "Conjuration", "Divination", "Necromancy"}));
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_FALSE(w->frmSpells->frmSchools->isEnabled());
    EXPECT_EQ(w->frmSpells->cmbSchool->currentText(), QStringLiteral("Necromancy"));

    w->frmSpells->chkUseMage->click();
    EXPECT_TRUE(w->frmSpells->frmSchools->isEnabled());
    EXPECT_TRUE(w->frmSpells->txtSchoolPoints->isEnabled());
    EXPECT_EQ(w->frmSpells->txtSchoolPoints->text(), QStringLiteral("0"));
    EXPECT_TRUE(Items(w->frmSpells->lstSchools).isEmpty());
}

TEST_F(SpellsPage, UncheckingUsePriestReturnsMajorAndMinorSpheres) {
    Move(w->frmSpells->lstAvaSpheres, {"Sun", "Plant"}, w->frmSpells->cmdAddSphereMinor);
    Move(w->frmSpells->lstSpheresMinor, {"Sun"}, w->frmSpells->cmdAddSphereMajor);

    w->frmSpells->chkUsePriest->click();
    EXPECT_TRUE(Items(w->frmSpells->lstSpheresMajor).isEmpty());
    EXPECT_TRUE(Items(w->frmSpells->lstSpheresMinor).isEmpty());
    EXPECT_EQ(Items(w->frmSpells->lstAvaSpheres).size(), 7);
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->frmSpells->txtSpherePoints->isEnabled());
    EXPECT_FALSE(w->frmSpells->frmSpheres->isEnabled());

    w->frmSpells->chkUsePriest->click();
    EXPECT_TRUE(w->frmSpells->frmSpheres->isEnabled());
    EXPECT_TRUE(w->frmSpells->txtSpherePoints->isEnabled());
    EXPECT_EQ(w->frmSpells->txtSpherePoints->text(), QStringLiteral("0"));
}

TEST_F(SpellsPage, NewSchoolIsTrimmedAddedOnceAndCaseCounts) {
    w->frmSpells->cmbSchool->setCurrentIndex(
        static_cast<int>(w->frmSpells->cmbSchool->findText(QStringLiteral("Divination"))));
    w->frmSpells->txtNewSchool->setText(QStringLiteral("  Runes  "));
    w->frmSpells->cmdNewSchool->click();
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSchools).contains("Runes"));
    EXPECT_GE(w->frmSpells->cmbSchool->findText(QStringLiteral("Runes")), 0);
    EXPECT_EQ(world.data.AllSchools.back(), "Runes");
    EXPECT_EQ(world.data.AllSchools.size(), 6u);
    EXPECT_TRUE(w->frmSpells->txtNewSchool->text().isEmpty());
    EXPECT_EQ(w->frmSpells->cmbSchool->currentText(), QStringLiteral("Divination"));
    // Sorted in place: after Necromancy, before nothing else.
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools).last(), QStringLiteral("Runes"));

    w->frmSpells->txtNewSchool->setText(QStringLiteral(" Runes"));
    w->frmSpells->cmdNewSchool->click();
    EXPECT_EQ(w->frmSpells->txtNewSchool->text(), QStringLiteral(" Runes"));
    EXPECT_EQ(world.data.AllSchools.size(), 6u);
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools).count("Runes"), 1);

    w->frmSpells->txtNewSchool->setText(QStringLiteral("RUNES"));
    w->frmSpells->cmdNewSchool->click();
    EXPECT_EQ(world.data.AllSchools.back(), "RUNES");
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSchools).contains("RUNES"));
    EXPECT_EQ(w->frmSpells->cmbSchool->count(), 5 + 1 + 2);
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SpellsPage, BlankNewNamesAreIgnoredSilently) {
    w->frmSpells->txtNewSchool->setText(QStringLiteral("   "));
    w->frmSpells->cmdNewSchool->click();
    w->frmSpells->txtNewSphere->setText(QString());
    w->frmSpells->cmdNewSphere->click();
    EXPECT_EQ(world.data.AllSchools.size(), 5u);
    EXPECT_EQ(world.data.AllSpheres.size(), 7u);
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SpellsPage, EnterInTheNewNameBoxesAddsAsThePlusButtonDoes) {
    QTest::keyClicks(w->frmSpells->txtNewSphere, QStringLiteral("Thought"));
    QTest::keyClick(w->frmSpells->txtNewSphere, Qt::Key_Return);
    EXPECT_EQ(world.data.AllSpheres.back(), "Thought");
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSpheres).contains("Thought"));
    EXPECT_TRUE(w->frmSpells->txtNewSphere->text().isEmpty());

    QTest::keyClicks(w->frmSpells->txtNewSchool, QStringLiteral("Runes"));
    QTest::keyClick(w->frmSpells->txtNewSchool, Qt::Key_Enter);
    EXPECT_EQ(world.data.AllSchools.back(), "Runes");
    EXPECT_TRUE(w->frmSpells->txtNewSchool->text().isEmpty());
}

TEST_F(SpellsPage, NewNameTheFileCannotHoldIsRefusedWithAMessage) {
    const struct {
        QString typed;
        const char* inMessage;
    } refused[] = {
        {QString(255, QLatin1Char('a')), "254"},
        {QStringLiteral("  ") + QString(255, QLatin1Char('b')) + QStringLiteral("  "), "254"},
        {QStringLiteral("Ωmega"), "Ω"},
        {QStringLiteral("Fire \U0001F525"), "\U0001F525"},
    };
    for (const auto& c : refused) {
        for (auto [box, plus, names] :
             {std::tuple{w->frmSpells->txtNewSchool, w->frmSpells->cmdNewSchool,
                         &world.data.AllSchools},
              std::tuple{w->frmSpells->txtNewSphere, w->frmSpells->cmdNewSphere,
                         &world.data.AllSpheres}}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + c.typed.left(12).toStdString());
            const size_t known = names->size();
            world.dialogs.shown.clear();
            box->setText(c.typed);
            plus->click();
            ASSERT_EQ(world.dialogs.shown.size(), 1);
            EXPECT_FALSE(world.dialogs.shown[0].question);
            EXPECT_EQ(world.dialogs.shown[0].title, kAppTitle);
            EXPECT_TRUE(world.dialogs.shown[0].text.contains(QString::fromUtf8(c.inMessage)))
                << world.dialogs.shown[0].text.toStdString();
            EXPECT_EQ(names->size(), known);
            EXPECT_EQ(box->text(), c.typed);
        }
    }
    EXPECT_EQ(Items(w->frmSpells->lstAvaSchools).size(), 5);
    EXPECT_EQ(Items(w->frmSpells->lstAvaSpheres).size(), 7);
    EXPECT_EQ(w->frmSpells->cmbSchool->count(), 6);
}

TEST_F(SpellsPage, NewNameKeepsItsWindows1252Bytes) {
    const QString longest(254, QLatin1Char('z'));
    w->frmSpells->txtNewSchool->setText(longest);
    w->frmSpells->cmdNewSchool->click();
    EXPECT_EQ(world.data.AllSchools.back(), std::string(254, 'z'));

    w->frmSpells->txtNewSphere->setText(QStringLiteral("\u20acuro K\u00fchn"));
    w->frmSpells->cmdNewSphere->click();
    EXPECT_EQ(world.data.AllSpheres.back(), "\x80uro K\xfchn");
    EXPECT_TRUE(Items(w->frmSpells->lstAvaSpheres).contains(QStringLiteral("\u20acuro K\u00fchn")));
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SpellsPage, SchoolPointsPastTheSixteenBitRangeShowTheTrueProduct) {
    QStringList many;
    for (int i = 0; i < 6554; ++i)
        many << QStringLiteral("School %1").arg(i, 5, 10, QLatin1Char('0'));
    FillSorted(*w->frmSpells->lstSchools, many.mid(0, 6553));
    EXPECT_EQ(w->frmSpells->SchoolPoints(), QStringLiteral("32765"));
    FillSorted(*w->frmSpells->lstSchools, many);
    EXPECT_EQ(w->frmSpells->SchoolPoints(), QStringLiteral("32770"));
}

TEST_F(SpellsPage, ControlsCarryTheirCaptionsTipsAndKinds) {
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"cmdAddSchool", "<", "Add School"},     {"cmdRemoveSchool", ">", "Remove School"},
        {"cmdNewSchool", "+", "Add New School"}, {"cmdNewSphere", "+", "Add New Sphere"},
        {"cmdAddSphereMinor", "<", "Add Minor"}, {"cmdRemoveSphereMinor", ">", "Remove Minor"},
        {"cmdAddSphereMajor", "<", "Add Major"}, {"cmdRemoveSphereMajor", ">", "Remove Major"},
        {"cmdOkaySpells", "Okay", ""},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = w->frmSpells->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.tip));
    }
    const struct {
        const char* name;
        const char* caption;
    } checks[] = {
        {"chkAllowOneMage", "Allow One Sphere"},
        {"ChkAllowOnePriest", "Allow One School"},
        {"chkUseMage", "Use Mage Spells"},
        {"chkUsePriest", "Use Priest Spells"},
        {"chkLimitedStudy", "Schools/Spheres selected don't cost anything."},
    };
    for (const auto& c : checks) {
        auto* box = w->frmSpells->findChild<QCheckBox*>(QString::fromLatin1(c.name));
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.caption));
    }
    for (QListWidget* list :
         {w->frmSpells->lstSchools, w->frmSpells->lstAvaSchools, w->frmSpells->lstSpheresMajor,
          w->frmSpells->lstSpheresMinor, w->frmSpells->lstAvaSpheres}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_TRUE(Monospaced(list->font()));
    }
    for (QListWidget* list :
         {w->frmSpells->lstSpellTemplate, w->frmSpells->lstSpell1, w->frmSpells->lstSpell2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_TRUE(Monospaced(list->font()));
    }
    EXPECT_EQ(w->frmSpells->lstSpellTemplate->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(w->frmSpells->cmbSchool->isEditable());
    EXPECT_EQ(w->frmSpells->lstSchools->parentWidget(), w->frmSpells->frmSchools);
    EXPECT_EQ(w->frmSpells->cmbSchool->parentWidget(), w->frmSpells->frmSchools);
    EXPECT_EQ(w->frmSpells->txtNewSphere->parentWidget(), w->frmSpells->frmSpheres);
    EXPECT_EQ(w->frmSpells->lstSpheresMajor->parentWidget(), w->frmSpells->frmSpheres);

    const auto labels = w->frmSpells->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    for (const char* text : {"Class Spell Template ", "Standard Spells", "Alternate Spells",
                             "School Points", "Sphere Points", "Schools", "Ava Schools",
                             "Spheres Major", "Spheres Minor", "Ava Spheres"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    for (const QLabel* label : labels) {
        if (label->text() == QStringLiteral(" 1  2  3  4  5  6  7  8  9 10 11")) {
            EXPECT_TRUE(Monospaced(label->font()));
        }
    }
    EXPECT_EQ(texts.count(QStringLiteral(" 1  2  3  4  5  6  7  8  9 10 11")), 2);
}

TEST_F(SpellsPage, OkayGoesBackToTheEditPage) {
    w->frmSpells->cmdOkaySpells->click();
    EXPECT_FALSE(w->frmSpells->isVisible());
    EXPECT_TRUE(w->frmMainClass->isVisible());
}

// Before any class is shown the school-of-study box is empty; a new school must not appear in
// it as if chosen.
TEST(SpellsPageFresh, NewSchoolLeavesAnEmptySchoolOfStudyEmpty) {
    SpellsWorld world;
    world.data.Classes.push_back(SpellClass("Mage"));
    frmClasses3& w = world.Open();
    ASSERT_EQ(w.frmSpells->cmbSchool->count(), 0);
    w.frmSpells->txtNewSchool->setText(QStringLiteral("Runes"));
    w.frmSpells->cmdNewSchool->click();
    EXPECT_EQ(w.frmSpells->cmbSchool->count(), 1);
    EXPECT_EQ(w.frmSpells->cmbSchool->currentText(), QString());
    EXPECT_EQ(Items(w.frmSpells->lstAvaSchools), QStringList{"Runes"});
}

} // namespace
} // namespace zemrod::test
