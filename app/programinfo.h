// Who the program says it is: name, version and desktop id, and its window icon.
#pragma once

#include "zemrod_version.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace zemrod {

// Sets the name and version that --version prints and the desktop id by which a desktop finds
// the program's entry and icon. Runs before any application object exists.
inline void DescribeProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Zemrod"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
}

// The desktop theme's icon of that id (an installed program's, or the user's theme), else the
// sizes compiled into the program from packaging/icons/icons.qrc. Only a target that compiles
// that resource file has them.
inline QIcon ProgramIcon() {
    QIcon builtIn;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/zemrod/icon/%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QString::fromLatin1(kAppId), builtIn);
}

} // namespace zemrod
