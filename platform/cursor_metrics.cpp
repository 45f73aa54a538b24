// Cursors, icons and system metrics.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <map>
#include <memory>

#include "platform/automation.h"
#include "platform/resource_lookup.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

// Cursors are told apart by address: a handle points to one of the two static objects below.
struct CursorObject {
    Qt::CursorShape shape;
    const char* name;
};

struct IconObject {
    QImage image;
};

namespace {

CursorObject arrowCursor{Qt::ArrowCursor, "arrow"};
CursorObject waitCursor{Qt::WaitCursor, "wait"};
// Null is a valid value here and means a hidden cursor.
HCURSOR currentCursor = &arrowCursor;

bool virtualCursor = false;
QPoint virtualCursorPosition;
// Invalid until set, which makes ScreenSize ask Qt.
QSize virtualScreen;

// The layer's own frame metrics: the icon bar, SM_CYSIZE + 3 * SM_CYFRAME - SM_CYBORDER,
// comes out 21 pixels high.
constexpr int kBorder = 1;
// With these values the sum above is 13 + 3 * 3 - 1 = 21.
constexpr int kSizeBox = 13;
constexpr int kFrame = 3;
constexpr int kCaption = 20;

// Without a GUI application nothing is shown, but SetCursor has still recorded the cursor.
void ApplyCursorShape(HCURSOR cursor) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const Qt::CursorShape shape = cursor ? cursor->shape : Qt::BlankCursor;
    if (shape == Qt::ArrowCursor) {
        // The arrow stands for no override at all, so every one is popped and widgets show their
        // own cursors again.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        // Replaces the current override instead of stacking another, so switching shapes does not
        // pile them up.
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

// Measures a throwaway menu bar once and keeps the result. Before a QApplication exists no widget
// can be made, so 20 is returned without being stored and a later call still measures.
int MenuHeight() {
    static int height = 0;
    if (height == 0) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 20;
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        height = bar.sizeHint().height();
    }
    return height;
}

} // namespace

// The name is compared by address with the two constants, not as text; anything else gives null.
HCURSOR LoadCursor(HINSTANCE, const char* name) {
    if (name == IDC_ARROW) return &arrowCursor;
    if (name == IDC_WAIT) return &waitCursor;
    return nullptr;
}

// Returns the cursor it replaces, so a caller can set the wait cursor and afterwards pass the
// result back to restore the old one.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    if (cursor == currentCursor) return previous;
    currentCursor = cursor;
    ApplyCursorShape(cursor);
    return previous;
}

// A class without a cursor leaves the current one as it is.
void ApplyClassCursor(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (w && w->windowClass && w->windowClass->cursor) SetCursor(w->windowClass->cursor);
}

const char* CurrentCursorName() {
    if (currentCursor == &arrowCursor) return "arrow";
    if (currentCursor == &waitCursor) return "wait";
    return "other";
}

const char* AutomationCurrentCursorName() {
    return CurrentCursorName();
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    // Once SetVirtualCursor has been called, the real mouse position is no longer consulted.
    const QPoint position = virtualCursor ? virtualCursorPosition : QCursor::pos();
    point->x = position.x();
    point->y = position.y();
    return TRUE;
}

bool VirtualCursorActive() {
    return virtualCursor;
}

void SetVirtualCursor(QPoint screenPosition) {
    virtualCursor = true;
    virtualCursorPosition = screenPosition;
}

// The size set by automation comes first, then the primary screen, then a fixed fallback for
// running without either.
QSize ScreenSize() {
    if (virtualScreen.isValid() && !virtualScreen.isEmpty()) return virtualScreen;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return {1024, 768};
}

// A zero or negative width or height goes back to the real screen size.
void AutomationSetScreenSize(int width, int height) {
    virtualScreen = QSize(width, height);
}

// Metrics not listed report 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return ScreenSize().width();
    case SM_CYSCREEN: return ScreenSize().height();
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXSIZE:
    case SM_CYSIZE: return kSizeBox;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CYCAPTION: return kCaption;
    case SM_CYMENU: return MenuHeight();
    default: return 0;
    }
}

// Each picture is decoded once and cached under its resource, so loading it again returns the same
// handle. The cache is never emptied, and callers do not own the icon.
HICON LoadIcon(HINSTANCE instance, const char* name) {
    static IconObject applicationIcon;
    static std::map<const PictureResource*, std::unique_ptr<IconObject>> loaded;
    if (!instance && name == IDI_APPLICATION) return &applicationIcon;
    const ResourceTable* table = GetResourceTable();
    if (!table) return nullptr;
    const PictureResource* picture = FindPicture(table->icons, name);
    if (!picture) return nullptr;
    auto& icon = loaded[picture];
    if (!icon) {
        icon = std::make_unique<IconObject>();
        // A picture that cannot be decoded still yields a handle, with a null image inside.
        icon->image = QImage::fromData(picture->fileImage, static_cast<int>(picture->size), "BMP");
    }
    return icon.get();
}

// The result is also null for the predefined application icon, which has no picture, so callers
// must expect an empty image even from a valid handle.
QImage IconImage(HICON icon) {
    return icon ? icon->image : QImage();
}
