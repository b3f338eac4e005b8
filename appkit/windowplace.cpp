#include "appkit/windowplace.h"

#include "store/environment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace zemrod {

namespace {

constexpr const char* kMaximized = "max";

qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<qint64>(rect.width()) * rect.height();
}

qint64 Distance(const QRect& a, const QRect& b) {
    const QPoint d = a.center() - b.center();
    return static_cast<qint64>(d.x()) * d.x() + static_cast<qint64>(d.y()) * d.y();
}

} // namespace

std::optional<WindowPlace> ParsePlace(const std::string& text) {
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char(','));
    if (parts.size() != 4 && parts.size() != 5)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    WindowPlace place{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), false};
    if (parts.size() == 5) {
        if (parts[4].trimmed() != QLatin1String(kMaximized))
            return std::nullopt;
        place.maximized = true;
    }
    if (place.rect.width() <= 0 || place.rect.height() <= 0)
        return std::nullopt;
    return place;
}

std::string PlaceText(const WindowPlace& place) {
    const QRect& r = place.rect;
    QString text =
        QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (place.maximized)
        text += QLatin1Char(',') + QLatin1String(kMaximized);
    return text.toStdString();
}

QRect WithinScreens(const QRect& rect, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return rect;
    const QRect* target = nullptr;
    qint64 best = 0;
    for (const QRect& screen : screens) {
        const qint64 shared = Area(screen.intersected(rect));
        if (shared > best) {
            best = shared;
            target = &screen;
        }
    }
    if (!target) {
        qint64 nearest = std::numeric_limits<qint64>::max();
        for (const QRect& screen : screens)
            if (const qint64 d = Distance(screen, rect); d < nearest) {
                nearest = d;
                target = &screen;
            }
    }
    const QSize size = rect.size().boundedTo(target->size());
    const int left = std::clamp(rect.left(), target->left(), target->right() - size.width() + 1);
    const int top = std::clamp(rect.top(), target->top(), target->bottom() - size.height() + 1);
    return {QPoint(left, top), size};
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QRect CentredOver(const QRect& over, const QSize& size) {
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(over.center());
    return rect;
}

std::optional<WindowPlace> SavedPlace(const SettingsStore& settings, const char* key) {
    const std::optional<std::string> text =
        settings.FindIniValue(kSettingsFileKey, kWindowsSection, key);
    return text ? ParsePlace(*text) : std::nullopt;
}

void SavePlace(const SettingsStore& settings, const char* key, const QWidget& window) {
    WindowPlace place{QRect(window.pos(), window.size()), window.isMaximized()};
    if (window.isMaximized() || window.isMinimized()) {
        // The normal place, with the frame's corner where the frame stood over the client.
        const QRect normal = window.normalGeometry();
        place.rect =
            QRect(normal.topLeft() + (window.pos() - window.geometry().topLeft()), normal.size());
    }
    if (place.rect.isEmpty())
        return;
    settings.PutIniValue(kSettingsFileKey, kWindowsSection, key, PlaceText(place));
}

void PutWindow(QWidget& window, const WindowPlace& place, const QSize& known) {
    QSize frame = known;
    if (frame.isEmpty()) {
        const QStyle* style = window.style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
        frame = QSize(2 * border,
                      style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 2 * border);
    }
    const QRect outer =
        WithinScreens(QRect(place.rect.topLeft(), place.rect.size() + frame), ScreenAreas());
    window.resize(outer.size() - frame);
    window.move(outer.topLeft());
    if (place.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace zemrod
