// Showing the class selected in the main list on every page, and copying the working record
// back over a catalogue entry.
#include "appkit/busy.h"
#include "classfile/layout.h"
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace zemrod {

namespace {

constexpr int kLevelRows = static_cast<int>(layout::kLevels);
constexpr int kSpellRows = static_cast<int>(layout::kSpellRows);
constexpr int kSpellTableSize = static_cast<int>(layout::kSpellTable);
constexpr int kAlignmentCount = static_cast<int>(layout::kAlignments);

// Entry `index` (1-based) of a list; a record read from a damaged file may hold fewer entries
// than the pages show, and those show as 0.
int32_t ValueAt(const IntList& list, size_t index) {
    return index >= 1 && index <= list.size() ? list[index - 1] : 0;
}

void AddSorted(QListWidget& list, const QStringList& names) {
    for (const QString& name : names)
        InsertSorted(list, name);
}

void SetNumber(QLineEdit& box, int32_t value) {
    box.setText(QString::number(value));
}

} // namespace

void frmClasses3::lstMainClass_Click() {
    auto& data = ctx_.data;

    cmdSpells->setEnabled(true);
    cmdKnack->setEnabled(true);
    cmdClassInfo->setEnabled(true);
    cmdWrite->setEnabled(true);

    const int row = lstMainClass->currentRow();
    const QString listed = row >= 0 ? lstMainClass->item(row)->text() : QString();
    ShowBusy(*this, QStringLiteral("...Loading Class ") + TrimBlanks(listed));

    const std::optional<std::string> name = ToBytes(listed);
    txtNewClass->clear();
    txtNewAbbrev->clear();

    bool found = false;
    if (name) {
        for (size_t i = 0; i < data.Classes.size(); ++i) {
            if (data.Classes[i].Name == *name) {
                SelectedIndex = static_cast<int32_t>(i + 1);
                found = true;
                break;
            }
        }
    }
    // A name left behind by a rename, when no class shown before is still in the catalogue
    // (none shown yet, or it was the last one and has been removed): there is no class to
    // show, and the pages keep what they hold.
    if (!found && (SelectedIndex < 1 || static_cast<size_t>(SelectedIndex) > data.Classes.size())) {
        ShowIdle(*this);
        return;
    }

    data.WorkingClass = std::make_unique<nClass>();
    data.WorkingClass->SetClass(data.Classes, SelectedIndex);

    SelectFromCode(*lstClass, row, [this] { lstClass_Click(); });
    SelectFromCode(*lstClassSkillTemplate, row, [this] { lstClassSkillTemplate_Click(); });
    SelectFromCode(*lstSpellTemplate, row, [this] { lstSpellTemplate_Click(); });
    SelectFromCode(*lstClassTemplate, row, [this] { lstClassTemplate_Click(); });

    // The mirrored handlers may replace the working record's tables, never the record itself.
    const nClass& shown = data.Working();

    // Class info page.
    SetNumber(*txtClassType, shown.ClassType);
    {
        const int position = shown.ClassID == -1 ? 9 : shown.ClassID;
        cmbClassType->setCurrentIndex(position >= 0 && position < cmbClassType->count() ? position
                                                                                        : -1);
    }
    SetNumber(*txtClassID2, shown.ClassID2);
    for (size_t i = 0; i < txtMin.size(); ++i) {
        SetNumber(*txtMin[i], ValueAt(shown.MinAttributes, i + 1));
        SetCheckFromCode(*chkPrime[i], ValueAt(shown.Primes, i + 1), nullptr);
    }
    SetNumber(*txtCharPoints, shown.CharacterPoints);
    SetNumber(*txtHitDieType, shown.HitDie);
    SetNumber(*txtMaxHitDie, shown.MaxHitDie);
    SetNumber(*txtPlusHP, shown.PlusHP);
    SetNumber(*txtThiefSP, shown.ThiefSkillPoints);
    SetNumber(*txtSkillLvl, shown.ThiefLevelAdvancePoints);
    SetNumber(*txtKnackNWP, shown.PONonWeaponProf);
    SetNumber(*txtNWP, shown.NonWeaponProf);
    SetNumber(*txtNewNWP, shown.NonWeaponProfLevel);
    SetNumber(*txtKnackWP, shown.POWeaponProf);
    SetNumber(*txtKnackWPCost, shown.WeaponProfCost);
    SetNumber(*txtWP, shown.WeaponProf);
    SetNumber(*txtNewWP, shown.WeaponProfLevel);
    SetNumber(*txtWPPen, shown.WeaponProfNeg);
    SetNumber(*txtWPFam, shown.WeaponFamNeg);

    // Level table.
    ClearList(*lstLevel);
    for (int level = 1; level <= kLevelRows; ++level)
        AppendRow(*lstLevel, LevelRow(level, ValueAt(shown.Levels, static_cast<size_t>(level))));

    // Spell tables, from full-length copies so that a short table still shows 100 rows.
    const auto fillSpells = [](QListWidget& list, const IntList& values) {
        IntList table(kSpellTableSize, 0);
        std::copy_n(values.begin(), std::min(values.size(), table.size()), table.begin());
        ClearList(list);
        for (int r = 1; r <= kSpellRows; ++r)
            AppendRow(list, SpellRow(table, r));
    };
    fillSpells(*lstSpell1, shown.SpllLvl);
    fillSpells(*lstSpell2, shown.SpllLvl2);

    // Spell-use check boxes; a changed box runs its own handler, whose list changes the steps
    // below replace.
    SetCheckFromCode(*chkAllowOneMage, shown.AllowOneMage, nullptr);
    SetCheckFromCode(*ChkAllowOnePriest, shown.AllowOnePriest, nullptr);
    SetCheckFromCode(*chkUseMage, shown.UseMage, [this] { chkUseMage_Click(); });
    {
        const bool on = CheckValue(*chkUseMage) == 1;
        frmSchools->setEnabled(on);
        txtSchoolPoints->setEnabled(on);
    }
    SetCheckFromCode(*chkUsePriest, shown.UsePriest, [this] { chkUsePriest_Click(); });
    {
        const bool on = CheckValue(*chkUsePriest) == 1;
        txtSpherePoints->setEnabled(on);
        frmSpheres->setEnabled(on);
    }
    SetCheckFromCode(*chkLimitedStudy, shown.LimitedStudy, [this] { chkLimitedStudy_Click(); });

    // Skills: a recommended skill is not listed again among the class skills.
    ClearList(*lstRecommended);
    AddSorted(*lstRecommended, ListNames(shown.RecSkills, shown.ClassRecommended));
    ClearList(*lstClassSkills);
    for (const QString& skill : ListNames(shown.Skills, shown.ClassSkills))
        if (!Contains(*lstRecommended, skill))
            InsertSorted(*lstClassSkills, skill);

    // Schools.
    ClearList(*lstAvaSchools);
    ClearList(*lstSchools);
    AddSorted(*lstSchools, ListNames(shown.Schools, shown.NumSchools));
    for (const std::string& school : data.AllSchools) {
        const QString text = FromBytes(school);
        if (!Contains(*lstSchools, text))
            InsertSorted(*lstAvaSchools, text);
    }

    // School of study: the known schools and one empty entry, which sorts first.
    {
        const QSignalBlocker block(cmbSchool);
        cmbSchool->clear();
        for (const std::string& school : data.AllSchools)
            InsertSorted(*cmbSchool, FromBytes(school));
        InsertSorted(*cmbSchool, QString());
        const int match = cmbSchool->findText(FromBytes(shown.SchoolOfStudy),
                                              Qt::MatchExactly | Qt::MatchCaseSensitive);
        cmbSchool->setCurrentIndex(match >= 0 ? match : 0);
    }

    // Spheres.
    ClearList(*lstAvaSpheres);
    ClearList(*lstSpheresMajor);
    ClearList(*lstSpheresMinor);
    AddSorted(*lstSpheresMajor, ListNames(shown.SpheresMajor, shown.NumSpheresMajor));
    AddSorted(*lstSpheresMinor, ListNames(shown.SpheresMinor, shown.NumSpheresMinor));

    // Alignments: none selected and the last one current, then the class's own.
    {
        const QSignalBlocker block(lstAlignments);
        const int count = std::min(lstAlignments->count(), kAlignmentCount);
        for (int i = 0; i < count; ++i) {
            lstAlignments->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            lstAlignments->item(i)->setSelected(false);
        }
        for (const QString& alignment : ListNames(shown.Alignments, shown.AllowedAlignments))
            for (int i = 0; i < count; ++i)
                if (lstAlignments->item(i)->text() == alignment)
                    lstAlignments->item(i)->setSelected(true);
    }

    for (const std::string& sphere : data.AllSpheres) {
        const QString text = FromBytes(sphere);
        if (!Contains(*lstSpheresMajor, text) && !Contains(*lstSpheresMinor, text))
            InsertSorted(*lstAvaSpheres, text);
    }

    // Points; with Limited Study checked the boxes keep what the check box handlers left.
    RefreshPoints();

    QCoreApplication::processEvents();
    ShowIdle(*this);
}

void frmClasses3::RecordToCatalogue(int32_t position) {
    auto& classes = ctx_.data.Classes;
    if (position < 1 || static_cast<size_t>(position) > classes.size())
        return;
    // A value copy: the entry gets lists of its own, so later changes to the working record
    // never reach the catalogue.
    classes[static_cast<size_t>(position) - 1] =
        static_cast<const ClassRecord&>(ctx_.data.Working());
}

} // namespace zemrod
