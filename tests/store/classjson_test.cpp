// The JSON form of classes: what the writer prints, that the reader gives back every class it
// printed, and each thing the strict reader refuses, with the file, class and property named.
#include "classfile/catalogue.h"
#include "store/classjson.h"
#include "tests/support/plain/classes.h"
#include "tests/support/plain/recordfixtures.h"
#include "tests/support/plain/records.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace zemrod::test {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

Json Document(const std::vector<ClassRecord>& classes) {
    return Json::parse(ClassesToJson(classes));
}

std::vector<ClassRecord> Read(const std::string& text) {
    std::vector<ClassRecord> classes;
    const auto error = ReadClassesJson(text, "in.json", &classes);
    EXPECT_EQ(error, std::nullopt);
    return classes;
}

TEST(ClassJson, DocumentHoldsFormatVersionAndEveryPropertyInDeclarationOrder) {
    ClassRecord r = NumberedRecord(7, "Ma\xE9ge \x81");
    r.ClassAbrev = "M\x80";
    SetSkills(r, {"Read", "\x93quoted\x94"});
    const std::string text = ClassesToJson({r});
    const Json json = Json::parse(text);
    // The streamed text is the whole document's own indented dump.
    EXPECT_EQ(text, json.dump(2) + "\n");
    EXPECT_EQ(json["format"], "zemrod-classes");
    EXPECT_EQ(json["version"], 1);
    ASSERT_EQ(json["classes"].size(), 1u);
    const Json& c = json["classes"][0];
    std::vector<std::string> keys, expected;
    for (const auto& item : c.items())
        keys.push_back(item.key());
    for (const PropertyInfo& p : kClassProperties)
        expected.emplace_back(p.name);
    EXPECT_THAT(keys, ElementsAreArray(expected));
    EXPECT_EQ(c["Name"], "Ma\u00E9ge \u0081");
    EXPECT_EQ(c["ClassAbrev"], "M\u20AC");
    EXPECT_EQ(c["Skills"], Json::array({"Read", "\u201Cquoted\u201D"}));
    EXPECT_EQ(c["FieldI01"], r.FieldI01);
    EXPECT_EQ(c["SpllLvl2"].size(), 1100u);
}

TEST(ClassJson, EmptyDocument) {
    const std::string text = ClassesToJson({});
    EXPECT_EQ(text, Json::parse(text).dump(2) + "\n");
    EXPECT_TRUE(Read(text).empty());
}

TEST(ClassJson, WriterStopsAndSaysSoWhenTheStreamFails) {
    std::ostringstream out;
    ClassJsonWriter writer(out);
    EXPECT_TRUE(writer.Add(NumberedRecord(1)));
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(writer.Add(NumberedRecord(2)));
    EXPECT_FALSE(writer.Finish());
}

TEST(ClassJson, ReadsBackEveryClassItWrote) {
    RecordGenerator generate(151225);
    std::vector<ClassRecord> classes;
    for (int i = 0; i < 40; ++i)
        classes.push_back(generate.Record(true));
    ClassRecord negative = NumberedRecord(3, "Mystic");
    negative.Skills.clear();
    negative.ClassSkills = -1; // the reader's form of a negative count: no names
    classes.push_back(negative);
    EXPECT_TRUE(Read(ClassesToJson(classes)) == classes);
}

TEST(ClassJson, ReadsTheLoadedFormOfAFile) {
    Catalogue data;
    ASSERT_FALSE(ParseCatalogue(ArchiveBytes({Draft("Ma\xE9ge").Base(-3).Skills({"\x93q\x94"}),
                                              Draft("Bard").Base(9)}),
                                data, nullptr, nullptr)
                     .damaged);
    EXPECT_TRUE(Read(ClassesToJson(data.Classes)) == data.Classes);
}

// A one-class document, changed by `edit` before it is read.
// A two-class document, changed by `edit` before it is read; *read receives the classes.
std::optional<std::string> ReadEdited(const std::function<void(Json&)>& edit,
                                      std::vector<ClassRecord>* read = nullptr) {
    Json doc = Document({NumberedRecord(1, "Sage"), NumberedRecord(100, "Warden")});
    edit(doc);
    std::vector<ClassRecord> classes{NumberedRecord(5, "Untouched")};
    const std::vector<ClassRecord> before = classes;
    auto error = ReadClassesJson(doc.dump(), "mods/in.json", &classes);
    if (error) {
        EXPECT_TRUE(classes == before) << "a refused read leaves the classes alone";
    }
    if (read)
        *read = classes;
    return error;
}

