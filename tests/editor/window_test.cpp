// The editor window as a whole: loading, the five pages and their buttons, the modes, the
// focus behaviour of the text boxes, and how list clicks reach their handlers.
#include "tests/editor/editor_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zemrod::test {
namespace {

const QString kMissingClassDat =
    QStringLiteral("Class.Dat file does not exist in Setup directory\rPlease re-enter on setup "
                   "screen");

// Rows line up under their headings when every character they use is equally wide.
bool OneWidthForTableCharacters(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString used = QStringLiteral(" 0123456789,.-lvlExpPoints");
    for (const QChar c : used)
        if (metrics.horizontalAdvance(c) != metrics.horizontalAdvance(QLatin1Char('0')))
            return false;
    return true;
}

class EditorWindow : public ::testing::Test {
protected:
    EditorWorld world;

    void SetUp() override {
        world.Add(MakeClass("Mage", 7));
        world.Add(MakeClass("Thief", 42));
        world.Add(MakeClass("Bard", 3));
        world.data.AllSkills = {"Swim", "Climb", "Track"};
        world.data.AllSchools = {"Illusion", "Abjuration"};
        world.data.AllSpheres = {"Sun", "All"};
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    static QFrame* VisiblePage(frmClasses3& w) {
        QFrame* shown = nullptr;
        for (QFrame* page : std::initializer_list<QFrame*>{
                 w.frmMain, w.frmMainClass, w.frmClassInfo, w.frmSpells, w.frmClassSkills}) {
            if (!page->isHidden()) {
                EXPECT_EQ(shown, nullptr) << "two pages shown at once";
                shown = page;
            }
        }
        return shown;
    }
};

TEST_F(EditorWindow, LoadingShowsTheMainPageWithNothingToEditYet) {
    auto w = world.Open();
    w->show();
    EXPECT_EQ(w->objectName(), "frmClasses3");
    EXPECT_EQ(w->windowTitle(), "Class Edit");
    EXPECT_EQ(VisiblePage(*w), w->frmMain);
    EXPECT_TRUE(w->FormReady);
    EXPECT_FALSE(w->ClassesChanged);
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    for (const char* name : {"cmdWrite", "cmdClassInfo", "cmdKnack", "cmdSpells", "txtClassID2",
                             "txtClassNumber", "txtClassType"}) {
        QWidget* control = Child<QWidget>(*w, name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
    }
    for (const char* name : {"cmdCopy", "cmdEdit", "cmdDelete", "cmdCancel", "txtNewClass"})
        EXPECT_TRUE(Child<QWidget>(*w, name)->isEnabled()) << name;
    EXPECT_TRUE(w->frmMain->lstMainClass->selectedItems().isEmpty());
    EXPECT_EQ(w->SelectedIndex, 0);

    // The busy state of loading is over.
    ASSERT_EQ(w->statusBar(), Child<QStatusBar>(*w, "sbarStatus"));
    EXPECT_EQ(StatusPanelText(*w), "");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EditorWindow, TheFivePagesShareOneArea) {
    auto w = world.Open();
    w->show();
    const QList<QFrame*> pages{w->frmMain, w->frmMainClass, w->frmClassInfo, w->frmSpells,
                               w->frmClassSkills};
    // Each page, shown alone, fills the whole area.
    for (QFrame* page : pages) {
        for (QFrame* other : pages)
            other->setVisible(other == page);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->parentWidget(), w->frmMain->parentWidget()) << page->objectName();
        EXPECT_EQ(page->geometry(), page->parentWidget()->rect()) << page->objectName();
    }
    auto* scroll = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), w->frmMain->parentWidget());
}

