// What the store knows of CLASS.DAT on disk between a load and the writes that follow it, and
// how the file differs when another program has changed it meanwhile.
#pragma once

#include "classfile/classrecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

// One class as the store saw it: its name and a digest of the bytes it is written as.
struct ClassDigest {
    std::string name;
    size_t digest = 0;
};

// How CLASS.DAT differed from what the store last loaded or wrote, when a write found it
// changed. Class names are the file's bytes (Windows-1252).
struct DiskChange {
    std::string path;      // the file, native path
    bool removed = false;  // there is no file there any more
    bool appeared = false; // there is a file where the store found none
    bool damaged = false;  // the file is now not a well-formed archive; the names below come
                           // from the classes that could be read
    bool compared = true;  // false: what the file held before is not known (the load could not
                           // read it), so no classes are named
    std::vector<std::string> added;          // classes in the file now that were not before
    std::vector<std::string> removedClasses; // classes that were there and are gone
    std::vector<std::string> changed;        // classes of the same name that differ
    std::string backupPath; // a backup of the file as it is now; "" when it was removed
};

// What the store last saw of its CLASS.DAT: after a load, the file loaded; after a write, the
// bytes written.
struct SeenFile {
    bool known = false;   // a load or a write fixed which file this is
    std::string path;     // native path, as loaded
    std::string hostPath; // the stored directory text followed by "CLASS.DAT"
    bool exists = false;  // false: the load found no file there
    bool read = false;    // size, hash and classes are known
    uint64_t size = 0;
    int64_t modified = 0; // as the file layer tells it; for the record, not for the comparison
    size_t hash = 0;      // of the whole file
    std::vector<ClassDigest> classes;
};

size_t HashBytes(std::string_view bytes);
// The digest of a class as it is written (a class that cannot be written gets one of all its
// properties, which no written class shares).
ClassDigest DigestOf(const ClassRecord& record);
std::vector<ClassDigest> DigestsOf(const std::vector<ClassRecord>& classes);

// Fills change.added, removedClasses and changed from the classes seen before and now. Classes
// are paired by name (several of one name in file order); a pair whose digests differ is
// changed.
void CompareClasses(const std::vector<ClassDigest>& before, const std::vector<ClassDigest>& now,
                    DiskChange& change);

// The message for a change found before a write: what happened to the file, which classes were
// added, removed or changed (as text), where the file as it is now is kept, and that CLASS.DAT
// was not changed.
std::string DescribeChange(const DiskChange& change);

} // namespace zemrod
