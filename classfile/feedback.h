// How the core tells the user about a long operation or a failure. The calling window implements
// it (status bar, disabled window, wait cursor, message box); tests pass a recorder.
#pragma once

#include <string>

namespace zemrod {

class Feedback {
public:
    virtual ~Feedback() = default;
    // Texts are UTF-8; a two-line message is its two lines joined by '\r'.
    virtual void ShowBusy(const std::string& text) = 0;
    virtual void ShowIdle() = 0;
    virtual void Message(const std::string& text, const std::string& title = "Zemrod") = 0;
    virtual void ProcessEvents() = 0;
};

// Shows nothing; for the command-line tool and benchmarks.
class SilentFeedback : public Feedback {
public:
    void ShowBusy(const std::string&) override {}
    void ShowIdle() override {}
    void Message(const std::string&, const std::string& = "Zemrod") override {}
    void ProcessEvents() override {}
};

} // namespace zemrod
