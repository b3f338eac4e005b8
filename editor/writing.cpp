// Writing a copied class as a new class or an edited class back in place, removing a class, the
// uniqueness checks of the new name and abbreviation, and the writes of CLASS.DAT they lead to.
#include "appkit/busy.h"
#include "appkit/windowfeedback.h"
#include "classfile/layout.h"
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"
#include "host/numeric_text.h"
#include "store/classstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <vector>

namespace zemrod {

namespace {

// The catalogue positions of the host's own classes, which are never removed.
constexpr int32_t kOriginalClasses = 21;
// The longest text a record can hold, in Windows-1252 bytes (one per character).
constexpr qsizetype kMaxText = layout::kMaxWrittenString;
// List counts and the header's object count are 16-bit.
constexpr qsizetype kMaxEntries = std::numeric_limits<int16_t>::max();

const QString kCaption = QStringLiteral("Class Edit");
const QString kWriteTitle = QStringLiteral("Add Class");
const QString kRemoveTitle = QStringLiteral("Remove Class");
const QString kNameTaken = QStringLiteral("Must be unique Class Name");
const QString kAbbrevTaken = QStringLiteral("Must be unique Class Abbrev");

// Whether some class already has `text` as its trimmed name (or abbreviation).
bool Taken(const std::vector<ClassRecord>& classes, const QString& text,
           std::string ClassRecord::*field) {
    for (const ClassRecord& record : classes)
        if (TrimBlanks(FromBytes(record.*field)) == text)
            return true;
    return false;
}

// The main list's selected name must still be the name of the entry a command would change:
// after a rename the lists keep the old name, and SelectedIndex still points at the class shown
// before. nullopt when the selection names that entry.
std::optional<QString> StaleSelection(const QListWidget& list,
                                      const std::vector<ClassRecord>& classes, int32_t position) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    const QString name = selected.isEmpty() ? QString() : selected.first()->text();
    if (position >= 1 && static_cast<size_t>(position) <= classes.size() && !selected.isEmpty() &&
        FromBytes(classes[static_cast<size_t>(position) - 1].Name) == name)
        return std::nullopt;
    return QStringLiteral("\"%1\" no longer names a class of the catalogue: it was renamed or "
                          "removed after the editor was opened. Nothing was changed.\r"
                          "Close and reopen the class editor to list the classes by their "
                          "current names.")
        .arg(name);
}

QString Shortened(const QString& text) {
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

// Why a text cannot be stored in a record: a character without a Windows-1252 byte, or more
// than kMaxText bytes. `what` names where the text is.
std::optional<QString> TextProblem(const QString& text, const QString& what) {
    if (const std::optional<QString> one = FirstUnstorableChar(text))
        return QStringLiteral("%1 holds the character \"%2\" (U+%3), which CLASS.DAT cannot "
                              "store.")
            .arg(what, *one,
                 QStringLiteral("%1")
                     .arg(static_cast<uint>(one->toUcs4().value(0)), 4, 16, QLatin1Char('0'))
                     .toUpper());
    if (text.size() > kMaxText)
        return QStringLiteral("%1 is %2 characters long; CLASS.DAT holds at most %3.")
            .arg(what)
            .arg(text.size())
            .arg(kMaxText);
    return std::nullopt;
}

// The control a refused write points the user to, and the page it is on.
struct Refusal {
    QString message;
    QWidget* control = nullptr;
    QFrame* page = nullptr;
};

struct NumberBox {
    QLineEdit* box;
    QString label;
};

// The number boxes in the order they are stored.
std::vector<NumberBox> NumberBoxes(const frmClasses3& w) {
    return {{w.txtClassType, QStringLiteral("st/thac0 Tables")},
            {w.txtMin[0], QStringLiteral("Str minimum")},
            {w.txtMin[1], QStringLiteral("Dex minimum")},
            {w.txtMin[2], QStringLiteral("Con minimum")},
            {w.txtMin[3], QStringLiteral("Int minimum")},
            {w.txtMin[4], QStringLiteral("Wis minimum")},
            {w.txtMin[5], QStringLiteral("Cha minimum")},
            {w.txtCharPoints, QStringLiteral("Char. Points")},
            {w.txtHitDieType, QStringLiteral("Hit Die Type")},
            {w.txtMaxHitDie, QStringLiteral("Max Hit Die")},
            {w.txtPlusHP, QStringLiteral("+Plus HP")},
            {w.txtThiefSP, QStringLiteral("Thief Skll Pts")},
            {w.txtSkillLvl, QStringLiteral("+Skll Pts Lvl")},
            {w.txtKnackNWP, QStringLiteral("Knack NWP")},
            {w.txtNWP, QStringLiteral("NWP")},
            {w.txtNewNWP, QStringLiteral("New NWP")},
            {w.txtKnackWP, QStringLiteral("Knack WP")},
            {w.txtKnackWPCost, QStringLiteral("Knack WP Cost")},
            {w.txtWP, QStringLiteral("WP")},
            {w.txtNewWP, QStringLiteral("New WP")},
            {w.txtWPPen, QStringLiteral("WP Penalty")},
            {w.txtWPFam, QStringLiteral("Fam Penalty")}};
}

struct NameList {
    QListWidget* list;
    QString label;
    QFrame* page;
};

std::vector<NameList> NameLists(const frmClasses3& w) {
    return {{w.lstClassSkills, QStringLiteral("Class Skills"), w.frmClassSkills},
            {w.lstRecommended, QStringLiteral("Recommended Skills"), w.frmClassSkills},
            {w.lstSpheresMajor, QStringLiteral("Spheres Major"), w.frmSpells},
            {w.lstSchools, QStringLiteral("Schools"), w.frmSpells},
            {w.lstSpheresMinor, QStringLiteral("Spheres Minor"), w.frmSpells}};
}

std::optional<int32_t> BoxNumber(const QLineEdit& box) {
    return RoundToInt32(NumericText(box.text().toStdString()));
}

// Everything a write would store that the file cannot hold, checked before anything is stored.
std::optional<Refusal> CheckControls(const frmClasses3& w) {
    const QString newName = TrimBlanks(w.txtNewClass->text());
    if (auto problem = TextProblem(newName, QStringLiteral("The class name in \"New Class\"")))
        return Refusal{*problem, w.txtNewClass, w.frmClassInfo};

    for (const NumberBox& number : NumberBoxes(w))
        if (!BoxNumber(*number.box))
            return Refusal{QStringLiteral("The number in \"%1\" is out of range: it must lie "
                                          "between -2147483648 and 2147483647.")
                               .arg(number.label),
                           number.box, w.frmClassInfo};

    if (auto problem = TextProblem(TrimBlanks(w.cmbSchool->currentText()),
                                   QStringLiteral("The school of study on the spells page")))
        return Refusal{*problem, w.cmbSchool, w.frmSpells};
    if (auto problem = TextProblem(TrimBlanks(w.txtNewAbbrev->text()),
                                   QStringLiteral("The abbreviation in \"New Abbrev\"")))
        return Refusal{*problem, w.txtNewAbbrev, w.frmClassInfo};

    for (const NameList& names : NameLists(w)) {
        QListWidget& list = *names.list;
        if (list.count() > kMaxEntries)
            return Refusal{QStringLiteral("The list \"%1\" holds %2 entries; a class holds at "
                                          "most %3.")
                               .arg(names.label)
                               .arg(list.count())
                               .arg(kMaxEntries),
                           &list, names.page};
        for (int row = 0; row < list.count(); ++row) {
            const QString entry = TrimBlanks(list.item(row)->text());
            if (auto problem =
                    TextProblem(entry, QStringLiteral("The entry \"%1\" of the list \"%2\"")
                                           .arg(Shortened(entry), names.label))) {
                const QSignalBlocker block(list);
                list.clearSelection();
                list.setCurrentRow(row);
                return Refusal{*problem, &list, names.page};
            }
        }
    }
    return std::nullopt;
}

// A new list of every item's trimmed bytes (only the selected ones when asked), in list order.
StringList ListBytes(const QListWidget& list, bool selectedOnly) {
    StringList bytes;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (!selectedOnly || item->isSelected())
            bytes.push_back(ToBytes(TrimBlanks(item->text())).value_or(std::string()));
    }
    return bytes;
}

// Both lists are sorted by the one ordering rule; merged, the stored skills stay sorted too.
StringList ClassSkillsWithRecommended(const QListWidget& skills, const QListWidget& recommended) {
    QStringList merged = ItemTexts(skills);
    for (const QString& name : ItemTexts(recommended)) {
        if (merged.contains(name))
            continue;
        const auto at = std::upper_bound(
            merged.begin(), merged.end(), name,
            [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
        merged.insert(at, name);
    }
    StringList bytes;
    for (const QString& name : merged)
        bytes.push_back(ToBytes(TrimBlanks(name)).value_or(std::string()));
    return bytes;
}

int16_t Count(const StringList& list) {
    return static_cast<int16_t>(list.size());
}

// Every property the pages edit, from the controls; CheckControls has passed, so every number
// and text fits.
void StoreControls(const frmClasses3& w, nClass& r, int32_t classNumber) {
    const auto number = [](const QLineEdit* box) {
        return BoxNumber(*box).value_or(0);
    };

    r.ClassType = number(w.txtClassType);
    {
        // The tenth identity is stored as -1, and so is no choice at all.
        const int position = w.cmbClassType->currentIndex();
        r.ClassID = position == 9 ? -1 : position;
    }
    r.MinAttributes.clear();
    for (const QLineEdit* box : w.txtMin)
        r.MinAttributes.push_back(number(box));
    r.Primes.clear();
    for (const QCheckBox* box : w.chkPrime)
        r.Primes.push_back(CheckValue(*box));
    r.CharacterPoints = number(w.txtCharPoints);
    r.HitDie = number(w.txtHitDieType);
    r.MaxHitDie = number(w.txtMaxHitDie);
    r.PlusHP = number(w.txtPlusHP);
    r.ThiefSkillPoints = number(w.txtThiefSP);
    r.ThiefLevelAdvancePoints = number(w.txtSkillLvl);
    r.PONonWeaponProf = number(w.txtKnackNWP);
    r.NonWeaponProf = number(w.txtNWP);
    r.NonWeaponProfLevel = number(w.txtNewNWP);
    r.POWeaponProf = number(w.txtKnackWP);
    r.WeaponProfCost = number(w.txtKnackWPCost);
    r.WeaponProf = number(w.txtWP);
    r.WeaponProfLevel = number(w.txtNewWP);
    r.WeaponProfNeg = number(w.txtWPPen);
    r.WeaponFamNeg = number(w.txtWPFam);
    r.ClassNumber = classNumber;
    r.SchoolOfStudy = ToBytes(TrimBlanks(w.cmbSchool->currentText())).value_or(std::string());
    r.ClassAbrev = ToBytes(TrimBlanks(w.txtNewAbbrev->text())).value_or(std::string());
    r.UsePriest = CheckValue(*w.chkUsePriest);
    r.UseMage = CheckValue(*w.chkUseMage);
    r.AllowOneMage = CheckValue(*w.chkAllowOneMage);
    r.AllowOnePriest = CheckValue(*w.ChkAllowOnePriest);
    r.LimitedStudy = CheckValue(*w.chkLimitedStudy);

    // The class skills page shows a recommended skill in the recommended list only, but the
    // class's files list it among its skills too; storing the page's class skills alone would
    // drop those skills from a class on every edit.
    r.Skills = ClassSkillsWithRecommended(*w.lstClassSkills, *w.lstRecommended);
    r.ClassSkills = Count(r.Skills);
    r.Alignments = ListBytes(*w.lstAlignments, true);
    r.AllowedAlignments = Count(r.Alignments);
    r.RecSkills = ListBytes(*w.lstRecommended, false);
    r.ClassRecommended = Count(r.RecSkills);
    r.SpheresMajor = ListBytes(*w.lstSpheresMajor, false);
    r.NumSpheresMajor = Count(r.SpheresMajor);
    r.Schools = ListBytes(*w.lstSchools, false);
    r.NumSchools = Count(r.Schools);
    r.SpheresMinor = ListBytes(*w.lstSpheresMinor, false);
    r.NumSpheresMinor = Count(r.SpheresMinor);
}

} // namespace

void frmClasses3::cmdWrite_Click() {
    ClassData& data = ctx_.data;
    const bool editing = Editing != 0;

    if (editing) {
        if (const std::optional<QString> stale =
                StaleSelection(*lstMainClass, data.Classes, EditIndex)) {
            ctx_.dialogs.Message(*stale);
            return;
        }
    }

    const QString newName = TrimBlanks(txtNewClass->text());
    const QString question = cmdWrite->text() != QStringLiteral("&Rewrite")
                                 ? QStringLiteral("Are you sure you would like to add \r") + newName
                                 : QStringLiteral("Are you sure you would like to\rRewrite ") +
                                       FromBytes(data.Working().Name);
    if (!ctx_.dialogs.Question(question, kWriteTitle)) {
        setWindowTitle(kCaption);
        return;
    }

    const auto refuse = [this](const QString& message, QWidget* control, QFrame* page) {
        // A box inside a frame that is off (Use Mage or Use Priest unchecked) cannot take the
        // focus; the message says how to reach it.
        QString text = message;
        if (!control->isEnabledTo(this)) {
            if (frmSchools->isAncestorOf(control))
                text +=
                    QStringLiteral("\rCheck \"Use Mage Spells\" on the spells page to change it.");
            else if (frmSpheres->isAncestorOf(control))
                text += QStringLiteral(
                    "\rCheck \"Use Priest Spells\" on the spells page to change it.");
        }
        ctx_.dialogs.Message(text);
        ShowPage(page);
        control->setFocus();
    };

    if (newName.isEmpty() || (Copying && Taken(data.Classes, newName, &ClassRecord::Name))) {
        refuse(kNameTaken, txtNewClass, frmClassInfo);
        return;
    }
    if (const std::optional<Refusal> refusal = CheckControls(*this)) {
        refuse(refusal->message, refusal->control, refusal->page);
        return;
    }
    // An edited class keeps its number; a new one takes the next free one.
    int32_t classNumber = 0;
    if (editing) {
        classNumber = data.Classes[static_cast<size_t>(EditIndex) - 1].ClassNumber;
    } else {
        if (static_cast<qsizetype>(data.Classes.size()) >= kMaxEntries) {
            ctx_.dialogs.Message(
                QStringLiteral("CLASS.DAT holds at most %1 classes; no class can be added.")
                    .arg(kMaxEntries));
            return;
        }
        if (data.HighestClassNumber == std::numeric_limits<int32_t>::max()) {
            ctx_.dialogs.Message(QStringLiteral("No Help ID is left for a new class: the highest "
                                                "one, %1, is already in use.")
                                     .arg(data.HighestClassNumber));
            return;
        }
        classNumber = data.HighestClassNumber + 1;
    }

    data.Working().Name = ToBytes(newName).value_or(std::string());

    const QString newAbbrev = TrimBlanks(txtNewAbbrev->text());
    if (newAbbrev.isEmpty() ||
        (Copying && Taken(data.Classes, newAbbrev, &ClassRecord::ClassAbrev))) {
        refuse(kAbbrevTaken, txtNewAbbrev, frmClassInfo);
        return;
    }

    ShowBusy(*this, QStringLiteral("...Adding/Editing character class"));
    StoreControls(*this, data.Working(), classNumber);

    if (editing) {
        RecordToCatalogue(EditIndex);
        ClassesChanged = true;
    } else {
        data.Classes.push_back(data.Working());
        const auto count = static_cast<int16_t>(data.Classes.size());
        const WriteStatus status = WriteClassStatus(count, count, true, true);
        if (status != WriteStatus::Written) {
            // A class that is not in the file is not kept in the catalogue either, where it
            // would look saved and reach the file only by chance with a later rewrite.
            data.Classes.pop_back();
            ShowIdle(*this);
            if (status == WriteStatus::ClassFileMissing) {
                close();
                return;
            }
            // The file was left as it was and the window can still write: the user may correct
            // the problem the message named and write again.
            if (status != WriteStatus::NoSetupDirectory)
                return;
        } else {
            data.HighestClassNumber = classNumber;
        }
    }

    ShowIdle(*this);
    ShowPage(frmMain);
    setWindowTitle(kCaption);
}

void frmClasses3::cmdDelete_Click() {
    const QList<QListWidgetItem*> selected = lstMainClass->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = lstMainClass->row(selected.first());
    std::vector<ClassRecord>& classes = ctx_.data.Classes;

    if (const std::optional<QString> stale =
            StaleSelection(*lstMainClass, classes, SelectedIndex)) {
        ctx_.dialogs.Message(*stale, kRemoveTitle);
        return;
    }
    if (SelectedIndex <= kOriginalClasses) {
        ctx_.dialogs.Message(QStringLiteral("Can't remove any of the original classes"),
                             kRemoveTitle);
        return;
    }
    const auto position = static_cast<size_t>(SelectedIndex) - 1;
    if (!ctx_.dialogs.Question(QStringLiteral("Are you sure you would like to remove ") +
                                   FromBytes(classes[position].Name),
                               kRemoveTitle))
        return;

    // The five lists are parallel, so one row is the same class in each.
    for (QListWidget* list :
         {lstMainClass, lstClass, lstSpellTemplate, lstClassTemplate, lstClassSkillTemplate}) {
        const QSignalBlocker block(list);
        if (row < list->count())
            delete list->takeItem(row);
    }
    {
        // Removing the selected row would select its neighbour; nothing is selected now.
        const QSignalBlocker block(lstMainClass);
        lstMainClass->clearSelection();
        lstMainClass->setCurrentItem(nullptr);
    }

    classes.erase(classes.begin() + static_cast<std::ptrdiff_t>(position));
    ClassesChanged = true;
}

void frmClasses3::txtNewClass_LostFocus() {
    const QString text = TrimBlanks(txtNewClass->text());
    if (text.isEmpty() || !Copying)
        return;
    if (Taken(ctx_.data.Classes, text, &ClassRecord::Name)) {
        ctx_.dialogs.Message(kNameTaken);
        txtNewClass->setFocus();
    }
}

void frmClasses3::txtNewAbbrev_LostFocus() {
    const QString text = TrimBlanks(txtNewAbbrev->text());
    if (text.isEmpty() || !Copying)
        return;
    if (Taken(ctx_.data.Classes, text, &ClassRecord::ClassAbrev)) {
        ctx_.dialogs.Message(kAbbrevTaken);
        txtNewAbbrev->setFocus();
    }
}

WriteStatus frmClasses3::WriteClassStatus(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded,
                                          bool ShowMessage) {
    ClassData& data = ctx_.data;
    const QString name = WhichOne >= 1 && static_cast<size_t>(WhichOne) <= data.Classes.size()
                             ? FromBytes(data.Classes[static_cast<size_t>(WhichOne) - 1].Name)
                             : QString();
    ShowBusy(*this, QStringLiteral("Writing ") + name);
    FormReady = true;

    // The class written is a fresh copy of its catalogue entry, kept as the working record
    // whatever the outcome.
    data.WorkingClass = std::make_unique<nClass>();
    data.WorkingClass->SetClass(data.Classes, WhichOne);

    WindowFeedback feedback(*this, ctx_.dialogs);
    const WriteStatus status =
        ctx_.store.Append(data, WhichOne, *data.WorkingClass, TotalClasses, EndNeeded, ctx_.files,
                          feedback, &data.ClassFilePath);
    ShowIdle(*this);

    if (status == WriteStatus::NoSetupDirectory)
        FormReady = false;
    if (status == WriteStatus::Written && ShowMessage)
        ctx_.dialogs.Message(QStringLiteral("Write Completed"));
    return status;
}

bool frmClasses3::WriteClass(int32_t WhichOne, int16_t TotalClasses, bool EndNeeded,
                             bool ShowMessage) {
    const WriteStatus status = WriteClassStatus(WhichOne, TotalClasses, EndNeeded, ShowMessage);
    if (status == WriteStatus::ClassFileMissing)
        close();
    return status == WriteStatus::Written;
}

bool frmClasses3::RewriteClassFile() {
    if (!ClassesChanged)
        return true;
    ShowBusy(*this, QStringLiteral("Please wait, rewriting CLASS.DAT file"));
    WindowFeedback feedback(*this, ctx_.dialogs);
    ClassData& data = ctx_.data;
    const WriteStatus status = ctx_.store.Rebuild(data, ctx_.files, feedback, &data.ClassFilePath);
    // Once the directory and the records have passed, the working record is the last class
    // written, whether or not the disk then took the file.
    const bool reached = status != WriteStatus::NoSetupDirectory && status != WriteStatus::Refused;
    if (reached && !data.Classes.empty()) {
        data.WorkingClass = std::make_unique<nClass>();
        data.WorkingClass->SetClass(data.Classes, static_cast<int32_t>(data.Classes.size()));
    }
    ShowIdle(*this);
    if (status == WriteStatus::Written)
        return true;

    // The window stays open on purpose now, so activating it must not try to close it again.
    FormReady = true;
    QString text;
    if (status == WriteStatus::NoSetupDirectory)
        text = QStringLiteral("%1 could not be rewritten: its directory does not exist.\r")
                   .arg(QString::fromStdString(ctx_.data.ClassFilePath));
    text += QStringLiteral("The changes to the classes are not saved. Press Cancel to keep the "
                           "class editor open, correct the problem and close it again, or OK to "
                           "close it anyway without saving them.");
    // Cancel is the safe answer; OK is the only way out when the location cannot be mended.
    return ctx_.dialogs.Question(text);
}

} // namespace zemrod
