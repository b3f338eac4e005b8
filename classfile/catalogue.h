// The class catalogue and the state shared by the whole program, and loading it from CLASS.DAT.
#pragma once

#include "classfile/cclass.h"
#include "classfile/environment.h"
#include "classfile/feedback.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

// Program-wide state, owned by the application and handed to the windows by reference.
struct ClassData {
    std::vector<ClassRecord> Classes; // Classes[0] is catalogue position 1
    StringList AllSkills;
    StringList AllSchools;
    StringList AllSpheres;
    int32_t HighestClassNumber = 0;
    std::unique_ptr<nClass> WorkingClass;
    std::string ClassFilePath; // the stored directory text followed by "CLASS.DAT"

    // Native paths of the files this run has already backed up before changing them.
    std::set<std::string> BackedUp;

    // WorkingClass, created empty on first use.
    nClass& Working() {
        if (!WorkingClass)
            WorkingClass = std::make_unique<nClass>();
        return *WorkingClass;
    }
};

// What a parse found besides the records.
struct LoadReport {
    bool damaged = false;
    int record = 0;     // 1-based record where the damage was found
    size_t offset = 0;  // byte offset where that record starts
    std::string reason; // what is wrong there, in words
};

// Reads every record of an archive held in memory into data.Classes (replacing it) and derives
// the name lists and the highest class number. Never fails: complete records are loaded and
// damage is described in the report.
LoadReport ParseCatalogue(std::string_view bytes, ClassData& data, ClassDump* dump,
                          Feedback* feedback);

// AllSkills, AllSchools, AllSpheres and HighestClassNumber from data.Classes.
void DeriveNameLists(ClassData& data);

// The directory text the settings name for CLASS.DAT: the registry value when "UseRegister" is
// 1, else "ClassFile". Writes missing keys with their defaults, as every settings read does.
std::string ClassDirectory(const Environment& env);

// The whole content of the file at a native path; nullopt, with the system's reason in *error,
// when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error);

// Finds CLASS.DAT through the settings, loads it into `data` and writes the field dump into the
// settings file once. False (with the two-line message) when the file does not exist; a damaged
// file loads what is readable and is reported.
bool LoadClassTemplates(ClassData& data, const Environment& env, Feedback& feedback);

} // namespace zemrod
