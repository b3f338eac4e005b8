#include "host/settings.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zemrod {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr const char* kFile = "Zemrod.INI";

class SettingsStoreTest : public testing::Test {
protected:
    std::string Get(const std::string& section, const std::string& key, const std::string& def) {
        return store.GetIniValue("Zemrod", section, key, def);
    }
    double Number(const std::string& section, const std::string& key, const std::string& def) {
        return store.GetIniNumber("Zemrod", section, key, def);
    }
    void Put(const std::string& section, const std::string& key, const std::string& value) {
        store.PutIniValue("Zemrod", section, key, value);
    }
    std::string File() const { return dir.read(kFile); }
    bool FileExists() const { return fs::exists(dir.file(kFile)); }

    TempDir dir;
    SettingsStore store{dir.dirText()};
};

TEST_F(SettingsStoreTest, FilePathIsDirectoryFileKeyAndIni) {
    EXPECT_EQ(store.FilePath("Zemrod"), dir.dirText() + "Zemrod.INI");
    // The directory may come without its closing separator.
    EXPECT_EQ(SettingsStore(dir.path().string()).FilePath("Zemrod"), dir.dirText() + "Zemrod.INI");
}

TEST_F(SettingsStoreTest, FirstReadWithoutFileCreatesUseRegister) {
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=1\r\n");
}

struct UseRegisterCase {
    std::string stored;
    double number;
};

class UseRegisterTest : public SettingsStoreTest,
                        public testing::WithParamInterface<UseRegisterCase> {};

TEST_P(UseRegisterTest, ReadsAsNumberAndKeepsTheFile) {
    const std::string bytes = "[Setup]\r\nUseRegister=" + GetParam().stored + "\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), GetParam().number);
    // Either the value differs from the default (no write) or it holds it (rewritten unchanged).
    EXPECT_EQ(File(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, UseRegisterTest,
                         testing::Values(UseRegisterCase{"0", 0}, UseRegisterCase{"1", 1},
                                         UseRegisterCase{" 1 ", 1}, UseRegisterCase{"yes", 0},
                                         UseRegisterCase{"2", 2}, UseRegisterCase{"", 0},
                                         UseRegisterCase{"1 0", 10}));

TEST_F(SettingsStoreTest, FindingAValueNeverWrites) {
    EXPECT_EQ(store.FindIniValue("Zemrod", "Windows", "Main"), std::nullopt);
    EXPECT_FALSE(FileExists());
    const std::string bytes = "[windows]\r\nMain = \"1,2,3,4\"\r\n[Setup]\r\nUseRegister=1\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(store.FindIniValue("Zemrod", "Windows", "MAIN"), "1,2,3,4");
    EXPECT_EQ(store.FindIniValue("Zemrod", "Windows", "ClassEdit"), std::nullopt);
    EXPECT_EQ(store.FindIniValue("Zemrod", "Setup", "Main"), std::nullopt);
    EXPECT_EQ(File(), bytes);
}

TEST_F(SettingsStoreTest, LongValueReadsAsItsFirst159Characters) {
    std::string value;
    for (int i = 0; i < 200; ++i)
        value += static_cast<char>('a' + i % 26);
    const std::string bytes = "[Setup]\r\nClassFile=" + value + "\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), value.substr(0, 159));
    EXPECT_EQ(File(), bytes);
}

TEST_F(SettingsStoreTest, ValueIsCutBeforeItsBlanksAreTrimmed) {
    // 158 letters, a blank, then more: the 159 characters end in the blank, which goes.
    const std::string value = std::string(158, 'x') + " yz";
    dir.write(kFile, "[Setup]\r\nClassFile=" + value + "\r\n");
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), std::string(158, 'x'));
}

TEST_F(SettingsStoreTest, PresentEmptyClassFileReadsEmptyAndIsNotRewritten) {
    const std::string bytes = "[Setup]\r\nUseRegister=0\r\nClassFile=\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "");
    EXPECT_EQ(File(), bytes);
}

