// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::cmdWrite_Click() {}
void frmClasses3::cmdDelete_Click() {}
void frmClasses3::txtNewClass_LostFocus() {}
void frmClasses3::txtNewAbbrev_LostFocus() {}
bool frmClasses3::WriteClass(int32_t, int16_t, bool, bool) { return false; }
bool frmClasses3::RewriteClassFile() { return true; }
} // namespace zemrod
