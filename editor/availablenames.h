// An available-names list of the spells page (schools or spheres): every name the catalogue
// knows less the ones the shown class has chosen, in sorted order. Showing the next class changes
// only the rows of the names chosen then or now, so that a catalogue of thousands of names shows
// a class as fast as a small one. Rows others insert or remove meanwhile (the arrows, the spell
// use check boxes, a new name) are followed by name through the list's model; any other change,
// or a row out of order, makes the next show compare the whole list.
#pragma once

#include "editor/knownnames.h"

#include <QMetaObject>
#include <QSet>
#include <QStringList>

#include <string>
#include <vector>

class QListWidget;

namespace zemrod {

class AvailableNames {
public:
    explicit AvailableNames(QListWidget& list);
    ~AvailableNames();
    AvailableNames(const AvailableNames&) = delete;
    AvailableNames& operator=(const AvailableNames&) = delete;

    // Shows every name of `known` that is not in `chosen` (exact texts), shown as new
    // (ShowAsNew), no handler run. True when `known` differs from the list of the last call.
    bool Show(const std::vector<std::string>& known, const QStringList& chosen);
    // The known names of the last Show, sorted.
    const QStringList& Known() const { return known_.Sorted(); }

private:
    // Notes the names of rows others insert or remove.
    void Touched(int first, int last, bool inserted);
    // Rows [first, end) of the list whose text is `name`; the list is in sorted order.
    std::pair<int, int> RowsOf(const QString& name) const;
    // How many times the known names hold `name`.
    int KnownCount(const QString& name) const;

    QListWidget& list_;
    KnownNames known_;
    QStringList shownChosen_;
    // The list is sorted and holds known less shownChosen_, except for rows named in touched_.
    bool exact_ = false;
    QSet<QString> touched_;
    bool editing_ = false; // our own changes are not somebody else's
    std::vector<QMetaObject::Connection> watched_;
};

} // namespace zemrod
