// Loading CLASS.DAT through the store, against a settings folder and a Wine prefix made for each
// test.
#include "classfile/archive.h"
#include "classfile/catalogue.h"
#include "host/settings.h"
#include "store/classstore.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/recordingfeedback.h"
#include "tests/support/plain/records.h"
#include "tests/support/plain/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace zemrod {
namespace {

using test::Draft;

using test::ArchiveBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        fs::create_directories(tmp.file("settings"));
        fs::create_directories(tmp.file("data"));
        fs::create_directories(tmp.file("prefix/dosdevices"));
    }

    Locations Where() const { return {tmp.file("settings") + "/", tmp.file("prefix")}; }
    std::string DataDir() const { return tmp.file("data") + "/"; }

    void WriteSettings(const std::string& text) const { tmp.write("settings/Zemrod.INI", text); }
    std::string Settings() const { return tmp.read("settings/Zemrod.INI"); }
    // Settings that take CLASS.DAT from the data folder.
    void UseDataDir() const {
        WriteSettings("[Setup]\r\nUseRegister=0\r\nClassFile=" + DataDir() + "\r\n");
    }

    bool Load(FileLayer& files = SystemFiles()) {
        Environment env(Where());
        ClassStore store(env);
        return store.Load(data, files, feedback, &classFilePath);
    }

    std::string Value(const std::string& section, const std::string& key) const {
        Environment env(Where());
        return env.settings.GetIniValue("Zemrod", section, key, "<none>");
    }

    test::TempDir tmp;
    Catalogue data;
    std::string classFilePath;
    test::RecordingFeedback feedback;
};

std::vector<std::string> Names(const Catalogue& data) {
    std::vector<std::string> names;
    for (const auto& c : data.Classes)
        names.push_back(c.Name);
    return names;
}

int CountLines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

TEST_F(LoaderTest, MissingFileShowsTheTwoLineMessageAndLeavesTheCatalogueEmpty) {
    UseDataDir();
    data.Classes.resize(2); // left over from an earlier load
    data.AllSkills = {"Old"};
    data.HighestClassNumber = 9;

    EXPECT_FALSE(Load());
    EXPECT_THAT(data.Classes, IsEmpty());
    EXPECT_THAT(data.AllSkills, IsEmpty());
    EXPECT_EQ(data.HighestClassNumber, 0);
    EXPECT_EQ(classFilePath, DataDir() + "CLASS.DAT");
    ASSERT_EQ(feedback.events.size(), 3u);
    EXPECT_EQ(feedback.events[0].kind, "busy");
    EXPECT_EQ(feedback.events[0].text, "...Loading Class Templates");
    EXPECT_EQ(feedback.events[1].kind, "message");
    EXPECT_EQ(feedback.events[1].text,
              "Class.Dat file does not exist in Setup directory\rPlease re-enter on setup screen");
    EXPECT_EQ(feedback.events[1].title, "Zemrod");
    EXPECT_EQ(feedback.events[2].kind, "idle");
}

TEST_F(LoaderTest, AFailedReadShowsWhyAndLeavesTheCatalogueAndSettingsAlone) {
    UseDataDir();
    tmp.write("data/CLASS.DAT", ArchiveBytes({Draft("Mage").Number(4)}));
    const std::string settingsBefore = Settings();
    data.Classes.resize(2); // left over from an earlier load
    test::FaultyFileLayer files;
    files.FailOn("ReadAll");

    EXPECT_FALSE(Load(files));

    EXPECT_THAT(data.Classes, IsEmpty());
    EXPECT_EQ(data.HighestClassNumber, 0);
    EXPECT_EQ(classFilePath, DataDir() + "CLASS.DAT");
    EXPECT_THAT(feedback.Messages(),
                ElementsAre("Class.Dat file could not be read\rinjected failure"));
    EXPECT_EQ(feedback.events.back().kind, "idle");
    // No field dump: the settings file is as it was.
    EXPECT_EQ(Settings(), settingsBefore);
}

