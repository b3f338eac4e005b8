// The main window: a frame for the menu bar and the status bar. Loading it loads the catalogue;
// its menus open the class editor and the file-locations dialog.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/windowfeedback.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QStatusBar;

namespace zemrod {

class frmClasses3;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // Shows the window, then loads the catalogue with the progress text in its status bar. A
    // missing CLASS.DAT is the loader's message; the window stays open either way.
    void Form_Load();

    void mnuExit_Click();
    void mnuClasses_Click();
    void mnuFileLocations_Click();

    // The open class editor window, or nullptr.
    frmClasses3* ClassEditor() const;

    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuClasses = nullptr;
    QMenu* mnuSetup = nullptr;
    QAction* mnuFileLocations = nullptr;
    QStatusBar* sbarStatus = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A new editor stands where it stood last time, or else centred over this window.
    void PlaceEditor();
    // A settings file that could not be written, in the status line, once per failure.
    void ShowSettingsFailure();

    AppContext& ctx_;
    WindowFeedback feedback_;
    // Not a child: the editor outlives this window when the user closes it first.
    QPointer<frmClasses3> editor_;
    bool creatingEditor_ = false;
};

} // namespace zemrod
