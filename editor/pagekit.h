// What every page of the class editor builds with: control factories that set objectName, the
// table font, tab order, number boxes, and the refusal a page's check returns.
#pragma once

#include "classfile/classrecord.h"

#include <QAbstractItemView>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zemrod {

// The fixed-pitch font of tables and their headings: "Lucida Console" when installed.
QFont TableFont();

QPushButton* NewButton(QWidget& parent, const QString& name, const QString& caption,
                       const QString& tip = {});
QLineEdit* NewTextBox(QWidget& parent, const QString& name, bool enabled = true);
QLabel* NewLabel(QWidget& parent, const QString& name, const QString& caption,
                 bool tableFont = false);
QListWidget* NewList(QWidget& parent, const QString& name, QAbstractItemView::SelectionMode mode,
                     bool tableFont);
// Disabled text of the widget and its children as readable as the accessibility guidelines ask
// (contrast 4.5:1 against its background): the palette's own disabled colours, darkened toward
// the enabled ones only as far as that needs.
void KeepDisabledTextReadable(QWidget& widget);

// A page frame without a border, named `name`.
void MakePage(QFrame& page, const QString& name);

// Widgets top to bottom, `spacing` apart (-1: the style's).
QVBoxLayout* Stacked(std::initializer_list<QWidget*> widgets, int spacing);
// A column of buttons at the top of its room.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);
// A heading over a list that takes the rest of the column's height.
QVBoxLayout* HeadedList(QLabel& heading, QListWidget& list, int spacing);

// Keys that stand for a button of the page: Enter presses the page's focused button, or else
// `enter`; Escape presses `escape` when one is given. The controls in `ownEnter` keep their own
// Enter action.
void PageKeys(QFrame& page, QPushButton& enter, QPushButton* escape,
              std::initializer_list<QWidget*> ownEnter = {});

// The keyboard walks the widgets in this order.
void SetTabOrder(const std::vector<QWidget*>& order);

// Entry `index` (1-based) of a list; a record read from a damaged file may hold fewer entries
// than the pages show, and those show as 0.
int32_t ValueAt(const IntList& list, size_t index);
// Plain decimal text.
void SetNumber(QLineEdit& box, int32_t value);
// The box's numeric text as a 32-bit integer; nullopt when it lies outside that range.
std::optional<int32_t> BoxNumber(const QLineEdit& box);
// From its next change on, the box is marked while its text is not a plain number (digits,
// perhaps a minus sign, within the 32-bit range): a coloured frame, and a tooltip (before the
// box's own) saying what a write stores.
void WatchNumberBox(QLineEdit& box);
// Whether the box is marked so.
bool NumberMarked(const QLineEdit& box);

// Why a write cannot go on, and the control (on `page`) the user is sent to.
struct WriteRefusal {
    QString message;
    QWidget* control = nullptr;
    QFrame* page = nullptr;
};

// Why a text cannot be stored in a record: a character without a Windows-1252 byte, or more
// bytes than a record holds. `what` names where the text is.
std::optional<QString> TextProblem(const QString& text, const QString& what);
// A name list that a record cannot hold (too many entries, or an entry TextProblem refuses);
// the offending entry becomes the list's current one. `label` names the list.
std::optional<WriteRefusal> CheckNameList(QListWidget& list, const QString& label, QFrame& page);
// A new list of every item's trimmed bytes (only the selected ones when asked), in list order.
StringList ListBytes(const QListWidget& list, bool selectedOnly);

} // namespace zemrod
