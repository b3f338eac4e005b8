// The class editor window as a whole: its five pages on one area, loading, activation and
// closing, the page buttons and the Copy/Edit/Cancel modes.
#include "editor/frmclasses3.h"

#include "appkit/busy.h"
#include "appkit/twips.h"
#include "appkit/windowfeedback.h"
#include "editor/uihelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace zemrod {

namespace {

const QString kCaption = QStringLiteral("Class Edit");
const QString kLevelHeading = QStringLiteral(" lvl    Exp Points");

QStringList Texts(const StringList& names) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        texts << FromBytes(name);
    return texts;
}

} // namespace

frmClasses3::frmClasses3(AppContext& context, QWidget* parent)
    : QMainWindow(parent), ctx_(context) {
    setObjectName(QStringLiteral("frmClasses3"));
    setWindowTitle(kCaption);

    sbarStatus = new QStatusBar(this);
    sbarStatus->setObjectName(QStringLiteral("sbarStatus"));
    setStatusBar(sbarStatus);

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    auto* cell = new QGridLayout(pageArea_);
    cell->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(pageArea_);

    auto newPage = [this](const QString& name) {
        auto* page = new QFrame(pageArea_);
        page->setObjectName(name);
        page->setFrameShape(QFrame::NoFrame);
        return page;
    };
    frmMain = newPage(QStringLiteral("frmMain"));
    frmMainClass = newPage(QStringLiteral("frmMainClass"));
    frmClassInfo = newPage(QStringLiteral("frmClassInfo"));
    frmSpells = newPage(QStringLiteral("frmSpells"));
    frmClassSkills = newPage(QStringLiteral("frmClassSkills"));

    BuildMainPage();
    BuildEditPage();
    BuildClassInfoPage();
    BuildSpellsPage();
    BuildClassSkillsPage();

    for (QFrame* page : {frmMain, frmMainClass, frmClassInfo, frmSpells, frmClassSkills}) {
        // Every page keeps its room while hidden, so paging never resizes the window.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        cell->addWidget(page, 0, 0);
        page->setVisible(page == frmMain);
    }

    const std::array selectOnFocus{
        txtCharPoints,   txtClassType, txtHitDieType,   txtMaxHitDie, txtMin[0],    txtMin[1],
        txtMin[2],       txtMin[3],    txtMin[4],       txtMin[5],    txtNewAbbrev, txtNewClass,
        txtNewNWP,       txtNewSchool, txtNewSphere,    txtNewWP,     txtNWP,       txtPlusHP,
        txtSchoolPoints, txtSkillLvl,  txtSpherePoints, txtKnackNWP,  txtKnackWP,   txtKnackWPCost,
        txtThiefSP,      txtWP,        txtWPFam,        txtWPPen};
    for (QLineEdit* box : selectOnFocus)
        box->installEventFilter(this);

    resize(Twips(10710), Twips(6615));
    Form_Load();
}

frmClasses3::~frmClasses3() = default;

// ---- control factories