TEST_F(EditorWindow, ButtonsAndCheckBoxesCarryTheirCaptionsAndTips) {
    struct Case {
        const char* name;
        const char* caption;
        const char* tip;
    };
    const Case cases[] = {
        {"cmdCopy", "&Copy", ""},
        {"cmdEdit", "e&Dit", ""},
        {"cmdDelete", "&Delete", ""},
        {"cmdImport", "&Import", ""},
        {"cmdExport", "&Export", ""},
        {"cmdExit", "e&Xit", ""},
        {"cmdSpells", "&Spells", ""},
        {"cmdKnack", "&Class Skills", ""},
        {"cmdClassInfo", "Class &Info", ""},
        {"cmdWrite", "&Write", ""},
        {"cmdCancel", "&Cancel", ""},
        {"cmdOkayClassInfo", "Okay", ""},
        {"chkPrime0", "Prime Str", ""},
        {"chkPrime1", "Prime Dex", ""},
        {"chkPrime2", "Prime Con", ""},
        {"chkPrime3", "Prime Int", ""},
        {"chkPrime4", "Prime Wis", ""},
        {"chkPrime5", "Prime Cha", ""},
        {"cmdAddSkill", "<", "Add Skill"},
        {"cmdRemoveSkill", ">", "Remove Skill"},
        {"cmdAddRecommended", "<", "Add Recommended"},
        {"cmdRemoveRecommended", ">", "Remove Recommended"},
        {"cmdOkayClassSkills", "Okay", ""},
    };
    auto w = world.Open();
    for (const Case& c : cases) {
        auto* button = Child<QAbstractButton>(*w, c.name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), c.caption) << c.name;
        EXPECT_EQ(button->toolTip(), c.tip) << c.name;
    }
}

TEST_F(EditorWindow, TextBoxesCarryTheirLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"txtClassID2", "Class ID #2:"},
        {"txtClassType", "st/thac0 Tables:"},
        {"txtCharPoints", "Char. Points:"},
        {"txtHitDieType", "Hit Die Type:"},
        {"txtMaxHitDie", "Max Hit Die:"},
        {"txtPlusHP", "+Plus HP:"},
        {"txtThiefSP", "Thief Skll Pts:"},
        {"txtSkillLvl", "+Skll Pts Lvl:"},
        {"txtKnackNWP", "Knack NWP:"},
        {"txtNWP", "NWP:"},
        {"txtNewNWP", "New NWP:"},
        {"txtKnackWP", "Knack WP:"},
        {"txtKnackWPCost", "Knack WP Cost:"},
        {"txtWP", "WP:"},
        {"txtNewWP", "New WP:"},
        {"txtWPPen", "WP Penalty:"},
        {"txtWPFam", "Fam Penalty:"},
        {"txtNewAbbrev", "New Abbrev:"},
        {"txtNewClass", "New Class:"},
        {"txtClassNumber", "Help ID:"},
        {"cmbClassType", "Class Type"},
        {"lstClassTemplate", "Class Template"},
        {"lstRecommended", "Recommended Skills"},
        {"lstClassSkills", "Class Skills"},
        {"lstSkills", "Available Class Skills"},
        {"lstClassSkillTemplate", "Class Skill Template"},
    };
    auto w = world.Open();
    for (const auto& [name, caption] : cases) {
        auto* label = Child<QLabel>(*w, QString::fromLatin1(name) + "Label");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), caption) << name;
        EXPECT_EQ(label->buddy(), Child<QWidget>(*w, name)) << name;
    }
    const QString tip = "0 = Fighter, 1=Rogue, 2=Priest, 3=Mage, 4=Psioncist";
    EXPECT_EQ(w->frmClassInfo->txtClassType->toolTip(), tip);
    EXPECT_EQ(Child<QLabel>(*w, "txtClassTypeLabel")->toolTip(), tip);
    EXPECT_EQ(Child<QLabel>(*w, "cmbClassTypeLabel")->toolTip(), tip);
    for (QLineEdit* box : w->frmClassInfo->txtMin)
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(EditorWindow, ListsSelectAsTheirKindRequires) {
    const std::pair<const char*, QAbstractItemView::SelectionMode> cases[] = {
        {"lstMainClass", QAbstractItemView::SingleSelection},
        {"lstClass", QAbstractItemView::SingleSelection},
        {"lstClassTemplate", QAbstractItemView::SingleSelection},
        {"lstClassSkillTemplate", QAbstractItemView::SingleSelection},
        {"lstSpellTemplate", QAbstractItemView::SingleSelection},
        {"lstAlignments", QAbstractItemView::MultiSelection},
        {"lstRecommended", QAbstractItemView::ExtendedSelection},
        {"lstClassSkills", QAbstractItemView::ExtendedSelection},
        {"lstSkills", QAbstractItemView::ExtendedSelection},
    };
    auto w = world.Open();
    for (const auto& [name, mode] : cases) {
        auto* list = Child<QListWidget>(*w, name);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->selectionMode(), mode) << name;
        EXPECT_FALSE(list->isSortingEnabled()) << name << " keeps the editor's own order";
    }
}

