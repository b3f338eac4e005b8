#include "classfile/writer.h"

#include "classfile/archive.h"
#include "classfile/layout.h"
#include "classfile/recordlists.h"
#include "classfile/text.h"

#include <cstddef>
#include <string_view>

namespace zemrod {

namespace {

using namespace layout;
constexpr size_t kMinAttributes = kAbilities;
constexpr size_t kPrimes = kAbilities;
constexpr size_t kSpellTable2 = kSpellTable2OnFile;

// Length after removing outer blanks, as WriteCString trims them.
std::optional<std::string> CheckString(const std::string& text, const std::string& what) {
    const size_t length = TrimBlanks(text).size();
    if (length <= kMaxWrittenString)
        return std::nullopt;
    return what + " is " + std::to_string(length) + " bytes long after trimming; at most " +
           std::to_string(kMaxWrittenString) + " fit";
}

void WriteValues(ByteWriter& out, const IntList& list, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out.WriteI32(list[i]);
}

void WriteStrings(ByteWriter& out, const StringList& list, int16_t count) {
    for (int16_t i = 0; i < count; ++i)
        WriteCString(out, list[static_cast<size_t>(i)]);
}

} // namespace

std::optional<std::string> CheckWritable(const ClassRecord& record) {
    const std::pair<const char*, const std::string*> strings[] = {
        {"Name", &record.Name},
        {"SchoolOfStudy", &record.SchoolOfStudy},
        {"ClassAbrev", &record.ClassAbrev},
    };
    for (const auto& [name, text] : strings)
        if (auto problem = CheckString(*text, name))
            return problem;

    for (const FixedList& fixed : kFixedLists) {
        const size_t size = (record.*fixed.list).size();
        if (size < fixed.onFile)
            return std::string(fixed.name) + " holds " + std::to_string(size) + " values; " +
                   std::to_string(fixed.onFile) + " are written";
    }

    for (const CountedList& counted : kCountedLists) {
        const int16_t count = record.*counted.count;
        const StringList& list = record.*counted.list;
        // A count below zero is written as it is, with no strings, and the reader takes it back
        // just so.
        if (count > 0 && static_cast<size_t>(count) > list.size())
            return std::string(counted.countName) + " is " + std::to_string(count) + " but " +
                   std::string(counted.listName) + " holds " + std::to_string(list.size()) +
                   " entries";
        for (int16_t i = 0; i < count; ++i)
            if (auto problem =
                    CheckString(list[static_cast<size_t>(i)],
                                std::string(counted.listName) + " entry " + std::to_string(i + 1)))
                return problem;
    }
    return std::nullopt;
}

void WriteRecord(ByteWriter& out, const ClassRecord& r) {
    WriteCString(out, r.Name);
    out.WriteI32(r.ClassType);
    out.WriteI32(r.ClassID);
    WriteValues(out, r.MinAttributes, kMinAttributes);
    WriteValues(out, r.Primes, kPrimes);

    for (int32_t value : {r.Field01,
                          r.CharacterPoints,
                          r.Field02,
                          r.HitDie,
                          r.MaxHitDie,
                          r.PlusHP,
                          r.ThiefSkillPoints,
                          r.ThiefLevelAdvancePoints,
                          r.ClassID2,
                          r.Field06,
                          r.PONonWeaponProf,
                          r.NonWeaponProf,
                          r.NonWeaponProfLevel,
                          r.POWeaponProf,
                          r.WeaponProfCost,
                          r.WeaponProf,
                          r.WeaponProfLevel,
                          r.WeaponProfNeg,
                          r.WeaponFamNeg,
                          r.Field09})
        out.WriteI32(value);

    WriteValues(out, r.Levels, kLevels);
    WriteValues(out, r.Field10, kField10);
    // Both tables are stored row by row, so entries 1.. in order are the rows in order; the
    // second table's row 100 has no room for column 11.
    WriteValues(out, r.SpllLvl, kSpellTable);
    WriteValues(out, r.Field15, kField15);
    WriteValues(out, r.SpllLvl2, kSpellTable2);

    out.WriteI32(r.ClassNumber);
    WriteValues(out, r.Field16, kField16);
    WriteCString(out, r.SchoolOfStudy);
    WriteCString(out, r.ClassAbrev);
    WriteValues(out, r.Field11, kField11);
    for (int32_t value : {r.UsePriest, r.UseMage, r.AllowOneMage, r.AllowOnePriest, r.LimitedStudy})
        out.WriteI32(value);
    WriteValues(out, r.Field13, kField13);

    bool first = true;
    for (const CountedList& counted : kCountedLists) {
        const int16_t count = r.*counted.count;
        out.WriteI16(count);
        WriteStrings(out, r.*counted.list, count);
        if (first)
            out.WriteI16(r.FieldI01);
        first = false;
    }

    WriteValues(out, r.Field14, kField14OnFile);
    out.WriteI16(0);
}

} // namespace zemrod
