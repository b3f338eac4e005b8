// The dialogs service: message boxes with OK or OK/Cancel, the program's title, and the
// scripted stand-in that tests answer in advance.
#include "appkit/busy.h"
#include "appkit/dialogs.h"
#include "tests/app/world.h"
#include "tests/support/gui/scripteddialogs.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zemrod::test {
namespace {

struct SeenBox {
    QString text;
    QString title;
    QList<QMessageBox::StandardButton> buttons;
    bool enabled = false;
    Qt::CursorShape cursor = Qt::BitmapCursor;
};

// Runs `show` and, once its box is up, records the box and presses `press`.
SeenBox WhileBoxIsUp(const std::function<void()>& show, QMessageBox::StandardButton press) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        seen.text = box->text();
        seen.title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << box->standardButton(b);
        seen.enabled = box->isEnabled();
        if (QApplication::overrideCursor())
            seen.cursor = QApplication::overrideCursor()->shape();
        box->button(press)->click();
    });
    show();
    return seen;
}

TEST(QtDialogsTest, MessageShowsTwoLinesWithOkAndTheProgramsTitle) {
    QtDialogs dialogs;
    const SeenBox seen = WhileBoxIsUp([&] { dialogs.Message(kMissingClassDat); }, QMessageBox::Ok);
    EXPECT_EQ(seen.text, "Class.Dat file does not exist in Setup directory\nPlease re-enter on "
                         "setup screen");
    EXPECT_EQ(seen.title, "Zemrod");
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

TEST(QtDialogsTest, MessageKeepsANamedTitleAndShowsMarkupAsText) {
    QtDialogs dialogs;
    const SeenBox seen = WhileBoxIsUp([&] { dialogs.Message("<b>Write</b> Completed", "Writing"); },
                                      QMessageBox::Ok);
    EXPECT_EQ(seen.title, "Writing");
    EXPECT_EQ(seen.text, "<b>Write</b> Completed");
}

TEST(QtDialogsTest, QuestionIsTrueOnlyForOk) {
    QtDialogs dialogs;
    bool answer = false;
    SeenBox seen = WhileBoxIsUp(
        [&] { answer = dialogs.Question("Are you sure you would like to add\rFighter"); },
        QMessageBox::Ok);
    EXPECT_TRUE(answer);
    EXPECT_EQ(seen.text, "Are you sure you would like to add\nFighter");
    EXPECT_EQ(seen.title, "Zemrod");
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::Ok));
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::Cancel));

    seen = WhileBoxIsUp([&] { answer = dialogs.Question("Delete?"); }, QMessageBox::Cancel);
    EXPECT_FALSE(answer);
}

TEST(QtDialogsTest, ABoxOverABusyWindowTakesInputAndLeavesTheBusyStateAlone) {
    QMainWindow window;
    auto* bar = new QStatusBar(&window);
    bar->setObjectName("sbarStatus");
    window.setStatusBar(bar);
    window.show();
    QApplication::setActiveWindow(&window);
    ShowBusy(window, "...Loading Class Templates");

    QtDialogs dialogs;
    const SeenBox seen = WhileBoxIsUp([&] { dialogs.Message("Missing"); }, QMessageBox::Ok);
    EXPECT_TRUE(seen.enabled);
    EXPECT_EQ(seen.cursor, Qt::ArrowCursor);

    EXPECT_FALSE(window.isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ShowIdle(window);
}

TEST(ScriptedDialogsTest, RecordsEveryBoxAndAnswersFromTheQueue) {
    ScriptedDialogs dialogs;
    dialogs.answers = {false, true};
    dialogs.Message("Invalid Directory");
    EXPECT_FALSE(dialogs.Question("first"));
    EXPECT_TRUE(dialogs.Question("second", "Delete"));
    EXPECT_TRUE(dialogs.Question("queue empty"));
    dialogs.defaultAnswer = false;
    EXPECT_FALSE(dialogs.Question("default now Cancel"));

    EXPECT_EQ(dialogs.texts(), (QStringList{"Invalid Directory", "first", "second", "queue empty",
                                            "default now Cancel"}));
    ASSERT_EQ(dialogs.shown.size(), 5);
    EXPECT_FALSE(dialogs.shown[0].question);
    EXPECT_TRUE(dialogs.shown[1].question);
    EXPECT_EQ(dialogs.shown[0].title, "Zemrod");
    EXPECT_EQ(dialogs.shown[2].title, "Delete");
}

} // namespace
} // namespace zemrod::test
