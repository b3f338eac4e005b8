// (stub)
#include "editor/frmclasses3.h"

namespace zemrod {
void frmClasses3::lstMainClass_Click() {}
void frmClasses3::RecordToCatalogue(int32_t) {}
} // namespace zemrod
