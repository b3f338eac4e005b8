// The class info page (frmClassInfo): a class's general values. It shows a record, loads a class
// template, checks its boxes and stores them into a record; its boxes are declared once, in the
// field table of classinfopage.cpp.
#pragma once

#include "editor/pagekit.h"

#include <QFrame>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;

namespace zemrod {

class ClassInfoPage : public QFrame {
    Q_OBJECT

public:
    explicit ClassInfoPage(QWidget* parent);

    // Loading steps of the window: the nine alignments and the ten class identities.
    void LoadChoices();
    // Shows the record's values; the Help ID too when asked (a template load shows it, showing
    // a class leaves it to the template load). Runs no handler.
    void Show(const ClassRecord& record, bool withHelpId);
    // A class template fills the page unless it holds fewer entries than its counts say.
    static bool Loadable(const ClassRecord& record);
    // The class name and the number boxes, in the order they are stored; nullopt when all fit.
    std::optional<WriteRefusal> Check() const;
    // The abbreviation.
    std::optional<WriteRefusal> CheckAbbrev() const;
    // Every property the page edits except Name and ClassNumber; Check has passed.
    void Store(ClassRecord& record) const;
    // The name and abbreviation boxes, which the window checks against the catalogue.
    QLineEdit& NameBox() const { return *txtNewClass; }
    QLineEdit& AbbrevBox() const { return *txtNewAbbrev; }
    void SetNames(const QString& name, const QString& abbrev);
    // The boxes that trim and select their text on receiving focus.
    std::vector<QLineEdit*> SelectOnFocusBoxes() const;

    QListWidget* lstClassTemplate = nullptr;
    QComboBox* cmbClassType = nullptr;
    // The first column of values; txtClassType, txtClassID2 and txtClassNumber only show.
    QLineEdit *txtClassType = nullptr, *txtClassID2 = nullptr, *txtClassNumber = nullptr;
    QLineEdit *txtCharPoints = nullptr, *txtHitDieType = nullptr, *txtMaxHitDie = nullptr;
    QLineEdit *txtPlusHP = nullptr, *txtThiefSP = nullptr, *txtSkillLvl = nullptr;
    QLineEdit *txtKnackNWP = nullptr, *txtNWP = nullptr;
    // The second column, over the alignments.
    QLineEdit *txtNewNWP = nullptr, *txtKnackWP = nullptr, *txtKnackWPCost = nullptr;
    QLineEdit *txtWP = nullptr, *txtNewWP = nullptr, *txtWPPen = nullptr, *txtWPFam = nullptr;
    QListWidget* lstAlignments = nullptr;
    // Frame2: the ability minimums and prime requisites, Str Dex Con Int Wis Cha.
    QFrame* Frame2 = nullptr;
    std::array<QLineEdit*, 6> txtMin{};   // objectName "txtMin0".."txtMin5"
    std::array<QCheckBox*, 6> chkPrime{}; // objectName "chkPrime0".."chkPrime5"
    // Below Frame2.
    QLineEdit *txtNewClass = nullptr, *txtNewAbbrev = nullptr;
    QPushButton* cmdOkayClassInfo = nullptr;
};

// The class identity as a position of cmbClassType and back: the tenth ("Psioncist") is stored
// as -1, and so is no choice. A value with no position gives -1.
int ClassIdToPosition(int32_t classId);
int32_t PositionToClassId(int position);

} // namespace zemrod
