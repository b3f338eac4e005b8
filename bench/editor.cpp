// The class editor on the offscreen platform: opening the window with n classes, and showing one
// class by selecting it in the main list from code, which runs the list's click handler.
#include "appkit/appcontext.h"
#include "appkit/dialogs.h"
#include "bench/benchmarks.h"
#include "bench/generate.h"
#include "bench/scratch.h"
#include "classfile/classfilebytes.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/uihelpers.h"
#include "tools/lib/demo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zemrod::bench {

namespace {

// Answers OK (Cancel to file, text and number dialogs) and keeps what it was asked.
class RecordingDialogs : public Dialogs {
public:
    void Message(const QString& text, const QString&) override { shown.append(text); }
    bool Question(const QString& text, const QString&) override {
        shown.append(text);
        return true;
    }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> TextInput(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<std::vector<int32_t>>
    NumbersInput(const QString&, const std::vector<NumberField>&, const QString&) override {
        return std::nullopt;
    }
    QStringList shown;
};

// A catalogue of n classes in memory and on disk, with the settings naming its folder, and
// dialogs that answer OK and keep what they were asked.
class EditorWorld {
public:
    explicit EditorWorld(int n) : EditorWorld(CatalogueBytes(n)) {}
    explicit EditorWorld(const std::string& bytes) : folder_("editor") {
        WriteFile(folder_.ClassFile(), bytes);
        ParseCatalogue(bytes, data_, nullptr, nullptr);
        data_.ClassFilePath = folder_.Dir().string() + "/" + kClassFileName;
        context_ = std::make_unique<AppContext>(
            AppContext{data_, folder_.Env(), dialogs_, SystemFiles(), store_});
    }
    AppContext& Context() { return *context_; }
    const RecordingDialogs& Shown() const { return dialogs_; }

private:
    ClassFolder folder_;
    ClassData data_;
    RecordingDialogs dialogs_;
    ClassStore store_{folder_.Env()};
    std::unique_ptr<AppContext> context_;
};

// The catalogue of n classes in which every class brings names no other class has: two schools,
// a sphere and a skill, so that 5,000 classes know 20,000 names between them.
const std::string& ManyNamesBytes(int n) {
    static std::map<int, std::string> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it->second;
    std::vector<ClassRecord> classes = GenerateClasses(n);
    for (size_t i = 0; i < classes.size(); ++i) {
        ClassRecord& c = classes[i];
        // Spread over the alphabet, so that the catalogue's order is not the sorted one.
        std::string own = std::to_string(100000 + i).substr(1);
        std::reverse(own.begin(), own.end());
        c.Schools = {"School " + own + "a", "School " + own + "b"};
        c.SpheresMajor = {"Sphere " + own};
        c.SpheresMinor.clear();
        c.Skills = {"Skill " + own};
        c.RecSkills.clear();
        c.SchoolOfStudy = c.Schools.front();
        c.NumSchools = 2;
        c.NumSpheresMajor = 1;
        c.NumSpheresMinor = 0;
        c.ClassSkills = 1;
        c.ClassRecommended = 0;
    }
    return cache.emplace(n, ArchiveBytes(classes)).first->second;
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Why a freshly opened window cannot be measured, or "" when it can.
std::string Unusable(const frmClasses3& window, const EditorWorld& world, int n) {
    if (!world.Shown().shown.isEmpty())
        return "the editor showed a message: " + world.Shown().shown.front().toStdString();
    if (!window.frmMain->lstMainClass)
        return "the editor has no lstMainClass";
    if (window.frmMain->lstMainClass->count() != n)
        return "lstMainClass holds " + std::to_string(window.frmMain->lstMainClass->count()) +
               " classes, not " + std::to_string(n);
    return {};
}

void EditorOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EditorWorld world(n);
    for (auto _ : state) {
        auto window = std::make_unique<frmClasses3>(world.Context());
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const std::string problem = Unusable(*window, world, n);
        window.reset();
        Settle();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        state.ResumeTiming();
    }
    CountClasses(state, n, CatalogueBytes(n).size());
}

// Shows one class after another, each by selecting it in the main list.
void ShowClasses(benchmark::State& state, EditorWorld& world, int n) {
    auto window = std::make_unique<frmClasses3>(world.Context());
    window->show();
    Settle();
    if (const std::string problem = Unusable(*window, world, n); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    QListWidget& list = *window->frmMain->lstMainClass;
    long step = 0;
    for (auto _ : state) {
        // Rows spread over the whole list, a different class each time.
        const int row = static_cast<int>((step++ * 7919 + 13) % n);
        SelectFromCode(list, row, [&] { window->lstMainClass_Click(); });
        QCoreApplication::processEvents();
    }
    if (window->SelectedIndex == 0)
        state.SkipWithError("no class was shown");
    else if (!world.Shown().shown.isEmpty())
        state.SkipWithError(
            ("the editor showed a message: " + world.Shown().shown.front().toStdString()).c_str());
    window.reset();
    Settle();
}

void EditorShow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EditorWorld world(n);
    ShowClasses(state, world, n);
}

// The built-in demo catalogue, the measure of a catalogue as the host ships it.
void EditorShowDemo(benchmark::State& state) {
    const std::vector<ClassRecord> classes = DemoCatalogue();
    EditorWorld world(ClassFileBytes(classes));
    ShowClasses(state, world, static_cast<int>(classes.size()));
}

void EditorShowManyNames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EditorWorld world(ManyNamesBytes(n));
    ShowClasses(state, world, n);
}

} // namespace

void RegisterEditorBenchmarks() {
    for (auto* b : {benchmark::RegisterBenchmark("editor_open", EditorOpen),
                    benchmark::RegisterBenchmark("editor_show", EditorShow)}) {
        for (int n : kSizes)
            b->Arg(n);
        b->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("editor_show_demo", EditorShowDemo)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor_show_many_names", EditorShowManyNames)
        ->Arg(5000)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace zemrod::bench
