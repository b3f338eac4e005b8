// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::BuildClassSkillsPage() {}
void frmClasses3::cmdAddSkill_Click() {}
void frmClasses3::cmdRemoveSkill_Click() {}
void frmClasses3::cmdAddRecommended_Click() {}
void frmClasses3::cmdRemoveRecommended_Click() {}
void frmClasses3::lstClassSkillTemplate_Click() {}
} // namespace zemrod
