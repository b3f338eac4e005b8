// The class skills page: the class's skills and recommended skills, picked from the skills the
// catalogue's classes use, or copied from a class template.
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace zemrod {

namespace {} // namespace

void frmClasses3::BuildClassSkillsPage() {
    QFrame& page = *frmClassSkills;
    auto skillList = [&](const char* name) {
        return NewList(page, QString::fromLatin1(name), QAbstractItemView::ExtendedSelection, true);
    };
    lstRecommended = skillList("lstRecommended");
    lstClassSkills = skillList("lstClassSkills");
    lstSkills = skillList("lstSkills");
    cmdAddRecommended = NewButton(page, QStringLiteral("cmdAddRecommended"), QStringLiteral("<"),
                                  QStringLiteral("Add Recommended"));
    cmdRemoveRecommended = NewButton(page, QStringLiteral("cmdRemoveRecommended"),
                                     QStringLiteral(">"), QStringLiteral("Remove Recommended"));
    cmdAddSkill = NewButton(page, QStringLiteral("cmdAddSkill"), QStringLiteral("<"),
                            QStringLiteral("Add Skill"));
    cmdRemoveSkill = NewButton(page, QStringLiteral("cmdRemoveSkill"), QStringLiteral(">"),
                               QStringLiteral("Remove Skill"));
    lstClassSkillTemplate = NewList(page, QStringLiteral("lstClassSkillTemplate"),
                                    QAbstractItemView::SingleSelection, true);
    cmdOkayClassSkills =
        NewButton(page, QStringLiteral("cmdOkayClassSkills"), QStringLiteral("Okay"));

    const int arrowWidth = cmdAddSkill->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 16;
    for (QPushButton* arrow :
         {cmdAddRecommended, cmdRemoveRecommended, cmdAddSkill, cmdRemoveSkill})
        arrow->setFixedWidth(arrowWidth);

    // A list's heading shares its row with the arrow pair that moves names into and out of the
    // list above, which keeps the three stacked lists as tall as the page allows.
    auto heading = [&](QListWidget* list, const char* caption, QPushButton* up, QPushButton* down) {
        auto* row = new QHBoxLayout;
        QLabel* label = NewLabel(page, list->objectName() + QStringLiteral("Label"),
                                 QString::fromLatin1(caption), true);
        label->setBuddy(list);
        row->addWidget(label, 0, Qt::AlignBottom);
        row->addStretch();
        if (up)
            row->addWidget(up);
        if (down)
            row->addWidget(down);
        return row;
    };

    auto* skills = new QVBoxLayout;
    skills->setSpacing(3);
    skills->addLayout(heading(lstRecommended, "Recommended Skills", nullptr, nullptr));
    // The available list, holding every known skill, gets the most room.
    skills->addWidget(lstRecommended, 3);
    skills->addLayout(
        heading(lstClassSkills, "Class Skills", cmdAddRecommended, cmdRemoveRecommended));
    skills->addWidget(lstClassSkills, 4);
    skills->addLayout(heading(lstSkills, "Available Class Skills", cmdAddSkill, cmdRemoveSkill));
    skills->addWidget(lstSkills, 5);

    QLabel* templateLabel = NewLabel(page, QStringLiteral("lstClassSkillTemplateLabel"),
                                     QStringLiteral("Class Skill Template"), true);
    templateLabel->setBuddy(lstClassSkillTemplate);
    auto* templates = new QVBoxLayout;
    templates->setSpacing(3);
    templates->addWidget(templateLabel);
    templates->addWidget(lstClassSkillTemplate, 1);

    auto* okay = new QVBoxLayout;
    okay->addWidget(cmdOkayClassSkills);
    okay->addStretch();

    auto* row = new QHBoxLayout(&page);
    row->addLayout(skills, 3);
    row->addSpacing(6);
    row->addLayout(templates, 2);
    row->addLayout(okay);

    QWidget* const order[] = {lstRecommended, cmdAddRecommended,     cmdRemoveRecommended,
                              lstClassSkills, cmdAddSkill,           cmdRemoveSkill,
                              lstSkills,      lstClassSkillTemplate, cmdOkayClassSkills};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(cmdAddSkill, &QPushButton::clicked, this, &frmClasses3::cmdAddSkill_Click);
    connect(cmdRemoveSkill, &QPushButton::clicked, this, &frmClasses3::cmdRemoveSkill_Click);
    connect(cmdAddRecommended, &QPushButton::clicked, this, &frmClasses3::cmdAddRecommended_Click);
    connect(cmdRemoveRecommended, &QPushButton::clicked, this,
            &frmClasses3::cmdRemoveRecommended_Click);
    ConnectListClick(*lstClassSkillTemplate, &frmClasses3::lstClassSkillTemplate_Click);
    connect(cmdOkayClassSkills, &QPushButton::clicked, this,
            &frmClasses3::cmdOkayClassSkills_Click);
}

void frmClasses3::cmdAddSkill_Click() {
    if (!AnySelected(*lstSkills))
        return;
    // A skill is a class skill or a recommended one, never both, and never twice.
    for (int row = 0; row < lstSkills->count(); ++row) {
        QListWidgetItem* item = lstSkills->item(row);
        if (!item->isSelected())
            continue;
        const QString skill = item->text();
        if (!Contains(*lstClassSkills, skill) && !Contains(*lstRecommended, skill))
            InsertSorted(*lstClassSkills, skill);
        item->setSelected(false);
    }
}

void frmClasses3::cmdRemoveSkill_Click() {
    MoveSelected(*lstClassSkills, nullptr);
}

void frmClasses3::cmdAddRecommended_Click() {
    MoveSelected(*lstClassSkills, lstRecommended);
}

void frmClasses3::cmdRemoveRecommended_Click() {
    MoveSelected(*lstRecommended, lstClassSkills);
}

void frmClasses3::lstClassSkillTemplate_Click() {
    const std::optional<QString> name = SelectedText(*lstClassSkillTemplate);
    if (!name)
        return;
    // A renamed class keeps its old name in the lists until the window reopens, and a damaged
    // record may count more skills than it holds: the page then stays as it was.
    const ClassRecord* found = FindClass(*name);
    if (!found || found->ClassRecommended > static_cast<int>(found->RecSkills.size()) ||
        found->ClassSkills > static_cast<int>(found->Skills.size()))
        return;

    QStringList recommended;
    for (int k = 0; k < found->ClassRecommended; ++k)
        recommended << FromBytes(found->RecSkills[k]);
    QStringList skills;
    for (int k = 0; k < found->ClassSkills; ++k) {
        const QString skill = FromBytes(found->Skills[k]);
        if (!recommended.contains(skill))
            skills << skill;
    }
    FillSorted(*lstRecommended, recommended);
    FillSorted(*lstClassSkills, skills);
}

} // namespace zemrod
