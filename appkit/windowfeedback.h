// The window side of the core's Feedback: busy text in the window's status bar, messages
// through the dialogs service, pending events run by Qt.
#pragma once

#include "appkit/dialogs.h"
#include "classfile/feedback.h"

class QWidget;

namespace zemrod {

class WindowFeedback : public Feedback {
public:
    WindowFeedback(QWidget& window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}
    void ShowBusy(const std::string& text) override;
    void ShowIdle() override;
    void Message(const std::string& text, const std::string& title = "Zemrod") override;
    void ProcessEvents() override;

private:
    QWidget& window_;
    Dialogs& dialogs_;
};

} // namespace zemrod
