#include "store/classdiff.h"

#include "classfile/cp1252.h"
#include "classfile/recordlists.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

namespace zemrod {

namespace {

// How many values of a list the file holds, when it holds fewer than memory does.
size_t OnFile(std::string_view property, size_t size) {
    const FixedList* fixed = FindFixedList(property);
    return fixed ? std::min(size, fixed->onFile) : size;
}

std::string Show(int32_t value) {
    return std::to_string(value);
}
std::string Show(const std::string& bytes) {
    return QuotedUtf8(bytes);
}

template <class Item>
std::optional<std::string> ListChange(const std::vector<Item>& a, const std::vector<Item>& b,
                                      size_t na, size_t nb) {
    if (na != nb)
        return std::to_string(na) + " entries -> " + std::to_string(nb);
    size_t first = na, differing = 0;
    for (size_t i = 0; i < na; ++i)
        if (a[i] != b[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return std::nullopt;
    std::string detail =
        "entry " + std::to_string(first + 1) + ": " + Show(a[first]) + " -> " + Show(b[first]);
    if (differing > 1)
        detail += " (" + std::to_string(differing) + " entries differ)";
    return detail;
}

// The k-th class of each name: the key that matches classes across catalogues.
using Key = std::pair<std::string, size_t>;
std::vector<Key> Keys(const std::vector<ClassRecord>& classes) {
    std::map<std::string, size_t> seen;
    std::vector<Key> keys;
    keys.reserve(classes.size());
    for (const ClassRecord& c : classes)
        keys.emplace_back(c.Name, seen[c.Name]++);
    return keys;
}

} // namespace

std::vector<PropertyChange> DifferingProperties(const ClassRecord& a, const ClassRecord& b) {
    std::vector<PropertyChange> changes;
    ForEachProperty(a, [&](std::string_view name, const auto& member) {
        using T = std::decay_t<decltype(member)>;
        const auto other = GetProperty(b, name);
        std::optional<std::string> detail;
        if constexpr (std::is_integral_v<T>) {
            const int32_t theirs = std::get<int32_t>(*other);
            if (member != theirs)
                detail = Show(member) + " -> " + Show(theirs);
        } else if constexpr (std::is_same_v<T, std::string>) {
            const std::string& theirs = std::get<std::string>(*other);
            if (member != theirs)
                detail = Show(member) + " -> " + Show(theirs);
        } else {
            const T& theirs = std::get<T>(*other);
            detail = ListChange(member, theirs, OnFile(name, member.size()),
                                OnFile(name, theirs.size()));
        }
        if (detail)
            changes.push_back({std::string(name), std::move(*detail)});
    });
    return changes;
}

CatalogueDiff DiffCatalogues(const std::vector<ClassRecord>& a, const std::vector<ClassRecord>& b) {
    CatalogueDiff diff;
    const std::vector<Key> keysA = Keys(a), keysB = Keys(b);
    std::map<Key, size_t> inB;
    for (size_t i = 0; i < keysB.size(); ++i)
        inB.emplace(keysB[i], i);
    std::map<Key, size_t> inA;
    std::vector<size_t> orderInB; // positions in b of the classes both hold, in a's order
    for (size_t i = 0; i < keysA.size(); ++i) {
        inA.emplace(keysA[i], i);
        const auto match = inB.find(keysA[i]);
        if (match == inB.end()) {
            diff.removed.push_back(Cp1252ToUtf8(a[i].Name));
            continue;
        }
        orderInB.push_back(match->second);
        std::vector<PropertyChange> changes = DifferingProperties(a[i], b[match->second]);
        if (!changes.empty())
            diff.changed.push_back({Cp1252ToUtf8(a[i].Name), std::move(changes)});
    }
    for (size_t i = 0; i < keysB.size(); ++i)
        if (!inA.count(keysB[i]))
            diff.added.push_back(Cp1252ToUtf8(b[i].Name));
    diff.reordered = !std::is_sorted(orderInB.begin(), orderInB.end());
    return diff;
}

} // namespace zemrod
