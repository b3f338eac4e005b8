#include "tools/lib/jsondump.h"

#include "classfile/cp1252.h"

#include <limits>
#include <type_traits>

namespace zemrod {

namespace {

Json StringsToJson(const StringList& list) {
    Json array = Json::array();
    for (const std::string& s : list)
        array.push_back(Cp1252ToUtf8(s));
    return array;
}

template <class Int> std::optional<std::string> IntFromJson(const Json& value, Int& out) {
    if (!value.is_number_integer())
        return "expected an integer";
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            return "the value " + value.dump() + " does not fit in " +
                   std::to_string(sizeof(Int) * 8) + " bits";
        out = static_cast<Int>(v);
        return std::nullopt;
    }
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return "the value " + value.dump() + " does not fit in " + std::to_string(sizeof(Int) * 8) +
               " bits";
    out = static_cast<Int>(v);
    return std::nullopt;
}

std::optional<std::string> TextFromJson(const Json& value, std::string& out) {
    if (!value.is_string())
        return "expected a string";
    const auto bytes = Utf8ToCp1252(value.get_ref<const std::string&>());
    if (!bytes)
        return "the text " + value.dump() + " holds a character that Windows-1252 cannot store";
    out = *bytes;
    return std::nullopt;
}

template <class Item, class Convert>
std::optional<std::string> ListFromJson(const Json& value, std::vector<Item>& out,
                                        Convert convert) {
    if (!value.is_array())
        return "expected an array";
    std::vector<Item> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        Item item{};
        if (auto error = convert(value[i], item))
            return "entry " + std::to_string(i + 1) + ": " + *error;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return std::nullopt;
}

bool IsProperty(std::string_view name) {
    for (const PropertyInfo& p : kClassProperties)
        if (p.name == name)
            return true;
    return false;
}

} // namespace

Json RecordToJson(const ClassRecord& record) {
    Json object = Json::object();
    ForEachProperty(record, [&](std::string_view name, const auto& member) {
        using T = std::decay_t<decltype(member)>;
        Json& slot = object[std::string(name)];
        if constexpr (std::is_integral_v<T>)
            slot = static_cast<int32_t>(member);
        else if constexpr (std::is_same_v<T, std::string>)
            slot = Cp1252ToUtf8(member);
        else if constexpr (std::is_same_v<T, IntList>)
            slot = member;
        else
            slot = StringsToJson(member);
    });
    return object;
}

Json CatalogueToJson(const Catalogue& data) {
    Json root = Json::object();
    Json classes = Json::array();
    for (const ClassRecord& record : data.Classes)
        classes.push_back(RecordToJson(record));
    root["classes"] = std::move(classes);
    root["AllSkills"] = StringsToJson(data.AllSkills);
    root["AllSchools"] = StringsToJson(data.AllSchools);
    root["AllSpheres"] = StringsToJson(data.AllSpheres);
    root["HighestClassNumber"] = data.HighestClassNumber;
    return root;
}

std::optional<std::string> JsonToRecord(const Json& json, ClassRecord& record) {
    if (!json.is_object())
        return "a class must be a JSON object";
    for (const auto& item : json.items())
        if (!IsProperty(item.key()))
            return "unknown property \"" + item.key() + "\"";

    std::optional<std::string> error;
    ForEachProperty(record, [&](std::string_view name, auto& member) {
        if (error)
            return;
        const auto found = json.find(std::string(name));
        if (found == json.end())
            return;
        using T = std::decay_t<decltype(member)>;
        std::optional<std::string> problem;
        if constexpr (std::is_integral_v<T>)
            problem = IntFromJson(*found, member);
        else if constexpr (std::is_same_v<T, std::string>)
            problem = TextFromJson(*found, member);
        else if constexpr (std::is_same_v<T, IntList>)
            problem = ListFromJson(*found, member,
                                   [](const Json& v, int32_t& out) { return IntFromJson(v, out); });
        else
            problem = ListFromJson(*found, member, TextFromJson);
        if (problem)
            error = std::string(name) + ": " + *problem;
    });
    return error;
}

std::optional<std::string> JsonToCatalogue(const Json& json, Catalogue& data) {
    if (!json.is_object() || !json.contains("classes") || !json["classes"].is_array())
        return "expected an object with an array \"classes\"";
    std::vector<ClassRecord> classes;
    const Json& array = json["classes"];
    classes.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        ClassRecord record;
        if (auto error = JsonToRecord(array[i], record))
            return "class " + std::to_string(i + 1) + ": " + *error;
        classes.push_back(std::move(record));
    }
    data.Classes = std::move(classes);
    DeriveNameLists(data);
    return std::nullopt;
}

} // namespace zemrod
