// Platform behaviours the editor relies on, made explicit: one ordering rule for every sorted
// list, selection from code that runs the list's click handler, check boxes set from code that
// run their click handler once and only on a real change, and the Windows-1252 text boundary.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace zemrod {

// Letter case ignored; ties broken by the exact Windows-1252 bytes. <0, 0, >0.
int CompareNames(const QString& a, const QString& b);

// Inserts at the sorted place (after equal entries); returns the row.
int InsertSorted(QListWidget& list, const QString& text);
int InsertSorted(QComboBox& combo, const QString& text);
// `items` in the order repeated InsertSorted would give them (equal names keep their order).
QStringList SortedNames(QStringList items);
// Replaces the list's items with `items` in sorted order (the same order repeated InsertSorted
// would give), without running any handler.
void FillSorted(QListWidget& list, const QStringList& items);
// Makes the list hold exactly `sorted` (already in sorted order), shown as new (ShowAsNew), no
// handler run. Only the rows that differ change, so that showing a long list again with a few
// names changed costs little.
void ShowSorted(QListWidget& list, const QStringList& sorted);
// A list as it shows once filled anew: no row selected or current, no shift-click range begun,
// the first row at the top; no handler runs.
void ShowAsNew(QListWidget& list);
// Removes every item without running any handler.
void ClearList(QListWidget& list);
// Appends in order (unsorted lists) without running any handler.
void AppendRow(QListWidget& list, const QString& text);

// Makes `row` the selected and current row (single-selection list), then runs onClick once,
// as a click would.
void SelectFromCode(QListWidget& list, int row, const std::function<void()>& onClick);

// Check box state as the record stores it: 0 unchecked, 1 checked, 2 grayed.
int CheckValue(const QCheckBox& box);
// Sets the state; runs onClick once, only when the state really changes. A value outside 0..2
// shows as checked. A grayed box turns checked and two-state at the user's first click.
void SetCheckFromCode(QCheckBox& box, int value, const std::function<void()>& onClick);

// File bytes (Windows-1252) to display text and back; nullopt when a character has no byte.
QString FromBytes(const std::string& bytes);
std::optional<std::string> ToBytes(const QString& text);

// The text without leading and trailing blanks (the space character only, as the file's names
// are trimmed by the same rule).
QString TrimBlanks(const QString& text);

// Entries 1 to `count` of a record's name list as display texts; fewer when the list is shorter
// than its count says (a damaged record), none for a count of zero or less.
QStringList ListNames(const std::vector<std::string>& list, int count);

// Items of a list as texts, top to bottom.
QStringList ItemTexts(const QListWidget& list);
// Whether an item of the list has exactly this text.
bool Contains(const QListWidget& list, const QString& text);
bool AnySelected(const QListWidget& list);
// Moves the selected entries of `from` to their sorted places in `to` (or drops them when `to`
// is null), without running any handler. The walk takes the count once, stays in place after a
// move (the next entry moves up) and only steps over entries it leaves behind; onMoved (when
// given) runs after each move with the entry's text.
void MoveSelected(QListWidget& from, QListWidget* to,
                  const std::function<void(const QString&)>& onMoved = {});

// The first character of the text that has no Windows-1252 byte; nullopt when every one has.
std::optional<QString> FirstUnstorableChar(const QString& text);

// Where a list draws the first character of a row: its frame plus the item's text margin. A
// heading indented by as much puts its columns over the rows' columns.
int TextIndent(const QListWidget& list);
// The width that shows `sample` in the list's font on one row beside the vertical scroll bar.
int ListWidthFor(const QListWidget& list, const QString& sample);

} // namespace zemrod
