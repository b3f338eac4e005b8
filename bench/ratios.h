// The console report of zemrod-bench followed by the ratios the figures are read by: growth of
// the time per class from 1,000 to 10,000 classes, editor_show from 25 to 10,000 classes, parse
// against memcpy, and every figure as a multiple of the memcpy and readfile baselines.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zemrod::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Seconds of real time per iteration, by (benchmark, class count): the median that Google
    // Benchmark computed over repetitions when there is one, else the median of the runs.
    std::map<std::pair<std::string, long>, double> medians_;
    std::map<std::pair<std::string, long>, std::vector<double>> seconds_;

    bool Has(const std::string& name, long n) const;
    double Seconds(const std::string& name, long n) const;
};

} // namespace zemrod::bench
