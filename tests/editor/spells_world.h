// A catalogue filled in the test, the class editor window on it, and small builders for spell
// data: every location lives in the test's own temporary directory.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/dialogs.h"
#include "classfile/catalogue.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/spellspage.h"
#include "host/files.h"
#include "store/classstore.h"
#include "store/environment.h"
#include "tests/support/gui/scripteddialogs.h"
#include "tests/support/plain/tempdir.h"

#include <QStringList>

#include <memory>
#include <string>

class QListWidget;

namespace zemrod::test {

struct SpellsWorld {
    TempDir dir;
    Environment env{Locations{dir.dirText(), dir.file("wineprefix")}};
    ScriptedDialogs dialogs;
    ClassData data;
    ClassStore store{env};
    AppContext ctx{data, env, dialogs, SystemFiles(), store};
    std::unique_ptr<frmClasses3> window;

    // Opens the window on `data` as filled so far, showing the spells page.
    frmClasses3& Open();
};

// A class whose tables hold 1100 values each (value = seed + index % 7) and no spell use.
ClassRecord SpellClass(const std::string& name, int seed = 0);

// Selects the class's entry of lstSpellTemplate from code, which runs the load.
void LoadTemplate(frmClasses3& w, const QString& name);

// Texts of a list, top to bottom.
QStringList Items(const QListWidget* list);
// Selects the entries with these texts (and no others).
void Select(QListWidget* list, const QStringList& texts);

} // namespace zemrod::test
