// Another program writes CLASS.DAT while the editor holds it: before each write the editor says
// what changed and asks whether to write anyway or leave the file alone, in one box; writes go to
// the file loaded; two editors on one file lose nothing either was told was written; closing
// without saving drops the discarded edits for good.
#include "tests/editor/binding_world.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace zemrod::test {
namespace {

namespace fs = std::filesystem;

const QString kClassFileMissing = "Error locating CLASS.DAT file\rTry again later - Choose setup";

std::vector<std::string> NamesOf(const std::vector<ClassRecord>& classes) {
    std::vector<std::string> names;
    for (const ClassRecord& record : classes)
        names.push_back(record.Name);
    return names;
}

std::vector<ClassRecord> Parsed(const std::string& bytes) {
    Catalogue catalogue;
    ParseCatalogue(bytes, catalogue, nullptr, nullptr);
    return catalogue.Classes;
}

std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(SystemFiles().ReadAll(path, bytes)) << path;
    return bytes;
}

// What the other program does to the file it finds; nullopt: it removes the file.
struct OtherProgram {
    const char* what;
    std::optional<std::string> (*act)(const std::string& found);
    const char* told; // part of what the question says about it
};

const OtherProgram kOthers[] = {
    {"appends a class",
     [](const std::string& found) -> std::optional<std::string> {
         std::vector<ClassRecord> classes = Parsed(found);
         classes.push_back(MakeClass("Hostclass", "HC", 900));
         return ClassFileBytes(classes);
     },
     "classes added: \"Hostclass\""},
    {"changes a class",
     [](const std::string& found) -> std::optional<std::string> {
         std::vector<ClassRecord> classes = Parsed(found);
         classes[1].CharacterPoints = 999;
         return ClassFileBytes(classes);
     },
     "classes changed: \"C02\""},
    {"cuts it short",
     [](const std::string& found) -> std::optional<std::string> {
         return found.substr(0, found.size() - 100);
     },
     "it is now damaged"},
    {"removes it", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
     "was removed by another program"},
};

enum class Kind { WriteNew, Closing, ClosingAfterWriteNew };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::WriteNew:
        return "Write New";
    case Kind::Closing:
        return "closing rewrite";
    case Kind::ClosingAfterWriteNew:
        return "closing rewrite after a Write New";
    }
    return "?";
}

