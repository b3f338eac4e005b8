// A private world for one test of showing and writing classes: its own settings folder pointing
// at its own class folder with a CLASS.DAT written from the test's classes, a Wine prefix, class
// data, scripted dialogs and a file layer that can fail on purpose.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/busy.h"
#include "appkit/dialogs.h"
#include "classfile/catalogue.h"
#include "classfile/classfilebytes.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"
#include "store/classstore.h"
#include "store/environment.h"
#include "tests/support/gui/scripteddialogs.h"
#include "tests/support/plain/classes.h"
#include "tests/support/plain/faultyfiles.h"
#include "tests/support/plain/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zemrod::test {

inline ClassRecord MakeClass(const std::string& name, const std::string& abbrev,
                             int32_t classNumber) {
    return CompleteClass(name, abbrev, classNumber);
}

// Classes "C01" to "C<n>" (abbreviations "A01"...), numbered 1 to n.
inline std::vector<ClassRecord> NumberedClasses(int n) {
    std::vector<ClassRecord> classes;
    for (int i = 1; i <= n; ++i) {
        // Appended, not `"0" + std::to_string(i)`: GCC 12 at -O3 takes that for an overlapping
        // copy.
        const std::string digits = std::string(i < 10 ? "0" : "").append(std::to_string(i));
        classes.push_back(MakeClass("C" + digits, "A" + digits, i));
    }
    return classes;
}

// The file layer of the world; it also notes the status bar text each time a new file is
// started, which is while a write runs.
class WatchedFiles : public FaultyFileLayer {
public:
    QWidget* window = nullptr;
    QStringList statusAtWrite;

    FileResult CreateTemp(const std::string& target, FileHandle& handle,
                          std::string& tempPath) override {
        if (window)
            statusAtWrite << StatusPanelText(*window);
        return FaultyFileLayer::CreateTemp(target, handle, tempPath);
    }

    bool Wrote() const {
        for (const std::string& op : Log())
            if (op == "CreateTemp" || op == "CreateNew" || op == "Rename" || op == "Remove" ||
                op == "SetMode")
                return true;
        return false;
    }
    int Occurrences(const std::string& name) const {
        int n = 0;
        for (const std::string& op : Log())
            n += op == name;
        return n;
    }
};

struct World {
    TempDir settingsDir;
    TempDir prefixDir;
    TempDir classDir;
    Environment env{Locations{settingsDir.dirText(), prefixDir.path().string()}};
    ClassData data;
    ScriptedDialogs dialogs;
    WatchedFiles files;
    ClassStore store{env};
    AppContext ctx{data, env, dialogs, files, store};
    std::unique_ptr<frmClasses3> window;

    explicit World(const std::vector<ClassRecord>& classes) {
        settingsDir.write("Zemrod.INI",
                          "[Setup]\r\nUseRegister=0\r\nClassFile=" + classDir.dirText() + "\r\n");
        classDir.write("CLASS.DAT", ClassFileBytes(classes));
    }

    std::string ClassFile() const { return classDir.file("CLASS.DAT"); }
    std::string FileBytes() const { return classDir.read("CLASS.DAT"); }
    // The classes the file holds now, read back with the loader.
    std::vector<ClassRecord> FileClasses() const {
        ClassData read;
        const LoadReport report = ParseCatalogue(FileBytes(), read, nullptr, nullptr);
        EXPECT_FALSE(report.damaged) << report.reason;
        return read.Classes;
    }

    // Opens the editor (which loads CLASS.DAT when the catalogue is empty), shown and active so
    // that focus behaves as on a desktop.
    frmClasses3& Open() {
        window = std::make_unique<frmClasses3>(ctx);
        files.window = window.get();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    frmClasses3& w() { return *window; }

    static int RowOf(const QListWidget& list, const QString& text) {
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->text() == text)
                return row;
        return -1;
    }
    // Selects a row of the main list as a click does: the class is shown on every page.
    void SelectRow(int row) {
        SelectFromCode(*w().frmMain->lstMainClass, row, [this] { w().lstMainClass_Click(); });
    }
    void Select(const QString& name) {
        const int row = RowOf(*w().frmMain->lstMainClass, name);
        ASSERT_GE(row, 0) << name.toStdString();
        SelectRow(row);
    }

    // Select, Copy, type the new name and abbreviation.
    void StartCopy(const QString& source, const QString& name, const QString& abbrev) {
        Select(source);
        w().frmMain->cmdCopy->click();
        w().frmClassInfo->txtNewClass->setText(name);
        w().frmClassInfo->txtNewAbbrev->setText(abbrev);
    }
    void StartEdit(const QString& source) {
        Select(source);
        w().frmMain->cmdEdit->click();
    }
    void Write() { w().frmMainClass->cmdWrite->click(); }

    const ClassRecord& Entry(int position) const {
        return data.Classes.at(static_cast<size_t>(position) - 1);
    }
    // Catalogue position of the first class with this name; 0 when none.
    int PositionOf(const std::string& name) const {
        for (size_t i = 0; i < data.Classes.size(); ++i)
            if (data.Classes[i].Name == name)
                return static_cast<int>(i + 1);
        return 0;
    }
    QStringList Texts() const { return dialogs.texts(); }
};

// The names of the properties in which two records differ, for readable failures.
inline std::string Differences(const ClassRecord& a, const ClassRecord& b) {
    std::string out;
    for (const PropertyInfo& info : kClassProperties)
        if (GetProperty(a, info.name) != GetProperty(b, info.name))
            out += std::string(out.empty() ? "" : ", ") + std::string(info.name);
    return out;
}

inline void PrintTo(const ClassRecord& r, std::ostream* os) {
    *os << "class \"" << r.Name << "\" #" << r.ClassNumber;
}

// The record without the eighth Field14 value, which the reader takes from whatever follows
// the record in the file (the next class tag, or nothing after the last record).
inline ClassRecord Comparable(ClassRecord r) {
    if (r.Field14.size() > 7)
        r.Field14.resize(7);
    return r;
}

// Compares two records as the file keeps them, naming the properties that differ.
inline void ExpectSameClass(const ClassRecord& actual, const ClassRecord& expected,
                            const std::string& where = {}) {
    const ClassRecord a = Comparable(actual);
    const ClassRecord e = Comparable(expected);
    EXPECT_TRUE(a == e) << where << " (" << expected.Name << ") differs in: " << Differences(a, e);
}

inline void ExpectSameClasses(const std::vector<ClassRecord>& actual,
                              const std::vector<ClassRecord>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ExpectSameClass(actual[i], expected[i], "entry " + std::to_string(i + 1));
}

inline QStringList Items(const QListWidget& list) {
    return ItemTexts(list);
}

inline QStringList SelectedTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            texts << list.item(row)->text();
    return texts;
}

inline QStringList Q(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace zemrod::test

// Readable failure output for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << ']';
}
QT_END_NAMESPACE
