#include "tests/editor/spells_world.h"

#include "editor/uihelpers.h"

#include <QFrame>
#include <QListWidget>

#include <gtest/gtest.h>

namespace zemrod::test {

frmClasses3& SpellsWorld::Open() {
    window = std::make_unique<frmClasses3>(ctx);
    window->frmMain->hide();
    window->frmSpells->show();
    window->show();
    return *window;
}

ClassRecord SpellClass(const std::string& name, int seed) {
    ClassRecord record;
    record.Name = name;
    for (int i = 0; i < 1100; ++i) {
        record.SpllLvl.push_back(seed + i % 7);
        record.SpllLvl2.push_back(seed + 100 + i % 7);
    }
    return record;
}

void LoadTemplate(frmClasses3& w, const QString& name) {
    const QStringList names = Items(w.frmSpells->lstSpellTemplate);
    const int row = static_cast<int>(names.indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    SelectFromCode(*w.frmSpells->lstSpellTemplate, row, [&w] { w.lstSpellTemplate_Click(); });
}

QStringList Items(const QListWidget* list) {
    return ItemTexts(*list);
}

void Select(QListWidget* list, const QStringList& texts) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}

} // namespace zemrod::test
