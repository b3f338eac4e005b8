// The class-name lists of the edit, class info, spells and class skills pages: choosing a class
// there loads its level table, general values, spell data or skills onto the page (and its
// tables into the working record). Also the names new to the catalogue typed on the spells page.
#include "appkit/busy.h"
#include "classfile/layout.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>

namespace zemrod {

namespace {

constexpr int kMaxNameBytes = static_cast<int>(layout::kMaxWrittenString);

// The first `count` entries of a table, as the working record keeps it.
void CopyTable(const IntList& from, size_t count, IntList& to) {
    to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace

void frmClasses3::lstClass_Click() {
    const std::optional<QString> name = SelectedText(*frmMainClass->lstClass);
    if (!name)
        return;
    // A renamed class keeps its old name in the lists until the window reopens, and a damaged
    // record may hold fewer than 100 levels: the table and the class being written then keep
    // what they have.
    const ClassRecord* source = FindClass(*name);
    if (!source || !EditPage::Loadable(*source))
        return;
    IntList& levels = ctx_.data.Working().Levels;
    CopyTable(source->Levels, layout::kLevels, levels);
    frmMainClass->ShowLevels(levels);
    QCoreApplication::processEvents();
}

void frmClasses3::WhileBusy(const QString& text, const std::function<void()>& work) {
    ShowBusy(*this, text);
    work();
    ShowIdle(*this);
}

void frmClasses3::lstClassTemplate_Click() {
    const std::optional<QString> name = SelectedText(*frmClassInfo->lstClassTemplate);
    if (!name)
        return;
    WhileBusy(QStringLiteral("...Loading Class Template ") + TrimBlanks(*name), [&] {
        // A renamed class keeps its old name in the lists until the window reopens, and a
        // damaged record may hold fewer entries than its counts say: the page then stays as
        // it was.
        if (const ClassRecord* found = FindClass(*name); found && ClassInfoPage::Loadable(*found))
            frmClassInfo->Show(*found, true);
        QCoreApplication::processEvents();
    });
}

void frmClasses3::lstSpellTemplate_Click() {
    const std::optional<QString> name = SelectedText(*frmSpells->lstSpellTemplate);
    if (!name)
        return;
    WhileBusy(QStringLiteral("...Loading Spell Template for ") + TrimBlanks(*name), [&] {
        // A name that matches no class, or a record that cannot fill the page, changes nothing.
        const ClassRecord* found = FindClass(*name);
        if (!found || !SpellsPage::Loadable(*found))
            return;
        nClass& working = ctx_.data.Working();
        CopyTable(found->SpllLvl, layout::kSpellTable, working.SpllLvl);
        CopyTable(found->SpllLvl2, layout::kSpellTable, working.SpllLvl2);
        frmSpells->Show(*found, ctx_.data.AllSchools, ctx_.data.AllSpheres);
        spellsShownFrom_ = found;
        QCoreApplication::processEvents();
    });
}

void frmClasses3::lstClassSkillTemplate_Click() {
    const std::optional<QString> name = SelectedText(*frmClassSkills->lstClassSkillTemplate);
    if (!name)
        return;
    // A renamed class keeps its old name in the lists until the window reopens, and a damaged
    // record may count more skills than it holds: the page then stays as it was.
    if (const ClassRecord* found = FindClass(*name); found && ClassSkillsPage::Loadable(*found))
        frmClassSkills->Show(*found);
}

namespace {

// The checks every new school or sphere name passes before it joins its name list: empty and
// known names are ignored silently; a name the file cannot hold is refused with a message.
// Returns the bytes to append, or nullopt when nothing is to be added.
std::optional<std::string> NewName(const QLineEdit& box, const StringList& known,
                                   const QString& what, Dialogs& dialogs) {
    const QString name = TrimBlanks(box.text());
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<std::string> bytes = ToBytes(name);
    if (!bytes) {
        const QString bad = FirstUnstorableChar(name).value_or(QString());
        dialogs.Message(QStringLiteral("The %1 name \"%2\" holds a character that CLASS.DAT "
                                       "cannot store (\"%3\"). Use Windows-1252 characters only.")
                            .arg(what, name, bad));
        return std::nullopt;
    }
    for (const std::string& existing : known) {
        if (existing == *bytes)
            return std::nullopt;
    }
    if (bytes->size() > static_cast<size_t>(kMaxNameBytes)) {
        dialogs.Message(QStringLiteral("A %1 name can be at most %2 characters long; this one "
                                       "has %3.")
                            .arg(what)
                            .arg(kMaxNameBytes)
                            .arg(bytes->size()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void frmClasses3::AddNewName(QLineEdit& box, StringList& known, const QString& what,
                             void (SpellsPage::*show)(const QString&)) {
    const std::optional<std::string> bytes = NewName(box, known, what, ctx_.dialogs);
    if (!bytes)
        return;
    known.push_back(*bytes);
    (frmSpells->*show)(FromBytes(*bytes));
    box.clear();
}

} // namespace zemrod
