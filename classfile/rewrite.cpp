#include "classfile/rewrite.h"

#include "classfile/archive.h"
#include "classfile/check.h"
#include "classfile/cp1252.h"
#include "classfile/le.h"
#include "classfile/writer.h"

#include <limits>
#include <string_view>

namespace zemrod {

namespace {

const char* const kNoSetupDirectoryText =
    "Class.Dat file does not exist in Setup directory\rPlease re-enter on setup screen";
const char* const kClassFileMissingText =
    "Error locating CLASS.DAT file\rTry again later - Choose setup";
const char* const kUnchanged = ". CLASS.DAT was not changed.";

// A change leaves CLASS.DAT writable for its owner, even when it was read-only before.
constexpr unsigned kOwnerWrite = 0200;

std::string Refusal(const ClassRecord& record, size_t position, const std::string& problem) {
    return "The class \"" + Cp1252ToUtf8(record.Name) + "\" (entry " + std::to_string(position) +
           " of the catalogue) cannot be written: " + problem;
}

// The native directory the settings name, as the loader finds it; ClassFilePath follows the
// stored text. nullopt when that directory does not exist.
std::optional<std::string> FindDirectory(ClassData& data, const Environment& env,
                                         FileLayer& files) {
    const std::string hostDir = ClassDirectory(env);
    data.ClassFilePath = hostDir + kClassFileName;
    std::optional<std::string> native = env.paths.NativeDirectory(hostDir);
    if (!native || !files.IsDirectory(*native))
        return std::nullopt;
    return native;
}

std::string Stamp(const std::tm& time) {
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &time) == 0)
        return "00000000-000000";
    return text;
}

// Keeps the file as it was before this run first changes it (or, when `always`, as it is now),
// under a name no file has yet and with the file's permission bits; *backupPath receives that
// name. False (with the message) when no backup could be made.
bool BackUp(ClassData& data, FileLayer& files, Feedback& feedback, const std::string& path,
            const std::string& oldBytes, unsigned mode, const BackupClock& clock, bool always,
            std::string* backupPath) {
    if (!always && data.BackedUp.count(path))
        return true;
    const std::string stem = path + "." + Stamp(clock());
    std::string backup;
    FileResult result;
    for (int n = 1; n <= 1000; ++n) {
        backup = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".bak";
        // Open to no more users than the file itself; writable for its owner, as a changed
        // CLASS.DAT is, so that it can be tidied away without a question.
        result = WriteNewFile(files, backup, oldBytes, mode | kOwnerWrite);
        if (result || !result.exists)
            break;
    }
    if (!result) {
        feedback.Message("Could not back up " + path + " to " + backup + ": " + result.reason +
                         kUnchanged);
        return false;
    }
    data.BackedUp.insert(path);
    if (backupPath)
        *backupPath = backup;
    return true;
}

struct OldFile {
    bool exists = false;
    unsigned mode = 0;
    std::string bytes; // read only when they are needed
};

// What is known of the file before it changes; false (with the message) when it cannot be read.
// A file that cannot be looked at is not taken for a missing one, which would skip its backup.
bool ReadOldFile(ClassData& data, FileLayer& files, Feedback& feedback, const std::string& path,
                 bool needBytes, OldFile& old) {
    const FileResult mode = files.GetMode(path, old.mode);
    if (!mode && mode.notFound) {
        old.exists = false;
        return true;
    }
    if (!mode) {
        feedback.Message("Could not read the permissions of " + path + ": " + mode.reason +
                         kUnchanged);
        return false;
    }
    old.exists = true;
    if (needBytes || !data.BackedUp.count(path)) {
        if (FileResult r = files.ReadAll(path, old.bytes); !r) {
            feedback.Message("Could not read " + path + ": " + r.reason + kUnchanged);
            return false;
        }
    }
    return true;
}

// `backupAlways`: the old bytes may hold what no earlier backup of this run has, so they are
// kept even when the run has made one; *backupPath then names the backup.
WriteStatus Commit(ClassData& data, FileLayer& files, Feedback& feedback, const std::string& path,
                   const OldFile& old, const std::string& bytes, const BackupClock& clock,
                   bool backupAlways = false, std::string* backupPath = nullptr) {
    if (old.exists &&
        !BackUp(data, files, feedback, path, old.bytes, old.mode, clock, backupAlways, backupPath))
        return WriteStatus::Failed;
    if (FileResult r = ReplaceFile(files, path, bytes, old.exists, old.mode | kOwnerWrite); !r) {
        feedback.Message("Could not write " + path + ": " + r.reason + kUnchanged);
        return WriteStatus::Failed;
    }
    // A file this run created holds nothing from before the run that a backup could keep.
    data.BackedUp.insert(path);
    return WriteStatus::Written;
}

// Where the object count of a well-formed archive stands: after the leading zero words, except
// that the count 0 of an empty archive is itself the last of them.
size_t CountOffset(std::string_view bytes) {
    auto word = [&](size_t at) {
        return le::Load16(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    };
    size_t pos = 0;
    while (pos + 2 <= bytes.size() && word(pos) == 0)
        pos += 2;
    if (pos >= 2 && pos + 2 <= bytes.size() && word(pos) == kNewClassTag)
        return pos - 2;
    return pos;
}

std::string ClassCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " class" : " classes");
}

void CopyIntoWorking(ClassData& data, int32_t whichOne) {
    data.WorkingClass = std::make_unique<nClass>();
    data.WorkingClass->SetClass(data.Classes, whichOne);
}

} // namespace

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