TEST_F(SettingsStoreTest, MissingClassFileReadsDefaultAndIsWritten) {
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "C:\\");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\nClassFile=C:\\\r\n");
}

TEST_F(SettingsStoreTest, DefaultIsReturnedWithoutOuterBlanksAndWrittenSo) {
    EXPECT_EQ(Get("Setup", "ClassFile", "  D:\\Data\\  "), "D:\\Data\\");
    EXPECT_EQ(File(), "[Setup]\r\nClassFile=D:\\Data\\\r\n");
}

TEST_F(SettingsStoreTest, ValueDifferentFromDefaultOnlyInCaseIsNotWritten) {
    const std::string bytes = "[Setup]\r\nClassFile=c:\\\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "c:\\");
    EXPECT_EQ(File(), bytes);
}

TEST_F(SettingsStoreTest, QuotedDefaultIsRewrittenAsThePlainValue) {
    // The value read is the default, so it is written back, as the text that was read.
    dir.write(kFile, "[Setup]\r\nUseRegister=\"1\"\r\n");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=1\r\n");
}

TEST_F(SettingsStoreTest, NulsAreStrippedFromTheValue) {
    const char raw[] = "[Setup]\r\nClassFile=\0D:\\\0 \r\n";
    dir.write(kFile, std::string(raw, sizeof raw - 1));
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "D:\\");
    EXPECT_EQ(StripNuls(std::string("a\0b\0\0c", 6)), "abc");
    EXPECT_EQ(StripNuls(""), "");
}

TEST_F(SettingsStoreTest, SectionAndKeyNamesIgnoreLetterCase) {
    dir.write(kFile, "[setup]\r\nuseregister=0\r\n");
    EXPECT_EQ(Number("SETUP", "UseRegister", "1"), 0);
    Put("Setup", "USEREGISTER", "1");
    // The value is replaced in its line; the key keeps its spelling; nothing is added.
    EXPECT_EQ(File(), "[setup]\r\nuseregister=1\r\n");
}

TEST_F(SettingsStoreTest, NamesAndValuesLoseTheirOuterBlanks) {
    dir.write(kFile, "  [ Setup ]  \r\n\t UseRegister \t=\t 0 \t\r\n");
    EXPECT_EQ(Number(" Setup ", " UseRegister ", "1"), 0);
}

struct QuoteCase {
    std::string stored;
    std::string read;
};

class QuotedValueTest : public SettingsStoreTest, public testing::WithParamInterface<QuoteCase> {};

TEST_P(QuotedValueTest, MatchingQuotesAreRemoved) {
    dir.write(kFile, "[Setup]\r\nClassFile=" + GetParam().stored + "\r\n");
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Table, QuotedValueTest,
                         testing::Values(QuoteCase{"\"D:\\Games\\\"", "D:\\Games\\"},
                                         QuoteCase{"'D:\\'", "D:\\"}, QuoteCase{" \"a b\" ", "a b"},
                                         QuoteCase{"\"  a  b  \"", "a  b"}, QuoteCase{"\"\"", ""},
                                         QuoteCase{"''", ""}, QuoteCase{"\"D:\\'", "\"D:\\'"},
                                         QuoteCase{"\"", "\""}, QuoteCase{"\"a\"b", "\"a\"b"}));

TEST_F(SettingsStoreTest, OfDuplicateKeysTheFirstWins) {
    dir.write(kFile, "[Setup]\r\nClassFile=D:\\\r\nCLASSFILE=E:\\\r\n");
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "D:\\");
    Put("Setup", "ClassFile", "F:\\");
    EXPECT_EQ(File(), "[Setup]\r\nClassFile=F:\\\r\nCLASSFILE=E:\\\r\n");
}

