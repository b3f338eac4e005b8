// Writing a copied class as a new class or an edited class back in place, removing a class, the
// uniqueness checks of the new name and abbreviation, and the writes of CLASS.DAT they lead to.
#include "appkit/busy.h"
#include "appkit/windowfeedback.h"
#include "classfile/layout.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"
#include "store/classstore.h"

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

QString Changes(int n) {
    return n == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(n);
}

// "; the file as it was is kept in <backup>." after a write that made a backup, else ".".
QString BackupNote(const std::string& backup) {
    return backup.empty() ? QStringLiteral(".")
                          : QStringLiteral("; the file as it was is kept in %1.")
                                .arg(QString::fromStdString(backup));
}

// What another program did to CLASS.DAT and the choice: write anyway or leave the file alone.
QString WriteAnywayQuestion(const DiskChange& change, frmClasses3::Overwrite what) {
    // The backup is named once, in the account of the change.
    const QString kept =
        change.backupPath.empty()
            ? QString()
            : QStringLiteral(" (what the other program wrote stays in that backup)");
    // A blank line sets the choice apart from the account.
    QString text = QString::fromStdString(DescribeChange(change)) + QStringLiteral("\r\r");
    if (what == frmClasses3::Overwrite::NewClass)
        return text + QStringLiteral("Press OK to write the new class anyway%1, or Cancel to "
                                     "leave the file alone: the class is not added and stays on "
                                     "the pages, to be written later.")
                          .arg(kept);
    if (what == frmClasses3::Overwrite::Imported)
        return text + QStringLiteral("Press OK to import the classes anyway%1, or Cancel to "
                                     "leave the file alone: nothing is imported.")
                          .arg(kept);
    if (change.removed)
        return text + QStringLiteral("Press OK to write the classes of the editor anyway, which "
                                     "makes CLASS.DAT anew, or Cancel to leave the file alone.");
    return text + QStringLiteral("Press OK to write the classes of the editor over it anyway%1, "
                                 "or Cancel to leave the file alone.")
                      .arg(kept);
}

} // namespace