TEST_F(EditorWindow, TheLevelTableAndItsHeadingShareOneFixedPitchFont) {
    auto w = world.Open();
    EXPECT_EQ(w->frmMainClass->lblLevelHeading->text(), " lvl    Exp Points");
    EXPECT_EQ(w->frmMainClass->lblLevelHeading->font(), w->frmMainClass->lstLevel->font());
    EXPECT_TRUE(OneWidthForTableCharacters(w->frmMainClass->lstLevel->font()));
    for (const char* name : {"lstRecommended", "lstClassSkills", "lstSkills",
                             "lstClassSkillTemplate", "lstClassTemplateLabel"})
        EXPECT_EQ(Child<QWidget>(*w, name)->font(), TableFont()) << name;
}

TEST_F(EditorWindow, AlignmentsAndClassIdentitiesKeepTheirFixedOrder) {
    auto w = world.Open();
    EXPECT_EQ(
        ItemTexts(*w->frmClassInfo->lstAlignments),
        QStringList({"Lawful Good", "Lawful Neutral", "Lawful Evil", "Neutral Good", "True Neutral",
                     "Neutral Evil", "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"}));
    EXPECT_TRUE(w->frmClassInfo->lstAlignments->selectedItems().isEmpty());

    QStringList identities;
    for (int i = 0; i < w->frmClassInfo->cmbClassType->count(); ++i)
        identities << w->frmClassInfo->cmbClassType->itemText(i);
    EXPECT_EQ(identities, QStringList({"Fighter", "Paladin", "Ranger", "Thief", "Bard", "Cleric",
                                       "Spec. Priest", "Mage", "Spec. Wizard", "Psioncist"}));
    EXPECT_EQ(w->frmClassInfo->cmbClassType->itemText(9), "Psioncist");
    EXPECT_FALSE(w->frmClassInfo->cmbClassType->isEditable());
    EXPECT_EQ(w->frmClassInfo->cmbClassType->currentIndex(), -1) << "no class identity chosen yet";
}

TEST_F(EditorWindow, TheFiveNameListsAreParallelInInsertionOrder) {
    world.data.Classes.clear();
    // Case variants, a duplicate, inner and outer blanks and a Windows-1252 letter.
    const std::vector<std::string> names = {"mage", "Mage",        "Bard",   "bard",
                                            "Mage", "\xC9lite",    "Zed",    "Elf",
                                            " Ox",  "Ranger Lord", "Ranger", "ranger"};
    int32_t number = 0;
    for (const std::string& name : names)
        world.Add(MakeClass(name, number += 5));
    world.data.Classes[3].ClassNumber = 900;
    world.data.Classes[4].ClassNumber = -1;

    auto w = world.Open();
    QListWidget inserted;
    for (const std::string& name : names)
        InsertSorted(inserted, FromBytes(name));
    const QStringList expected = ItemTexts(inserted);
    ASSERT_EQ(expected.size(), static_cast<qsizetype>(names.size()));
    EXPECT_TRUE(expected.contains(QStringLiteral("\u00C9lite")));
    for (QListWidget* list : {w->frmMainClass->lstClass, w->frmMain->lstMainClass,
                              w->frmClassSkills->lstClassSkillTemplate,
                              w->frmClassInfo->lstClassTemplate, w->frmSpells->lstSpellTemplate})
        EXPECT_EQ(ItemTexts(*list), expected) << list->objectName().toStdString();
    EXPECT_EQ(world.data.HighestClassNumber, 900);
}