TEST_F(SettingsStoreTest, RepeatedSectionAddsNothingVisible) {
    const std::string bytes = "[Setup]\r\nUseRegister=0\r\n[Other]\r\nA=1\r\n"
                              "[SETUP]\r\nClassFile=E:\\\r\nUseRegister=5\r\n";
    dir.write(kFile, bytes);
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 0);
    // The key of the repeated section is invisible, so the default is written into the first.
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "C:\\");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\nClassFile=C:\\\r\n[Other]\r\nA=1\r\n"
                      "[SETUP]\r\nClassFile=E:\\\r\nUseRegister=5\r\n");
}

TEST_F(SettingsStoreTest, KeysBeforeTheFirstSectionBelongToNone) {
    dir.write(kFile, "UseRegister=0\r\n[Setup]\r\n");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(File(), "UseRegister=0\r\n[Setup]\r\nUseRegister=1\r\n");
}

TEST_F(SettingsStoreTest, LineWithoutEqualsIsNotAKey) {
    dir.write(kFile, "[Setup]\r\nClassFile\r\n");
    EXPECT_EQ(Get("Setup", "ClassFile", "C:\\"), "C:\\");
    // The section has no key, so the new one goes right after its header.
    EXPECT_EQ(File(), "[Setup]\r\nClassFile=C:\\\r\nClassFile\r\n");
}

TEST_F(SettingsStoreTest, HeaderWithoutClosingBracketIsNoSection) {
    dir.write(kFile, "[Setup\r\nUseRegister=0\r\n");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
}

TEST_F(SettingsStoreTest, UntouchedLinesKeepTheirBytes) {
    const std::string before = "; written by hand\n"
                               "[Setup]   ; the main one\r\n"
                               "  UseRegister =   0   \r\n"
                               "Odd line without equals\n"
                               "ClassFile= 'D:\\x' \r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "Key=Value\twith tab  \n";
    dir.write(kFile, before);
    Put("Setup", "UseRegister", "1");
    EXPECT_EQ(File(), "; written by hand\n"
                      "[Setup]   ; the main one\r\n"
                      "  UseRegister =   1\r\n"
                      "Odd line without equals\n"
                      "ClassFile= 'D:\\x' \r\n"
                      "\r\n"
                      "[Other]\r\n"
                      "Key=Value\twith tab  \n");
}

TEST_F(SettingsStoreTest, WriteOfTheSameValueLeavesTheLineAsItIs) {
    const std::string bytes = "[Setup]\r\nUseRegister = 1   \r\n";
    dir.write(kFile, bytes);
    Put("Setup", "UseRegister", "1");
    EXPECT_EQ(File(), bytes);
}

TEST_F(SettingsStoreTest, NewKeyGoesAfterTheLastKeyOfItsSection) {
    dir.write(kFile,
              "[Setup]\r\nUseRegister=0\r\nnot a key\r\n\r\n; comment\r\n[Other]\r\nA=1\r\n");
    Put("Setup", "ClassFile", "D:\\");
    Put("Other", "B", "2");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\nClassFile=D:\\\r\nnot a key\r\n\r\n"
                      "; comment\r\n[Other]\r\nA=1\r\nB=2\r\n");
}

TEST_F(SettingsStoreTest, NewSectionIsAppendedAtTheEnd) {
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    Put("ClassType", "Mage", "3");
    Put("ClassID", "Mage", "7");
    Put("ClassType", "Thief", "4");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\n\r\n[ClassType]\r\nMage=3\r\nThief=4\r\n"
                      "\r\n[ClassID]\r\nMage=7\r\n");
}

TEST_F(SettingsStoreTest, LastLineWithoutLineBreakGetsOneBeforeNewLines) {
    dir.write(kFile, "[Setup]\r\nUseRegister=0");
    Put("Setup", "ClassFile", "D:\\");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\nClassFile=D:\\\r\n");
}

