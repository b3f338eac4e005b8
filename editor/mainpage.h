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

    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdCopy = nullptr;
    QListWidget* lstMainClass = nullptr;
};

} // namespace zemrod
