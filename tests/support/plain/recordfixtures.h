// Records for the writer and store tests: numbered ones that show a value read into the wrong
// field, random writable ones, and byte strings compared readably.
#pragma once

#include "classfile/bytestream.h"
#include "classfile/classfilebytes.h"
#include "classfile/classrecord.h"
#include "classfile/writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>

namespace zemrod::test {

// A record that can be written as it is: fixed lists at their in-memory sizes (Field14 8,
// SpllLvl2 1100), every number distinct (base + a running number), counts equal to the lists.
inline ClassRecord NumberedRecord(int32_t base, const std::string& name = "Warden") {
    ClassRecord r;
    int32_t next = base;
    ForEachProperty(r, [&](std::string_view, auto& member) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, int32_t>)
            member = next++;
    });
    auto fill = [&](IntList& list, size_t n) {
        list.clear();
        for (size_t i = 0; i < n; ++i)
            list.push_back(next++);
    };
    fill(r.MinAttributes, 6);
    fill(r.Primes, 6);
    fill(r.Levels, 100);
    fill(r.Field10, 12);
    fill(r.SpllLvl, 1100);
    fill(r.Field15, 11);
    fill(r.SpllLvl2, 1100);
    fill(r.Field16, 8);
    fill(r.Field11, 11);
    fill(r.Field13, 5);
    fill(r.Field14, 8);
    r.Name = name;
    r.ClassAbrev = name.substr(0, 2);
    r.SchoolOfStudy = "Warding";
    r.FieldI01 = static_cast<int16_t>(base % 1000);
    r.Skills = {"Ropework", "Herblore", "Lockcraft"};
    r.Alignments = {"Lawful Good", "True Neutral"};
    r.RecSkills = {"Herblore"};
    r.SpheresMajor = {"All", "Sun"};
    r.Schools = {"Warding", "Seeing", "Kindling", "Shaping"};
    r.SpheresMinor = {"Weather"};
    r.ClassSkills = 3;
    r.AllowedAlignments = 2;
    r.ClassRecommended = 1;
    r.NumSpheresMajor = 2;
    r.NumSchools = 4;
    r.NumSpheresMinor = 1;
    return r;
}

// Random writable records: any 32-bit values, strings of any bytes (without outer blanks when
// `clean`), list lengths 0 to 12 with counts up to their list's size.
class RecordGenerator {
public:
    explicit RecordGenerator(uint32_t seed) : random_(seed) {}

    int32_t Int() {
        // Small values and the extremes are where sign and width faults show.
        switch (Pick(0, 5)) {
        case 0:
            return std::numeric_limits<int32_t>::min();
        case 1:
            return std::numeric_limits<int32_t>::max();
        case 2:
            return Pick(-3, 3);
        default:
            return static_cast<int32_t>(random_());
        }
    }

    std::string Text(bool clean) {
        const int length = Pick(0, 3) == 0 ? Pick(250, 254) : Pick(0, 20);
        std::string s;
        for (int i = 0; i < length; ++i)
            s.push_back(static_cast<char>(Pick(0, 255)));
        if (clean) {
            while (!s.empty() && s.front() == ' ')
                s.front() = 'x';
            while (!s.empty() && s.back() == ' ')
                s.back() = 'x';
        }
        return s;
    }

    // `clean`: counts equal to the lists and strings without outer blanks, so that the record
    // reads back exactly as it was.
    ClassRecord Record(bool clean) {
        ClassRecord r;
        ForEachProperty(r, [&](std::string_view, auto& member) {
            using T = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<T, int32_t>)
                member = Int();
            else if constexpr (std::is_same_v<T, int16_t>)
                member = static_cast<int16_t>(Int());
            else if constexpr (std::is_same_v<T, std::string>)
                member = Text(clean);
        });
        auto ints = [&](IntList& list, size_t n) {
            for (size_t i = 0; i < n; ++i)
                list.push_back(Int());
        };
        ints(r.MinAttributes, 6);
        ints(r.Primes, 6);
        ints(r.Levels, 100);
        ints(r.Field10, 12);
        ints(r.SpllLvl, 1100);
        ints(r.Field15, 11);
        ints(r.SpllLvl2, 1100);
        ints(r.Field16, 8);
        ints(r.Field11, 11);
        ints(r.Field13, 5);
        ints(r.Field14, 8);
        auto names = [&](StringList& list, int16_t& count) {
            const int n = Pick(0, 12);
            for (int i = 0; i < n; ++i)
                list.push_back(Text(clean));
            count = static_cast<int16_t>(clean ? n : Pick(0, n));
        };
        names(r.Skills, r.ClassSkills);
        names(r.Alignments, r.AllowedAlignments);
        names(r.RecSkills, r.ClassRecommended);
        names(r.SpheresMajor, r.NumSpheresMajor);
        names(r.Schools, r.NumSchools);
        names(r.SpheresMinor, r.NumSpheresMinor);
        return r;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

// Byte strings compared without printing kilobytes of them: sizes and the first difference.
inline ::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    auto byte = [](std::string_view s, size_t i) {
        return i < s.size() ? std::to_string(static_cast<unsigned char>(s[i])) : "(end)";
    };
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size() << " were expected; first "
           << "difference at offset " << at << ": " << byte(actual, at) << " instead of "
           << byte(expected, at);
}

inline std::string RecordBytes(const ClassRecord& record) {
    ByteWriter out;
    WriteRecord(out, record);
    return out.Bytes();
}

} // namespace zemrod::test
