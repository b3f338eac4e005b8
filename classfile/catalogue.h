// The class catalogue: the classes of a CLASS.DAT held in memory and the name lists derived from
// them.
#pragma once

#include "classfile/cclass.h"
#include "classfile/feedback.h"

#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

// The classes of one CLASS.DAT and the name lists derived from them.
struct Catalogue {
    std::vector<ClassRecord> Classes; // Classes[0] is catalogue position 1
    StringList AllSkills;
    StringList AllSchools;
    StringList AllSpheres;
    int32_t HighestClassNumber = 0;
};

// What a parse found besides the records.
// The damage is the strict check's first fault (FindArchiveFault), so that a file is damaged for
// every reader exactly when CheckArchive says so.
struct LoadReport {
    bool damaged = false;
    int record = 0;     // 1-based record where the damage was found; 0 for the archive header
    size_t offset = 0;  // byte offset where that record (or header field) starts
    std::string reason; // what is wrong there, in words
};

// Reads every record of an archive held in memory into data.Classes (replacing it) and derives
// the name lists and the highest class number. Never fails: complete records are loaded and
// damage is described in the report.
LoadReport ParseCatalogue(std::string_view bytes, Catalogue& data, ClassDump* dump,
                          Feedback* feedback);

// AllSkills, AllSchools, AllSpheres and HighestClassNumber from data.Classes.
void DeriveNameLists(Catalogue& data);

} // namespace zemrod
