// The lists of a class record by property: each fixed list with its sizes in memory and on file,
// and each name list with the count the file stores before it. Writer, JSON form and comparison
// take them from here.
#pragma once

#include "classfile/classrecord.h"
#include "classfile/layout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zemrod {

struct FixedList {
    std::string_view name;
    IntList ClassRecord::*list;
    size_t inMemory; // as the reader fills it
    size_t onFile;   // as the writer writes it
};

// In file order.
inline constexpr FixedList kFixedLists[] = {
    {"MinAttributes", &ClassRecord::MinAttributes, layout::kAbilities, layout::kAbilities},
    {"Primes", &ClassRecord::Primes, layout::kAbilities, layout::kAbilities},
    {"Levels", &ClassRecord::Levels, layout::kLevels, layout::kLevels},
    {"Field10", &ClassRecord::Field10, layout::kField10, layout::kField10},
    {"SpllLvl", &ClassRecord::SpllLvl, layout::kSpellTable, layout::kSpellTable},
    {"Field15", &ClassRecord::Field15, layout::kField15, layout::kField15},
    {"SpllLvl2", &ClassRecord::SpllLvl2, layout::kSpellTable, layout::kSpellTable2OnFile},
    {"Field16", &ClassRecord::Field16, layout::kField16, layout::kField16},
    {"Field11", &ClassRecord::Field11, layout::kField11, layout::kField11},
    {"Field13", &ClassRecord::Field13, layout::kField13, layout::kField13},
    {"Field14", &ClassRecord::Field14, layout::kField14, layout::kField14OnFile},
};

struct CountedList {
    std::string_view countName;
    int16_t ClassRecord::*count;
    std::string_view listName;
    StringList ClassRecord::*list;
};

// In file order; FieldI01 stands between the first and the second.
inline constexpr CountedList kCountedLists[] = {
    {"ClassSkills", &ClassRecord::ClassSkills, "Skills", &ClassRecord::Skills},
    {"AllowedAlignments", &ClassRecord::AllowedAlignments, "Alignments", &ClassRecord::Alignments},
    {"ClassRecommended", &ClassRecord::ClassRecommended, "RecSkills", &ClassRecord::RecSkills},
    {"NumSpheresMajor", &ClassRecord::NumSpheresMajor, "SpheresMajor", &ClassRecord::SpheresMajor},
    {"NumSchools", &ClassRecord::NumSchools, "Schools", &ClassRecord::Schools},
    {"NumSpheresMinor", &ClassRecord::NumSpheresMinor, "SpheresMinor", &ClassRecord::SpheresMinor},
};

// The fixed list named `name`; nullptr for any other property.
inline const FixedList* FindFixedList(std::string_view name) {
    for (const FixedList& fixed : kFixedLists)
        if (fixed.name == name)
            return &fixed;
    return nullptr;
}

} // namespace zemrod
