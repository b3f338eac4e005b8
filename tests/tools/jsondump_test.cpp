#include "classfile/catalogue.h"
#include "tests/support/plain/records.h"
#include "tools/lib/jsondump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zemrod {
namespace {

using test::Draft;

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

ClassRecord Sample() {
    Catalogue data;
    ParseCatalogue(test::ArchiveBytes({Draft("Ma\xE9ge \x81")
                                           .Base(-3)
                                           .School("Evocation")
                                           .Abbrev("M\x80")
                                           .FieldI01(-12)
                                           .Skills({"Read", "\x93quoted\x94"})
                                           .SpheresMinor({"Sun"})}),
                   data, nullptr, nullptr);
    return data.Classes.at(0);
}

TEST(RecordToJson, KeysArePropertyNamesInDeclarationOrder) {
    const Json json = RecordToJson(Sample());
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    std::vector<std::string> expected;
    for (const PropertyInfo& p : kClassProperties)
        expected.emplace_back(p.name);
    EXPECT_THAT(keys, ElementsAreArray(expected));
}

TEST(RecordToJson, DecodesTextAndKeepsListsAsArrays) {
    const ClassRecord c = Sample();
    const Json json = RecordToJson(c);
    EXPECT_EQ(json["Name"], "Ma\u00E9ge \u0081");
    EXPECT_EQ(json["ClassAbrev"], "M\u20AC");
    EXPECT_EQ(json["Skills"], Json::array({"Read", "\u201Cquoted\u201D"}));
    EXPECT_EQ(json["FieldI01"], -12);
    EXPECT_EQ(json["ClassType"], -3);
    ASSERT_TRUE(json["SpllLvl2"].is_array());
    EXPECT_EQ(json["SpllLvl2"].size(), 1100u);
    EXPECT_EQ(json["Field14"].back(), 0);
}

TEST(JsonToRecord, IsTheInverseOfRecordToJson) {
    ClassRecord c = Sample();
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    c.RecSkills = {everyByte, ""};
    c.ClassRecommended = 2;
    ClassRecord back;
    ASSERT_EQ(JsonToRecord(RecordToJson(c), back), std::nullopt);
    EXPECT_EQ(back, c);
    // Through text as well.
    ClassRecord parsed;
    ASSERT_EQ(JsonToRecord(Json::parse(RecordToJson(c).dump()), parsed), std::nullopt);
    EXPECT_EQ(parsed, c);
}

TEST(JsonToRecord, PropertiesNotNamedKeepTheirValue) {
    ClassRecord c;
    c.HitDie = 8;
    c.Name = "Old";
    ASSERT_EQ(JsonToRecord(Json{{"Name", "Ranger"}, {"Levels", {0, 2000}}}, c), std::nullopt);
    EXPECT_EQ(c.Name, "Ranger");
    EXPECT_EQ(c.HitDie, 8);
    EXPECT_EQ(c.Levels, (IntList{0, 2000}));
}

TEST(JsonToRecord, RefusesWhatCannotBeStored) {
    struct Case {
        Json json;
        const char* message;
    };
    const Case cases[] = {
        {Json::array(), "must be a JSON object"},
        {Json{{"Nmae", "typo"}}, "unknown property \"Nmae\""},
        {Json{{"Name", 5}}, "Name: expected a string"},
        {Json{{"Name", "\u4E2D"}}, "Name: the text"},
        {Json{{"Skills", {"ok", "\u0100"}}}, "Skills: entry 2: the text"},
        {Json{{"Skills", "Read"}}, "Skills: expected an array"},
        {Json{{"HitDie", 1.5}}, "HitDie: expected an integer"},
        {Json{{"HitDie", "8"}}, "HitDie: expected an integer"},
        {Json{{"FieldI01", 40000}}, "FieldI01: the value 40000 does not fit in 16 bits"},
        {Json{{"ClassSkills", -32769}}, "ClassSkills: the value -32769 does not fit in 16 bits"},
        {Json{{"ClassNumber", 2147483648LL}}, "does not fit in 32 bits"},
        {Json{{"Levels", {1, "two"}}}, "Levels: entry 2: expected an integer"},
    };
    for (const Case& c : cases) {
        ClassRecord record;
        const auto error = JsonToRecord(c.json, record);
        ASSERT_TRUE(error.has_value()) << c.json.dump();
        EXPECT_THAT(*error, HasSubstr(c.message)) << c.json.dump();
    }
}

TEST(JsonToRecord, AcceptsTheLimitsOfEachWidth) {
    ClassRecord c;
    ASSERT_EQ(JsonToRecord(Json{{"FieldI01", -32768},
                                {"NumSchools", 32767},
                                {"ClassNumber", -2147483648LL},
                                {"HitDie", 2147483647}},
                           c),
              std::nullopt);
    EXPECT_EQ(c.FieldI01, -32768);
    EXPECT_EQ(c.NumSchools, 32767);
    EXPECT_EQ(c.ClassNumber, INT32_MIN);
    EXPECT_EQ(c.HitDie, INT32_MAX);
}

TEST(CatalogueToJson, HoldsTheClassesAndTheDerivedLists) {
    Catalogue data;
    ParseCatalogue(test::ArchiveBytes({Draft("A").Number(4).Skills({"Swim"}),
                                       Draft("B").Number(9).Schools({"Illusion"})}),
                   data, nullptr, nullptr);
    const Json json = CatalogueToJson(data);
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"classes", "AllSkills", "AllSchools", "AllSpheres",
                                              "HighestClassNumber"}));
    ASSERT_EQ(json["classes"].size(), 2u);
    EXPECT_EQ(json["classes"][1]["Name"], "B");
    EXPECT_EQ(json["AllSkills"], Json::array({"Swim"}));
    EXPECT_EQ(json["AllSchools"], Json::array({"Illusion"}));
    EXPECT_EQ(json["AllSpheres"], Json::array());
    EXPECT_EQ(json["HighestClassNumber"], 9);

    Catalogue back;
    ASSERT_EQ(JsonToCatalogue(json, back), std::nullopt);
    EXPECT_EQ(back.Classes, data.Classes);
    EXPECT_EQ(back.AllSkills, data.AllSkills);
    EXPECT_EQ(back.HighestClassNumber, 9);
}

TEST(JsonToCatalogue, NamesTheClassThatCannotBeReadAndChangesNothing) {
    Catalogue data;
    data.Classes.resize(1);
    data.Classes[0].Name = "Kept";
    const Json json = {{"classes", {Json{{"Name", "A"}}, Json{{"HitDie", "x"}}}}};
    const auto error = JsonToCatalogue(json, data);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("class 2: HitDie"));
    ASSERT_EQ(data.Classes.size(), 1u);
    EXPECT_EQ(data.Classes[0].Name, "Kept");
    EXPECT_TRUE(JsonToCatalogue(Json::array(), data).has_value());
}

} // namespace
} // namespace zemrod
