#include "editor/editpage.h"

#include "classfile/layout.h"
#include "editor/pagekit.h"
#include "editor/uihelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemrod {

namespace {

const QString kLevelHeading = QStringLiteral(" lvl    Exp Points");

// Right-aligned in `width` characters; a longer text keeps its last ones.
QString Field(const QString& text, qsizetype width) {
    return text.size() > width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

} // namespace

EditPage::EditPage(QWidget* parent) : QFrame(parent) {
    MakePage(*this, QStringLiteral("frmMainClass"));
    QFrame& page = *this;
    lstClass = NewList(page, QStringLiteral("lstClass"), QAbstractItemView::SingleSelection, false);
    lblLevelHeading = NewLabel(page, QStringLiteral("lblLevelHeading"), kLevelHeading, true);
    lstLevel = NewList(page, QStringLiteral("lstLevel"), QAbstractItemView::SingleSelection, true);
    lstLevel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLevel->setFixedWidth(
        ListWidthFor(*lstLevel, QString(kLevelHeading.size() + 1, QLatin1Char('0'))));
    lblLevelHeading->setIndent(TextIndent(*lstLevel));

    cmdSpells = NewButton(page, QStringLiteral("cmdSpells"), QStringLiteral("&Spells"));
    cmdKnack = NewButton(page, QStringLiteral("cmdKnack"), QStringLiteral("&Class Skills"));
    cmdClassInfo = NewButton(page, QStringLiteral("cmdClassInfo"), QStringLiteral("Class &Info"));
    cmdWrite = NewButton(page, QStringLiteral("cmdWrite"), QStringLiteral("&Write"));
    cmdCancel = NewButton(page, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Nothing to page to or write until a class has been shown.
    for (QPushButton* button : {cmdSpells, cmdKnack, cmdClassInfo, cmdWrite})
        button->setEnabled(false);

    auto* row = new QHBoxLayout(&page);
    row->addWidget(lstClass, 1);
    row->addLayout(HeadedList(*lblLevelHeading, *lstLevel, 2));
    row->addLayout(ButtonColumn({cmdSpells, cmdKnack, cmdClassInfo, cmdWrite, cmdCancel}));
}

QString EditPage::LevelRow(int level, int32_t experience) {
    return Field(QString::number(level), 3) + QStringLiteral("  ") +
           Field(QLocale().toString(experience), 13);
}

void EditPage::ShowLevels(const IntList& levels) {
    ClearList(*lstLevel);
    for (size_t level = 1; level <= layout::kLevels; ++level)
        AppendRow(*lstLevel, LevelRow(static_cast<int>(level), ValueAt(levels, level)));
}

bool EditPage::Loadable(const ClassRecord& record) {
    return record.Levels.size() >= layout::kLevels;
}

void EditPage::EnableClassButtons() {
    for (QPushButton* button : {cmdSpells, cmdKnack, cmdClassInfo, cmdWrite})
        button->setEnabled(true);
}

} // namespace zemrod
