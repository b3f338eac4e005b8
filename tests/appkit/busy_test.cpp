// The busy indicator and the focus helper on windows with a status bar named sbarStatus.
#include "appkit/busy.h"
#include "appkit/windowfeedback.h"
#include "tests/app/world.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zemrod::test {
namespace {

// A window shaped as the program's windows are: a QMainWindow with its sbarStatus.
struct BarWindow : QMainWindow {
    BarWindow() {
        auto* bar = new QStatusBar(this);
        bar->setObjectName("sbarStatus");
        setStatusBar(bar);
    }
};

class BusyTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

TEST_F(BusyTest, ShowBusyShowsTextDisablesWindowAndWaits) {
    BarWindow window;
    ShowBusy(window, "...Loading Class Templates");
    EXPECT_EQ(StatusPanelText(window), "...Loading Class Templates");
    EXPECT_FALSE(window.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(BusyTest, ShowIdleLeavesPanelEmptyNotThePreviousText) {
    BarWindow window;
    StatusPanel(window)->setText("before");
    ShowBusy(window, "...Setting up Class Form");
    ShowIdle(window);
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(NoOverrideCursor());
}

TEST_F(BusyTest, ShowIdleEndsNestedOperationsAndEveryOverrideCursor) {
    BarWindow window;
    QApplication::setOverrideCursor(Qt::CrossCursor);
    QApplication::setOverrideCursor(Qt::IBeamCursor);
    ShowBusy(window, "outer");
    ShowBusy(window, "inner");
    EXPECT_EQ(StatusPanelText(window), "inner");
    ShowIdle(window);
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(NoOverrideCursor());
    // The outer operation's own ShowIdle changes nothing more.
    ShowIdle(window);
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(BusyTest, TheTextStaysWhileEventsRun) {
    BarWindow window;
    window.show();
    ShowBusy(window, "Please wait, rewriting CLASS.DAT file");
    QCoreApplication::processEvents();
    window.statusBar()->clearMessage();
    EXPECT_EQ(StatusPanelText(window), "Please wait, rewriting CLASS.DAT file");
    ShowIdle(window);
}

TEST_F(BusyTest, ALongPanelTextNeverWidensTheWindow) {
    BarWindow window;
    window.setCentralWidget(new QWidget);
    window.resize(400, 200);
    window.show();
    QLabel* panel = StatusPanel(window);
    const int before = window.minimumSizeHint().width();
    panel->setText(QString(500, QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_EQ(window.minimumSizeHint().width(), before);
    EXPECT_EQ(window.width(), 400);
}

TEST_F(BusyTest, AStatusStaysUntilTheNextBusyTextAndItsTooltipShowsItWhole) {
    BarWindow window;
    const QString text = "Fighter added to /a/long/path/CLASS.DAT.";
    ShowStatus(window, text);
    EXPECT_EQ(StatusPanelText(window), text);
    EXPECT_EQ(StatusPanel(window)->toolTip(), text);
    ShowBusy(window, "...Loading Class Fighter");
    EXPECT_EQ(StatusPanel(window)->toolTip(), "");
    ShowIdle(window);
    EXPECT_EQ(StatusPanelText(window), "");
}

TEST_F(BusyTest, TheFirstPanelIsOneWidgetThatShowsInTheBar) {
    BarWindow window;
    window.show();
    QLabel* panel = StatusPanel(window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(StatusPanel(window), panel);
    EXPECT_EQ(
        window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    ShowBusy(window, "Writing Fighter");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), "Writing Fighter");
    ShowIdle(window);
}

TEST_F(BusyTest, WorksOnADialogWhoseBarIsInItsLayout) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new QStatusBar(&dialog);
    bar->setObjectName("sbarStatus");
    layout->addWidget(bar);
    ShowBusy(dialog, "...Loading Class Templates");
    EXPECT_EQ(StatusPanelText(dialog), "...Loading Class Templates");
    EXPECT_FALSE(dialog.isEnabled());
    ShowIdle(dialog);
    EXPECT_EQ(StatusPanelText(dialog), "");
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(BusyTest, AChildWindowsBarIsNotTheWindowsOwn) {
    // A dialog parented to the main window has a bar of the same name; it must stay untouched.
    QMainWindow window;
    QDialog child(&window);
    auto* childBar = new QStatusBar(&child);
    childBar->setObjectName("sbarStatus");
    auto* ownBar = new QStatusBar(&window);
    ownBar->setObjectName("sbarStatus");
    window.setStatusBar(ownBar);

    ShowBusy(window, "...Loading Class Templates");
    EXPECT_EQ(StatusPanel(window)->parent(), ownBar);
    EXPECT_EQ(StatusPanelText(child), "");
    ShowIdle(window);
    EXPECT_TRUE(child.isEnabled());
}

TEST_F(BusyTest, AWindowWithoutBarIsStillDisabledAndEnabled) {
    QWidget window;
    EXPECT_EQ(StatusPanel(window), nullptr);
    ShowBusy(window, "text");
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(StatusPanelText(window), "");
    ShowIdle(window);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(NoOverrideCursor());
}

TEST_F(BusyTest, OnlyTheCallingWindowIsDisabled) {
    BarWindow busy;
    BarWindow other;
    ShowBusy(busy, "...Loading Class Templates");
    EXPECT_FALSE(busy.isEnabled());
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(StatusPanelText(other), "");
    ShowIdle(busy);
}

TEST_F(BusyTest, WindowFeedbackDrivesTheWindowAndTheDialogs) {
    BarWindow window;
    ScriptedDialogs dialogs;
    WindowFeedback feedback(window, dialogs);
    feedback.ShowBusy("...Loading Spell Template for Magier \xc3\xa9");
    EXPECT_EQ(StatusPanelText(window), QString::fromUtf8("...Loading Spell Template for Magier é"));
    EXPECT_FALSE(window.isEnabled());
    feedback.ProcessEvents();
    feedback.Message("first\rsecond", "Caption \xc3\xa9");
    feedback.Message("plain");
    feedback.ShowIdle();
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(NoOverrideCursor());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_FALSE(dialogs.shown[0].question);
    EXPECT_EQ(dialogs.shown[0].text, "first\rsecond");
    EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8("Caption é"));
    EXPECT_EQ(dialogs.shown[1].title, "Zemrod");
}

struct SelectCase {
    const char* name;
    QString before;
    QString after;
};
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << '"' << c.before.toStdString() << '"';
}

class SelectAllTextTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectAllTextTest, TrimsOuterBlanksAndSelectsTheRest) {
    const SelectCase& c = GetParam();
    QLineEdit box;
    box.setText(c.before);
    box.setCursorPosition(static_cast<int>(c.before.size()));
    SelectAllText(box);
    EXPECT_EQ(box.text(), c.after);
    EXPECT_EQ(box.selectedText(), c.after);
    if (c.after.isEmpty()) {
        EXPECT_FALSE(box.hasSelectedText());
        EXPECT_EQ(box.cursorPosition(), 0);
    } else {
        EXPECT_EQ(box.selectionStart(), 0);
        EXPECT_EQ(box.selectionLength(), c.after.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectAllTextTest,
                         ::testing::Values(SelectCase{"Padded", "  12  ", "12"},
                                           SelectCase{"Empty", "", ""},
                                           SelectCase{"OnlyBlanks", "    ", ""},
                                           SelectCase{"InnerBlanksStay",
                                                      "  Fighter  of   the North ",
                                                      "Fighter  of   the North"},
                                           SelectCase{"NothingToTrim", "Mage", "Mage"},
                                           // Only space characters are blanks: tabs stay.
                                           SelectCase{"TabsAreNotBlanks", "\t7 ", "\t7"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zemrod::test
