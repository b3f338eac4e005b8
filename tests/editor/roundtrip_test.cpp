// The whole editing round trip on a copy of the demo catalogue: a class copied, renamed, given
// another school and written as new; then an edit and a removal, written when the editor closes.
#include "tests/editor/binding_world.h"
#include "tools/lib/demo.h"

#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace zemrod::test {
namespace {

void SelectItems(QListWidget& list, const QStringList& texts) {
    list.clearSelection();
    for (const QString& text : texts) {
        const int row = World::RowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        list.item(row)->setSelected(true);
    }
}

StringList Sorted(StringList names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareNames(FromBytes(a), FromBytes(b)) < 0;
    });
    return names;
}

// A record as the editor writes it back after showing it: name lists in the lists' sorted
// order, recommended skills among the class skills too, alignments in the order of the nine.
ClassRecord AsStored(ClassRecord r) {
    StringList skills = r.Skills;
    for (const std::string& skill : r.RecSkills)
        if (std::find(skills.begin(), skills.end(), skill) == skills.end())
            skills.push_back(skill);
    SetSkills(r, Sorted(skills), Sorted(r.RecSkills));
    SetSchools(r, Sorted(r.Schools));
    SetSpheres(r, Sorted(r.SpheresMajor), Sorted(r.SpheresMinor));
    StringList alignments;
    for (const char* a :
         {"Lawful Good", "Lawful Neutral", "Lawful Evil", "Neutral Good", "True Neutral",
          "Neutral Evil", "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"})
        if (std::find(r.Alignments.begin(), r.Alignments.end(), a) != r.Alignments.end())
            alignments.push_back(a);
    SetAlignments(r, alignments);
    return r;
}

TEST(RoundTrip, CopyWriteNewEditRemoveAndCloseOnTheDemoCatalogue) {
    const std::vector<ClassRecord> demo = DemoCatalogue();
    ASSERT_EQ(demo.size(), 25);
    World world(demo);
    frmClasses3& w = world.Open();
    // Loaded through the settings from the class folder.
    ExpectSameClasses(world.data.Classes, demo);

    // Copy Runecarver as a new class with one more school and one fewer.
    world.Select("Runecarver");
    w.frmMain->cmdCopy->click();
    EXPECT_EQ(w.windowTitle(), "Copy Class Runecarver");
    w.frmMainClass->cmdClassInfo->click();
    w.frmClassInfo->txtNewClass->setText("Rune Warden");
    w.frmClassInfo->txtNewAbbrev->setText("RW");
    w.frmClassInfo->cmdOkayClassInfo->click();
    w.frmMainClass->cmdSpells->click();
    SelectItems(*w.frmSpells->lstAvaSchools, {"Seeing"});
    w.frmSpells->cmdAddSchool->click();
    SelectItems(*w.frmSpells->lstSchools, {"Kindling"});
    w.frmSpells->cmdRemoveSchool->click();
    EXPECT_EQ(Items(*w.frmSpells->lstSchools), Q({"Binding", "Seeing", "Shaping", "Warding"}));
    w.frmSpells->cmdOkaySpells->click();
    w.frmMainClass->cmdWrite->click();

    EXPECT_EQ(world.Texts(),
              Q({"Are you sure you would like to add \rRune Warden", "Write Completed"}));
    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_EQ(w.windowTitle(), "Class Edit");
    ASSERT_EQ(world.FileClasses().size(), 26);

    // Edit Gravewarden (catalogue position 22) and remove Tidesinger (23).
    world.StartEdit("Gravewarden");
    w.frmClassInfo->txtHitDieType->setText("12");
    world.Write();
    world.Select("Tidesinger");
    w.frmMain->cmdDelete->click();
    ASSERT_TRUE(w.ClassesChanged);
    EXPECT_TRUE(w.close());

    // Read back: the originals unchanged, the edit, the removal and the new class at the end.
    const std::vector<ClassRecord> file = world.FileClasses();
    ASSERT_EQ(file.size(), 25);
    for (size_t i = 0; i < 21; ++i)
        ExpectSameClass(file[i], demo[i], "entry " + std::to_string(i + 1));
    ClassRecord gravewarden = AsStored(demo[21]);
    gravewarden.HitDie = 12;
    ExpectSameClass(file[21], gravewarden);
    ExpectSameClass(file[22], demo[23]);
    ExpectSameClass(file[23], demo[24]);

    // The new class is Runecarver as shown, renamed, with its own Help ID and schools.
    ClassRecord added = AsStored(demo[20]);
    added.Name = "Rune Warden";
    added.ClassAbrev = "RW";
    added.ClassNumber = 34;
    SetSchools(added, {"Binding", "Seeing", "Shaping", "Warding"});
    ExpectSameClass(file[24], added);

    // The file is exactly the rebuild of the catalogue in memory.
    EXPECT_EQ(world.FileBytes(), ClassFileBytes(world.data.Classes));
}

} // namespace
} // namespace zemrod::test