TEST_F(SettingsStoreTest, NewLinesFollowTheFilesLineBreaks) {
    dir.write(kFile, "[Setup]\nUseRegister=0\n");
    Put("Setup", "ClassFile", "D:\\");
    Put("New", "K", "v");
    EXPECT_EQ(File(), "[Setup]\nUseRegister=0\nClassFile=D:\\\n\n[New]\nK=v\n");
}

TEST_F(SettingsStoreTest, ByteOrderMarkDoesNotHideTheFirstSection) {
    dir.write(kFile, "\xEF\xBB\xBF[Setup]\r\nUseRegister=0\r\n");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 0);
    Put("Setup", "UseRegister", "1");
    EXPECT_EQ(File(), "\xEF\xBB\xBF[Setup]\r\nUseRegister=1\r\n");
}

TEST_F(SettingsStoreTest, FileNameMatchesWithoutRegardToCase) {
    dir.write("zemrod.ini", "[Setup]\r\nUseRegister=0\r\n");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 0);
    Put("Setup", "UseRegister", "1");
#ifdef _WIN32
    // Windows opens either spelling; its listing shows the one on disk.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::ElementsAre("zemrod.ini"));
#else
    EXPECT_FALSE(FileExists());
#endif
    EXPECT_EQ(dir.read("zemrod.ini"), "[Setup]\r\nUseRegister=1\r\n");
}

TEST_F(SettingsStoreTest, MissingSettingsDirectoryIsCreatedOnWrite) {
    SettingsStore nested(dir.dirText() + "config/zemrod/");
    nested.PutIniValue("Zemrod", "Setup", "UseRegister", "0");
    EXPECT_EQ(dir.read("config/zemrod/Zemrod.INI"), "[Setup]\r\nUseRegister=0\r\n");
}

TEST_F(SettingsStoreTest, UnreadableFileGivesDefaultsAndIsLeftAlone) {
    // A directory where the file should be cannot be read, whoever runs the test.
    fs::create_directory(dir.file(kFile));
    dir.write((fs::path(kFile) / "keep").string(), "x");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
    Put("Setup", "ClassFile", "D:\\");
    EXPECT_TRUE(fs::is_directory(dir.file(kFile)));
    EXPECT_EQ(dir.read((fs::path(kFile) / "keep").string()), "x");
}

