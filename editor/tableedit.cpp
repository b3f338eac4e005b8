// The editable tables: the level table of the edit page and the two spell tables of the spells
// page. A row's values are asked for in number boxes and go into the working record, which Write
// New and Rewrite store like every other value, and into the row's text at once.
#include "editor/tableedit.h"

#include "classfile/layout.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>

#include <vector>

namespace zemrod {

namespace {

bool IsEnter(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Enter on the table edits the current row. Taking the shortcut override keeps a page's Enter
// shortcut from running first; taking the key press keeps it from reaching the page.
class RowEditKeys : public QObject {
public:
    RowEditKeys(QListWidget& table, std::function<void(int)> edit)
        : QObject(&table), table_(table), edit_(std::move(edit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &table_)
            return false;
        if (event->type() == QEvent::ShortcutOverride && IsEnter(*event)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && IsEnter(*event)) {
            if (const int row = table_.currentRow(); row >= 0)
                edit_(row);
            return true;
        }
        return false;
    }

private:
    QListWidget& table_;
    std::function<void(int)> edit_;
};

// A table kept at its full length, so that an edited value has its place (a record read from a
// damaged file may hold fewer values, which the table shows as 0).
IntList& FullLength(IntList& table, size_t size) {
    if (table.size() < size)
        table.resize(size, 0);
    return table;
}

const QString kTitle = QStringLiteral("Edit Table");

} // namespace

void MakeRowsEditable(QListWidget& table, const QString& tip, std::function<void(int row)> edit) {
    table.setToolTip(tip);
    table.installEventFilter(new RowEditKeys(table, edit));
    QObject::connect(&table, &QListWidget::itemDoubleClicked, &table,
                     [&table, edit](QListWidgetItem* item) {
                         if (item)
                             edit(table.row(item));
                     });
}

void frmClasses3::ConnectTableEdits() {
    MakeRowsEditable(*frmMainClass->lstLevel,
                     QStringLiteral("Double-click a level, or press Enter on it, to change the "
                                    "experience points it needs."),
                     [this](int row) { lstLevel_Edit(row); });
    const QString spellTip = QStringLiteral("Double-click a level, or press Enter on it, to "
                                            "change its spells of levels 1 to 11.");
    MakeRowsEditable(*frmSpells->lstSpell1, spellTip,
                     [this](int row) { lstSpell_Edit(false, row); });
    MakeRowsEditable(*frmSpells->lstSpell2, spellTip,
                     [this](int row) { lstSpell_Edit(true, row); });
}

void frmClasses3::lstLevel_Edit(int row) {
    QListWidget& list = *frmMainClass->lstLevel;
    if (frmMainClass->isHidden() || row < 0 || row >= list.count() ||
        row >= static_cast<int>(layout::kLevels))
        return;
    IntList& levels = FullLength(ctx_.data.Working().Levels, layout::kLevels);
    const int level = row + 1;
    int32_t& experience = levels[static_cast<size_t>(row)];
    const std::optional<std::vector<int32_t>> answer = ctx_.dialogs.NumbersInput(
        QStringLiteral("Experience points needed for level %1:").arg(level),
        {{QStringLiteral("Exp Points:"), experience, true, {}}}, kTitle);
    if (!answer || answer->size() != 1)
        return;
    experience = answer->front();
    list.item(row)->setText(EditPage::LevelRow(level, experience));
}

void frmClasses3::lstSpell_Edit(bool alternate, int row) {
    QListWidget& list = alternate ? *frmSpells->lstSpell2 : *frmSpells->lstSpell1;
    if (frmSpells->isHidden() || row < 0 || row >= list.count() ||
        row >= static_cast<int>(layout::kSpellRows))
        return;
    nClass& working = ctx_.data.Working();
    IntList& table =
        FullLength(alternate ? working.SpllLvl2 : working.SpllLvl, layout::kSpellTable);
    const size_t first = static_cast<size_t>(row) * layout::kSpellColumns;

    std::vector<Dialogs::NumberField> fields;
    for (size_t column = 0; column < layout::kSpellColumns; ++column) {
        Dialogs::NumberField field{
            QStringLiteral("Level %1:").arg(column + 1), table[first + column], true, {}};
        // The file keeps one value fewer of the alternate table than memory does.
        if (alternate && first + column >= layout::kSpellTable2OnFile) {
            field.editable = false;
            field.tip = QStringLiteral("CLASS.DAT has no room for this value of the alternate "
                                       "table.");
        }
        fields.push_back(field);
    }
    const std::optional<std::vector<int32_t>> answer = ctx_.dialogs.NumbersInput(
        QStringLiteral("%1 at character level %2, by spell level:")
            .arg(alternate ? QStringLiteral("Alternate spells") : QStringLiteral("Standard spells"))
            .arg(row + 1),
        fields, kTitle);
    if (!answer || answer->size() != fields.size())
        return;
    for (size_t column = 0; column < fields.size(); ++column)
        if (fields[column].editable)
            table[first + column] = (*answer)[column];
    list.item(row)->setText(SpellsPage::SpellRow(table, row + 1));
}

} // namespace zemrod
