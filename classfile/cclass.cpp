#include "classfile/cclass.h"

#include "classfile/archive.h"
#include "classfile/layout.h"

#include <algorithm>
#include <utility>

namespace zemrod {

namespace {

// More than any real class lists, few enough that a false count costs little.
constexpr size_t kStringsReserved = 64;

// "###0" and "0": plain decimal, minus sign, no grouping.
std::string Decimal(int32_t value) {
    return std::to_string(value);
}

// A list field's section: the field key and the 1-based entry number as "00" (every list has
// fewer than 100 entries).
std::string EntrySection(const char* prefix, size_t entry) {
    std::string section(prefix);
    section += static_cast<char>('0' + entry / 10);
    section += static_cast<char>('0' + entry % 10);
    return section;
}

class Reader {
public:
    Reader(ByteReader& in, ClassDump* dump, const std::string& name)
        : in_(in), dump_(dump), name_(name) {}

    int32_t I32() { return in_.ReadI32(); }

    void Dump(std::string section, int32_t value) {
        if (dump_)
            dump_->Add(std::move(section), name_, Decimal(value));
    }
    void DumpText(std::string section, const std::string& value) {
        if (dump_)
            dump_->Add(std::move(section), name_, value);
    }

    // A fixed-size table, appended to the list in one read.
    void Ints(IntList& list, size_t count) {
        const size_t old = list.size();
        list.resize(old + count);
        in_.ReadI32s(list.data() + old, count);
    }
    void DumpedInts(IntList& list, size_t count, const char* sectionPrefix) {
        const size_t old = list.size();
        Ints(list, count);
        // Section names are only made when there is a dump to take them.
        if (dump_)
            for (size_t i = 0; i < count; ++i)
                Dump(EntrySection(sectionPrefix, i + 1), list[old + i]);
    }
    // A spell table, held as 100 full rows of 11 values. On file its rows follow each other and
    // the last one has `onFile` - 99 * 11 values; the rest of that row is held as 0. `last`
    // receives every value read in turn, so it ends with the last one.
    void SpellTable(IntList& list, size_t onFile, int32_t& last) {
        const size_t old = list.size();
        list.resize(old + layout::kSpellTable);
        in_.ReadI32s(list.data() + old, onFile);
        last = list[old + onFile - 1];
    }
    // A 16-bit count, then that many counted strings. Once the data has run out no further
    // string can be there, so a large count costs nothing.
    void Strings(int16_t& count, StringList& list) {
        count = in_.ReadI16();
        if (count <= 0)
            return;
        // Room for the usual lists at once; a count that claims more than the data holds must
        // not take more, so a longer list grows as it is read.
        list.reserve(list.size() +
                     std::min({static_cast<size_t>(count), in_.Remaining(), kStringsReserved}));
        for (int i = 0; i < count && !in_.Eof(); ++i)
            list.push_back(ReadCString(in_));
    }

private:
    ByteReader& in_;
    ClassDump* dump_;
    const std::string& name_;
};

} // namespace

void cClass::GetClass(ByteReader& in, ClassDump* dump, Feedback* feedback) {
    Name = ReadCString(in);
    Reader r(in, dump, Name);

    ClassType = r.I32();
    ClassID = r.I32();
    r.Dump("ClassType", ClassType);
    r.Dump("ClassID", ClassID);

    r.Ints(MinAttributes, layout::kAbilities);
    r.Ints(Primes, layout::kAbilities);

    Field01 = r.I32();
    r.Dump("Field01", Field01);
    CharacterPoints = r.I32();
    Field02 = r.I32();
    r.Dump("Field02", Field02);
    HitDie = r.I32();
    MaxHitDie = r.I32();
    PlusHP = r.I32();
    ThiefSkillPoints = r.I32();
    ThiefLevelAdvancePoints = r.I32();
    ClassID2 = r.I32();
    r.Dump("ClassID2", ClassID2);
    Field06 = r.I32();
    r.Dump("Field06", Field06);
    PONonWeaponProf = r.I32();
    NonWeaponProf = r.I32();
    NonWeaponProfLevel = r.I32();
    POWeaponProf = r.I32();
    WeaponProfCost = r.I32();
    WeaponProf = r.I32();
    WeaponProfLevel = r.I32();
    WeaponProfNeg = r.I32();
    WeaponFamNeg = r.I32();
    Field09 = r.I32();
    r.Dump("Field09", Field09);

    // Level receives every value of the table in turn, so it ends with the last.
    r.Ints(Levels, layout::kLevels);
    Level = Levels.back();
    r.DumpedInts(Field10, layout::kField10, "Field10sub");
    r.SpellTable(SpllLvl, layout::kSpellTable, numSpells);
    r.DumpedInts(Field15, layout::kField15, "Field15sub");
    // Row 100 of the second table has ten values on file; the eleventh is held as 0 so that
    // both tables have 100 full rows in memory.
    r.SpellTable(SpllLvl2, layout::kSpellTable2OnFile, numSpells);

    ClassNumber = r.I32();
    r.DumpedInts(Field16, layout::kField16, "Field16sub");
    SchoolOfStudy = ReadCString(in);
    r.DumpText("SchoolOfStudy", SchoolOfStudy);
    ClassAbrev = ReadCString(in);
    r.DumpText("ClassAbrev", ClassAbrev);
    r.DumpedInts(Field11, layout::kField11, "Field11sub");
    UsePriest = r.I32();
    r.Dump("UsePriest", UsePriest);
    UseMage = r.I32();
    r.Dump("UseMage", UseMage);
    AllowOneMage = r.I32();
    r.Dump("AllowOneMage", AllowOneMage);
    AllowOnePriest = r.I32();
    r.Dump("AllowOnePriest", AllowOnePriest);
    LimitedStudy = r.I32();
    r.Dump("LimitedStudy", LimitedStudy);
    r.DumpedInts(Field13, layout::kField13, "Field13sub");

    r.Strings(ClassSkills, Skills);
    FieldI01 = in.ReadI16();
    r.Dump("FieldI01", FieldI01);
    r.Strings(AllowedAlignments, Alignments);
    r.Strings(ClassRecommended, RecSkills);
    r.Strings(NumSpheresMajor, SpheresMajor);
    r.Strings(NumSchools, Schools);
    r.Strings(NumSpheresMinor, SpheresMinor);

    // Seven values on file and the closing zero word; the eighth value read spans that word and
    // the next record's class tag (or runs past the end after the last record).
    r.DumpedInts(Field14, layout::kField14, "Field14sub");

    if (feedback)
        feedback->ProcessEvents();
}

} // namespace zemrod