TEST_F(SettingsStoreTest, UnwritableLocationLeavesValuesUnsaved) {
    dir.write("blocker", "not a folder");
    SettingsStore blocked(dir.dirText() + "blocker/");
    EXPECT_EQ(blocked.GetIniNumber("Zemrod", "Setup", "UseRegister", "1"), 1);
    blocked.PutIniValue("Zemrod", "Setup", "UseRegister", "0");
    EXPECT_EQ(blocked.GetIniNumber("Zemrod", "Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(dir.read("blocker"), "not a folder");
}

TEST_F(SettingsStoreTest, ReadOnlyFileStaysUnchanged) {
#ifndef _WIN32
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
#endif
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    fs::permissions(dir.file(kFile), fs::perms::owner_read);
    Put("Setup", "UseRegister", "1");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\n");
}

TEST_F(SettingsStoreTest, RewriteKeepsPermissionBitsAndLeavesNoTemporaryFile) {
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    fs::permissions(dir.file(kFile), fs::perms::owner_read | fs::perms::owner_write);
    Put("Setup", "UseRegister", "1");
#ifndef _WIN32 // Windows has no permission bits to keep
    EXPECT_EQ(fs::status(dir.file(kFile)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::ElementsAre(kFile));
}

TEST_F(SettingsStoreTest, WriteThroughASymbolicLinkUpdatesItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need extra rights on Windows";
#endif
    dir.write("real.ini", "[Setup]\r\nUseRegister=0\r\n");
    fs::create_symlink(dir.file("real.ini"), dir.file(kFile));
    Put("Setup", "UseRegister", "1");
    EXPECT_TRUE(fs::is_symlink(dir.file(kFile)));
    EXPECT_EQ(dir.read("real.ini"), "[Setup]\r\nUseRegister=1\r\n");
}

TEST_F(SettingsStoreTest, TemporaryFileNeverWritesThroughAFileOrLinkAlreadyThere) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need extra rights on Windows";
#else
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    dir.write("victim", "keep me");
    // Names a fixed temporary name could take.
    for (const char* name : {"Zemrod.INI.new", "Zemrod.INI.tmp", "Zemrod.INI~"})
        fs::create_symlink(dir.file("victim"), dir.file(name));
    Put("Setup", "UseRegister", "1");
    EXPECT_EQ(dir.read("victim"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir.file(kFile)));
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=1\r\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::UnorderedElementsAre(kFile, "victim", "Zemrod.INI.new",
                                                     "Zemrod.INI.tmp", "Zemrod.INI~"));
    for (const char* name : {"Zemrod.INI.new", "Zemrod.INI.tmp", "Zemrod.INI~"})
        EXPECT_TRUE(fs::is_symlink(dir.file(name))) << name;
#endif
}

// The settings file goes through the same file layer as CLASS.DAT, so each step can fail.
TEST_F(SettingsStoreTest, AWriteThatFailsAfterItsTemporaryFileLeavesTheOldFileAndNoLitter) {
    const std::string old = "[Setup]\r\nUseRegister=0\r\n";
    for (const char* step : {"Write", "Flush", "Close", "Rename"}) {
        TempDir here;
        here.write(kFile, old);
        test::FaultyFileLayer files;
        files.FailOn(step);
        SettingsStore faulty(here.dirText(), files);

        faulty.PutIniValue("Zemrod", "Setup", "UseRegister", "1");

        EXPECT_EQ(here.read(kFile), old) << step;
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(here.path()))
            ++entries;
        EXPECT_EQ(entries, 1u) << step;
    }
}

// Where no temporary file can be made beside it, the file is rewritten where it stands, but only
// with content that is sure to fit: a longer one needs its room reserved first.
TEST_F(SettingsStoreTest, WithoutATemporaryFileTheFileIsRewrittenInPlaceOnlyWhenItFits) {
    const std::string old = "[Setup]\r\nUseRegister=0\r\n\r\n[Mine]\r\nColour=blue\r\n";
    struct Case {
        const char* what;
        const char* value; // for UseRegister
        bool fullDisk;     // no room can be reserved either
        bool rewritten;
    };
    const Case cases[] = {
        {"as long", "1", false, true},
        {"shorter", "", false, true},
        {"longer, with room", "12345678901234567890", false, true},
        {"as long, on a full disk", "1", true, true},
        {"shorter, on a full disk", "", true, true},
        {"longer, on a full disk", "12345678901234567890", true, false},
    };
    for (Case c : cases) {
        TempDir here;
        if (!c.fullDisk && !test::CanReserve(here.dirText()))
            c.rewritten = std::string_view(c.value).size() <= 1; // no room can be promised
        here.write(kFile, old);
        test::FaultyFileLayer files;
        files.FailEvery("CreateTemp");
        if (c.fullDisk)
            files.FailEvery("Reserve");
        SettingsStore faulty(here.dirText(), files);

        faulty.PutIniValue("Zemrod", "Setup", "UseRegister", c.value);

        const std::string expected =
            std::string("[Setup]\r\nUseRegister=") + c.value + "\r\n\r\n[Mine]\r\nColour=blue\r\n";
        EXPECT_EQ(here.read(kFile), c.rewritten ? expected : old) << c.what;
        const std::string failure = faulty.TakeWriteFailure();
        if (c.rewritten) {
            EXPECT_EQ(failure, "") << c.what;
        } else {
            EXPECT_THAT(failure, testing::HasSubstr(here.file(kFile))) << c.what;
            if (c.fullDisk) {
                EXPECT_THAT(failure, testing::HasSubstr("injected failure")) << c.what;
            }
            EXPECT_THAT(failure, testing::HasSubstr("left as it was")) << c.what;
        }
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(here.path()))
            ++entries;
        EXPECT_EQ(entries, 1u) << c.what;
    }
}

