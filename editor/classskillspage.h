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

    // The recommended skills, and the class skills that are not recommended ones. Runs no
    // handler.
    void Show(const ClassRecord& record);
    // A template fills the page unless it counts more skills than it holds.
    static bool Loadable(const ClassRecord& record);
    std::optional<WriteRefusal> Check() const;
    // Skills (the recommended ones among them) and recommended skills; Check has passed.
    void Store(ClassRecord& record) const;

    void cmdAddSkill_Click();
    void cmdRemoveSkill_Click();
    void cmdAddRecommended_Click();
    void cmdRemoveRecommended_Click();

    QListWidget* lstRecommended = nullptr;
    QListWidget* lstClassSkills = nullptr;
    QListWidget* lstSkills = nullptr;
    QPushButton* cmdAddSkill = nullptr;
    QPushButton* cmdRemoveSkill = nullptr;
    QPushButton* cmdAddRecommended = nullptr;
    QPushButton* cmdRemoveRecommended = nullptr;
    QListWidget* lstClassSkillTemplate = nullptr;
    QPushButton* cmdOkayClassSkills = nullptr;
};

} // namespace zemrod
