// A long sorted list shown again: only the rows that differ change, and the list ends exactly as
// a fresh fill would leave it. The known names are sorted again only when the catalogue's list
// changed.
#include "editor/availablenames.h"
#include "editor/knownnames.h"
#include "editor/uihelpers.h"
#include "tests/editor/binding_world.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zemrod::test {
namespace {

struct ShowCase {
    const char* what;
    QStringList before;
    QStringList shown;
};

TEST(ShowSorted, EndsWithExactlyTheShownNamesNothingSelectedAndNoHandlerRun) {
    QStringList many, manyOthers;
    for (int i = 0; i < 300; ++i) {
        many << QString("Name %1").arg(i, 3, 10, QLatin1Char('0'));
        manyOthers << QString("Other %1").arg(i, 3, 10, QLatin1Char('0'));
    }
    QStringList manyLessSome = many;
    manyLessSome.removeAt(299);
    manyLessSome.removeAt(150);
    manyLessSome.removeAt(0);
    const ShowCase cases[] = {
        {"into an empty list", {}, Q({"Abjuration", "evocation", "Illusion"})},
        {"emptied", Q({"Abjuration", "Illusion"}), {}},
        {"the same again", Q({"Abjuration", "Illusion"}), Q({"Abjuration", "Illusion"})},
        {"one gone at each end and in the middle", many, manyLessSome},
        {"the gone ones back", manyLessSome, many},
        {"none in common (one fresh fill)", many, manyOthers},
        {"letter case differs", Q({"abc", "Abd"}), Q({"ABC", "abc", "Abd"})},
        {"a name twice", Q({"Sun"}), Q({"Sun", "Sun", "War"})},
        {"the list out of order", Q({"War", "Sun", "Air"}), Q({"Air", "Sun", "War"})},
    };
    for (const ShowCase& c : cases) {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.addItems(c.before);
        list.resize(200, 100);
        list.show();
        if (list.count() > 1) {
            list.setCurrentRow(list.count() - 1);
            list.item(0)->setSelected(true);
            list.scrollToBottom();
        }
        QSignalSpy changed(&list, &QListWidget::itemSelectionChanged);
        QSignalSpy current(&list, &QListWidget::currentRowChanged);

        ShowSorted(list, c.shown);

        EXPECT_EQ(ItemTexts(list), c.shown) << c.what;
        EXPECT_TRUE(list.selectedItems().isEmpty()) << c.what;
        EXPECT_EQ(list.currentRow(), -1) << c.what;
        EXPECT_EQ(list.verticalScrollBar()->value(), 0) << c.what;
        EXPECT_EQ(changed.count(), 0) << c.what;
        EXPECT_EQ(current.count(), 0) << c.what;
    }
}

TEST(ShowSorted, KeepsTheItemsOfNamesStillShown) {
    QListWidget list;
    list.addItems(Q({"Air", "Earth", "Fire", "Water"}));
    QListWidgetItem* earth = list.item(1);
    QListWidgetItem* water = list.item(3);
    ShowSorted(list, Q({"Earth", "Time", "Water"}));
    EXPECT_EQ(list.item(0), earth);
    EXPECT_EQ(list.item(2), water);
    EXPECT_EQ(list.item(1)->text(), "Time");
}

// A shift-click after a show selects what it selects in a list just filled with the same names,
// not a range from a row clicked before the show.
TEST(ShowSorted, AShiftClickAfterAShowStartsNoRangeFromARowClickedBefore) {
    const QStringList before = Q({"S1", "S3", "S4", "S5", "S6", "S7"});
    const QStringList after = Q({"S1", "S3", "S4", "S5", "S6", "S7", "S8"});
    const auto shiftClick = [](QListWidget& list, int row, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                          list.visualItemRect(list.item(row)).center());
    };
    const auto selected = [](const QListWidget& list) {
        QStringList texts;
        for (const QListWidgetItem* item : list.selectedItems())
            texts << item->text();
        texts.sort();
        return texts;
    };
    const auto make = [](QListWidget& list, const QStringList& names) {
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.resize(200, 300);
        list.addItems(names);
        list.show();
        QCoreApplication::processEvents();
    };
    QListWidget fresh;
    make(fresh, after);
    shiftClick(fresh, 4, Qt::ShiftModifier);
    const QStringList expected = selected(fresh);

    for (const bool followed : {false, true}) {
        QListWidget list;
        make(list, {});
        AvailableNames available(list);
        std::vector<std::string> known;
        for (const QString& name : after)
            known.push_back(name.toStdString());
        if (followed)
            available.Show(known, {"S8"});
        else
            ShowSorted(list, before);
        shiftClick(list, 2, Qt::NoModifier); // S4
        if (followed)
            available.Show(known, {});
        else
            ShowSorted(list, after);
        QCoreApplication::processEvents();
        shiftClick(list, 4, Qt::ShiftModifier); // S6
        EXPECT_EQ(selected(list), expected) << (followed ? "AvailableNames" : "ShowSorted");
    }
}

