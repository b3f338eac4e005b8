#include "classfile/catalogue.h"

#include "classfile/archive.h"
#include "classfile/check.h"
#include "classfile/text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace zemrod {

namespace {

// A name list that takes each text once, in order of first appearance (exact comparison).
class DistinctList {
public:
    explicit DistinctList(StringList& list) : list_(list) {}

    void Add(const std::string& entry) {
        if (seen_.insert(entry).second)
            list_.push_back(entry);
    }
    void AddFirst(const StringList& from, int count) {
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), from.size());
        for (size_t i = 0; i < n; ++i)
            Add(from[i]);
    }

private:
    StringList& list_;
    std::unordered_set<std::string> seen_;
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

    bool stop = false;
    while (!in.Eof() && !stop) {
        if (feedback)
            feedback->ProcessEvents();
        const ObjectTag tag = ReadObjectTag(in);
        for (int i = 0; i < tag.Count; ++i) {
            const size_t start = in.Position();
            // A record cut short is not loaded: its later fields would carry no meaning.
            if (start >= bytes.size()) {
                stop = true;
                break;
            }
            cClass record;
            ClassDump recordDump;
            record.GetClass(in, dump ? &recordDump : nullptr, feedback);
            if (in.Eof() && !WholeUpToClosingZero(bytes.substr(start))) {
                stop = true;
                break;
            }
            if (dump)
                dump->entries.insert(dump->entries.end(),
                                     std::make_move_iterator(recordDump.entries.begin()),
                                     std::make_move_iterator(recordDump.entries.end()));
            data.Classes.push_back(std::move(record));
        }
    }

    DeriveNameLists(data);
    return Verdict(bytes);
}

void DeriveNameLists(Catalogue& data) {
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    DistinctList skills(data.AllSkills);
    DistinctList schools(data.AllSchools);
    DistinctList spheres(data.AllSpheres);
    for (const ClassRecord& c : data.Classes) {
        data.HighestClassNumber = std::max(data.HighestClassNumber, c.ClassNumber);
        skills.AddFirst(c.Skills, c.ClassSkills);
        schools.AddFirst(c.Schools, c.NumSchools);
        if (!IsBlank(c.SchoolOfStudy))
            schools.Add(c.SchoolOfStudy);
        spheres.AddFirst(c.SpheresMajor, c.NumSpheresMajor);
        spheres.AddFirst(c.SpheresMinor, c.NumSpheresMinor);
    }
}

} // namespace zemrod
