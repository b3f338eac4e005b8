// A private world for one editor test: its own settings folder (pointing at an empty class
// folder), Wine prefix, class data and scripted dialogs, and a small catalogue filled in the test.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/busy.h"
#include "appkit/dialogs.h"
#include "classfile/catalogue.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"
#include "host/files.h"
#include "store/classstore.h"
#include "store/environment.h"
#include "tests/support/gui/scripteddialogs.h"
#include "tests/support/plain/classes.h"
#include "tests/support/plain/tempdir.h"

#include <QApplication>
#include <QListWidget>

#include <QPushButton>

#include <memory>
#include <ostream>
#include <string>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (const QString& text : texts)
        *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace zemrod::test {

inline ClassRecord MakeClass(const std::string& name, int32_t classNumber = 1) {
    return CompleteClass(name, name.substr(0, 2), classNumber);
}

struct EditorWorld {
    TempDir settingsDir;
    TempDir prefixDir;
    TempDir classDir; // where the settings look for CLASS.DAT: empty unless a test writes one
    Environment env{Locations{settingsDir.dirText(), prefixDir.path().string()}};
    ClassData data;
    ScriptedDialogs dialogs;
    ClassStore store{env};
    AppContext ctx{data, env, dialogs, SystemFiles(), store};

    EditorWorld() {
        settingsDir.write("Zemrod.INI",
                          "[Setup]\r\nUseRegister=0\r\nClassFile=" + classDir.dirText() + "\r\n");
    }

    // Catalogue entries and the name lists the loader would have derived from them.
    ClassRecord& Add(ClassRecord record) {
        data.Classes.push_back(std::move(record));
        return data.Classes.back();
    }

    std::unique_ptr<frmClasses3> Open() { return std::make_unique<frmClasses3>(ctx); }
};

template <class T> T* Child(QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}

inline int RowOf(const QListWidget& list, const QString& text) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text() == text)
            return row;
    return -1;
}

// Selects the class in the main list as a click would: the class is shown on every page.
inline void ShowClass(frmClasses3& w, const QString& name) {
    SelectFromCode(*w.frmMain->lstMainClass, RowOf(*w.frmMain->lstMainClass, name),
                   [&] { w.lstMainClass_Click(); });
}

// Selects the entries with these texts (and no others) in an extended-selection list.
inline void SelectOnly(QListWidget& list, const QStringList& texts) {
    list.clearSelection();
    for (const QString& text : texts)
        list.item(RowOf(list, text))->setSelected(true);
}

inline QStringList SelectedTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            texts << list.item(row)->text();
    return texts;
}

} // namespace zemrod::test
