// The catalogue as JSON and back: records keyed by property name in declaration order, strings
// decoded from Windows-1252 (and encoded back), lists as arrays.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/classrecord.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zemrod {

using Json = nlohmann::ordered_json;

Json RecordToJson(const ClassRecord& record);
// {"classes": [...], "AllSkills", "AllSchools", "AllSpheres", "HighestClassNumber"}.
Json CatalogueToJson(const Catalogue& data);

// Sets the properties that `json` (an object) names; the others keep their value. Returns why it
// cannot (not an object, an unknown property, a value of the wrong kind or out of range, text
// with a character that has no Windows-1252 byte), naming the property; `record` may then be
// partly set.
std::optional<std::string> JsonToRecord(const Json& json, ClassRecord& record);

// Replaces data.Classes with the records of json["classes"] and derives the name lists and the
// highest class number from them (the derived members of `json` are not read). Returns why it
// cannot, naming the class (1-based); `data` is then left unchanged.
std::optional<std::string> JsonToCatalogue(const Json& json, Catalogue& data);

} // namespace zemrod
