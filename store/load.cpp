// Loading CLASS.DAT into a catalogue, with the field dump into the settings file.
#include "host/settings.h"
#include "store/classstore.h"

#include <vector>

namespace zemrod {

namespace {

std::string DumpValue(const std::string& value) {
    // Values are written as read; one holding a line break would add lines of its own.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos
               ? value
               : SafeIniKey(value);
}

void WriteDump(const Environment& env, ClassDump& dump) {
    if (dump.entries.empty())
        return;
    std::vector<IniEntry> entries;
    entries.reserve(dump.entries.size());
    for (DumpEntry& entry : dump.entries)
        entries.push_back(
            {std::move(entry.section), SafeIniKey(entry.key), DumpValue(entry.value)});
    env.settings.PutIniValues(kSettingsFileKey, entries);
}

} // namespace

bool ClassStore::Load(Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                      std::string* classFilePath) {
    catalogue = Catalogue();

    const std::string dir = ClassDirectory(env_);
    if (classFilePath)
        *classFilePath = dir + kClassFileName;
    feedback.ShowBusy("...Loading Class Templates");

    const auto path = env_.paths.FindHostFile(dir, kClassFileName);
    if (!path) {
        feedback.Message(kNoSetupDirectoryText);
        feedback.ShowIdle();
        return false;
    }

    std::string bytes;
    if (const FileResult read = files.ReadAll(*path, bytes); !read) {
        feedback.Message("Class.Dat file could not be read\r" + read.reason);
        feedback.ShowIdle();
        return false;
    }

    ClassDump dump;
    const LoadReport report = ParseCatalogue(bytes, catalogue, &dump, &feedback);
    WriteDump(env_, dump);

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
