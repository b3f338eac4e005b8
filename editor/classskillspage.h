// The class skills page (frmClassSkills): the class's skills and recommended skills, picked from
// the skills the catalogue's classes use. It shows a record (also for a class skill template
// load), checks its lists and stores them into a record.
#pragma once

#include "editor/pagekit.h"

#include <QFrame>

namespace zemrod {

class ClassSkillsPage : public QFrame {
    Q_OBJECT

public:
    explicit ClassSkillsPage(QWidget* parent);

    // Loading: every skill the catalogue knows is available.
    void LoadKnownSkills(const StringList& skills);
    // The recommended skills, and the class skills that are not recommended ones. Runs no
    // handler.
    void Show(const ClassRecord& record);
    // A template fills the page unless it counts more skills than it holds.
    static bool Loadable(const ClassRecord& record);
    std::optional<WriteRefusal> Check() const;
    // Skills and recommended skills; Check has passed. The skills are the class skills, with
    // the recommended ones among them when the record (still holding the skills of the class
    // shown) has every recommended skill among its skills.
    void Store(ClassRecord& record) const;

    // Adds the selected available skills that the class has in neither list.
    void cmdAddSkill_Click();

    // Top to bottom: recommended, class and available skills, with the arrow pairs that move
    // names between them.
    QListWidget *lstRecommended = nullptr, *lstClassSkills = nullptr, *lstSkills = nullptr;
    QPushButton *cmdAddRecommended = nullptr, *cmdRemoveRecommended = nullptr;
    QPushButton *cmdAddSkill = nullptr, *cmdRemoveSkill = nullptr;
    QListWidget* lstClassSkillTemplate = nullptr;
    QPushButton* cmdOkayClassSkills = nullptr;
};

} // namespace zemrod
