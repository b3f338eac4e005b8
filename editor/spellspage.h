// The spells page (frmSpells): spell use, schools and spheres with their point costs, and the
// two spell tables shown read-only. It shows a record (also for a spell template load), checks
// its lists and stores them into a record; its own buttons and check boxes have their handlers
// here.
#pragma once

#include "editor/pagekit.h"

#include <QFrame>

#include <string>

class QCheckBox;
class QComboBox;

namespace zemrod {

class SpellsPage : public QFrame {
    Q_OBJECT

public:
    explicit SpellsPage(QWidget* parent);

    // The cost of one sphere: the cheap ones 5 as major, 3 as minor; any other 10 and 5.
    static int16_t SphereValue(const std::string& InSphere, bool InMajor);
    // Row `row` (1-based) of a spell table as the lists show it.
    static QString SpellRow(const IntList& table, int row);
    QString GetSpherePoints() const;
    QString SchoolPoints() const;
    // Recomputes both points boxes from the lists unless Limited Study is set (after a fill).
    void RefreshPoints();

    // Fills the page from the record: the tables, the spell-use check boxes (a changed one runs
    // its handler), schools with every other known school available, the school of study,
    // spheres likewise, and the points.
    void Show(const ClassRecord& record, const StringList& allSchools,
              const StringList& allSpheres);
    // A spell template fills the page unless its tables are short or its counts exceed its
    // lists.
    static bool Loadable(const ClassRecord& record);
    // A name new to the catalogue becomes available (the school of study shown stays).
    void AddKnownSchool(const QString& name);
    void AddKnownSphere(const QString& name);

    // The school of study; nullopt when it fits a record.
    std::optional<WriteRefusal> CheckSchoolOfStudy() const;
    // The spheres and schools lists.
    std::optional<WriteRefusal> CheckLists() const;
    // The school of study, the spell-use flags, schools and spheres; the checks have passed.
    void Store(ClassRecord& record) const;
    std::vector<QLineEdit*> SelectOnFocusBoxes() const;

    void cmdAddSchool_Click();
    void cmdRemoveSchool_Click();
    void cmdAddSphereMinor_Click();
    void cmdRemoveSphereMinor_Click();
    void cmdAddSphereMajor_Click();
    void cmdRemoveSphereMajor_Click();
    void chkUseMage_Click();
    void chkUsePriest_Click();
    void chkLimitedStudy_Click();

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

private:
    // The frame and points box of a spell kind follow its Use check box.
    void FollowUseMage();
    void FollowUsePriest();
};

} // namespace zemrod
