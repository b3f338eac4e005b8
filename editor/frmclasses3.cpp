// The class editor window as a whole: its five pages on one area, loading, activation and
// closing, the page buttons and the Copy/Edit/Cancel modes.
#include "editor/frmclasses3.h"

#include "appkit/busy.h"
#include "appkit/twips.h"
#include "appkit/windowfeedback.h"
#include "appkit/windowplace.h"
#include "editor/classinfopage.h"
#include "editor/classskillspage.h"
#include "editor/editpage.h"
#include "editor/mainpage.h"
#include "editor/pagekit.h"
#include "editor/spellspage.h"
#include "editor/uihelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

namespace zemrod {

namespace {

const QString kCaption = QStringLiteral("Class Edit");

} // namespace

frmClasses3::frmClasses3(AppContext& context, QWidget* parent)
    : QMainWindow(parent), ctx_(context) {
    setObjectName(QStringLiteral("frmClasses3"));
    setWindowTitle(kCaption);

    sbarStatus = new QStatusBar(this);
    sbarStatus->setObjectName(QStringLiteral("sbarStatus"));
    setStatusBar(sbarStatus);

    // The pages scroll where the screen is smaller than they are.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The keyboard belongs to the pages; the area scrolls to the control that has it.
    scroll->setFocusPolicy(Qt::NoFocus);
    pageArea_ = new QWidget(scroll);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    auto* cell = new QGridLayout(pageArea_);
    cell->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(pageArea_);
    setCentralWidget(scroll);

    frmMain = new MainPage(pageArea_);
    frmMainClass = new EditPage(pageArea_);
    frmClassInfo = new ClassInfoPage(pageArea_);
    frmSpells = new SpellsPage(pageArea_);
    frmClassSkills = new ClassSkillsPage(pageArea_);
    ConnectPages();

    for (QFrame* page : std::initializer_list<QFrame*>{frmMain, frmMainClass, frmClassInfo,
                                                       frmSpells, frmClassSkills}) {
        // A hidden page takes no room: the area scrolls for the page shown only, and paging
        // never resizes the window.
        cell->addWidget(page, 0, 0);
        page->setVisible(page == frmMain);
    }

    for (const auto& boxes : {frmClassInfo->SelectOnFocusBoxes(), frmSpells->SelectOnFocusBoxes()})
        for (QLineEdit* box : boxes)
            box->installEventFilter(this);

    KeepDisabledTextReadable(*this);
    resize(FirstSize());
    Form_Load();
}

frmClasses3::~frmClasses3() = default;

QSize frmClasses3::FirstSize() const {
    // The client area of 10710 x 6615 twips holds the status bar; the pages may want more.
    QSize pages;
    for (const QFrame* page : std::initializer_list<const QFrame*>{
             frmMain, frmMainClass, frmClassInfo, frmSpells, frmClassSkills})
        pages = pages.expandedTo(page->minimumSizeHint());
    QSize size(std::max(Twips(10710), pages.width()),
               std::max(Twips(6615), pages.height() + sbarStatus->sizeHint().height()));
    // Room for the window's frame, which is not known before it is shown.
    const QSize frame(Twips(240), Twips(600));
    return size.boundedTo(screen()->availableGeometry().size() - frame);
}

void frmClasses3::ConnectListClick(QListWidget& list, std::function<void()> onClick) {
    QListWidget* const source = &list;
    list.viewport()->installEventFilter(this);
    connect(source, &QListWidget::itemSelectionChanged, this, [this, source, onClick] {
        if (source->selectedItems().isEmpty())
            return;
        if (pressedList_ == source)
            pressChangedSelection_ = true;
        onClick();
    });
    connect(source, &QAbstractItemView::pressed, this, [this, source, onClick] {
        const bool alreadyRun = pressedList_ == source && pressChangedSelection_;
        pressedList_ = nullptr;
        if (!alreadyRun)
            onClick();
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

std::array<QListWidget*, 5> frmClasses3::NameLists() const {
    return {frmMain->lstMainClass, frmMainClass->lstClass, frmClassSkills->lstClassSkillTemplate,
            frmClassInfo->lstClassTemplate, frmSpells->lstSpellTemplate};
}

int frmClasses3::Relist(int row, const QString& name) {
    int inserted = -1;
    // The five lists are parallel: the same name goes to the same sorted row in each; moving
    // rows runs no handler, and the selected class stays selected.
    for (QListWidget* list : NameLists()) {
        const QSignalBlocker block(list);
        if (row >= 0 && row < list->count())
            delete list->takeItem(row);
        inserted = InsertSorted(*list, name);
    }
    return inserted;
}

void frmClasses3::ConnectPages() {
    MainPage& main = *frmMain;
    ConnectListClick(*main.lstMainClass, [this] { lstMainClass_Click(); });
    connect(main.cmdCopy, &QPushButton::clicked, this, &frmClasses3::cmdCopy_Click);
    connect(main.cmdEdit, &QPushButton::clicked, this, &frmClasses3::cmdEdit_Click);
    connect(main.cmdDelete, &QPushButton::clicked, this, &frmClasses3::cmdDelete_Click);
    connect(main.cmdExit, &QPushButton::clicked, this, &frmClasses3::cmdExit_Click);
    connect(main.cmdImport, &QPushButton::clicked, this, &frmClasses3::cmdImport_Click);
    connect(main.cmdExport, &QPushButton::clicked, this, &frmClasses3::cmdExport_Click);

    // The page buttons change nothing but which page shows.
    const auto pageButton = [this](QPushButton* button, QFrame* page) {
        connect(button, &QPushButton::clicked, this, [this, page] { ShowPage(page); });
    };
    EditPage& edit = *frmMainClass;
    ConnectListClick(*edit.lstClass, [this] { lstClass_Click(); });
    pageButton(edit.cmdSpells, frmSpells);
    pageButton(edit.cmdKnack, frmClassSkills);
    pageButton(edit.cmdClassInfo, frmClassInfo);
    connect(edit.cmdWrite, &QPushButton::clicked, this, &frmClasses3::cmdWrite_Click);
    connect(edit.cmdCancel, &QPushButton::clicked, this, &frmClasses3::cmdCancel_Click);

    ConnectListClick(*frmClassInfo->lstClassTemplate, [this] { lstClassTemplate_Click(); });
    pageButton(frmClassInfo->cmdOkayClassInfo, frmMainClass);

    SpellsPage& spells = *frmSpells;
    pageButton(spells.cmdOkaySpells, frmMainClass);
    // A new school or sphere: the + button or Return in its box.
    const auto newSchool = [this] {
        AddNewName(*frmSpells->txtNewSchool, ctx_.data.AllSchools, QStringLiteral("school"),
                   &SpellsPage::AddKnownSchool);
    };
    const auto newSphere = [this] {
        AddNewName(*frmSpells->txtNewSphere, ctx_.data.AllSpheres, QStringLiteral("sphere"),
                   &SpellsPage::AddKnownSphere);
    };
    connect(spells.cmdNewSchool, &QPushButton::clicked, this, newSchool);
    connect(spells.txtNewSchool, &QLineEdit::returnPressed, this, newSchool);
    connect(spells.cmdNewSphere, &QPushButton::clicked, this, newSphere);
    connect(spells.txtNewSphere, &QLineEdit::returnPressed, this, newSphere);
    ConnectListClick(*spells.lstSpellTemplate, [this] { lstSpellTemplate_Click(); });

    ConnectListClick(*frmClassSkills->lstClassSkillTemplate,
                     [this] { lstClassSkillTemplate_Click(); });
    pageButton(frmClassSkills->cmdOkayClassSkills, frmMainClass);

    ConnectTableEdits();
}

// ---- window events

void frmClasses3::Form_Load() {
    ClassData& data = ctx_.data;
    data.HighestClassNumber = 0;
    ClassesChanged = false;
    editsWaiting_ = 0;
    removalsWaiting_.clear();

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

    frmClassInfo->LoadChoices();

    data.HighestClassNumber = 0;
    QStringList names;
    names.reserve(static_cast<qsizetype>(data.Classes.size()));
    for (const ClassRecord& record : data.Classes) {
        data.HighestClassNumber = std::max(data.HighestClassNumber, record.ClassNumber);
        names << FromBytes(record.Name);
    }
    // One sort per list gives the order of inserting the names one by one, and the five lists
    // stay parallel: a row means the same class in each.
    for (QListWidget* list : NameLists())
        FillSorted(*list, names);

    frmClassSkills->LoadKnownSkills(data.AllSkills);
    frmSpells->LoadKnownNames(data.AllSchools, data.AllSpheres);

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
    editsWaiting_ = 0;
    removalsWaiting_.clear();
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
    SavePlace(ctx_.env.settings, kClassEditorKey, *this);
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
        if (watched == &frmClassInfo->NameBox())
            txtNewClass_LostFocus();
        else if (watched == &frmClassInfo->AbbrevBox())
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
    for (QFrame* other : std::initializer_list<QFrame*>{frmMain, frmMainClass, frmClassInfo,
                                                        frmSpells, frmClassSkills})
        if (other != page)
            other->setVisible(false);
    // The page shown takes the keyboard, so that its keys work without a click first.
    QWidget* focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        return;
    for (QWidget* next = page->nextInFocusChain(); next && next != page;
         next = next->nextInFocusChain())
        if (page->isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

void frmClasses3::cmdCopy_Click() {
    if (frmMain->lstMainClass->selectedItems().isEmpty())
        return;
    EditIndex = 0;
    Editing = 0;
    Copying = -1;
    setWindowTitle(QStringLiteral("Copy Class ") + FromBytes(ctx_.data.Working().Name));
    frmMainClass->cmdWrite->setText(QStringLiteral("&Write New"));
    ShowPage(frmMainClass);
}

void frmClasses3::cmdEdit_Click() {
    const std::optional<QString> selected = SelectedText(*frmMain->lstMainClass);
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
    frmClassInfo->SetNames(FromBytes(working.Name), FromBytes(working.ClassAbrev));
    setWindowTitle(QStringLiteral("Edit Class ") + FromBytes(working.Name));
    frmMainClass->cmdWrite->setText(QStringLiteral("&Rewrite"));
    ShowPage(frmMainClass);
}

void frmClasses3::cmdCancel_Click() {
    // The mode flags stay: the next Copy or Edit sets them again.
    setWindowTitle(kCaption);
    ShowPage(frmMain);
    // What was typed or chosen since Copy or Edit is dropped: the selected class shows again as
    // stored, so that no later Rewrite or Copy takes the cancelled values.
    if (!frmMain->lstMainClass->selectedItems().isEmpty())
        lstMainClass_Click();
}

void frmClasses3::cmdExit_Click() {
    close();
}

} // namespace zemrod
