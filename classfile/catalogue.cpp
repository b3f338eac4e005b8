#include "classfile/catalogue.h"

#include "classfile/archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_set>

namespace zemrod {

namespace {

// A name list that takes each text once, in order of first appearance (exact comparison).
class DistinctList {
public:
    explicit DistinctList(StringList& list) : list_(list) {}

    void Add(const std::string& entry) {
        if (seen_.insert(entry).second)
            list_.push_back(entry);
    }
    void AddFirst(const StringList& from, int count) {
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), from.size());
        for (size_t i = 0; i < n; ++i)
            Add(from[i]);
    }

private:
    StringList& list_;
    std::unordered_set<std::string> seen_;
};

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Whether a record that ran past the end of the data was whole up to its closing zero word: then
// only its eighth Field14 value, which spans that word and the next class tag, ran off.
bool WholeUpToClosingZero(std::string_view tail) {
    std::string padded(tail);
    padded.append(2, '\0');
    ByteReader in(padded);
    cClass probe;
    probe.GetClass(in, nullptr, nullptr);
    return !in.Eof();
}

// A header whose object count is 0: the count is then the last of the zero words that precede
// the new-class tag, so the first non-zero word (at tagPos) is that tag. Returns where such a
// header ends; nullopt for any other header.
std::optional<size_t> EmptyHeaderEnd(std::string_view bytes, size_t tagPos) {
    if (tagPos < 2 || bytes.size() < tagPos + 2)
        return std::nullopt;
    ByteReader in(bytes);
    in.Seek(tagPos);
    if (static_cast<uint16_t>(in.ReadI16()) != kNewClassTag)
        return std::nullopt;
    in.ReadI16(); // schema
    const int16_t length = in.ReadI16();
    if (length > 0)
        in.ReadBytes(static_cast<size_t>(length));
    return std::min(in.Position(), bytes.size());
}

std::string DumpValue(const std::string& value) {
    // Values are written as read; one holding a line break would add lines of its own.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos
               ? value
               : SafeIniKey(value);
}

} // namespace

LoadReport ParseCatalogue(std::string_view bytes, ClassData& data, ClassDump* dump,
                          Feedback* feedback) {
    data.Classes.clear();
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    LoadReport report;
    ByteReader in(bytes);
    if (!SkipZeroWords(in))
        return {true, 1, 0, "the file holds no archive header"};

    if (const auto headerEnd = EmptyHeaderEnd(bytes, in.Position())) {
        if (*headerEnd < bytes.size())
            report = {true, 1, *headerEnd,
                      "the header counts no classes, but " +
                          std::to_string(bytes.size() - *headerEnd) + " more bytes follow it"};
        return report;
    }

    int recordNo = 0;
    bool stop = false;
    while (!in.Eof() && !stop) {
        if (feedback)
            feedback->ProcessEvents();
        const ObjectTag tag = ReadObjectTag(in);
        for (int i = 0; i < tag.Count; ++i) {
            ++recordNo;
            const size_t start = in.Position();
            if (start >= bytes.size()) {
                report = {true, recordNo, bytes.size(),
                          "the file ends where this record should start"};
                stop = true;
                break;
            }
            cClass record;
            ClassDump recordDump;
            record.GetClass(in, dump ? &recordDump : nullptr, feedback);
            if (in.Eof() && !WholeUpToClosingZero(bytes.substr(start))) {
                report = {true, recordNo, start, "the file ends inside this record"};
                stop = true;
                break;
            }
            if (dump)
                dump->entries.insert(dump->entries.end(),
                                     std::make_move_iterator(recordDump.entries.begin()),
                                     std::make_move_iterator(recordDump.entries.end()));
            data.Classes.push_back(std::move(record));
        }
    }

    DeriveNameLists(data);
    return report;
}

void DeriveNameLists(ClassData& data) {
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    DistinctList skills(data.AllSkills);
    DistinctList schools(data.AllSchools);
    DistinctList spheres(data.AllSpheres);
    for (const ClassRecord& c : data.Classes) {
        data.HighestClassNumber = std::max(data.HighestClassNumber, c.ClassNumber);
        skills.AddFirst(c.Skills, c.ClassSkills);
        schools.AddFirst(c.Schools, c.NumSchools);
        if (!IsBlank(c.SchoolOfStudy))
            schools.Add(c.SchoolOfStudy);
        spheres.AddFirst(c.SpheresMajor, c.NumSpheresMajor);
        spheres.AddFirst(c.SpheresMinor, c.NumSpheresMinor);
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error)
            *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (failed) {
        if (error)
            *error = std::strerror(readErrno);
        return std::nullopt;
    }
    return bytes;
}

std::string ClassDirectory(const Environment& env) {
    const double useRegister =
        env.settings.GetIniNumber(kSettingsFileKey, kSetupSection, "UseRegister", "1");
    std::string dir;
    if (useRegister == 1)
        env.registry.RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, dir);
    else
        dir = env.settings.GetIniValue(kSettingsFileKey, kSetupSection, "ClassFile", "C:\\");
    return dir;
}

bool LoadClassTemplates(ClassData& data, const Environment& env, Feedback& feedback) {
    data.Classes.clear();
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    const std::string dir = ClassDirectory(env);
    data.ClassFilePath = dir + kClassFileName;
    feedback.ShowBusy("...Loading Class Templates");

    const auto path = env.paths.FindHostFile(dir, kClassFileName);
    if (!path) {
        feedback.Message("Class.Dat file does not exist in Setup directory\r"
                         "Please re-enter on setup screen");
        feedback.ShowIdle();
        return false;
    }

    std::string error;
    const auto bytes = ReadWholeFile(*path, &error);
    if (!bytes) {
        feedback.Message("Class.Dat file could not be read\r" + error);
        feedback.ShowIdle();
        return false;
    }

    ClassDump dump;
    const LoadReport report = ParseCatalogue(*bytes, data, &dump, &feedback);

    if (!dump.entries.empty()) {
        for (IniEntry& entry : dump.entries) {
            entry.key = SafeIniKey(entry.key);
            entry.value = DumpValue(entry.value);
        }
        env.settings.PutIniValues(kSettingsFileKey, dump.entries);
    }

    if (report.damaged) {
        // The damaged bytes exist in no backup this run made, so the next change makes one.
        data.BackedUp.erase(*path);
        feedback.Message("CLASS.DAT is damaged: class record " + std::to_string(report.record) +
                         ", at byte offset " + std::to_string(report.offset) + ": " +
                         report.reason +
                         ".\rThe classes before it were loaded.\rSaving changes writes CLASS.DAT "
                         "without the damaged part; the file as it is now is backed up beside it "
                         "first.");
    }

    feedback.ShowIdle();
    feedback.ProcessEvents();
    return true;
}

} // namespace zemrod
