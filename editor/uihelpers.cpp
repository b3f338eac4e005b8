#include "editor/uihelpers.h"

#include "classfile/cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace zemrod {

namespace {

std::string BytesForOrder(const QString& text) {
    // A text that has no 1252 form cannot come from the file; order it by its UTF-8 bytes.
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), utf8.size()))
        .value_or(utf8.toStdString());
}

int UpperBound(int count, const QString& text, const std::function<QString(int)>& at) {
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareNames(at(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

int CompareNames(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded;
    const std::string ba = BytesForOrder(a);
    const std::string bb = BytesForOrder(b);
    const auto ua = std::basic_string_view<unsigned char>(
        reinterpret_cast<const unsigned char*>(ba.data()), ba.size());
    const auto ub = std::basic_string_view<unsigned char>(
        reinterpret_cast<const unsigned char*>(bb.data()), bb.size());
    return ua.compare(ub);
}

int InsertSorted(QListWidget& list, const QString& text) {
    const int row = UpperBound(list.count(), text, [&](int i) { return list.item(i)->text(); });
    const QSignalBlocker block(list);
    list.insertItem(row, text);
    return row;
}

int InsertSorted(QComboBox& combo, const QString& text) {
    const int row = UpperBound(combo.count(), text, [&](int i) { return combo.itemText(i); });
    const QSignalBlocker block(combo);
    combo.insertItem(row, text);
    return row;
}

QStringList SortedNames(QStringList items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
    return items;
}

void FillSorted(QListWidget& list, const QStringList& items) {
    const QStringList sorted = SortedNames(items);
    const QSignalBlocker block(list);
    list.clear();
    list.addItems(sorted);
}

void ShowSorted(QListWidget& list, const QStringList& sorted) {
    const QSignalBlocker block(list);
    // The edits a merge of the two sorted lists makes; rows are those of the list as edited so
    // far. Any order of the old rows still ends with exactly `sorted`, only with more edits.
    struct Edit {
        int row;
        qsizetype insert; // the entry of `sorted` to insert, or -1 to remove the row
    };
    const QStringList have = ItemTexts(list);
    std::vector<Edit> edits;
    qsizetype i = 0, j = 0;
    int row = 0;
    // Beyond this many edits one fresh fill is cheaper than the rows' single inserts.
    const size_t most = 64 + static_cast<size_t>(sorted.size() / 8);
    while ((i < have.size() || j < sorted.size()) && edits.size() <= most) {
        if (i < have.size() && j < sorted.size() && have[i] == sorted[j]) {
            ++i, ++j, ++row;
        } else if (j == sorted.size() ||
                   (i < have.size() && CompareNames(have[i], sorted[j]) < 0)) {
            edits.push_back({row, -1});
            ++i;
        } else {
            edits.push_back({row, j});
            ++j, ++row;
        }
    }
    if (edits.size() > most) {
        list.clear();
        list.addItems(sorted);
    } else {
        for (const Edit& edit : edits) {
            if (edit.insert < 0)
                delete list.takeItem(edit.row);
            else
                list.insertItem(edit.row, sorted[edit.insert]);
        }
    }
    ShowAsNew(list);
}

void ShowAsNew(QListWidget& list) {
    const QSignalBlocker block(list);
    list.clearSelection();
    // The view's own call: it also forgets the row a shift-click range would start from.
    list.QAbstractItemView::setCurrentIndex(QModelIndex());
    list.scrollToTop();
}

void ClearList(QListWidget& list) {
    const QSignalBlocker block(list);
    list.clear();
}

void AppendRow(QListWidget& list, const QString& text) {
    const QSignalBlocker block(list);
    list.addItem(text);
}

void SelectFromCode(QListWidget& list, int row, const std::function<void()>& onClick) {
    {
        const QSignalBlocker block(list);
        list.setCurrentRow(row);
    }
    if (onClick)
        onClick();
}

int CheckValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return 2;
    }
}

void SetCheckFromCode(QCheckBox& box, int value, const std::function<void()>& onClick) {
    const int shown = (value == 0 || value == 2) ? value : 1;
    if (shown == CheckValue(box))
        return;
    {
        const QSignalBlocker block(box);
        // Only a grayed state makes the box three-state.
        box.setTristate(shown == 2);
        box.setCheckState(shown == 0   ? Qt::Unchecked
                          : shown == 1 ? Qt::Checked
                                       : Qt::PartiallyChecked);
    }
    // The user's first click leaves grayed for checked and makes the box two-state, so that
    // no click of the user's ever produces the grayed value.
    if (shown == 2)
        QObject::connect(
            &box, &QCheckBox::clicked, &box, [&box] { box.setTristate(false); },
            Qt::SingleShotConnection);
    if (onClick)
        onClick();
}

QString FromBytes(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::optional<std::string> ToBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), utf8.size()));
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QStringList ListNames(const std::vector<std::string>& list, int count) {
    QStringList names;
    const size_t n = std::min(list.size(), static_cast<size_t>(std::max(count, 0)));
    names.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
        names << FromBytes(list[i]);
    return names;
}

QStringList ItemTexts(const QListWidget& list) {
    QStringList texts;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

bool Contains(const QListWidget& list, const QString& text) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text() == text)
            return true;
    return false;
}

bool AnySelected(const QListWidget& list) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            return true;
    return false;
}

void MoveSelected(QListWidget& from, QListWidget* to,
                  const std::function<void(const QString&)>& onMoved) {
    if (!AnySelected(from))
        return;
    const int count = from.count();
    int at = 0;
    for (int walked = 0; walked < count; ++walked) {
        QListWidgetItem* item = from.item(at);
        if (!item->isSelected()) {
            ++at;
            continue;
        }
        const QString name = item->text();
        if (to)
            InsertSorted(*to, name);
        {
            const QSignalBlocker block(from);
            delete from.takeItem(at);
        }
        if (onMoved)
            onMoved(name);
    }
}

std::optional<QString> FirstUnstorableChar(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!ToBytes(one))
            return one;
    }
    return std::nullopt;
}

int TextIndent(const QListWidget& list) {
    return list.frameWidth() +
           list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
}

int ListWidthFor(const QListWidget& list, const QString& sample) {
    return QFontMetrics(list.font()).horizontalAdvance(sample) + 2 * TextIndent(list) +
           list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

} // namespace zemrod
