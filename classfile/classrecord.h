// The class record: 57 named properties shared by the loaded form (cClass) and the editable
// form (nClass). The property list below is the only place that names them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zemrod {

using IntList = std::vector<int32_t>;
using StringList = std::vector<std::string>; // exact file bytes, Windows-1252

// X(kind, name) in declaration order. Kinds: I16, I32, Str, Ints, Strs.
#define ZEMROD_CLASS_PROPERTIES(X)                                                                 \
    X(I16, FieldI01)                                                                               \
    X(I32, Field01)                                                                                \
    X(I32, Field02)                                                                                \
    X(I32, Field06)                                                                                \
    X(I32, Field09)                                                                                \
    X(I32, ClassNumber)                                                                            \
    X(Ints, Field10)                                                                               \
    X(Ints, Field11)                                                                               \
    X(Ints, Field13)                                                                               \
    X(Ints, Field14)                                                                               \
    X(Ints, Field15)                                                                               \
    X(Ints, Field16)                                                                               \
    X(Str, Name)                                                                                   \
    X(I32, ClassType)                                                                              \
    X(I32, ClassID)                                                                                \
    X(I32, ClassID2)                                                                               \
    X(Ints, MinAttributes)                                                                         \
    X(Ints, Primes)                                                                                \
    X(I32, POWeaponProf)                                                                           \
    X(I32, WeaponProf)                                                                             \
    X(I32, WeaponProfCost)                                                                         \
    X(I32, WeaponProfNeg)                                                                          \
    X(I32, WeaponProfLevel)                                                                        \
    X(I32, PONonWeaponProf)                                                                        \
    X(I32, NonWeaponProf)                                                                          \
    X(I32, NonWeaponProfLevel)                                                                     \
    X(I32, WeaponFamNeg)                                                                           \
    X(I32, ThiefSkillPoints)                                                                       \
    X(I32, ThiefLevelAdvancePoints)                                                                \
    X(I32, AllowOneMage)                                                                           \
    X(I32, AllowOnePriest)                                                                         \
    X(I32, CharacterPoints)                                                                        \
    X(I32, UsePriest)                                                                              \
    X(I32, UseMage)                                                                                \
    X(I32, LimitedStudy)                                                                           \
    X(Ints, Levels)                                                                                \
    X(Strs, Skills)                                                                                \
    X(Strs, RecSkills)                                                                             \
    X(Strs, SpheresMajor)                                                                          \
    X(Strs, SpheresMinor)                                                                          \
    X(Ints, SpllLvl)                                                                               \
    X(Ints, SpllLvl2)                                                                              \
    X(Strs, Schools)                                                                               \
    X(I16, NumSpheresMajor)                                                                        \
    X(I16, NumSpheresMinor)                                                                        \
    X(I16, NumSchools)                                                                             \
    X(I32, Level)                                                                                  \
    X(I32, HitDie)                                                                                 \
    X(I32, MaxHitDie)                                                                              \
    X(I32, PlusHP)                                                                                 \
    X(I32, numSpells)                                                                              \
    X(I16, AllowedAlignments)                                                                      \
    X(Strs, Alignments)                                                                            \
    X(I16, ClassSkills)                                                                            \
    X(I16, ClassRecommended)                                                                       \
    X(Str, ClassAbrev)                                                                             \
    X(Str, SchoolOfStudy)

namespace property_types {
using I16 = int16_t;
using I32 = int32_t;
using Str = std::string;
using Ints = IntList;
using Strs = StringList;
} // namespace property_types

enum class PropertyKind { I16, I32, Str, Ints, Strs };

struct PropertyInfo {
    std::string_view name;
    PropertyKind kind;
};

inline constexpr PropertyInfo kClassProperties[] = {
#define ZEMROD_PROPERTY_INFO(kind, name) {#name, PropertyKind::kind},
    ZEMROD_CLASS_PROPERTIES(ZEMROD_PROPERTY_INFO)
#undef ZEMROD_PROPERTY_INFO
};
inline constexpr int kClassPropertyCount = sizeof(kClassProperties) / sizeof(kClassProperties[0]);
static_assert(kClassPropertyCount == 57);

// A property's value as read or set by name. 16-bit properties travel as int32_t.
using PropertyValue = std::variant<int32_t, std::string, IntList, StringList>;

// The data of one class; numbers and strings start at 0 and empty, lists empty.
struct ClassRecord {
#define ZEMROD_PROPERTY_MEMBER(kind, name) property_types::kind name{};
    ZEMROD_CLASS_PROPERTIES(ZEMROD_PROPERTY_MEMBER)
#undef ZEMROD_PROPERTY_MEMBER

    bool operator==(const ClassRecord&) const = default;
};

// Calls f(name, member) for every property in declaration order.
template <class Record, class F> void ForEachProperty(Record& record, F&& f) {
#define ZEMROD_PROPERTY_VISIT(kind, name) f(std::string_view(#name), record.name);
    ZEMROD_CLASS_PROPERTIES(ZEMROD_PROPERTY_VISIT)
#undef ZEMROD_PROPERTY_VISIT
}

// By-name access. Get: nullopt for an unknown name. Set: false for an unknown name or a value of
// the wrong kind; a number is converted to the property's width as an assignment would.
std::optional<PropertyValue> GetProperty(const ClassRecord& record, std::string_view name);
bool SetProperty(ClassRecord& record, std::string_view name, const PropertyValue& value);

} // namespace zemrod
