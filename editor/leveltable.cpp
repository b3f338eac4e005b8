// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::lstClass_Click() {}
QString frmClasses3::LevelRow(int, int32_t) { return {}; }
} // namespace zemrod
