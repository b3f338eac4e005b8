#include "editor/classinfopage.h"

#include "classfile/layout.h"
#include "editor/uihelpers.h"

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

namespace zemrod {

namespace {

const QString kClassTypeTip = QStringLiteral("0 = Fighter, 1=Rogue, 2=Priest, 3=Mage, 4=Psioncist");
constexpr int kAbilities = static_cast<int>(layout::kAbilities);
constexpr int kAlignmentCount = static_cast<int>(layout::kAlignments);
constexpr int kPsioncistPosition = 9;
constexpr int kIdentities = 10;

// Where a box stands: the two value columns, or the name pair below Frame2.
enum class Place { First, Second, Names };

// One labelled box of the page and the record property it shows and stores.
struct Field {
    QLineEdit* ClassInfoPage::*box;
    const char* name;
    const char* caption;            // a refused number names the box by it, without the colon
    int32_t ClassRecord::*number;   // a number box; or
    std::string ClassRecord::*text; // a text box, stored trimmed and never shown
    Place place;
    bool enabled;
    bool stored;     // a display-only box is neither stored nor selected on focus
    bool shownAlone; // shown when a class is shown (the Help ID only by a template load)
};

using P = ClassInfoPage;
using R = ClassRecord;
constexpr Place k1 = Place::First;
constexpr Place k2 = Place::Second;

// In the order of the layout, which is also the order the keyboard walks and the order the
// numbers are checked and stored (the ability minimums follow the first stored number).
constexpr Field kFields[] = {
    {&P::txtClassType, "txtClassType", "st/thac0 Tables:", &R::ClassType, nullptr, k1, false, true,
     true},
    {&P::txtClassID2, "txtClassID2", "Class ID #2:", &R::ClassID2, nullptr, k1, false, false, true},
    {&P::txtClassNumber, "txtClassNumber", "Help ID:", &R::ClassNumber, nullptr, k1, false, false,
     false},
    {&P::txtCharPoints, "txtCharPoints", "Char. Points:", &R::CharacterPoints, nullptr, k1, true,
     true, true},
    {&P::txtHitDieType, "txtHitDieType", "Hit Die Type:", &R::HitDie, nullptr, k1, true, true,
     true},
    {&P::txtMaxHitDie, "txtMaxHitDie", "Max Hit Die:", &R::MaxHitDie, nullptr, k1, true, true,
     true},
    {&P::txtPlusHP, "txtPlusHP", "+Plus HP:", &R::PlusHP, nullptr, k1, true, true, true},
    {&P::txtThiefSP, "txtThiefSP", "Thief Skll Pts:", &R::ThiefSkillPoints, nullptr, k1, true, true,
     true},
    {&P::txtSkillLvl, "txtSkillLvl", "+Skll Pts Lvl:", &R::ThiefLevelAdvancePoints, nullptr, k1,
     true, true, true},
    {&P::txtKnackNWP, "txtKnackNWP", "Knack NWP:", &R::PONonWeaponProf, nullptr, k1, true, true,
     true},
    {&P::txtNWP, "txtNWP", "NWP:", &R::NonWeaponProf, nullptr, k1, true, true, true},
    {&P::txtNewNWP, "txtNewNWP", "New NWP:", &R::NonWeaponProfLevel, nullptr, k2, true, true, true},
    {&P::txtKnackWP, "txtKnackWP", "Knack WP:", &R::POWeaponProf, nullptr, k2, true, true, true},
    {&P::txtKnackWPCost, "txtKnackWPCost", "Knack WP Cost:", &R::WeaponProfCost, nullptr, k2, true,
     true, true},
    {&P::txtWP, "txtWP", "WP:", &R::WeaponProf, nullptr, k2, true, true, true},
    {&P::txtNewWP, "txtNewWP", "New WP:", &R::WeaponProfLevel, nullptr, k2, true, true, true},
    {&P::txtWPPen, "txtWPPen", "WP Penalty:", &R::WeaponProfNeg, nullptr, k2, true, true, true},
    {&P::txtWPFam, "txtWPFam", "Fam Penalty:", &R::WeaponFamNeg, nullptr, k2, true, true, true},
    {&P::txtNewClass, "txtNewClass", "New Class:", nullptr, &R::Name, Place::Names, true, true,
     false},
    {&P::txtNewAbbrev, "txtNewAbbrev", "New Abbrev:", nullptr, &R::ClassAbrev, Place::Names, true,
     true, false},
};

// Str, Dex, Con, Int, Wis, Cha: the prime check box's caption and the minimum's name in a
// refusal.
constexpr const char* kPrimeCaptions[kAbilities] = {"Prime Str", "Prime Dex", "Prime Con",
                                                    "Prime Int", "Prime Wis", "Prime Cha"};
constexpr const char* kMinimumLabels[kAbilities] = {"Str minimum", "Dex minimum", "Con minimum",
                                                    "Int minimum", "Wis minimum", "Cha minimum"};

QString Label(const Field& field) {
    QString caption = QString::fromLatin1(field.caption);
    caption.chop(1);
    return caption;
}

std::optional<WriteRefusal> NumberRefusal(QLineEdit& box, const QString& label, QFrame& page) {
    if (BoxNumber(box))
        return std::nullopt;
    return WriteRefusal{QStringLiteral("The number in \"%1\" is out of range: it must lie between "
                                       "-2147483648 and 2147483647.")
                            .arg(label),
                        &box, &page};
}

} // namespace

int ClassIdToPosition(int32_t classId) {
    const int32_t position = classId == -1 ? kPsioncistPosition : classId;
    return position >= 0 && position < kIdentities ? static_cast<int>(position) : -1;
}

int32_t PositionToClassId(int position) {
    return position == kPsioncistPosition ? -1 : position;
}

ClassInfoPage::ClassInfoPage(QWidget* parent) : QFrame(parent) {
    MakePage(*this, QStringLiteral("frmClassInfo"));
    QFrame& page = *this;
    const QFontMetrics metrics(page.font());
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("00000")) + 12;
    const int minimumWidth = metrics.horizontalAdvance(QStringLiteral("000")) + 12;

