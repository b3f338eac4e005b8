// (stub)
#include "app/busy.h"

#include <QWidget>

namespace zemrod {
void ShowBusy(QWidget&, const QString&) {}
void ShowIdle(QWidget&) {}
void SelectAllText(QLineEdit&) {}
QString StatusPanelText(QWidget&) { return {}; }
} // namespace zemrod
