#include "appkit/busy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace zemrod {

namespace {

// The window's own bar: a bar of a child window (a dialog parented to this one) does not count.
QStatusBar* StatusBarOf(QWidget& window) {
    const auto bars = window.findChildren<QStatusBar*>(QStringLiteral("sbarStatus"));
    for (QStatusBar* bar : bars)
        if (bar->window() == window.window())
            return bar;
    return nullptr;
}

// Disabling a window takes the keyboard focus away from its controls; the control that had it
// gets it back when the window is idle again, so that the keyboard keeps working after a click
// or a key that started a long operation.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QWidget& window) : QObject(&window) {
        setObjectName(QStringLiteral("zemrodBusyFocus"));
    }
    QPointer<QWidget> widget;
};

FocusKeeper& KeeperOf(QWidget& window) {
    for (QObject* child : window.children())
        if (auto* keeper = dynamic_cast<FocusKeeper*>(child))
            return *keeper;
    return *new FocusKeeper(window);
}

bool Inside(const QWidget& window, const QWidget* widget) {
    return widget && (widget == &window || window.isAncestorOf(widget));
}

} // namespace

QLabel* StatusPanel(QWidget& window) {
    QStatusBar* bar = StatusBarOf(window);
    if (!bar)
        return nullptr;
    const auto panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!panels.isEmpty())
        return panels.first();
    // A widget of its own rather than showMessage(): a temporary message would vanish on the
    // next menu hover, and the busy text has to stay until ShowIdle.
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("sbarStatusPanel1"));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The bar keeps its height while the panel is empty.
    panel->setMinimumHeight(panel->fontMetrics().height() + 2 * panel->frameWidth());
    // A long text (a path, say) is cut off at the window's edge rather than widening it.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(panel, 1);
    return panel;
}

void ShowStatus(QWidget& window, const QString& text) {
    if (QLabel* panel = StatusPanel(window)) {
        panel->setText(text);
        panel->setToolTip(text);
    }
}

QString StatusPanelText(QWidget& window) {
    const QLabel* panel = StatusPanel(window);
    return panel ? panel->text() : QString();
}

void ShowBusy(QWidget& window, const QString& message) {
    if (QLabel* panel = StatusPanel(window)) {
        panel->setText(message);
        panel->setToolTip(QString());
    }
    // An operation inside another finds the window disabled already and the focus gone.
    if (window.isEnabled()) {
        QWidget* focus = QApplication::focusWidget();
        KeeperOf(window).widget = Inside(window, focus) ? focus : nullptr;
    }
    window.setEnabled(false);
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowIdle(QWidget& window) {
    if (QLabel* panel = StatusPanel(window)) {
        panel->setText(QString());
        panel->setToolTip(QString());
    }
    window.setEnabled(true);
    FocusKeeper& keeper = KeeperOf(window);
    // A control the operation gave the focus to on purpose keeps it.
    if (keeper.widget && !Inside(window, QApplication::focusWidget()) &&
        keeper.widget->isEnabled() && keeper.widget->isVisible())
        keeper.widget->setFocus(Qt::OtherFocusReason);
    keeper.widget = nullptr;
    // Override cursors stack; the idle state means none at all, whoever pushed them.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void SelectAllText(QLineEdit& box) {
    QString text = box.text();
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    qsizetype last = text.size();
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    text = text.mid(first, last - first);
    if (text != box.text())
        box.setText(text);
    box.setSelection(0, static_cast<int>(text.size()));
}

} // namespace zemrod
