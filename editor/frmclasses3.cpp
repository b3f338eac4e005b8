// (stub: replaced by the window's real construction)
#include "editor/frmclasses3.h"

#include <QCloseEvent>
#include <QFrame>

namespace zemrod {

frmClasses3::frmClasses3(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx_(context) {
    setObjectName("frmClasses3");
    setWindowTitle("Class Edit");
}
frmClasses3::~frmClasses3() = default;
void frmClasses3::Form_Load() {}
void frmClasses3::Form_Activate() {}
bool frmClasses3::Form_Unload() { return true; }
void frmClasses3::cmdCopy_Click() {}
void frmClasses3::cmdEdit_Click() {}
void frmClasses3::cmdCancel_Click() {}
void frmClasses3::cmdExit_Click() {}
void frmClasses3::cmdClassInfo_Click() {}
void frmClasses3::cmdSpells_Click() {}
void frmClasses3::cmdKnack_Click() {}
void frmClasses3::cmdOkayClassInfo_Click() {}
void frmClasses3::cmdOkaySpells_Click() {}
void frmClasses3::cmdOkayClassSkills_Click() {}
void frmClasses3::BuildMainPage() {}
void frmClasses3::BuildEditPage() {}
void frmClasses3::changeEvent(QEvent* event) { QMainWindow::changeEvent(event); }
void frmClasses3::closeEvent(QCloseEvent* event) { QMainWindow::closeEvent(event); }
bool frmClasses3::eventFilter(QObject* watched, QEvent* event) {
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zemrod
