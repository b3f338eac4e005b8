// The file-locations dialog: CLASS.DAT lies either in the host's database directory (from the
// registry) or in a directory the user picks. Stores the choice in the settings file and can
// reload the catalogue from the stored location.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/windowfeedback.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace zemrod {

class DirectoryList;

class frmSetup : public QDialog {
    Q_OBJECT

public:
    // Builds the controls and runs the dialog's loading steps (which may show "Invalid Device").
    explicit frmSetup(AppContext& context, QWidget* parent = nullptr);
    ~frmSetup() override;

    void Form_Load();
    void chkUseRegister_Click();
    void fleSetup_Change();
    void dirSetup_Change();
    void cmdWrite_Click();
    void cmdExit_Click();
    void cmdReload_Click();

    // The drive list's entry names: "/" for the file-system root, "C:" and so on for the
    // drives of the Wine prefix.
    QStringList DriveNames() const;
    QString CurrentDrive() const;

    QLabel* Label1 = nullptr;
    QLabel* lblClassFile = nullptr;
    QCheckBox* chkUseRegister = nullptr;
    QComboBox* fleSetup = nullptr;
    DirectoryList* dirSetup = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdReload = nullptr;
    QPushButton* cmdExit = nullptr;
    QStatusBar* sbarStatus = nullptr;

    // Asked before Reload replaces the catalogue (an open class editor may hold unwritten
    // changes); false leaves the catalogue as it is. Unset, Reload always loads.
    std::function<bool()> MayReload;

private:
    void BuildControls();
    void FillDrives();
    bool UseRegisterChecked() const;
    void EnableChoice(bool enabled);
    std::string RegistryLocation() const;
    std::string ClassFileLocation() const;
    void ShowLabel(const std::string& location);
    bool PassesDirectoryTest(const std::string& directory) const;

    // The assignments of a location to the two lists; false when the drive or the directory
    // cannot be taken (nothing is reported, except a drive's own "Invalid Device").
    bool SelectDrive(const QString& name);
    bool MoveDirectoryTo(const std::string& location);
    bool ShowLocation(const std::string& location);
    void ShowFallback();
    // Shows drive `index` in the drive list without running its change behaviour.
    void ShowDriveQuietly(int index);
    int DriveIndex(const QString& name) const;
    // The drive whose root holds the native path most closely; -1 for none.
    int DriveHolding(const QString& nativePath) const;
    // The drive a stored location names: "C:" for "C:\...", "/" for a native path, the drive
    // of the current directory for ""; "" when it names none.
    QString DriveOf(const std::string& location) const;
    QString DriveRoot(int index) const;
    QString DriveRootText(int index) const;

    AppContext& ctx_;
    WindowFeedback feedback_;
    // What the label stands for, as bytes: a stored location exactly as stored, or a picked
    // directory's native path with its trailing separator. Write stores this.
    std::string location_;
    int shownDrive_ = -1; // the drive whose root the directory list shows
};

} // namespace zemrod
