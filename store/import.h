// Adding the classes of a JSON file (store/classjson.h) to CLASS.DAT, each as Write New adds a
// copied class: appended at once through the store (safe replace, one backup per run), with a
// fresh Help ID and a name and abbreviation no class of the catalogue has yet.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/feedback.h"
#include "host/files.h"
#include "store/classstore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

// What an import did. Names are UTF-8.
struct ImportSummary {
    struct Skipped {
        std::string name;
        std::string why;
    };
    // Why the JSON file was refused as a whole; nothing was written then.
    std::optional<std::string> refused;
    std::vector<std::string> added;
    std::vector<Skipped> skipped;
    // Written unless a write failed (the store's feedback said why; for ChangedOnDisk the caller
    // tells it, from ClassStore::LastChange); the classes after it were not tried and are among
    // the skipped.
    WriteStatus status = WriteStatus::Written;

    // The summary in lines: "Added: ...", "Skipped ...: why".
    std::string Text() const;
};

// Why `record` cannot be added to `catalogue` as a new class (an empty or taken name or
// abbreviation, compared trimmed; no room for another class; no Help ID left); nullopt when it
// can. Text in UTF-8.
std::optional<std::string> NewClassProblem(const Catalogue& catalogue, const ClassRecord& record);

// The text a class is refused for when the user could mend it.
enum class ClassField { Name, Abbrev };
// Offered a class whose name (or abbreviation) is empty or taken, and why in UTF-8: true after
// giving record.Name (or ClassAbrev) another value to be checked again, false to skip the class.
using ImportRemedy =
    std::function<bool(ClassRecord& record, ClassField field, const std::string& why)>;

// Reads `json` (named `source` in messages) strictly and adds its classes in order to
// catalogue.Classes and to the file: the one the settings name (`path` null, as Write New), or
// the native file *path. Each class added gets the Help ID catalogue.HighestClassNumber + 1 and
// its trimmed name and abbreviation; a class that NewClassProblem refuses is skipped, unless
// `remedy` (when given) mends its name or abbreviation. The name lists of the catalogue are not
// derived again.
ImportSummary ImportClasses(ClassStore& store, const std::string* path, std::string_view json,
                            const std::string& source, Catalogue& catalogue, FileLayer& files,
                            Feedback& feedback, const ImportRemedy& remedy = {});

} // namespace zemrod
