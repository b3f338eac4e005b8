// What the benchmark files share: the catalogue sizes, the counters and a feedback that keeps the
// messages, so that a benchmark whose operation failed says so instead of timing the failure.
#pragma once

#include "classfile/feedback.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zemrod::bench {

inline constexpr int kSizes[] = {25, 1000, 10000};

// records/s and bytes/s, and per_class: the time per class.
void CountClasses(benchmark::State& state, int classes, size_t bytes);

class MessageFeedback : public Feedback {
public:
    std::vector<std::string> messages;
    void ShowBusy(const std::string&) override {}
    void ShowIdle() override {}
    void Message(const std::string& text, const std::string& = "Zemrod") override {
        messages.push_back(text);
    }
    void ProcessEvents() override {}
};

void RegisterCoreBenchmarks();
#ifdef ZEMROD_BENCH_GUI
void RegisterEditorBenchmarks();
#endif

} // namespace zemrod::bench