TEST_F(EditorWindow, NameListsOfTheCatalogueFillTheirPages) {
    auto w = world.Open();
    EXPECT_EQ(ItemTexts(*w->frmClassSkills->lstSkills), QStringList({"Climb", "Swim", "Track"}));
    EXPECT_EQ(ItemTexts(*w->frmSpells->lstAvaSchools), QStringList({"Abjuration", "Illusion"}));
    EXPECT_EQ(ItemTexts(*w->frmSpells->lstAvaSpheres), QStringList({"All", "Sun"}));
    EXPECT_EQ(w->frmClassSkills->lstRecommended->count(), 0);
    EXPECT_EQ(w->frmClassSkills->lstClassSkills->count(), 0);
    EXPECT_EQ(world.data.HighestClassNumber, 42);
}

TEST_F(EditorWindow, OpeningAgainRebuildsTheListsFromTheCatalogueWithoutReading) {
    {
        auto first = world.Open();
        first->show();
        first->close();
    }
    // Added while the program runs; CLASS.DAT does not even exist, so a reload would fail.
    world.Add(MakeClass("Zealot", 77));
    world.data.AllSkills.push_back("Dance");
    world.data.HighestClassNumber = 0;

    auto second = world.Open();
    EXPECT_TRUE(second->FormReady);
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.data.Classes.size(), 4u);
    EXPECT_EQ(ItemTexts(*second->frmMain->lstMainClass),
              QStringList({"Bard", "Mage", "Thief", "Zealot"}));
    EXPECT_EQ(ItemTexts(*second->frmClassInfo->lstClassTemplate),
              ItemTexts(*second->frmMain->lstMainClass));
    EXPECT_EQ(ItemTexts(*second->frmClassSkills->lstSkills),
              QStringList({"Climb", "Dance", "Swim", "Track"}));
    EXPECT_EQ(world.data.HighestClassNumber, 77);
    EXPECT_FALSE(std::filesystem::exists(world.classDir.file("CLASS.DAT")));
}

TEST_F(EditorWindow, WithoutCatalogueOrFileItWarnsAndClosesOnActivation) {
    world.data = ClassData{};
    auto w = world.Open();
    EXPECT_FALSE(w->FormReady);
    ASSERT_FALSE(world.dialogs.shown.isEmpty());
    const ScriptedDialogs::Shown& last = world.dialogs.shown.back();
    EXPECT_FALSE(last.question);
    EXPECT_EQ(last.text, kMissingClassDat);
    EXPECT_EQ(last.title, "Zemrod");
    EXPECT_EQ(w->frmMain->lstMainClass->count(), 0);

    w->show();
    ASSERT_TRUE(w->isVisible());
    w->Form_Activate();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(EditorWindow, ALoadedWindowStaysOpenOnActivation) {
    auto w = world.Open();
    w->show();
    w->Form_Activate();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EditorWindow, ExitClosesAndWritesNothingWhenNothingChanged) {
    auto w = world.Open();
    w->show();
    w->frmMain->cmdExit->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(std::filesystem::is_empty(world.classDir.path()));
}

TEST_F(EditorWindow, CopyAndEditWithoutSelectionKeepTheMainPage) {
    auto w = world.Open();
    w->show();
    w->EditIndex = 5;
    for (QPushButton* command : {w->frmMain->cmdCopy, w->frmMain->cmdEdit}) {
        command->click();
        EXPECT_EQ(VisiblePage(*w), w->frmMain) << command->objectName().toStdString();
        EXPECT_EQ(w->windowTitle(), "Class Edit");
        EXPECT_EQ(w->frmMainClass->cmdWrite->text(), "&Write");
        EXPECT_EQ(w->EditIndex, 5);
        EXPECT_EQ(w->Editing, 0);
        EXPECT_EQ(w->Copying, 0);
    }
}

TEST_F(EditorWindow, CopyStartsANewClassFromTheSelectedOne) {
    world.data.Classes[1].Name = "Sk\xE4ld";
    auto w = world.Open();
    w->show();
    ShowClass(*w, QStringLiteral("Sk\u00E4ld"));
    w->EditIndex = 2;
    w->frmMain->cmdCopy->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Copy Class Sk\u00E4ld"));
    EXPECT_EQ(w->frmMainClass->cmdWrite->text(), "&Write New");
    EXPECT_EQ(w->EditIndex, 0);
    EXPECT_EQ(w->Editing, 0);
    EXPECT_EQ(w->Copying, -1);
    EXPECT_EQ(VisiblePage(*w), w->frmMainClass);
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "") << "the new name is typed by the user";
}

