// The spell template listing: choosing a class copies its spell data onto the spells page and
// its two spell tables into the working record.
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
#include <QSet>
#include <QSignalBlocker>

namespace zemrod {

namespace {

constexpr int kRows = static_cast<int>(layout::kSpellRows);
constexpr int kColumns = static_cast<int>(layout::kSpellColumns);
constexpr size_t kTableSize = layout::kSpellTable;

size_t Count(int16_t stored) {
    return stored > 0 ? static_cast<size_t>(stored) : 0;
}

// A record read from CLASS.DAT always passes; one that does not (short tables, counts beyond
// their lists) is left alone rather than half copied.
bool Loadable(const ClassRecord& t) {
    return t.SpllLvl.size() >= kTableSize && t.SpllLvl2.size() >= kTableSize &&
           Count(t.NumSchools) <= t.Schools.size() &&
           Count(t.NumSpheresMajor) <= t.SpheresMajor.size() &&
           Count(t.NumSpheresMinor) <= t.SpheresMinor.size();
}

void FillTable(QListWidget& list, const IntList& from, IntList& to) {
    ClearList(list);
    to = IntList();
    to.reserve(kTableSize);
    for (int row = 1; row <= kRows; ++row) {
        const auto first = from.begin() + (row - 1) * kColumns;
        to.insert(to.end(), first, first + kColumns);
        AppendRow(list, frmClasses3::SpellRow(from, row));
    }
}

} // namespace

void frmClasses3::lstSpellTemplate_Click() {
    const std::optional<QString> text = SelectedText(*lstSpellTemplate);
    if (!text)
        return;
    ShowBusy(*this, QStringLiteral("...Loading Spell Template for ") + TrimBlanks(*text));
    // A name that matches no class, or a record that cannot fill the page, changes nothing.
    const ClassRecord* found = FindClass(*text);
    if (!found || !Loadable(*found)) {
        ShowIdle(*this);
        return;
    }
    const ClassRecord& t = *found;

    nClass& working = ctx_.data.Working();
    FillTable(*lstSpell1, t.SpllLvl, working.SpllLvl);
    FillTable(*lstSpell2, t.SpllLvl2, working.SpllLvl2);

    SetCheckFromCode(*chkAllowOneMage, t.AllowOneMage, {});
    SetCheckFromCode(*ChkAllowOnePriest, t.AllowOnePriest, {});
    SetCheckFromCode(*chkUseMage, t.UseMage, [this] { chkUseMage_Click(); });
    const bool mage = CheckValue(*chkUseMage) == 1;
    frmSchools->setEnabled(mage);
    txtSchoolPoints->setEnabled(mage);
    SetCheckFromCode(*chkUsePriest, t.UsePriest, [this] { chkUsePriest_Click(); });
    const bool priest = CheckValue(*chkUsePriest) == 1;
    txtSpherePoints->setEnabled(priest);
    frmSpheres->setEnabled(priest);
    SetCheckFromCode(*chkLimitedStudy, t.LimitedStudy, [this] { chkLimitedStudy_Click(); });

    // Schools: the template's, and every other known school as available.
    const QStringList schools = ListNames(t.Schools, t.NumSchools);
    ClearList(*lstAvaSchools);
    FillSorted(*lstSchools, schools);
    {
        const QSet<QString> chosen(schools.begin(), schools.end());
        QStringList available;
        for (const std::string& known : ctx_.data.AllSchools) {
            QString name = FromBytes(known);
            if (!chosen.contains(name))
                available << std::move(name);
        }
        FillSorted(*lstAvaSchools, available);
    }

    // School of study: every known school and one empty entry, which sorts first.
    {
        const QSignalBlocker block(cmbSchool);
        cmbSchool->clear();
        for (const std::string& known : ctx_.data.AllSchools)
            InsertSorted(*cmbSchool, FromBytes(known));
        InsertSorted(*cmbSchool, QString());
        const QString study = FromBytes(t.SchoolOfStudy);
        int match = 0;
        for (int i = 0; i < cmbSchool->count(); ++i) {
            if (cmbSchool->itemText(i) == study) {
                match = i;
                break;
            }
        }
        cmbSchool->setCurrentIndex(match);
    }

    // Spheres: the template's major and minor ones, and every other known sphere as available.
    const QStringList major = ListNames(t.SpheresMajor, t.NumSpheresMajor);
    const QStringList minor = ListNames(t.SpheresMinor, t.NumSpheresMinor);
    ClearList(*lstAvaSpheres);
    FillSorted(*lstSpheresMajor, major);
    FillSorted(*lstSpheresMinor, minor);
    {
        QSet<QString> chosen(major.begin(), major.end());
        chosen.unite(QSet<QString>(minor.begin(), minor.end()));
        QStringList available;
        for (const std::string& known : ctx_.data.AllSpheres) {
            QString name = FromBytes(known);
            if (!chosen.contains(name))
                available << std::move(name);
        }
        FillSorted(*lstAvaSpheres, available);
    }

    RefreshPoints();

    QCoreApplication::processEvents();
    ShowIdle(*this);
}

} // namespace zemrod
