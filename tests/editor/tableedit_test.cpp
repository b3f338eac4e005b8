// The editable tables: a double-click or Enter on a row of the level table or of either spell
// table asks for that row's values; they go into the working record and the row at once, and
// Write New or Rewrite takes them to CLASS.DAT. Enter stays the table's: a page's Enter
// shortcut never sees it.
#include "classfile/layout.h"
#include "tests/editor/binding_world.h"

#include <QKeyEvent>
#include <QShortcut>

#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

// Counts the presses of Return and Enter that reach `target`, and the page shortcut for Return.
class EnterWatch : public QObject {
public:
    explicit EnterWatch(QWidget& page) : shortcut(QKeySequence(Qt::Key_Return), &page) {
        shortcut.setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(&shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        page.installEventFilter(this);
    }
    QShortcut shortcut;
    int shortcuts = 0;
    int reachedPage = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            reachedPage += key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }
};

void DoubleClickRow(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    list.scrollToItem(item);
    const QPoint at = list.visualItemRect(item).center();
    // A double-click begins with the click of its first press.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void EnterOnRow(QListWidget& list, int row, Qt::Key key = Qt::Key_Return) {
    list.setFocus();
    list.setCurrentRow(row);
    QTest::keyClick(&list, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

class TableEdit : public ::testing::Test {
protected:
    std::vector<ClassRecord> classes = NumberedClasses(22);
    World world{classes};
    frmClasses3& w = world.Open();
};

TEST_F(TableEdit, AnEditedExperienceShowsAtOnceAndReachesClassDatInPlace) {
    world.StartEdit("C02");
    EnterWatch watch(*w.frmMainClass);
    world.dialogs.numberAnswers = {std::vector<int32_t>{12500}};
    DoubleClickRow(*w.frmMainClass->lstLevel, 11);

    ASSERT_EQ(world.dialogs.asked.size(), 1);
    EXPECT_EQ(world.dialogs.asked[0].text, "Experience points needed for level 12:");
    ASSERT_EQ(world.dialogs.asked[0].fields.size(), 1u);
    EXPECT_EQ(world.dialogs.asked[0].fields[0].value, 12002);
    EXPECT_EQ(w.frmMainClass->lstLevel->item(11)->text(), " 12         12,500");
    EXPECT_EQ(world.data.Working().Levels[11], 12500);

    // Enter on another row edits that one, and no page shortcut or handler sees the key.
    world.dialogs.numberAnswers = {std::vector<int32_t>{2147483647}};
    EnterOnRow(*w.frmMainClass->lstLevel, 99);
    EXPECT_EQ(w.frmMainClass->lstLevel->item(99)->text(), "100  2,147,483,647");
    EXPECT_EQ(watch.shortcuts, 0);
    EXPECT_EQ(watch.reachedPage, 0);

    world.Write();
    ASSERT_TRUE(w.close());
    // The file is the original one with exactly these two values changed.
    classes[1].Levels[11] = 12500;
    classes[1].Levels[99] = 2147483647;
    EXPECT_TRUE(world.FileBytes() == ClassFileBytes(classes));
}

TEST_F(TableEdit, EditedSpellRowsOfBothTablesReachClassDatInPlace) {
    world.StartEdit("C02");
    w.frmMainClass->cmdSpells->click();
    EnterWatch watch(*w.frmSpells);
    const std::vector<int32_t> eleven = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    world.dialogs.numberAnswers = {eleven};
    EnterOnRow(*w.frmSpells->lstSpell1, 4);
    EXPECT_EQ(w.frmSpells->lstSpell1->item(4)->text(), " 1  2  3  4  5  6  7  8  9  10  11");
    ASSERT_EQ(world.dialogs.asked.size(), 1);
    EXPECT_EQ(world.dialogs.asked[0].text, "Standard spells at character level 5, by spell level:");
    ASSERT_EQ(world.dialogs.asked[0].fields.size(), 11u);
    EXPECT_EQ(world.dialogs.asked[0].fields[10].label, "Level 11:");

    // The last value of the alternate table has no place in the file: it is shown, not taken.
    world.dialogs.numberAnswers = {
        std::vector<int32_t>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 999}};
    EnterOnRow(*w.frmSpells->lstSpell2, 99, Qt::Key_Enter);
    ASSERT_EQ(world.dialogs.asked.size(), 2);
    const auto& fields = world.dialogs.asked[1].fields;
    ASSERT_EQ(fields.size(), 11u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(fields[i].editable) << i;
    EXPECT_FALSE(fields[10].editable);
    EXPECT_EQ(w.frmSpells->lstSpell2->item(99)->text(),
              " 21  22  23  24  25  26  27  28  29  30  0");
    EXPECT_EQ(world.data.Working().SpllLvl2[1099], 0);

    // A double-click works as Enter does.
    world.dialogs.numberAnswers = {std::vector<int32_t>(11, 7)};
    DoubleClickRow(*w.frmSpells->lstSpell2, 0);
    EXPECT_EQ(watch.shortcuts, 0);
    EXPECT_EQ(watch.reachedPage, 0);
    // Outside the tables the page's shortcut does see Enter.
    w.frmSpells->chkLimitedStudy->setFocus();
    QTest::keyClick(w.frmSpells->chkLimitedStudy, Qt::Key_Return);
    EXPECT_EQ(watch.shortcuts, 1);

    w.frmSpells->cmdOkaySpells->click();
    world.Write();
    ASSERT_TRUE(w.close());
    for (size_t i = 0; i < 11; ++i) {
        classes[1].SpllLvl[44 + i] = eleven[i];
        classes[1].SpllLvl2[i] = 7;
        if (i < 10)
            classes[1].SpllLvl2[1089 + i] = 21 + static_cast<int32_t>(i);
    }
    EXPECT_TRUE(world.FileBytes() == ClassFileBytes(classes));
}

TEST_F(TableEdit, AnEditedTableGoesWithWriteNewIntoTheNewClass) {
    world.StartCopy("C03", "New", "NW");
    world.dialogs.numberAnswers = {std::vector<int32_t>{-5}};
    EnterOnRow(*w.frmMainClass->lstLevel, 0);
    EXPECT_EQ(w.frmMainClass->lstLevel->item(0)->text(), "  1             -5");
    world.Write();
    const std::vector<ClassRecord> written = world.FileClasses();
    ASSERT_EQ(written.size(), 23u);
    EXPECT_EQ(written[22].Levels[0], -5);
    EXPECT_EQ(written[22].Levels[1], classes[2].Levels[1]);
    // The class copied from keeps its table.
    EXPECT_EQ(written[2].Levels, classes[2].Levels);
}

TEST_F(TableEdit, CancelChangesNothing) {
    world.StartEdit("C02");
    const QString row = w.frmMainClass->lstLevel->item(3)->text();
    DoubleClickRow(*w.frmMainClass->lstLevel, 3); // no answer queued: Cancel
    w.frmMainClass->cmdSpells->click();
    const QString spells = w.frmSpells->lstSpell1->item(3)->text();
    EnterOnRow(*w.frmSpells->lstSpell1, 3);
    EXPECT_EQ(world.dialogs.asked.size(), 2);
    EXPECT_EQ(w.frmMainClass->lstLevel->item(3)->text(), row);
    EXPECT_EQ(w.frmSpells->lstSpell1->item(3)->text(), spells);
    EXPECT_TRUE(static_cast<const ClassRecord&>(world.data.Working()) == world.Entry(2));
}

TEST_F(TableEdit, AShortTableOfADamagedRecordGrowsToItsFullLengthWhenEdited) {
    world.StartEdit("C02");
    world.data.Working().Levels.resize(50);
    world.data.Working().SpllLvl.resize(10);
    world.dialogs.numberAnswers = {std::vector<int32_t>{800},
                                   std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    EnterOnRow(*w.frmMainClass->lstLevel, 79);
    w.frmMainClass->cmdSpells->click();
    EnterOnRow(*w.frmSpells->lstSpell1, 99);
    const nClass& working = world.data.Working();
    ASSERT_EQ(working.Levels.size(), layout::kLevels);
    EXPECT_EQ(working.Levels[49], classes[1].Levels[49]);
    EXPECT_EQ(working.Levels[50], 0);
    EXPECT_EQ(working.Levels[79], 800);
    ASSERT_EQ(working.SpllLvl.size(), layout::kSpellTable);
    EXPECT_EQ(working.SpllLvl[1099], 1);
    EXPECT_EQ(working.SpllLvl[500], 0);
}

TEST_F(TableEdit, EachTableSaysThatItsRowsCanBeEdited) {
    for (QListWidget* table :
         {w.frmMainClass->lstLevel, w.frmSpells->lstSpell1, w.frmSpells->lstSpell2})
        EXPECT_TRUE(table->toolTip().contains("Double-click")) << table->objectName().toStdString();
}

} // namespace
} // namespace zemrod::test
