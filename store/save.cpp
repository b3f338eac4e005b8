// Appending to and rebuilding CLASS.DAT, with the backups that come before a change.
#include "classfile/archive.h"
#include "classfile/check.h"
#include "classfile/classfilebytes.h"
#include "classfile/le.h"
#include "classfile/writer.h"
#include "store/classstore.h"

#include <string_view>
#include <utility>

namespace zemrod {

namespace {

const char* const kClassFileMissingText =
    "Error locating CLASS.DAT file\rTry again later - Choose setup";
const char* const kUnchanged = ". CLASS.DAT was not changed.";

// A change leaves CLASS.DAT writable for its owner, even when it was read-only before.
constexpr unsigned kOwnerWrite = 0200;

// The native directory the settings name, as the loader finds it; *classFilePath follows the
// stored text. nullopt when that directory does not exist.
std::optional<std::string> FindDirectory(const Environment& env, FileLayer& files,
                                         std::string* classFilePath) {
    const std::string hostDir = ClassDirectory(env);
    if (classFilePath)
        *classFilePath = hostDir + kClassFileName;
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
bool BackUp(std::set<std::string>& backedUp, FileLayer& files, Feedback& feedback,
            const std::string& path, const std::string& oldBytes, unsigned mode,
            const BackupClock& clock, bool always, std::string* backupPath) {
    if (!always && backedUp.count(path))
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
    backedUp.insert(path);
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
bool ReadOldFile(const std::set<std::string>& backedUp, FileLayer& files, Feedback& feedback,
                 const std::string& path, bool needBytes, OldFile& old) {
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
    if (needBytes || !backedUp.count(path)) {
        if (FileResult r = files.ReadAll(path, old.bytes); !r) {
            feedback.Message("Could not read " + path + ": " + r.reason + kUnchanged);
            return false;
        }
    }
    return true;
}

// `backupAlways`: the old bytes may hold what no earlier backup of this run has, so they are
// kept even when the run has made one; *backupPath then names the backup.
WriteStatus Commit(std::set<std::string>& backedUp, FileLayer& files, Feedback& feedback,
                   const std::string& path, const OldFile& old, const std::string& bytes,
                   const BackupClock& clock, bool backupAlways = false,
                   std::string* backupPath = nullptr) {
    if (old.exists && !BackUp(backedUp, files, feedback, path, old.bytes, old.mode, clock,
                              backupAlways, backupPath))
        return WriteStatus::Failed;
    if (FileResult r = ReplaceFile(files, path, bytes, old.exists, old.mode | kOwnerWrite); !r) {
        feedback.Message("Could not write " + path + ": " + r.reason + kUnchanged);
        return WriteStatus::Failed;
    }
    // A file this run created holds nothing from before the run that a backup could keep.
    backedUp.insert(path);
    return WriteStatus::Written;
}

std::string ClassCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " class" : " classes");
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

ClassStore::ClassStore(const Environment& env, BackupClock clock)
    : env_(env), clock_(std::move(clock)) {}

WriteStatus ClassStore::Append(const Catalogue& catalogue, int32_t whichOne,
                               const ClassRecord& record, int16_t totalClasses, bool endNeeded,
                               FileLayer& files, Feedback& feedback, std::string* classFilePath) {
    const Environment& env = env_;
    const std::optional<std::string> dir = FindDirectory(env, files, classFilePath);
    if (!dir || !files.HasAnyFile(*dir)) {
        feedback.Message(kNoSetupDirectoryText);
        return WriteStatus::NoSetupDirectory;
    }
    const std::optional<std::string> path = env.paths.FindFile(*dir, kClassFileName);
    if (!path || !files.IsFile(*path)) {
        feedback.Message(kClassFileMissingText);
        return WriteStatus::ClassFileMissing;
    }
    return AppendTo(*path, catalogue, whichOne, record, totalClasses, endNeeded, files, feedback);
}

WriteStatus ClassStore::AppendTo(const std::string& path, const Catalogue& catalogue,
                                 int32_t whichOne, const ClassRecord& record, int16_t totalClasses,
                                 bool endNeeded, FileLayer& files, Feedback& feedback) {
    if (whichOne < 1 || static_cast<size_t>(whichOne) > catalogue.Classes.size()) {
        feedback.Message("The catalogue has no class number " + std::to_string(whichOne) +
                         kUnchanged);
        return WriteStatus::Refused;
    }
    if (std::optional<std::string> problem = CheckWritable(record)) {
        feedback.Message(Refusal(record, static_cast<size_t>(whichOne), *problem) + kUnchanged);
        return WriteStatus::Refused;
    }

    OldFile old;
    if (!ReadOldFile(backedUp_, files, feedback, path, true, old))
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
        return Commit(backedUp_, files, feedback, path, old, bytes, clock_);
    }

    // Anything else appended to would lose classes or garble the file; the catalogue is what
    // the user sees, so the file is made that, keeping what it held in a backup.
    if (std::optional<std::string> problem = CheckClassFile(catalogue.Classes)) {
        feedback.Message(*problem + kUnchanged);
        return WriteStatus::Refused;
    }
    const std::string why =
        fault ? *fault
              : "it holds " + ClassCount(records) + ", the editor expected " +
                    ClassCount(totalClasses >= 1 ? static_cast<size_t>(totalClasses - 1) : 0);
    std::string backup;
    const WriteStatus status = Commit(backedUp_, files, feedback, path, old,
                                      ClassFileBytes(catalogue.Classes), clock_, true, &backup);
    if (status == WriteStatus::Written)
        feedback.Message("CLASS.DAT did not hold exactly the classes that were loaded from it (" +
                         why +
                         "), so it was written anew from the classes in the editor. The file as "
                         "it was is kept in " +
                         backup + ".");
    return status;
}

WriteStatus ClassStore::Rebuild(const Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                                std::string* classFilePath) {
    const Environment& env = env_;
    const std::optional<std::string> dir = FindDirectory(env, files, classFilePath);
    if (!dir) {
        feedback.Message(kNoSetupDirectoryText);
        return WriteStatus::NoSetupDirectory;
    }
    if (std::optional<std::string> problem = CheckClassFile(catalogue.Classes)) {
        feedback.Message(*problem + kUnchanged);
        return WriteStatus::Refused;
    }
    const std::string bytes = ClassFileBytes(catalogue.Classes);

    // A CLASS.DAT spelled in other letter case is the one the host reads, so it is replaced.
    const std::string path =
        env.paths.FindFile(*dir, kClassFileName).value_or(*dir + kClassFileName);
    OldFile old;
    if (!ReadOldFile(backedUp_, files, feedback, path, false, old))
        return WriteStatus::Failed;
    return Commit(backedUp_, files, feedback, path, old, bytes, clock_);
}

} // namespace zemrod
