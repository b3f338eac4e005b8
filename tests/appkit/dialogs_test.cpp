// The dialogs service: message boxes with OK or OK/Cancel, the program's title, and the
// scripted stand-in that tests answer in advance.
#include "appkit/busy.h"
#include "appkit/dialogs.h"
#include "tests/app/world.h"
#include "tests/support/gui/scripteddialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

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

// Runs `ask` and, once its dialog is up, runs `answer` on it.
void WhileDialogIsUp(const std::function<void()>& ask,
                     const std::function<void(QDialog&)>& answer) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        answer(*dialog);
    });
    ask();
}

// Types `text` over the box's text, as a user who selects it all first.
void TypeInto(QSpinBox& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
}

TEST(QtDialogsTest, NumbersAreTypedWithTheLocalesGroupingAndFixedBoxesKeepTheirValue) {
    QtDialogs dialogs;
    std::optional<std::vector<int32_t>> answer;
    QString heading;
    bool fixedEnabled = true;
    WhileDialogIsUp(
        [&] {
            answer = dialogs.NumbersInput("Spells at\rlevel 5", {{"Level 1:", 3, true, {}},
                                                                 {"Level 2:", -7, true, {}},
                                                                 {"Level 3:", 9, false, "none"}});
        },
        [&](QDialog& dialog) {
            heading = dialog.findChild<QLabel*>()->text();
            auto* first = dialog.findChild<QSpinBox*>("number1");
            auto* second = dialog.findChild<QSpinBox*>("number2");
            auto* third = dialog.findChild<QSpinBox*>("number3");
            ASSERT_TRUE(first && second && third);
            fixedEnabled = third->isEnabled();
            EXPECT_EQ(first->text(), "3");
            TypeInto(*first, "2,147,483,647");
            TypeInto(*second, "-12500");
            // OK straight after typing, without leaving the box.
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    EXPECT_EQ(heading, "Spells at\nlevel 5");
    EXPECT_FALSE(fixedEnabled);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (std::vector<int32_t>{std::numeric_limits<int32_t>::max(), -12500, 9}));
}

TEST(QtDialogsTest, EnterInANumberBoxIsOkAndCancelGivesNothing) {
    QtDialogs dialogs;
    std::optional<std::vector<int32_t>> answer;
    WhileDialogIsUp(
        [&] {
            answer = dialogs.NumbersInput("Exp", {{"Exp:", 0, true, {}}});
        },
        [&](QDialog& dialog) {
            auto* box = dialog.findChild<QSpinBox*>("number1");
            ASSERT_NE(box, nullptr);
            TypeInto(*box, "12,500");
            QTest::keyClick(box, Qt::Key_Return);
        });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::vector<int32_t>{12500});

    WhileDialogIsUp(
        [&] {
            answer = dialogs.NumbersInput("Exp", {{"Exp:", 0, true, {}}});
        },
        [&](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(answer.has_value());
}

TEST(QtDialogsTest, TextInputGivesTheTextOrNothingOnCancel) {
    QtDialogs dialogs;
    std::optional<QString> answer;
    QString offered;
    WhileDialogIsUp([&] { answer = dialogs.TextInput("New name", "Mage", "Import"); },
                    [&](QDialog& dialog) {
                        auto* input = qobject_cast<QInputDialog*>(&dialog);
                        ASSERT_NE(input, nullptr);
                        offered = input->textValue();
                        EXPECT_EQ(input->windowTitle(), "Import");
                        input->setTextValue("Mage 2");
                        input->accept();
                    });
    EXPECT_EQ(offered, "Mage");
    EXPECT_EQ(answer, std::optional<QString>("Mage 2"));

    WhileDialogIsUp([&] { answer = dialogs.TextInput("New name", "Mage"); },
                    [&](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(answer, std::nullopt);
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
