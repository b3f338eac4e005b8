#include "editor/classskillspage.h"

#include "editor/uihelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace zemrod {

ClassSkillsPage::ClassSkillsPage(QWidget* parent) : QFrame(parent) {
    MakePage(*this, QStringLiteral("frmClassSkills"));
    QFrame& page = *this;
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

    auto* row = new QHBoxLayout(&page);
    row->addLayout(skills, 3);
    row->addSpacing(6);
    row->addLayout(HeadedList(*templateLabel, *lstClassSkillTemplate, 3), 2);
    row->addLayout(ButtonColumn({cmdOkayClassSkills}));

    SetTabOrder({lstRecommended, cmdAddRecommended, cmdRemoveRecommended, lstClassSkills,
                 cmdAddSkill, cmdRemoveSkill, lstSkills, lstClassSkillTemplate,
                 cmdOkayClassSkills});
    PageKeys(page, *cmdOkayClassSkills, cmdOkayClassSkills);

    connect(cmdAddSkill, &QPushButton::clicked, this, &ClassSkillsPage::cmdAddSkill_Click);
    // A removed class skill is dropped (it stays available); the others move between lists.
    connect(cmdRemoveSkill, &QPushButton::clicked, this,
            [this] { MoveSelected(*lstClassSkills, nullptr); });
    connect(cmdAddRecommended, &QPushButton::clicked, this,
            [this] { MoveSelected(*lstClassSkills, lstRecommended); });
    connect(cmdRemoveRecommended, &QPushButton::clicked, this,
            [this] { MoveSelected(*lstRecommended, lstClassSkills); });
}

void ClassSkillsPage::cmdAddSkill_Click() {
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

void ClassSkillsPage::LoadKnownSkills(const StringList& skills) {
    FillSorted(*lstSkills, ListNames(skills, static_cast<int>(skills.size())));
}

void ClassSkillsPage::Show(const ClassRecord& record) {
    const QStringList recommended = ListNames(record.RecSkills, record.ClassRecommended);
    // A recommended skill is not listed again among the class skills. A set, as a damaged
    // record may hold thousands of each.
    const QSet<QString> isRecommended(recommended.begin(), recommended.end());
    QStringList skills;
    for (const QString& skill : ListNames(record.Skills, record.ClassSkills))
        if (!isRecommended.contains(skill))
            skills << skill;
    FillSorted(*lstRecommended, recommended);
    FillSorted(*lstClassSkills, skills);
}

bool ClassSkillsPage::Loadable(const ClassRecord& record) {
    return record.ClassRecommended <= static_cast<int>(record.RecSkills.size()) &&
           record.ClassSkills <= static_cast<int>(record.Skills.size());
}

std::optional<WriteRefusal> ClassSkillsPage::Check() const {
    auto& page = const_cast<ClassSkillsPage&>(*this);
    if (auto refusal = CheckNameList(*lstClassSkills, QStringLiteral("Class Skills"), page))
        return refusal;
    return CheckNameList(*lstRecommended, QStringLiteral("Recommended Skills"), page);
}

namespace {

// Both lists are sorted by the one ordering rule; merged, the stored skills stay sorted too.
StringList ClassSkillsWithRecommended(const QListWidget& skills, const QListWidget& recommended) {
    QStringList merged = ItemTexts(skills);
    for (const QString& name : ItemTexts(recommended)) {
        if (merged.contains(name))
            continue;
        const auto at = std::upper_bound(
            merged.begin(), merged.end(), name,
            [](const QString& a, const QString& b) { return CompareNames(a, b) < 0; });
        merged.insert(at, name);
    }
    StringList bytes;
    for (const QString& name : merged)
        bytes.push_back(ToBytes(TrimBlanks(name)).value_or(std::string()));
    return bytes;
}

// Whether the record lists every one of its recommended skills among its skills as well, as
// the classes of some files do.
bool RecommendedAmongSkills(const ClassRecord& record) {
    const QStringList skills = ListNames(record.Skills, record.ClassSkills);
    for (const QString& skill : ListNames(record.RecSkills, record.ClassRecommended))
        if (!skills.contains(skill))
            return false;
    return true;
}

} // namespace

void ClassSkillsPage::Store(ClassRecord& record) const {
    // Each class keeps its own form: the page shows a recommended skill in the recommended list
    // only, and a class whose file lists its recommended skills among its skills too would lose
    // them from there on every edit; one that keeps them apart gets its class skills alone. The
    // record still holds the skills of the class shown (for a copy, of the source class).
    record.Skills = RecommendedAmongSkills(record)
                        ? ClassSkillsWithRecommended(*lstClassSkills, *lstRecommended)
                        : ListBytes(*lstClassSkills, false);
    record.ClassSkills = static_cast<int16_t>(record.Skills.size());
    record.RecSkills = ListBytes(*lstRecommended, false);
    record.ClassRecommended = static_cast<int16_t>(record.RecSkills.size());
}

} // namespace zemrod
