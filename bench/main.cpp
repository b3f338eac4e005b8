// zemrod-bench: Google Benchmark's console report followed by the ratios the figures are read by.
#include "bench/benchmarks.h"
#include "bench/ratios.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef ZEMROD_BENCH_GUI
#include <QApplication>
#include <QLocale>
#endif

namespace {

// glibc maps every block above its mmap threshold (32 MB at most) afresh and unmaps it when it is
// freed, so each buffer of a 10,000-class catalogue (95 MB) would be paid for in page faults on
// every iteration, while the 9.5 MB buffers of 1,000 classes are reused: the growth ratios would
// measure the kernel rather than the code. Keeping freed memory in the heap makes every size
// measure warm memory. ZEMROD_BENCH_SYSTEM_MALLOC=1 keeps glibc's behaviour.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    const char* keep = std::getenv("ZEMROD_BENCH_SYSTEM_MALLOC");
    if (keep && *keep && *keep != '0')
        return;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

#ifdef ZEMROD_BENCH_GUI
// The offscreen platform warns on every window it shows that it cannot pass size hints on; the
// warning says nothing about the figures and would bury them.
QtMessageHandler previousHandler = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("does not support propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}
#endif

// Colours as Google Benchmark's own console report would have them: on a terminal unless
// --benchmark_color says otherwise.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
    bool color = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::string_view flag = "--benchmark_color=";
        if (arg.substr(0, flag.size()) != flag)
            continue;
        const std::string_view value = arg.substr(flag.size());
        if (value == "false" || value == "no" || value == "0")
            color = false;
        else if (value == "true" || value == "yes" || value == "1")
            color = true;
    }
    return color ? benchmark::ConsoleReporter::OO_ColorTabular
                 : benchmark::ConsoleReporter::OO_Tabular;
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemory();
    const auto options = ConsoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    zemrod::bench::RegisterCoreBenchmarks();
#ifdef ZEMROD_BENCH_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    previousHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(argc, argv);
    zemrod::bench::RegisterEditorBenchmarks();
#endif

    zemrod::bench::RatioReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
