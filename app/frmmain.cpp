#include "app/frmmain.h"

#include "app/frmsetup.h"
#include "appkit/busy.h"
#include "appkit/twips.h"
#include "appkit/windowplace.h"
#include "editor/frmclasses3.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace zemrod {

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), ctx_(context), feedback_(*this, context.dialogs) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Main"));

    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    mnuFile = addMenu("mnuFile", QStringLiteral("&File"));
    mnuExit = addItem(mnuFile, "mnuExit", QStringLiteral("e&Xit"));
    mnuEdit = addMenu("mnuEdit", QStringLiteral("&Edit"));
    mnuClasses = addItem(mnuEdit, "mnuClasses", QStringLiteral("&Classes"));
    mnuSetup = addMenu("mnuSetup", QStringLiteral("&Setup"));
    mnuFileLocations = addItem(mnuSetup, "mnuFileLocations", QStringLiteral("&File Locations"));

    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuClasses, &QAction::triggered, this, &frmMain::mnuClasses_Click);
    connect(mnuFileLocations, &QAction::triggered, this, &frmMain::mnuFileLocations_Click);

    setCentralWidget(new QWidget(this));
    sbarStatus = new QStatusBar(this);
    sbarStatus->setObjectName(QStringLiteral("sbarStatus"));
    setStatusBar(sbarStatus);
    StatusPanel(*this);

    // The client area (10290 x 4080 twips) holds the status bar but not the menu bar.
    resize(Twips(10290), Twips(4080) + menuBar()->sizeHint().height());
    if (const std::optional<WindowPlace> place = SavedPlace(ctx_.env.settings, kMainWindowKey))
        PutWindow(*this, *place);
}

void frmMain::closeEvent(QCloseEvent* event) {
    SavePlace(ctx_.env.settings, kMainWindowKey, *this);
    QMainWindow::closeEvent(event);
}

void frmMain::PlaceEditor() {
    const QSize frame = frameGeometry().size() - size();
    WindowPlace place{CentredOver(frameGeometry(), editor_->size() + frame), false};
    place.rect.setSize(editor_->size());
    if (const std::optional<WindowPlace> saved = SavedPlace(ctx_.env.settings, kClassEditorKey))
        place = *saved;
    PutWindow(*editor_, place, frame);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
    show();
    // Draw the window before the load keeps the event loop busy.
    QCoreApplication::processEvents();
    ctx_.store.Load(ctx_.data, ctx_.files, feedback_, &ctx_.data.ClassFilePath);
    ShowSettingsFailure();
}

void frmMain::ShowSettingsFailure() {
    const std::string failure = ctx_.env.settings.TakeWriteFailure();
    if (failure.empty())
        return;
    if (QLabel* panel = StatusPanel(*this))
        panel->setText(QString::fromStdString(failure));
}

void frmMain::mnuExit_Click() {
    close();
}

void frmMain::mnuClasses_Click() {
    // Setting up the editor lets pending events run; a second Edit > Classes among them must
    // not build a second editor.
    if (creatingEditor_)
        return;
    if (!editor_) {
        creatingEditor_ = true;
        editor_ = new frmClasses3(ctx_, nullptr);
        creatingEditor_ = false;
        editor_->setAttribute(Qt::WA_DeleteOnClose);
        // The editor's own status line goes with it; this one says what its closing wrote.
        connect(editor_, &frmClasses3::ClassFileRewritten, this,
                [this](const QString& summary) { ShowStatus(*this, summary); });
        PlaceEditor();
    }
    editor_->setWindowState(editor_->windowState() & ~Qt::WindowMinimized);
    editor_->show();
    editor_->raise();
    editor_->activateWindow();
}

void frmMain::mnuFileLocations_Click() {
    frmSetup dialog(ctx_, this);
    dialog.MayReload = [this] {
        return !editor_ || editor_->AllowReload();
    };
    dialog.exec();
    ShowSettingsFailure();
}

frmClasses3* frmMain::ClassEditor() const {
    return editor_.data();
}

} // namespace zemrod