TEST(ChangedOnDisk, EveryWriteAsksOnceAndEitherWritesAnywayOrLeavesTheFileAlone) {
    for (const OtherProgram& other : kOthers) {
        for (Kind kind : {Kind::WriteNew, Kind::Closing, Kind::ClosingAfterWriteNew}) {
            for (bool anyway : {true, false}) {
                SCOPED_TRACE(std::string(other.what) + ", " + KindName(kind) +
                             (anyway ? ", write anyway" : ", leave the file alone"));
                World world{NumberedClasses(3)};
                // So that the directory is not empty once CLASS.DAT is removed.
                world.classDir.write("README.TXT", "notes");
                frmClasses3& w = world.Open();
                if (kind == Kind::ClosingAfterWriteNew) {
                    world.StartCopy("C01", "New1", "N1");
                    world.Write();
                    ASSERT_EQ(world.Texts().last(), "Write Completed");
                }
                if (kind == Kind::WriteNew) {
                    world.StartCopy("C01", "Newcomer", "NC");
                } else {
                    world.StartEdit("C01");
                    w.frmClassInfo->txtCharPoints->setText("77");
                    world.Write();
                    ASSERT_TRUE(w.ClassesChanged);
                }
                const std::vector<ClassRecord> catalogueBefore = world.data.Classes;
                const std::optional<std::string> theirs = other.act(world.FileBytes());
                if (theirs)
                    world.classDir.write("CLASS.DAT", *theirs);
                else
                    fs::remove(world.ClassFile());
                world.dialogs.shown.clear();
                // Leaving the file alone at closing leads to the question whether to close
                // without saving: Cancel keeps the editor open.
                world.dialogs.answers = {anyway, false};
                if (kind == Kind::WriteNew)
                    world.dialogs.answers.prepend(true); // "Are you sure you would like to add"
                const qsizetype asked = kind == Kind::WriteNew ? 1 : 0;

                if (kind == Kind::WriteNew)
                    world.Write();
                else
                    w.close();

                const QList<ScriptedDialogs::Shown>& shown = world.dialogs.shown;
                if (kind == Kind::WriteNew && !theirs) {
                    // Write New needs the file: the window closes as for any missing file.
                    ASSERT_EQ(shown.size(), 2);
                    EXPECT_FALSE(shown[1].question);
                    EXPECT_EQ(shown[1].text, kClassFileMissing);
                    EXPECT_FALSE(w.isVisible());
                    EXPECT_FALSE(fs::exists(world.ClassFile()));
                    continue;
                }
                // One box says what happened and asks; no message comes before it.
                ASSERT_FALSE(shown.isEmpty());
                const DiskChange& change = world.store.LastChange();
                EXPECT_TRUE(shown[asked].question);
                EXPECT_TRUE(
                    shown[asked].text.startsWith(QString::fromStdString(DescribeChange(change))))
                    << shown[asked].text.toStdString();
                EXPECT_TRUE(shown[asked].text.contains(other.told))
                    << shown[asked].text.toStdString();
                EXPECT_TRUE(shown[asked].text.contains("Press OK to write"))
                    << shown[asked].text.toStdString();
                const std::string backup = change.backupPath;
                if (theirs) {
                    EXPECT_TRUE(
                        shown[asked].text.contains(QString::fromStdString("kept in " + backup)))
                        << shown[asked].text.toStdString();
                    EXPECT_TRUE(shown[asked].text.contains("stays in that backup"));
                    // What the other program wrote is kept, whatever the answer.
                    EXPECT_EQ(Read(backup), *theirs);
                }
                // No busy text is left standing (what was written may be told there).
                for (const char* busy : {"Writing ", "rewriting", "Adding/Editing"})
                    EXPECT_FALSE(StatusPanelText(w).contains(QLatin1String(busy)))
                        << StatusPanelText(w).toStdString();
                EXPECT_TRUE(w.isEnabled());

                if (!anyway) {
                    // The file is theirs; the editor keeps what it holds, open.
                    if (theirs)
                        EXPECT_EQ(world.FileBytes(), *theirs);
                    else
                        EXPECT_FALSE(fs::exists(world.ClassFile()));
                    EXPECT_TRUE(w.isVisible());
                    if (kind == Kind::WriteNew) {
                        ASSERT_EQ(shown.size(), 2);
                        ExpectSameClasses(world.data.Classes, catalogueBefore);
                        EXPECT_TRUE(w.frmMainClass->isVisible());
                        EXPECT_EQ(w.Copying, -1);
                        EXPECT_EQ(w.frmClassInfo->txtNewClass->text(), "Newcomer");
                    } else {
                        ASSERT_EQ(shown.size(), 2);
                        EXPECT_TRUE(shown[1].question);
                        EXPECT_TRUE(shown[asked + 1].text.contains("not saved"))
                            << shown[asked + 1].text.toStdString();
                        EXPECT_TRUE(w.ClassesChanged);
                        ExpectSameClasses(world.data.Classes, catalogueBefore);
                    }
                    continue;
                }

                // Written anyway: the file holds the editor's classes. Nothing more is asked or
                // told but "Write Completed" after a Write New.
                EXPECT_EQ(shown.size(), kind == Kind::WriteNew ? 3 : 1)
                    << world.Texts().join('|').toStdString();
                const std::vector<ClassRecord> written = world.FileClasses();
                EXPECT_EQ(NamesOf(written), NamesOf(world.data.Classes));
                if (kind == Kind::WriteNew) {
                    EXPECT_EQ(world.Texts().last(), "Write Completed");
                    ASSERT_EQ(world.data.Classes.size(), 4u);
                    EXPECT_EQ(world.data.Classes.back().Name, "Newcomer");
                    if (std::string(other.what) == "changes a class") {
                        // Still the archive loaded, less nothing: the class is appended to it
                        // and their change stays.
                        EXPECT_EQ(written[1].CharacterPoints, 999);
                    } else {
                        ExpectSameClasses(written, world.data.Classes);
                    }
                    EXPECT_TRUE(w.frmMain->isVisible());
                } else {
                    EXPECT_FALSE(w.isVisible());
                    ExpectSameClasses(written, world.data.Classes);
                    EXPECT_EQ(written[0].CharacterPoints, 77);
                }
            }
        }
    }
}

// Dialogs that let the other program write once more while the next question is up.
struct ChangingDialogs : ScriptedDialogs {
    std::function<void()> beforeNextQuestion;
    bool Question(const QString& text, const QString& title) override {
        if (beforeNextQuestion)
            std::exchange(beforeNextQuestion, nullptr)();
        return ScriptedDialogs::Question(text, title);
    }
};

