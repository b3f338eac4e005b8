// Catalogues for the benchmarks: random but valid classes from a fixed seed. Class k is the same
// in every catalogue that holds it, so catalogues of different sizes differ only in how many
// classes they hold.
#pragma once

#include "classfile/classrecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zemrod::bench {

// Class `index` (0-based) as the reader gives it back: every fixed list at its size, counts equal
// to their lists, the 1100th SpllLvl2 value 0, Level and numSpells the last values of their
// tables. Class names are unique; list entries come from fixed pools (240 skills, 20 schools,
// 20 spheres, 9 alignments), as a host's classes share one set of names, and the first 24
// classes between them list every name of the pools, so the catalogue-wide name lists are the
// same with 25 classes as with 10,000.
ClassRecord GenerateClass(int index);
std::vector<ClassRecord> GenerateClasses(int count);

// CLASS.DAT bytes: header with the object count, record 1, then the class tag and each further
// record.
std::string ArchiveBytes(const std::vector<ClassRecord>& classes);

// The bytes of the catalogue of `count` classes, built once per count.
const std::string& CatalogueBytes(int count);

} // namespace zemrod::bench
