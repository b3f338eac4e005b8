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

void ReadClass(ByteReader& in, ClassRecord& c, ClassDump* dump, Feedback* feedback) {
    c.Name = ReadCString(in);
    Reader r(in, dump, c.Name);

    c.ClassType = r.I32();
    c.ClassID = r.I32();
    r.Dump("ClassType", c.ClassType);
    r.Dump("ClassID", c.ClassID);

    r.Ints(c.MinAttributes, layout::kAbilities);
    r.Ints(c.Primes, layout::kAbilities);

    c.Field01 = r.I32();
    r.Dump("Field01", c.Field01);
    c.CharacterPoints = r.I32();
    c.Field02 = r.I32();
    r.Dump("Field02", c.Field02);
    c.HitDie = r.I32();
    c.MaxHitDie = r.I32();
    c.PlusHP = r.I32();
    c.ThiefSkillPoints = r.I32();
    c.ThiefLevelAdvancePoints = r.I32();
    c.ClassID2 = r.I32();
    r.Dump("ClassID2", c.ClassID2);
    c.Field06 = r.I32();
    r.Dump("Field06", c.Field06);
    c.PONonWeaponProf = r.I32();
    c.NonWeaponProf = r.I32();
    c.NonWeaponProfLevel = r.I32();
    c.POWeaponProf = r.I32();
    c.WeaponProfCost = r.I32();
    c.WeaponProf = r.I32();
    c.WeaponProfLevel = r.I32();
    c.WeaponProfNeg = r.I32();
    c.WeaponFamNeg = r.I32();
    c.Field09 = r.I32();
    r.Dump("Field09", c.Field09);

    // Level receives every value of the table in turn, so it ends with the last.
    r.Ints(c.Levels, layout::kLevels);
    c.Level = c.Levels.back();
    r.DumpedInts(c.Field10, layout::kField10, "Field10sub");
    r.SpellTable(c.SpllLvl, layout::kSpellTable, c.numSpells);
    r.DumpedInts(c.Field15, layout::kField15, "Field15sub");
    // Row 100 of the second table has ten values on file; the eleventh is held as 0 so that
    // both tables have 100 full rows in memory.
    r.SpellTable(c.SpllLvl2, layout::kSpellTable2OnFile, c.numSpells);

    c.ClassNumber = r.I32();
    r.DumpedInts(c.Field16, layout::kField16, "Field16sub");
    c.SchoolOfStudy = ReadCString(in);
    r.DumpText("SchoolOfStudy", c.SchoolOfStudy);
    c.ClassAbrev = ReadCString(in);
    r.DumpText("ClassAbrev", c.ClassAbrev);
    r.DumpedInts(c.Field11, layout::kField11, "Field11sub");
    c.UsePriest = r.I32();
    r.Dump("UsePriest", c.UsePriest);
    c.UseMage = r.I32();
    r.Dump("UseMage", c.UseMage);
    c.AllowOneMage = r.I32();
    r.Dump("AllowOneMage", c.AllowOneMage);
    c.AllowOnePriest = r.I32();
    r.Dump("AllowOnePriest", c.AllowOnePriest);
    c.LimitedStudy = r.I32();
    r.Dump("LimitedStudy", c.LimitedStudy);
    r.DumpedInts(c.Field13, layout::kField13, "Field13sub");

    r.Strings(c.ClassSkills, c.Skills);
    c.FieldI01 = in.ReadI16();
    r.Dump("FieldI01", c.FieldI01);
    r.Strings(c.AllowedAlignments, c.Alignments);
    r.Strings(c.ClassRecommended, c.RecSkills);
    r.Strings(c.NumSpheresMajor, c.SpheresMajor);
    r.Strings(c.NumSchools, c.Schools);
    r.Strings(c.NumSpheresMinor, c.SpheresMinor);

    // Seven values on file and the closing zero word; the eighth value read spans that word and
    // the next record's class tag (or runs past the end after the last record).
    r.DumpedInts(c.Field14, layout::kField14, "Field14sub");

    if (feedback)
        feedback->ProcessEvents();
}

void cClass::GetClass(ByteReader& in, ClassDump* dump, Feedback* feedback) {
    ReadClass(in, *this, dump, feedback);
}

} // namespace zemrod
