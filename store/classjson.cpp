#include "store/classjson.h"

#include "classfile/cp1252.h"
#include "classfile/layout.h"
#include "classfile/recordlists.h"
#include "classfile/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <type_traits>

namespace zemrod {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

OrderedJson RecordToJson(const ClassRecord& record) {
    OrderedJson object = OrderedJson::object();
    ForEachProperty(record, [&](std::string_view name, const auto& member) {
        using T = std::decay_t<decltype(member)>;
        OrderedJson& slot = object[std::string(name)];
        if constexpr (std::is_integral_v<T>) {
            slot = static_cast<int32_t>(member);
        } else if constexpr (std::is_same_v<T, std::string>) {
            slot = Cp1252ToUtf8(member);
        } else if constexpr (std::is_same_v<T, IntList>) {
            slot = member;
        } else {
            slot = OrderedJson::array();
            for (const std::string& s : member)
                slot.push_back(Cp1252ToUtf8(s));
        }
    });
    return object;
}

std::string Found(const Json& value) {
    std::string shown = value.dump();
    if (shown.size() > 40) {
        // Cut at a character's start, so that the message stays UTF-8.
        size_t cut = 37;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return std::string(value.type_name()) + " " + shown;
}

template <class Int> std::optional<std::string> IntFromJson(const Json& value, Int& out) {
    if (!value.is_number_integer())
        return "expected an integer, found " + Found(value);
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())
            : value.get<int64_t>() >= std::numeric_limits<Int>::min() &&
                  value.get<int64_t>() <= std::numeric_limits<Int>::max();
    if (!fits)
        return value.dump() + " does not fit in " + std::to_string(sizeof(Int) * 8) + " bits (" +
               std::to_string(std::numeric_limits<Int>::min()) + " to " +
               std::to_string(std::numeric_limits<Int>::max()) + ")";
    out = static_cast<Int>(value.get<int64_t>());
    return std::nullopt;
}

// The first character of valid UTF-8 text that has no Windows-1252 byte, as U+XXXX.
std::string FirstUnstorable(const std::string& text) {
    for (size_t pos = 0; pos < text.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const std::string one = text.substr(pos, length);
        if (!Utf8ToCp1252(one)) {
            char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
            for (size_t i = 1; i < one.size(); ++i)
                cp = (cp << 6) | (static_cast<unsigned char>(one[i]) & 0x3F);
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return "\"" + one + "\" (" + code + ")";
        }
        pos += length;
    }
    return "?";
}

std::optional<std::string> TextFromJson(const Json& value, std::string& out) {
    if (!value.is_string())
        return "expected a string, found " + Found(value);
    const std::string& text = value.get_ref<const std::string&>();
    const std::optional<std::string> bytes = Utf8ToCp1252(text);
    if (!bytes)
        return "the character " + FirstUnstorable(text) + " has no Windows-1252 byte";
    // The writer removes outer blanks; what is left has a one-byte length.
    if (const size_t length = TrimBlanks(*bytes).size(); length > layout::kMaxWrittenString)
        return "the text is " + std::to_string(length) + " bytes long in Windows-1252; at most " +
               std::to_string(layout::kMaxWrittenString) + " fit";
    out = *bytes;
    return std::nullopt;
}

template <class Item, class Convert>
std::optional<std::string> ListFromJson(const Json& value, std::vector<Item>& out,
                                        Convert convert) {
    if (!value.is_array())
        return "expected an array, found " + Found(value);
    std::vector<Item> items(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        if (auto error = convert(value[i], items[i]))
            return "entry " + std::to_string(i + 1) + ": " + *error;
    out = std::move(items);
    return std::nullopt;
}

// One property's value from its JSON value, by the property's kind.
template <class T> std::optional<std::string> PropertyFromJson(const Json& value, T& member) {
    if constexpr (std::is_integral_v<T>)
        return IntFromJson(value, member);
    else if constexpr (std::is_same_v<T, std::string>)
        return TextFromJson(value, member);
    else if constexpr (std::is_same_v<T, IntList>)
        return ListFromJson(value, member,
                            [](const Json& v, int32_t& out) { return IntFromJson(v, out); });
    else
        return ListFromJson(value, member, TextFromJson);
}

// Why a record read from JSON would not be written as it stands: a fixed list of another size,
// a name list longer or shorter than its count.
std::optional<std::pair<std::string, std::string>> CheckShape(const ClassRecord& record) {
    for (const FixedList& fixed : kFixedLists) {
        const size_t size = (record.*fixed.list).size();
        if (size != fixed.inMemory)
            return std::pair{std::string(fixed.name), "holds " + std::to_string(size) +
                                                          " values; it must hold " +
                                                          std::to_string(fixed.inMemory)};
    }
    for (const CountedList& counted : kCountedLists) {
        const int16_t count = record.*counted.count;
        const size_t size = (record.*counted.list).size();
        // A count below zero stands for an empty list, as the reader takes it from the file.
        if (size != static_cast<size_t>(std::max<int>(count, 0)))
            return std::pair{std::string(counted.listName),
                             "holds " + std::to_string(size) + " entries but " +
                                 std::string(counted.countName) + " is " + std::to_string(count)};
    }
    return std::nullopt;
}

bool IsProperty(std::string_view name) {
    for (const PropertyInfo& p : kClassProperties)
        if (p.name == name)
            return true;
    return false;
}

std::string Quoted(std::string_view name) {
    // Appended piece by piece: GCC 12 at -O3 takes `"\"" + text` for an overlapping copy.
    std::string text = "\"";
    (text += name) += '"';
    return text;
}

std::optional<std::string> RecordFromJson(const Json& json, ClassRecord& record) {
    if (!json.is_object())
        return "expected an object, found " + Found(json);
    for (const auto& item : json.items())
        if (!IsProperty(item.key()))
            return "unknown property " + Quoted(item.key());
    std::optional<std::string> error;
    ForEachProperty(record, [&](std::string_view name, auto& member) {
        if (error)
            return;
        const auto value = json.find(std::string(name));
        if (value == json.end())
            error = "property " + Quoted(name) + " is missing";
        else if (auto problem = PropertyFromJson(*value, member))
            error = "property " + Quoted(name) + ": " + *problem;
    });
    if (error)
        return error;
    if (auto shape = CheckShape(record))
        return "property " + Quoted(shape->first) + ": " + shape->second;
    return std::nullopt;
}

// What the parser's message says after its "[json.exception...]" tag.
std::string ParserMessage(const std::exception& e) {
    const std::string what = e.what();
    const size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Repeated keys, which the parser itself would let the last one win.
class RepeatedKeys {
public:
    bool Event(int depth, Json::parse_event_t event, const Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            if (depth == 2)
                ++classes_;
            keys_.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            keys_.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!first_ && !keys_.empty() && !keys_.back().insert(parsed.get<std::string>()).second)
                first_ = (depth == 1 ? std::string() : Where()) + "property " +
                         Quoted(parsed.get<std::string>()) + " appears twice";
            break;
        default:
            break;
        }
        return true;
    }
    const std::optional<std::string>& First() const { return first_; }

private:
    std::string Where() const { return "class " + std::to_string(classes_) + ": "; }
    std::vector<std::set<std::string>> keys_;
    size_t classes_ = 0;
    std::optional<std::string> first_;
};

} // namespace