std::optional<std::string> CheckClassFile(const std::vector<ClassRecord>& classes) {
    if (classes.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return "a class file holds at most " + std::to_string(std::numeric_limits<int16_t>::max()) +
               " classes, not " + std::to_string(classes.size());
    for (size_t i = 0; i < classes.size(); ++i)
        if (std::optional<std::string> problem = CheckWritable(classes[i]))
            return Refusal(classes[i], i + 1, *problem);
    return std::nullopt;
}

std::string ClassFileBytes(const std::vector<ClassRecord>& classes) {
    ByteWriter out;
    out.WriteBytes(ArchiveHeader(static_cast<int16_t>(classes.size())));
    for (size_t i = 0; i < classes.size(); ++i) {
        if (i > 0)
            out.WriteI16(static_cast<int16_t>(kClassTag));
        WriteRecord(out, classes[i]);
    }
    return std::move(out.Bytes());
}

WriteStatus AppendClassFile(ClassData& data, const Environment& env, FileLayer& files,
                            Feedback& feedback, int32_t whichOne, int16_t totalClasses,
                            bool endNeeded) {
    return AppendClassFile(data, env, files, feedback, whichOne, totalClasses, endNeeded, LocalNow);
}

WriteStatus AppendClassFile(ClassData& data, const Environment& env, FileLayer& files,
                            Feedback& feedback, int32_t whichOne, int16_t totalClasses,
                            bool endNeeded, const BackupClock& clock) {
    CopyIntoWorking(data, whichOne);
    const nClass& record = *data.WorkingClass;

    const std::optional<std::string> dir = FindDirectory(data, env, files);
    if (!dir || !files.HasAnyFile(*dir)) {
        feedback.Message(kNoSetupDirectoryText);
        return WriteStatus::NoSetupDirectory;
    }
    const std::optional<std::string> path = env.paths.FindFile(*dir, kClassFileName);
    if (!path || !files.IsFile(*path)) {
        feedback.Message(kClassFileMissingText);
        return WriteStatus::ClassFileMissing;
    }

    if (whichOne < 1 || static_cast<size_t>(whichOne) > data.Classes.size()) {
        feedback.Message("The catalogue has no class number " + std::to_string(whichOne) +
                         kUnchanged);
        return WriteStatus::Refused;
    }
    if (std::optional<std::string> problem = CheckWritable(record)) {
        feedback.Message(Refusal(record, static_cast<size_t>(whichOne), *problem) + kUnchanged);
        return WriteStatus::Refused;
    }

    OldFile old;
    if (!ReadOldFile(data, files, feedback, *path, true, old))
        return WriteStatus::Failed;
    if (!old.exists) {
        feedback.Message(kClassFileMissingText);
        return WriteStatus::ClassFileMissing;
    }

    // Appending is sound only to the very archive the catalogue came from, less the new class:
    // the count then goes where the header has it, and the tag only between records.
    size_t records = 0;
    const std::optional<std::string> fault = CheckArchive(old.bytes, &records);
    if (!fault && totalClasses >= 1 && records == static_cast<size_t>(totalClasses - 1)) {
        std::string bytes = old.bytes;
        le::Store16(bytes.data() + CountOffset(bytes), static_cast<uint16_t>(totalClasses));
        ByteWriter out;
        if (endNeeded && records > 0)
            out.WriteI16(static_cast<int16_t>(kClassTag));
        WriteRecord(out, record);
        bytes += out.Bytes();
        return Commit(data, files, feedback, *path, old, bytes, clock);
    }

    // Anything else appended to would lose classes or garble the file; the catalogue is what
    // the user sees, so the file is made that, keeping what it held in a backup.
    if (std::optional<std::string> problem = CheckClassFile(data.Classes)) {
        feedback.Message(*problem + kUnchanged);
        return WriteStatus::Refused;
    }
    const std::string why =
        fault ? *fault
              : "it holds " + ClassCount(records) + ", the editor expected " +
                    ClassCount(totalClasses >= 1 ? static_cast<size_t>(totalClasses - 1) : 0);
    std::string backup;
    const WriteStatus status = Commit(data, files, feedback, *path, old,
                                      ClassFileBytes(data.Classes), clock, true, &backup);
    if (status == WriteStatus::Written)
        feedback.Message("CLASS.DAT did not hold exactly the classes that were loaded from it (" +
                         why +
                         "), so it was written anew from the classes in the editor. The file as "
                         "it was is kept in " +
                         backup + ".");
    return status;
}

WriteStatus RebuildClassFile(ClassData& data, const Environment& env, FileLayer& files,
                             Feedback& feedback) {
    return RebuildClassFile(data, env, files, feedback, LocalNow);
}

WriteStatus RebuildClassFile(ClassData& data, const Environment& env, FileLayer& files,
                             Feedback& feedback, const BackupClock& clock) {
    const std::optional<std::string> dir = FindDirectory(data, env, files);
    if (!dir) {
        feedback.Message(kNoSetupDirectoryText);
        return WriteStatus::NoSetupDirectory;
    }
    if (std::optional<std::string> problem = CheckClassFile(data.Classes)) {
        feedback.Message(*problem + kUnchanged);
        return WriteStatus::Refused;
    }
    const std::string bytes = ClassFileBytes(data.Classes);
    if (!data.Classes.empty())
        CopyIntoWorking(data, static_cast<int32_t>(data.Classes.size()));

    // A CLASS.DAT spelled in other letter case is the one the host reads, so it is replaced.
    const std::string path =
        env.paths.FindFile(*dir, kClassFileName).value_or(*dir + kClassFileName);
    OldFile old;
    if (!ReadOldFile(data, files, feedback, path, false, old))
        return WriteStatus::Failed;
    return Commit(data, files, feedback, path, old, bytes, clock);
}

} // namespace zemrod
