// (stub)
#include "app/windowfeedback.h"

namespace zemrod {
void WindowFeedback::ShowBusy(const std::string&) {}
void WindowFeedback::ShowIdle() {}
void WindowFeedback::Message(const std::string&, const std::string&) {}
void WindowFeedback::ProcessEvents() {}
} // namespace zemrod
