#include "classfile/catalogue.h"

#include "classfile/archive.h"
#include "classfile/check.h"
#include "classfile/layout.h"
#include "classfile/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace zemrod {

namespace {

// A hash of a name taken eight bytes at a time. Only where a name lands in DistinctList's table
// depends on it, never the order of the list.
size_t NameHash(std::string_view name) {
    uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        mix(word);
    }
    if (i < name.size()) {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + i, name.size() - i);
        mix(word);
    }
    return static_cast<size_t>(h ^ (h >> 32));
}

// A name list that takes each text once, in order of first appearance (exact comparison). Its
// index is an open-addressed table of list positions with their hashes, so that the common case,
// a name already taken, costs one hash and one comparison.
class DistinctList {
public:
    explicit DistinctList(StringList& list) : list_(list), slots_(kFirstSlots) {}

    void Add(const std::string& entry) {
        const size_t hash = NameHash(entry);
        size_t at = hash & (slots_.size() - 1);
        for (; slots_[at].taken; at = (at + 1) & (slots_.size() - 1))
            if (slots_[at].hash == hash && list_[slots_[at].index] == entry)
                return;
        slots_[at] = {true, list_.size(), hash};
        list_.push_back(entry);
        if (2 * list_.size() > slots_.size())
            Grow();
    }
    void AddFirst(const StringList& from, int count) {
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), from.size());
        for (size_t i = 0; i < n; ++i)
            Add(from[i]);
    }

private:
    static constexpr size_t kFirstSlots = 64; // a power of two

    struct Slot {
        bool taken = false;
        size_t index = 0; // in the list
        size_t hash = 0;
    };

    // Twice the slots, kept at most half full so that a search ends soon.
    void Grow() {
        std::vector<Slot> slots(2 * slots_.size());
        for (const Slot& slot : slots_) {
            if (!slot.taken)
                continue;
            size_t at = slot.hash & (slots.size() - 1);
            while (slots[at].taken)
                at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        slots_ = std::move(slots);
    }

    StringList& list_;
    std::vector<Slot> slots_;
};

// The catalogue-wide name lists and highest class number, taken from one class after another
// (the lists start empty).
class NameLists {
public:
    explicit NameLists(Catalogue& data)
        : data_(data), skills_(data.AllSkills), schools_(data.AllSchools),
          spheres_(data.AllSpheres) {}

    void Add(const ClassRecord& c) {
        data_.HighestClassNumber = std::max(data_.HighestClassNumber, c.ClassNumber);
        skills_.AddFirst(c.Skills, c.ClassSkills);
        schools_.AddFirst(c.Schools, c.NumSchools);
        if (!IsBlank(c.SchoolOfStudy))
            schools_.Add(c.SchoolOfStudy);
        spheres_.AddFirst(c.SpheresMajor, c.NumSpheresMajor);
        spheres_.AddFirst(c.SpheresMinor, c.NumSpheresMinor);
    }

private:
    Catalogue& data_;
    DistinctList skills_, schools_, spheres_;
};

// Whether a record that ran past the end of the data was whole up to its closing zero word: then
// only its eighth Field14 value, which spans that word and the next class tag, ran off.
bool WholeUpToClosingZero(std::string_view tail) {
    std::string padded(tail);
    padded.append(2, '\0');
    ByteReader in(padded);
    cClass probe;
    probe.GetClass(in, nullptr, nullptr);
    return !in.Eof();
}

// A header whose object count is 0: the count is then the last of the zero words that precede
// the new-class tag, so the first non-zero word (at tagPos) is that tag. Returns where such a
// header ends; nullopt for any other header.
std::optional<size_t> EmptyHeaderEnd(std::string_view bytes, size_t tagPos) {
    if (tagPos < 2 || bytes.size() < tagPos + 2)
        return std::nullopt;
    ByteReader in(bytes);
    in.Seek(tagPos);
    if (static_cast<uint16_t>(in.ReadI16()) != kNewClassTag)
        return std::nullopt;
    in.ReadI16(); // schema
    const int16_t length = in.ReadI16();
    if (length > 0)
        in.ReadBytes(static_cast<size_t>(length));
    return std::min(in.Position(), bytes.size());
}

// Damage is what the strict check finds in the bytes, whatever the reading made of them, so that
// every reader of a class file reports the same files as damaged, naming the same first fault.
LoadReport Verdict(std::string_view bytes) {
    std::optional<ArchiveFault> fault = FindArchiveFault(bytes);
    if (!fault)
        return {};
    return {true, fault->record, fault->offset, std::move(fault->reason)};
}

} // namespace

LoadReport ParseCatalogue(std::string_view bytes, Catalogue& data, ClassDump* dump,
                          Feedback* feedback) {
    data.Classes.clear();
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    ByteReader in(bytes);
    if (!SkipZeroWords(in) || EmptyHeaderEnd(bytes, in.Position()))
        return Verdict(bytes);

    // As many records as the bytes can hold, at once; the name lists are taken while each record
    // is fresh in the cache.
    data.Classes.reserve(bytes.size() / layout::kSmallestRecord + 1);
    NameLists names(data);
    int recordNo = 0;
    bool stop = false;
    while (!in.Eof() && !stop) {
        if (feedback)
            feedback->ProcessEvents();
        const ObjectTag tag = ReadObjectTag(in);
        for (int i = 0; i < tag.Count; ++i) {
            ++recordNo;
            const size_t start = in.Position();
            // A record cut short is not loaded: its later fields would carry no meaning.
            if (start >= bytes.size()) {
                stop = true;
                break;
            }
            // Read in place; a record that is not loaded goes again.
            const size_t dumped = dump ? dump->entries.size() : 0;
            ReadClass(in, data.Classes.emplace_back(), dump, feedback);
            if (in.Eof() && !WholeUpToClosingZero(bytes.substr(start))) {
                data.Classes.pop_back();
                // The dump holds the loaded records only.
                if (dump)
                    dump->entries.resize(dumped);
                stop = true;
                break;
            }
            // Room for as many records' dumps as the catalogue has room for records.
            if (dump && recordNo == 1)
                dump->entries.reserve(dumped +
                                      (dump->entries.size() - dumped) * data.Classes.capacity());
            names.Add(data.Classes.back());
        }
    }
    return Verdict(bytes);
}

void DeriveNameLists(Catalogue& data) {
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    NameLists names(data);
    for (const ClassRecord& c : data.Classes)
        names.Add(c);
}

} // namespace zemrod
