#include "app/busy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
    bar->addWidget(panel, 1);
    return panel;
}

QString StatusPanelText(QWidget& window) {
    const QLabel* panel = StatusPanel(window);
    return panel ? panel->text() : QString();
}

void ShowBusy(QWidget& window, const QString& message) {
    if (QLabel* panel = StatusPanel(window))
        panel->setText(message);
    window.setEnabled(false);
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowIdle(QWidget& window) {
    if (QLabel* panel = StatusPanel(window))
        panel->setText(QString());
    window.setEnabled(true);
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
