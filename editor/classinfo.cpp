// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::BuildClassInfoPage() {}
void frmClasses3::lstClassTemplate_Click() {}
} // namespace zemrod