    cmdOkayClassInfo = NewButton(page, QStringLiteral("cmdOkayClassInfo"), QStringLiteral("Okay"));
    lstAlignments =
        NewList(page, QStringLiteral("lstAlignments"), QAbstractItemView::MultiSelection, false);

    Frame2 = new QFrame(&page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto* abilities = new QGridLayout(Frame2);
    abilities->setContentsMargins(6, 6, 6, 6);
    for (int i = 0; i < kAbilities; ++i) {
        txtMin[i] = NewTextBox(*Frame2, QStringLiteral("txtMin%1").arg(i));
        txtMin[i]->setAlignment(Qt::AlignCenter);
        txtMin[i]->setFixedWidth(minimumWidth);
        WatchNumberBox(*txtMin[i]);
        chkPrime[i] = new QCheckBox(QString::fromLatin1(kPrimeCaptions[i]), Frame2);
        chkPrime[i]->setObjectName(QStringLiteral("chkPrime%1").arg(i));
        // Str, Dex, Con in the left half; Int, Wis, Cha in the right.
        const int row = i % 3;
        const int column = (i / 3) * 2;
        abilities->addWidget(txtMin[i], row, column);
        abilities->addWidget(chkPrime[i], row, column + 1);
    }
    abilities->setHorizontalSpacing(6);

    // A label keeps a clear gap before its box.
    constexpr int kLabelGap = 8;
    auto* first = new QGridLayout;
    auto* second = new QGridLayout;
    auto* names = new QGridLayout;
    for (QGridLayout* grid : {first, second, names}) {
        grid->setVerticalSpacing(3);
        grid->setHorizontalSpacing(kLabelGap);
    }
    for (const Field& field : kFields) {
        QLineEdit* box = NewTextBox(page, QString::fromLatin1(field.name), field.enabled);
        this->*field.box = box;
        // The label names the box for screen readers too.
        QLabel* label = NewLabel(page, box->objectName() + QStringLiteral("Label"),
                                 QString::fromLatin1(field.caption));
        label->setBuddy(box);
        QGridLayout& grid = field.place == Place::First    ? *first
                            : field.place == Place::Second ? *second
                                                           : *names;
        if (field.number)
            box->setFixedWidth(numberWidth);
        const int row = grid.rowCount();
        grid.addWidget(label, row, 0);
        grid.addWidget(box, row, 1);
        if (field.box == &P::txtClassType) {
            box->setToolTip(kClassTypeTip);
            label->setToolTip(kClassTypeTip);
        }
        // The boxes the user types numbers into say at once what a text that is not a plain
        // number stores.
        if (field.number && field.stored && field.enabled)
            WatchNumberBox(*box);
    }

    // The nine alignments show whole, without scrolling; measured on the widest of them.
    lstAlignments->addItem(QStringLiteral("Chaotic Neutral"));
    lstAlignments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAlignments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAlignments->setFixedSize(
        lstAlignments->sizeHintForColumn(0) + 2 * lstAlignments->frameWidth() + 8,
        lstAlignments->sizeHintForRow(0) * kAlignmentCount + 2 * lstAlignments->frameWidth());
    lstAlignments->clear();

    auto* secondColumn = new QVBoxLayout;
    secondColumn->addLayout(second);
    secondColumn->addSpacing(6);
    secondColumn->addWidget(lstAlignments);
    secondColumn->addStretch();

    // Labels stay next to their boxes when the page is wider than it needs.
    first->setColumnStretch(2, 1);
    second->setColumnStretch(2, 1);

    auto* firstColumn = new QVBoxLayout;
    firstColumn->addLayout(first);
    firstColumn->addStretch();

    auto* values = new QHBoxLayout;
    values->addLayout(firstColumn);
    values->addSpacing(6);
    values->addLayout(secondColumn);

    cmbClassType = new QComboBox(&page);
    cmbClassType->setObjectName(QStringLiteral("cmbClassType"));
    cmbClassType->setEditable(false);
    cmbClassType->setToolTip(kClassTypeTip);
    QLabel* cmbClassTypeLabel =
        NewLabel(page, QStringLiteral("cmbClassTypeLabel"), QStringLiteral("Class Type"));
    cmbClassTypeLabel->setToolTip(kClassTypeTip);
    cmbClassTypeLabel->setBuddy(cmbClassType);

    auto* identity = new QHBoxLayout;
    identity->addWidget(cmbClassType);
    identity->addStretch();

    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    middle->addWidget(cmbClassTypeLabel);
    middle->addLayout(identity);
    middle->addSpacing(6);
    middle->addLayout(values);
    middle->addStretch();

    lstClassTemplate = NewList(page, QStringLiteral("lstClassTemplate"),
                               QAbstractItemView::SingleSelection, false);
    QLabel* templateLabel = NewLabel(page, QStringLiteral("lstClassTemplateLabel"),
                                     QStringLiteral("Class Template"), true);
    templateLabel->setBuddy(lstClassTemplate);
    lstClassTemplate->setMinimumWidth(templateLabel->sizeHint().width());

    auto* okay = new QHBoxLayout;
    okay->addStretch();
    okay->addWidget(cmdOkayClassInfo);

    auto* right = new QVBoxLayout;
    right->addLayout(okay);
    right->addWidget(Frame2);
    right->addSpacing(6);
    right->addLayout(names);
    right->addStretch();

    auto* row = new QHBoxLayout(&page);
    row->addLayout(HeadedList(*templateLabel, *lstClassTemplate, 3), 1);
    row->addLayout(middle);
    row->addLayout(right);

    // The keyboard walks the page as it reads: left to right, each column top to bottom.
    std::vector<QWidget*> order{lstClassTemplate, cmbClassType};
    for (const Field& field : kFields)
        if (field.place != Place::Names)
            order.push_back(this->*field.box);
    order.push_back(lstAlignments);
    for (int i : {0, 3, 1, 4, 2, 5}) {
        order.push_back(txtMin[i]);
        order.push_back(chkPrime[i]);
    }
    for (const Field& field : kFields)
        if (field.place == Place::Names)
            order.push_back(this->*field.box);
    order.push_back(cmdOkayClassInfo);
    SetTabOrder(order);
    PageKeys(page, *cmdOkayClassInfo, cmdOkayClassInfo);
}

void ClassInfoPage::LoadChoices() {
    ClearList(*lstAlignments);
    for (const char* alignment :
         {"Lawful Good", "Lawful Neutral", "Lawful Evil", "Neutral Good", "True Neutral",
          "Neutral Evil", "Chaotic Good", "Chaotic Neutral", "Chaotic Evil"})
        AppendRow(*lstAlignments, QString::fromLatin1(alignment));

    // A position of this list is a class identity, so it keeps this order.
    const QSignalBlocker block(cmbClassType);
    cmbClassType->clear();
    int position = 0;
    for (const char* identity : {"Fighter", "Paladin", "Ranger", "Thief", "Bard", "Cleric",
                                 "Spec. Priest", "Mage", "Spec. Wizard", "Psioncist"})
        cmbClassType->insertItem(position++, QString::fromLatin1(identity));
    cmbClassType->setCurrentIndex(-1);
}

void ClassInfoPage::Show(const ClassRecord& record, bool withHelpId) {
    for (const Field& field : kFields)
        if (field.number && (field.shownAlone || withHelpId))
            SetNumber(*(this->*field.box), record.*field.number);
    const int position = ClassIdToPosition(record.ClassID);
    cmbClassType->setCurrentIndex(position < cmbClassType->count() ? position : -1);
    for (size_t i = 0; i < txtMin.size(); ++i) {
        SetNumber(*txtMin[i], ValueAt(record.MinAttributes, i + 1));
        SetCheckFromCode(*chkPrime[i], ValueAt(record.Primes, i + 1), nullptr);
    }

    // None selected and the last one current, then every entry named exactly by the class.
    const QSignalBlocker block(lstAlignments);
    const int count = std::min(lstAlignments->count(), kAlignmentCount);
    for (int i = 0; i < count; ++i) {
        lstAlignments->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        lstAlignments->item(i)->setSelected(false);
    }
    for (const QString& alignment : ListNames(record.Alignments, record.AllowedAlignments))
        for (int i = 0; i < count; ++i)
            if (lstAlignments->item(i)->text() == alignment)
                lstAlignments->item(i)->setSelected(true);
}

void ClassInfoPage::SetNames(const QString& name, const QString& abbrev) {
    txtNewClass->setText(name);
    txtNewAbbrev->setText(abbrev);
}

bool ClassInfoPage::Loadable(const ClassRecord& record) {
    return record.MinAttributes.size() >= layout::kAbilities &&
           record.Primes.size() >= layout::kAbilities &&
           record.AllowedAlignments <= static_cast<int>(record.Alignments.size());
}

std::optional<WriteRefusal> ClassInfoPage::Check() const {
    auto& page = const_cast<ClassInfoPage&>(*this);
    if (auto problem = TextProblem(TrimBlanks(txtNewClass->text()),
                                   QStringLiteral("The class name in \"New Class\"")))
        return WriteRefusal{*problem, txtNewClass, &page};
    bool minimumsChecked = false;
    for (const Field& field : kFields) {
        if (!field.number || !field.stored)
            continue;
        if (auto refusal = NumberRefusal(*(this->*field.box), Label(field), page))
            return refusal;
        if (!minimumsChecked) {
            minimumsChecked = true;
            for (int i = 0; i < kAbilities; ++i)
                if (auto refusal =
                        NumberRefusal(*txtMin[i], QString::fromLatin1(kMinimumLabels[i]), page))
                    return refusal;
        }
    }
    return std::nullopt;
}

std::optional<WriteRefusal> ClassInfoPage::CheckAbbrev() const {
    if (auto problem = TextProblem(TrimBlanks(txtNewAbbrev->text()),
                                   QStringLiteral("The abbreviation in \"New Abbrev\"")))
        return WriteRefusal{*problem, txtNewAbbrev, const_cast<ClassInfoPage*>(this)};
    return std::nullopt;
}

void ClassInfoPage::Store(ClassRecord& record) const {
    for (const Field& field : kFields) {
        if (!field.stored)
            continue;
        const QLineEdit& box = *(this->*field.box);
        if (field.number)
            record.*field.number = BoxNumber(box).value_or(0);
        else
            record.*field.text = ToBytes(TrimBlanks(box.text())).value_or(std::string());
    }
    record.ClassID = PositionToClassId(cmbClassType->currentIndex());
    record.MinAttributes.clear();
    for (const QLineEdit* box : txtMin)
        record.MinAttributes.push_back(BoxNumber(*box).value_or(0));
    record.Primes.clear();
    for (const QCheckBox* box : chkPrime)
        record.Primes.push_back(CheckValue(*box));
    record.Alignments = ListBytes(*lstAlignments, true);
    record.AllowedAlignments = static_cast<int16_t>(record.Alignments.size());
}

std::vector<QLineEdit*> ClassInfoPage::SelectOnFocusBoxes() const {
    std::vector<QLineEdit*> boxes(txtMin.begin(), txtMin.end());
    for (const Field& field : kFields)
        if (field.stored)
            boxes.push_back(this->*field.box);
    return boxes;
}

} // namespace zemrod
