// What names the program to a desktop: its icon in every packaged size, shown by the main window
// and the class editor, and one desktop id and version across the code and the packaging files.
#include "app/frmmain.h"
#include "app/programinfo.h"
#include "editor/frmclasses3.h"
#include "tests/app/world.h"
#include "zemrod_version.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zemrod::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

const std::string kId = kAppId;
const std::string kPackaging = ZEMROD_SOURCE_DIR "/packaging/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ProgramIcon, HasEverySizeTheInstallLaysOut) {
    // The install takes every folder packaging/icons/<N>x<N>/; the program must have them all.
    std::vector<int> sizes;
    for (const auto& folder : std::filesystem::directory_iterator(kPackaging + "icons")) {
        int width = 0;
        int height = 0;
        char rest = 0;
        if (std::sscanf(folder.path().filename().string().c_str(), "%dx%d%c", &width, &height,
                        &rest) == 2 &&
            std::filesystem::exists(folder.path() / (kId + ".png"))) {
            EXPECT_EQ(width, height) << folder.path();
            sizes.push_back(width);
        }
    }
    EXPECT_GE(sizes.size(), 4u);
    for (const int size : sizes) {
        const QImage image(kBuiltInIconFolder + QStringLiteral("/%1.png").arg(size));
        ASSERT_FALSE(image.isNull()) << "the program lacks the icon of size " << size;
        EXPECT_EQ(image.size(), QSize(size, size));
        // The shield covers the middle; a blank or misdrawn image would not.
        EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255) << size;
    }
    EXPECT_EQ(BuiltInIcon().availableSizes().size(), static_cast<qsizetype>(sizes.size()));
    EXPECT_FALSE(ProgramIcon().pixmap(QSize(32, 32)).isNull());
}

TEST(ProgramIcon, IsTheIconOfTheMainWindowAndTheClassEditor) {
    World world;
    QApplication::setWindowIcon(ProgramIcon()); // as main() does
    frmMain main(world.ctx);
    frmClasses3 editor(world.ctx);
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&editor)}) {
        EXPECT_FALSE(window->windowIcon().isNull()) << window->objectName().toStdString();
        EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey())
            << window->objectName().toStdString();
    }
    QApplication::setWindowIcon(QIcon());
}

TEST(DesktopId, NamesTheEntryTheMetadataAndTheIcon) {
    const std::vector<std::string> entry = Lines(ReadText(kPackaging + kId + ".desktop"));
    EXPECT_THAT(entry, Contains("Icon=" + kId));
    EXPECT_THAT(entry, Contains("Exec=zemrod"));

    const std::string metadata = ReadText(kPackaging + kId + ".metainfo.xml");
    EXPECT_THAT(metadata, HasSubstr("<id>" + kId + "</id>"));
    EXPECT_THAT(metadata,
                HasSubstr("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"));

    std::ifstream svg(kPackaging + "icons/scalable/" + kId + ".svg");
    EXPECT_TRUE(svg) << "no scalable icon named after the id";
}

TEST(DesktopId, MetadataListsThisVersionAsTheNewestRelease) {
    const std::string metadata = ReadText(kPackaging + kId + ".metainfo.xml");
    const std::string tag = "<release version=\"";
    const size_t start = metadata.find(tag);
    ASSERT_NE(start, std::string::npos) << "the metadata lists no release";
    const size_t from = start + tag.size();
    EXPECT_EQ(metadata.substr(from, metadata.find('"', from) - from), kVersion)
        << "a new version needs its <release> at the top of the metadata's <releases>";
}

} // namespace
} // namespace zemrod::test
