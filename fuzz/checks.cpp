#include "fuzz/checks.h"

#include "classfile/archive.h"
#include "classfile/catalogue.h"
#include "classfile/check.h"
#include "classfile/classfilebytes.h"
#include "classfile/layout.h"
#include "classfile/writer.h"
#include "host/numeric_text.h"
#include "host/registry.h"
#include "host/settings.h"
#include "store/classjson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include <unistd.h>

namespace zemrod::fuzz {

namespace {

// ---- shared helpers

std::string Show(std::string_view text, size_t most = 40) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < most; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    if (text.size() > most)
        shown += "...(" + std::to_string(text.size()) + " bytes)";
    return "\"" + shown + "\"";
}

std::string TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// ---- catalogue

// Fields ClassDump writes per class: 7 scalars, Field10 (12), Field15 (11), Field16 (8), two
// strings, Field11 (11), five flags, Field13 (5), FieldI01, Field14 (8).
constexpr size_t kDumpFieldsPerClass = 70;
using layout::kSmallestRecord;

// The eighth Field14 value spans the closing zero and the next record's tag (or the end of the
// file), so it says nothing about the record itself.
void ForgetSpanningValue(ClassRecord& record) {
    if (record.Field14.size() >= 8)
        record.Field14[7] = 0;
}

// What the reader gives back for the writer's bytes of a writable record.
ClassRecord AsWrittenAndRead(ClassRecord record) {
    record.Name = TrimSpaces(record.Name);
    record.SchoolOfStudy = TrimSpaces(record.SchoolOfStudy);
    record.ClassAbrev = TrimSpaces(record.ClassAbrev);
    // A count below zero is written as it is and reads back with no strings.
    const auto trimList = [](StringList& list, int16_t count) {
        list.resize(static_cast<size_t>(std::max<int16_t>(count, 0)));
        for (auto& entry : list)
            entry = TrimSpaces(entry);
    };
    trimList(record.Skills, record.ClassSkills);
    trimList(record.Alignments, record.AllowedAlignments);
    trimList(record.RecSkills, record.ClassRecommended);
    trimList(record.SpheresMajor, record.NumSpheresMajor);
    trimList(record.Schools, record.NumSchools);
    trimList(record.SpheresMinor, record.NumSpheresMinor);
    ForgetSpanningValue(record);
    return record;
}

std::string ShowValue(const PropertyValue& value) {
    if (const auto* n = std::get_if<int32_t>(&value))
        return std::to_string(*n);
    if (const auto* s = std::get_if<std::string>(&value))
        return Show(*s);
    if (const auto* ints = std::get_if<IntList>(&value))
        return std::to_string(ints->size()) + " values";
    return std::to_string(std::get<StringList>(value).size()) + " names";
}

std::string FirstDifference(const ClassRecord& expected, const ClassRecord& got) {
    for (const PropertyInfo& property : kClassProperties) {
        const auto a = GetProperty(expected, property.name);
        const auto b = GetProperty(got, property.name);
        if (a == b)
            continue;
        std::string where;
        if (const auto* la = std::get_if<IntList>(&*a)) {
            const auto& lb = std::get<IntList>(*b);
            for (size_t i = 0; i < std::min(la->size(), lb.size()); ++i)
                if ((*la)[i] != lb[i]) {
                    where = " (entry " + std::to_string(i + 1) + ": " + std::to_string((*la)[i]) +
                            " against " + std::to_string(lb[i]) + ")";
                    break;
                }
        } else if (const auto* sa = std::get_if<StringList>(&*a)) {
            const auto& sb = std::get<StringList>(*b);
            for (size_t i = 0; i < std::min(sa->size(), sb.size()); ++i)
                if ((*sa)[i] != sb[i]) {
                    where = " (entry " + std::to_string(i + 1) + ": " + Show((*sa)[i]) +
                            " against " + Show(sb[i]) + ")";
                    break;
                }
        }
        return std::string(property.name) + " should be " + ShowValue(*a) + " but is " +
               ShowValue(*b) + where;
    }
    return {};
}

std::string CompareLists(const char* name, const StringList& expected, const StringList& got) {
    if (expected == got)
        return {};
    return std::string(name) + " holds " + std::to_string(got.size()) + " names, not the " +
           std::to_string(expected.size()) + " of the trimmed original";
}

// ---- settings

constexpr const char* kFileKey = "Zemrod";
constexpr size_t kMostRead = 159;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view section, std::string_view key) {
    std::string folded;
    for (char c : section)
        folded += AsciiLower(c);
    folded += '\x1f';
    for (char c : key)
        folded += AsciiLower(c);
    return folded;
}

