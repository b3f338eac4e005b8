#include "editor/spellspage.h"

#include "classfile/layout.h"
#include "editor/uihelpers.h"
#include "host/numeric_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace zemrod {

namespace {

const QString kSpellHeader = QStringLiteral(" 1  2  3  4  5  6  7  8  9 10 11");

// A sphere result is written as a plain number: a whole value as its digits, anything else in
// the shortest form that reads back through the numeric-text rule.
QString PlainNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15).toUpper();
}

double NumericValue(const QLineEdit& box) {
    const QByteArray utf8 = box.text().toUtf8();
    return NumericText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::string NameBytes(const QString& text) {
    // Every name in these lists came from the file's bytes, so the conversion always succeeds.
    return ToBytes(text).value_or(text.toStdString());
}

// What moving one sphere between the lists does to the sphere points, the costs added in this
// order.
double ToMinor(double points, const std::string& sphere) {
    return points + SpellsPage::SphereValue(sphere, false);
}
double OutOfMinor(double points, const std::string& sphere) {
    return points - SpellsPage::SphereValue(sphere, false);
}
double MinorToMajor(double points, const std::string& sphere) {
    return points + SpellsPage::SphereValue(sphere, true) - SpellsPage::SphereValue(sphere, false);
}
double MajorToMinor(double points, const std::string& sphere) {
    return points + SpellsPage::SphereValue(sphere, false) - SpellsPage::SphereValue(sphere, true);
}

void MoveAll(QListWidget& from, QListWidget& to) {
    for (int i = 0; i < from.count(); ++i)
        InsertSorted(to, from.item(i)->text());
    ClearList(from);
}

// Wide enough for a row of one-digit values beside the vertical scroll bar; wider values
// scroll sideways.
void SizeTable(QListWidget& list, QLabel& header) {
    list.setMinimumWidth(ListWidthFor(list, kSpellHeader + QStringLiteral("  ")));
    header.setIndent(TextIndent(list));
}

// Wide enough for `columns` characters of the list's font beside the vertical scroll bar.
void SizeNameList(QListWidget& list, int columns) {
    list.setMinimumWidth(ListWidthFor(list, QString(columns, QLatin1Char('M'))));
}

QCheckBox* NewCheck(QWidget& page, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, &page);
    box->setObjectName(name);
    return box;
}

