// The main window: its menus and status bar, loading the catalogue on start, the one class
// editor window, the modal setup dialog, and closing.
#include "app/frmmain.h"
#include "app/frmsetup.h"
#include "classfile/classfilebytes.h"
#include "editor/classinfopage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/uihelpers.h"
#include "tests/app/world.h"
#include "tests/support/plain/faultyfiles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zemrod::test {
namespace {

QList<QWidget*> VisibleEditors() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmClasses3" && w->isVisible())
            out << w;
    return out;
}

void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTest : public ::testing::Test {
protected:
    World world;
    void TearDown() override { RunDeferredDeletes(); }

    // A catalogue on disk and loaded, so that the editor has something to show and stays open.
    void WithCatalogue(frmMain& window) {
        world.WriteSettings("0", world.Folder("game"));
        world.files.write("game/CLASS.DAT", OneClassFile("Fighter", 7));
        window.Form_Load();
        ASSERT_EQ(world.data.Classes.size(), 1u);
    }

    // File Locations, Reload (with these answers to what it asks), then the dialog's close box.
    void Reload(frmMain& window, QList<bool> answers) {
        world.dialogs.shown.clear();
        world.dialogs.answers = answers;
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no setup dialog";
                return;
            }
            dialog->cmdReload->click();
            dialog->close();
        });
        window.mnuFileLocations->trigger();
    }
};

TEST_F(MainWindowTest, HasTheMenusAndTheStatusBarOfTheProgram) {
    frmMain window(world.ctx);
    EXPECT_EQ(window.objectName(), "frmMain");
    EXPECT_EQ(window.windowTitle(), "Main");

    struct Menu {
        QString name, caption, item, itemCaption;
    };
    const QList<Menu> expected = {{"mnuFile", "&File", "mnuExit", "e&Xit"},
                                  {"mnuEdit", "&Edit", "mnuClasses", "&Classes"},
                                  {"mnuSetup", "&Setup", "mnuFileLocations", "&File Locations"}};
    const QList<QAction*> top = window.menuBar()->actions();
    ASSERT_EQ(top.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QMenu* menu = top[i]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), expected[i].name);
        EXPECT_EQ(menu->title(), expected[i].caption);
        ASSERT_EQ(menu->actions().size(), 1) << expected[i].name.toStdString();
        EXPECT_EQ(menu->actions()[0]->objectName(), expected[i].item);
        EXPECT_EQ(menu->actions()[0]->text(), expected[i].itemCaption);
    }

    auto* bar = window.findChild<QStatusBar*>("sbarStatus");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window.statusBar(), bar);
    EXPECT_EQ(bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(MainWindowTest, ClientAreaBelowTheMenuBarIs10290By4080Twips) {
    frmMain window(world.ctx);
    window.show();
    EXPECT_EQ(window.width(), 686);
    EXPECT_EQ(window.height() - window.menuBar()->height(), 272);
}

TEST_F(MainWindowTest, StartWithoutSettingsOrClassDatReportsAndStaysUsable) {
    world.SetDatabase(world.Folder("empty"));
    frmMain window(world.ctx);
    world.dialogs.watched = &window;
    window.show();
    window.Form_Load();

    EXPECT_EQ(world.dialogs.texts(), QStringList{kMissingClassDat});
    EXPECT_EQ(world.dialogs.shown[0].title, "Zemrod");
    // While the message was up the window was busy with the loader's text.
    ASSERT_EQ(world.dialogs.seen.size(), 1);
    EXPECT_EQ(world.dialogs.seen[0].panel, "...Loading Class Templates");
    EXPECT_FALSE(world.dialogs.seen[0].enabled);

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(NoOverrideCursor());
    EXPECT_TRUE(world.data.Classes.empty());
}

TEST_F(MainWindowTest, StartLoadsTheCatalogueFromTheStoredDirectory) {
    const std::string dir = world.Folder("game");
    world.files.write("game/CLASS.DAT", OneClassFile("Fighter", 7));
    world.WriteSettings("0", dir);
    frmMain window(world.ctx);
    window.Form_Load();

    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    ASSERT_EQ(world.data.Classes.size(), 1u);
    EXPECT_EQ(world.data.Classes[0].Name, "Fighter");
    EXPECT_EQ(world.data.HighestClassNumber, 7);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(StatusPanelText(window), "");
    EXPECT_TRUE(NoOverrideCursor());
}

// A settings file that cannot be saved (a full disk: no temporary file, no room for more) is
// left as it was and said once in the status line.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeSavedIsToldOnceInTheStatusLine) {
    const std::string dir = world.Folder("game");
    world.files.write("game/CLASS.DAT", OneClassFile("Fighter", 7));
    world.WriteSettings("0", dir);
    const std::string before = world.SettingsText();
    FaultyFileLayer full;
    full.FailEvery("CreateTemp");
    full.FailEvery("Reserve");
    world.env.settings = SettingsStore(world.settingsDir.dirText(), full);
    frmMain window(world.ctx);

    window.Form_Load(); // the load writes the field dump into the settings file

    ASSERT_EQ(world.data.Classes.size(), 1u);
    EXPECT_EQ(world.SettingsText(), before);
    const QString text = StatusPanelText(window);
    EXPECT_TRUE(text.startsWith("Could not save " +
                                QString::fromStdString(world.settingsDir.file("Zemrod.INI"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains("no room")) << text.toStdString();
    EXPECT_TRUE(world.dialogs.shown.isEmpty());

    // Told once: a later failure of the same kind adds nothing.
    window.sbarStatus->clearMessage();
    StatusPanel(window)->setText(QString());
    world.env.settings.PutIniValue("Zemrod", "Setup", "Extra", std::string(100, 'x'));
    window.Form_Load();
    EXPECT_EQ(StatusPanelText(window), "");
}

TEST_F(MainWindowTest, EditClassesTwiceGivesOneEditorWindow) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    window.mnuClasses->trigger();
    QPointer<frmClasses3> first = window.ClassEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Class Edit");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());

    first->showMinimized();
    window.mnuClasses->trigger();
    EXPECT_EQ(window.ClassEditor(), first.data());
    EXPECT_EQ(VisibleEditors().size(), 1);
    EXPECT_FALSE(first->isMinimized());

    // Closing it ends that instance; the menu then opens a new one.
    first->close();
    RunDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(window.ClassEditor(), nullptr);
    window.mnuClasses->trigger();
    ASSERT_NE(window.ClassEditor(), nullptr);
    EXPECT_EQ(VisibleEditors().size(), 1);
    window.ClassEditor()->close();
}

TEST_F(MainWindowTest, TheStatusLineSaysWhatTheEditorsClosingRewriteWrote) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    window.mnuClasses->trigger();
    frmClasses3* editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);
    editor->ClassesChanged = true; // as after an edit
    ASSERT_TRUE(editor->close());
    const QString panel = StatusPanelText(window);
    EXPECT_TRUE(panel.startsWith(QString::fromStdString(world.store.ClassFile()) +
                                 " rewritten with 1 class"))
        << panel.toStdString();
}