TEST(ChangedOnDisk, AFileChangedAgainWhileTheQuestionIsUpIsAskedAboutAgain) {
    World world{NumberedClasses(3)};
    ChangingDialogs dialogs;
    AppContext ctx{world.data, world.env, dialogs, world.files, world.store};
    world.window = std::make_unique<frmClasses3>(ctx);
    frmClasses3& w = world.w();
    world.StartEdit("C01");
    w.frmClassInfo->txtCharPoints->setText("77");
    world.Write();
    world.classDir.write("CLASS.DAT", ClassFileBytes(NumberedClasses(4)));
    dialogs.shown.clear();
    dialogs.beforeNextQuestion = [&world] {
        world.classDir.write("CLASS.DAT", ClassFileBytes(NumberedClasses(5)));
    };

    EXPECT_TRUE(w.close());

    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.contains("classes added: \"C04\""))
        << dialogs.shown[0].text.toStdString();
    // Compared with the version the user agreed to write over.
    EXPECT_TRUE(dialogs.shown[1].text.contains("classes added: \"C05\""))
        << dialogs.shown[1].text.toStdString();
    EXPECT_FALSE(dialogs.shown[1].text.contains("C04")) << dialogs.shown[1].text.toStdString();
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    // Both versions of the other program are kept.
    std::vector<size_t> kept;
    for (const auto& entry : fs::directory_iterator(world.classDir.path()))
        if (entry.path().extension() == ".bak")
            kept.push_back(Parsed(Read(entry.path().string())).size());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<size_t>{4, 5}));
}

// Settings pointed elsewhere after the load: the edits still go to the file loaded.
TEST(ChangedOnDisk, AFileLocationsSwitchWhileEditsWaitLeavesTheOtherFolderAlone) {
    World world{NumberedClasses(3)};
    frmClasses3& w = world.Open();
    world.StartEdit("C01");
    w.frmClassInfo->txtCharPoints->setText("77");
    world.Write();

    TempDir other;
    const std::string otherBytes = ClassFileBytes(NumberedClasses(5));
    other.write("CLASS.DAT", otherBytes);
    world.settingsDir.write("Zemrod.INI",
                            "[Setup]\r\nUseRegister=0\r\nClassFile=" + other.dirText() + "\r\n");

    world.StartCopy("C02", "Newcomer", "NC");
    world.Write();
    EXPECT_EQ(world.Texts().last(), "Write Completed");
    EXPECT_TRUE(w.close());

    EXPECT_EQ(world.Texts().filter("another program"), QStringList());
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    ASSERT_EQ(world.FileClasses().size(), 4u);
    EXPECT_EQ(world.FileClasses()[0].CharacterPoints, 77);
    EXPECT_EQ(other.read("CLASS.DAT"), otherBytes);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(other.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"CLASS.DAT"});
}

// Two editors (each a program of its own) on one file.
TEST(ChangedOnDisk, TwoEditorsOnOneFileNeverLoseAClassEitherWasToldWasWritten) {
    World a{NumberedClasses(3)};
    World b{NumberedClasses(1)};
    b.settingsDir.write("Zemrod.INI",
                        "[Setup]\r\nUseRegister=0\r\nClassFile=" + a.classDir.dirText() + "\r\n");
    frmClasses3& wa = a.Open();
    frmClasses3& wb = b.Open();
    ASSERT_EQ(b.data.Classes.size(), 3u);

    a.StartCopy("C01", "Alpha", "AL");
    a.Write();
    ASSERT_EQ(a.Texts().last(), "Write Completed");
    const std::string withAlpha = a.FileBytes();

    // B adds Beta over a file that now holds Alpha: asked, B writes anyway.
    b.StartCopy("C01", "Beta", "BE");
    b.dialogs.shown.clear();
    b.Write();
    ASSERT_GE(b.dialogs.shown.size(), 2);
    ASSERT_TRUE(b.dialogs.shown[1].question);
    EXPECT_TRUE(b.dialogs.shown[1].text.contains("classes added: \"Alpha\""));
    const std::string alphaKept = b.store.LastChange().backupPath;
    EXPECT_TRUE(b.dialogs.shown[1].text.contains(QString::fromStdString(alphaKept)));
    EXPECT_EQ(b.Texts().last(), "Write Completed");
    EXPECT_EQ(Read(alphaKept), withAlpha);
    EXPECT_EQ(NamesOf(a.FileClasses()), (std::vector<std::string>{"C01", "C02", "C03", "Beta"}));
    const std::string withBeta = a.FileBytes();

    // A edits a class and closes: asked first, A leaves the file alone and stays open.
    a.StartEdit("C02");
    wa.frmClassInfo->txtCharPoints->setText("77");
    a.Write();
    a.dialogs.shown.clear();
    a.dialogs.answers = {false, false};
    EXPECT_FALSE(wa.close());
    ASSERT_EQ(a.dialogs.shown.size(), 2);
    EXPECT_TRUE(a.dialogs.shown[0].text.contains("classes added: \"Beta\""));
    EXPECT_TRUE(a.dialogs.shown[0].text.contains("classes removed: \"Alpha\""));
    EXPECT_EQ(a.FileBytes(), withBeta);

    // A closes again and writes anyway: Beta stays in the backup named to A.
    a.dialogs.shown.clear();
    a.dialogs.answers = {true};
    EXPECT_TRUE(wa.close());
    ASSERT_EQ(a.dialogs.shown.size(), 1);
    const std::string betaKept = a.store.LastChange().backupPath;
    EXPECT_TRUE(a.dialogs.shown[0].text.contains(QString::fromStdString(betaKept)));
    EXPECT_EQ(Read(betaKept), withBeta);
    EXPECT_EQ(NamesOf(a.FileClasses()), (std::vector<std::string>{"C01", "C02", "C03", "Alpha"}));
    EXPECT_EQ(a.FileClasses()[1].CharacterPoints, 77);
    wb.close();
}

