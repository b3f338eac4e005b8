#include "bench/generate.h"

#include "classfile/archive.h"
#include "classfile/classfilebytes.h"
#include "classfile/writer.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

namespace zemrod::bench {

namespace {

constexpr uint32_t kSeed = 0x5EED2024u;

// Drawn with our own arithmetic on mt19937's output, so the catalogues are the same with every
// standard library.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    int32_t Between(int32_t low, int32_t high) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
        return static_cast<int32_t>(low + static_cast<int64_t>(engine_() % span));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <class T, size_t N> const T& Pick(const T (&items)[N]) {
        return items[static_cast<size_t>(Between(0, static_cast<int32_t>(N) - 1))];
    }

private:
    std::mt19937 engine_;
};

const char* const kSkillFirst[] = {
    "Animal", "Blind", "Rope",  "Herb", "Rune",   "Sword", "Horse",  "Weather",  "Star", "Fire",
    "Stone",  "River", "Night", "Song", "Shadow", "Iron",  "Forest", "Mountain", "Sea",  "Spirit"};
const char* const kSkillSecond[] = {"Handling", "Lore",     "Craft",   "Fighting",
                                    "Reading",  "Tracking", "Healing", "Riding",
                                    "Singing",  "Binding",  "Sense",   "Walking"};
const char* const kSchools[] = {"Abjuration",   "Alteration", "Conjuration", "Divination",
                                "Enchantment",  "Illusion",   "Invocation",  "Necromancy",
                                "Elementalism", "Wild Magic", "Geometry",    "Song Magic"};
const char* const kSpheres[] = {"All",         "Animal",     "Astral",     "Charm",     "Combat",
                                "Creation",    "Divination", "Elemental",  "Guardian",  "Healing",
                                "Necromantic", "Plant",      "Protection", "Summoning", "Sun",
                                "Weather",     "Chaos",      "Law",        "Numbers",   "Thought"};
const char* const kAlignments[] = {"Lawful Good",  "Lawful Neutral",  "Lawful Evil",
                                   "Neutral Good", "True Neutral",    "Neutral Evil",
                                   "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"};
const char* const kTitles[] = {
    "Warden", "Mystic", "Ranger", "Sage",  "Duelist", "Seer",           "Scout",    "Templar",
    "Bard",   "Hexer",  "Knight", "Druid", "R\xE9ve", "Na\xEFve Adept", "Sk\xE1ld", "Crusader"};

IntList Values(Random& rng, size_t count, int32_t low, int32_t high) {
    IntList values(count);
    for (auto& v : values)
        v = rng.Between(low, high);
    return values;
}

constexpr int kSkillPool = 20 * 12;
std::string SkillName(int k) {
    return std::string(kSkillFirst[k / 12]) + " " + kSkillSecond[k % 12];
}

// A list of up to `most` names drawn from a shared pool. The first classes of every catalogue
// list between them every name of the pool (`cover` names each), so that the catalogue-wide
// name lists are as long with 25 classes as with 10,000 and editor figures compare like with
// like.
template <class Pool>
StringList Names(Random& rng, int most, int index, int poolSize, int cover, Pool&& pick) {
    StringList names(static_cast<size_t>(rng.Between(0, most)));
    for (auto& name : names)
        name = pick(rng.Between(0, poolSize - 1));
    for (int j = 0; j < cover; ++j) {
        const int k = index * cover + j;
        if (k < poolSize)
            names.push_back(pick(k));
    }
    return names;
}

} // namespace

