// The busy indicator and the focus helper every window shares. ShowBusy/ShowIdle address the
// window's QStatusBar named "sbarStatus" and its first text panel; they do not nest.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace zemrod {

// Panel text, window disabled, application wait cursor.
void ShowBusy(QWidget& window, const QString& message);
// Panel empty, window enabled, no override cursor at all.
void ShowIdle(QWidget& window);
// Trims the box's outer blanks and selects all of its text.
void SelectAllText(QLineEdit& box);

// The first text panel of the window's sbarStatus (created on first use); nullptr without one.
QLabel* StatusPanel(QWidget& window);
// Shows `text` in that panel until something else is shown there, and in its tooltip, which
// shows the whole of a text that the panel cuts off.
void ShowStatus(QWidget& window, const QString& text);
// That panel's text; "" without one.
QString StatusPanelText(QWidget& window);

} // namespace zemrod
