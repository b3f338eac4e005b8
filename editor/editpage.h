// The edit page (frmMainClass): the page buttons, Write and Cancel, and the level table of the
// class chosen in lstClass. The window connects the buttons, which span pages.
#pragma once

#include "classfile/classrecord.h"

#include <QFrame>

class QLabel;
class QListWidget;
class QPushButton;

namespace zemrod {

class EditPage : public QFrame {
    Q_OBJECT

public:
    explicit EditPage(QWidget* parent);

    // One row of the level table: the level and the experience it needs.
    static QString LevelRow(int level, int32_t experience);
    // The 100 rows of the table; missing entries show as 0.
    void ShowLevels(const IntList& levels);
    // A class's levels fill the table unless it holds fewer than 100.
    static bool Loadable(const ClassRecord& record);
    // The four buttons that need a class shown.
    void EnableClassButtons();

    QListWidget *lstClass = nullptr, *lstLevel = nullptr;
    QLabel* lblLevelHeading = nullptr;
    // Top to bottom at the right: Spells, Class Skills, Class Info, Write, Cancel.
    QPushButton *cmdSpells = nullptr, *cmdKnack = nullptr, *cmdClassInfo = nullptr;
    QPushButton *cmdWrite = nullptr, *cmdCancel = nullptr;
};

} // namespace zemrod