TEST_F(MainWindowTest, EditClassesAgainWhileTheEditorIsBeingSetUpGivesOneEditor) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    // Queued now, it runs while the editor's setup lets pending events run.
    QTimer::singleShot(0, &window, [&] { window.mnuClasses->trigger(); });
    window.mnuClasses->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleEditors().size(), 1);
    ASSERT_NE(window.ClassEditor(), nullptr);
    window.ClassEditor()->close();
}

// Runs the program's event loop over `steps`, each a posted call after the one before. True
// when the loop ended by itself (the last window closed) before the steps ran out.
bool EndsByItself(const QList<std::function<void()>>& steps) {
    QObject guard; // drops whatever is still queued when the loop ends early
    bool ranOut = false;
    std::function<void(int)> post = [&](int i) {
        QTimer::singleShot(0, &guard, [&, i] {
            if (i == steps.size()) {
                ranOut = true;
                // exit(), not quit(): a quit would try to close the remaining windows.
                QCoreApplication::exit(0);
                return;
            }
            steps[i]();
            post(i + 1);
        });
    };
    post(0);
    QApplication::exec();
    return !ranOut;
}

TEST_F(MainWindowTest, ExitClosesOnlyTheMainWindowAndAnOpenEditorKeepsTheProgram) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    window.mnuClasses->trigger();
    QPointer<frmClasses3> editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);

    EXPECT_FALSE(EndsByItself({[&] {
        window.mnuExit->trigger();
    }}));
    EXPECT_FALSE(window.isVisible());
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());

    EXPECT_TRUE(EndsByItself({[&] { editor->close(); },
                              [] {
                              }}));
}

