// The file-locations dialog: loading the stored choice, the fallback, the drive and directory
// lists, Write, Exit, Reload and the check box.
#include "app/frmsetup.h"
#include "app/frmsetup_lists.h"
#include "tests/app/world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace zemrod::test {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}
QString Real(const std::filesystem::path& p) {
    return QFileInfo(Q(p)).canonicalFilePath();
}

QStringList Rows(const DirectoryList& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

QListWidgetItem* Row(const DirectoryList& list, const QString& text) {
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == text)
            return list.item(i);
    return nullptr;
}

// As the user does it: highlight a row, then Enter.
void Enter(frmSetup& dialog, const QString& row) {
    QListWidgetItem* item = Row(*dialog.dirSetup, row);
    ASSERT_NE(item, nullptr) << row.toStdString() << " in "
                             << Rows(*dialog.dirSetup).join('|').toStdString();
    dialog.dirSetup->setCurrentItem(item);
    QTest::keyClick(dialog.dirSetup, Qt::Key_Return);
}

void Pick(frmSetup& dialog, const QString& drive) {
    const int index = dialog.DriveNames().indexOf(drive);
    ASSERT_GE(index, 0) << drive.toStdString();
    dialog.fleSetup->setCurrentIndex(index);
}

class SetupTest : public ::testing::Test {
protected:
    World world;

    std::unique_ptr<frmSetup> Open() {
        auto dialog = std::make_unique<frmSetup>(world.ctx);
        dialog->show();
        return dialog;
    }
    QString Label(const frmSetup& dialog) const { return dialog.lblClassFile->text(); }
};

TEST_F(SetupTest, HasTheControlsOfTheDialog) {
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), "frmSetup");
    EXPECT_EQ(dialog->windowTitle(), "Setup");
    const QList<std::pair<QString, QString>> captions = {{"Label1", "Class.Dat Location"},
                                                         {"chkUseRegister", "Use Default Setup"},
                                                         {"cmdWrite", "&Write"},
                                                         {"cmdReload", "&Reload"},
                                                         {"cmdExit", "e&Xit"}};
    for (const auto& [name, caption] : captions) {
        QWidget* w = dialog->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), caption);
        } else {
            auto* button = qobject_cast<QAbstractButton*>(w);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_EQ(button->text(), caption);
        }
    }
    for (const char* name : {"lblClassFile", "fleSetup", "dirSetup", "sbarStatus"})
        EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;
    // Enter belongs to the directory list: no button is pressed by it.
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
}

TEST_F(SetupTest, TabOrderRunsFromTheDirectoryListToReload) {
    world.WriteSettings("0", world.Folder("game"));
    auto dialog = Open();
    dialog->dirSetup->setFocus();
    const QList<QWidget*> order = {dialog->fleSetup,       dialog->cmdWrite,  dialog->cmdExit,
                                   dialog->chkUseRegister, dialog->cmdReload, dialog->dirSetup};
    for (QWidget* expected : order) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog->focusWidget(), expected) << expected->objectName().toStdString();
    }
}

TEST_F(SetupTest, RegistryDirectoryThatDoesNotExistShowsTheFallback) {
    world.SetDatabase("C:\\nosuch\\");
    auto dialog = Open();

    EXPECT_TRUE(dialog->chkUseRegister->isChecked());
    EXPECT_FALSE(dialog->fleSetup->isEnabled());
    EXPECT_FALSE(dialog->dirSetup->isEnabled());
    EXPECT_FALSE(dialog->cmdWrite->isEnabled());
    EXPECT_TRUE(dialog->cmdReload->isEnabled());
    EXPECT_TRUE(dialog->cmdExit->isEnabled());

    EXPECT_EQ(Label(*dialog), "C:\\");
    EXPECT_EQ(dialog->CurrentDrive(), "C:");
    EXPECT_EQ(dialog->dirSetup->Path(), Real(world.DriveC()));
    EXPECT_EQ(Rows(*dialog->dirSetup).value(0), "C:\\");
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    // Shown only: the fallback stores nothing.
    EXPECT_EQ(world.Stored("UseRegister"), "1");
    EXPECT_EQ(world.Stored("ClassFile"), std::nullopt);
}

