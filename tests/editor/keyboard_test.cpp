// The keyboard and the mouse beyond single clicks: Enter and Escape on the pages reached from the
// edit page, and Enter or a double-click on a class of the main list.
#include "tests/editor/editor_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

class EditorKeys : public ::testing::Test {
protected:
    EditorWorld world;
    std::unique_ptr<frmClasses3> w;

    void SetUp() override {
        // Mage uses both kinds of spells, so the school and sphere controls take the focus.
        ClassRecord& mage = world.Add(MakeClass("Mage", 7));
        mage.UseMage = 1;
        mage.UsePriest = 1;
        world.Add(MakeClass("Thief", 42));
        world.data.AllSkills = {"Swim", "Climb"};
        world.data.AllSchools = {"Illusion", "Abjuration"};
        world.data.AllSpheres = {"Sun", "All"};
        w = world.Open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    QFrame* VisiblePage() const {
        for (QFrame* page : std::initializer_list<QFrame*>{
                 w->frmMain, w->frmMainClass, w->frmClassInfo, w->frmSpells, w->frmClassSkills})
            if (!page->isHidden())
                return page;
        return nullptr;
    }

    // Edit mode on Mage, then the page behind `button` of the edit page.
    void OpenPage(QPushButton* button) {
        ShowClass(*w, "Mage");
        w->frmMain->cmdEdit->click();
        button->click();
    }
};

struct PageKeyCase {
    const char* page;    // the edit page's button that opens it
    const char* control; // the control that has the focus
    Qt::Key key;
};

void PrintTo(const PageKeyCase& c, std::ostream* out) {
    *out << c.page << " " << c.control << " key " << c.key;
}

class OkayKeys : public EditorKeys, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(OkayKeys, EnterAndEscapeGoBackToTheEditPageAsOkayDoes) {
    const PageKeyCase& c = GetParam();
    OpenPage(Child<QPushButton>(*w, c.page));
    QWidget* control = Child<QWidget>(*w, c.control);
    ASSERT_NE(control, nullptr) << c.control;
    ASSERT_FALSE(control->isHidden());
    control->setFocus();
    ASSERT_TRUE(control->hasFocus()) << c.control;
    QTest::keyClick(control, c.key);
    EXPECT_EQ(VisiblePage(), w->frmMainClass);
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OkayKeys,
    ::testing::Values(PageKeyCase{"cmdClassInfo", "txtCharPoints", Qt::Key_Return},
                      PageKeyCase{"cmdClassInfo", "txtCharPoints", Qt::Key_Enter},
                      PageKeyCase{"cmdClassInfo", "txtCharPoints", Qt::Key_Escape},
                      PageKeyCase{"cmdClassInfo", "lstClassTemplate", Qt::Key_Return},
                      PageKeyCase{"cmdClassInfo", "lstAlignments", Qt::Key_Escape},
                      PageKeyCase{"cmdClassInfo", "chkPrime2", Qt::Key_Return},
                      PageKeyCase{"cmdClassInfo", "cmbClassType", Qt::Key_Return},
                      PageKeyCase{"cmdClassInfo", "txtNewClass", Qt::Key_Escape},
                      PageKeyCase{"cmdSpells", "lstSpell1", Qt::Key_Escape},
                      PageKeyCase{"cmdSpells", "chkUseMage", Qt::Key_Escape},
                      PageKeyCase{"cmdSpells", "lstSchools", Qt::Key_Return},
                      PageKeyCase{"cmdSpells", "cmbSchool", Qt::Key_Return},
                      PageKeyCase{"cmdSpells", "txtNewSchool", Qt::Key_Escape},
                      PageKeyCase{"cmdKnack", "lstSkills", Qt::Key_Return},
                      PageKeyCase{"cmdKnack", "lstClassSkillTemplate", Qt::Key_Enter},
                      PageKeyCase{"cmdKnack", "lstRecommended", Qt::Key_Escape}),
    [](const ::testing::TestParamInfo<PageKeyCase>& info) {
        const char* key = info.param.key == Qt::Key_Escape  ? "Escape"
                          : info.param.key == Qt::Key_Enter ? "KeypadEnter"
                                                            : "Return";
        return std::string(info.param.page + 3) + "_" + (info.param.control + 3) + "_" + key;
    });

TEST_F(EditorKeys, AShownPageTakesTheKeyboardAtOnce) {
    ShowClass(*w, "Mage");
    w->frmMain->lstMainClass->setFocus();
    QTest::keyClick(w->frmMain->lstMainClass, Qt::Key_Return);
    for (QPushButton* button :
         {w->frmMainClass->cmdClassInfo, w->frmMainClass->cmdSpells, w->frmMainClass->cmdKnack}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(w->frmMainClass->isAncestorOf(focus)) << focus->objectName().toStdString();
        button->click(); // as its mnemonic does, which leaves the focus where it was
        ASSERT_FALSE(w->frmMainClass->isVisible()) << button->objectName().toStdString();
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(w->frmMainClass->isVisible())
            << button->objectName().toStdString() << " " << focus->objectName().toStdString();
    }
}

TEST_F(EditorKeys, EnterInABoxWithItsOwnEnterActionStaysOnThePage) {
    OpenPage(w->frmMainClass->cmdSpells);
    for (QLineEdit* box : {w->frmSpells->txtNewSchool, w->frmSpells->txtNewSphere}) {
        box->setFocus();
        ASSERT_TRUE(box->hasFocus()) << box->objectName();
        box->setText("Chronomancy");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(VisiblePage(), w->frmSpells) << box->objectName();
    }
    EXPECT_EQ(world.data.AllSchools.back(), "Chronomancy");
    EXPECT_EQ(world.data.AllSpheres.back(), "Chronomancy");
}

TEST_F(EditorKeys, EnterOnAFocusedButtonPressesThatButton) {
    OpenPage(w->frmMainClass->cmdKnack);
    SelectOnly(*w->frmClassSkills->lstSkills, {"Climb"});
    w->frmClassSkills->cmdAddSkill->setFocus();
    QTest::keyClick(w->frmClassSkills->cmdAddSkill, Qt::Key_Return);
    EXPECT_EQ(VisiblePage(), w->frmClassSkills);
    EXPECT_NE(RowOf(*w->frmClassSkills->lstClassSkills, "Climb"), -1);
}

TEST_F(EditorKeys, EnterOnTheMainListEditsTheSelectedClass) {
    ShowClass(*w, "Thief");
    w->frmMain->lstMainClass->setFocus();
    QTest::keyClick(w->frmMain->lstMainClass, Qt::Key_Return);
    EXPECT_EQ(VisiblePage(), w->frmMainClass);
    EXPECT_EQ(w->windowTitle(), "Edit Class Thief");
    EXPECT_EQ(w->Editing, -1);
    EXPECT_EQ(w->frmClassInfo->txtNewClass->text(), "Thief");
}

TEST_F(EditorKeys, EnterOnTheMainListWithoutASelectionDoesNothing) {
    w->frmMain->lstMainClass->setFocus();
    QTest::keyClick(w->frmMain->lstMainClass, Qt::Key_Return);
    EXPECT_EQ(VisiblePage(), w->frmMain);
    EXPECT_EQ(w->windowTitle(), "Class Edit");
}

TEST_F(EditorKeys, ADoubleClickOnAClassEditsIt) {
    QListWidget& list = *w->frmMain->lstMainClass;
    const QPoint at = list.visualItemRect(list.item(RowOf(list, "Thief"))).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(world.data.Working().Name, "Thief");
    EXPECT_EQ(VisiblePage(), w->frmMain); // one click only shows the class
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(VisiblePage(), w->frmMainClass);
    EXPECT_EQ(w->windowTitle(), "Edit Class Thief");
    EXPECT_EQ(w->frmClassInfo->txtNewAbbrev->text(), "Th");
}

TEST_F(EditorKeys, ADoubleClickBelowTheClassesDoesNothing) {
    QListWidget& list = *w->frmMain->lstMainClass;
    ShowClass(*w, "Thief");
    const QPoint below(5, list.viewport()->height() - 3);
    ASSERT_EQ(list.itemAt(below), nullptr);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(VisiblePage(), w->frmMain);
}

} // namespace
} // namespace zemrod::test
