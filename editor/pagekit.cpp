#include "editor/pagekit.h"

#include "classfile/layout.h"
#include "editor/uihelpers.h"
#include "host/numeric_text.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zemrod {

namespace {

// The longest text a record can hold, in Windows-1252 bytes (one per character).
constexpr qsizetype kMaxText = layout::kMaxWrittenString;
// List counts are 16-bit.
constexpr qsizetype kMaxEntries = std::numeric_limits<int16_t>::max();

class PageKeyFilter : public QObject {
public:
    PageKeyFilter(QFrame& page, QPushButton& enter, QPushButton* escape,
                  std::initializer_list<QWidget*> ownEnter)
        : QObject(&page), page_(page), enter_(enter), escape_(escape), ownEnter_(ownEnter) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only keys that no control of the page took reach the page itself.
        if (watched != &page_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Escape && escape_) {
            escape_->click();
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (std::find(ownEnter_.begin(), ownEnter_.end(), focus) != ownEnter_.end())
            return true;
        auto* button = qobject_cast<QPushButton*>(focus);
        (button && page_.isAncestorOf(button) ? *button : enter_).click();
        return true;
    }

private:
    QFrame& page_;
    QPushButton& enter_;
    QPushButton* escape_;
    std::vector<QWidget*> ownEnter_;
};

// The contrast of two colours by the accessibility guidelines, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Shortened(const QString& text) {
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

} // namespace

