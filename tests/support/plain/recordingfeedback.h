// A Feedback that records what the core showed, in order.
#pragma once

#include "classfile/feedback.h"

#include <string>
#include <vector>

namespace zemrod::test {

class RecordingFeedback : public Feedback {
public:
    struct Event {
        std::string kind; // "busy", "idle", "message", "events"
        std::string text;
        std::string title;
    };
    std::vector<Event> events;

    void ShowBusy(const std::string& text) override { events.push_back({"busy", text, {}}); }
    void ShowIdle() override { events.push_back({"idle", {}, {}}); }
    void Message(const std::string& text, const std::string& title = "Zemrod") override {
        events.push_back({"message", text, title});
    }
    void ProcessEvents() override { events.push_back({"events", {}, {}}); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.kind == "message")
                out.push_back(e.text);
        return out;
    }
};

} // namespace zemrod::test