// ---- closing without saving

class Discarding : public ::testing::Test {
protected:
    World world{NumberedClasses(23)};
    frmClasses3* w = &world.Open();
    const std::vector<ClassRecord> loaded = world.data.Classes;

    void EditCharPoints(const QString& name, const QString& points) {
        world.StartEdit(name);
        w->frmClassInfo->txtCharPoints->setText(points);
        world.Write();
    }
    void Remove(const QString& name) {
        world.Select(name);
        w->frmMain->cmdDelete->click();
    }
    // The closing rewrite fails (a directory that takes no new file) and the user closes anyway.
    void CloseWithoutSaving() {
        world.files.FailOn("CreateTemp", world.files.Occurrences("CreateTemp") + 1);
        world.dialogs.answers = {true};
        world.dialogs.shown.clear();
        ASSERT_TRUE(w->close());
        ASSERT_EQ(world.dialogs.shown.size(), 2);
        ASSERT_TRUE(world.dialogs.shown[1].text.contains("without saving"));
        world.files.FailAt(0);
    }
};

TEST_F(Discarding, PutsTheCatalogueBackAsLoadedSoALaterSaveWritesOnlyTheLaterEdit) {
    EditCharPoints("C02", "55");
    Remove("C22");
    CloseWithoutSaving();
    ExpectSameClasses(world.data.Classes, loaded);

    // The next opening shows the classes as loaded; a later edit is saved alone.
    w = &world.Open();
    EditCharPoints("C03", "16");
    EXPECT_TRUE(w->close());
    std::vector<ClassRecord> expected = loaded;
    expected[2].CharacterPoints = 16;
    ExpectSameClasses(world.FileClasses(), expected);
}

TEST_F(Discarding, KeepsTheClassesWrittenMeanwhile) {
    EditCharPoints("C02", "55");
    world.StartCopy("C01", "New1", "N1");
    world.Write();
    ASSERT_EQ(world.Texts().last(), "Write Completed");
    EditCharPoints("C04", "44");
    CloseWithoutSaving();

    // As last written: as loaded, with the class that was added.
    ASSERT_EQ(world.data.Classes.size(), 24u);
    ExpectSameClasses(
        std::vector<ClassRecord>(world.data.Classes.begin(), world.data.Classes.begin() + 23),
        loaded);
    EXPECT_EQ(world.data.Classes[23].Name, "New1");
    ExpectSameClasses(world.FileClasses(), world.data.Classes);

    w = &world.Open();
    EditCharPoints("C03", "16");
    EXPECT_TRUE(w->close());
    ASSERT_EQ(world.FileClasses().size(), 24u);
    EXPECT_EQ(world.FileClasses()[1].CharacterPoints, loaded[1].CharacterPoints);
    EXPECT_EQ(world.FileClasses()[2].CharacterPoints, 16);
    EXPECT_EQ(world.FileClasses()[3].CharacterPoints, loaded[3].CharacterPoints);
}

TEST_F(Discarding, NothingIsLeftToDropOnceAWriteNewWroteTheWholeCatalogue) {
    // With a removal waiting, the file no longer matches the catalogue less the new class, so
    // Write New writes all of it: the edit and the removal are saved with it.
    EditCharPoints("C02", "55");
    Remove("C22");
    world.StartCopy("C01", "New1", "N1");
    world.Write();
    ASSERT_EQ(world.Texts().last(), "Write Completed");
    EXPECT_FALSE(w->ClassesChanged);
    ExpectSameClasses(world.FileClasses(), world.data.Classes);
    const std::string written = world.FileBytes();

    // Closing has nothing to write, so nothing fails and nothing is dropped.
    world.files.FailOn("CreateTemp", world.files.Occurrences("CreateTemp") + 1);
    world.dialogs.shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(world.dialogs.shown.isEmpty());
    EXPECT_EQ(world.FileBytes(), written);
    EXPECT_EQ(world.data.Classes[1].CharacterPoints, 55);
}

} // namespace
} // namespace zemrod::test
