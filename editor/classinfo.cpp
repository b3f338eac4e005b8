// The class info page: a class's general values, and copying them from a class template.
#include "appkit/busy.h"
#include "classfile/layout.h"
#include "editor/frmclasses3.h"
#include "editor/uihelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>
#include <vector>

namespace zemrod {

namespace {

const QString kClassTypeTip = QStringLiteral("0 = Fighter, 1=Rogue, 2=Priest, 3=Mage, 4=Psioncist");
constexpr int kAbilities = static_cast<int>(layout::kAbilities);
constexpr int kPsioncistPosition = 9; // stored as ClassID -1

// Leading and trailing blanks only; tabs and other white space stay.

} // namespace

void frmClasses3::BuildClassInfoPage() {
    QFrame& page = *frmClassInfo;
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
    const char* const primeCaptions[kAbilities] = {"Prime Str", "Prime Dex", "Prime Con",
                                                   "Prime Int", "Prime Wis", "Prime Cha"};
    for (int i = 0; i < kAbilities; ++i) {
        txtMin[i] = NewTextBox(*Frame2, QStringLiteral("txtMin%1").arg(i));
        txtMin[i]->setAlignment(Qt::AlignCenter);
        txtMin[i]->setFixedWidth(minimumWidth);
        chkPrime[i] = new QCheckBox(QString::fromLatin1(primeCaptions[i]), Frame2);
        chkPrime[i]->setObjectName(QStringLiteral("chkPrime%1").arg(i));
        // Str, Dex, Con in the left half; Int, Wis, Cha in the right.
        const int row = i % 3;
        const int column = (i / 3) * 2;
        abilities->addWidget(txtMin[i], row, column);
        abilities->addWidget(chkPrime[i], row, column + 1);
    }
    abilities->setHorizontalSpacing(6);

    // A labelled box of the two value columns: the label names the box for screen readers too.
    auto addBox = [&](QGridLayout& column, const char* name, const char* caption, bool enabled) {
        QLineEdit* box = NewTextBox(page, QString::fromLatin1(name), enabled);
        box->setFixedWidth(numberWidth);
        QLabel* label = NewLabel(page, QString::fromLatin1(name) + QStringLiteral("Label"),
                                 QString::fromLatin1(caption));
        label->setBuddy(box);
        const int row = column.rowCount();
        column.addWidget(label, row, 0);
        column.addWidget(box, row, 1);
        return std::pair{box, label};
    };

    auto* first = new QGridLayout;
    first->setVerticalSpacing(3);
    QLabel* classTypeLabel = nullptr;
    std::tie(txtClassType, classTypeLabel) =
        addBox(*first, "txtClassType", "st/thac0 Tables:", false);
    txtClassType->setToolTip(kClassTypeTip);
    classTypeLabel->setToolTip(kClassTypeTip);
    txtClassID2 = addBox(*first, "txtClassID2", "Class ID #2:", false).first;
    txtClassNumber = addBox(*first, "txtClassNumber", "Help ID:", false).first;
    txtCharPoints = addBox(*first, "txtCharPoints", "Char. Points:", true).first;
    txtHitDieType = addBox(*first, "txtHitDieType", "Hit Die Type:", true).first;
    txtMaxHitDie = addBox(*first, "txtMaxHitDie", "Max Hit Die:", true).first;
    txtPlusHP = addBox(*first, "txtPlusHP", "+Plus HP:", true).first;
    txtThiefSP = addBox(*first, "txtThiefSP", "Thief Skll Pts:", true).first;
    txtSkillLvl = addBox(*first, "txtSkillLvl", "+Skll Pts Lvl:", true).first;
    txtKnackNWP = addBox(*first, "txtKnackNWP", "Knack NWP:", true).first;
    txtNWP = addBox(*first, "txtNWP", "NWP:", true).first;

    auto* second = new QGridLayout;
    second->setVerticalSpacing(3);
    txtNewNWP = addBox(*second, "txtNewNWP", "New NWP:", true).first;
    txtKnackWP = addBox(*second, "txtKnackWP", "Knack WP:", true).first;
    txtKnackWPCost = addBox(*second, "txtKnackWPCost", "Knack WP Cost:", true).first;
    txtWP = addBox(*second, "txtWP", "WP:", true).first;
    txtNewWP = addBox(*second, "txtNewWP", "New WP:", true).first;
    txtWPPen = addBox(*second, "txtWPPen", "WP Penalty:", true).first;
    txtWPFam = addBox(*second, "txtWPFam", "Fam Penalty:", true).first;

    // The nine alignments show whole, without scrolling; measured on the widest of them.
    lstAlignments->addItem(QStringLiteral("Chaotic Neutral"));
    lstAlignments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAlignments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAlignments->setFixedSize(
        lstAlignments->sizeHintForColumn(0) + 2 * lstAlignments->frameWidth() + 8,
        lstAlignments->sizeHintForRow(0) * 9 + 2 * lstAlignments->frameWidth());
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
        NewLabel(page, QStringLiteral("cmbClassTypeLabel"), QStringLiteral("Cllass Type"));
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
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(templateLabel);
    left->addWidget(lstClassTemplate, 1);

    txtNewClass = NewTextBox(page, QStringLiteral("txtNewClass"));
    txtNewAbbrev = NewTextBox(page, QStringLiteral("txtNewAbbrev"));
    auto* names = new QGridLayout;
    names->setVerticalSpacing(3);
    const std::pair<QLineEdit*, const char*> nameBoxes[] = {{txtNewClass, "New Class:"},
                                                            {txtNewAbbrev, "New Abbrev:"}};
    for (const auto& [box, caption] : nameBoxes) {
        QLabel* label = NewLabel(page, box->objectName() + QStringLiteral("Label"),
                                 QString::fromLatin1(caption));
        label->setBuddy(box);
        const int row = names->rowCount();
        names->addWidget(label, row, 0);
        names->addWidget(box, row, 1);
    }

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
    row->addLayout(left, 1);
    row->addLayout(middle);
    row->addLayout(right);

    // The keyboard walks the page as it reads: left to right, each column top to bottom.
    std::vector<QWidget*> order{
        lstClassTemplate, cmbClassType, txtClassType, txtClassID2,    txtClassNumber, txtCharPoints,
        txtHitDieType,    txtMaxHitDie, txtPlusHP,    txtThiefSP,     txtSkillLvl,    txtKnackNWP,
        txtNWP,           txtNewNWP,    txtKnackWP,   txtKnackWPCost, txtWP,          txtNewWP,
        txtWPPen,         txtWPFam,     lstAlignments};
    for (int i : {0, 3, 1, 4, 2, 5}) {
        order.push_back(txtMin[i]);
        order.push_back(chkPrime[i]);
    }
    order.insert(order.end(), {txtNewClass, txtNewAbbrev, cmdOkayClassInfo});
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    ConnectListClick(*lstClassTemplate, &frmClasses3::lstClassTemplate_Click);
    connect(cmdOkayClassInfo, &QPushButton::clicked, this, &frmClasses3::cmdOkayClassInfo_Click);
}

void frmClasses3::lstClassTemplate_Click() {
    const std::optional<QString> name = SelectedText(*lstClassTemplate);
    if (!name)
        return;
    ShowBusy(*this, QStringLiteral("...Loading Class Template ") + TrimBlanks(*name));

    // A renamed class keeps its old name in the lists until the window reopens, and a damaged
    // record may hold fewer entries than its counts say: the page then stays as it was.
    const ClassRecord* found = FindClass(*name);
    if (found && found->MinAttributes.size() >= kAbilities && found->Primes.size() >= kAbilities &&
        found->AllowedAlignments <= static_cast<int>(found->Alignments.size())) {
        const ClassRecord& t = *found;
        auto show = [](QLineEdit* box, int32_t value) {
            box->setText(QString::number(value));
        };

        show(txtClassType, t.ClassType);
        const int identity = t.ClassID == -1 ? kPsioncistPosition : t.ClassID;
        cmbClassType->setCurrentIndex(identity >= 0 && identity < cmbClassType->count() ? identity
                                                                                        : -1);
        show(txtClassID2, t.ClassID2);
        show(txtClassNumber, t.ClassNumber);
        for (int i = 0; i < kAbilities; ++i) {
            show(txtMin[i], t.MinAttributes[i]);
            SetCheckFromCode(*chkPrime[i], t.Primes[i], {});
        }
        show(txtCharPoints, t.CharacterPoints);
        show(txtHitDieType, t.HitDie);
        show(txtMaxHitDie, t.MaxHitDie);
        show(txtPlusHP, t.PlusHP);
        show(txtThiefSP, t.ThiefSkillPoints);
        show(txtSkillLvl, t.ThiefLevelAdvancePoints);
        show(txtKnackNWP, t.PONonWeaponProf);
        show(txtNWP, t.NonWeaponProf);
        show(txtNewNWP, t.NonWeaponProfLevel);
        show(txtKnackWP, t.POWeaponProf);
        show(txtKnackWPCost, t.WeaponProfCost);
        show(txtWP, t.WeaponProf);
        show(txtNewWP, t.WeaponProfLevel);
        show(txtWPPen, t.WeaponProfNeg);
        show(txtWPFam, t.WeaponFamNeg);

        // None selected, the last one current; then every entry named exactly by the class.
        for (int row = 0; row < lstAlignments->count(); ++row) {
            lstAlignments->setCurrentRow(row, QItemSelectionModel::NoUpdate);
            lstAlignments->item(row)->setSelected(false);
        }
        for (int k = 0; k < t.AllowedAlignments; ++k) {
            const QString alignment = FromBytes(t.Alignments[k]);
            for (int row = 0; row < lstAlignments->count(); ++row)
                if (lstAlignments->item(row)->text() == alignment)
                    lstAlignments->item(row)->setSelected(true);
        }
    }

    QCoreApplication::processEvents();
    ShowIdle(*this);
}

} // namespace zemrod