TEST_F(EditorWindow, EditTakesTheSelectedClassAndItsNames) {
    world.data.Classes[1].ClassAbrev = "Th";
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Thief");
    ASSERT_EQ(w->SelectedIndex, 2);
    w->frmMain->cmdEdit->click();
    EXPECT_EQ(w->windowTitle(), "Edit Class Thief");
    EXPECT_EQ(w->frmMainClass->cmdWrite->text(), "&Rewrite");
    EXPECT_EQ(w->EditIndex, 2);
    EXPECT_EQ(w->Editing, -1);
    EXPECT_EQ(w->Copying, 0);
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "Thief");
    EXPECT_EQ(w->frmClassInfo->txtNewAbbrev->text(), "Th");
    EXPECT_EQ(VisiblePage(*w), w->frmMainClass);
}

TEST_F(EditorWindow, CancelRestoresTheCaptionAndKeepsTheMode) {
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Thief");
    w->frmMain->cmdEdit->click();
    w->frmClassInfo->txtNewClass->setText("Rogue");
    w->frmMainClass->cmdCancel->click();
    EXPECT_EQ(w->windowTitle(), "Class Edit");
    EXPECT_EQ(VisiblePage(*w), w->frmMain);
    EXPECT_EQ(w->Editing, -1);
    EXPECT_EQ(w->frmMainClass->cmdWrite->text(), "&Rewrite");

    w->frmMain->cmdEdit->click();
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "Thief");
    EXPECT_EQ(w->windowTitle(), "Edit Class Thief");
}

TEST_F(EditorWindow, EditNeverTakesAClassWhoseNameIsNotTheSelectedOne) {
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Thief");
    // An edit renamed the class; the list still shows the old name.
    world.data.Classes[1].Name = "Rogue";
    w->frmMain->cmdEdit->click();
    EXPECT_EQ(VisiblePage(*w), w->frmMain);
    EXPECT_EQ(w->Editing, 0);
    EXPECT_EQ(w->windowTitle(), "Class Edit");

    // An add made the new class the working record while the list still selects Thief: Edit
    // shows Thief again and edits it.
    world.data.Classes[1].Name = "Thief";
    world.data.Working().Name = "Master Thief";
    w->frmMain->cmdEdit->click();
    EXPECT_EQ(VisiblePage(*w), w->frmMainClass);
    EXPECT_EQ(w->Editing, -1);
    EXPECT_EQ(world.data.Working().Name, "Thief");
}

TEST_F(EditorWindow, PageButtonsShowOnePageAndHideAnother) {
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Mage");
    struct Case {
        QPushButton* button;
        QFrame* from;
        QFrame* to;
    };
    const Case cases[] = {
        {w->frmMainClass->cmdClassInfo, w->frmMainClass, w->frmClassInfo},
        {w->frmMainClass->cmdSpells, w->frmMainClass, w->frmSpells},
        {w->frmMainClass->cmdKnack, w->frmMainClass, w->frmClassSkills},
        {w->frmClassInfo->cmdOkayClassInfo, w->frmClassInfo, w->frmMainClass},
        {w->frmSpells->cmdOkaySpells, w->frmSpells, w->frmMainClass},
        {w->frmClassSkills->cmdOkayClassSkills, w->frmClassSkills, w->frmMainClass},
        {w->frmMainClass->cmdCancel, w->frmMainClass, w->frmMain},
        {w->frmMain->cmdCopy, w->frmMain, w->frmMainClass},
        {w->frmMain->cmdEdit, w->frmMain, w->frmMainClass},
    };
    for (const Case& c : cases) {
        for (QFrame* page : std::initializer_list<QFrame*>{
                 w->frmMain, w->frmMainClass, w->frmClassInfo, w->frmSpells, w->frmClassSkills})
            page->setVisible(page == c.from);
        c.button->click();
        EXPECT_EQ(VisiblePage(*w), c.to) << c.button->objectName().toStdString();
    }
}

