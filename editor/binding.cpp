// Showing the class selected in the main list on every page, and copying the working record
// back over a catalogue entry.
#include "appkit/busy.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"

#include <QCoreApplication>
#include <QListWidget>

namespace zemrod {

void frmClasses3::lstMainClass_Click() {
    auto& data = ctx_.data;
    QListWidget& list = *frmMain->lstMainClass;

    frmMainClass->EnableClassButtons();

    const int row = list.currentRow();
    const QString listed = row >= 0 ? list.item(row)->text() : QString();
    ShowBusy(*this, QStringLiteral("...Loading Class ") + TrimBlanks(listed));

    const std::optional<std::string> name = ToBytes(listed);
    frmClassInfo->SetNames({}, {});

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

    // The mirrored selections run the template loads, in this order; the page fills below
    // then show the working record over what they put there.
    SelectFromCode(*frmMainClass->lstClass, row, [this] { lstClass_Click(); });
    SelectFromCode(*frmClassSkills->lstClassSkillTemplate, row,
                   [this] { lstClassSkillTemplate_Click(); });
    spellsShownFrom_ = nullptr;
    SelectFromCode(*frmSpells->lstSpellTemplate, row, [this] { lstSpellTemplate_Click(); });
    SelectFromCode(*frmClassInfo->lstClassTemplate, row, [this] { lstClassTemplate_Click(); });

    // The mirrored handlers may replace the working record's tables, never the record itself.
    const nClass& shown = data.Working();
    frmClassInfo->Show(shown, false);
    frmMainClass->ShowLevels(shown.Levels);
    // Its check boxes run their handlers first; the other pages' fills run none. When the
    // template load showed this very entry the page holds it already (its boxes are as the
    // record has them, so a second fill would run no handler): only the points are refreshed,
    // which spares thousands of list items in a catalogue of many names.
    if (spellsShownFrom_ == &data.Classes[static_cast<size_t>(SelectedIndex) - 1])
        frmSpells->RefreshPoints();
    else
        frmSpells->Show(shown, data.AllSchools, data.AllSpheres);
    spellsShownFrom_ = nullptr;
    frmClassSkills->Show(shown);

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