TEST_F(SetupTest, NativeDirectoryIsShownExactlyAsStored) {
    const std::string dir = world.Folder("game");
    world.WriteSettings("0", dir);
    auto dialog = Open();

    EXPECT_FALSE(dialog->chkUseRegister->isChecked());
    EXPECT_TRUE(dialog->fleSetup->isEnabled());
    EXPECT_TRUE(dialog->dirSetup->isEnabled());
    EXPECT_TRUE(dialog->cmdWrite->isEnabled());
    EXPECT_EQ(Label(*dialog), Q(dir));
    EXPECT_EQ(dialog->CurrentDrive(), "/");
    EXPECT_EQ(dialog->dirSetup->Path(), QDir::cleanPath(Q(dir)));
    EXPECT_EQ(Rows(*dialog->dirSetup).value(0), "/");
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SetupTest, DriveDirectoryIsMappedThroughThePrefixAndShownAsStored) {
    std::filesystem::create_directories(world.DriveC() / "Games" / "Data");
    world.WriteSettings("0", "C:\\Games\\Data\\");
    auto dialog = Open();

    EXPECT_EQ(Label(*dialog), "C:\\Games\\Data\\");
    EXPECT_EQ(dialog->CurrentDrive(), "C:");
    EXPECT_EQ(dialog->dirSetup->Path(), Real(world.DriveC() / "Games" / "Data"));
    EXPECT_EQ(Rows(*dialog->dirSetup), (QStringList{"C:\\", "Games", "Data"}));
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SetupTest, RegistryDirectoryIsShownWhenTheBoxIsChecked) {
    const std::string host = world.Folder("host dir");
    world.SetDatabase(host);
    world.WriteSettings("1", std::nullopt);
    auto dialog = Open();

    EXPECT_TRUE(dialog->chkUseRegister->isChecked());
    EXPECT_EQ(Label(*dialog), Q(host));
    EXPECT_EQ(dialog->dirSetup->Path(), QDir::cleanPath(Q(host)));
    EXPECT_FALSE(dialog->dirSetup->isEnabled());
}

