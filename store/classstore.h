// CLASS.DAT on disk: finding it through the settings, loading it into a catalogue, appending one
// class and rebuilding the whole file. Every change is a whole new file in the same directory,
// flushed and renamed over the old one, after a one-time backup per run; on any failure the old
// bytes stay and the user is told why through the feedback. The store reads only the catalogue
// and the record it is given.
//
// The store remembers the file it loaded and what it held, and after each write what it wrote.
// Every write goes to that file, whatever the settings say meanwhile, and before it writes it
// looks whether the file is still what it last saw. When another program has changed (or
// removed, or created) it, nothing is written: the write returns ChangedOnDisk, the file as it
// is now is backed up (even when this run already made a backup) and LastChange() tells what
// changed. The store shows nothing for it: the caller tells the user (DescribeChange) together
// with its own question, so that one box says it all. To write anyway, the caller calls
// AcceptChange() and repeats the write; a file changed yet again by then is reported again.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/feedback.h"
#include "host/files.h"
#include "store/environment.h"
#include "store/ondisk.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zemrod {

enum class WriteStatus {
    Written,
    NoSetupDirectory, // "Class.Dat file does not exist in Setup directory" / "Please re-enter..."
    ClassFileMissing, // "Error locating CLASS.DAT file" / "Try again later - Choose setup"
    Refused,          // the record cannot be written (CheckWritable); nothing reached the disk
    Failed,           // the file system failed; CLASS.DAT keeps its old bytes
    ChangedOnDisk,    // another program changed CLASS.DAT since it was loaded or last written:
                      // nothing was written and nothing shown; see ClassStore::LastChange and
                      // AcceptChange
};

// What a write did beside CLASS.DAT itself, for the status line.
struct WriteReport {
    std::string backupPath;      // the backup it made; "" when it made none
    size_t leftoversRemoved = 0; // temporary files of writers that no longer run
    size_t backupsRemoved = 0;   // dated backups beyond the number kept (KeepBackups)
    // The file now holds the whole catalogue: a Rebuild, or an Append that wrote it anew rather
    // than adding its one class.
    bool wroteCatalogue = false;
};

// The local time that names a backup file (CLASS.DAT.<yyyymmdd>-<hhmmss>.bak).
using BackupClock = std::function<std::tm()>;
std::tm LocalNow();

// One per program run: it remembers which files the run has already backed up.
class ClassStore {
public:
    explicit ClassStore(const Environment& env, BackupClock clock = LocalNow);

    // Finds CLASS.DAT through the settings, reads it through `files` into `catalogue`
    // (replacing it) and writes the field dump into the settings file once. The file found (or,
    // when there is none, the place where it would be) is the one later writes go to, and what
    // it holds is what they expect to find; a file that is not a regular one is refused. False,
    // with the message, when the file does not exist or cannot be read (the catalogue is then
    // empty); a damaged file loads what is readable and is reported. *classFilePath (when given)
    // receives the stored directory text followed by "CLASS.DAT", whatever the outcome.
    bool Load(Catalogue& catalogue, FileLayer& files, Feedback& feedback,
              std::string* classFilePath = nullptr);

    // Appends `record`, the class at catalogue entry whichOne (1-based), with object count
    // totalClasses, preceded by the class tag when endNeeded and the file already holds a
    // record. A file that is not a well-formed archive of exactly totalClasses - 1 classes is
    // instead written anew from the whole catalogue, after a backup of it as it is, and the user
    // is told so.
    WriteStatus Append(const Catalogue& catalogue, int32_t whichOne, const ClassRecord& record,
                       int16_t totalClasses, bool endNeeded, FileLayer& files, Feedback& feedback,
                       std::string* classFilePath = nullptr);

    // Append to the native file `path`, found by the caller (the command-line tool names it).
    WriteStatus AppendTo(const std::string& path, const Catalogue& catalogue, int32_t whichOne,
                         const ClassRecord& record, int16_t totalClasses, bool endNeeded,
                         FileLayer& files, Feedback& feedback);

    // Writes the whole catalogue: header with the object count, record 1, then the tag and each
    // further record. A file that is gone since the load is ChangedOnDisk too; once accepted,
    // the rebuild creates it.
    WriteStatus Rebuild(const Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                        std::string* classFilePath = nullptr);

    // How the file differed when the last write returned ChangedOnDisk.
    const DiskChange& LastChange() const { return lastChange_; }
    // "Write anyway": the file as LastChange() found it becomes what the next write expects, so
    // that it goes over it (the other program's version stays in LastChange().backupPath).
    // An Append that then writes the file anew says nothing of it: the user was just told.
    // Does nothing unless the last write returned ChangedOnDisk.
    void AcceptChange();
    // What the last write (whatever its status) did besides CLASS.DAT.
    const WriteReport& LastWrite() const { return lastWrite_; }
    // The native path writes go to; "" until a load or a write fixed it.
    const std::string& ClassFile() const { return seen_.path; }

    // Native paths of the files this run has backed up (or created) before changing them.
    const std::set<std::string>& BackedUp() const { return backedUp_; }

private:
    // The file a write goes to: the one loaded or last written, wherever the settings point
    // now, or else the one the settings name; with the text the user knows it by.
    struct Target {
        std::string path;
        std::string hostPath;
    };
    // The backup made last of a file: a later one of the same bytes would add nothing.
    struct LastBackup {
        size_t hash = 0;
        std::string path;
    };

    // Where a write goes; nothing (with the message) when its directory is gone or, for an
    // append, holds no file. *classFilePath receives the user's text for it either way.
    std::optional<Target> Locate(bool append, FileLayer& files, Feedback& feedback,
                                 std::string* classFilePath) const;
    // Append to `path`, known to the user as `hostPath`; `accepted`: the write repeats one the
    // user agreed to after a change was found.
    WriteStatus AppendAt(const std::string& path, const std::string& hostPath,
                         const Catalogue& catalogue, int32_t whichOne, const ClassRecord& record,
                         int16_t totalClasses, bool endNeeded, FileLayer& files, Feedback& feedback,
                         bool accepted);
    bool ChangedSinceSeen(bool exists, const std::string& bytes) const;
    WriteStatus ReportChange(const std::string& path, bool exists, const std::string& bytes,
                             unsigned mode, FileLayer& files, Feedback& feedback);
    bool BackUp(FileLayer& files, Feedback& feedback, const std::string& path,
                const std::string& bytes, unsigned mode, bool always, std::string* backupPath);
    WriteStatus Commit(FileLayer& files, Feedback& feedback, const std::string& path, bool exists,
                       const std::string& oldBytes, unsigned mode, const std::string& bytes,
                       bool backupAlways = false, std::string* backupPath = nullptr);
    void Saw(FileLayer& files, const std::string& path, const std::string& bytes,
             std::vector<ClassDigest> classes);

    const Environment& env_;
    BackupClock clock_;
    std::set<std::string> backedUp_;
    std::map<std::string, LastBackup> lastBackup_;
    SeenFile seen_;
    SeenFile pending_; // the file as a ChangedOnDisk found it, for AcceptChange
    bool hasPending_ = false;
    bool accepted_ = false; // the next write repeats one the user agreed to after a change
    DiskChange lastChange_;
    WriteReport lastWrite_;
};

} // namespace zemrod
