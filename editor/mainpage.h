// The main page (frmMain): the class list and the commands that start from it. The window
// connects the commands, which span pages.
#pragma once

#include <QFrame>

class QListWidget;
class QPushButton;

namespace zemrod {

class MainPage : public QFrame {
    Q_OBJECT

public:
    explicit MainPage(QWidget* parent);

    QListWidget* lstMainClass = nullptr;
    // Top to bottom beside the list: Copy, Edit, Delete, Import, Export, Exit.
    QPushButton *cmdCopy = nullptr, *cmdEdit = nullptr, *cmdDelete = nullptr;
    QPushButton *cmdImport = nullptr, *cmdExport = nullptr, *cmdExit = nullptr;
};

} // namespace zemrod
