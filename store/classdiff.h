// What differs between two catalogues of classes: the classes added, removed and changed, and
// for a changed class the properties that differ. Classes are matched by their name (exact
// bytes; the second of two equal names with the second); a renamed class is one removed and one
// added. Only what the file holds counts: the values the reader takes from past a record's end
// (Field14's eighth, SpllLvl2's last) are left out.
#pragma once

#include "classfile/classrecord.h"

#include <string>
#include <vector>

namespace zemrod {

struct PropertyChange {
    std::string property;
    std::string detail; // "8 -> 10", "entry 5: 1000 -> 1200 (3 entries differ)"; UTF-8
};

struct ClassChange {
    std::string name; // UTF-8
    std::vector<PropertyChange> changes;
};

struct CatalogueDiff {
    std::vector<std::string> added, removed; // names, UTF-8, in file order
    std::vector<ClassChange> changed;        // in the order of the first catalogue
    bool reordered = false;                  // the classes both hold stand in another order

    bool Equal() const { return added.empty() && removed.empty() && changed.empty() && !reordered; }
};

// The properties of b that differ from a, in declaration order.
std::vector<PropertyChange> DifferingProperties(const ClassRecord& a, const ClassRecord& b);

CatalogueDiff DiffCatalogues(const std::vector<ClassRecord>& a, const std::vector<ClassRecord>& b);

} // namespace zemrod
