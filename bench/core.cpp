// The file-format core: parse, load, rewrite and append, with memcpy and readfile as baselines
// measured on the same bytes.
#include "bench/benchmarks.h"
#include "bench/generate.h"
#include "bench/scratch.h"
#include "classfile/catalogue.h"
#include "store/classstore.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace zemrod::bench {

namespace {

const char* StatusText(WriteStatus status) {
    switch (status) {
    case WriteStatus::Written:
        return "written";
    case WriteStatus::NoSetupDirectory:
        return "no setup directory";
    case WriteStatus::ClassFileMissing:
        return "CLASS.DAT missing";
    case WriteStatus::Refused:
        return "refused";
    case WriteStatus::Failed:
        return "failed";
    case WriteStatus::ChangedOnDisk:
        return "changed on disk";
    }
    return "?";
}

std::unique_ptr<Catalogue> Parsed(const std::string& bytes) {
    auto data = std::make_unique<Catalogue>();
    ParseCatalogue(bytes, *data, nullptr, nullptr);
    return data;
}

void Memcpy(benchmark::State& state) {
    const std::string& source = CatalogueBytes(static_cast<int>(state.range(0)));
    std::string target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    CountClasses(state, static_cast<int>(state.range(0)), source.size());
}

// Reading the whole file into memory, as the loader does before it parses.
void Readfile(benchmark::State& state) {
    const std::string& bytes = CatalogueBytes(static_cast<int>(state.range(0)));
    ClassFolder folder("readfile");
    WriteFile(folder.ClassFile(), bytes);
    const std::string path = folder.ClassFile().string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            state.SkipWithError("cannot open CLASS.DAT");
            break;
        }
        std::fseek(file, 0, SEEK_END);
        std::string got(static_cast<size_t>(std::ftell(file)), '\0');
        std::fseek(file, 0, SEEK_SET);
        const size_t read = std::fread(got.data(), 1, got.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(got.data());
        if (read != bytes.size()) {
            state.SkipWithError("short read");
            break;
        }
    }
    CountClasses(state, static_cast<int>(state.range(0)), bytes.size());
}

void Parse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& bytes = CatalogueBytes(n);
    auto data = std::make_unique<Catalogue>();
    for (auto _ : state) {
        const LoadReport report = ParseCatalogue(bytes, *data, nullptr, nullptr);
        state.PauseTiming();
        if (report.damaged || data->Classes.size() != static_cast<size_t>(n)) {
            state.SkipWithError(("parse gave " + std::to_string(data->Classes.size()) +
                                 " classes: " + report.reason)
                                    .c_str());
            break;
        }
        data = std::make_unique<Catalogue>(); // the old catalogue goes while the clock stands
        state.ResumeTiming();
    }
    CountClasses(state, n, bytes.size());
}

// The whole loader: settings, finding the file, reading it, parsing, and the field dump into a
// settings file that holds nothing else yet.
void Load(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& bytes = CatalogueBytes(n);
    ClassFolder folder("load");
    WriteFile(folder.ClassFile(), bytes);
    MessageFeedback feedback;
    auto data = std::make_unique<Catalogue>();
    for (auto _ : state) {
        state.PauseTiming();
        folder.ResetSettings();
        data = std::make_unique<Catalogue>();
        state.ResumeTiming();
        ClassStore store(folder.Env());
        const bool loaded = store.Load(*data, SystemFiles(), feedback);
        if (!loaded || !feedback.messages.empty() ||
            data->Classes.size() != static_cast<size_t>(n)) {
            state.SkipWithError(
                ("load failed: " + (feedback.messages.empty() ? std::string("wrong class count")
                                                              : feedback.messages.front()))
                    .c_str());
            break;
        }
    }
    CountClasses(state, n, bytes.size());
}

void Rewrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& bytes = CatalogueBytes(n);
    ClassFolder folder("rewrite");
    WriteFile(folder.ClassFile(), bytes);
    auto data = Parsed(bytes);
    MessageFeedback feedback;
    // The run's one backup of CLASS.DAT is made by the first change, before the clock runs.
    ClassStore store(folder.Env());
    WriteStatus status = store.Rebuild(*data, SystemFiles(), feedback);
    for (auto _ : state) {
        if (status != WriteStatus::Written)
            break;
        status = store.Rebuild(*data, SystemFiles(), feedback);
    }
    if (status != WriteStatus::Written)
        state.SkipWithError((std::string("rewrite ") + StatusText(status)).c_str());
    else if (ReadFile(folder.ClassFile()) != bytes)
        state.SkipWithError("the rewritten CLASS.DAT differs from the one read");
    CountClasses(state, n, bytes.size());
}

// One new class at the end of a file of n classes; the file gets its n classes back between
// iterations while the clock stands.
void Append(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& bytes = CatalogueBytes(n);
    ClassFolder folder("append");
    auto data = Parsed(bytes);
    data->Classes.push_back(GenerateClass(n));
    MessageFeedback feedback;
    ClassStore store(folder.Env());
    const auto append = [&] {
        return store.Append(*data, n + 1, data->Classes.back(), static_cast<int16_t>(n + 1), true,
                            SystemFiles(), feedback);
    };
    WriteFile(folder.ClassFile(), bytes);
    WriteStatus status = append(); // makes the run's one backup
    for (auto _ : state) {
        if (status != WriteStatus::Written)
            break;
        state.PauseTiming();
        WriteFile(folder.ClassFile(), bytes);
        state.ResumeTiming();
        status = append();
    }
    if (status != WriteStatus::Written)
        state.SkipWithError((std::string("append ") + StatusText(status)).c_str());
    else if (ReadFile(folder.ClassFile()) != ArchiveBytes(data->Classes))
        state.SkipWithError("the file after the append is not the catalogue of n + 1 classes");
    CountClasses(state, n, bytes.size());
}

template <class F> void Register(const char* name, F function) {
    auto* b = benchmark::RegisterBenchmark(name, function);
    for (int n : kSizes)
        b->Arg(n);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

void CountClasses(benchmark::State& state, int classes, size_t bytes) {
    using benchmark::Counter;
    state.counters["records/s"] = Counter(classes, Counter::kIsIterationInvariantRate);
    state.counters["bytes/s"] =
        Counter(static_cast<double>(bytes), Counter::kIsIterationInvariantRate, Counter::kIs1024);
    state.counters["per_class"] =
        Counter(classes,
                static_cast<Counter::Flags>(Counter::kIsIterationInvariantRate | Counter::kInvert));
}

void RegisterCoreBenchmarks() {
    Register("memcpy", Memcpy);
    Register("readfile", Readfile);
    Register("parse", Parse);
    Register("load", Load);
    Register("rewrite", Rewrite);
    Register("append", Append);
}

} // namespace zemrod::bench
