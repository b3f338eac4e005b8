// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::lstSpellTemplate_Click() {}
} // namespace zemrod
