#include "bench/ratios.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace zemrod::bench {

namespace {

std::string Duration(double seconds) {
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else if (seconds < 1)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

std::string Verdict(double ratio, double limit) {
    return ratio <= limit ? "ok" : "OVER THE LIMIT";
}

// The operations in the order they are reported, with their limit for the growth of the time per
// class from 1,000 to 10,000 classes (0: not a per-class figure).
struct Operation {
    const char* name;
    double growthLimit;
};
constexpr Operation kOperations[] = {
    {"parse", 1.2},       {"load", 1.2},      {"rewrite", 1.2}, {"append", 1.2},
    {"editor_open", 2.0}, {"editor_show", 0}, {"memcpy", 0},    {"readfile", 0},
};

// How many times a plain copy of the same bytes the parse of 10,000 classes may cost.
constexpr double kParseAgainstMemcpy = 4.0;
// How many times showing a class of the demo catalogue showing one may cost in a catalogue of
// thousands of distinct names.
constexpr double kManyNamesAgainstDemo = 2.0;

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const std::pair key{run.run_name.function_name,
                            std::strtol(run.run_name.args.c_str(), nullptr, 10)};
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                medians_[key] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        } else if (run.iterations > 0) {
            seconds_[key].push_back(run.real_accumulated_time /
                                    static_cast<double>(run.iterations));
        }
    }
}

bool RatioReporter::Has(const std::string& name, long n) const {
    return medians_.count({name, n}) != 0 || seconds_.count({name, n}) != 0;
}

double RatioReporter::Seconds(const std::string& name, long n) const {
    if (const auto median = medians_.find({name, n}); median != medians_.end())
        return median->second;
    std::vector<double> list = seconds_.at({name, n});
    std::sort(list.begin(), list.end());
    return list[list.size() / 2];
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    char line[160];
    out << "\nRatios (real time per iteration; \"per class\" is that time divided by the number "
           "of classes)\n";

    out << "\nGrowth of the time per class from 1,000 to 10,000 classes (1.0 is linear):\n";
    bool any = false;
    for (const Operation& op : kOperations) {
        if (op.growthLimit == 0 || !Has(op.name, 1000) || !Has(op.name, 10000))
            continue;
        const double ratio = (Seconds(op.name, 10000) / 10000) / (Seconds(op.name, 1000) / 1000);
        std::snprintf(line, sizeof line, "  %-12s %6.2f  (limit %.1f) %s\n", op.name, ratio,
                      op.growthLimit, Verdict(ratio, op.growthLimit).c_str());
        out << line;
        any = true;
    }
    if (!any)
        out << "  (needs the runs with 1,000 and 10,000 classes)\n";

    if (Has("editor_show", 25) && Has("editor_show", 10000)) {
        const double ratio = Seconds("editor_show", 10000) / Seconds("editor_show", 25);
        std::snprintf(line, sizeof line,
                      "\neditor_show with 10,000 classes against 25: %.2f  (limit 2.0) %s\n", ratio,
                      Verdict(ratio, 2.0).c_str());
        out << line;
    }
    // Benchmarks of one size carry no argument in their name; they are kept under 0.
    if (Has("editor_show_demo", 0) && Has("editor_show_many_names", 5000)) {
        const double ratio =
            Seconds("editor_show_many_names", 5000) / Seconds("editor_show_demo", 0);
        std::snprintf(line, sizeof line,
                      "\neditor_show_many_names (5,000 classes, 20,000 names) against the demo's "
                      "editor_show: %.2f  (limit %.1f) %s\n",
                      ratio, kManyNamesAgainstDemo, Verdict(ratio, kManyNamesAgainstDemo).c_str());
        out << line;
        // What the names cost apart from the number of classes (a list that scrolls, the search
        // by name): the same against many classes with few names.
        if (Has("editor_show", 10000)) {
            std::snprintf(line, sizeof line,
                          "  against editor_show with 10,000 classes of few names: %.2f\n",
                          Seconds("editor_show_many_names", 5000) / Seconds("editor_show", 10000));
            out << line;
        }
    }
    if (Has("parse", 10000) && Has("memcpy", 10000)) {
        const double ratio = Seconds("parse", 10000) / Seconds("memcpy", 10000);
        std::snprintf(line, sizeof line,
                      "\nparse against memcpy with 10,000 classes: %.2f  (limit %.1f) %s\n", ratio,
                      kParseAgainstMemcpy, Verdict(ratio, kParseAgainstMemcpy).c_str());
        out << line;
    }

    out << "\nEvery figure as a multiple of the baselines with the same classes:\n";
    std::snprintf(line, sizeof line, "  %-12s %7s %12s %12s %10s %10s\n", "benchmark", "classes",
                  "time", "per class", "x memcpy", "x readfile");
    out << line;
    for (const Operation& op : kOperations) {
        for (long n : {25L, 1000L, 10000L}) {
            if (!Has(op.name, n))
                continue;
            const double t = Seconds(op.name, n);
            std::string vsMemcpy = "-", vsRead = "-";
            char ratio[32];
            if (Has("memcpy", n)) {
                std::snprintf(ratio, sizeof ratio, "%.1f", t / Seconds("memcpy", n));
                vsMemcpy = ratio;
            }
            if (Has("readfile", n)) {
                std::snprintf(ratio, sizeof ratio, "%.1f", t / Seconds("readfile", n));
                vsRead = ratio;
            }
            std::snprintf(line, sizeof line, "  %-12s %7ld %12s %12s %10s %10s\n", op.name, n,
                          Duration(t).c_str(), Duration(t / static_cast<double>(n)).c_str(),
                          vsMemcpy.c_str(), vsRead.c_str());
            out << line;
        }
    }
    out.flush();
}

} // namespace zemrod::bench
