// Zemrod: the class editor. Creating and loading the main window is the start of the program;
// it ends when its last window closes.
#include "app/appcontext.h"
#include "app/dialogs.h"
#include "app/frmmain.h"
#include "app/locations.h"
#include "classfile/catalogue.h"
#include "classfile/environment.h"
#include "classfile/filelayer.h"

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
    zemrod::AppContext context{data, env, dialogs, zemrod::SystemFiles()};

    zemrod::frmMain main(context);
    main.show();
    // Loaded from inside the event loop: the load lets events run, and a window closed then
    // must still end the program.
    QTimer::singleShot(0, &main, &zemrod::frmMain::Form_Load);
    return app.exec();
}
