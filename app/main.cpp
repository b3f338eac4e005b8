// Zemrod: the class editor. Creating and loading the main window is the start of the program;
// it ends when its last window closes.
#include "app/frmmain.h"
#include "app/programinfo.h"
#include "appkit/appcontext.h"
#include "appkit/dialogs.h"
#include "host/files.h"
#include "host/locations.h"
#include "store/classstore.h"
#include "store/environment.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>

int main(int argc, char** argv) {
    zemrod::DescribeProgram();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the character classes of the host program's CLASS.DAT."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    {
        // --help and --version answer on a console without a display, which QApplication
        // needs. Arguments this cannot read (Qt's own, such as -platform) wait for it.
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        if (parser.parse(args) && (parser.isSet(help) || parser.isSet(version))) {
            QCoreApplication console(argc, argv);
            parser.process(console); // prints the text and ends the program
        }
    }
    QApplication app(argc, argv);
    parser.process(app); // ends the program for --help, --version or an unknown argument
    // Every window without an icon of its own shows this one: the main window and the editor.
    QApplication::setWindowIcon(zemrod::ProgramIcon());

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
