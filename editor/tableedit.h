// Table lists whose rows the user edits: a double-click or Enter on a row runs the edit. Enter
// is then the table's own key: a page's shortcut for it (Okay) does not see it while the table
// has the focus.
#pragma once

#include <QString>

#include <functional>

class QListWidget;

namespace zemrod {

// Makes double-click and Enter (Return or the keypad's Enter) on a row of `table` run
// edit(row); `tip` becomes the table's tooltip.
void MakeRowsEditable(QListWidget& table, const QString& tip, std::function<void(int row)> edit);

} // namespace zemrod