TEST_F(SetupTest, AnEmptyLocationIsTheCurrentDirectoryWithAnEmptyLabel) {
    world.WriteSettings("0", "");
    auto dialog = Open();
    EXPECT_EQ(Label(*dialog), "");
    EXPECT_EQ(dialog->dirSetup->Path(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_EQ(world.Stored("ClassFile"), "");
    EXPECT_TRUE(world.dialogs.shown.isEmpty());

    // An empty label stores an empty ClassFile, without the directory test.
    dialog->cmdWrite->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.Stored("ClassFile"), "");
}

struct LocationCase {
    const char* name;
    const char* location; // "<files>" stands for the test's folder
};
// The name, not the text: a trailing backslash would upset the test listing that CTest reads.
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableLocationTest : public SetupTest,
                             public ::testing::WithParamInterface<LocationCase> {};

TEST_P(UnusableLocationTest, FallsBackToCWithoutAMessageAndStoresNothing) {
    QString location = GetParam().location;
    location.replace("<files>", Q(world.files.path()));
    world.WriteSettings("0", location.toStdString());
    const std::string before = world.SettingsText();
    auto dialog = Open();

    EXPECT_EQ(Label(*dialog), "C:\\");
    EXPECT_EQ(dialog->CurrentDrive(), "C:");
    EXPECT_EQ(dialog->dirSetup->Path(), Real(world.DriveC()));
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(world.SettingsText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, UnusableLocationTest,
    ::testing::Values(LocationCase{"DriveThatDoesNotExist", "Q:\\Games\\"},
                      LocationCase{"MissingDirectoryOnADrive", "C:\\missing\\"},
                      LocationCase{"MissingNativeDirectory", "<files>/missing/"},
                      LocationCase{"RelativePath", "relative/folder/"},
                      LocationCase{"NetworkPath", "\\\\server\\share\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, WithoutAWinePrefixTheFallbackIsTheFileSystemRoot) {
    Environment bare(Locations{world.settingsDir.dirText(), ""});
    ClassStore store{bare};
    AppContext ctx{world.data, bare, world.dialogs, SystemFiles(), store};
    world.WriteSettings("0", "C:\\Games\\");
    frmSetup dialog(ctx);

    EXPECT_EQ(dialog.DriveNames(), QStringList{"/"});
    EXPECT_EQ(dialog.lblClassFile->text(), "C:\\");
    EXPECT_EQ(dialog.CurrentDrive(), "/");
    EXPECT_EQ(dialog.dirSetup->Path(), "/");
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

struct UseRegisterCase {
    const char* name;
    const char* stored;
    bool checked;
};
void PrintTo(const UseRegisterCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class UseRegisterTest : public SetupTest, public ::testing::WithParamInterface<UseRegisterCase> {};

TEST_P(UseRegisterTest, OnlyTheNumberOneChecksTheBox) {
    world.SetDatabase(world.Folder("host"));
    world.WriteSettings(GetParam().stored, world.Folder("game"));
    auto dialog = Open();
    EXPECT_EQ(dialog->chkUseRegister->isChecked(), GetParam().checked);
    EXPECT_EQ(Label(*dialog), Q(GetParam().checked ? world.Folder("host") : world.Folder("game")));
}

INSTANTIATE_TEST_SUITE_P(Values, UseRegisterTest,
                         ::testing::Values(UseRegisterCase{"One", "1", true},
                                           UseRegisterCase{"OneInBlanks", " 1 ", true},
                                           UseRegisterCase{"Zero", "0", false},
                                           UseRegisterCase{"Yes", "yes", false},
                                           UseRegisterCase{"Two", "2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, PickedDirectoryWithClassDatInOtherCaseIsWrittenAndReloaded) {
    world.WriteSettings("0", world.Folder(""));
    const std::string data = world.Folder("Data");
    world.files.write("Data/class.dat", OneClassFile("Mage", 4));
    auto dialog = Open();

    Enter(*dialog, "Data");
    EXPECT_EQ(Label(*dialog), Q(data));
    dialog->cmdWrite->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(world.Stored("ClassFile"), data);

    dialog->cmdReload->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    ASSERT_EQ(world.data.Classes.size(), 1u);
    EXPECT_EQ(world.data.Classes[0].Name, "Mage");
    EXPECT_EQ(world.data.ClassFilePath, data + "CLASS.DAT");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(StatusPanelText(*dialog), "");
    EXPECT_TRUE(NoOverrideCursor());
}

TEST_F(SetupTest, ReloadUsesTheStoredLocationNotThePickWithProgressInTheDialog) {
    world.WriteSettings("0", world.Folder("empty"));
    world.Folder("Data");
    world.files.write("Data/CLASS.DAT", OneClassFile("Mage", 4));
    auto dialog = Open();
    world.dialogs.watched = dialog.get();

    QTest::keyClick(dialog->dirSetup, Qt::Key_Backspace);
    Enter(*dialog, "Data");
    dialog->cmdReload->click();

    EXPECT_EQ(world.dialogs.texts(), QStringList{kMissingClassDat});
    ASSERT_EQ(world.dialogs.seen.size(), 1);
    EXPECT_EQ(world.dialogs.seen[0].panel, "...Loading Class Templates");
    EXPECT_FALSE(world.dialogs.seen[0].enabled);
    EXPECT_TRUE(world.data.Classes.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(StatusPanelText(*dialog), "");
    EXPECT_TRUE(NoOverrideCursor());
}

TEST_F(SetupTest, DirectoryWithoutClassDatIsRefusedByWriteAndExit) {
    const std::string game = world.Folder("game");
    world.files.write("game/CLASS.DAT", OneClassFile("Thief", 2));
    world.Folder("other");
    world.WriteSettings("0", game);
    auto dialog = Open();
    const std::string before = world.SettingsText();

    QTest::keyClick(dialog->dirSetup, Qt::Key_Backspace);
    Enter(*dialog, "other");
    dialog->cmdWrite->click();
    EXPECT_EQ(world.dialogs.texts(), QStringList{"Invalid Directory"});
    EXPECT_EQ(world.dialogs.shown[0].title, "Zemrod");
    EXPECT_EQ(world.SettingsText(), before);

    dialog->cmdExit->click();
    EXPECT_EQ(world.dialogs.texts(), (QStringList{"Invalid Directory", "Invalid Directory"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(world.SettingsText(), before);

    // The close box closes without storing.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(world.SettingsText(), before);
    EXPECT_EQ(world.dialogs.shown.size(), 2);
}

TEST_F(SetupTest, ExitStoresAGoodPickAndCloses) {
    world.WriteSettings("0", world.Folder("empty"));
    const std::string game = world.Folder("game");
    world.files.write("game/Class.Dat", OneClassFile("Thief", 2));
    auto dialog = Open();

    QTest::keyClick(dialog->dirSetup, Qt::Key_Backspace);
    Enter(*dialog, "game");
    dialog->cmdExit->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty()) << world.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(world.Stored("ClassFile"), game);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(SetupTest, ExitWithTheBoxCheckedStoresNothing) {
    world.SetDatabase(world.Folder("host"));
    world.WriteSettings("1", world.Folder("game"));
    auto dialog = Open();
    const std::string before = world.SettingsText();
    dialog->cmdExit->click();
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(world.SettingsText(), before);
}

TEST_F(SetupTest, UncheckingStoresZeroAtOnceAndCheckingStoresOne) {
    const std::string host = world.Folder("host");
    world.SetDatabase(host);
    world.WriteSettings("1", std::nullopt);
    auto dialog = Open();
    const QString shownDir = dialog->dirSetup->Path();

    dialog->chkUseRegister->click();
    EXPECT_EQ(world.Stored("UseRegister"), "0");
    EXPECT_EQ(Label(*dialog), "C:\\");
    EXPECT_EQ(world.Stored("ClassFile"), "C:\\"); // the read wrote the missing key's default
    EXPECT_TRUE(dialog->fleSetup->isEnabled());
    EXPECT_TRUE(dialog->dirSetup->isEnabled());
    EXPECT_TRUE(dialog->cmdWrite->isEnabled());
    EXPECT_EQ(dialog->dirSetup->Path(), shownDir); // the lists do not move

    dialog->close();
    EXPECT_EQ(world.Stored("UseRegister"), "0");

    auto again = Open();
    EXPECT_FALSE(again->chkUseRegister->isChecked());
    again->chkUseRegister->click();
    EXPECT_EQ(world.Stored("UseRegister"), "1");
    EXPECT_EQ(Label(*again), Q(host));
    EXPECT_FALSE(again->dirSetup->isEnabled());
    EXPECT_FALSE(again->cmdWrite->isEnabled());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SetupTest, TheFileSystemRootIsShownWithOneSeparator) {
    world.WriteSettings("0", world.Folder("game"));
    auto dialog = Open();
    Enter(*dialog, "/");
    EXPECT_EQ(dialog->dirSetup->Path(), "/");
    EXPECT_EQ(Label(*dialog), "/");
}

TEST_F(SetupTest, ADrivesRootIsShownWithOneSeparator) {
    std::filesystem::create_directories(world.DriveC() / "Games");
    world.WriteSettings("0", "C:\\Games\\");
    auto dialog = Open();
    Enter(*dialog, "C:\\");
    EXPECT_EQ(dialog->dirSetup->Path(), Real(world.DriveC()));
    EXPECT_EQ(Label(*dialog), Real(world.DriveC()) + "/");
}

TEST_F(SetupTest, TheDriveListOffersTheRootAndTheDrivesOfThePrefix) {
    world.Folder("cdrom");
    world.Link("d:", (world.files.path() / "cdrom").string());
    world.Link("c::", "/dev/null"); // a raw device, not a drive
    world.Link("com1", "/dev/null");
    auto dialog = Open();
    EXPECT_EQ(dialog->DriveNames(), (QStringList{"/", "C:", "D:"}));
}

TEST_F(SetupTest, ChoosingADriveMovesTheDirectoryListToItsRoot) {
    world.Folder("cdrom/sub");
    world.Link("d:", (world.files.path() / "cdrom").string());
    world.WriteSettings("0", world.Folder("game"));
    auto dialog = Open();

    Pick(*dialog, "D:");
    EXPECT_EQ(dialog->dirSetup->Path(), Real(world.files.path() / "cdrom"));
    EXPECT_EQ(Rows(*dialog->dirSetup), (QStringList{"D:\\", "sub"}));
    EXPECT_EQ(Label(*dialog), Real(world.files.path() / "cdrom") + "/");

    Pick(*dialog, "/");
    EXPECT_EQ(dialog->dirSetup->Path(), "/");
    EXPECT_EQ(Label(*dialog), "/");
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

TEST_F(SetupTest, ADriveThatCannotBeReadIsAnInvalidDevice) {
    world.Link("d:", (world.files.path() / "no-medium").string());
    const std::string game = world.Folder("game");
    world.WriteSettings("0", game);
    auto dialog = Open();

    Pick(*dialog, "D:");
    EXPECT_EQ(world.dialogs.texts(), QStringList{"Invalid Device"});
    EXPECT_EQ(world.dialogs.shown[0].title, "Zemrod");
    EXPECT_EQ(dialog->dirSetup->Path(), QDir::cleanPath(Q(game)));
    EXPECT_EQ(Label(*dialog), Q(game));
    EXPECT_EQ(dialog->CurrentDrive(), "/");
}

TEST_F(SetupTest, AStoredLocationOnAnUnreadableDriveReportsItThenFallsBack) {
    world.Link("d:", (world.files.path() / "no-medium").string());
    world.WriteSettings("0", "D:\\Games\\");
    auto dialog = Open();
    EXPECT_EQ(world.dialogs.texts(), QStringList{"Invalid Device"});
    EXPECT_EQ(Label(*dialog), "C:\\");
    EXPECT_EQ(dialog->CurrentDrive(), "C:");
}

TEST_F(SetupTest, TheDirectoryListIsWalkedWithKeysAndMouse) {
    for (const char* sub : {"Games/b", "Games/A", "Games/.wine", "Games/A/deeper"})
        std::filesystem::create_directories(world.DriveC() / sub);
    world.WriteSettings("0", "C:\\Games\\");
    auto dialog = Open();
    DirectoryList& list = *dialog->dirSetup;
    const QString games = Real(world.DriveC() / "Games");

    EXPECT_EQ(Rows(list), (QStringList{"C:\\", "Games", ".wine", "A", "b"}));
    EXPECT_EQ(list.currentItem()->text(), "Games");

    // Moving the highlight chooses nothing yet.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentItem()->text(), ".wine");
    EXPECT_EQ(list.Path(), games);
    EXPECT_EQ(Label(*dialog), "C:\\Games\\");

    Enter(*dialog, "A");
    EXPECT_EQ(list.Path(), games + "/A");
    EXPECT_EQ(Label(*dialog), games + "/A/");
    EXPECT_EQ(Rows(list), (QStringList{"C:\\", "Games", "A", "deeper"}));

    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.Path(), games);

    QListWidgetItem* b = Row(list, "b");
    ASSERT_NE(b, nullptr);
    const QPoint at = list.visualItemRect(b).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(list.Path(), games); // a single click only highlights
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(list.Path(), games + "/b");
    EXPECT_EQ(Label(*dialog), games + "/b/");

    // Backspace stops at the drive's root.
    QTest::keyClick(&list, Qt::Key_Backspace);
    QTest::keyClick(&list, Qt::Key_Backspace);
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.Path(), Real(world.DriveC()));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
}

} // namespace
} // namespace zemrod::test
