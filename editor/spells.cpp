// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::BuildSpellsPage() {}
int16_t frmClasses3::SphereValue(const std::string&, bool) { return 0; }
QString frmClasses3::GetSpherePoints() const { return {}; }
QString frmClasses3::SchoolPoints() const { return {}; }
QString frmClasses3::SpellRow(const IntList&, int) { return {}; }
void frmClasses3::cmdAddSchool_Click() {}
void frmClasses3::cmdRemoveSchool_Click() {}
void frmClasses3::cmdAddSphereMinor_Click() {}
void frmClasses3::cmdRemoveSphereMinor_Click() {}
void frmClasses3::cmdAddSphereMajor_Click() {}
void frmClasses3::cmdRemoveSphereMajor_Click() {}
void frmClasses3::chkUseMage_Click() {}
void frmClasses3::chkUsePriest_Click() {}
void frmClasses3::chkLimitedStudy_Click() {}
void frmClasses3::cmdNewSchool_Click() {}
void frmClasses3::cmdNewSphere_Click() {}
} // namespace zemrod