struct Refusal {
    const char* what;
    std::function<void(Json&)> edit;
    const char* message; // after "mods/in.json: "
};

Json& Second(Json& doc) {
    return doc["classes"][1];
}

const Refusal kRefusals[] = {
    {"top level not an object", [](Json& d) { d = Json::array(); },
     "expected an object with \"format\", \"version\" and \"classes\", found array []"},
    {"unknown top-level property", [](Json& d) { d["comment"] = "hi"; },
     "unknown property \"comment\""},
    {"format missing", [](Json& d) { d.erase("format"); },
     "not a document of classes: \"format\" must be \"zemrod-classes\", and is missing"},
    {"other format", [](Json& d) { d["format"] = "classes"; },
     "not a document of classes: \"format\" must be \"zemrod-classes\", found string "
     "\"classes\""},
    {"version missing", [](Json& d) { d.erase("version"); },
     "\"version\" must be the integer 1, and is missing"},
    {"newer version", [](Json& d) { d["version"] = 2; },
     "version 2 is not read by this program (it reads 1)"},
    {"classes missing", [](Json& d) { d.erase("classes"); },
     "\"classes\" must be an array, and is missing"},
    {"class not an object", [](Json& d) { Second(d) = 5; },
     "class 2: expected an object, found number 5"},
    {"unknown property", [](Json& d) { Second(d)["Nmae"] = "typo"; },
     "class 2 (\"Warden\"): unknown property \"Nmae\""},
    {"missing property", [](Json& d) { Second(d).erase("HitDie"); },
     "class 2 (\"Warden\"): property \"HitDie\" is missing"},
    {"string for a number", [](Json& d) { Second(d)["HitDie"] = "8"; },
     "class 2 (\"Warden\"): property \"HitDie\": expected an integer, found string \"8\""},
    {"fraction for a number", [](Json& d) { Second(d)["HitDie"] = 1.5; },
     "class 2 (\"Warden\"): property \"HitDie\": expected an integer, found number 1.5"},
    {"number for a string", [](Json& d) { Second(d)["ClassAbrev"] = 5; },
     "class 2 (\"Warden\"): property \"ClassAbrev\": expected a string, found number 5"},
    {"string for a list", [](Json& d) { Second(d)["Skills"] = "Read"; },
     "property \"Skills\": expected an array, found string \"Read\""},
    {"16-bit above", [](Json& d) { Second(d)["FieldI01"] = 32768; },
     "property \"FieldI01\": 32768 does not fit in 16 bits (-32768 to 32767)"},
    {"16-bit below", [](Json& d) { Second(d)["NumSchools"] = -32769; },
     "property \"NumSchools\": -32769 does not fit in 16 bits (-32768 to 32767)"},
    {"32-bit above", [](Json& d) { Second(d)["ClassNumber"] = 2147483648LL; },
     "property \"ClassNumber\": 2147483648 does not fit in 32 bits"},
    {"32-bit below", [](Json& d) { Second(d)["Levels"][4] = -2147483649LL; },
     "property \"Levels\": entry 5: -2147483649 does not fit in 32 bits"},
    {"64-bit unsigned", [](Json& d) { Second(d)["Field01"] = 18446744073709551615ULL; },
     "property \"Field01\": 18446744073709551615 does not fit in 32 bits"},
    {"list entry of the wrong type", [](Json& d) { Second(d)["Levels"][1] = "two"; },
     "property \"Levels\": entry 2: expected an integer, found string \"two\""},
    {"fixed list short", [](Json& d) { Second(d)["Levels"].erase(99); },
     "property \"Levels\": holds 99 values; it must hold 100"},
    {"spell table short of its last value", [](Json& d) { Second(d)["SpllLvl2"].erase(1099); },
     "property \"SpllLvl2\": holds 1099 values; it must hold 1100"},
    {"fixed list long", [](Json& d) { Second(d)["Field14"].push_back(0); },
     "property \"Field14\": holds 9 values; it must hold 8"},
    {"names fewer than their count", [](Json& d) { Second(d)["Schools"].erase(0); },
     "property \"Schools\": holds 3 entries but NumSchools is 4"},
    {"names more than their count", [](Json& d) { Second(d)["ClassSkills"] = 1; },
     "property \"Skills\": holds 3 entries but ClassSkills is 1"},
    {"string over 254 bytes", [](Json& d) { Second(d)["SchoolOfStudy"] = std::string(255, 'x'); },
     "property \"SchoolOfStudy\": the text is 255 bytes long in Windows-1252; at most 254 fit"},
    {"name entry over 254 bytes",
     [](Json& d) { Second(d)["Skills"][2] = "\u00E9" + std::string(254, 'x'); },
     "property \"Skills\": entry 3: the text is 255 bytes long in Windows-1252"},
    {"character outside Windows-1252", [](Json& d) { Second(d)["Name"] = "Dragon\u4E2D"; },
     "class 2 (\"Dragon\u4E2D\"): property \"Name\": the character \"\u4E2D\" (U+4E2D) has no "
     "Windows-1252 byte"},
    {"emoji in a list entry", [](Json& d) { Second(d)["SpheresMinor"][0] = "Sun \U0001F409"; },
     "property \"SpheresMinor\": entry 1: the character \"\U0001F409\" (U+1F409) has no "
     "Windows-1252 byte"},
};