TEST_F(SettingsStoreTest, AWriteFailureIsToldOnceUntilAWriteWorksAgain) {
    dir.write(kFile, "[Setup]\r\nUseRegister=0\r\n");
    test::FaultyFileLayer files;
    files.FailEvery("Rename");
    SettingsStore faulty(dir.dirText(), files);

    EXPECT_EQ(faulty.TakeWriteFailure(), "");
    faulty.PutIniValue("Zemrod", "Setup", "UseRegister", "1");
    faulty.PutIniValue("Zemrod", "Setup", "ClassFile", "D:\\");
    const std::string first = faulty.TakeWriteFailure();
    EXPECT_THAT(first, testing::StartsWith("Could not save " + dir.file(kFile) + ": renaming "));
    // Told once: neither asking again nor failing again brings it back.
    EXPECT_EQ(faulty.TakeWriteFailure(), "");
    faulty.PutIniValue("Zemrod", "Setup", "UseRegister", "2");
    EXPECT_EQ(faulty.TakeWriteFailure(), "");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=0\r\n");

    // A write that works ends the failure; the next one is told again.
    test::FaultyFileLayer flaky;
    SettingsStore sometimes(dir.dirText(), flaky);
    sometimes.PutIniValue("Zemrod", "Setup", "UseRegister", "3");
    EXPECT_EQ(sometimes.TakeWriteFailure(), "");
    flaky.FailEvery("Rename");
    sometimes.PutIniValue("Zemrod", "Setup", "UseRegister", "4");
    EXPECT_NE(sometimes.TakeWriteFailure(), "");
    EXPECT_EQ(File(), "[Setup]\r\nUseRegister=3\r\n");
}

TEST_F(SettingsStoreTest, AFileTheLayerCannotReadGivesDefaultsAndIsLeftAlone) {
    const std::string old = "[Setup]\r\nClassFile=D:\\Game\\\r\n";
    dir.write(kFile, old);
    test::FaultyFileLayer files;
    files.FailAt(1, test::FaultyFileLayer::Mode::Crash); // every read, and so the write-back
    SettingsStore faulty(dir.dirText(), files);

    EXPECT_EQ(faulty.GetIniValue("Zemrod", "Setup", "ClassFile", "C:\\"), "C:\\");
    EXPECT_EQ(File(), old);
}

TEST_F(SettingsStoreTest, ValueWithLineBreaksIsStoredOnOneLine) {
    Put("Setup", "UseRegister", "1");
    Put("ClassAbrev", "Mage", "x\r\n[Setup]\r\nUseRegister=0");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(Get("ClassAbrev", "Mage", ""), "x  [Setup]  UseRegister=0");
}

TEST_F(SettingsStoreTest, NamesThatWouldBreakTheFileAreNotStored) {
    Put("Setup", "UseRegister", "1");
    const std::string bytes = File();
    Put("ClassType", "Evil\r\n[Setup]\r\nUseRegister", "0");
    Put("Setup", "UseRegister=0\r\nX", "0");
    Put("Setup", "[Setup]", "0");
    Put("Setup]\r\n[Other", "K", "0");
    EXPECT_EQ(File(), bytes);
}

// --- PutIniValues -------------------------------------------------------------------------

struct BatchStart {
    const char* label;
    bool exists;
    std::string bytes;
};

class PutIniValuesTest : public testing::TestWithParam<BatchStart> {};

