// Class records and archives built byte by byte from the file layout, for the reading tests.
#pragma once

#include "tests/support/plain/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zemrod::test {

// Number of 32-bit values a record holds on file, in file order: the 34 before the level table,
// Levels 100, Field10 12, SpllLvl 1100, Field15 11, SpllLvl2 1099, ClassNumber 1, Field16 8 ...
inline constexpr int kIntsBeforeTexts = 34 + 100 + 12 + 1100 + 11 + 1099 + 1 + 8; // 2365
inline constexpr int kIntsAfterTexts = 11 + 5 + 5;                                // 21
inline constexpr int kField14OnFile = 7;
inline constexpr size_t kEmptyRecordSize = 9591;

struct RecordDraft {
    std::string name;
    // Every 32-bit value on file is base + its 0-based position among them (0 when base is 0),
    // so a value read into the wrong property shows. ClassNumber, when set, overrides its slot.
    int64_t base = 0;
    std::optional<int32_t> classNumber;
    std::string school; // SchoolOfStudy
    std::string abbrev;
    int16_t fieldI01 = 0;
    std::vector<std::string> skills, alignments, recSkills, spheresMajor, schools, spheresMinor;

    using Names = std::vector<std::string>;
    RecordDraft& Base(int64_t v) { return base = v, *this; }
    RecordDraft& Number(int32_t v) { return classNumber = v, *this; }
    RecordDraft& School(std::string v) { return school = std::move(v), *this; }
    RecordDraft& Abbrev(std::string v) { return abbrev = std::move(v), *this; }
    RecordDraft& FieldI01(int16_t v) { return fieldI01 = v, *this; }
    RecordDraft& Skills(Names v) { return skills = std::move(v), *this; }
    RecordDraft& Alignments(Names v) { return alignments = std::move(v), *this; }
    RecordDraft& RecSkills(Names v) { return recSkills = std::move(v), *this; }
    RecordDraft& SpheresMajor(Names v) { return spheresMajor = std::move(v), *this; }
    RecordDraft& Schools(Names v) { return schools = std::move(v), *this; }
    RecordDraft& SpheresMinor(Names v) { return spheresMinor = std::move(v), *this; }
};

inline RecordDraft Draft(std::string name = {}) {
    RecordDraft draft;
    draft.name = std::move(name);
    return draft;
}

// The position of ClassNumber among the 32-bit values.
inline constexpr int kClassNumberSlot = 34 + 100 + 12 + 1100 + 11 + 1099;

inline Bytes RecordBytes(const RecordDraft& r) {
    Bytes b;
    int slot = 0;
    auto value = [&](int s) -> int64_t {
        if (s == kClassNumberSlot && r.classNumber)
            return *r.classNumber;
        return r.base ? r.base + s : 0;
    };
    auto ints = [&](int n) {
        for (int i = 0; i < n; ++i, ++slot)
            b.i32(value(slot));
    };
    auto list = [&](const std::vector<std::string>& items) {
        b.i16(static_cast<int>(items.size()));
        for (const auto& s : items)
            b.cs(s);
    };
    b.cs(r.name);
    ints(kIntsBeforeTexts);
    b.cs(r.school).cs(r.abbrev);
    ints(kIntsAfterTexts);
    list(r.skills);
    b.i16(r.fieldI01);
    list(r.alignments);
    list(r.recSkills);
    list(r.spheresMajor);
    list(r.schools);
    list(r.spheresMinor);
    ints(kField14OnFile);
    b.i16(0); // closing zero
    return b;
}

inline Bytes Header(int count) {
    return Bytes().i16(count).i16(0xFFFF).i16(88).i16(8).raw("CClassOb");
}

// Header with the object count, record 1, then the class tag and each further record.
inline std::string ArchiveBytes(const std::vector<RecordDraft>& records) {
    Bytes b = Header(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            b.i16(0x8001);
        b.append(RecordBytes(records[i]));
    }
    return b.str();
}

} // namespace zemrod::test
