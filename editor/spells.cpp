// The spells page: spell use, schools and spheres with their point costs, and the two spell
// tables shown read-only.
#include "classfile/layout.h"
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"
#include "host/numeric_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zemrod {

namespace {

const QString kSpellHeader = QStringLiteral(" 1  2  3  4  5  6  7  8  9 10 11");
constexpr int kMaxNameBytes = static_cast<int>(layout::kMaxWrittenString);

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

// A frame of the school or sphere controls. It is disabled whenever its spell kind is unused,
// and its names stay worth reading then: disabled text is a darker grey than the style's.
QFrame* NewBox(QWidget& page, const QString& name) {
    auto* frame = new QFrame(&page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    QPalette palette = frame->palette();
    const QColor readable = palette.color(QPalette::Active, QPalette::Mid).darker(160);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, readable);
    frame->setPalette(palette);
    return frame;
}

QVBoxLayout* Stacked(std::initializer_list<QWidget*> widgets, int spacing) {
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing);
    for (QWidget* widget : widgets)
        column->addWidget(widget);
    return column;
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

} // namespace

void frmClasses3::BuildSpellsPage() {
    if (!frmSpells) {
        frmSpells = new QFrame(pageArea_ ? pageArea_ : this);
        frmSpells->setObjectName(QStringLiteral("frmSpells"));
        frmSpells->hide();
    }
    QFrame& page = *frmSpells;
    constexpr auto kSingle = QAbstractItemView::SingleSelection;
    constexpr auto kExtended = QAbstractItemView::ExtendedSelection;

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
    auto* lblSchools =
        NewLabel(schools, QStringLiteral("lblSchools"), QStringLiteral("Schools"), true);
    lstSchools = NewList(schools, QStringLiteral("lstSchools"), kExtended, true);
    cmdAddSchool = NewButton(schools, QStringLiteral("cmdAddSchool"), QStringLiteral("<"),
                             QStringLiteral("Add School"));
    cmdRemoveSchool = NewButton(schools, QStringLiteral("cmdRemoveSchool"), QStringLiteral(">"),
                                QStringLiteral("Remove School"));
    auto* lblAvaSchools =
        NewLabel(schools, QStringLiteral("lblAvaSchools"), QStringLiteral("Ava Schools"), true);
    lstAvaSchools = NewList(schools, QStringLiteral("lstAvaSchools"), kExtended, true);
    cmbSchool = new QComboBox(&schools);
    cmbSchool->setObjectName(QStringLiteral("cmbSchool"));
    cmbSchool->setEditable(true);
    // The list is kept sorted by InsertSorted; a typed name is a school of study, not a choice
    // to add to it.
    cmbSchool->setInsertPolicy(QComboBox::NoInsert);
    cmdNewSchool = NewButton(schools, QStringLiteral("cmdNewSchool"), QStringLiteral("+"),
                             QStringLiteral("Add New School"));
    txtNewSchool = NewTextBox(schools, QStringLiteral("txtNewSchool"));

    // Bottom band, right: the spheres, a chain of major, minor and available.
    frmSpheres = NewBox(page, QStringLiteral("frmSpheres"));
    QFrame& spheres = *frmSpheres;
    auto* lblSpheresMajor =
        NewLabel(spheres, QStringLiteral("lblSpheresMajor"), QStringLiteral("Spheres Major"), true);
    lstSpheresMajor = NewList(spheres, QStringLiteral("lstSpheresMajor"), kExtended, true);
    cmdAddSphereMajor = NewButton(spheres, QStringLiteral("cmdAddSphereMajor"), QStringLiteral("<"),
                                  QStringLiteral("Add Major"));
    cmdRemoveSphereMajor = NewButton(spheres, QStringLiteral("cmdRemoveSphereMajor"),
                                     QStringLiteral(">"), QStringLiteral("Remove Major"));
    auto* lblSpheresMinor =
        NewLabel(spheres, QStringLiteral("lblSpheresMinor"), QStringLiteral("Spheres Minor"), true);
    lstSpheresMinor = NewList(spheres, QStringLiteral("lstSpheresMinor"), kExtended, true);
    cmdAddSphereMinor = NewButton(spheres, QStringLiteral("cmdAddSphereMinor"), QStringLiteral("<"),
                                  QStringLiteral("Add Minor"));
    cmdRemoveSphereMinor = NewButton(spheres, QStringLiteral("cmdRemoveSphereMinor"),
                                     QStringLiteral(">"), QStringLiteral("Remove Minor"));
    auto* lblAvaSpheres =
        NewLabel(spheres, QStringLiteral("lblAvaSpheres"), QStringLiteral("Ava Spheres"), true);
    lstAvaSpheres = NewList(spheres, QStringLiteral("lstAvaSpheres"), kExtended, true);
    cmdNewSphere = NewButton(spheres, QStringLiteral("cmdNewSphere"), QStringLiteral("+"),
                             QStringLiteral("Add New Sphere"));
    txtNewSphere = NewTextBox(spheres, QStringLiteral("txtNewSphere"));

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
    {
        auto* column = new QVBoxLayout;
        column->addWidget(cmdOkaySpells);
        column->addStretch(1);
        top->addLayout(column);
    }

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

    {
        auto* grid = new QGridLayout(&schools);
        grid->addWidget(lblSchools, 0, 0);
        grid->addWidget(lstSchools, 1, 0);
        grid->addLayout(Arrows(cmdAddSchool, cmdRemoveSchool), 1, 1);
        grid->addWidget(lblAvaSchools, 0, 2);
        grid->addWidget(lstAvaSchools, 1, 2);
        grid->addWidget(cmbSchool, 2, 0);
        grid->addLayout(NewNameRow(cmdNewSchool, txtNewSchool), 2, 2);
        grid->setRowStretch(1, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
    }
    {
        auto* grid = new QGridLayout(&spheres);
        grid->addWidget(lblSpheresMajor, 0, 0);
        grid->addWidget(lstSpheresMajor, 1, 0);
        grid->addLayout(Arrows(cmdAddSphereMajor, cmdRemoveSphereMajor), 1, 1);
        grid->addWidget(lblSpheresMinor, 0, 2);
        grid->addWidget(lstSpheresMinor, 1, 2);
        grid->addLayout(Arrows(cmdAddSphereMinor, cmdRemoveSphereMinor), 1, 3);
        grid->addWidget(lblAvaSpheres, 0, 4);
        grid->addWidget(lstAvaSpheres, 1, 4);
        grid->addLayout(NewNameRow(cmdNewSphere, txtNewSphere), 2, 4);
        grid->setRowStretch(1, 1);
        for (int column : {0, 2, 4})
            grid->setColumnStretch(column, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(&schools, 3);
    bottom->addWidget(&spheres, 5);

    auto* bands = new QVBoxLayout(&page);
    bands->addLayout(top, 1);
    bands->addLayout(middle);
    bands->addLayout(bottom, 1);

    // ---- what the user does (code runs the handlers itself)
    connect(cmdOkaySpells, &QPushButton::clicked, this, &frmClasses3::cmdOkaySpells_Click);
    connect(cmdAddSchool, &QPushButton::clicked, this, &frmClasses3::cmdAddSchool_Click);
    connect(cmdRemoveSchool, &QPushButton::clicked, this, &frmClasses3::cmdRemoveSchool_Click);
    connect(cmdAddSphereMinor, &QPushButton::clicked, this, &frmClasses3::cmdAddSphereMinor_Click);
    connect(cmdRemoveSphereMinor, &QPushButton::clicked, this,
            &frmClasses3::cmdRemoveSphereMinor_Click);
    connect(cmdAddSphereMajor, &QPushButton::clicked, this, &frmClasses3::cmdAddSphereMajor_Click);
    connect(cmdRemoveSphereMajor, &QPushButton::clicked, this,
            &frmClasses3::cmdRemoveSphereMajor_Click);
    connect(cmdNewSchool, &QPushButton::clicked, this, &frmClasses3::cmdNewSchool_Click);
    connect(cmdNewSphere, &QPushButton::clicked, this, &frmClasses3::cmdNewSphere_Click);
    connect(txtNewSchool, &QLineEdit::returnPressed, this, &frmClasses3::cmdNewSchool_Click);
    connect(txtNewSphere, &QLineEdit::returnPressed, this, &frmClasses3::cmdNewSphere_Click);
    connect(chkUseMage, &QCheckBox::clicked, this, &frmClasses3::chkUseMage_Click);
    connect(chkUsePriest, &QCheckBox::clicked, this, &frmClasses3::chkUsePriest_Click);
    connect(chkLimitedStudy, &QCheckBox::clicked, this, &frmClasses3::chkLimitedStudy_Click);
    ConnectListClick(*lstSpellTemplate, &frmClasses3::lstSpellTemplate_Click);
}

int16_t frmClasses3::SphereValue(const std::string& InSphere, bool InMajor) {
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

QString frmClasses3::GetSpherePoints() const {
    int32_t total = 0;
    for (int i = 0; i < lstSpheresMajor->count(); ++i)
        total += SphereValue(NameBytes(lstSpheresMajor->item(i)->text()), true);
    for (int i = 0; i < lstSpheresMinor->count(); ++i)
        total += SphereValue(NameBytes(lstSpheresMinor->item(i)->text()), false);
    return QString::number(total);
}

QString frmClasses3::SchoolPoints() const {
    // Five per school. The product is shown in full even past 6553 schools, where a 16-bit
    // product would overflow; the box is display only and never stored.
    return QString::number(5LL * lstSchools->count());
}

QString frmClasses3::SpellRow(const IntList& table, int row) {
    QString text;
    for (int column = 1; column <= 11; ++column) {
        const long long index = (static_cast<long long>(row) - 1) * 11 + column - 1;
        if (index < 0 || index >= static_cast<long long>(table.size()))
            continue;
        text += QStringLiteral("  ") + QString::number(table[static_cast<size_t>(index)]);
    }
    return text.mid(1);
}

void frmClasses3::cmdAddSchool_Click() {
    MoveSelected(*lstAvaSchools, lstSchools, [this](const QString&) {
        if (CheckValue(*chkLimitedStudy) == 0)
            txtSchoolPoints->setText(SchoolPoints());
    });
}

void frmClasses3::cmdRemoveSchool_Click() {
    MoveSelected(*lstSchools, lstAvaSchools, [this](const QString&) {
        if (CheckValue(*chkLimitedStudy) == 0)
            txtSchoolPoints->setText(SchoolPoints());
    });
}

void frmClasses3::cmdAddSphereMinor_Click() {
    MoveSelected(*lstAvaSpheres, lstSpheresMinor, [this](const QString& name) {
        if (CheckValue(*chkLimitedStudy) != 0)
            return;
        const std::string bytes = NameBytes(name);
        txtSpherePoints->setText(
            PlainNumber(NumericValue(*txtSpherePoints) + SphereValue(bytes, false)));
    });
}

void frmClasses3::cmdRemoveSphereMinor_Click() {
    MoveSelected(*lstSpheresMinor, lstAvaSpheres, [this](const QString& name) {
        if (CheckValue(*chkLimitedStudy) != 0)
            return;
        const std::string bytes = NameBytes(name);
        txtSpherePoints->setText(
            PlainNumber(NumericValue(*txtSpherePoints) - SphereValue(bytes, false)));
    });
}

void frmClasses3::cmdAddSphereMajor_Click() {
    MoveSelected(*lstSpheresMinor, lstSpheresMajor, [this](const QString& name) {
        if (CheckValue(*chkLimitedStudy) != 0)
            return;
        const std::string bytes = NameBytes(name);
        txtSpherePoints->setText(PlainNumber(NumericValue(*txtSpherePoints) +
                                             SphereValue(bytes, true) - SphereValue(bytes, false)));
    });
}

void frmClasses3::cmdRemoveSphereMajor_Click() {
    MoveSelected(*lstSpheresMajor, lstSpheresMinor, [this](const QString& name) {
        if (CheckValue(*chkLimitedStudy) != 0)
            return;
        const std::string bytes = NameBytes(name);
        txtSpherePoints->setText(PlainNumber(NumericValue(*txtSpherePoints) +
                                             SphereValue(bytes, false) - SphereValue(bytes, true)));
    });
}

void frmClasses3::chkUseMage_Click() {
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

void frmClasses3::chkUsePriest_Click() {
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

void frmClasses3::chkLimitedStudy_Click() {
    if (CheckValue(*chkLimitedStudy) == 1) {
        txtSpherePoints->setText(QStringLiteral("0"));
        txtSpherePoints->setEnabled(false);
        txtSchoolPoints->setText(QStringLiteral("0"));
        txtSchoolPoints->setEnabled(false);
        return;
    }
    if (CheckValue(*chkUsePriest) == 1) {
        txtSpherePoints->setEnabled(true);
        txtSpherePoints->setText(GetSpherePoints());
    }
    if (CheckValue(*chkUseMage) == 1) {
        txtSchoolPoints->setEnabled(true);
        txtSchoolPoints->setText(SchoolPoints());
    }
}

namespace {

// The checks every new school or sphere name passes before it joins its name list: empty and
// known names are ignored silently; a name the file cannot hold is refused with a message.
// Returns the bytes to append, or nullopt when nothing is to be added.
std::optional<std::string> NewName(const QLineEdit& box, const StringList& known,
                                   const QString& what, Dialogs& dialogs) {
    const QString name = TrimBlanks(box.text());
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<std::string> bytes = ToBytes(name);
    if (!bytes) {
        const QString bad = FirstUnstorableChar(name).value_or(QString());
        dialogs.Message(QStringLiteral("The %1 name \"%2\" holds a character that CLASS.DAT "
                                       "cannot store (\"%3\"). Use Windows-1252 characters only.")
                            .arg(what, name, bad));
        return std::nullopt;
    }
    for (const std::string& existing : known) {
        if (existing == *bytes)
            return std::nullopt;
    }
    if (bytes->size() > static_cast<size_t>(kMaxNameBytes)) {
        dialogs.Message(QStringLiteral("A %1 name can be at most %2 characters long; this one "
                                       "has %3.")
                            .arg(what)
                            .arg(kMaxNameBytes)
                            .arg(bytes->size()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void frmClasses3::cmdNewSchool_Click() {
    const std::optional<std::string> bytes =
        NewName(*txtNewSchool, ctx_.data.AllSchools, QStringLiteral("school"), ctx_.dialogs);
    if (!bytes)
        return;
    ctx_.data.AllSchools.push_back(*bytes);
    const QString name = FromBytes(*bytes);
    InsertSorted(*lstAvaSchools, name);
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
    txtNewSchool->clear();
}

void frmClasses3::cmdNewSphere_Click() {
    const std::optional<std::string> bytes =
        NewName(*txtNewSphere, ctx_.data.AllSpheres, QStringLiteral("sphere"), ctx_.dialogs);
    if (!bytes)
        return;
    ctx_.data.AllSpheres.push_back(*bytes);
    InsertSorted(*lstAvaSpheres, FromBytes(*bytes));
    txtNewSphere->clear();
}

void frmClasses3::RefreshPoints() {
    if (CheckValue(*chkLimitedStudy) != 0)
        return;
    if (CheckValue(*chkUseMage) == 1) {
        txtSchoolPoints->setEnabled(true);
        txtSchoolPoints->setText(SchoolPoints());
    }
    if (CheckValue(*chkUsePriest) == 1) {
        txtSpherePoints->setEnabled(true);
        txtSpherePoints->setText(GetSpherePoints());
    }
}

} // namespace zemrod
