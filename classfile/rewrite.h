// Changing CLASS.DAT: appending one class and rebuilding the whole file. Every change is a whole
// new file in the same directory, flushed and renamed over the old one, after a one-time backup
// per run; on any failure the old bytes stay and the user is told why through the feedback.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/environment.h"
#include "classfile/feedback.h"
#include "classfile/filelayer.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zemrod {

enum class WriteStatus {
    Written,
    NoSetupDirectory, // "Class.Dat file does not exist in Setup directory" / "Please re-enter..."
    ClassFileMissing, // "Error locating CLASS.DAT file" / "Try again later - Choose setup"
    Refused,          // the record cannot be written (CheckWritable); nothing reached the disk
    Failed,           // the file system failed; CLASS.DAT keeps its old bytes
};

// Appends catalogue entry whichOne (1-based) with object count totalClasses, preceded by the
// class tag when endNeeded and the file already holds a record. A file that is not a well-formed
// archive of exactly totalClasses - 1 classes is instead written anew from the whole catalogue,
// after a backup of it as it is, and the user is told so.
WriteStatus AppendClassFile(ClassData& data, const Environment& env, FileLayer& files,
                            Feedback& feedback, int32_t whichOne, int16_t totalClasses,
                            bool endNeeded);

// Writes the whole catalogue: header with the object count, record 1, then the tag and each
// further record.
WriteStatus RebuildClassFile(ClassData& data, const Environment& env, FileLayer& files,
                             Feedback& feedback);

// The local time that names a backup file (CLASS.DAT.<yyyymmdd>-<hhmmss>.bak).
using BackupClock = std::function<std::tm()>;
std::tm LocalNow();

// The same two operations with the clock given, for tests. WorkingClass is left holding a fresh
// copy of the last class written, as each write copies its class into it before writing.
WriteStatus AppendClassFile(ClassData& data, const Environment& env, FileLayer& files,
                            Feedback& feedback, int32_t whichOne, int16_t totalClasses,
                            bool endNeeded, const BackupClock& clock);
WriteStatus RebuildClassFile(ClassData& data, const Environment& env, FileLayer& files,
                             Feedback& feedback, const BackupClock& clock);

// Why `classes` cannot be written as a class file, naming the class and the property (UTF-8);
// nullopt when every record can be written.
std::optional<std::string> CheckClassFile(const std::vector<ClassRecord>& classes);

// The bytes of a rebuilt class file for `classes`: header with the object count, record 1, then
// the tag and each further record. Precondition: CheckClassFile(classes) is nullopt.
std::string ClassFileBytes(const std::vector<ClassRecord>& classes);

} // namespace zemrod