QString frmClasses3::ChangesWaiting() const {
    QStringList parts;
    for (const QString& name : removalsWaiting_)
        parts << QStringLiteral("the removal of ") + name;
    if (editsWaiting_ > 0)
        parts << (editsWaiting_ == 1 ? QStringLiteral("1 edit")
                                     : QStringLiteral("%1 edits").arg(editsWaiting_));
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

void frmClasses3::ShowKept(const QString& what) {
    const int waiting = editsWaiting_ + static_cast<int>(removalsWaiting_.size());
    ShowStatus(*this, QStringLiteral("%1 kept in the editor; CLASS.DAT is rewritten when the "
                                     "class editor closes (%2 waiting).")
                          .arg(what, Changes(waiting)));
}

std::optional<WriteRefusal> frmClasses3::CheckPages() const {
    // In the order the values are stored.
    if (auto refusal = frmClassInfo->Check())
        return refusal;
    if (auto refusal = frmSpells->CheckSchoolOfStudy())
        return refusal;
    if (auto refusal = frmClassInfo->CheckAbbrev())
        return refusal;
    if (auto refusal = frmClassSkills->Check())
        return refusal;
    return frmSpells->CheckLists();
}

void frmClasses3::Refuse(const WriteRefusal& refusal) {
    // A box inside a frame that is off (Use Mage or Use Priest unchecked) cannot take the
    // focus; the message says how to reach it.
    QString text = refusal.message;
    QWidget* control = refusal.control;
    if (!control->isEnabledTo(this)) {
        if (frmSpells->frmSchools->isAncestorOf(control))
            text += QStringLiteral("\rCheck \"Use Mage Spells\" on the spells page to change it.");
        else if (frmSpells->frmSpheres->isAncestorOf(control))
            text +=
                QStringLiteral("\rCheck \"Use Priest Spells\" on the spells page to change it.");
    }
    ctx_.dialogs.Message(text);
    ShowPage(refusal.page);
    control->setFocus();
}

void frmClasses3::cmdWrite_Click() {
    ClassData& data = ctx_.data;
    const bool editing = Editing != 0;

    if (editing) {
        if (const std::optional<QString> stale =
                StaleSelection(*frmMain->lstMainClass, data.Classes, EditIndex)) {
            ctx_.dialogs.Message(*stale);
            return;
        }
    }

    // What the file cannot hold is refused before the question, so that the user is never
    // asked to confirm a write that is then refused.
    if (const std::optional<WriteRefusal> refusal = CheckPages()) {
        Refuse(*refusal);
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

    const QString newName = TrimBlanks(frmClassInfo->NameBox().text());
    const QString question = frmMainClass->cmdWrite->text() != QStringLiteral("&Rewrite")
                                 ? QStringLiteral("Are you sure you would like to add \r") + newName
                                 : QStringLiteral("Are you sure you would like to\rRewrite ") +
                                       FromBytes(data.Working().Name);
    if (!ctx_.dialogs.Question(question, kWriteTitle)) {
        setWindowTitle(kCaption);
        return;
    }

    if (newName.isEmpty() || (Copying && Taken(data.Classes, newName, &ClassRecord::Name))) {
        Refuse({kNameTaken, &frmClassInfo->NameBox(), frmClassInfo});
        return;
    }
    data.Working().Name = ToBytes(newName).value_or(std::string());

    const QString newAbbrev = TrimBlanks(frmClassInfo->AbbrevBox().text());
    if (newAbbrev.isEmpty() ||
        (Copying && Taken(data.Classes, newAbbrev, &ClassRecord::ClassAbrev))) {
        Refuse({kAbbrevTaken, &frmClassInfo->AbbrevBox(), frmClassInfo});
        return;
    }

    ShowBusy(*this, QStringLiteral("...Adding/Editing character class"));
    nClass& working = data.Working();
    frmClassInfo->Store(working);
    working.ClassNumber = classNumber;
    frmSpells->Store(working);
    frmClassSkills->Store(working);

    QString written;
    if (editing) {
        const QString oldName = FromBytes(data.Classes[static_cast<size_t>(EditIndex) - 1].Name);
        MarkClassesChanged();
        RecordToCatalogue(EditIndex);
        ++editsWaiting_;
        // A renamed class is listed by its new name at once, still selected. The write went on
        // only with the selection naming the class edited.
        const QList<QListWidgetItem*> selected = frmMain->lstMainClass->selectedItems();
        if (newName != oldName && !selected.isEmpty()) {
            const int row = Relist(frmMain->lstMainClass->row(selected.first()), newName);
            for (QListWidget* list : NameLists())
                SelectFromCode(*list, row, nullptr);
        }
    } else {
        data.Classes.push_back(data.Working());
        const auto count = static_cast<int16_t>(data.Classes.size());
        // The changes waiting, which a rewrite of the whole file for the add writes as well.
        const QString waiting = removalsWaiting_.isEmpty() ? QString() : ChangesWaiting();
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
            written = newName + QStringLiteral(" added to ") +
                      QString::fromStdString(ctx_.store.ClassFile());
            if (!waiting.isEmpty()) {
                written +=
                    QStringLiteral(", written anew with the changes that were waiting: ") + waiting;
                ClassesChanged = false;
                editsWaiting_ = 0;
                removalsWaiting_.clear();
            }
            written += BackupNote(ctx_.store.LastWrite().backupPath);
            // The new class is listed at its sorted place and shown, selected, as stored.
            const int row = Relist(-1, newName);
            SelectFromCode(*frmMain->lstMainClass, row, [this] { lstMainClass_Click(); });
        }
    }

    ShowIdle(*this);
    ShowPage(frmMain);
    setWindowTitle(kCaption);
    if (editing)
        ShowKept(newName);
    else
        ShowStatus(*this, written);
}

void frmClasses3::cmdDelete_Click() {
    QListWidget& lstMainClass = *frmMain->lstMainClass;
    const QList<QListWidgetItem*> selected = lstMainClass.selectedItems();
    if (selected.isEmpty())
        return;
    const int row = lstMainClass.row(selected.first());
    std::vector<ClassRecord>& classes = ctx_.data.Classes;

    if (const std::optional<QString> stale = StaleSelection(lstMainClass, classes, SelectedIndex)) {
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
    for (QListWidget* list : NameLists()) {
        const QSignalBlocker block(list);
        if (row < list->count())
            delete list->takeItem(row);
    }
    {
        // Removing the selected row would select its neighbour; nothing is selected now.
        const QSignalBlocker block(&lstMainClass);
        lstMainClass.clearSelection();
        lstMainClass.setCurrentItem(nullptr);
    }

    const QString name = FromBytes(classes[position].Name);
    MarkClassesChanged();
    classes.erase(classes.begin() + static_cast<std::ptrdiff_t>(position));
    removalsWaiting_ << name;
    ShowKept(QStringLiteral("Removal of ") + name);
}

void frmClasses3::MarkClassesChanged() {
    // Until now the catalogue held nothing unwritten: it is what was last loaded or written.
    if (!ClassesChanged)
        saved_ = ctx_.data.Classes;
    ClassesChanged = true;
}

void frmClasses3::txtNewClass_LostFocus() {
    CheckUnique(frmClassInfo->NameBox(), &ClassRecord::Name, kNameTaken);
}

void frmClasses3::txtNewAbbrev_LostFocus() {
    CheckUnique(frmClassInfo->AbbrevBox(), &ClassRecord::ClassAbrev, kAbbrevTaken);
}

void frmClasses3::CheckUnique(QLineEdit& box, std::string ClassRecord::*field,
                              const QString& taken) {
    const QString text = TrimBlanks(box.text());
    if (text.isEmpty() || !Copying)
        return;
    if (Taken(ctx_.data.Classes, text, field)) {
        ctx_.dialogs.Message(taken);
        box.setFocus();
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
    // After a removal the file holds a class the catalogue no longer has, so the new class goes
    // in with the whole catalogue, which writes the changes waiting as well.
    const auto write = [&] {
        return removalsWaiting_.isEmpty()
                   ? ctx_.store.Append(data, WhichOne, *data.WorkingClass, TotalClasses, EndNeeded,
                                       ctx_.files, feedback, &data.ClassFilePath)
                   : ctx_.store.Rebuild(data, ctx_.files, feedback, &data.ClassFilePath);
    };
    const WriteStatus status =
        AskToWriteAnyway(write(), Overwrite::NewClass, QStringLiteral("Writing ") + name, write);
    ShowIdle(*this);
    if (status == WriteStatus::Written && ClassesChanged) {
        // Closing without saving goes back to what the file holds now.
        if (ctx_.store.LastWrite().wroteCatalogue) {
            ClassesChanged = false; // the edits and removals went into the file too
            editsWaiting_ = 0;
            removalsWaiting_.clear();
            saved_.clear();
        } else {
            saved_.push_back(data.Classes[static_cast<size_t>(WhichOne) - 1]);
        }
    }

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
    const QString busy = QStringLiteral("Please wait, rewriting CLASS.DAT file");
    ShowBusy(*this, busy);
    WindowFeedback feedback(*this, ctx_.dialogs);
    ClassData& data = ctx_.data;
    const auto rebuild = [&] {
        return ctx_.store.Rebuild(data, ctx_.files, feedback, &data.ClassFilePath);
    };
    const WriteStatus status = AskToWriteAnyway(rebuild(), Overwrite::Catalogue, busy, rebuild);
    // Once the directory and the records have passed, the working record is the last class
    // written, whether or not the disk then took the file.
    const bool reached = status != WriteStatus::NoSetupDirectory && status != WriteStatus::Refused;
    if (reached && !data.Classes.empty()) {
        data.WorkingClass = std::make_unique<nClass>();
        data.WorkingClass->SetClass(data.Classes, static_cast<int32_t>(data.Classes.size()));
    }
    ShowIdle(*this);
    if (status == WriteStatus::Written) {
        emit ClassFileRewritten(
            QStringLiteral("%1 rewritten with %2 (%3)")
                .arg(QString::fromStdString(ctx_.store.ClassFile()),
                     data.Classes.size() == 1
                         ? QStringLiteral("1 class")
                         : QStringLiteral("%1 classes").arg(data.Classes.size()),
                     Changes(editsWaiting_ + static_cast<int>(removalsWaiting_.size()))) +
            BackupNote(ctx_.store.LastWrite().backupPath));
        saved_.clear();
        return true;
    }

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
    if (!ctx_.dialogs.Question(text))
        return false;
    // Dropped here, or they would stay in the shared catalogue and reach the file with the next
    // save.
    data.Classes = std::move(saved_);
    saved_.clear();
    ClassesChanged = false;
    return true;
}

WriteStatus frmClasses3::AskToWriteAnyway(WriteStatus status, Overwrite what,
                                          const QString& busyText,
                                          const std::function<WriteStatus()>& write) {
    while (status == WriteStatus::ChangedOnDisk) {
        ShowIdle(*this);
        if (!ctx_.dialogs.Question(WriteAnywayQuestion(ctx_.store.LastChange(), what)))
            return status;
        ctx_.store.AcceptChange();
        ShowBusy(*this, busyText);
        status = write();
    }
    return status;
}

bool frmClasses3::AllowReload() {
    if (!ClassesChanged)
        return true;
    if (!ctx_.dialogs.Question(
            QStringLiteral("The class editor holds edits or removals of classes that are not "
                           "written to CLASS.DAT yet; they are written when it closes. Reloading "
                           "drops them.\rPress OK to reload and drop them, or Cancel to keep "
                           "them.")))
        return false;
    // The catalogue is about to be replaced; closing must not write anything of the old one.
    ClassesChanged = false;
    editsWaiting_ = 0;
    removalsWaiting_.clear();
    saved_.clear();
    return true;
}

} // namespace zemrod
