#include "editor/availablenames.h"

#include "editor/uihelpers.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace zemrod {

namespace {

// The first of `count` sorted entries that does not sort before `name`.
template <typename TextAt> int LowerBound(int count, const QString& name, TextAt at) {
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareNames(at(mid), name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

AvailableNames::AvailableNames(QListWidget& list) : list_(list) {
    QAbstractItemModel* model = list.model();
    const auto anyOther = [this] {
        if (!editing_)
            exact_ = false;
    };
    watched_ = {
        QObject::connect(
            model, &QAbstractItemModel::rowsInserted, &list,
            [this](const QModelIndex&, int first, int last) { Touched(first, last, true); }),
        QObject::connect(
            model, &QAbstractItemModel::rowsAboutToBeRemoved, &list,
            [this](const QModelIndex&, int first, int last) { Touched(first, last, false); }),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &list, anyOther),
        QObject::connect(model, &QAbstractItemModel::dataChanged, &list, anyOther),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &list, anyOther),
        QObject::connect(model, &QAbstractItemModel::modelReset, &list, anyOther),
    };
}

AvailableNames::~AvailableNames() {
    // The list may outlive this object by a little while its window is taken down.
    for (const QMetaObject::Connection& connection : watched_)
        QObject::disconnect(connection);
}

void AvailableNames::Touched(int first, int last, bool inserted) {
    if (editing_ || !exact_)
        return;
    // Beyond a few names one comparison of the whole list is as cheap.
    if (touched_.size() + (last - first + 1) > 64) {
        exact_ = false;
        return;
    }
    for (int row = first; row <= last; ++row)
        touched_.insert(list_.item(row)->text());
    // The rows are found again by a binary search, which needs them in order.
    if (inserted) {
        const bool afterPrevious = first == 0 || CompareNames(list_.item(first - 1)->text(),
                                                              list_.item(first)->text()) <= 0;
        const bool beforeNext =
            last + 1 == list_.count() ||
            CompareNames(list_.item(last)->text(), list_.item(last + 1)->text()) <= 0;
        bool inOrder = afterPrevious && beforeNext;
        for (int row = first; inOrder && row < last; ++row)
            inOrder = CompareNames(list_.item(row)->text(), list_.item(row + 1)->text()) <= 0;
        if (!inOrder)
            exact_ = false;
    }
}

std::pair<int, int> AvailableNames::RowsOf(const QString& name) const {
    const int first =
        LowerBound(list_.count(), name, [this](int row) { return list_.item(row)->text(); });
    int end = first;
    while (end < list_.count() && list_.item(end)->text() == name)
        ++end;
    return {first, end};
}

int AvailableNames::KnownCount(const QString& name) const {
    const QStringList& sorted = known_.Sorted();
    const auto [first, end] =
        std::equal_range(sorted.begin(), sorted.end(), name,
                         [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
    return static_cast<int>(end - first);
}

bool AvailableNames::Show(const std::vector<std::string>& known, const QStringList& chosen) {
    const bool knownChanged = known_.Update(known);
    // Past a few names single row edits cost more than one comparison of the whole list.
    const qsizetype most = 64 + known_.Sorted().size() / 16;
    const bool few = touched_.size() + chosen.size() + shownChosen_.size() <= most;
    editing_ = true;
    if (knownChanged || !exact_ || !few) {
        ShowSorted(list_, known_.Without(chosen));
    } else {
        const QSignalBlocker block(list_);
        // Only these names can have a number of rows other than the one they should have.
        const QSet<QString> now(chosen.begin(), chosen.end());
        QSet<QString> names = touched_;
        names.unite(now);
        names.unite(QSet<QString>(shownChosen_.begin(), shownChosen_.end()));
        for (const QString& name : names) {
            const int wanted = now.contains(name) ? 0 : KnownCount(name);
            const auto [first, end] = RowsOf(name);
            for (int row = end; row-- > first + wanted;)
                delete list_.takeItem(row);
            for (int row = end; row < first + wanted; ++row)
                list_.insertItem(row, name);
        }
        ShowAsNew(list_);
    }
    editing_ = false;
    touched_.clear();
    shownChosen_ = chosen;
    exact_ = true;
    return knownChanged;
}

} // namespace zemrod
