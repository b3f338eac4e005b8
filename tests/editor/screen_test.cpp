// The editor on the screen: disabled text that can be read, labels apart from their boxes, and a
// window that fits a small screen with every button reachable.
#include "tests/editor/editor_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace zemrod::test {
namespace {

// The contrast of two colours as the accessibility guidelines define it (1 to 21).
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text and background roles a disabled control of this kind is painted with.
std::pair<QPalette::ColorRole, QPalette::ColorRole> Roles(const QWidget& control) {
    if (qobject_cast<const QLineEdit*>(&control) ||
        qobject_cast<const QAbstractItemView*>(&control))
        return {QPalette::Text, QPalette::Base};
    if (const auto* combo = qobject_cast<const QComboBox*>(&control); combo && combo->isEditable())
        return {QPalette::Text, QPalette::Base};
    if (qobject_cast<const QAbstractButton*>(&control) && !qobject_cast<const QCheckBox*>(&control))
        return {QPalette::ButtonText, QPalette::Button};
    if (qobject_cast<const QComboBox*>(&control))
        return {QPalette::ButtonText, QPalette::Button};
    return {QPalette::WindowText, QPalette::Window};
}

class EditorScreen : public ::testing::Test {
protected:
    EditorWorld world;
    std::unique_ptr<frmClasses3> w;

    void SetUp() override {
        world.Add(MakeClass("Mage", 7)); // uses neither kind of spells: both frames disabled
        world.Add(MakeClass("Thief", 42));
        world.data.AllSchools = {"Illusion"};
        world.data.AllSpheres = {"Sun"};
        w = world.Open();
        w->show();
        ShowClass(*w, "Mage");
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    std::vector<QFrame*> Pages() const {
        return {w->frmMain, w->frmMainClass, w->frmClassInfo, w->frmSpells, w->frmClassSkills};
    }
    void Show(QFrame* page) const {
        for (QFrame* other : Pages())
            other->setVisible(other == page);
        QCoreApplication::processEvents();
    }
};

TEST_F(EditorScreen, TheTextOfEveryDisabledControlIsReadable) {
    ASSERT_FALSE(w->frmSpells->frmSchools->isEnabled());
    ASSERT_FALSE(w->frmClassInfo->txtClassID2->isEnabled());
    int checked = 0;
    for (QWidget* control : w->findChildren<QWidget*>()) {
        const bool shows = qobject_cast<QLineEdit*>(control) ||
                           qobject_cast<QAbstractItemView*>(control) ||
                           qobject_cast<QAbstractButton*>(control) ||
                           qobject_cast<QComboBox*>(control) || qobject_cast<QLabel*>(control);
        if (!shows || control->isEnabled())
            continue;
        const auto [text, background] = Roles(*control);
        const QPalette& palette = control->palette();
        const double contrast = Contrast(palette.color(QPalette::Disabled, text),
                                         palette.color(QPalette::Disabled, background));
        EXPECT_GE(contrast, 4.5)
            << control->objectName().toStdString() << " "
            << palette.color(QPalette::Disabled, text).name().toStdString() << " on "
            << palette.color(QPalette::Disabled, background).name().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 20); // the display-only boxes, both spell frames, the edit page's buttons
}

TEST_F(EditorScreen, LabelsStandApartFromTheirBoxes) {
    Show(w->frmClassInfo);
    int checked = 0;
    for (QLabel* label : w->frmClassInfo->findChildren<QLabel*>()) {
        QWidget* box = label->buddy();
        if (!box || qobject_cast<QAbstractItemView*>(box) || qobject_cast<QComboBox*>(box))
            continue; // the headings stand above their lists
        const QRect text = label->geometry();
        const int textRight = text.left() + label->contentsMargins().left() + label->margin() +
                              QFontMetrics(label->font()).horizontalAdvance(label->text());
        const QRect boxRect(box->mapTo(label->parentWidget(), QPoint(0, 0)), box->size());
        EXPECT_GE(boxRect.left() - textRight, 6) << label->text().toStdString();
        EXPECT_TRUE(text.top() < boxRect.bottom() && boxRect.top() < text.bottom())
            << label->text().toStdString() << " is not beside its box";
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

// 1600 x 1000 pixels at a scale factor of 2, less a title bar.
constexpr int kSmallWidth = 800;
constexpr int kSmallHeight = 500 - 40;

TEST_F(EditorScreen, TheWindowCanBeAsSmallAsASmallScreen) {
    EXPECT_LE(w->minimumSizeHint().width(), kSmallWidth);
    EXPECT_LE(w->minimumSizeHint().height(), kSmallHeight);
    EXPECT_LE(w->minimumWidth(), kSmallWidth);
    EXPECT_LE(w->minimumHeight(), kSmallHeight);
    w->resize(kSmallWidth, kSmallHeight);
    QCoreApplication::processEvents();
    EXPECT_LE(w->width(), kSmallWidth);
    EXPECT_LE(w->height(), kSmallHeight);
}

TEST_F(EditorScreen, EveryButtonOfEveryPageCanBeScrolledIntoView) {
    auto* area = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(area, nullptr);
    // Smaller than the smallest screen, so that every page needs scrolling.
    w->resize(kSmallWidth - 200, kSmallHeight - 160);
    QCoreApplication::processEvents();
    for (QFrame* page : Pages()) {
        Show(page);
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            area->ensureWidgetVisible(button, 0, 0);
            QCoreApplication::processEvents();
            const QRect seen(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(area->viewport()->rect().contains(seen))
                << page->objectName().toStdString() << " " << button->objectName().toStdString();
        }
    }
}

TEST_F(EditorScreen, OnASmallScreenOnlyAPageWiderThanItScrolls) {
    auto* area = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(area, nullptr);
    w->resize(kSmallWidth - 20, kSmallHeight);
    for (QFrame* page : Pages()) {
        Show(page);
        const bool wider = page->minimumSizeHint().width() > area->viewport()->width();
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), wider)
            << page->objectName().toStdString() << " " << page->minimumSizeHint().width();
    }
}

TEST_F(EditorScreen, ItOpensNoLargerThanTheScreenAndScrollsOnlyWhereItMust) {
    auto* area = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(area, nullptr);
    const QSize screen = w->screen()->availableGeometry().size();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    // As wide and tall as the pages want, as far as the screen has room.
    const QSize wanted = area->widget()->minimumSizeHint();
    EXPECT_GE(area->viewport()->width(), std::min(wanted.width(), screen.width() - 40));
    EXPECT_GE(area->viewport()->height(), std::min(wanted.height(), screen.height() - 80));
}

} // namespace
} // namespace zemrod::test
