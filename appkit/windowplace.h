// Where the main window and the class editor stand between runs. Each window's place is one key
// of Zemrod.INI, section "Windows": "left,top,width,height" (the frame's top-left corner and the
// client size), followed by ",max" when the window was maximised.
#pragma once

#include "host/settings.h"

#include <QList>
#include <QRect>

#include <optional>
#include <string>

class QWidget;

namespace zemrod {

inline constexpr const char* kWindowsSection = "Windows";
inline constexpr const char* kMainWindowKey = "Main";
inline constexpr const char* kClassEditorKey = "ClassEdit";

struct WindowPlace {
    QRect rect; // frame top-left, client size
    bool maximized = false;
};

// The key's text as a place; nullopt for anything else (missing numbers, an empty size).
std::optional<WindowPlace> ParsePlace(const std::string& text);
std::string PlaceText(const WindowPlace& place);

// `rect` moved, and shrunk where it is larger, so that it lies wholly inside one of `screens`:
// the one it overlaps most, or the nearest when it overlaps none. Unchanged without screens.
QRect WithinScreens(const QRect& rect, const QList<QRect>& screens);
// The available area of every screen, the primary one first.
QList<QRect> ScreenAreas();
// A rect of `size` whose centre is that of `over`.
QRect CentredOver(const QRect& over, const QSize& size);

// The window's place saved under `key`; nullopt when none is (reading never writes).
std::optional<WindowPlace> SavedPlace(const SettingsStore& settings, const char* key);
// Saves where the window stands (its normal place when maximised) under `key`.
void SavePlace(const SettingsStore& settings, const char* key, const QWidget& window);
// Moves and resizes the window to `place`, within the screens; `frame` is what the window's
// frame adds to its client size. Unknown (empty), it is taken as a title bar and borders of the
// style's measures, since a window manager adds its frame only after the window is shown.
void PutWindow(QWidget& window, const WindowPlace& place, const QSize& frame = QSize(0, 0));

} // namespace zemrod
