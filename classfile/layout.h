// The fixed sizes of a class record: how many values each fixed list holds, in memory and on file.
#pragma once

#include <cstddef>

namespace zemrod::layout {

inline constexpr size_t kAbilities = 6; // MinAttributes, Primes
inline constexpr size_t kLevels = 100;  // Levels: the experience of levels 1 to 100
inline constexpr size_t kSpellRows = 100;
inline constexpr size_t kSpellColumns = 11;
inline constexpr size_t kSpellTable = kSpellRows * kSpellColumns; // SpllLvl, SpllLvl2 in memory
// SpllLvl2 keeps one value more in memory than the file has room for.
inline constexpr size_t kSpellTable2OnFile = kSpellTable - 1;
inline constexpr size_t kField10 = 12;
inline constexpr size_t kField15 = 11;
inline constexpr size_t kField16 = 8;
inline constexpr size_t kField11 = 11;
inline constexpr size_t kField13 = 5;
inline constexpr size_t kField14 = 8; // in memory
inline constexpr size_t kField14OnFile = kField14 - 1;
inline constexpr size_t kAlignments = 9; // the alignments a class may allow
// The bytes of a record with empty strings and no list entries, closing zero word included.
inline constexpr size_t kSmallestRecord = 9591;
// The longest string a record can hold: its length is one byte, and 255 marks the long form.
inline constexpr size_t kMaxWrittenString = 254;

} // namespace zemrod::layout
