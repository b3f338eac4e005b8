// The class editor window: five pages on one area, one shown at a time. Each page's behaviour
// lives in its own source file (named in the sections below); the controls carry their names
// as C++ members and as objectName, so tests find them with findChild.
#pragma once

#include "appkit/appcontext.h"

#include <QAbstractItemView>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace zemrod {

enum class WriteStatus; // store/classstore.h

class frmClasses3 : public QMainWindow {
    Q_OBJECT

public:
    // Builds every page and runs the window's loading steps.
    explicit frmClasses3(AppContext& context, QWidget* parent = nullptr);
    ~frmClasses3() override;

    // ---- window state (in the order the window keeps it)
    int32_t EditIndex = 0;
    int32_t Editing = 0;
    int32_t Copying = 0;
    int32_t SelectedIndex = 0; // 0: no class shown yet
    bool FormReady = false;
    bool ClassesChanged = false;

    // ---- window events and page/mode commands (frmclasses3.cpp)
    void Form_Load();
    void Form_Activate();
    // False keeps the window open (the rewrite on closing failed).
    bool Form_Unload();
    void cmdCopy_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdClassInfo_Click();
    void cmdSpells_Click();
    void cmdKnack_Click();
    void cmdOkayClassInfo_Click();
    void cmdOkaySpells_Click();
    void cmdOkayClassSkills_Click();
    // The fixed-pitch font of tables and their headings: "Lucida Console" when installed.
    static QFont TableFont();
    // Runs onClick when the user clicks an entry (the selected one too) or moves the selection
    // with the keyboard; filling or clearing through the helpers runs nothing.
    void ConnectListClick(QListWidget& list, void (frmClasses3::*onClick)());

    // ---- showing a class (binding.cpp)
    void lstMainClass_Click();
    void RecordToCatalogue(int32_t position);

    // ---- writing and removing (writing.cpp)
    void cmdWrite_Click();
    void cmdDelete_Click();
    void txtNewClass_LostFocus();
    void txtNewAbbrev_LostFocus();
    bool WriteClass(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded, bool ShowMessage);
    // WriteClass that leaves the closing on a missing CLASS.DAT to the caller and gives the
    // outcome, so that the add command can first take the unwritten class back out.
    WriteStatus WriteClassStatus(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded,
                                 bool ShowMessage);
    // The rewrite of CLASS.DAT when the window closes with ClassesChanged set; false when it
    // failed and the window must stay open.
    bool RewriteClassFile();

    // ---- class info page (classinfo.cpp)
    void lstClassTemplate_Click();

    // ---- level table (leveltable.cpp)
    void lstClass_Click();
    static QString LevelRow(int level, int32_t experience);

    // ---- spells page (spells.cpp, spelltemplate.cpp)
    static int16_t SphereValue(const std::string& InSphere, bool InMajor);
    QString GetSpherePoints() const;
    QString SchoolPoints() const;
    // Recomputes both points boxes from the lists unless Limited Study is set (after a fill).
    void RefreshPoints();
    static QString SpellRow(const IntList& table, int row);
    void cmdAddSchool_Click();
    void cmdRemoveSchool_Click();
    void cmdAddSphereMinor_Click();
    void cmdRemoveSphereMinor_Click();
    void cmdAddSphereMajor_Click();
    void cmdRemoveSphereMajor_Click();
    void chkUseMage_Click();
    void chkUsePriest_Click();
    void chkLimitedStudy_Click();
    void cmdNewSchool_Click();
    void cmdNewSphere_Click();
    void lstSpellTemplate_Click();

    // ---- class skills page (classskills.cpp)
    void cmdAddSkill_Click();
    void cmdRemoveSkill_Click();
    void cmdAddRecommended_Click();
    void cmdRemoveRecommended_Click();
    void lstClassSkillTemplate_Click();

    // ---- controls
    QStatusBar* sbarStatus = nullptr;

    // main page
    QFrame* frmMain = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdCopy = nullptr;
    QListWidget* lstMainClass = nullptr;

    // edit page
    QFrame* frmMainClass = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdClassInfo = nullptr;
    QPushButton* cmdKnack = nullptr;
    QPushButton* cmdSpells = nullptr;
    QListWidget* lstLevel = nullptr;
    QListWidget* lstClass = nullptr;
    QLabel* lblLevelHeading = nullptr;

