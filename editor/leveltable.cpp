// The level table of the edit page: the experience needed for levels 1 to 100 of the class
// chosen in lstClass, which becomes the experience table of the class being written.
#include "classfile/layout.h"
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QLocale>

namespace zemrod {

namespace {

using layout::kLevels;

// Right-aligned in `width` characters; a longer text keeps its last ones.
QString Field(const QString& text, qsizetype width) {
    return text.size() > width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

} // namespace

QString frmClasses3::LevelRow(int level, int32_t experience) {
    return Field(QString::number(level), 3) + QStringLiteral("  ") +
           Field(QLocale().toString(experience), 13);
}

void frmClasses3::lstClass_Click() {
    const std::optional<QString> name = SelectedText(*lstClass);
    if (!name)
        return;
    // A renamed class keeps its old name in the lists until the window reopens, and a damaged
    // record may hold fewer than 100 levels: the table and the class being written then keep
    // what they have.
    const ClassRecord* source = FindClass(*name);
    if (!source || source->Levels.size() < kLevels)
        return;

    ClearList(*lstLevel);
    IntList& levels = ctx_.data.Working().Levels;
    levels.assign(source->Levels.begin(), source->Levels.begin() + kLevels);
    for (size_t level = 1; level <= kLevels; ++level)
        AppendRow(*lstLevel, LevelRow(static_cast<int>(level), levels[level - 1]));

    QCoreApplication::processEvents();
}

} // namespace zemrod
