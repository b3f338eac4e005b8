// Where the windows stand: the main window and the class editor keep their places in Zemrod.INI
// from one run to the next, always on a screen; a new editor opens centred over the main window.
#include "app/frmmain.h"
#include "appkit/windowplace.h"
#include "editor/frmclasses3.h"
#include "tests/app/world.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// Found by the test framework next to QRect.
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace zemrod::test {
namespace {

struct ClampCase {
    const char* what;
    QRect rect;
    QRect expected;
};

class PlaceWithinScreens : public ::testing::TestWithParam<ClampCase> {};

// A 1600 x 1000 screen with a taskbar at the bottom, and a second one to its left.
const QList<QRect> kScreens{QRect(0, 0, 1600, 960), QRect(-1280, 0, 1280, 1024)};

TEST_P(PlaceWithinScreens, LandsWhollyOnOneScreen) {
    EXPECT_EQ(WithinScreens(GetParam().rect, kScreens), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceWithinScreens,
    ::testing::Values(ClampCase{"inside stays", QRect(100, 50, 700, 400), QRect(100, 50, 700, 400)},
                      ClampCase{"on the second screen stays", QRect(-1200, 100, 700, 400),
                                QRect(-1200, 100, 700, 400)},
                      ClampCase{"past the right edge comes back", QRect(1400, 700, 700, 400),
                                QRect(900, 560, 700, 400)},
                      ClampCase{"above the top comes down", QRect(200, -300, 700, 400),
                                QRect(200, 0, 700, 400)},
                      ClampCase{"off every screen comes to the nearest",
                                QRect(5000, 4000, 700, 400), QRect(900, 560, 700, 400)},
                      ClampCase{"far left comes to the left screen", QRect(-9000, 200, 700, 400),
                                QRect(-1280, 200, 700, 400)},
                      ClampCase{"larger than its screen shrinks to it", QRect(-50, -50, 2000, 1500),
                                QRect(0, 0, 1600, 960)},
                      ClampCase{"across both goes to the one with more of it",
                                QRect(-100, 100, 700, 400), QRect(0, 100, 700, 400)}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::to_string(info.index); });

TEST(WindowPlaceText, ReadsWhatItWritesAndNothingElse) {
    const WindowPlace normal{QRect(-20, 30, 640, 480), false};
    const WindowPlace maximized{QRect(1, 2, 3, 4), true};
    for (const WindowPlace& place : {normal, maximized}) {
        const std::optional<WindowPlace> back = ParsePlace(PlaceText(place));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->rect, place.rect);
        EXPECT_EQ(back->maximized, place.maximized);
    }
    EXPECT_EQ(PlaceText(normal), "-20,30,640,480");
    EXPECT_EQ(PlaceText(maximized), "1,2,3,4,max");
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,2,3,-4", "1,2,3,4,max,6", "1;2;3;4"})
        EXPECT_FALSE(ParsePlace(bad)) << bad;
    EXPECT_TRUE(ParsePlace(" 1, 2 ,3,4"));
}

class WindowPlaces : public ::testing::Test {
protected:
    World world;
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    void SetUp() override {
        world.WriteSettings("0", world.Folder("game"));
        world.files.write("game/CLASS.DAT", OneClassFile("Fighter", 7));
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Save(const char* key, const std::string& text) {
        world.env.settings.PutIniValue("Zemrod", "Windows", key, text);
    }
    std::optional<std::string> Saved(const char* key) {
        return world.env.settings.FindIniValue("Zemrod", "Windows", key);
    }
    static QRect Place(const QWidget& window) { return {window.pos(), window.size()}; }
};

TEST_F(WindowPlaces, TheMainWindowComesBackWhereItWasClosed) {
    {
        frmMain window(world.ctx);
        window.show();
        window.move(screen.topLeft() + QPoint(40, 30));
        window.resize(500, 300);
        window.close();
    }
    const QPoint corner = screen.topLeft() + QPoint(40, 30);
    EXPECT_EQ(Saved("Main"),
              QStringLiteral("%1,%2,500,300").arg(corner.x()).arg(corner.y()).toStdString());
    frmMain again(world.ctx);
    again.show();
    EXPECT_EQ(Place(again), QRect(corner, QSize(500, 300)));
}

TEST_F(WindowPlaces, APlaceOffEveryScreenIsPulledBack) {
    Save("Main", "9000,-7000,500,300");
    frmMain window(world.ctx);
    window.show();
    EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size())))
        << window.x() << "," << window.y();
    EXPECT_EQ(window.size(), QSize(500, 300));
    // Room is left below it for the title bar that the window manager adds later.
    EXPECT_LE(window.y() + window.height() + 16, screen.bottom() + 1);
}

TEST_F(WindowPlaces, WithoutASavedPlaceNothingIsWrittenUntilAWindowCloses) {
    frmMain window(world.ctx);
    window.show();
    EXPECT_EQ(Saved("Main"), std::nullopt);
    EXPECT_EQ(world.settingsDir.read("Zemrod.INI").find("[Windows]"), std::string::npos);
}

TEST_F(WindowPlaces, ANewEditorOpensCentredOverTheMainWindow) {
    frmMain window(world.ctx);
    window.Form_Load();
    window.resize(300, 200);
    // In the middle of the screen, so that the centred editor fits on it.
    window.move(screen.center() - QPoint(150, 100));
    window.mnuClasses->trigger();
    frmClasses3* editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        screen.contains(CentredOver(window.frameGeometry(), editor->frameGeometry().size())));
    const QPoint gap = editor->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(std::abs(gap.x()), 1) << gap.x();
    EXPECT_LE(std::abs(gap.y()), 1) << gap.y();
    editor->close();
}

TEST_F(WindowPlaces, TheEditorComesBackWhereItWasClosed) {
    const QPoint corner = screen.topLeft() + QPoint(20, 10);
    Save("ClassEdit",
         QStringLiteral("%1,%2,610,380").arg(corner.x()).arg(corner.y()).toStdString());
    frmMain window(world.ctx);
    window.Form_Load();
    window.mnuClasses->trigger();
    frmClasses3* editor = window.ClassEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Place(*editor), QRect(corner, QSize(610, 380)));

    editor->move(corner + QPoint(5, 6));
    editor->resize(620, 390);
    editor->close();
    EXPECT_EQ(
        Saved("ClassEdit"),
        QStringLiteral("%1,%2,620,390").arg(corner.x() + 5).arg(corner.y() + 6).toStdString());
}

} // namespace
} // namespace zemrod::test