TEST_F(MainWindowTest, ExitWithoutEditorEndsTheProgram) {
    frmMain window(world.ctx);
    window.show();
    EXPECT_TRUE(EndsByItself({[&] { window.mnuExit->trigger(); },
                              [] {
                              }}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, FileLocationsShowsTheSetupDialogModally) {
    frmMain window(world.ctx);
    window.show();
    QString name, title;
    bool modal = false;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        name = dialog->objectName();
        title = dialog->windowTitle();
        modal = dialog->windowModality() == Qt::ApplicationModal;
        owner = dialog->parentWidget();
        dialog->close();
    });
    window.mnuFileLocations->trigger();
    EXPECT_EQ(name, "frmSetup");
    EXPECT_EQ(title, "Setup");
    EXPECT_TRUE(modal);
    EXPECT_EQ(owner, &window);
    // Created for each opening: nothing of it is left afterwards.
    EXPECT_EQ(window.findChild<frmSetup*>(), nullptr);
}

// Reload under an open editor that holds an edit not yet written (it waits for the closing)
// asks first; once agreed, nothing of the dropped edit is written.
TEST_F(MainWindowTest, ReloadWhileTheEditorHoldsUnwrittenChangesAsksFirst) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    const std::string file = world.files.read("game/CLASS.DAT");
    window.mnuClasses->trigger();
    frmClasses3* editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);
    SelectFromCode(*editor->frmMain->lstMainClass, 0, [editor] { editor->lstMainClass_Click(); });
    editor->frmMain->cmdEdit->click();
    editor->frmClassInfo->txtCharPoints->setText("77");
    editor->frmMainClass->cmdWrite->click();
    ASSERT_TRUE(editor->ClassesChanged);

    Reload(window, {false});
    ASSERT_EQ(world.dialogs.shown.size(), 1);
    EXPECT_TRUE(world.dialogs.shown[0].question);
    EXPECT_TRUE(world.dialogs.shown[0].text.contains("Reloading drops them"))
        << world.dialogs.shown[0].text.toStdString();
    ASSERT_EQ(world.data.Classes.size(), 1u);
    EXPECT_EQ(world.data.Classes[0].CharacterPoints, 77);
    EXPECT_TRUE(editor->ClassesChanged);

    Reload(window, {true});
    EXPECT_EQ(world.dialogs.shown.size(), 1);
    ASSERT_EQ(world.data.Classes.size(), 1u);
    EXPECT_EQ(world.data.Classes[0].CharacterPoints, 0);
    EXPECT_FALSE(editor->ClassesChanged);
    world.dialogs.shown.clear();
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.files.read("game/CLASS.DAT"), file);

    // With nothing unwritten there is nothing to ask.
    window.mnuClasses->trigger();
    Reload(window, {});
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
}

// A new class left unwritten over a file another program changed stays on the editor's pages;
// after a Reload it is written beside the other program's class.
TEST_F(MainWindowTest, ANewClassLeftOutOfAChangedFileIsWrittenAfterAReload) {
    frmMain window(world.ctx);
    WithCatalogue(window);
    window.mnuClasses->trigger();
    frmClasses3* editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);
    SelectFromCode(*editor->frmMain->lstMainClass, 0, [editor] { editor->lstMainClass_Click(); });
    editor->frmMain->cmdCopy->click();
    editor->frmClassInfo->txtNewClass->setText("Newcomer");
    editor->frmClassInfo->txtNewAbbrev->setText("NC");

    Catalogue theirs;
    ParseCatalogue(world.files.read("game/CLASS.DAT"), theirs, nullptr, nullptr);
    theirs.Classes.push_back(theirs.Classes[0]);
    theirs.Classes.back().Name = "Hostclass";
    theirs.Classes.back().ClassAbrev = "HC";
    const std::string theirBytes = ClassFileBytes(theirs.Classes);
    world.files.write("game/CLASS.DAT", theirBytes);
    world.dialogs.answers = {true, false}; // add it, but leave their file alone
    editor->frmMainClass->cmdWrite->click();
    ASSERT_EQ(world.dialogs.shown.size(), 2);
    EXPECT_TRUE(world.dialogs.shown[1].text.contains("classes added: \"Hostclass\""));
    EXPECT_EQ(world.files.read("game/CLASS.DAT"), theirBytes);
    EXPECT_EQ(world.data.Classes.size(), 1u);

    Reload(window, {});
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    ASSERT_EQ(world.data.Classes.size(), 2u);
    editor->frmMainClass->cmdWrite->click();
    EXPECT_EQ(world.dialogs.texts().last(), "Write Completed");
    Catalogue now;
    ParseCatalogue(world.files.read("game/CLASS.DAT"), now, nullptr, nullptr);
    ASSERT_EQ(now.Classes.size(), 3u);
    EXPECT_EQ(now.Classes[0].Name, "Fighter");
    EXPECT_EQ(now.Classes[1].Name, "Hostclass");
    EXPECT_EQ(now.Classes[2].Name, "Newcomer");
}

} // namespace
} // namespace zemrod::test
