#include "classfile/cclass.h"

#include "classfile/archive.h"
#include "classfile/layout.h"

#include <cstdio>

namespace zemrod {

namespace {

constexpr int kLevelRows = static_cast<int>(layout::kSpellRows);
constexpr int kSpellColumns = static_cast<int>(layout::kSpellColumns);

// "###0" and "0": plain decimal, minus sign, no grouping.
std::string Decimal(int32_t value) {
    return std::to_string(value);
}

// A list field's section: the field key and the 1-based entry number as "00".
std::string EntrySection(const char* prefix, int entry) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d", entry);
    return std::string(prefix) + suffix;
}

class Reader {
public:
    Reader(ByteReader& in, ClassDump* dump, const std::string& name)
        : in_(in), dump_(dump), name_(name) {}

    int32_t I32() { return in_.ReadI32(); }

    void Dump(const std::string& section, int32_t value) {
        if (dump_)
            dump_->Add(section, name_, Decimal(value));
    }
    void DumpText(const std::string& section, const std::string& value) {
        if (dump_)
            dump_->Add(section, name_, value);
    }

    void Ints(IntList& list, int count) {
        list.reserve(list.size() + static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            list.push_back(I32());
    }
    void DumpedInts(IntList& list, int count, const char* sectionPrefix) {
        list.reserve(list.size() + static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i) {
            list.push_back(I32());
            // Section names are only made when there is a dump to take them.
            if (dump_)
                Dump(EntrySection(sectionPrefix, i), list.back());
        }
    }
    // A spell table row by row; `last` receives every value in turn.
    void SpellTable(IntList& list, int lastRowColumns, int32_t& last) {
        list.reserve(list.size() + static_cast<size_t>(kLevelRows * kSpellColumns));
        for (int row = 1; row <= kLevelRows; ++row) {
            const int columns = row == kLevelRows ? lastRowColumns : kSpellColumns;
            for (int column = 1; column <= columns; ++column) {
                last = I32();
                list.push_back(last);
            }
        }
    }
    // A 16-bit count, then that many counted strings. Once the data has run out no further
    // string can be there, so a large count costs nothing.
    void Strings(int16_t& count, StringList& list) {
        count = in_.ReadI16();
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

    r.Ints(MinAttributes, 6);
    r.Ints(Primes, 6);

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

    Levels.reserve(Levels.size() + kLevelRows);
    for (int i = 0; i < kLevelRows; ++i) {
        Level = r.I32();
        Levels.push_back(Level);
    }
    r.DumpedInts(Field10, 12, "Field10sub");
    r.SpellTable(SpllLvl, kSpellColumns, numSpells);
    r.DumpedInts(Field15, 11, "Field15sub");
    // Row 100 of the second table has ten values on file; the eleventh is held as 0 so that
    // both tables have 100 full rows in memory.
    r.SpellTable(SpllLvl2, kSpellColumns - 1, numSpells);
    SpllLvl2.push_back(0);

    ClassNumber = r.I32();
    r.DumpedInts(Field16, 8, "Field16sub");
    SchoolOfStudy = ReadCString(in);
    r.DumpText("SchoolOfStudy", SchoolOfStudy);
    ClassAbrev = ReadCString(in);
    r.DumpText("ClassAbrev", ClassAbrev);
    r.DumpedInts(Field11, 11, "Field11sub");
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
    r.DumpedInts(Field13, 5, "Field13sub");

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
    r.DumpedInts(Field14, 8, "Field14sub");

    if (feedback)
        feedback->ProcessEvents();
}

} // namespace zemrod