ClassJsonWriter::ClassJsonWriter(std::ostream& out) : out_(out) {
    out_ << "{\n  \"format\": " << OrderedJson(kClassJsonFormat).dump()
         << ",\n  \"version\": " << kClassJsonVersion << ",\n  \"classes\": [";
}

bool ClassJsonWriter::Add(const ClassRecord& record) {
    if (!out_)
        return false;
    // Each class as the whole document's dump would indent it: two levels in.
    std::string text = RecordToJson(record).dump(2);
    std::string indented;
    indented.reserve(text.size() + text.size() / 8);
    indented += added_ == 0 ? "\n    " : ",\n    ";
    for (const char c : text) {
        indented += c;
        if (c == '\n')
            indented += "    ";
    }
    out_ << indented;
    ++added_;
    return static_cast<bool>(out_);
}

bool ClassJsonWriter::Finish() {
    out_ << (added_ == 0 ? "]\n}\n" : "\n  ]\n}\n");
    out_.flush();
    return static_cast<bool>(out_);
}

std::string ClassesToJson(const std::vector<ClassRecord>& classes) {
    std::ostringstream out;
    ClassJsonWriter writer(out);
    for (const ClassRecord& record : classes)
        writer.Add(record);
    writer.Finish();
    return std::move(out).str();
}

std::optional<std::string> ReadClassesJson(std::string_view text, const std::string& source,
                                           std::vector<ClassRecord>* classes) {
    const std::string prefix = source + ": ";
    RepeatedKeys repeated;
    Json json;
    try {
        json = Json::parse(
            text,
            [&](int depth, Json::parse_event_t event, Json& parsed) {
                return repeated.Event(depth, event, parsed);
            },
            true);
    } catch (const Json::parse_error& e) {
        return prefix + "not valid JSON: " + ParserMessage(e);
    }
    if (repeated.First())
        return prefix + *repeated.First();

    if (!json.is_object())
        return prefix + "expected an object with \"format\", \"version\" and \"classes\", found " +
               Found(json);
    for (const auto& item : json.items())
        if (item.key() != "format" && item.key() != "version" && item.key() != "classes")
            return prefix + "unknown property " + Quoted(item.key());
    const auto format = json.find("format");
    if (format == json.end() || *format != kClassJsonFormat)
        return prefix + "not a document of classes: \"format\" must be " +
               Quoted(kClassJsonFormat) +
               (format == json.end() ? std::string(", and is missing")
                                     : ", found " + Found(*format));
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer())
        return prefix + "\"version\" must be the integer " + std::to_string(kClassJsonVersion) +
               (version == json.end() ? std::string(", and is missing")
                                      : ", found " + Found(*version));
    if (*version != kClassJsonVersion)
        return prefix + "version " + version->dump() + " is not read by this program (it reads " +
               std::to_string(kClassJsonVersion) + ")";
    const auto array = json.find("classes");
    if (array == json.end() || !array->is_array())
        return prefix + "\"classes\" must be an array" +
               (array == json.end() ? std::string(", and is missing") : ", found " + Found(*array));

    std::vector<ClassRecord> records(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const Json& item = (*array)[i];
        if (auto problem = RecordFromJson(item, records[i])) {
            std::string which = "class " + std::to_string(i + 1);
            if (item.is_object()) {
                const auto name = item.find("Name");
                if (name != item.end() && name->is_string())
                    which += " (" + name->dump() + ")";
            }
            return prefix + which + ": " + *problem;
        }
    }
    *classes = std::move(records);
    return std::nullopt;
}

} // namespace zemrod
