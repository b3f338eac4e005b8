// Classes as JSON files: Export writes the class selected in the main list to a file, Import
// adds every class of a file as Write New adds a copy (through store/import.h). Both act from
// the main page only.
#include "appkit/busy.h"
#include "appkit/windowfeedback.h"
#include "classfile/text.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/frmclasses3.h"
#include "editor/mainpage.h"
#include "editor/pagekit.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"
#include "host/files.h"
#include "store/classjson.h"
#include "store/import.h"
#include "store/ondisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace zemrod {

namespace {

const QString kExportTitle = QStringLiteral("Export Class");
const QString kImportTitle = QStringLiteral("Import Classes");
const QString kFilter = QStringLiteral("Classes as JSON (*.json);;All files (*)");

// A path as the file layer takes it, and back.
std::string NativePath(const QString& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(path).toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString FromNative(const std::string& path) {
#ifdef _WIN32
    return QString::fromUtf8(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

// The class name as a file name: the characters no system allows in one (and control
// characters) become '_', outer blanks and dots go; "class" when nothing is left.
QString SafeFileName(const QString& name) {
    static const QString kBad = QStringLiteral("<>:\"/\\|?*");
    QString safe;
    for (const QChar c : name)
        safe +=
            (c.unicode() < 0x20 || c.unicode() == 0x7f || kBad.contains(c)) ? QLatin1Char('_') : c;
    while (!safe.isEmpty() &&
           (safe.front() == QLatin1Char(' ') || safe.front() == QLatin1Char('.')))
        safe.remove(0, 1);
    while (!safe.isEmpty() && (safe.back() == QLatin1Char(' ') || safe.back() == QLatin1Char('.')))
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("class") : safe;
}

// Asks for another name (or abbreviation) of a class that cannot be added with its own; false
// when the user cancels. A text the file cannot hold is refused and asked for again.
bool AskNewText(Dialogs& dialogs, ClassRecord& record, ClassField field, const std::string& why,
                const QString& file) {
    const bool name = field == ClassField::Name;
    std::string& text = name ? record.Name : record.ClassAbrev;
    const QString prompt =
        QStringLiteral("The class \"%1\" of %2 cannot be added as it is: %3.\r"
                       "Type a new %4 for it, or press Cancel to skip it.")
            .arg(FromBytes(std::string(TrimBlanks(record.Name))), file, QString::fromStdString(why),
                 name ? QStringLiteral("name") : QStringLiteral("abbreviation"));
    QString offered = FromBytes(std::string(TrimBlanks(text)));
    for (;;) {
        const std::optional<QString> answer = dialogs.TextInput(prompt, offered, kImportTitle);
        if (!answer)
            return false;
        offered = TrimBlanks(*answer);
        if (const std::optional<QString> problem = TextProblem(
                offered, name ? QStringLiteral("The name") : QStringLiteral("The abbreviation"))) {
            dialogs.Message(*problem, kImportTitle);
            continue;
        }
        text = ToBytes(offered).value_or(std::string());
        return true;
    }
}

} // namespace

void frmClasses3::cmdExport_Click() {
    if (frmMain->isHidden())
        return;
    const std::optional<QString> selected = SelectedText(*frmMain->lstMainClass);
    if (!selected) {
        ctx_.dialogs.Message(QStringLiteral("Select the class to export in the list first."),
                             kExportTitle);
        return;
    }
    const ClassRecord* record = FindClass(*selected);
    if (!record) {
        ctx_.dialogs.Message(QStringLiteral("\"%1\" no longer names a class of the catalogue: it "
                                            "was renamed or removed after the editor was opened. "
                                            "Nothing was exported.")
                                 .arg(*selected),
                             kExportTitle);
        return;
    }
    QString folder = jsonFolder_;
    if (folder.isEmpty() && !ctx_.store.ClassFile().empty())
        folder = QFileInfo(FromNative(ctx_.store.ClassFile())).absolutePath();
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString name = TrimBlanks(FromBytes(record->Name));
    const std::optional<QString> chosen = ctx_.dialogs.SaveFileName(
        kExportTitle, QDir(folder).filePath(SafeFileName(name) + QStringLiteral(".json")), kFilter);
    if (!chosen)
        return;
    const QString shown = QDir::toNativeSeparators(*chosen);
    jsonFolder_ = QFileInfo(*chosen).absolutePath();

    const std::string json = ClassesToJson({*record});
    if (const FileResult written = ReplaceUserFile(ctx_.files, NativePath(*chosen), json);
        !written) {
        ctx_.dialogs.Message(QStringLiteral("Could not write %1: %2\rNothing was exported.")
                                 .arg(shown, QString::fromStdString(written.reason)),
                             kExportTitle);
        ShowStatus(*this, QStringLiteral("Nothing exported"));
        return;
    }
    ShowStatus(*this, QStringLiteral("Exported \"%1\" to %2").arg(name, shown));
}

void frmClasses3::cmdImport_Click() {
    if (frmMain->isHidden())
        return;
    ClassData& data = ctx_.data;
    QString folder = jsonFolder_;
    if (folder.isEmpty() && !ctx_.store.ClassFile().empty())
        folder = QFileInfo(FromNative(ctx_.store.ClassFile())).absolutePath();
    const std::optional<QString> chosen = ctx_.dialogs.OpenFileName(kImportTitle, folder, kFilter);
    if (!chosen)
        return;
    const QString shown = QDir::toNativeSeparators(*chosen);
    jsonFolder_ = QFileInfo(*chosen).absolutePath();

    std::string json;
    if (const FileResult read = ctx_.files.ReadAll(NativePath(*chosen), json); !read) {
        ctx_.dialogs.Message(QStringLiteral("Could not read %1: %2\rNothing was imported.")
                                 .arg(shown, QString::fromStdString(read.reason)),
                             kImportTitle);
        ShowStatus(*this, QStringLiteral("Nothing imported"));
        return;
    }

    const QString busy = QStringLiteral("...Importing classes from ") + shown;
    const size_t before = data.Classes.size();
    // As for Write New: a write that finds no setup directory clears it again.
    FormReady = true;
    ShowBusy(*this, busy);
    WindowFeedback feedback(*this, ctx_.dialogs);
    const ImportRemedy remedy = [&](ClassRecord& record, ClassField field, const std::string& why) {
        ShowIdle(*this);
        const bool retry = AskNewText(ctx_.dialogs, record, field, why, shown);
        ShowBusy(*this, busy);
        return retry;
    };
    ImportSummary summary;
    const auto import = [&] {
        summary = ImportClasses(ctx_.store, nullptr, json, shown.toStdString(), data, ctx_.files,
                                feedback, remedy);
        return summary.status;
    };
    // Another program changed CLASS.DAT since it was loaded: the user chooses, as for Write New.
    // Asked only while nothing was added yet, so that the import can simply run again.
    if (import() == WriteStatus::ChangedOnDisk && summary.added.empty())
        AskToWriteAnyway(summary.status, Overwrite::Imported, busy, import);
    for (size_t i = before; i < data.Classes.size(); ++i)
        Relist(-1, FromBytes(data.Classes[i].Name));
    ShowIdle(*this);

    // Changed again while the import ran, or left alone at the user's word: what another program
    // did to CLASS.DAT, then the summary (Import again, or Reload first, to add the classes beside
    // the other program's).
    if (summary.status == WriteStatus::ChangedOnDisk && !summary.added.empty())
        ctx_.dialogs.Message(QString::fromStdString(DescribeChange(ctx_.store.LastChange())),
                             kImportTitle);
    ctx_.dialogs.Message(QString::fromStdString(summary.Text()), kImportTitle);
    if (summary.refused)
        ShowStatus(*this, QStringLiteral("Nothing imported from %1").arg(shown));
    else
        ShowStatus(*this, QStringLiteral("Imported %1 of %2 classes from %3")
                              .arg(summary.added.size())
                              .arg(summary.added.size() + summary.skipped.size())
                              .arg(shown));

    // The store has said why a write failed; the classes after it were not tried.
    if (summary.status == WriteStatus::NoSetupDirectory)
        FormReady = false;
    else if (summary.status == WriteStatus::ClassFileMissing)
        close();
}

} // namespace zemrod
