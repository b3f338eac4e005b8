// CLASS.DAT on disk: finding it through the settings, loading it into a catalogue, appending one
// class and rebuilding the whole file. Every change is a whole new file in the same directory,
// flushed and renamed over the old one, after a one-time backup per run; on any failure the old
// bytes stay and the user is told why through the feedback. The store reads only the catalogue
// and the record it is given.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/feedback.h"
#include "host/files.h"
#include "store/environment.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <string>

namespace zemrod {

enum class WriteStatus {
    Written,
    NoSetupDirectory, // "Class.Dat file does not exist in Setup directory" / "Please re-enter..."
    ClassFileMissing, // "Error locating CLASS.DAT file" / "Try again later - Choose setup"
    Refused,          // the record cannot be written (CheckWritable); nothing reached the disk
    Failed,           // the file system failed; CLASS.DAT keeps its old bytes
};

// The local time that names a backup file (CLASS.DAT.<yyyymmdd>-<hhmmss>.bak).
using BackupClock = std::function<std::tm()>;
std::tm LocalNow();

// One per program run: it remembers which files the run has already backed up.
class ClassStore {
public:
    explicit ClassStore(const Environment& env, BackupClock clock = LocalNow);

    // Finds CLASS.DAT through the settings, reads it through `files` into `catalogue`
    // (replacing it) and writes the field dump into the settings file once. False, with the
    // message, when the file does not exist or cannot be read (the catalogue is then empty); a
    // damaged file loads what is readable and is reported. *classFilePath (when given) receives
    // the stored directory text followed by "CLASS.DAT", whatever the outcome.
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
    // further record.
    WriteStatus Rebuild(const Catalogue& catalogue, FileLayer& files, Feedback& feedback,
                        std::string* classFilePath = nullptr);

    // Native paths of the files this run has backed up (or created) before changing them.
    const std::set<std::string>& BackedUp() const { return backedUp_; }

private:
    const Environment& env_;
    BackupClock clock_;
    std::set<std::string> backedUp_;
};

} // namespace zemrod
