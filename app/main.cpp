// Zemrod: the class editor. Creating and loading the main window is the start of the program;
// it ends when its last window closes.
#include "app/frmmain.h"
#include "appkit/appcontext.h"
#include "appkit/dialogs.h"
#include "host/files.h"
#include "host/locations.h"
#include "store/classstore.h"
#include "store/environment.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zemrod"));

    const zemrod::Locations where = zemrod::Locations::ForProgram(
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    zemrod::Environment env(where);
    zemrod::ClassData data;
    zemrod::QtDialogs dialogs;
    zemrod::ClassStore store(env);
    zemrod::AppContext context{data, env, dialogs, zemrod::SystemFiles(), store};

    zemrod::frmMain main(context);
    main.show();
    // Loaded from inside the event loop: the load lets events run, and a window closed then
    // must still end the program.
    QTimer::singleShot(0, &main, &zemrod::frmMain::Form_Load);
    return app.exec();
}
