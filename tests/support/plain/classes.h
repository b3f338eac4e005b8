// Class records for test fixtures: complete as the reader gives them, with list setters that
// keep each count equal to its list.
#pragma once

#include "classfile/classrecord.h"

#include <cstdint>
#include <string>
#include <utility>

namespace zemrod::test {

// Full tables, six abilities, and the extra zero values the reader adds to Field14 and SpllLvl2;
// level L needs L * 1000 + classNumber experience, so every class's table is its own.
inline ClassRecord CompleteClass(const std::string& name, const std::string& abbrev,
                                 int32_t classNumber) {
    ClassRecord c;
    c.Name = name;
    c.ClassAbrev = abbrev;
    c.ClassNumber = classNumber;
    c.Field10.assign(12, 0);
    c.Field11.assign(11, 0);
    c.Field13.assign(5, 0);
    c.Field14.assign(8, 0);
    c.Field15.assign(11, 0);
    c.Field16.assign(8, 0);
    c.MinAttributes.assign(6, 3);
    c.Primes.assign(6, 0);
    for (int level = 1; level <= 100; ++level)
        c.Levels.push_back(level * 1000 + classNumber);
    c.SpllLvl.assign(1100, 0);
    c.SpllLvl2.assign(1100, 0);
    return c;
}

inline void SetSkills(ClassRecord& c, StringList skills, StringList recommended = {}) {
    c.Skills = std::move(skills);
    c.ClassSkills = static_cast<int16_t>(c.Skills.size());
    c.RecSkills = std::move(recommended);
    c.ClassRecommended = static_cast<int16_t>(c.RecSkills.size());
}
inline void SetSchools(ClassRecord& c, StringList schools) {
    c.Schools = std::move(schools);
    c.NumSchools = static_cast<int16_t>(c.Schools.size());
}
inline void SetSpheres(ClassRecord& c, StringList major, StringList minor) {
    c.SpheresMajor = std::move(major);
    c.NumSpheresMajor = static_cast<int16_t>(c.SpheresMajor.size());
    c.SpheresMinor = std::move(minor);
    c.NumSpheresMinor = static_cast<int16_t>(c.SpheresMinor.size());
}
inline void SetAlignments(ClassRecord& c, StringList alignments) {
    c.Alignments = std::move(alignments);
    c.AllowedAlignments = static_cast<int16_t>(c.Alignments.size());
}

} // namespace zemrod::test