bool HasControl(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A name that stands for itself in a profile file: no control character, no outer blank.
bool PlainName(std::string_view name) {
    return !name.empty() && !HasControl(name) && name.front() != ' ' && name.back() != ' ' &&
           name.size() <= 200;
}
bool PlainSection(std::string_view s) {
    return PlainName(s) && s.find_first_of("[]") == std::string_view::npos;
}
bool PlainKey(std::string_view k) {
    return PlainName(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
           k.front() != ';' && k.front() != '#';
}

// The value a plain value reads back as; nullopt when it is not plain (a control character, or
// quotes around it, which the reader takes off).
std::optional<std::string> ReadsBackAs(std::string_view value) {
    if (HasControl(value))
        return std::nullopt;
    const std::string trimmed = TrimSpaces(value);
    if (!trimmed.empty() && (trimmed.front() == '"' || trimmed.front() == '\'' ||
                             trimmed.back() == '"' || trimmed.back() == '\''))
        return std::nullopt;
    return TrimSpaces(std::string_view(trimmed).substr(0, kMostRead));
}

std::string ReadShapeProblem(const std::string& value) {
    if (value.size() > kMostRead)
        return "has " + std::to_string(value.size()) + " characters";
    if (value.find('\0') != std::string::npos)
        return "holds a NUL";
    if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
        return "has an outer blank";
    return {};
}

class SettingsModel {
public:
    SettingsModel(const std::string& folder)
        : a_(folder + "/a"), b_(folder + "/b"), fileA_(a_.FilePath(kFileKey)),
          fileB_(b_.FilePath(kFileKey)) {}

    std::string Run(std::string_view input) {
        const size_t split = input.find('\x1e');
        const std::string_view file = input.substr(0, split);
        std::error_code ignored;
        std::filesystem::create_directories(a_.Directory(), ignored);
        std::filesystem::create_directories(b_.Directory(), ignored);
        WriteBytes(fileA_, file);
        WriteBytes(fileB_, file);
        if (split == std::string_view::npos)
            return Read("Setup", "UseRegister", "1", false);

        int step = 0;
        for (std::string_view op : Split(input.substr(split + 1), '\x1e')) {
            ++step;
            if (op.empty())
                continue;
            const auto fields = Split(op.substr(1), '\x1f');
            const auto field = [&](size_t i) {
                return i < fields.size() ? std::string(fields[i]) : std::string();
            };
            std::string problem;
            switch (op.front()) {
            case 'G':
                problem = Read(field(0), field(1), field(2), false);
                break;
            case 'N':
                problem = Read(field(0), field(1), field(2), true);
                break;
            case 'P':
                a_.PutIniValue(kFileKey, field(0), field(1), field(2));
                b_.PutIniValue(kFileKey, field(0), field(1), field(2));
                Learn(field(0), field(1), field(2));
                break;
            case 'M': {
                std::vector<IniEntry> entries;
                for (size_t i = 0; i < fields.size(); i += 3)
                    entries.push_back({field(i), field(i + 1), field(i + 2)});
                a_.PutIniValues(kFileKey, entries);
                for (const IniEntry& e : entries) {
                    b_.PutIniValue(kFileKey, e.section, e.key, e.value);
                    Learn(e.section, e.key, e.value);
                }
                break;
            }
            default:
                continue;
            }
            if (problem.empty())
                problem = SameFiles(op.front() == 'M');
            if (!problem.empty())
                return "operation " + std::to_string(step) + " (" + Show(op, 60) + "): " + problem;
        }
        // Nothing any write did may have changed a value it did not write.
        for (const auto& [folded, value] : known_) {
            const auto [section, key] = names_.at(folded);
            const std::string got = a_.GetIniValue(kFileKey, section, key, "\x01unset");
            if (got != value)
                return "at the end, [" + section + "] " + Show(key) + " reads " + Show(got) +
                       ", not " + Show(value);
        }
        return {};
    }

private:
    SettingsStore a_, b_;
    std::string fileA_, fileB_;
    std::map<std::string, std::string> known_; // folded section and key: what it reads as
    std::map<std::string, std::pair<std::string, std::string>> names_;

    std::string Read(const std::string& section, const std::string& key, const std::string& def,
                     bool numeric) {
        const std::string value = a_.GetIniValue(kFileKey, section, key, def);
        const std::string valueB = b_.GetIniValue(kFileKey, section, key, def);
        if (value != valueB)
            return "the two copies read " + Show(value) + " and " + Show(valueB);
        if (const std::string shape = ReadShapeProblem(value); !shape.empty())
            return "the value read " + Show(value) + " " + shape;
        if (numeric) {
            const double number = a_.GetIniNumber(kFileKey, section, key, def);
            b_.GetIniNumber(kFileKey, section, key, def);
            // The first read may have written back a default whose outer form feeds or tabs the
            // profile format drops, so only a value that reads the same again is compared.
            const std::string again = a_.GetIniValue(kFileKey, section, key, def);
            b_.GetIniValue(kFileKey, section, key, def);
            const double expected = NumericText(again);
            if (again == value &&
                !(number == expected || (std::isnan(number) && std::isnan(expected))))
                return "GetIniNumber gives " + std::to_string(number) + " for the value " +
                       Show(value) + ", which reads as " + std::to_string(expected);
        }
        if (!PlainSection(section) || !PlainKey(key) || HasControl(def)) {
            // The write-back of a default may have added lines of its own.
            known_.clear();
            return {};
        }
        const std::string folded = Folded(section, key);
        if (const auto it = known_.find(folded); it != known_.end() && it->second != value)
            return "reads " + Show(value) + " where " + Show(it->second) + " was stored";
        known_.erase(folded);
        // A missing key reads as the default cut to 159 characters, and is created only when
        // that is the whole default; a default cut short leaves it missing, and the next read
        // may give another default.
        const std::string whole = TrimSpaces(StripNuls(def));
        const std::string cut = TrimSpaces(
            StripNuls(std::string(std::string_view(def).substr(0, def.find_last_not_of(' ') + 1))
                          .substr(0, kMostRead)));
        // A value in quotes, or with the outer tabs and form feeds the profile format drops, is
        // read differently once a write-back has stored it.
        const bool stable = ReadsBackAs(value) == value;
        if (stable && (value != cut || value == whole)) {
            known_[folded] = value;
            names_[folded] = {section, key};
        }
        return {};
    }

    void Learn(const std::string& section, const std::string& key, const std::string& value) {
        if (!PlainSection(section) || !PlainKey(key)) {
            known_.clear();
            return;
        }
        // Whatever the value holds (line breaks included), the put changes this key only.
        const std::string folded = Folded(section, key);
        if (const auto readsAs = HasLineBreakOrNul(value) ? std::nullopt : ReadsBackAs(value)) {
            known_[folded] = *readsAs;
            names_[folded] = {section, key};
        } else {
            known_.erase(folded);
        }
    }

    std::string SameFiles(bool afterBatch) {
        const auto a = ReadBytes(fileA_);
        const auto b = ReadBytes(fileB_);
        if (a == b)
            return {};
        const std::string what = afterBatch ? "PutIniValues and one PutIniValue per entry"
                                            : "the same operation on the two copies";
        if (!a || !b)
            return what + " leave one file missing";
        size_t at = 0;
        while (at < a->size() && at < b->size() && (*a)[at] == (*b)[at])
            ++at;
        return what + " give different files from byte " + std::to_string(at) + ": " +
               Show(std::string_view(*a).substr(at)) + " against " +
               Show(std::string_view(*b).substr(at));
    }
};

} // namespace

std::string CheckCatalogue(std::string_view bytes) {
    Catalogue data;
    ClassDump dump;
    const LoadReport report = ParseCatalogue(bytes, data, &dump, nullptr);
    const size_t n = data.Classes.size();
    if (n * kSmallestRecord > bytes.size())
        return std::to_string(n) + " classes were loaded from " + std::to_string(bytes.size()) +
               " bytes, which cannot hold them";
    if (dump.entries.size() != n * kDumpFieldsPerClass)
        return "the field dump has " + std::to_string(dump.entries.size()) + " entries for " +
               std::to_string(n) + " classes";
    if (report.damaged && report.offset > bytes.size())
        return "the damage is reported at byte " + std::to_string(report.offset) + " of " +
               std::to_string(bytes.size());

    size_t wellFormed = 0;
    const std::optional<std::string> fault = CheckArchive(bytes, &wellFormed);
    if (!fault && (report.damaged || wellFormed != n))
        return "the strict check finds " + std::to_string(wellFormed) +
               " well-formed classes and nothing wrong, but the parse loads " + std::to_string(n) +
               (report.damaged ? " and reports damage: " + report.reason : std::string());
    if (report.damaged && !fault)
        return "the parse reports damage the strict check does not see: " + report.reason;
    if (fault && !report.damaged)
        return "the strict check finds a fault the parse does not report: " + *fault;
    if (fault && ArchiveFault{report.record, report.offset, report.reason}.Text() != *fault)
        return "the parse names another fault than the strict check: " +
               ArchiveFault{report.record, report.offset, report.reason}.Text() + " against " +
               *fault;

    // The JSON form keeps every byte of every string of classes that can be written, and
    // refuses the others.
    const bool writable = std::all_of(data.Classes.begin(), data.Classes.end(),
                                      [](const ClassRecord& r) { return !CheckWritable(r); });
    std::vector<ClassRecord> fromJson;
    const auto error = ReadClassesJson(ClassesToJson(data.Classes), "dump", &fromJson);
    if (writable && error)
        return "the JSON dump of the catalogue does not read back: " + *error;
    if (!writable && !error)
        return "the JSON dump of a class that cannot be written reads back";
    if (!error) {
        if (fromJson.size() != n)
            return "the JSON dump reads back " + std::to_string(fromJson.size()) + " classes";
        for (size_t i = 0; i < n; ++i)
            if (fromJson[i] != data.Classes[i])
                return "class " + std::to_string(i + 1) +
                       " through the JSON dump: " + FirstDifference(data.Classes[i], fromJson[i]);
    }

    for (const ClassRecord& record : data.Classes)
        if (CheckWritable(record))
            return {}; // the editor refuses to write it; nothing to round-trip
    if (n > 32767)
        return {};

    const std::string rebuilt = ClassFileBytes(data.Classes);
    Catalogue again;
    const LoadReport againReport = ParseCatalogue(rebuilt, again, nullptr, nullptr);
    if (againReport.damaged)
        return "the rebuild of " + std::to_string(n) + " classes reads as damaged at record " +
               std::to_string(againReport.record) + ": " + againReport.reason;
    if (again.Classes.size() != n)
        return "the rebuild of " + std::to_string(n) + " classes reads back " +
               std::to_string(again.Classes.size());

    Catalogue expected;
    for (size_t i = 0; i < n; ++i) {
        expected.Classes.push_back(AsWrittenAndRead(data.Classes[i]));
        ClassRecord got = again.Classes[i];
        ForgetSpanningValue(got);
        if (got != expected.Classes[i])
            return "class " + std::to_string(i + 1) +
                   " of the rebuild: " + FirstDifference(expected.Classes[i], got);
    }
    DeriveNameLists(expected);
    for (const std::string& problem :
         {CompareLists("AllSkills", expected.AllSkills, again.AllSkills),
          CompareLists("AllSchools", expected.AllSchools, again.AllSchools),
          CompareLists("AllSpheres", expected.AllSpheres, again.AllSpheres)})
        if (!problem.empty())
            return "the rebuild's " + problem;
    if (expected.HighestClassNumber != again.HighestClassNumber)
        return "the rebuild's HighestClassNumber is " + std::to_string(again.HighestClassNumber) +
               ", not " + std::to_string(expected.HighestClassNumber);

    if (ClassFileBytes(again.Classes) != rebuilt)
        return "writing the rebuild again changes its bytes";
    return {};
}

std::string CheckSettings(std::string_view input, const std::string& folder) {
    return SettingsModel(folder).Run(input);
}

std::string CheckRegistry(std::string_view input, const std::string& prefix) {
    WriteBytes(prefix + "/user.reg", input);
    const Registry registry(prefix);

    std::string first = "(unchanged)";
    const bool read = registry.RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, first);
    if (!read && !first.empty())
        return "a failed read left the text " + Show(first);
    // The text comes as UTF-8; the limit is on characters, the ANSI caller's bytes.
    size_t characters = 0;
    for (char c : first)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (characters > 1024)
        return "the value read has " + std::to_string(characters) + " characters";

    std::string again = "(unchanged)";
    const bool readAgain =
        registry.RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, again);
    if (readAgain != read || again != first)
        return "a second read gives " + Show(again) + " after " + Show(first);

    std::string otherCase = "(unchanged)";
    const bool readOtherCase = registry.RegReadString(
        kHKeyCurrentUser, "software\\VELMORA\\runeholm\\Directories\\", "DATABASE", otherCase);
    if (readOtherCase != read || otherCase != first)
        return "the key path and value name in other letter case read " + Show(otherCase) + " (" +
               (readOtherCase ? "true" : "false") + ") where they read " + Show(first) + " (" +
               (read ? "true" : "false") + ")";
    return {};
}

ScratchFolder::ScratchFolder(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zemrod-" + label + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace zemrod::fuzz