TEST_F(EditorWindow, PagingKeepsWhatTheUserTyped) {
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Mage");
    w->frmMain->cmdCopy->click();
    const nClass before = world.data.Working();
    w->frmMainClass->cmdClassInfo->click();
    w->frmClassInfo->txtNewClass->setText("Archmage");
    w->frmClassInfo->txtCharPoints->setText("99");
    w->frmClassInfo->cmdOkayClassInfo->click();
    w->frmMainClass->cmdKnack->click();
    w->frmClassSkills->cmdOkayClassSkills->click();
    w->frmMainClass->cmdClassInfo->click();
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "Archmage");
    EXPECT_EQ(w->frmClassInfo->txtCharPoints->text(), "99");
    EXPECT_TRUE(static_cast<const ClassRecord&>(world.data.Working()) == before);
}

TEST_F(EditorWindow, ABoxThatReceivesFocusLosesItsOuterBlanksAndIsWhollySelected) {
    const char* const selecting[] = {
        "txtCharPoints",   "txtClassType", "txtHitDieType", "txtMaxHitDie",    "txtMin0",
        "txtMin1",         "txtMin2",      "txtMin3",       "txtMin4",         "txtMin5",
        "txtNewAbbrev",    "txtNewClass",  "txtNewNWP",     "txtNewSchool",    "txtNewSphere",
        "txtNewWP",        "txtNWP",       "txtPlusHP",     "txtSchoolPoints", "txtSkillLvl",
        "txtSpherePoints", "txtKnackNWP",  "txtKnackWP",    "txtKnackWPCost",  "txtThiefSP",
        "txtWP",           "txtWPFam",     "txtWPPen"};
    auto w = world.Open();
    for (const char* name : selecting) {
        auto* box = Child<QLineEdit>(*w, name);
        ASSERT_NE(box, nullptr) << name;
        box->setText("  1 2\t ");
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &focus);
        EXPECT_EQ(box->text(), "1 2\t") << name;
        EXPECT_EQ(box->selectedText(), "1 2\t") << name;
    }
    for (const char* name : {"txtClassID2", "txtClassNumber"}) {
        auto* box = Child<QLineEdit>(*w, name);
        box->setText("  12  ");
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &focus);
        EXPECT_EQ(box->text(), "  12  ") << name;
    }
}

TEST_F(EditorWindow, AClickIntoABoxSelectsItsWholeText) {
    auto w = world.Open();
    w->show();
    ShowClass(*w, "Mage");
    w->frmMain->cmdCopy->click();
    w->frmMainClass->cmdClassInfo->click();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->frmClassInfo->txtHitDieType->setText(" 8 ");
    QTest::mouseClick(w->frmClassInfo->txtHitDieType, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->frmClassInfo->txtHitDieType->hasFocus());
    EXPECT_EQ(w->frmClassInfo->txtHitDieType->text(), "8");
    EXPECT_EQ(w->frmClassInfo->txtHitDieType->selectedText(), "8");
}

TEST_F(EditorWindow, LeavingTheNewClassBoxChecksTheName) {
    auto w = world.Open();
    ShowClass(*w, "Mage");
    w->frmMain->cmdCopy->click();
    w->frmClassInfo->txtNewClass->setText(" Thief ");
    QFocusEvent toOtherProgram(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w->frmClassInfo->txtNewClass, &toOtherProgram);
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << "switching programs is not leaving the box";

    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->frmClassInfo->txtNewClass, &tabbedAway);
    EXPECT_EQ(world.dialogs.texts(), QStringList({"Must be unique Class Name"}));

    w->frmClassInfo->txtNewAbbrev->setText("Ma");
    QApplication::sendEvent(w->frmClassInfo->txtNewAbbrev, &tabbedAway);
    EXPECT_EQ(world.dialogs.texts().size(), 2);
    EXPECT_EQ(world.dialogs.texts().value(1), "Must be unique Class Abbrev");
}