TEST_P(PutIniValuesTest, GivesTheFileThatSequentialWritesGive) {
    const std::vector<IniEntry> entries = {
        {"Setup", "UseRegister", "0"},  {"ClassType", "Mage", "3"},
        {"ClassType", "Thief", "4"},    {"classtype", "MAGE", "5"},
        {"Setup", "ClassFile", "D:\\"}, {"ClassID", "Mage", "  7  "},
        {"ClassID", "Mage", "7"},       {"ClassID", "Mage", "8"},
        {"Other", "a", "\"quoted\""},   {"Other", "b", "x\ny"},
        {"Field10sub01", "Mage", "-1"}, {"Setup", "UseRegister", "0"},
        {"Bad", "k=v", "dropped"},      {" ClassType ", " Fighter ", "1"},
        {"Other", "A", "replaced"},     {"Field10sub01", "Thief", "2"},
    };
    TempDir one, many;
    if (GetParam().exists) {
        one.write(kFile, GetParam().bytes);
        many.write(kFile, GetParam().bytes);
    }
    const SettingsStore sequential(one.dirText());
    for (const IniEntry& e : entries)
        sequential.PutIniValue("Zemrod", e.section, e.key, e.value);
    SettingsStore(many.dirText()).PutIniValues("Zemrod", entries);
    EXPECT_EQ(many.read(kFile), one.read(kFile));
    EXPECT_THAT(one.read(kFile), testing::HasSubstr("Mage=5"));
}

INSTANTIATE_TEST_SUITE_P(
    StartingFiles, PutIniValuesTest,
    testing::Values(BatchStart{"missing", false, ""}, BatchStart{"empty", true, ""},
                    BatchStart{"setup", true, "[Setup]\r\nUseRegister=1\r\n"},
                    BatchStart{"unterminated", true, "[ClassType]\r\nCleric=2"},
                    BatchStart{"linefeeds", true, "[Other]\nA=1\n\n[ClassID]\nMage=9\n"},
                    BatchStart{"trailing_blank_lines", true, "[ClassType]\r\nCleric=2\r\n\r\n\r\n"},
                    BatchStart{"repeated_sections", true,
                               "[ClassType]\r\nCleric=2\r\n[Other]\r\n[CLASSTYPE]\r\nMage=1\r\n"},
                    BatchStart{"header_only", true, "[Field10sub01]"}),
    [](const testing::TestParamInfo<BatchStart>& info) { return std::string(info.param.label); });

TEST_F(SettingsStoreTest, PutIniValuesWithNothingToChangeDoesNotCreateTheFile) {
    store.PutIniValues("Zemrod", {});
    store.PutIniValues("Zemrod", {{"Bad", "a=b", "1"}});
    EXPECT_FALSE(FileExists());
}

TEST_F(SettingsStoreTest, PutIniValuesHandlesAWholeCatalogueDump) {
    // The shape of a load's dump: a few dozen sections, one key per class in each.
    std::vector<IniEntry> entries;
    for (int cls = 0; cls < 2000; ++cls)
        for (int field = 0; field < 20; ++field)
            entries.push_back({"Field" + std::to_string(field), "Class" + std::to_string(cls),
                               std::to_string(cls * field)});
    Put("Setup", "UseRegister", "0");
    store.PutIniValues("Zemrod", entries);
    EXPECT_EQ(Get("Field7", "Class1999", ""), "13993");
    EXPECT_EQ(Get("Field0", "Class0", ""), "0");
    EXPECT_EQ(Number("Setup", "UseRegister", "1"), 0);
    // A second load writes the same values again: the file is unchanged.
    const std::string bytes = File();
    store.PutIniValues("Zemrod", entries);
    EXPECT_EQ(File(), bytes);
}

// --- SafeIniKey ---------------------------------------------------------------------------

struct SafeKeyCase {
    std::string name;
    std::string key;
};

class SafeIniKeyTest : public testing::TestWithParam<SafeKeyCase> {};

