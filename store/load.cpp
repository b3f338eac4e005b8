// Loading CLASS.DAT into a catalogue, with the field dump into the settings file.
#include "host/settings.h"
#include "store/classstore.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zemrod {

namespace {

std::string DumpValue(std::string&& value) {
    // Values are written as read; one holding a line break would add lines of its own.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos
               ? std::move(value)
               : SafeIniKey(value);
}

// The dump's sections are fixed field names, distinct even without regard to letter case, and
// its keys pass SafeIniKey, so every entry is stored and entries of different sections change
// different lines. Applied section by section, in the order the sections first appear and each
// in read order, they give the same file as in read order, with one section's keys at a time in
// the cache.
void WriteDump(const Environment& env, ClassDump& dump) {
    if (dump.entries.empty())
        return;
    std::unordered_map<std::string_view, size_t> sectionOf;
    std::vector<size_t> group(dump.entries.size());
    std::vector<size_t> start; // per section: its entries' count, then where they begin
    for (size_t i = 0; i < dump.entries.size(); ++i) {
        const auto [it, added] = sectionOf.try_emplace(dump.entries[i].section, start.size());
        if (added)
            start.push_back(0);
        group[i] = it->second;
        ++start[it->second];
    }
    size_t next = 0;
    for (size_t& s : start)
        next += std::exchange(s, next);

    std::vector<IniEntry> entries(dump.entries.size());
    // The entries of one class follow each other and share its name.
    const std::string* lastKey = nullptr;
    std::string safeKey;
    for (size_t i = 0; i < dump.entries.size(); ++i) {
        DumpEntry& entry = dump.entries[i];
        if (!lastKey || entry.key != *lastKey)
            safeKey = SafeIniKey(entry.key);
        lastKey = &entry.key;
        entries[start[group[i]]++] = {std::move(entry.section), safeKey,
                                      DumpValue(std::move(entry.value))};
    }
    env.settings.PutIniValues(kSettingsFileKey, entries);
}

} // namespace

bool ClassStore::Load(Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                      std::string* classFilePath) {
    catalogue = Catalogue();
    seen_ = SeenFile();
    hasPending_ = false;
    accepted_ = false;

    const std::string dir = ClassDirectory(env_);
    if (classFilePath)
        *classFilePath = dir + kClassFileName;
    feedback.ShowBusy("...Loading Class Templates");

    const auto path = env_.paths.FindHostFile(dir, kClassFileName);
    if (!path) {
        // Later writes expect no file in this directory; one that appears is another program's.
        if (const auto native = env_.paths.NativeDirectory(dir);
            native && files.IsDirectory(*native)) {
            seen_.known = true;
            seen_.path = *native + kClassFileName;
            seen_.hostPath = dir + kClassFileName;
        }
        feedback.Message(kNoSetupDirectoryText);
        feedback.ShowIdle();
        return false;
    }

    seen_.known = true;
    seen_.path = *path;
    seen_.hostPath = dir + kClassFileName;
    seen_.exists = true; // but not read: whatever is found there later counts as changed
    std::string bytes;
    if (const FileResult read = files.ReadAll(*path, bytes); !read) {
        feedback.Message("Class.Dat file could not be read\r" + read.reason);
        feedback.ShowIdle();
        return false;
    }

    ClassDump dump;
    const LoadReport report = ParseCatalogue(bytes, catalogue, &dump, &feedback);
    WriteDump(env_, dump);
    Saw(files, *path, bytes, DigestsOf(catalogue.Classes));

    if (report.damaged) {
        // The damaged bytes exist in no backup this run made, so the next change makes one.
        backedUp_.erase(*path);
        const std::string where = report.record == 0
                                      ? std::string("the header")
                                      : "class record " + std::to_string(report.record);
        feedback.Message(
            "CLASS.DAT is damaged: " + where + ", at byte offset " + std::to_string(report.offset) +
            ": " + report.reason +
            ".\rThe classes that could be read were loaded.\rSaving changes writes CLASS.DAT "
            "without the damaged part; the file as it is now is backed up beside it "
            "first.");
    }

    feedback.ShowIdle();
    feedback.ProcessEvents();
    return true;
}

} // namespace zemrod
