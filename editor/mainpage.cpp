#include "editor/mainpage.h"

#include "editor/pagekit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemrod {

MainPage::MainPage(QWidget* parent) : QFrame(parent) {
    MakePage(*this, QStringLiteral("frmMain"));
    QFrame& page = *this;
    lstMainClass =
        NewList(page, QStringLiteral("lstMainClass"), QAbstractItemView::SingleSelection, false);
    cmdCopy = NewButton(page, QStringLiteral("cmdCopy"), QStringLiteral("&Copy"));
    cmdEdit = NewButton(page, QStringLiteral("cmdEdit"), QStringLiteral("e&Dit"));
    cmdDelete = NewButton(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdImport = NewButton(page, QStringLiteral("cmdImport"), QStringLiteral("&Import"));
    cmdExport = NewButton(page, QStringLiteral("cmdExport"), QStringLiteral("&Export"));
    cmdExit = NewButton(page, QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));

    auto* row = new QHBoxLayout(&page);
    row->addWidget(lstMainClass, 1);
    row->addLayout(ButtonColumn({cmdCopy, cmdEdit, cmdDelete, cmdImport, cmdExport, cmdExit}));

    // Enter on the list, or a double-click on a class, edits the class: the first click of the
    // two has shown it.
    PageKeys(page, *cmdEdit, nullptr);
    connect(lstMainClass, &QListWidget::itemDoubleClicked, cmdEdit, &QPushButton::click);
}

} // namespace zemrod