TEST(KnownNames, SortsOnlyWhenTheCatalogueListChanged) {
    KnownNames known;
    std::vector<std::string> schools = {"Necromancy", "abjuration", "Divination"};
    EXPECT_TRUE(known.Update(schools));
    EXPECT_EQ(known.Sorted(), Q({"abjuration", "Divination", "Necromancy"}));
    EXPECT_FALSE(known.Update(schools));

    schools.push_back("Runes");
    EXPECT_TRUE(known.Update(schools));
    EXPECT_EQ(known.Sorted().last(), "Runes");
    // An empty catalogue list is a change too, the first time and after names.
    EXPECT_TRUE(known.Update({}));
    EXPECT_TRUE(known.Sorted().isEmpty());
    EXPECT_FALSE(known.Update({}));
    KnownNames fresh;
    EXPECT_TRUE(fresh.Update({}));
}

TEST(KnownNames, WithoutLeavesOutExactTextsOnly) {
    KnownNames known;
    known.Update({"Sun", "War", "\xC6ther", "Plant"}); // Windows-1252 bytes
    EXPECT_EQ(known.Without(Q({"War", "sun", "Chronomancy"})), Q({"Plant", "Sun", "\xC3\x86ther"}));
    EXPECT_EQ(known.Without({}), known.Sorted());
}

// Random shows with random changes by others in between (arrows both ways, sorted and unsorted
// inserts, removals, renamed rows, a reordered list, many rows at once, a new known name): after
// every show the list is exactly a fresh fill's.
TEST(AvailableNames, EveryShowEndsAsAFreshFillWhateverChangedTheListBetween) {
    std::vector<std::string> known = {"Sun", "War",   "Plant", "Sun",    "abc",      "ABC",
                                      "Air", "Earth", "Fire",  "Water",  "\xC6ther", "Time",
                                      "Law", "Chaos", "Charm", "Combat", "Guardian"};
    for (int i = 0; i < 40; ++i)
        known.push_back("Sphere " + std::to_string(i * 7 % 40));
    const QStringList strangers = Q({"Chronomancy", "zzz", "Sun ", "\xC3\x86ther"});
    std::mt19937 random(20261225);
    const auto pick = [&random](int count) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(random));
    };
    const auto anyName = [&]() {
        if (pick(5) == 0)
            return strangers[pick(static_cast<int>(strangers.size()))];
        return FromBytes(known[static_cast<size_t>(pick(static_cast<int>(known.size())))]);
    };

    QListWidget list, chosenList;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    chosenList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    AvailableNames available(list);
    int shows = 0;
    for (int step = 0; step < 2000; ++step) {
        const int op = pick(12);
        if (op < 4) {
            QStringList chosen;
            for (int i = pick(6); i > 0; --i)
                chosen << anyName();
            available.Show(known, chosen);
            KnownNames fresh;
            fresh.Update(known);
            ASSERT_EQ(ItemTexts(list), fresh.Without(chosen)) << "step " << step;
            ASSERT_TRUE(list.selectedItems().isEmpty()) << "step " << step;
            ASSERT_EQ(list.currentRow(), -1) << "step " << step;
            ++shows;
        } else if (op < 6 && list.count() > 0) {
            for (int i = pick(3) + 1; i > 0; --i)
                list.item(pick(list.count()))->setSelected(true);
            MoveSelected(list, &chosenList);
        } else if (op == 6 && chosenList.count() > 0) {
            for (int i = pick(3) + 1; i > 0; --i)
                chosenList.item(pick(chosenList.count()))->setSelected(true);
            MoveSelected(chosenList, &list);
        } else if (op == 7) {
            InsertSorted(list, anyName());
        } else if (op == 8 && list.count() > 0) {
            switch (pick(5)) {
            case 0:
                list.insertItem(pick(list.count() + 1), anyName());
                break;
            case 1:
                list.item(pick(list.count()))->setText(anyName());
                break;
            case 2:
                list.sortItems(Qt::DescendingOrder);
                break;
            default:
                delete list.takeItem(pick(list.count()));
            }
        } else if (op == 9 && pick(10) == 0) {
            for (int i = 0; i < 70; ++i)
                InsertSorted(list, anyName());
        } else if (op == 10 && pick(20) == 0) {
            known.push_back("New " + std::to_string(step));
        }
    }
    EXPECT_GT(shows, 400);
}

} // namespace
} // namespace zemrod::test
