// The spells page (frmSpells): spell use, schools and spheres with their point costs, and the
// two spell tables shown read-only. It shows a record (also for a spell template load), checks
// its lists and stores them into a record; its own buttons and check boxes have their handlers
// here.
#pragma once

#include "editor/availablenames.h"
#include "editor/pagekit.h"

#include <QFrame>

#include <memory>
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
    // Loading: every school and sphere the catalogue knows is available.
    void LoadKnownNames(const StringList& schools, const StringList& spheres);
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

    // What the spell-use check boxes do when clicked (and when set from code to a new state).
    void chkUseMage_Click();
    void chkUsePriest_Click();
    void chkLimitedStudy_Click();

    // The tables, and the template list.
    QListWidget *lstSpell1 = nullptr, *lstSpell2 = nullptr, *lstSpellTemplate = nullptr;
    // Spell use and the points.
    QCheckBox *chkAllowOneMage = nullptr, *ChkAllowOnePriest = nullptr;
    QCheckBox *chkUseMage = nullptr, *chkUsePriest = nullptr, *chkLimitedStudy = nullptr;
    QLineEdit *txtSchoolPoints = nullptr, *txtSpherePoints = nullptr;
    // The school controls, all inside frmSchools.
    QFrame* frmSchools = nullptr;
    QListWidget *lstSchools = nullptr, *lstAvaSchools = nullptr;
    QPushButton *cmdAddSchool = nullptr, *cmdRemoveSchool = nullptr, *cmdNewSchool = nullptr;
    QLineEdit* txtNewSchool = nullptr;
    QComboBox* cmbSchool = nullptr;
    // The sphere controls, all inside frmSpheres.
    QFrame* frmSpheres = nullptr;
    QListWidget *lstSpheresMajor = nullptr, *lstSpheresMinor = nullptr, *lstAvaSpheres = nullptr;
    QPushButton *cmdAddSphereMajor = nullptr, *cmdRemoveSphereMajor = nullptr;
    QPushButton *cmdAddSphereMinor = nullptr, *cmdRemoveSphereMinor = nullptr;
    QPushButton* cmdNewSphere = nullptr;
    QLineEdit* txtNewSphere = nullptr;
    QPushButton* cmdOkaySpells = nullptr;

private:
    // The new sphere points after one sphere has moved.
    using SphereCost = double (*)(double points, const std::string& sphere);

    // The frame and points box of a spell kind follow its Use check box.
    void FollowUseMage();
    void FollowUsePriest();
    // Each points box of a spell kind in use, enabled and computed from its lists.
    void ShowPoints();
    // Moves the selected names, recomputing the points unless Limited Study is set.
    void MoveSchools(QListWidget& from, QListWidget& to);
    void MoveSpheres(QListWidget& from, QListWidget& to, SphereCost cost);
    // The school of study's choices: every known school and one empty entry, which sorts
    // first. Filled again only when the known schools changed or a name was added to the box.
    void ShowSchoolOfStudy(const std::string& school);

    std::unique_ptr<AvailableNames> availableSchools_, availableSpheres_;
    QStringList schoolChoices_; // what cmbSchool holds while choicesShown_
    bool choicesShown_ = false;
};

} // namespace zemrod