TEST_F(LoaderTest, LoadsThreeClassesInFileOrderFoundWithoutRegardToCase) {
    UseDataDir();
    tmp.write("data/Class.Dat", ArchiveBytes({Draft("Mage").Number(4), Draft("Fighter").Number(11),
                                              Draft("Thief").Number(6)}));
    EXPECT_TRUE(Load());
    EXPECT_THAT(Names(data), ElementsAre("Mage", "Fighter", "Thief"));
    EXPECT_EQ(data.HighestClassNumber, 11);
    EXPECT_EQ(classFilePath, DataDir() + "CLASS.DAT");
    EXPECT_THAT(feedback.Messages(), IsEmpty());

    // Busy, events before the one object tag and after each record, idle, events.
    std::vector<std::string> kinds;
    for (const auto& e : feedback.events)
        kinds.push_back(e.kind);
    EXPECT_THAT(kinds,
                ElementsAre("busy", "events", "events", "events", "events", "idle", "events"));
}

TEST_F(LoaderTest, MissingSettingsFileTakesTheRegistryThroughTheWinePrefix) {
#ifdef _WIN32
    GTEST_SKIP() << "no Wine prefix on Windows (the Windows suite reads the registry)";
#endif
    // No Zemrod.INI: UseRegister defaults to 1, and the file then holds it.
    tmp.write("prefix/user.reg", "WINE REGISTRY Version 2\n"
                                 ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                                 "\n"
                                 "#arch=win64\n"
                                 "\n"
                                 "[Software\\\\Velmora\\\\Runeholm\\\\directories] 1700000000\n"
                                 "#time=1da0b0c0d0e0f00\n"
                                 "\"Database\"=\"Z:\\\\Games\\\\Data\\\\\"\n"
                                 "\"Other\"=\"x\"\n");
    fs::create_directories(tmp.file("drive_z/Games/Data"));
    fs::create_directory_symlink("../../drive_z", tmp.file("prefix/dosdevices/z:"));
    tmp.write("drive_z/Games/Data/CLASS.DAT", ArchiveBytes({Draft("Druid")}));

    EXPECT_TRUE(Load());
    EXPECT_THAT(Names(data), ElementsAre("Druid"));
    EXPECT_EQ(classFilePath, "Z:\\Games\\Data\\CLASS.DAT");
    EXPECT_EQ(Value("Setup", "UseRegister"), "1");
}

TEST_F(LoaderTest, RegistryValueMayNameANativeDirectory) {
#ifdef _WIN32
    GTEST_SKIP() << "no Wine prefix on Windows (the Windows suite reads the registry)";
#endif
    WriteSettings("[Setup]\r\nUseRegister= 1 \r\nClassFile=/elsewhere/\r\n");
    tmp.write("prefix/user.reg", "WINE REGISTRY Version 2\n\n"
                                 "[Software\\\\Velmora\\\\Runeholm\\\\directories] 1700000000\n"
                                 "\"Database\"=\"" +
                                     DataDir() + "\"\n");
    tmp.write("data/class.DAT", ArchiveBytes({Draft("Paladin").Number(3)}));
    EXPECT_TRUE(Load());
    EXPECT_THAT(Names(data), ElementsAre("Paladin"));
    EXPECT_EQ(classFilePath, DataDir() + "CLASS.DAT");
}