TEST_P(SafeIniKeyTest, EncodesOnlyWhatWouldChangeTheFile) {
    EXPECT_EQ(SafeIniKey(GetParam().name), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SafeIniKeyTest,
    testing::Values(SafeKeyCase{"Mage", "Mage"}, SafeKeyCase{"Fighter/Mage", "Fighter/Mage"},
                    SafeKeyCase{"Dwarf Priest", "Dwarf Priest"}, SafeKeyCase{"", ""},
                    SafeKeyCase{"a[b;c#d]", "a[b;c#d]"},
                    SafeKeyCase{"Evil\r\n[Setup]\r\nUseRegister=0",
                                "Evil%0D%0A[Setup]%0D%0AUseRegister%3D0"},
                    SafeKeyCase{"[Setup]", "%5BSetup]"}, SafeKeyCase{";x", "%3Bx"},
                    SafeKeyCase{"#x", "%23x"}, SafeKeyCase{"a=b", "a%3Db"},
                    // '%' and outer blanks change nothing of the file's lines
                    SafeKeyCase{"50% Mage", "50% Mage"}, SafeKeyCase{"100%", "100%"},
                    SafeKeyCase{"Ma%3De", "Ma%3De"}, SafeKeyCase{" x ", " x "},
                    SafeKeyCase{"\t x", "\t x"}, SafeKeyCase{"  ", "  "},
                    // a section or comment mark after leading blanks still starts the line
                    SafeKeyCase{" [Setup]", " %5BSetup]"}, SafeKeyCase{"\t;x", "\t%3Bx"},
                    SafeKeyCase{"x [y", "x [y"}, SafeKeyCase{std::string("Ma\0ge", 5), "Ma%00ge"},
                    SafeKeyCase{std::string("\0[x", 3), "%00[x"},
                    SafeKeyCase{"caf\xE9", "caf\xE9"}));

TEST(SafeIniKeyRoundTrip, HostileClassNamesCannotChangeOtherKeys) {
    TempDir dir;
    const SettingsStore store(dir.dirText());
    store.PutIniValues("Zemrod", {{"Setup", "UseRegister", "1"}, {"Setup", "ClassFile", "D:\\"}});
    const std::vector<std::string> names = {"Evil\r\n[Setup]\r\nUseRegister=0",
                                            "Evil\n[Setup]\nUseRegister=0",
                                            "Evil\r[Setup]\rUseRegister=0",
                                            "UseRegister=0",
                                            "[Setup]",
                                            "  [Other]",
                                            "[Setup]\r\nClassFile=E:\\",
                                            std::string("Evil\0\r\n[Setup]", 14),
                                            ";UseRegister",
                                            "#x",
                                            " UseRegister ",
                                            "Mage",
                                            "50% Mage"};
    // The dump's sections, as the loader writes them: one per field.
    std::vector<IniEntry> dump;
    for (size_t i = 0; i < names.size(); ++i) {
        dump.push_back({"ClassType", SafeIniKey(names[i]), std::to_string(i)});
        dump.push_back({"Field10sub01", SafeIniKey(names[i]), "0"});
    }
    store.PutIniValues("Zemrod", dump);
    EXPECT_EQ(store.GetIniNumber("Zemrod", "Setup", "UseRegister", "1"), 1);
    EXPECT_EQ(store.GetIniValue("Zemrod", "Setup", "ClassFile", "C:\\"), "D:\\");
    // Every name got its own key, and reads back under its encoded form.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(store.GetIniValue("Zemrod", "ClassType", SafeIniKey(names[i]), ""),
                  std::to_string(i))
            << i;
    const std::string file = dir.read(kFile);
    EXPECT_THAT(file, testing::HasSubstr("\r\n50% Mage=12\r\n"));
    size_t sections = 0;
    for (size_t pos = 0; (pos = file.find("\n[", pos)) != std::string::npos; ++pos)
        ++sections;
    EXPECT_EQ(sections, 2u) << file; // "[ClassType]" and "[Field10sub01]"; "[Setup]" starts it
    EXPECT_EQ(file.find('\0'), std::string::npos);
}

} // namespace
} // namespace zemrod
