// Appending to and rebuilding CLASS.DAT, with the backups that come before a change.
#include "classfile/archive.h"
#include "classfile/check.h"
#include "classfile/classfilebytes.h"
#include "classfile/le.h"
#include "classfile/writer.h"
#include "store/classstore.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

struct OldFile {
    bool exists = false;
    unsigned mode = 0;
    std::string bytes;
};

// What is there before the file changes; false (with the message) when it cannot be read. A
// file that cannot be looked at is not taken for a missing one, which would skip its backup.
bool ReadOldFile(FileLayer& files, Feedback& feedback, const std::string& path, OldFile& old) {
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
    if (FileResult r = files.ReadAll(path, old.bytes); !r) {
        feedback.Message("Could not read " + path + ": " + r.reason + kUnchanged);
        return false;
    }
    return true;
}

// A dated backup of a file, by the name this program gives it:
// <file name>.<yyyymmdd>-<hhmmss>.bak, or with "-<n>" before ".bak" for the n-th of one second.
struct DatedBackup {
    std::string stamp;
    unsigned long n = 1;
    std::string name;
};

bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<DatedBackup> ParseBackupName(const std::string& fileName, const std::string& entry) {
    constexpr std::string_view kSuffix = ".bak";
    const std::string prefix = fileName + ".";
    if (entry.size() < prefix.size() + 15 + kSuffix.size() ||
        entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    const std::string_view middle = std::string_view(entry).substr(
        prefix.size(), entry.size() - prefix.size() - kSuffix.size());
    if (!Digits(middle.substr(0, 8)) || middle[8] != '-' || !Digits(middle.substr(9, 6)))
        return std::nullopt;
    DatedBackup backup{std::string(middle.substr(0, 15)), 1, entry};
    const std::string_view rest = middle.substr(15);
    if (!rest.empty()) {
        // "-2" and up, as BackUp numbers them; no leading zero.
        if (rest.size() < 2 || rest.size() > 5 || rest[0] != '-' || rest[1] == '0' ||
            !Digits(rest.substr(1)))
            return std::nullopt;
        backup.n = std::stoul(std::string(rest.substr(1)));
        if (backup.n < 2)
            return std::nullopt;
    }
    return backup;
}

// Removes the oldest of the dated backups of `path` so that `keep` are left, never `made` (the
// one just written); how many were removed.
size_t PruneBackups(FileLayer& files, const std::string& path, size_t keep,
                    const std::string& made) {
    const std::string dir = DirectoryOf(path);
    std::vector<std::string> names;
    if (!files.List(dir, names))
        return 0;
    std::vector<DatedBackup> backups;
    for (const std::string& name : names)
        if (std::optional<DatedBackup> b = ParseBackupName(FileNameOf(path), name))
            backups.push_back(std::move(*b));
    if (backups.size() <= keep)
        return 0;
    std::sort(backups.begin(), backups.end(), [](const DatedBackup& a, const DatedBackup& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.n > b.n; // newest first
    });
    size_t kept = 0;
    size_t removed = 0;
    const std::string madeName = FileNameOf(made);
    // The one just made counts among the kept even if the clock has gone back.
    for (const DatedBackup& b : backups)
        kept += b.name == madeName;
    for (const DatedBackup& b : backups) {
        if (b.name == madeName)
            continue;
        if (kept < keep) {
            ++kept;
            continue;
        }
        removed += files.Remove(dir + b.name) ? 1 : 0;
    }
    return removed;
}

// How many dated backups of a file are kept; 0 keeps all.
size_t BackupsKept(const Environment& env) {
    const double n = env.settings.GetIniNumber(kSettingsFileKey, kSetupSection, kKeepBackupsKey,
                                               kKeepBackupsDefault);
    if (!(n >= 1))
        return 0;
    return n >= 1e9 ? static_cast<size_t>(1e9) : static_cast<size_t>(n);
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

// Keeps the file as it was before this run first changes it (or, when `always`, as it is now),
// under a name no file has yet and with the file's permission bits; *backupPath receives that
// name. False (with the message) when no backup could be made.
bool ClassStore::BackUp(FileLayer& files, Feedback& feedback, const std::string& path,
                        const std::string& bytes, unsigned mode, bool always,
                        std::string* backupPath) {
    if (!always && backedUp_.count(path))
        return true;
    const size_t hash = HashBytes(bytes);
    if (const auto last = lastBackup_.find(path);
        last != lastBackup_.end() && last->second.hash == hash && files.IsFile(last->second.path)) {
        // These very bytes were kept a moment ago (a change found, then written anyway).
        backedUp_.insert(path);
        if (backupPath)
            *backupPath = last->second.path;
        return true;
    }
    FileInfo like;
    const bool hasLike = files.Stat(path, like) && like.kind == FileInfo::Kind::Regular;
    const std::string stem = path + "." + Stamp(clock_());
    std::string backup;
    // Open to no more users than the file itself; writable for its owner, as a changed
    // CLASS.DAT is, so that it can be tidied away without a question.
    const FileResult result = WriteNewFile(
        files, path, bytes, mode | kOwnerWrite, hasLike ? &like : nullptr,
        [&stem](int n) {
            // Appended piece by piece: GCC 12 at -O3 takes `"-" + std::to_string(n)` for an
            // overlapping copy.
            std::string name = stem;
            if (n > 1)
                (name += '-') += std::to_string(n);
            return name += ".bak";
        },
        1000, backup);
    if (!result) {
        feedback.Message("Could not back up " + path + " to " + backup + ": " + result.reason +
                         kUnchanged);
        return false;
    }
    backedUp_.insert(path);
    lastBackup_[path] = {hash, backup};
    lastWrite_.backupPath = backup;
    if (const size_t keep = BackupsKept(env_))
        lastWrite_.backupsRemoved += PruneBackups(files, path, keep, backup);
    if (backupPath)
        *backupPath = backup;
    return true;
}

// `backupAlways`: the old bytes may hold what no earlier backup of this run has, so they are
// kept even when the run has made one; *backupPath then names the backup.
WriteStatus ClassStore::Commit(FileLayer& files, Feedback& feedback, const std::string& path,
                               bool exists, const std::string& oldBytes, unsigned mode,
                               const std::string& bytes, bool backupAlways,
                               std::string* backupPath) {
    if (exists && !BackUp(files, feedback, path, oldBytes, mode, backupAlways, backupPath))
        return WriteStatus::Failed;
    if (FileResult r = ReplaceFile(files, path, bytes, exists, mode | kOwnerWrite); !r) {
        feedback.Message("Could not write " + path + ": " + r.reason + kUnchanged);
        return WriteStatus::Failed;
    }
    // A file this run created holds nothing from before the run that a backup could keep.
    backedUp_.insert(path);
    return WriteStatus::Written;
}

void ClassStore::Saw(FileLayer& files, const std::string& path, const std::string& bytes,
                     std::vector<ClassDigest> classes) {
    seen_.known = true;
    seen_.path = path;
    seen_.exists = true;
    seen_.read = true;
    seen_.size = bytes.size();
    seen_.hash = HashBytes(bytes);
    FileInfo info;
    seen_.modified = files.Stat(path, info) ? info.modified : 0;
    seen_.classes = std::move(classes);
}

bool ClassStore::ChangedSinceSeen(bool exists, const std::string& bytes) const {
    if (!seen_.known)
        return false; // nothing loaded or written yet: nothing to compare with
    if (exists != seen_.exists)
        return true;
    if (!exists)
        return false;
    return !seen_.read || bytes.size() != seen_.size || HashBytes(bytes) != seen_.hash;
}

WriteStatus ClassStore::ReportChange(const std::string& path, bool exists, const std::string& bytes,
                                     unsigned mode, FileLayer& files, Feedback& feedback) {
    DiskChange change;
    change.path = path;
    change.removed = seen_.exists && !exists;
    change.appeared = !seen_.exists && exists;
    pending_ = seen_;
    pending_.exists = exists;
    pending_.read = exists;
    pending_.size = bytes.size();
    pending_.hash = HashBytes(bytes);
    pending_.classes.clear();
    if (exists) {
        // Kept whatever this run kept before: these bytes may be another program's only copy.
        if (!BackUp(files, feedback, path, bytes, mode, true, &change.backupPath))
            return WriteStatus::Failed;
        Catalogue now;
        change.damaged = ParseCatalogue(bytes, now, nullptr, nullptr).damaged;
        pending_.classes = DigestsOf(now.Classes);
        FileInfo info;
        pending_.modified = files.Stat(path, info) ? info.modified : 0;
        // A file that could not be read at the load has no classes to compare with.
        change.compared = seen_.read || !seen_.exists;
        if (change.compared)
            CompareClasses(seen_.classes, pending_.classes, change);
    }
    lastChange_ = change;
    hasPending_ = true;
    return WriteStatus::ChangedOnDisk;
}

void ClassStore::AcceptChange() {
    if (!hasPending_)
        return;
    seen_ = pending_;
    hasPending_ = false;
    accepted_ = true;
}

std::optional<ClassStore::Target> ClassStore::Locate(bool append, FileLayer& files,
                                                     Feedback& feedback,
                                                     std::string* classFilePath) const {
    Target target;
    target.hostPath = seen_.hostPath;
    std::optional<std::string> dir;
    if (seen_.known) {
        // The file loaded, wherever the settings point now.
        dir = DirectoryOf(seen_.path);
        if (!files.IsDirectory(*dir))
            dir.reset();
        target.path = seen_.path;
    } else {
        dir = FindDirectory(env_, files, &target.hostPath);
        // A CLASS.DAT spelled in other letter case is the one the host reads, so it is the one.
        if (dir)
            target.path = env_.paths.FindFile(*dir, kClassFileName).value_or(*dir + kClassFileName);
    }
    if (classFilePath)
        *classFilePath = target.hostPath;
    // An append needs the host's files beside CLASS.DAT; a rebuild only the directory.
    if (!dir || (append && !files.HasAnyFile(*dir))) {
        feedback.Message(kNoSetupDirectoryText);
        return std::nullopt;
    }
    return target;
}

WriteStatus ClassStore::Append(const Catalogue& catalogue, int32_t whichOne,
                               const ClassRecord& record, int16_t totalClasses, bool endNeeded,
                               FileLayer& files, Feedback& feedback, std::string* classFilePath) {
    lastWrite_ = WriteReport();
    hasPending_ = false;
    const bool accepted = std::exchange(accepted_, false);
    const std::optional<Target> target = Locate(true, files, feedback, classFilePath);
    if (!target)
        return WriteStatus::NoSetupDirectory;
    if (!files.IsFile(target->path)) {
        feedback.Message(kClassFileMissingText);
        return WriteStatus::ClassFileMissing;
    }
    return AppendAt(target->path, target->hostPath, catalogue, whichOne, record, totalClasses,
                    endNeeded, files, feedback, accepted);
}

WriteStatus ClassStore::AppendTo(const std::string& path, const Catalogue& catalogue,
                                 int32_t whichOne, const ClassRecord& record, int16_t totalClasses,
                                 bool endNeeded, FileLayer& files, Feedback& feedback) {
    lastWrite_ = WriteReport();
    hasPending_ = false;
    const bool accepted = std::exchange(accepted_, false);
    return AppendAt(path, path, catalogue, whichOne, record, totalClasses, endNeeded, files,
                    feedback, accepted);
}

WriteStatus ClassStore::AppendAt(const std::string& path, const std::string& hostPath,
                                 const Catalogue& catalogue, int32_t whichOne,
                                 const ClassRecord& record, int16_t totalClasses, bool endNeeded,
                                 FileLayer& files, Feedback& feedback, bool accepted) {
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
    if (!ReadOldFile(files, feedback, path, old))
        return WriteStatus::Failed;
    if (!old.exists) {
        feedback.Message(kClassFileMissingText);
        return WriteStatus::ClassFileMissing;
    }
    lastWrite_.leftoversRemoved = RemoveLeftovers(files, path);
    if (ChangedSinceSeen(true, old.bytes))
        return ReportChange(path, true, old.bytes, old.mode, files, feedback);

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
        const WriteStatus status = Commit(files, feedback, path, true, old.bytes, old.mode, bytes);
        if (status == WriteStatus::Written) {
            std::vector<ClassDigest> classes;
            if (seen_.known && seen_.read) {
                classes = std::move(seen_.classes);
            } else {
                Catalogue before;
                ParseCatalogue(old.bytes, before, nullptr, nullptr);
                classes = DigestsOf(before.Classes);
            }
            classes.push_back(DigestOf(record));
            seen_.hostPath = hostPath;
            Saw(files, path, bytes, std::move(classes));
        }
        return status;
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
    const std::string bytes = ClassFileBytes(catalogue.Classes);
    const WriteStatus status =
        Commit(files, feedback, path, true, old.bytes, old.mode, bytes, true, &backup);
    if (status == WriteStatus::Written) {
        lastWrite_.wroteCatalogue = true;
        seen_.hostPath = hostPath;
        Saw(files, path, bytes, DigestsOf(catalogue.Classes));
        if (!accepted)
            feedback.Message(
                "CLASS.DAT did not hold exactly the classes that were loaded from it (" + why +
                "), so it was written anew from the classes in the editor. The file as "
                "it was is kept in " +
                backup + ".");
    }
    return status;
}

WriteStatus ClassStore::Rebuild(const Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                                std::string* classFilePath) {
    lastWrite_ = WriteReport();
    hasPending_ = false;
    accepted_ = false;
    const std::optional<Target> target = Locate(false, files, feedback, classFilePath);
    if (!target)
        return WriteStatus::NoSetupDirectory;
    const std::string& path = target->path;
    const std::string& hostPath = target->hostPath;
    if (std::optional<std::string> problem = CheckClassFile(catalogue.Classes)) {
        feedback.Message(*problem + kUnchanged);
        return WriteStatus::Refused;
    }
    const std::string bytes = ClassFileBytes(catalogue.Classes);

    OldFile old;
    if (!ReadOldFile(files, feedback, path, old))
        return WriteStatus::Failed;
    lastWrite_.leftoversRemoved = RemoveLeftovers(files, path);
    if (ChangedSinceSeen(old.exists, old.bytes))
        return ReportChange(path, old.exists, old.bytes, old.mode, files, feedback);
    const WriteStatus status =
        Commit(files, feedback, path, old.exists, old.bytes, old.mode, bytes);
    if (status == WriteStatus::Written) {
        lastWrite_.wroteCatalogue = true;
        seen_.hostPath = hostPath;
        Saw(files, path, bytes, DigestsOf(catalogue.Classes));
    }
    return status;
}

} // namespace zemrod
