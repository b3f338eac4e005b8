// The level table: its 18-character rows and taking a class's experience table into the class
// being written.
#include "tests/editor/editor_world.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

TEST(LevelRow, RightAlignsLevelAndGroupedExperience) {
    struct Case {
        int level;
        int32_t experience;
        QString row;
    };
    const Case cases[] = {
        {1, 0, "  1" + QString("  ") + QString(12, ' ') + "0"},
        {12, 2500, " 12" + QString("  ") + QString(8, ' ') + "2,500"},
        {100, 1234567, "100" + QString("  ") + "    1,234,567"},
        {5, 2147483647, "  5  2,147,483,647"},
        {7, -5, "  7" + QString("  ") + QString(11, ' ') + "-5"},
        {9, -1000000, "  9" + QString("  ") + "   -1,000,000"},
        // Fourteen characters: the field keeps the last thirteen, so the sign goes.
        {2, -2147483647 - 1, "  2  2,147,483,648"},
    };
    for (const Case& c : cases) {
        const QString row = EditPage::LevelRow(c.level, c.experience);
        EXPECT_EQ(row, c.row) << c.level << " " << c.experience;
        EXPECT_EQ(row.size(), 18);
    }
    EXPECT_EQ(QString(" lvl    Exp Points").size(), 18);
}

TEST(LevelRow, GroupsDigitsTheWayTheUserSettingsSay) {
    const QLocale english;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = EditPage::LevelRow(12, 2500);
    QLocale::setDefault(english);
    EXPECT_EQ(german, " 12          2.500");
}

class LevelTable : public ::testing::Test {
protected:
    EditorWorld world;
    std::unique_ptr<frmClasses3> w;

    void SetUp() override {
        world.Add(MakeClass("Fighter", 1));
        ClassRecord thief = MakeClass("Thief", 2);
        thief.Levels[0] = 0;
        thief.Levels[11] = 2500;
        thief.Levels[99] = 2147483647;
        world.Add(thief);
        w = world.Open();
    }

    void Pick(const QString& name) {
        SelectFromCode(*w->frmMainClass->lstClass, RowOf(*w->frmMainClass->lstClass, name),
                       [&] { w->lstClass_Click(); });
    }
};

TEST_F(LevelTable, ListsTheHundredLevelsOfTheChosenClass) {
    Pick("Thief");
    const QStringList rows = ItemTexts(*w->frmMainClass->lstLevel);
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows[0], "  1              0");
    EXPECT_EQ(rows[11], " 12          2,500");
    EXPECT_EQ(rows[99], "100  2,147,483,647");
    for (int level = 1; level <= 100; ++level)
        EXPECT_EQ(rows[level - 1],
                  EditPage::LevelRow(level, world.data.Classes[1].Levels[level - 1]));
}

TEST_F(LevelTable, TheChosenTableBecomesTheOneWritten) {
    ShowClass(*w, "Fighter");
    w->frmMain->cmdCopy->click();
    const ClassRecord thief = world.data.Classes[1];
    Pick("Thief");
    EXPECT_EQ(world.data.Working().Levels, thief.Levels);
    EXPECT_EQ(world.data.Working().Name, "Fighter") << "only the levels are taken";
    EXPECT_TRUE(world.data.Classes[1] == thief);

    // The working record gets a list of its own.
    world.data.Working().Levels[0] = 17;
    EXPECT_EQ(world.data.Classes[1].Levels[0], 0);
}

TEST_F(LevelTable, TakesTheFirstHundredOfALongerList) {
    world.data.Classes[0].Levels.push_back(-9);
    Pick("Fighter");
    EXPECT_EQ(world.data.Working().Levels.size(), 100u);
    EXPECT_EQ(w->frmMainClass->lstLevel->count(), 100);
    EXPECT_EQ(world.data.Working().Levels.back(), world.data.Classes[0].Levels[99]);
}

TEST_F(LevelTable, AClassItCannotShowLeavesTableAndWorkingClassAsTheyWere) {
    Pick("Thief");
    const QStringList rows = ItemTexts(*w->frmMainClass->lstLevel);
    const IntList levels = world.data.Working().Levels;

    world.data.Classes[0].Levels.resize(99);
    Pick("Fighter");
    EXPECT_EQ(ItemTexts(*w->frmMainClass->lstLevel), rows);
    EXPECT_EQ(world.data.Working().Levels, levels);

    world.data.Classes[0].Levels.clear();
    Pick("Fighter");
    EXPECT_EQ(ItemTexts(*w->frmMainClass->lstLevel), rows);

    world.data.Classes[0] = MakeClass("Warrior", 1); // renamed: the list still says Fighter
    Pick("Fighter");
    EXPECT_EQ(ItemTexts(*w->frmMainClass->lstLevel), rows);
    EXPECT_EQ(world.data.Working().Levels, levels);
}

} // namespace
} // namespace zemrod::test
