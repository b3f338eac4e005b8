#include "appkit/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QWidget>

namespace zemrod {

namespace {

// Two lines are joined by a carriage return; a message box breaks lines only at '\n'.
QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int ShowBox(const QString& text, const QString& title, QMessageBox::StandardButtons buttons) {
    // Owned by the active window to stay above it; as a window of its own it still takes input
    // while that window is busy (disabled).
    QMessageBox box(QMessageBox::NoIcon, title, DisplayText(text), buttons,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // A short text would make a box too narrow for its own title next to the window buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(title) + 160;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.setDefaultButton(QMessageBox::Ok);
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    // The wait cursor of a busy window must not hide that the box wants an answer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answer;
}

} // namespace

void QtDialogs::Message(const QString& text, const QString& title) {
    ShowBox(text, title, QMessageBox::Ok);
}

bool QtDialogs::Question(const QString& text, const QString& title) {
    return ShowBox(text, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace zemrod
