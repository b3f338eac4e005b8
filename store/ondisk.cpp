#include "store/ondisk.h"

#include "classfile/bytestream.h"
#include "classfile/cp1252.h"
#include "classfile/writer.h"

#include <functional>
#include <map>
#include <type_traits>

namespace zemrod {

size_t HashBytes(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

ClassDigest DigestOf(const ClassRecord& record) {
    ByteWriter out;
    if (!CheckWritable(record)) {
        WriteRecord(out, record);
    } else {
        // Marked apart from every written record, which starts with a counted name.
        out.WriteBytes("unwritable");
        ForEachProperty(record, [&out](std::string_view, const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                out.WriteI32(static_cast<int32_t>(value.size()));
                out.WriteBytes(value);
            } else if constexpr (std::is_same_v<T, IntList>) {
                out.WriteI32(static_cast<int32_t>(value.size()));
                for (int32_t v : value)
                    out.WriteI32(v);
            } else if constexpr (std::is_same_v<T, StringList>) {
                out.WriteI32(static_cast<int32_t>(value.size()));
                for (const std::string& v : value) {
                    out.WriteI32(static_cast<int32_t>(v.size()));
                    out.WriteBytes(v);
                }
            } else {
                out.WriteI32(static_cast<int32_t>(value));
            }
        });
    }
    return {record.Name, HashBytes(out.Bytes())};
}

std::vector<ClassDigest> DigestsOf(const std::vector<ClassRecord>& classes) {
    std::vector<ClassDigest> digests;
    digests.reserve(classes.size());
    for (const ClassRecord& record : classes)
        digests.push_back(DigestOf(record));
    return digests;
}

void CompareClasses(const std::vector<ClassDigest>& before, const std::vector<ClassDigest>& now,
                    DiskChange& change) {
    // Per name, the digests of each side in file order; equal ones pair up first, so that a
    // class of a repeated name counts as changed only when no unchanged twin is left for it.
    std::map<std::string, std::vector<size_t>> old;
    for (const ClassDigest& d : before)
        old[d.name].push_back(d.digest);
    std::map<std::string, std::vector<size_t>> unmatched;
    std::vector<std::string> order; // names of `now` in file order, once each
    for (const ClassDigest& d : now) {
        std::vector<size_t>& left = old[d.name];
        bool paired = false;
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i] == d.digest) {
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                paired = true;
                break;
            }
        if (!paired) {
            if (unmatched.find(d.name) == unmatched.end())
                order.push_back(d.name);
            unmatched[d.name].push_back(d.digest);
        }
    }
    for (const std::string& name : order) {
        std::vector<size_t>& left = old[name];
        for (size_t i = 0; i < unmatched[name].size(); ++i) {
            if (!left.empty()) {
                left.erase(left.begin());
                change.changed.push_back(name);
            } else {
                change.added.push_back(name);
            }
        }
    }
    for (const ClassDigest& d : before) {
        std::vector<size_t>& left = old[d.name];
        if (!left.empty()) {
            left.erase(left.begin());
            change.removedClasses.push_back(d.name);
        }
    }
}

namespace {

// At most this many names are listed for each kind of change.
constexpr size_t kNamesShown = 10;

std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        (text += i ? ", " : "") += QuotedUtf8(names[i]);
    if (names.size() > kNamesShown)
        text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

} // namespace

std::string DescribeChange(const DiskChange& change) {
    const char* what = change.removed    ? " was removed"
                       : change.appeared ? " was created"
                                         : " was changed";
    std::string text =
        change.path + what + " by another program since the class editor loaded or last wrote it";
    std::vector<std::string> parts;
    if (!change.added.empty())
        parts.push_back("classes added: " + NameList(change.added));
    if (!change.removedClasses.empty())
        parts.push_back("classes removed: " + NameList(change.removedClasses));
    if (!change.changed.empty())
        parts.push_back("classes changed: " + NameList(change.changed));
    if (!change.removed && !change.compared) {
        parts.push_back("what it held before could not be read, so no classes can be compared");
    } else if (!change.removed) {
        if (parts.empty())
            parts.push_back("no class differs by name and content");
        if (change.damaged)
            parts.push_back("it is now damaged, so only the classes before the damage could be "
                            "compared");
    }
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? "; " : " (") + parts[i];
    text += parts.empty() ? "." : ").";
    if (!change.backupPath.empty())
        text += "\rThe file as it is now is kept in " + change.backupPath + ".";
    return text + "\rCLASS.DAT was not changed.";
}

} // namespace zemrod
