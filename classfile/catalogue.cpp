#include "classfile/catalogue.h"

#include "classfile/archive.h"
#include "classfile/layout.h"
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

} // namespace

LoadReport ParseCatalogue(std::string_view bytes, Catalogue& data, ClassDump* dump,
                          Feedback* feedback) {
    data.Classes.clear();
    data.AllSkills.clear();
    data.AllSchools.clear();
    data.AllSpheres.clear();
    data.HighestClassNumber = 0;

    LoadReport report;
    ByteReader in(bytes);
    if (!SkipZeroWords(in))
        return {true, 1, 0, "the file holds no archive header"};

    if (const auto headerEnd = EmptyHeaderEnd(bytes, in.Position())) {
        if (*headerEnd < bytes.size())
            report = {true, 1, *headerEnd,
                      "the header counts no classes, but " +
                          std::to_string(bytes.size() - *headerEnd) + " more bytes follow it"};
        return report;
    }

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
            if (start >= bytes.size()) {
                report = {true, recordNo, bytes.size(),
                          "the file ends where this record should start"};
                stop = true;
                break;
            }
            cClass record;
            ClassDump recordDump;
            record.GetClass(in, dump ? &recordDump : nullptr, feedback);
            if (in.Eof() && !WholeUpToClosingZero(bytes.substr(start))) {
                report = {true, recordNo, start, "the file ends inside this record"};
                stop = true;
                break;
            }
            if (dump)
                dump->entries.insert(dump->entries.end(),
                                     std::make_move_iterator(recordDump.entries.begin()),
                                     std::make_move_iterator(recordDump.entries.end()));
            data.Classes.push_back(std::move(record));
            names.Add(data.Classes.back());
        }
    }
    return report;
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