ClassRecord GenerateClass(int index) {
    Random rng(kSeed + static_cast<uint32_t>(index) * 2654435761u);
    ClassRecord c;

    char name[64];
    std::snprintf(name, sizeof name, "%s %05d", kTitles[rng.Between(0, 15)], index + 1);
    c.Name = name;
    c.ClassAbrev = std::string(1, static_cast<char>('A' + index % 26)) +
                   static_cast<char>('a' + (index / 26) % 26) + std::to_string(index % 1000);
    c.SchoolOfStudy = rng.Chance(50) ? std::string() : std::string(rng.Pick(kSchools));

    c.ClassType = rng.Between(0, 4);
    c.ClassID = rng.Between(0, 30);
    c.ClassID2 = rng.Between(0, 30);
    c.ClassNumber = index + 1;
    c.MinAttributes = Values(rng, 6, 3, 18);
    c.Primes = Values(rng, 6, 0, 1);

    for (int32_t* field :
         {&c.Field01, &c.Field02, &c.Field06, &c.Field09, &c.CharacterPoints, &c.HitDie,
          &c.MaxHitDie, &c.PlusHP, &c.ThiefSkillPoints, &c.ThiefLevelAdvancePoints,
          &c.PONonWeaponProf, &c.NonWeaponProf, &c.NonWeaponProfLevel, &c.POWeaponProf,
          &c.WeaponProfCost, &c.WeaponProf, &c.WeaponProfLevel, &c.WeaponProfNeg, &c.WeaponFamNeg})
        *field = rng.Between(-5, 200);
    for (int32_t* flag :
         {&c.UsePriest, &c.UseMage, &c.AllowOneMage, &c.AllowOnePriest, &c.LimitedStudy})
        *flag = rng.Between(0, 1);

    int32_t experience = 0;
    c.Levels.resize(100);
    for (auto& level : c.Levels) {
        level = experience;
        experience += rng.Between(1000, 250000);
    }
    c.Level = c.Levels.back();

    c.Field10 = Values(rng, 12, -100, 100);
    c.SpllLvl = Values(rng, 1100, 0, 9);
    c.Field15 = Values(rng, 11, -100, 100);
    c.SpllLvl2 = Values(rng, 1099, 0, 9);
    c.numSpells = c.SpllLvl2.back();
    c.SpllLvl2.push_back(0);
    c.Field16 = Values(rng, 8, -100, 100);
    c.Field11 = Values(rng, 11, -100, 100);
    c.Field13 = Values(rng, 5, -100, 100);
    c.Field14 = Values(rng, 7, -100, 100);
    c.Field14.push_back(0); // spans the closing zero and whatever follows; never written
    c.FieldI01 = static_cast<int16_t>(rng.Between(-1, 50));

    const auto skill = [](int k) {
        return SkillName(k);
    };
    const auto school = [](int k) {
        return std::string(kSchools[k]);
    };
    const auto sphere = [](int k) {
        return std::string(kSpheres[k]);
    };
    const auto alignment = [](int k) {
        return std::string(kAlignments[k]);
    };

    c.Skills = Names(rng, 10, index, kSkillPool, 10, skill);
    c.RecSkills = Names(rng, 10, index, kSkillPool, 0, skill);
    c.Alignments = Names(rng, 8, index, 9, 1, alignment);
    c.SpheresMajor = Names(rng, 8, index, 20, 1, sphere);
    c.SpheresMinor = Names(rng, 8, index, 20, 0, sphere);
    c.Schools = Names(rng, 8, index, 20, 1, school);
    c.ClassSkills = static_cast<int16_t>(c.Skills.size());
    c.ClassRecommended = static_cast<int16_t>(c.RecSkills.size());
    c.AllowedAlignments = static_cast<int16_t>(c.Alignments.size());
    c.NumSpheresMajor = static_cast<int16_t>(c.SpheresMajor.size());
    c.NumSpheresMinor = static_cast<int16_t>(c.SpheresMinor.size());
    c.NumSchools = static_cast<int16_t>(c.Schools.size());
    return c;
}

std::vector<ClassRecord> GenerateClasses(int count) {
    std::vector<ClassRecord> classes;
    classes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        classes.push_back(GenerateClass(i));
    return classes;
}

std::string ArchiveBytes(const std::vector<ClassRecord>& classes) {
    if (const auto problem = CheckClassFile(classes)) {
        std::fprintf(stderr, "the generated classes cannot be written: %s\n", problem->c_str());
        std::abort();
    }
    return ClassFileBytes(classes);
}

const std::string& CatalogueBytes(int count) {
    static std::map<int, std::string> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, ArchiveBytes(GenerateClasses(count))).first;
    return it->second;
}

} // namespace zemrod::bench