// A frame of the school or sphere controls. It is disabled whenever its spell kind is unused;
// the window keeps its disabled text readable.
QFrame* NewBox(QWidget& page, const QString& name) {
    auto* frame = new QFrame(&page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// An arrow pair, centred beside the lists it moves between.
QVBoxLayout* Arrows(QPushButton* upper, QPushButton* lower) {
    auto* column = new QVBoxLayout;
    column->addStretch(1);
    column->addWidget(upper);
    column->addWidget(lower);
    column->addStretch(1);
    return column;
}

QHBoxLayout* NewNameRow(QPushButton* plus, QLineEdit* text) {
    auto* row = new QHBoxLayout;
    row->addWidget(plus);
    row->addWidget(text, 1);
    return row;
}

// One list of a frame's chain of name lists, and the arrow pair that moves names into it from
// the next list and back (none after the last list).
struct ChainLink {
    QListWidget* SpellsPage::*list;
    const char* name; // "lst" + name under the heading "lbl" + name
    const char* heading;
    QPushButton* SpellsPage::*add = nullptr;    // "cmdAdd" + arrows ("<"), tip "Add " + what
    QPushButton* SpellsPage::*remove = nullptr; // "cmdRemove" + arrows (">")
    const char* arrows = nullptr;
    const char* what = nullptr;
};

// Creates the chain's headings, lists and arrows in order and lays them out in the frame's grid:
// headings on row 0, lists (which share the width) and arrows on row 1.
QGridLayout* BuildChain(SpellsPage& page, QFrame& frame, std::initializer_list<ChainLink> links) {
    auto* grid = new QGridLayout(&frame);
    int column = 0;
    for (const ChainLink& link : links) {
        const QString name = QString::fromLatin1(link.name);
        QLabel* heading =
            NewLabel(frame, QStringLiteral("lbl") + name, QString::fromLatin1(link.heading), true);
        QListWidget* list = NewList(frame, QStringLiteral("lst") + name,
                                    QAbstractItemView::ExtendedSelection, true);
        page.*link.list = list;
        grid->addWidget(heading, 0, column);
        grid->addWidget(list, 1, column);
        grid->setColumnStretch(column, 1);
        ++column;
        if (!link.add)
            continue;
        const QString arrows = QString::fromLatin1(link.arrows);
        const QString what = QString::fromLatin1(link.what);
        QPushButton* add = NewButton(frame, QStringLiteral("cmdAdd") + arrows, QStringLiteral("<"),
                                     QStringLiteral("Add ") + what);
        QPushButton* remove = NewButton(frame, QStringLiteral("cmdRemove") + arrows,
                                        QStringLiteral(">"), QStringLiteral("Remove ") + what);
        page.*link.add = add;
        page.*link.remove = remove;
        grid->addLayout(Arrows(add, remove), 1, column++);
    }
    grid->setRowStretch(1, 1);
    return grid;
}

constexpr size_t kTableSize = layout::kSpellTable;
constexpr int kRows = static_cast<int>(layout::kSpellRows);

size_t Count(int16_t stored) {
    return stored > 0 ? static_cast<size_t>(stored) : 0;
}

// A spell table at its full length, so that a short one still shows 100 rows.
void ShowTable(QListWidget& list, const IntList& values) {
    IntList table(kTableSize, 0);
    std::copy_n(values.begin(), std::min(values.size(), table.size()), table.begin());
    ClearList(list);
    for (int row = 1; row <= kRows; ++row)
        AppendRow(list, SpellsPage::SpellRow(table, row));
}

// A check box of spell use, the record's flag it shows and stores, and the handler a change
// from code runs; in the order of showing.
struct SpellUse {
    QCheckBox* SpellsPage::*box;
    int32_t ClassRecord::*flag;
    void (SpellsPage::*onClick)();
    void (SpellsPage::*follow)(); // what the box's state decides afterwards
};

} // namespace

SpellsPage::SpellsPage(QWidget* parent) : QFrame(parent) {
    MakePage(*this, QStringLiteral("frmSpells"));
    QFrame& page = *this;
    constexpr auto kSingle = QAbstractItemView::SingleSelection;

    // Top band: template list, standard table, alternate table, Okay.
    auto* lblSpellTemplate = NewLabel(page, QStringLiteral("lblSpellTemplate"),
                                      QStringLiteral("Class Spell Template "), true);
    lstSpellTemplate = NewList(page, QStringLiteral("lstSpellTemplate"), kSingle, true);
    SizeNameList(*lstSpellTemplate, 12);
    auto* lblSpell1 =
        NewLabel(page, QStringLiteral("lblSpell1"), QStringLiteral("Standard Spells"), true);
    auto* lblSpell1Header = NewLabel(page, QStringLiteral("lblSpell1Header"), kSpellHeader, true);
    lstSpell1 = NewList(page, QStringLiteral("lstSpell1"), kSingle, true);
    auto* lblSpell2 =
        NewLabel(page, QStringLiteral("lblSpell2"), QStringLiteral("Alternate Spells"), true);
    auto* lblSpell2Header = NewLabel(page, QStringLiteral("lblSpell2Header"), kSpellHeader, true);
    lstSpell2 = NewList(page, QStringLiteral("lstSpell2"), kSingle, true);
    SizeTable(*lstSpell1, *lblSpell1Header);
    SizeTable(*lstSpell2, *lblSpell2Header);
    cmdOkaySpells = NewButton(page, QStringLiteral("cmdOkaySpells"), QStringLiteral("Okay"));

    // Middle band: spell use, points and limited study.
    chkAllowOneMage =
        NewCheck(page, QStringLiteral("chkAllowOneMage"), QStringLiteral("Allow One Sphere"));
    chkUseMage = NewCheck(page, QStringLiteral("chkUseMage"), QStringLiteral("Use Mage Spells"));
    auto* lblSchoolPoints =
        NewLabel(page, QStringLiteral("lblSchoolPoints"), QStringLiteral("School Points"));
    txtSchoolPoints = NewTextBox(page, QStringLiteral("txtSchoolPoints"));
    chkLimitedStudy = NewCheck(page, QStringLiteral("chkLimitedStudy"),
                               QStringLiteral("Schools/Spheres selected don't cost anything."));
    auto* lblSpherePoints =
        NewLabel(page, QStringLiteral("lblSpherePoints"), QStringLiteral("Sphere Points"));
    txtSpherePoints = NewTextBox(page, QStringLiteral("txtSpherePoints"));
    ChkAllowOnePriest =
        NewCheck(page, QStringLiteral("ChkAllowOnePriest"), QStringLiteral("Allow One School"));
    chkUsePriest =
        NewCheck(page, QStringLiteral("chkUsePriest"), QStringLiteral("Use Priest Spells"));
    const int pointsWidth =
        QFontMetrics(txtSchoolPoints->font()).horizontalAdvance(QStringLiteral("000000000"));
    txtSchoolPoints->setFixedWidth(pointsWidth);
    txtSpherePoints->setFixedWidth(pointsWidth);

    // Bottom band, left: the schools.
    frmSchools = NewBox(page, QStringLiteral("frmSchools"));
    QFrame& schools = *frmSchools;
    using P = SpellsPage;
    QGridLayout* schoolGrid = BuildChain(*this, schools,
                                         {{&P::lstSchools, "Schools", "Schools", &P::cmdAddSchool,
                                           &P::cmdRemoveSchool, "School", "School"},
                                          {&P::lstAvaSchools, "AvaSchools", "Ava Schools"}});
    cmbSchool = new QComboBox(&schools);
    cmbSchool->setObjectName(QStringLiteral("cmbSchool"));
    cmbSchool->setEditable(true);
    // The list is kept sorted by InsertSorted; a typed name is a school of study, not a choice
    // to add to it.
    cmbSchool->setInsertPolicy(QComboBox::NoInsert);
    // The school of study is stored as typed: an inline completion would store a prefix as the
    // longer known name, in that name's letter case.
    cmbSchool->setCompleter(nullptr);
    cmdNewSchool = NewButton(schools, QStringLiteral("cmdNewSchool"), QStringLiteral("+"),
                             QStringLiteral("Add New School"));
    txtNewSchool = NewTextBox(schools, QStringLiteral("txtNewSchool"));

    // Bottom band, right: the spheres, a chain of major, minor and available.
    frmSpheres = NewBox(page, QStringLiteral("frmSpheres"));
    QFrame& spheres = *frmSpheres;
    QGridLayout* sphereGrid =
        BuildChain(*this, spheres,
                   {{&P::lstSpheresMajor, "SpheresMajor", "Spheres Major", &P::cmdAddSphereMajor,
                     &P::cmdRemoveSphereMajor, "SphereMajor", "Major"},
                    {&P::lstSpheresMinor, "SpheresMinor", "Spheres Minor", &P::cmdAddSphereMinor,
                     &P::cmdRemoveSphereMinor, "SphereMinor", "Minor"},
                    {&P::lstAvaSpheres, "AvaSpheres", "Ava Spheres"}});
    cmdNewSphere = NewButton(spheres, QStringLiteral("cmdNewSphere"), QStringLiteral("+"),
                             QStringLiteral("Add New Sphere"));
    txtNewSphere = NewTextBox(spheres, QStringLiteral("txtNewSphere"));

    availableSchools_ = std::make_unique<AvailableNames>(*lstAvaSchools);
    availableSpheres_ = std::make_unique<AvailableNames>(*lstAvaSpheres);
    for (QListWidget* list : {lstSchools, lstAvaSchools})
        SizeNameList(*list, 11);
    // The longest of the cheap spheres, "Elemental, Water", fits.
    for (QListWidget* list : {lstSpheresMajor, lstSpheresMinor, lstAvaSpheres})
        SizeNameList(*list, 16);
    const int buttonWidth =
        QFontMetrics(cmdAddSchool->font()).horizontalAdvance(QStringLiteral("<")) * 4;
    for (QPushButton* button :
         {cmdAddSchool, cmdRemoveSchool, cmdAddSphereMajor, cmdRemoveSphereMajor, cmdAddSphereMinor,
          cmdRemoveSphereMinor, cmdNewSchool, cmdNewSphere})
        button->setFixedWidth(std::max(buttonWidth, 28));

    // ---- the three bands
    auto* top = new QHBoxLayout;
    {
        // The template list starts level with the tables' rows.
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(lblSpellTemplate);
        column->addSpacing(lblSpell1Header->sizeHint().height());
        column->addWidget(lstSpellTemplate, 1);
        top->addLayout(column, 1);
    }
    for (auto [label, header, list] : {std::tuple{lblSpell1, lblSpell1Header, lstSpell1},
                                       std::tuple{lblSpell2, lblSpell2Header, lstSpell2}}) {
        QVBoxLayout* column = Stacked({label, header}, 0);
        column->addWidget(list, 1);
        top->addLayout(column);
    }
    top->addLayout(ButtonColumn({cmdOkaySpells}));

    auto* middle = new QHBoxLayout;
    middle->addLayout(Stacked({chkAllowOneMage, chkUseMage}, 2));
    middle->addSpacing(16);
    middle->addLayout(Stacked({lblSchoolPoints, txtSchoolPoints}, 2));
    middle->addStretch(1);
    middle->addWidget(chkLimitedStudy);
    middle->addStretch(1);
    middle->addLayout(Stacked({lblSpherePoints, txtSpherePoints}, 2));
    middle->addSpacing(16);
    middle->addLayout(Stacked({ChkAllowOnePriest, chkUsePriest}, 2));

    schoolGrid->addWidget(cmbSchool, 2, 0);
    schoolGrid->addLayout(NewNameRow(cmdNewSchool, txtNewSchool), 2, 2);
    sphereGrid->addLayout(NewNameRow(cmdNewSphere, txtNewSphere), 2, 4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&schools, 3);
    bottom->addWidget(&spheres, 5);

    auto* bands = new QVBoxLayout(&page);
    bands->addLayout(top, 1);
    bands->addLayout(middle);
    bands->addLayout(bottom, 1);

    // ---- what the user does on this page (code runs the handlers itself)
    const auto onClick = [this](QPushButton* button, auto&& run) {
        connect(button, &QPushButton::clicked, this, run);
    };
    onClick(cmdAddSchool, [this] { MoveSchools(*lstAvaSchools, *lstSchools); });
    onClick(cmdRemoveSchool, [this] { MoveSchools(*lstSchools, *lstAvaSchools); });
    onClick(cmdAddSphereMinor, [this] { MoveSpheres(*lstAvaSpheres, *lstSpheresMinor, ToMinor); });
    onClick(cmdRemoveSphereMinor,
            [this] { MoveSpheres(*lstSpheresMinor, *lstAvaSpheres, OutOfMinor); });
    onClick(cmdAddSphereMajor,
            [this] { MoveSpheres(*lstSpheresMinor, *lstSpheresMajor, MinorToMajor); });
    onClick(cmdRemoveSphereMajor,
            [this] { MoveSpheres(*lstSpheresMajor, *lstSpheresMinor, MajorToMinor); });
    connect(chkUseMage, &QCheckBox::clicked, this, &SpellsPage::chkUseMage_Click);
    connect(chkUsePriest, &QCheckBox::clicked, this, &SpellsPage::chkUsePriest_Click);
    connect(chkLimitedStudy, &QCheckBox::clicked, this, &SpellsPage::chkLimitedStudy_Click);
    // Enter in a new-name box adds the name; the window connects that.
    PageKeys(page, *cmdOkaySpells, cmdOkaySpells, {txtNewSchool, txtNewSphere});
}

int16_t SpellsPage::SphereValue(const std::string& InSphere, bool InMajor) {
    static const char* const kCheap[] = {"ALL",
                                         "ASTRAL",
                                         "CHAOS",
                                         "ELEMENTAL, AIR",
                                         "ELEMENTAL, EARTH",
                                         "ELEMENTAL, FIRE",
                                         "ELEMENTAL, WATER",
                                         "GUARDIAN",
                                         "SUN",
                                         "TRAVELERS",
                                         "WAR",
                                         "WEATHER"};
    // No Windows-1252 letter outside ASCII upper-cases into ASCII, so ASCII upper case decides.
    std::string upper = InSphere;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (const char* name : kCheap) {
        if (upper == name)
            return InMajor ? 5 : 3;
    }
    return InMajor ? 10 : 5;
}

QString SpellsPage::GetSpherePoints() const {
    int32_t total = 0;
    for (int i = 0; i < lstSpheresMajor->count(); ++i)
        total += SphereValue(NameBytes(lstSpheresMajor->item(i)->text()), true);
    for (int i = 0; i < lstSpheresMinor->count(); ++i)
        total += SphereValue(NameBytes(lstSpheresMinor->item(i)->text()), false);
    return QString::number(total);
}

QString SpellsPage::SchoolPoints() const {
    // Five per school. The product is shown in full even past 6553 schools, where a 16-bit
    // product would overflow; the box is display only and never stored.
    return QString::number(5LL * lstSchools->count());
}

QString SpellsPage::SpellRow(const IntList& table, int row) {
    QString text;
    for (int column = 1; column <= 11; ++column) {
        const long long index = (static_cast<long long>(row) - 1) * 11 + column - 1;
        if (index < 0 || index >= static_cast<long long>(table.size()))
            continue;
        text += QStringLiteral("  ") + QString::number(table[static_cast<size_t>(index)]);
    }
    return text.mid(1);
}

void SpellsPage::MoveSchools(QListWidget& from, QListWidget& to) {
    MoveSelected(from, &to, [this](const QString&) {
        if (CheckValue(*chkLimitedStudy) == 0)
            txtSchoolPoints->setText(SchoolPoints());
    });
}

void SpellsPage::MoveSpheres(QListWidget& from, QListWidget& to, SphereCost cost) {
    MoveSelected(from, &to, [this, cost](const QString& name) {
        if (CheckValue(*chkLimitedStudy) != 0)
            return;
        txtSpherePoints->setText(
            PlainNumber(cost(NumericValue(*txtSpherePoints), NameBytes(name))));
    });
}

void SpellsPage::chkUseMage_Click() {
    if (CheckValue(*chkUseMage) == 1) {
        frmSchools->setEnabled(true);
        txtSchoolPoints->setEnabled(true);
        return;
    }
    frmSchools->setEnabled(false);
    MoveAll(*lstSchools, *lstAvaSchools);
    txtSchoolPoints->setText(QStringLiteral("0"));
    txtSchoolPoints->setEnabled(false);
}

void SpellsPage::chkUsePriest_Click() {
    if (CheckValue(*chkUsePriest) == 1) {
        frmSpheres->setEnabled(true);
        txtSpherePoints->setEnabled(true);
        return;
    }
    MoveAll(*lstSpheresMajor, *lstAvaSpheres);
    MoveAll(*lstSpheresMinor, *lstAvaSpheres);
    frmSpheres->setEnabled(false);
    txtSpherePoints->setText(QStringLiteral("0"));
    txtSpherePoints->setEnabled(false);
}

void SpellsPage::chkLimitedStudy_Click() {
    if (CheckValue(*chkLimitedStudy) == 1) {
        txtSpherePoints->setText(QStringLiteral("0"));
        txtSpherePoints->setEnabled(false);
        txtSchoolPoints->setText(QStringLiteral("0"));
        txtSchoolPoints->setEnabled(false);
        return;
    }
    ShowPoints();
}

void SpellsPage::RefreshPoints() {
    if (CheckValue(*chkLimitedStudy) == 0)
        ShowPoints();
}

void SpellsPage::ShowPoints() {
    if (CheckValue(*chkUseMage) == 1) {
        txtSchoolPoints->setEnabled(true);
        txtSchoolPoints->setText(SchoolPoints());
    }
    if (CheckValue(*chkUsePriest) == 1) {
        txtSpherePoints->setEnabled(true);
        txtSpherePoints->setText(GetSpherePoints());
    }
}

void SpellsPage::FollowUseMage() {
    const bool on = CheckValue(*chkUseMage) == 1;
    frmSchools->setEnabled(on);
    txtSchoolPoints->setEnabled(on);
}

void SpellsPage::FollowUsePriest() {
    const bool on = CheckValue(*chkUsePriest) == 1;
    txtSpherePoints->setEnabled(on);
    frmSpheres->setEnabled(on);
}

void SpellsPage::Show(const ClassRecord& record, const StringList& allSchools,
                      const StringList& allSpheres) {
    ShowTable(*lstSpell1, record.SpllLvl);
    ShowTable(*lstSpell2, record.SpllLvl2);

    // A changed box runs its own handler, whose list changes the fills below replace.
    using P = SpellsPage;
    using R = ClassRecord;
    static constexpr SpellUse kSpellUse[] = {
        {&P::chkAllowOneMage, &R::AllowOneMage, nullptr, nullptr},
        {&P::ChkAllowOnePriest, &R::AllowOnePriest, nullptr, nullptr},
        {&P::chkUseMage, &R::UseMage, &P::chkUseMage_Click, &P::FollowUseMage},
        {&P::chkUsePriest, &R::UsePriest, &P::chkUsePriest_Click, &P::FollowUsePriest},
        {&P::chkLimitedStudy, &R::LimitedStudy, &P::chkLimitedStudy_Click, nullptr},
    };
    for (const SpellUse& use : kSpellUse) {
        const auto onClick = use.onClick;
        SetCheckFromCode(*(this->*use.box), record.*use.flag,
                         onClick ? std::function<void()>([this, onClick] { (this->*onClick)(); })
                                 : std::function<void()>());
        if (use.follow)
            (this->*use.follow)();
    }

    // Schools: the record's, and every other known school as available.
    const QStringList schools = ListNames(record.Schools, record.NumSchools);
    FillSorted(*lstSchools, schools);
    if (availableSchools_->Show(allSchools, schools))
        choicesShown_ = false;
    ShowSchoolOfStudy(record.SchoolOfStudy);

    // Spheres: the record's major and minor ones, and every other known sphere as available.
    const QStringList major = ListNames(record.SpheresMajor, record.NumSpheresMajor);
    const QStringList minor = ListNames(record.SpheresMinor, record.NumSpheresMinor);
    FillSorted(*lstSpheresMajor, major);
    FillSorted(*lstSpheresMinor, minor);
    availableSpheres_->Show(allSpheres, major + minor);

    // Points; with Limited Study checked the boxes keep what the check box handlers left.
    RefreshPoints();
}

bool SpellsPage::Loadable(const ClassRecord& t) {
    return t.SpllLvl.size() >= kTableSize && t.SpllLvl2.size() >= kTableSize &&
           Count(t.NumSchools) <= t.Schools.size() &&
           Count(t.NumSpheresMajor) <= t.SpheresMajor.size() &&
           Count(t.NumSpheresMinor) <= t.SpheresMinor.size();
}

void SpellsPage::ShowSchoolOfStudy(const std::string& school) {
    if (!choicesShown_) {
        // In one sorted fill: one at a time, a catalogue with thousands of schools took seconds.
        QStringList choices = availableSchools_->Known();
        choices << QString();
        schoolChoices_ = SortedNames(std::move(choices));
        const QSignalBlocker block(cmbSchool);
        cmbSchool->clear();
        cmbSchool->addItems(schoolChoices_);
        choicesShown_ = true;
    }
    const QSignalBlocker block(cmbSchool);
    const int index = std::max(0, static_cast<int>(schoolChoices_.indexOf(FromBytes(school))));
    cmbSchool->setCurrentIndex(index);
    // The same choice current again leaves the text box as the user left it (cursor, selection,
    // undo); the record's school is shown anew.
    cmbSchool->setEditText(cmbSchool->itemText(index));
}

void SpellsPage::LoadKnownNames(const StringList& schools, const StringList& spheres) {
    if (availableSchools_->Show(schools, {}))
        choicesShown_ = false;
    availableSpheres_->Show(spheres, {});
}

void SpellsPage::AddKnownSchool(const QString& name) {
    InsertSorted(*lstAvaSchools, name);
    choicesShown_ = false; // the box now holds one more than schoolChoices_
    // An empty combo box would make its first item current and show it; the school of study
    // the box shows must not change by adding a choice.
    const int current = cmbSchool->currentIndex();
    const QString shown = cmbSchool->currentText();
    InsertSorted(*cmbSchool, name);
    if (current < 0 || cmbSchool->currentText() != shown) {
        const QSignalBlocker block(cmbSchool);
        if (current < 0)
            cmbSchool->setCurrentIndex(-1);
        cmbSchool->setEditText(shown);
    }
}

void SpellsPage::AddKnownSphere(const QString& name) {
    InsertSorted(*lstAvaSpheres, name);
}

std::optional<WriteRefusal> SpellsPage::CheckSchoolOfStudy() const {
    if (auto problem = TextProblem(TrimBlanks(cmbSchool->currentText()),
                                   QStringLiteral("The school of study on the spells page")))
        return WriteRefusal{*problem, cmbSchool, const_cast<SpellsPage*>(this)};
    return std::nullopt;
}

std::optional<WriteRefusal> SpellsPage::CheckLists() const {
    auto& page = const_cast<SpellsPage&>(*this);
    if (auto refusal = CheckNameList(*lstSpheresMajor, QStringLiteral("Spheres Major"), page))
        return refusal;
    if (auto refusal = CheckNameList(*lstSchools, QStringLiteral("Schools"), page))
        return refusal;
    return CheckNameList(*lstSpheresMinor, QStringLiteral("Spheres Minor"), page);
}

void SpellsPage::Store(ClassRecord& r) const {
    r.SchoolOfStudy = ToBytes(TrimBlanks(cmbSchool->currentText())).value_or(std::string());
    r.UsePriest = CheckValue(*chkUsePriest);
    r.UseMage = CheckValue(*chkUseMage);
    r.AllowOneMage = CheckValue(*chkAllowOneMage);
    r.AllowOnePriest = CheckValue(*ChkAllowOnePriest);
    r.LimitedStudy = CheckValue(*chkLimitedStudy);
    r.SpheresMajor = ListBytes(*lstSpheresMajor, false);
    r.NumSpheresMajor = static_cast<int16_t>(r.SpheresMajor.size());
    r.Schools = ListBytes(*lstSchools, false);
    r.NumSchools = static_cast<int16_t>(r.Schools.size());
    r.SpheresMinor = ListBytes(*lstSpheresMinor, false);
    r.NumSpheresMinor = static_cast<int16_t>(r.SpheresMinor.size());
}

std::vector<QLineEdit*> SpellsPage::SelectOnFocusBoxes() const {
    return {txtNewSchool, txtNewSphere, txtSchoolPoints, txtSpherePoints};
}

} // namespace zemrod