TEST(ClassJson, RefusesWhatCannotBeStoredNamingFileClassAndProperty) {
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.what);
        const auto error = ReadEdited(c.edit);
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, StartsWith("mods/in.json: "));
        EXPECT_THAT(*error, HasSubstr(c.message));
    }
}

TEST(ClassJson, AcceptsTheLimitsOfEachWidthAndLength) {
    std::vector<ClassRecord> read;
    const auto error = ReadEdited(
        [](Json& d) {
            Json& c = Second(d);
            c["FieldI01"] = -32768;
            c["NumSpheresMinor"] = 32767;
            c["SpheresMinor"] = Json::array();
            for (int i = 0; i < 32767; ++i)
                c["SpheresMinor"].push_back("s");
            c["ClassNumber"] = 2147483647;
            c["Field01"] = -2147483648LL;
            // 254 bytes in Windows-1252 are 508 in UTF-8; outer blanks are not counted.
            std::string name;
            for (int i = 0; i < 254; ++i)
                name += "\u00E9";
            c["Name"] = "  " + name + " ";
            c["ClassSkills"] = -5;
            c["Skills"] = Json::array();
        },
        &read);
    ASSERT_EQ(error, std::nullopt);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].FieldI01, -32768);
    EXPECT_EQ(read[1].Field01, -2147483647 - 1);
    EXPECT_EQ(read[1].ClassNumber, 2147483647);
    EXPECT_EQ(read[1].Name, "  " + std::string(254, '\xE9') + " ");
    EXPECT_EQ(read[1].ClassSkills, -5);
}

TEST(ClassJson, RefusesTextThatIsNotJsonWithTheParsersPosition) {
    std::vector<ClassRecord> classes;
    const std::string text = "{\n  \"format\": \"zemrod-classes\",\n  \"version\": 1,\n  x\n}";
    const auto error = ReadClassesJson(text, "in.json", &classes);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, StartsWith("in.json: not valid JSON: parse error at line 4, column 3"));
    EXPECT_THAT(*error, ::testing::Not(HasSubstr("json.exception")));
    EXPECT_TRUE(ReadClassesJson("", "in.json", &classes).has_value());
    EXPECT_TRUE(ReadClassesJson(ClassesToJson({}) + "]", "in.json", &classes).has_value());
}

TEST(ClassJson, RefusesARepeatedProperty) {
    const std::string one = ClassesToJson({NumberedRecord(1, "Sage")});
    std::vector<ClassRecord> classes;
    // The parser alone would let the second value win.
    std::string twice = one;
    twice.replace(twice.find("\"HitDie\""), 0, "\"HitDie\": 4,\n      ");
    auto error = ReadClassesJson(twice, "in.json", &classes);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "in.json: class 1: property \"HitDie\" appears twice");

    std::string top = one;
    top.replace(top.find("\"version\""), 0, "\"version\": 1, ");
    error = ReadClassesJson(top, "in.json", &classes);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "in.json: property \"version\" appears twice");
}

} // namespace
} // namespace zemrod::test