QFont TableFont() {
    const QString lucida = QStringLiteral("Lucida Console");
    if (QFontDatabase::families().contains(lucida, Qt::CaseInsensitive)) {
        QFont font(lucida);
        font.setFixedPitch(true);
        return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QPushButton* NewButton(QWidget& parent, const QString& name, const QString& caption,
                       const QString& tip) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NewTextBox(QWidget& parent, const QString& name, bool enabled) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(name);
    box->setEnabled(enabled);
    return box;
}

QLabel* NewLabel(QWidget& parent, const QString& name, const QString& caption, bool tableFont) {
    auto* label = new QLabel(caption, &parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (tableFont)
        label->setFont(TableFont());
    return label;
}

QListWidget* NewList(QWidget& parent, const QString& name, QAbstractItemView::SelectionMode mode,
                     bool tableFont) {
    auto* list = new QListWidget(&parent);
    list->setObjectName(name);
    list->setSelectionMode(mode);
    list->setUniformItemSizes(true); // thousands of names stay quick to fill and scroll
    if (tableFont)
        list->setFont(TableFont());
    return list;
}

void KeepDisabledTextReadable(QWidget& widget) {
    // Above the guidelines' 4.5: smoothing draws thin strokes lighter than their colour.
    constexpr double kReadable = 6.0;
    constexpr int kSteps = 32;
    QPalette palette = widget.palette();
    for (const auto& [text, background] : {std::pair{QPalette::Text, QPalette::Base},
                                           std::pair{QPalette::WindowText, QPalette::Window},
                                           std::pair{QPalette::ButtonText, QPalette::Button}}) {
        const QColor behind = palette.color(QPalette::Disabled, background);
        const QColor from = palette.color(QPalette::Disabled, text);
        const QColor to = palette.color(QPalette::Active, text);
        QColor shown = from;
        for (int step = 1; step <= kSteps && Contrast(shown, behind) < kReadable; ++step) {
            const double t = static_cast<double>(step) / kSteps;
            shown = QColor::fromRgbF(
                static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
        }
        palette.setColor(QPalette::Disabled, text, shown);
    }
    widget.setPalette(palette);
}

void MakePage(QFrame& page, const QString& name) {
    page.setObjectName(name);
    page.setFrameShape(QFrame::NoFrame);
}

QVBoxLayout* Stacked(std::initializer_list<QWidget*> widgets, int spacing) {
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing);
    for (QWidget* widget : widgets)
        column->addWidget(widget);
    return column;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

QVBoxLayout* HeadedList(QLabel& heading, QListWidget& list, int spacing) {
    QVBoxLayout* column = Stacked({&heading}, spacing);
    column->addWidget(&list, 1);
    return column;
}

void PageKeys(QFrame& page, QPushButton& enter, QPushButton* escape,
              std::initializer_list<QWidget*> ownEnter) {
    page.installEventFilter(new PageKeyFilter(page, enter, escape, ownEnter));
}

void SetTabOrder(const std::vector<QWidget*>& order) {
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

int32_t ValueAt(const IntList& list, size_t index) {
    return index >= 1 && index <= list.size() ? list[index - 1] : 0;
}

void SetNumber(QLineEdit& box, int32_t value) {
    box.setText(QString::number(value));
}

std::optional<int32_t> BoxNumber(const QLineEdit& box) {
    return RoundToInt32(NumericText(box.text().toStdString()));
}

namespace {

const char* const kMarkedProperty = "zemrodNumberMarked";
const char* const kPlainTipProperty = "zemrodPlainToolTip";

// Why the text is not a plain number and what a write makes of it; nullopt for a plain number.
std::optional<QString> NumberNote(const QLineEdit& box) {
    static const QRegularExpression plain(QStringLiteral("^ *-?[0-9]+ *$"));
    const QString text = box.text();
    const std::optional<int32_t> stored = BoxNumber(box);
    if (stored && plain.match(text).hasMatch())
        return std::nullopt;
    if (!stored)
        return QStringLiteral("\"%1\" is out of range: a write is refused until the number lies "
                              "between -2147483648 and 2147483647.")
            .arg(Shortened(text));
    if (TrimBlanks(text).isEmpty())
        return QStringLiteral("The box is empty: %1 will be stored.").arg(*stored);
    return QStringLiteral("\"%1\" is not a plain number: %2 will be stored.")
        .arg(Shortened(text))
        .arg(*stored);
}

void MarkNumberBox(QLineEdit& box) {
    const std::optional<QString> note = NumberNote(box);
    // Showing a class sets every box; a plain number that stays plain restyles nothing.
    if (!note && !NumberMarked(box))
        return;
    box.setProperty(kMarkedProperty, note.has_value());
    const QString plainTip = box.property(kPlainTipProperty).toString();
    box.setToolTip(!note                ? plainTip
                   : plainTip.isEmpty() ? *note
                                        : *note + QLatin1Char('\n') + plainTip);
    box.setStyleSheet(note ? QStringLiteral("QLineEdit { border: 2px solid #c62828; }")
                           : QString());
}

} // namespace

void WatchNumberBox(QLineEdit& box) {
    box.setProperty(kPlainTipProperty, box.toolTip());
    // The marked frame is drawn by a style sheet, whose size would move the rows around it.
    box.setFixedHeight(box.sizeHint().height());
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { MarkNumberBox(box); });
}

bool NumberMarked(const QLineEdit& box) {
    return box.property(kMarkedProperty).toBool();
}

std::optional<QString> TextProblem(const QString& text, const QString& what) {
    if (const std::optional<QString> one = FirstUnstorableChar(text))
        return QStringLiteral("%1 holds the character \"%2\" (U+%3), which CLASS.DAT cannot "
                              "store.")
            .arg(what, *one,
                 QStringLiteral("%1")
                     .arg(static_cast<uint>(one->toUcs4().value(0)), 4, 16, QLatin1Char('0'))
                     .toUpper());
    if (text.size() > kMaxText)
        return QStringLiteral("%1 is %2 characters long; CLASS.DAT holds at most %3.")
            .arg(what)
            .arg(text.size())
            .arg(kMaxText);
    return std::nullopt;
}

std::optional<WriteRefusal> CheckNameList(QListWidget& list, const QString& label, QFrame& page) {
    if (list.count() > kMaxEntries)
        return WriteRefusal{QStringLiteral("The list \"%1\" holds %2 entries; a class holds at "
                                           "most %3.")
                                .arg(label)
                                .arg(list.count())
                                .arg(kMaxEntries),
                            &list, &page};
    for (int row = 0; row < list.count(); ++row) {
        const QString entry = TrimBlanks(list.item(row)->text());
        if (auto problem = TextProblem(entry, QStringLiteral("The entry \"%1\" of the list \"%2\"")
                                                  .arg(Shortened(entry), label))) {
            const QSignalBlocker block(list);
            list.clearSelection();
            list.setCurrentRow(row);
            return WriteRefusal{*problem, &list, &page};
        }
    }
    return std::nullopt;
}

StringList ListBytes(const QListWidget& list, bool selectedOnly) {
    StringList bytes;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (!selectedOnly || item->isSelected())
            bytes.push_back(ToBytes(TrimBlanks(item->text())).value_or(std::string()));
    }
    return bytes;
}

} // namespace zemrod