QFont frmClasses3::TableFont() {
    const QString lucida = QStringLiteral("Lucida Console");
    if (QFontDatabase::families().contains(lucida, Qt::CaseInsensitive)) {
        QFont font(lucida);
        font.setFixedPitch(true);
        return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QPushButton* frmClasses3::NewButton(QWidget& page, const QString& name, const QString& caption,
                                    const QString& tip) {
    auto* button = new QPushButton(caption, &page);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* frmClasses3::NewTextBox(QWidget& page, const QString& name, bool enabled) {
    auto* box = new QLineEdit(&page);
    box->setObjectName(name);
    box->setEnabled(enabled);
    return box;
}

QLabel* frmClasses3::NewLabel(QWidget& page, const QString& name, const QString& caption,
                              bool tableFont) {
    auto* label = new QLabel(caption, &page);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (tableFont)
        label->setFont(TableFont());
    return label;
}

QListWidget* frmClasses3::NewList(QWidget& page, const QString& name,
                                  QAbstractItemView::SelectionMode mode, bool tableFont) {
    auto* list = new QListWidget(&page);
    list->setObjectName(name);
    list->setSelectionMode(mode);
    list->setUniformItemSizes(true); // thousands of names stay quick to fill and scroll
    if (tableFont)
        list->setFont(TableFont());
    return list;
}

void frmClasses3::ConnectListClick(QListWidget& list, void (frmClasses3::*onClick)()) {
    QListWidget* const source = &list;
    list.viewport()->installEventFilter(this);
    connect(source, &QListWidget::itemSelectionChanged, this, [this, source, onClick] {
        if (source->selectedItems().isEmpty())
            return;
        if (pressedList_ == source)
            pressChangedSelection_ = true;
        (this->*onClick)();
    });
    connect(source, &QAbstractItemView::pressed, this, [this, source, onClick] {
        const bool alreadyRun = pressedList_ == source && pressChangedSelection_;
        pressedList_ = nullptr;
        if (!alreadyRun)
            (this->*onClick)();
    });
}

std::optional<QString> frmClasses3::SelectedText(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

const ClassRecord* frmClasses3::FindClass(const QString& name) const {
    const std::optional<std::string> bytes = ToBytes(name);
    if (!bytes)
        return nullptr;
    for (const ClassRecord& record : ctx_.data.Classes)
        if (record.Name == *bytes)
            return &record;
    return nullptr;
}

// ---- main page and edit page

void frmClasses3::BuildMainPage() {
    QFrame& page = *frmMain;
    lstMainClass =
        NewList(page, QStringLiteral("lstMainClass"), QAbstractItemView::SingleSelection, false);
    cmdCopy = NewButton(page, QStringLiteral("cmdCopy"), QStringLiteral("&Copy"));
    cmdEdit = NewButton(page, QStringLiteral("cmdEdit"), QStringLiteral("e&Dit"));
    cmdDelete = NewButton(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdImport = NewButton(page, QStringLiteral("cmdImport"), QStringLiteral("&Import"));
    cmdExport = NewButton(page, QStringLiteral("cmdExport"), QStringLiteral("&Export"));
    cmdExit = NewButton(page, QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdCopy, cmdEdit, cmdDelete, cmdImport, cmdExport, cmdExit})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* row = new QHBoxLayout(&page);
    row->addWidget(lstMainClass, 1);
    row->addLayout(buttons);

    ConnectListClick(*lstMainClass, &frmClasses3::lstMainClass_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmClasses3::cmdCopy_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmClasses3::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmClasses3::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmClasses3::cmdExit_Click);
    // Import and Export have no action.
}

void frmClasses3::BuildEditPage() {
    QFrame& page = *frmMainClass;
    lstClass = NewList(page, QStringLiteral("lstClass"), QAbstractItemView::SingleSelection, false);
    lblLevelHeading = NewLabel(page, QStringLiteral("lblLevelHeading"), kLevelHeading, true);
    lstLevel = NewList(page, QStringLiteral("lstLevel"), QAbstractItemView::SingleSelection, true);
    lstLevel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLevel->setFixedWidth(
        ListWidthFor(*lstLevel, QString(kLevelHeading.size() + 1, QLatin1Char('0'))));
    lblLevelHeading->setIndent(TextIndent(*lstLevel));

    cmdSpells = NewButton(page, QStringLiteral("cmdSpells"), QStringLiteral("&Spells"));
    cmdKnack = NewButton(page, QStringLiteral("cmdKnack"), QStringLiteral("&Class Skills"));
    cmdClassInfo = NewButton(page, QStringLiteral("cmdClassInfo"), QStringLiteral("Class &Info"));
    cmdWrite = NewButton(page, QStringLiteral("cmdWrite"), QStringLiteral("&Write"));
    cmdCancel = NewButton(page, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Nothing to page to or write until a class has been shown.
    for (QPushButton* button : {cmdSpells, cmdKnack, cmdClassInfo, cmdWrite})
        button->setEnabled(false);

    auto* table = new QVBoxLayout;
    table->setSpacing(2);
    table->addWidget(lblLevelHeading);
    table->addWidget(lstLevel, 1);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdSpells, cmdKnack, cmdClassInfo, cmdWrite, cmdCancel})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* row = new QHBoxLayout(&page);
    row->addWidget(lstClass, 1);
    row->addLayout(table);
    row->addLayout(buttons);

    ConnectListClick(*lstClass, &frmClasses3::lstClass_Click);
    connect(cmdSpells, &QPushButton::clicked, this, &frmClasses3::cmdSpells_Click);
    connect(cmdKnack, &QPushButton::clicked, this, &frmClasses3::cmdKnack_Click);
    connect(cmdClassInfo, &QPushButton::clicked, this, &frmClasses3::cmdClassInfo_Click);
    connect(cmdWrite, &QPushButton::clicked, this, &frmClasses3::cmdWrite_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmClasses3::cmdCancel_Click);
}

// ---- window events

void frmClasses3::Form_Load() {
    ClassData& data = ctx_.data;
    data.HighestClassNumber = 0;
    ClassesChanged = false;

    if (data.Classes.empty()) {
        WindowFeedback feedback(*this, ctx_.dialogs);
        FormReady = ctx_.store.Load(data, ctx_.files, feedback, &data.ClassFilePath);
        if (!FormReady) {
            ctx_.dialogs.Message(QString::fromUtf8(kNoSetupDirectoryText));
            return;
        }
    } else {
        FormReady = true;
    }

    ShowBusy(*this, QStringLiteral("...Setting up Class Form"));

    ClearList(*lstAlignments);
    for (const char* alignment :
         {"Lawful Good", "Lawful Neutral", "Lawful Evil", "Neutral Good", "True Neutral",
          "Neutral Evil", "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"})
        AppendRow(*lstAlignments, QString::fromLatin1(alignment));

    {
        // A position of this list is a class identity, so it keeps this order.
        const QSignalBlocker block(cmbClassType);
        cmbClassType->clear();
        int position = 0;
        for (const char* identity : {"Fighter", "Paladin", "Ranger", "Thief", "Bard", "Cleric",
                                     "Spec. Priest", "Mage", "Spec. Wizard", "Psioncist"})
            cmbClassType->insertItem(position++, QString::fromLatin1(identity));
        cmbClassType->setCurrentIndex(-1);
    }

    data.HighestClassNumber = 0;
    QStringList names;
    names.reserve(static_cast<qsizetype>(data.Classes.size()));
    for (const ClassRecord& record : data.Classes) {
        data.HighestClassNumber = std::max(data.HighestClassNumber, record.ClassNumber);
        names << FromBytes(record.Name);
    }
    // One sort per list gives the order of inserting the names one by one, and the five lists
    // stay parallel: a row means the same class in each.
    for (QListWidget* list :
         {lstClass, lstMainClass, lstClassSkillTemplate, lstClassTemplate, lstSpellTemplate})
        FillSorted(*list, names);

    FillSorted(*lstSkills, Texts(data.AllSkills));
    FillSorted(*lstAvaSchools, Texts(data.AllSchools));
    FillSorted(*lstAvaSpheres, Texts(data.AllSpheres));

    ShowIdle(*this);
    QCoreApplication::processEvents();
}

void frmClasses3::Form_Activate() {
    if (!FormReady)
        close();
}

bool frmClasses3::Form_Unload() {
    if (!ClassesChanged)
        return true;
    if (!RewriteClassFile())
        return false;
    ClassesChanged = false;
    return true;
}

void frmClasses3::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmClasses3::closeEvent(QCloseEvent* event) {
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool frmClasses3::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            SelectAllText(*box);
            // The press that brought the focus places the cursor after this: select again
            // once it is done.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QMetaObject::invokeMethod(
                    box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        }
        break;
    case QEvent::FocusOut: {
        // Switching to another program or opening a menu is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // Nor is a busy operation disabling the window: the box gets the focus back after it.
        if (!isEnabled())
            break;
        if (watched == txtNewClass)
            txtNewClass_LostFocus();
        else if (watched == txtNewAbbrev)
            txtNewAbbrev_LostFocus();
        break;
    }
    case QEvent::MouseButtonPress:
        if (auto* list = qobject_cast<QListWidget*>(watched->parent());
            list && watched == list->viewport()) {
            pressedList_ = list;
            pressChangedSelection_ = false;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- pages and modes

void frmClasses3::ShowPage(QFrame* page) {
    // Showing first lets the focus move onto the new page when the old one had it.
    page->setVisible(true);
    for (QFrame* other : {frmMain, frmMainClass, frmClassInfo, frmSpells, frmClassSkills})
        if (other != page)
            other->setVisible(false);
}

void frmClasses3::cmdClassInfo_Click() {
    ShowPage(frmClassInfo);
}
void frmClasses3::cmdSpells_Click() {
    ShowPage(frmSpells);
}
void frmClasses3::cmdKnack_Click() {
    ShowPage(frmClassSkills);
}
void frmClasses3::cmdOkayClassInfo_Click() {
    ShowPage(frmMainClass);
}
void frmClasses3::cmdOkaySpells_Click() {
    ShowPage(frmMainClass);
}
void frmClasses3::cmdOkayClassSkills_Click() {
    ShowPage(frmMainClass);
}

void frmClasses3::cmdCopy_Click() {
    if (lstMainClass->selectedItems().isEmpty())
        return;
    EditIndex = 0;
    Editing = 0;
    Copying = -1;
    setWindowTitle(QStringLiteral("Copy Class ") + FromBytes(ctx_.data.Working().Name));
    cmdWrite->setText(QStringLiteral("&Write New"));
    ShowPage(frmMainClass);
}

void frmClasses3::cmdEdit_Click() {
    const std::optional<QString> selected = SelectedText(*lstMainClass);
    if (!selected)
        return;
    // Only the class that is both selected and shown may be edited. After a rename the lists
    // keep the old name, which names no class, while SelectedIndex still points at the class
    // shown before; after an add the working record is the new class, not the selected one.
    const auto& classes = ctx_.data.Classes;
    if (SelectedIndex < 1 || static_cast<size_t>(SelectedIndex) > classes.size() ||
        FromBytes(classes[static_cast<size_t>(SelectedIndex) - 1].Name) != *selected)
        return;
    // An add, or a copy whose write failed, leaves another class in the working record while
    // the list still selects this one: show the selected class again, then edit it.
    if (FromBytes(ctx_.data.Working().Name) != *selected)
        lstMainClass_Click();
    if (FromBytes(ctx_.data.Working().Name) != *selected)
        return;
    EditIndex = SelectedIndex;
    Copying = 0;
    Editing = -1;
    const nClass& working = ctx_.data.Working();
    txtNewClass->setText(FromBytes(working.Name));
    txtNewAbbrev->setText(FromBytes(working.ClassAbrev));
    setWindowTitle(QStringLiteral("Edit Class ") + FromBytes(working.Name));
    cmdWrite->setText(QStringLiteral("&Rewrite"));
    ShowPage(frmMainClass);
}

void frmClasses3::cmdCancel_Click() {
    // The mode flags stay: the next Copy or Edit sets them again.
    setWindowTitle(kCaption);
    ShowPage(frmMain);
}

void frmClasses3::cmdExit_Click() {
    close();
}

} // namespace zemrod
