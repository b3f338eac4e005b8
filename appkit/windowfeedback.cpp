#include "appkit/windowfeedback.h"

#include "appkit/busy.h"

#include <QCoreApplication>
#include <QString>

namespace zemrod {

void WindowFeedback::ShowBusy(const std::string& text) {
    zemrod::ShowBusy(window_, QString::fromStdString(text));
}

void WindowFeedback::ShowIdle() {
    zemrod::ShowIdle(window_);
}

void WindowFeedback::Message(const std::string& text, const std::string& title) {
    dialogs_.Message(QString::fromStdString(text), QString::fromStdString(title));
}

void WindowFeedback::ProcessEvents() {
    QCoreApplication::processEvents();
}

} // namespace zemrod