TEST_F(EditorWindow, TheKeyboardKeepsWorkingAfterAClassIsShown) {
    auto w = world.Open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->frmMain->lstMainClass->setFocus();
    w->frmMain->lstMainClass->setCurrentRow(0); // Bard, shown through the list's click handler
    ASSERT_EQ(world.data.Working().Name, "Bard");
    // Showing a class disables the window while it works; the list has the focus again after.
    EXPECT_TRUE(w->frmMain->lstMainClass->hasFocus());
    QTest::keyClick(w->frmMain->lstMainClass, Qt::Key_Down);
    EXPECT_EQ(world.data.Working().Name, "Mage");
    EXPECT_TRUE(w->frmMain->lstMainClass->hasFocus());
}

TEST_F(EditorWindow, ATakenNameIsReportedOnceWhenATemplateIsClickedNext) {
    auto w = world.Open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ShowClass(*w, "Mage");
    w->frmMain->cmdCopy->click();
    w->frmMainClass->cmdClassInfo->click();
    w->frmClassInfo->txtNewClass->setFocus();
    w->frmClassInfo->txtNewClass->setText("Thief");
    const int row = RowOf(*w->frmClassInfo->lstClassTemplate, "Bard");
    const QRect cell = w->frmClassInfo->lstClassTemplate->visualItemRect(
        w->frmClassInfo->lstClassTemplate->item(row));
    QTest::mouseClick(w->frmClassInfo->lstClassTemplate->viewport(), Qt::LeftButton, {},
                      cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(world.dialogs.texts(), QStringList({"Must be unique Class Name"}));
    EXPECT_TRUE(w->frmClassInfo->txtNewClass->hasFocus());
}

// lstClass is a single-selection name list whose handler leaves a trace in the working record.
class ListClicks : public EditorWindow {
protected:
    std::unique_ptr<frmClasses3> w;

    void SetUp() override {
        EditorWindow::SetUp();
        w = world.Open();
        w->resize(800, 500);
        w->show();
        w->frmMain->hide();
        w->frmMainClass->show();
    }
    const IntList& Levels() { return world.data.Working().Levels; }
    void Click(int row) {
        const QRect rect =
            w->frmMainClass->lstClass->visualItemRect(w->frmMainClass->lstClass->item(row));
        QTest::mouseClick(w->frmMainClass->lstClass->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ListClicks, AMouseClickRunsTheHandlerEvenOnTheSelectedEntry) {
    Click(RowOf(*w->frmMainClass->lstClass, "Thief"));
    EXPECT_EQ(Levels(), world.data.Classes[1].Levels);
    world.data.Working().Levels.assign(100, -7);
    Click(RowOf(*w->frmMainClass->lstClass, "Thief"));
    EXPECT_EQ(Levels(), world.data.Classes[1].Levels);
}

TEST_F(ListClicks, MovingTheSelectionWithTheKeyboardRunsTheHandler) {
    Click(RowOf(*w->frmMainClass->lstClass, "Bard"));
    QTest::keyClick(w->frmMainClass->lstClass, Qt::Key_Down);
    EXPECT_EQ(w->frmMainClass->lstClass->currentItem()->text(), "Mage");
    EXPECT_EQ(Levels(), world.data.Classes[0].Levels);
}

TEST_F(ListClicks, FillingAndClearingRunNothing) {
    Click(RowOf(*w->frmMainClass->lstClass, "Bard"));
    world.data.Working().Levels.assign(100, -7);
    FillSorted(*w->frmMainClass->lstClass, {"Thief", "Mage"});
    ClearList(*w->frmMainClass->lstClass);
    FillSorted(*w->frmMainClass->lstClass, {"Thief", "Mage"});
    EXPECT_EQ(Levels(), IntList(100, -7));
}

TEST_F(ListClicks, SelectingFromCodeRunsTheHandlerAsAClickWould) {
    SelectFromCode(*w->frmMainClass->lstClass, RowOf(*w->frmMainClass->lstClass, "Thief"),
                   [&] { w->lstClass_Click(); });
    EXPECT_EQ(Levels(), world.data.Classes[1].Levels);
}

} // namespace
} // namespace zemrod::test