TEST_F(LoaderTest, DumpsTheFieldsOfEveryClassIntoTheSettingsFile) {
    UseDataDir();
    tmp.write("data/CLASS.DAT", ArchiveBytes({Draft("Mage").Base(2).School("Evocation"),
                                              Draft("Fighter").Abbrev("FI")}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Value("ClassType", "Mage"), "2");
    EXPECT_EQ(Value("ClassType", "Fighter"), "0");
    EXPECT_EQ(Value("Field14sub08", "Mage"), "-2147418112");
    EXPECT_EQ(Value("Field14sub08", "Fighter"), "0");
    EXPECT_EQ(Value("Field10sub12", "Mage"), std::to_string(2 + 145));
    EXPECT_EQ(Value("SchoolOfStudy", "Mage"), "Evocation");
    EXPECT_EQ(Value("ClassAbrev", "Fighter"), "FI");
    // The setup keys are untouched.
    EXPECT_EQ(Value("Setup", "UseRegister"), "0");
    EXPECT_EQ(Value("Setup", "ClassFile"), DataDir());
}

TEST_F(LoaderTest, ClassNamesCannotAddOrChangeSettings) {
    UseDataDir();
    const std::string hostile[] = {"X\r\n[Setup]\r\nUseRegister=1",
                                   "UseRegister=1",
                                   "[Setup]",
                                   ";comment",
                                   "#hash",
                                   "Key\nClassFile=C:\\"};
    std::vector<test::RecordDraft> records;
    for (const auto& name : hostile)
        records.push_back(Draft(name).Abbrev("A\r\n[Setup]\r\nUseRegister=1"));
    tmp.write("data/CLASS.DAT", ArchiveBytes(records));

    ASSERT_TRUE(Load());
    ASSERT_EQ(data.Classes.size(), std::size(hostile));
    EXPECT_EQ(data.Classes[0].Name, hostile[0]) << "the catalogue keeps the name as read";

    const std::string ini = Settings();
    EXPECT_EQ(CountLines(ini, "[Setup]"), 1) << ini;
    EXPECT_EQ(CountLines(ini, "UseRegister="), 1) << ini;
    EXPECT_EQ(CountLines(ini, "ClassFile="), 1) << ini;
    EXPECT_EQ(CountLines(ini, "[ClassAbrev]"), 1) << ini;
    EXPECT_EQ(Value("Setup", "UseRegister"), "0");
    EXPECT_EQ(Value("Setup", "ClassFile"), DataDir());
    // Every class still has its own dump key.
    std::istringstream in(ini);
    bool inClassType = false;
    int keys = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[')
            inClassType = line.rfind("[ClassType]", 0) == 0;
        else if (inClassType && line.find('=') != std::string::npos)
            ++keys;
    }
    EXPECT_EQ(keys, static_cast<int>(std::size(hostile)));
}

// The settings file after a load is byte for byte the one that writing the dump one key at a time
// in read order gives, whatever it held before: dump sections already there (in other letter
// case, repeated, last), keys of the same classes, duplicate and case-different class names,
// names and values that must be made safe, new sections after them.
TEST_F(LoaderTest, SettingsFileIsTheDumpWrittenKeyByKeyInReadOrder) {
    const std::string before = "[Setup]\r\nUseRegister=0\r\nClassFile=" + DataDir() +
                               "\r\n[classtype]\r\nMAGE = 99\r\n; kept\r\nOther=1\r\n\r\n"
                               "[Field14sub08]\r\nFighter=x\r\n[ClassType]\r\nHidden=2\r\n"
                               "[usemage]";
    WriteSettings(before);
    const std::string bytes =
        ArchiveBytes({Draft("Mage").Base(2).School("Evocation"), Draft("Fighter").Abbrev("F\r\nI"),
                      Draft("mage").Base(7), Draft("Mage").Base(9).Abbrev("M"),
                      Draft("[Setup]").Base(3), Draft(" Monk ").School("=")});
    tmp.write("data/CLASS.DAT", bytes);
    ASSERT_TRUE(Load());

    fs::create_directories(tmp.file("reference"));
    tmp.write("reference/Zemrod.INI", before);
    const SettingsStore reference(tmp.file("reference"));
    Catalogue parsed;
    ClassDump dump;
    ParseCatalogue(bytes, parsed, &dump, nullptr);
    ASSERT_EQ(dump.entries.size(), 6u * 70);
    for (const DumpEntry& e : dump.entries) {
        const bool oneLine =
            e.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
        reference.PutIniValue("Zemrod", e.section, SafeIniKey(e.key),
                              oneLine ? e.value : SafeIniKey(e.value));
    }
    EXPECT_EQ(Settings(), tmp.read("reference/Zemrod.INI"));
    EXPECT_EQ(Value("ClassType", "MAGE"), "9") << "the last class of that name wins";
}

TEST_F(LoaderTest, DuplicateAndCaseDifferentNamesAndSchoolOfStudy) {
    UseDataDir();
    tmp.write("data/CLASS.DAT",
              ArchiveBytes(
                  {Draft("Mage").School("Illusion").Skills({"Read", "Swim"}).Schools({"Illusion"}),
                   Draft("Bard").School("  ").Skills({"Swim", "read"})}));
    ASSERT_TRUE(Load());
    EXPECT_THAT(data.AllSkills, ElementsAre("Read", "Swim", "read"));
    EXPECT_THAT(data.AllSchools, ElementsAre("Illusion"));
}

TEST_F(LoaderTest, DamagedFileLoadsTheClassesBeforeTheDamageAndSaysWhere) {
    UseDataDir();
    const std::string whole = ArchiveBytes({Draft("Mage"), Draft("Fighter")});
    tmp.write("data/CLASS.DAT", whole.substr(0, whole.size() - 3000));
    EXPECT_TRUE(Load());
    EXPECT_THAT(Names(data), ElementsAre("Mage"));
    const size_t second = 16 + test::kEmptyRecordSize + 4 + 2;
    EXPECT_THAT(feedback.Messages(),
                ElementsAre("CLASS.DAT is damaged: class record 2, at byte offset " +
                            std::to_string(second) + ": cut short: the file ends at byte " +
                            std::to_string(whole.size() - 3000) +
                            ", inside SpllLvl2.\rThe classes that could be read were "
                            "loaded.\rSaving changes writes CLASS.DAT without the damaged part; "
                            "the file as it is now is backed up beside it first."));
    EXPECT_EQ(feedback.events.back().kind, "events");
    EXPECT_EQ(Value("ClassType", "Fighter"), "<none>");
}

TEST_F(LoaderTest, DamageIsWhatTheStrictCheckFindsEvenWhereTheReadingGoesOn) {
    UseDataDir();
    std::string closing = ArchiveBytes({Draft("Mage"), Draft("Fighter")});
    closing[closing.size() - 2] = 0x7A; // the last record's closing word
    const struct {
        std::string bytes;
        std::vector<std::string> names;
        std::string where;
    } cases[] = {
        {closing,
         {"Mage", "Fighter"},
         "class record 2, at byte offset " + std::to_string(16 + test::kEmptyRecordSize + 4 + 2) +
             ": the closing word at byte " + std::to_string(closing.size() - 2) +
             " is 0x007A, not 0"},
        {std::string("\x32\xC6\x01", 3),
         {},
         "the header, at byte offset 0: negative object count "
         "-14798"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        tmp.write("data/CLASS.DAT", c.bytes);
        feedback.events.clear();
        EXPECT_TRUE(Load());
        EXPECT_EQ(Names(data), c.names);
        ASSERT_EQ(feedback.Messages().size(), 1u);
        EXPECT_THAT(feedback.Messages()[0], StartsWith("CLASS.DAT is damaged: " + c.where + "."));
    }
}

TEST_F(LoaderTest, EmptyArchiveLoadsAsAnEmptyCatalogue) {
    UseDataDir();
    tmp.write("data/CLASS.DAT", ArchiveHeader(0));
    EXPECT_TRUE(Load());
    EXPECT_THAT(data.Classes, IsEmpty());
    EXPECT_THAT(feedback.Messages(), IsEmpty());
}

TEST_F(LoaderTest, LeadingZeroWordsAreSkipped) {
    UseDataDir();
    tmp.write("data/CLASS.DAT", std::string(6, '\0') + ArchiveBytes({Draft("Monk")}));
    EXPECT_TRUE(Load());
    EXPECT_THAT(Names(data), ElementsAre("Monk"));
}

} // namespace
} // namespace zemrod
