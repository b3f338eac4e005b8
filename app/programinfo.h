// Who the program says it is: name, version and desktop id, and its window icon.
#pragma once

#include "zemrod_version.h"

#include <QDir>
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

// The folder of the sizes compiled in from packaging/icons/icons.qrc; only a target that
// compiles that resource file has them.
inline const QString kBuiltInIconFolder = QStringLiteral(":/zemrod/icon");

// The sizes compiled into the program, each at the size of its image.
inline QIcon BuiltInIcon() {
    QIcon icon;
    for (const QString& name : QDir(kBuiltInIconFolder).entryList(QDir::Files))
        icon.addFile(kBuiltInIconFolder + u'/' + name);
    return icon;
}

// The desktop theme's icon of the program's id (an installed program's, or the user's theme),
// else the built-in one.
inline QIcon ProgramIcon() {
    return QIcon::fromTheme(QString::fromLatin1(kAppId), BuiltInIcon());
}

} // namespace zemrod
