#include "app/frmsetup.h"

#include "app/frmsetup_lists.h"
#include "appkit/busy.h"
#include "appkit/twips.h"
#include "host/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zemrod {

namespace {

constexpr int kRootRole = Qt::UserRole;     // the drive's native root
constexpr int kNameRole = Qt::UserRole + 1; // "/" or "C:"

const QString kFileSystemRoot = QStringLiteral("/");

QString Clean(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

frmSetup::frmSetup(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context), feedback_(*this, context.dialogs) {
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    BuildControls();
    FillDrives();
    Form_Load();
}

frmSetup::~frmSetup() = default;

void frmSetup::BuildControls() {
    if (QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        QFont arial = font();
        arial.setFamily(QStringLiteral("Arial"));
        setFont(arial);
    }

    Label1 = new QLabel(QStringLiteral("Class.Dat Location"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    lblClassFile = new QLabel(this);
    lblClassFile->setObjectName(QStringLiteral("lblClassFile"));
    lblClassFile->setTextFormat(Qt::PlainText);
    lblClassFile->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblClassFile->setMinimumSize(Twips(5535), Twips(375));
    // A long path is cut at the edge instead of widening the dialog; the tip shows all of it.
    lblClassFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblClassFile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    chkUseRegister = new QCheckBox(QStringLiteral("Use Default Setup"), this);
    chkUseRegister->setObjectName(QStringLiteral("chkUseRegister"));

    fleSetup = new QComboBox(this);
    fleSetup->setObjectName(QStringLiteral("fleSetup"));
    fleSetup->setMinimumWidth(Twips(2175));

    dirSetup = new DirectoryList(this);
    dirSetup->setObjectName(QStringLiteral("dirSetup"));
    // Five rows at the least, so the path and a few subfolders show together.
    dirSetup->setMinimumSize(
        Twips(2175),
        qMax(Twips(1215), 5 * (dirSetup->fontMetrics().height() + 4) + 2 * dirSetup->frameWidth()));

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // No default button: Enter belongs to the directory list.
        b->setAutoDefault(false);
        b->setMinimumSize(Twips(1095), Twips(375));
        return b;
    };
    cmdWrite = button("cmdWrite", QStringLiteral("&Write"));
    cmdReload = button("cmdReload", QStringLiteral("&Reload"));
    cmdExit = button("cmdExit", QStringLiteral("e&Xit"));

    sbarStatus = new QStatusBar(this);
    sbarStatus->setObjectName(QStringLiteral("sbarStatus"));
    StatusPanel(*this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkUseRegister, 0, Qt::AlignTop);
    buttons->addStretch(1);
    buttons->addWidget(cmdWrite, 0, Qt::AlignBottom);
    buttons->addWidget(cmdReload, 0, Qt::AlignBottom);
    buttons->addWidget(cmdExit, 0, Qt::AlignBottom);

    auto* left = new QVBoxLayout;
    left->addSpacing(Twips(120));
    left->addWidget(Label1);
    left->addWidget(lblClassFile);
    left->addStretch(1);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(fleSetup);
    right->addWidget(dirSetup, 1);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    columns->setSpacing(Twips(120));
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(columns, 1);
    outer->addWidget(sbarStatus);

    setTabOrder(dirSetup, fleSetup);
    setTabOrder(fleSetup, cmdWrite);
    setTabOrder(cmdWrite, cmdExit);
    setTabOrder(cmdExit, chkUseRegister);
    setTabOrder(chkUseRegister, cmdReload);

    resize(Twips(8025), Twips(2205));

    connect(chkUseRegister, &QCheckBox::clicked, this, &frmSetup::chkUseRegister_Click);
    connect(dirSetup, &DirectoryList::PathChanged, this, &frmSetup::dirSetup_Change);
    connect(cmdWrite, &QPushButton::clicked, this, &frmSetup::cmdWrite_Click);
    connect(cmdReload, &QPushButton::clicked, this, &frmSetup::cmdReload_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSetup::cmdExit_Click);
}

void frmSetup::FillDrives() {
    auto add = [this](const QString& name, const QString& root) {
        fleSetup->addItem(name);
        const int row = fleSetup->count() - 1;
        fleSetup->setItemData(row, root, kRootRole);
        fleSetup->setItemData(row, name, kNameRole);
        fleSetup->setItemData(row, QDir::toNativeSeparators(root), Qt::ToolTipRole);
    };
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        add(root == kFileSystemRoot ? root : root.left(2).toUpper(), root);
    }
#ifndef Q_OS_WIN
    // The host sees the drives of its Wine prefix; each is a link in dosdevices.
    const QString prefix = QFile::decodeName(ctx_.env.registry.WinePrefix().c_str());
    if (!prefix.isEmpty()) {
        const QDir devices(QDir(prefix).filePath(QStringLiteral("dosdevices")));
        static const QRegularExpression driveName(QStringLiteral("^[A-Za-z]:$"));
        const QStringList links =
            devices.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                              QDir::Name | QDir::IgnoreCase);
        for (const QString& link : links) {
            if (!driveName.match(link).hasMatch())
                continue;
            const QString path = devices.filePath(link);
            const QString target = QFileInfo(path).canonicalFilePath();
            add(link.toUpper(), target.isEmpty() ? path : target);
        }
    }
#endif
    // The lists start at the first root; loading moves them to the stored location.
    if (fleSetup->count() > 0) {
        fleSetup->setCurrentIndex(0);
        if (dirSetup->SetLocation(DriveRoot(0), DriveRootText(0), DriveRoot(0)))
            shownDrive_ = 0;
    }
    connect(fleSetup, &QComboBox::currentIndexChanged, this, &frmSetup::fleSetup_Change);
}

QStringList frmSetup::DriveNames() const {
    QStringList names;
    for (int i = 0; i < fleSetup->count(); ++i)
        names << fleSetup->itemData(i, kNameRole).toString();
    return names;
}

QString frmSetup::CurrentDrive() const {
    return fleSetup->currentData(kNameRole).toString();
}

QString frmSetup::DriveRoot(int index) const {
    return fleSetup->itemData(index, kRootRole).toString();
}

QString frmSetup::DriveRootText(int index) const {
    const QString name = fleSetup->itemData(index, kNameRole).toString();
    return name == kFileSystemRoot ? name : name + QLatin1Char('\\');
}

int frmSetup::DriveIndex(const QString& name) const {
    for (int i = 0; i < fleSetup->count(); ++i)
        if (fleSetup->itemData(i, kNameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int frmSetup::DriveHolding(const QString& nativePath) const {
    int best = -1;
    for (int i = 0; i < fleSetup->count(); ++i) {
        const QString root = Clean(DriveRoot(i));
        if (DirectoryList::IsInside(root, nativePath) &&
            (best < 0 || root.size() > Clean(DriveRoot(best)).size()))
            best = i;
    }
    return best;
}

QString frmSetup::DriveOf(const std::string& location) const {
    const QString text = QString::fromStdString(location);
    if (text.isEmpty()) {
        const int holding = DriveHolding(Clean(QDir::currentPath()));
        return holding >= 0 ? fleSetup->itemData(holding, kNameRole).toString() : QString();
    }
    if (text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter())
        return text.left(2).toUpper();
    if (text.startsWith(kFileSystemRoot))
        return kFileSystemRoot;
    return {};
}

bool frmSetup::UseRegisterChecked() const {
    return chkUseRegister->isChecked();
}

void frmSetup::EnableChoice(bool enabled) {
    fleSetup->setEnabled(enabled);
    dirSetup->setEnabled(enabled);
    cmdWrite->setEnabled(enabled);
}

std::string frmSetup::RegistryLocation() const {
    return RegistryDirectory(ctx_.env);
}

std::string frmSetup::ClassFileLocation() const {
    return StoredDirectory(ctx_.env);
}

void frmSetup::ShowLabel(const std::string& location) {
    location_ = location;
    const QString shown = QString::fromStdString(location);
    lblClassFile->setText(shown);
    lblClassFile->setToolTip(shown);
}

bool frmSetup::PassesDirectoryTest(const std::string& directory) const {
    return ctx_.env.paths.FindHostFile(directory, "Class.Dat").has_value();
}

void frmSetup::Form_Load() {
    // Only 1 means the registry (as for the loader); the box holds nothing but 0 and 1.
    const bool checked = UsesHostDirectory(ctx_.env);
    if (chkUseRegister->isChecked() != checked) {
        chkUseRegister->setChecked(checked);
        chkUseRegister_Click();
    }

    std::string location;
    if (UseRegisterChecked()) {
        location = RegistryLocation();
        EnableChoice(false);
    } else {
        location = ClassFileLocation();
        EnableChoice(true);
    }
    if (!ShowLocation(location))
        ShowFallback();
}

bool frmSetup::SelectDrive(const QString& name) {
    const int index = DriveIndex(name);
    if (index < 0)
        return false;
    fleSetup->setCurrentIndex(index); // runs fleSetup_Change when the drive changes
    return true;
}

bool frmSetup::MoveDirectoryTo(const std::string& location) {
    QString native;
    if (location.empty()) {
        native = QDir::currentPath();
    } else {
        const auto mapped = ctx_.env.paths.NativeDirectory(location);
        if (!mapped)
            return false;
        native = QFile::decodeName(mapped->c_str());
    }
    native = Clean(native);

    // Inside the drive the list shows, either as given or, through a link, as its real path.
    const QString canonical = QFileInfo(native).canonicalFilePath();
    for (const QString& path : {native, canonical}) {
        if (!path.isEmpty() && shownDrive_ >= 0 &&
            DirectoryList::IsInside(Clean(DriveRoot(shownDrive_)), path))
            return dirSetup->SetLocation(DriveRoot(shownDrive_), DriveRootText(shownDrive_), path);
    }
    // Elsewhere: the drive that holds it, which the drive list then shows as well.
    if (canonical.isEmpty())
        return false;
    const int holding = DriveHolding(canonical);
    if (holding < 0 ||
        !dirSetup->SetLocation(DriveRoot(holding), DriveRootText(holding), canonical))
        return false;
    ShowDriveQuietly(holding);
    return true;
}

bool frmSetup::ShowLocation(const std::string& location) {
    if (!SelectDrive(DriveOf(location)))
        return false;
    if (!MoveDirectoryTo(location))
        return false;
    ShowLabel(location);
    return true;
}

void frmSetup::ShowFallback() {
    // "C:\" is the host's own default; here it is the prefix's C: drive when that can be read,
    // else the file-system root. The label shows the default text either way.
    int drive = DriveIndex(QStringLiteral("C:"));
    if (drive < 0 || !DirectoryList::IsReadableDirectory(DriveRoot(drive)))
        drive = DriveIndex(kFileSystemRoot);
    if (drive >= 0) {
        fleSetup->setCurrentIndex(drive);
        if (dirSetup->SetLocation(DriveRoot(drive), DriveRootText(drive), DriveRoot(drive)))
            ShowDriveQuietly(drive);
    }
    ShowLabel(kClassFileDefault);
}

void frmSetup::ShowDriveQuietly(int index) {
    shownDrive_ = index;
    const QSignalBlocker quiet(fleSetup);
    fleSetup->setCurrentIndex(index);
}

void frmSetup::chkUseRegister_Click() {
    std::string location;
    if (UseRegisterChecked()) {
        location = RegistryLocation();
        EnableChoice(false);
        ctx_.env.settings.PutIniValue(kSettingsFileKey, kSetupSection, kUseRegisterKey,
                                      kUseRegisterDefault);
    } else {
        location = ClassFileLocation();
        EnableChoice(true);
        ctx_.env.settings.PutIniValue(kSettingsFileKey, kSetupSection, kUseRegisterKey, "0");
    }
    ShowLabel(location);
}

void frmSetup::fleSetup_Change() {
    const int drive = fleSetup->currentIndex();
    if (drive >= 0 &&
        dirSetup->SetLocation(DriveRoot(drive), DriveRootText(drive), DriveRoot(drive))) {
        shownDrive_ = drive;
        return;
    }
    ctx_.dialogs.Message(QStringLiteral("Invalid Device"));
    // The list keeps showing the drive that the directory list is on.
    ShowDriveQuietly(shownDrive_);
}

void frmSetup::dirSetup_Change() {
    QString shown = QDir::toNativeSeparators(dirSetup->Path());
    if (!shown.endsWith(QDir::separator()))
        shown += QDir::separator();
    ShowLabel(QFile::encodeName(shown).toStdString());
}

void frmSetup::cmdWrite_Click() {
    const std::string trimmed(TrimBlanks(location_));
    if (!trimmed.empty() && !PassesDirectoryTest(trimmed)) {
        ctx_.dialogs.Message(QStringLiteral("Invalid Directory"));
        return;
    }
    ctx_.env.settings.PutIniValue(kSettingsFileKey, kSetupSection, kClassFileKey, location_);
}

void frmSetup::cmdExit_Click() {
    if (!UseRegisterChecked()) {
        if (!PassesDirectoryTest(std::string(TrimBlanks(location_)))) {
            ctx_.dialogs.Message(QStringLiteral("Invalid Directory"));
            return;
        }
        cmdWrite_Click();
    }
    accept();
}

void frmSetup::cmdReload_Click() {
    if (MayReload && !MayReload())
        return;
    ctx_.store.Load(ctx_.data, ctx_.files, feedback_, &ctx_.data.ClassFilePath);
}

} // namespace zemrod