    // class info page
    QFrame* frmClassInfo = nullptr;
    QPushButton* cmdOkayClassInfo = nullptr;
    QLineEdit* txtClassID2 = nullptr;
    QListWidget* lstAlignments = nullptr;
    QFrame* Frame2 = nullptr;
    std::array<QCheckBox*, 6> chkPrime{}; // objectName "chkPrime0".."chkPrime5"
    std::array<QLineEdit*, 6> txtMin{};   // objectName "txtMin0".."txtMin5"
    QLineEdit* txtClassType = nullptr;
    QLineEdit* txtCharPoints = nullptr;
    QLineEdit* txtHitDieType = nullptr;
    QLineEdit* txtMaxHitDie = nullptr;
    QLineEdit* txtPlusHP = nullptr;
    QLineEdit* txtThiefSP = nullptr;
    QLineEdit* txtSkillLvl = nullptr;
    QLineEdit* txtKnackNWP = nullptr;
    QLineEdit* txtNWP = nullptr;
    QLineEdit* txtNewNWP = nullptr;
    QLineEdit* txtKnackWP = nullptr;
    QLineEdit* txtKnackWPCost = nullptr;
    QLineEdit* txtWP = nullptr;
    QLineEdit* txtNewWP = nullptr;
    QLineEdit* txtWPPen = nullptr;
    QLineEdit* txtWPFam = nullptr;
    QLineEdit* txtNewAbbrev = nullptr;
    QLineEdit* txtNewClass = nullptr;
    QListWidget* lstClassTemplate = nullptr;
    QLineEdit* txtClassNumber = nullptr;
    QComboBox* cmbClassType = nullptr;

    // spells page
    QFrame* frmSpells = nullptr;
    QListWidget* lstSpell2 = nullptr;
    QLineEdit* txtSchoolPoints = nullptr;
    QLineEdit* txtSpherePoints = nullptr;
    QCheckBox* chkLimitedStudy = nullptr;
    QCheckBox* chkUsePriest = nullptr;
    QCheckBox* chkUseMage = nullptr;
    QListWidget* lstSpell1 = nullptr;
    QFrame* frmSchools = nullptr;
    QListWidget* lstSchools = nullptr;
    QListWidget* lstAvaSchools = nullptr;
    QPushButton* cmdRemoveSchool = nullptr;
    QPushButton* cmdAddSchool = nullptr;
    QPushButton* cmdNewSchool = nullptr;
    QLineEdit* txtNewSchool = nullptr;
    QComboBox* cmbSchool = nullptr;
    QPushButton* cmdOkaySpells = nullptr;
    QCheckBox* chkAllowOneMage = nullptr;
    QCheckBox* ChkAllowOnePriest = nullptr;
    QListWidget* lstSpellTemplate = nullptr;
    QFrame* frmSpheres = nullptr;
    QLineEdit* txtNewSphere = nullptr;
    QPushButton* cmdNewSphere = nullptr;
    QListWidget* lstSpheresMajor = nullptr;
    QListWidget* lstSpheresMinor = nullptr;
    QListWidget* lstAvaSpheres = nullptr;
    QPushButton* cmdAddSphereMinor = nullptr;
    QPushButton* cmdRemoveSphereMinor = nullptr;
    QPushButton* cmdRemoveSphereMajor = nullptr;
    QPushButton* cmdAddSphereMajor = nullptr;

    // class skills page
    QFrame* frmClassSkills = nullptr;
    QListWidget* lstRecommended = nullptr;
    QListWidget* lstClassSkills = nullptr;
    QListWidget* lstSkills = nullptr;
    QPushButton* cmdAddSkill = nullptr;
    QPushButton* cmdRemoveSkill = nullptr;
    QPushButton* cmdAddRecommended = nullptr;
    QPushButton* cmdRemoveRecommended = nullptr;
    QListWidget* lstClassSkillTemplate = nullptr;
    QPushButton* cmdOkayClassSkills = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each page file builds its own page into its frame and connects its handlers.
    void BuildMainPage();        // frmclasses3.cpp
    void BuildEditPage();        // frmclasses3.cpp
    void BuildClassInfoPage();   // classinfo.cpp
    void BuildSpellsPage();      // spells.cpp
    void BuildClassSkillsPage(); // classskills.cpp

    // Control factories of the page builders (frmclasses3.cpp): objectName = name.
    static QPushButton* NewButton(QWidget& page, const QString& name, const QString& caption,
                                  const QString& tip = {});
    static QLineEdit* NewTextBox(QWidget& page, const QString& name, bool enabled = true);
    static QLabel* NewLabel(QWidget& page, const QString& name, const QString& caption,
                            bool tableFont = false);
    static QListWidget* NewList(QWidget& page, const QString& name,
                                QAbstractItemView::SelectionMode mode, bool tableFont);
    // Shows `page` and hides the other pages.
    void ShowPage(QFrame* page);
    // The first catalogue entry whose Name is exactly `name`; nullptr when none is.
    const ClassRecord* FindClass(const QString& name) const;
    // The text of the list's selected entry; nullopt when none is selected.
    static std::optional<QString> SelectedText(const QListWidget& list);

    AppContext& ctx_;
    QWidget* pageArea_ = nullptr; // the one area the five frames share
    // A mouse press on a name list that has already run its click handler by changing the
    // selection; a press that changes nothing runs it from the pressed signal.
    QListWidget* pressedList_ = nullptr;
    bool pressChangedSelection_ = false;
};

} // namespace zemrod
