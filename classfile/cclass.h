// The loaded class record (cClass, with its reader) and the editable one (nClass).
#pragma once

#include "classfile/bytestream.h"
#include "classfile/classrecord.h"
#include "classfile/feedback.h"

#include <string>
#include <utility>
#include <vector>

namespace zemrod {

// One value of the field dump: the section (the class name), the key and the value as read.
struct DumpEntry {
    std::string section;
    std::string key;
    std::string value;
};

// The field dump of one load, collected so that the settings file is written once.
struct ClassDump {
    std::vector<DumpEntry> entries;
    void Add(std::string section, std::string key, std::string value) {
        entries.push_back({std::move(section), std::move(key), std::move(value)});
    }
};

// Reads the next record at the cursor into `record` (fresh) as cClass::GetClass does.
void ReadClass(ByteReader& in, ClassRecord& record, ClassDump* dump, Feedback* feedback);

class cClass : public ClassRecord {
public:
    // Reads the next record at the cursor into this (fresh) record exactly as the file lays it
    // out, past damage included, and adds its field dump to `dump` when given. Lets events run
    // once at the end through `feedback` when given.
    void GetClass(ByteReader& in, ClassDump* dump, Feedback* feedback);
};

class nClass : public ClassRecord {
public:
    // Copies catalogue entry InClass (1-based) by property name, appending to this record's
    // lists. An index outside the catalogue copies nothing.
    void SetClass(const std::vector<ClassRecord>& classes, int32_t InClass);
};

} // namespace zemrod
