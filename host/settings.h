// The settings file (Zemrod.INI) in the profile format. Plain C++; every directory is a parameter.
// Reads never fail: an unreadable file yields defaults. A write that fails leaves the file as it
// was and is kept for TakeWriteFailure, so that the program can say so once.
#pragma once

#include "host/files.h"

#include <optional>
#include <string>
#include <vector>

namespace zemrod {

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

class SettingsStore {
public:
    // directory: the folder that holds <fileKey>.INI (with or without a trailing separator).
    // The file is read and written through `files`, which must outlive the store.
    explicit SettingsStore(std::string directory, FileLayer& files = SystemFiles());

    const std::string& Directory() const { return directory_; }
    std::string FilePath(const std::string& fileKey) const;

    // The stored text (at most 159 characters, NULs stripped, outer blanks removed) or the
    // default; a value equal to the default is written back (so a missing key is created).
    std::string GetIniValue(const std::string& fileKey, const std::string& section,
                            const std::string& key, const std::string& def) const;
    // The stored text as GetIniValue reads it, or nullopt when the key is missing; unlike
    // GetIniValue it never writes, for keys of the program's own that only a write creates.
    std::optional<std::string> FindIniValue(const std::string& fileKey, const std::string& section,
                                            const std::string& key) const;
    // The same read, taken as a number by the numeric-text rule ("yes" and "" give 0).
    double GetIniNumber(const std::string& fileKey, const std::string& section,
                        const std::string& key, const std::string& def) const;

    // Stores one key, creating file, section or key as needed. An entry whose section or key
    // holds a line break, or whose key holds '=' or starts with '[', is not stored (pass class
    // names through SafeIniKey); a line break inside a value is stored as a blank.
    void PutIniValue(const std::string& fileKey, const std::string& section, const std::string& key,
                     const std::string& value) const;
    // Stores many keys with one read and one write of the file; the result equals calling
    // PutIniValue for each entry in order.
    void PutIniValues(const std::string& fileKey, const std::vector<IniEntry>& entries) const;

    // Why the settings file could not be written, the first time this is asked after a write
    // failed; "" when the last write worked or the failure was already taken. Later failures
    // before the next success are not reported again.
    std::string TakeWriteFailure() const;

private:
    std::string directory_;
    FileLayer* files_;
    mutable bool failing_ = false;
    mutable std::string unreported_;
};

// The text with every NUL character removed.
std::string StripNuls(const std::string& text);

// A key text that cannot add or change other lines of a profile file: CR, LF, NUL, '=' and a
// '[', ';' or '#' as the first character after any blanks are written as %XX; every other byte,
// '%' and outer blanks included, passes unchanged, so ordinary names keep their spelling.
std::string SafeIniKey(const std::string& key);

} // namespace zemrod
