// Window classes and window objects: registration, creation, destruction and the small
// queries on a handle.
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <strings.h>
#include <unordered_map>

#include "platform/surface_access.h"
#include "platform/top_level_widget.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Each record has its own heap allocation because window objects keep raw pointers to records:
// growing the vector moves the owners, not the records. Nothing here removes a record, so those
// pointers last.
std::vector<std::unique_ptr<WindowClassRecord>>& Classes() {
    static std::vector<std::unique_ptr<WindowClassRecord>> classes;
    return classes;
}

// The window objects, live ones by their handle. A destroyed window's object is kept for a
// while: the code that destroyed it may still clear a field of it, and a stale handle is
// only ever looked up in the live set, never followed. Keeping a bounded number of them,
// not all, keeps memory flat however many dialogs open.
std::unordered_map<const WindowObject*, std::unique_ptr<WindowObject>>& LiveObjects() {
    // The key is the object's own address, which is also its handle, so testing a handle never
    // reads through the pointer.
    static std::unordered_map<const WindowObject*, std::unique_ptr<WindowObject>> windows;
    return windows;
}

// With 256 kept, an object is freed when the 256th window after it retires; until then its fields
// can still be read and cleared.
constexpr std::size_t kRetiredKept = 256;

std::deque<std::unique_ptr<WindowObject>>& RetiredObjects() {
    static std::deque<std::unique_ptr<WindowObject>> windows;
    return windows;
}

// Ownership moves between the containers without moving the object, so pointers held by a caller
// still reach it afterwards. An unknown handle changes nothing.
void KeepRetired(HWND window) {
    auto found = LiveObjects().find(window);
    if (found == LiveObjects().end()) return;
    RetiredObjects().push_back(std::move(found->second));
    LiveObjects().erase(found);
    if (RetiredObjects().size() > kRetiredKept) RetiredObjects().pop_front();
}

std::vector<HWND>& TopLevels() {
    static std::vector<HWND> windows;
    return windows;
}

// This record is built on first use and stays out of Classes(), so a program can still register
// its own "BUTTON".
const WindowClassRecord* ButtonClass() {
    static WindowClassRecord button = [] {
        WindowClassRecord record;
        record.name = "BUTTON";
        record.proc = BuiltInButtonProc;
        record.cursor = LoadCursor(nullptr, IDC_ARROW);
        return record;
    }();
    return &button;
}

// As an int this is -2147483648, the lowest value, so it cannot be mistaken for a real coordinate.
constexpr int kDefaultPosition = static_cast<int>(0x80000000u); // CW_USEDEFAULT

} // namespace

// --- Registry ---------------------------------------------------------------------------

HWND NewWindowObject(WindowKind kind) {
    // The raw pointer has to be taken before the move into the map, which leaves this owner empty.
    auto window = std::make_unique<WindowObject>();
    window->kind = kind;
    HWND handle = window.get();
    LiveObjects().emplace(handle, std::move(window));
    if (kind == WindowKind::TopLevel) TopLevels().push_back(handle);
    return handle;
}

// Dead and unknown handles give null here because only membership counts; the other functions rely
// on this before they touch a field.
WindowObject* LiveWindow(HWND window) {
    if (!window || !LiveObjects().count(window)) return nullptr;
    return window;
}

void RetireWindow(HWND window) {
    // A second call for the same handle ends here, so retiring twice is harmless.
    if (!LiveWindow(window)) return;
    window->alive = false;
    auto& tops = TopLevels();
    tops.erase(std::remove(tops.begin(), tops.end(), window), tops.end());
    if (WindowObject* parent = LiveWindow(window->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    // From here LiveWindow(window) is null, yet the object remains readable, which DestroyWindow
    // needs when it clears the frame fields.
    KeepRetired(window);
}

// The caller gets a copy, so it can create or destroy windows while walking the list.
std::vector<HWND> TopLevelWindows() {
    return TopLevels();
}

// Only Child links are climbed. A dialog or control stops the walk at once and gives null, as does
// a parent that is no longer live.
HWND TopLevelOf(HWND window) {
    WindowObject* w = LiveWindow(window);
    while (w && w->kind == WindowKind::Child)
        w = LiveWindow(w->parent);
    return w && w->kind == WindowKind::TopLevel ? w : nullptr;
}

// Adds up the offsets of nested children: a child at (10, 20) inside a child at (5, 30) starts at
// (15, 50) on the surface. A top-level window gives (0, 0), and so does a dead handle.
QPoint SurfaceOriginOf(HWND window) {
    QPoint origin;
    WindowObject* w = LiveWindow(window);
    while (w && w->kind == WindowKind::Child) {
        origin += w->rect.topLeft();
        w = LiveWindow(w->parent);
    }
    return origin;
}

const WindowClassRecord* FindWindowClass(const char* name) {
    if (!name) return nullptr;
    // Registered classes are searched first, so a program's own "BUTTON" wins over the built-in
    // one.
    for (const auto& record : Classes())
        if (SameTextIgnoringCase(record->name.c_str(), name)) return record.get();
    if (SameTextIgnoringCase(name, "BUTTON")) return ButtonClass();
    return nullptr;
}

// --- Texts ------------------------------------------------------------------------------

QString FromAnsi(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}
QString FromAnsi(const std::string& text) {
    // Passing the length keeps zero bytes inside the text, where the pointer overload stops at the
    // first one.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ToAnsi(const QString& text) {
    return text.toLatin1().toStdString();
}

int CopyToBuffer(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // One byte is reserved for the terminator, which the result does not count: "window" into a
    // buffer of 5 stores "wind" and returns 4.
    const int count = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

// A null matches nothing, not even another null.
bool SameTextIgnoringCase(const char* a, const char* b) {
    return a && b && strcasecmp(a, b) == 0;
}

// --- Classes and windows ----------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return FALSE;
    // Names that differ only in case count as duplicates, since FindWindowClass could never reach
    // the second one.
    for (const auto& record : Classes())
        if (SameTextIgnoringCase(record->name.c_str(), windowClass->lpszClassName)) return FALSE;
    auto record = std::make_unique<WindowClassRecord>();
    record->name = windowClass->lpszClassName;
    record->style = windowClass->style;
    record->proc = windowClass->lpfnWndProc;
    record->instance = windowClass->hInstance;
    record->icon = windowClass->hIcon;
    record->cursor = windowClass->hCursor;
    record->background = windowClass->hbrBackground;
    if (windowClass->lpszMenuName) {
        // A resource number travels in the pointer itself and must not be read as text, so it is
        // stored unchanged.
        if (IS_INTRESOURCE(windowClass->lpszMenuName)) {
            record->menuName = windowClass->lpszMenuName;
        } else {
            record->menuNameText = windowClass->lpszMenuName;
            // This points into the record's own string, so it is taken from the final copy; the
            // record stays at one heap address when its owner moves into the vector.
            record->menuName = record->menuNameText.c_str();
        }
    }
    Classes().push_back(std::move(record));
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param) {
    const WindowClassRecord* windowClass = FindWindowClass(className);
    if (!windowClass) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    // A child needs a live parent that is itself a top-level or child window; dialogs and controls
    // are refused before any object is made.
    if (child && !LiveWindow(parent)) return nullptr;
    if (child && LiveWindow(parent)->kind != WindowKind::TopLevel &&
        LiveWindow(parent)->kind != WindowKind::Child)
        return nullptr;

    HWND window = NewWindowObject(child ? WindowKind::Child : WindowKind::TopLevel);
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    window->instance = instance;
    window->title = title ? title : "";
    window->style = style;
    window->exStyle = exStyle;
    window->enabled = (style & WS_DISABLED) == 0;
    // The parent argument is dropped for a top-level window, so GetParent gives null for it.
    window->parent = child ? parent : nullptr;

    if (child) {
        // For a child the menu argument carries the control id instead, cut to an int.
        window->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
        if (x == kDefaultPosition) x = 0;
        if (y == kDefaultPosition) y = 0;
        // A default width or height is the lowest int, so for a child it becomes 0 here, unlike
        // the 640 by 480 of a top-level window.
        window->rect = QRect(x, y, std::max(0, width), std::max(0, height));
        window->visible = (style & WS_VISIBLE) != 0;
        parent->children.push_back(window);
    } else {
        if (x == kDefaultPosition) x = 0;
        if (y == kDefaultPosition) y = 0;
        if (width == kDefaultPosition) width = 640;
        if (height == kDefaultPosition) height = 480;
        CreateTopLevelWidgets(window, x, y, width, height);
        HMENU menu = menuOrId;
        // The class menu is only a fallback: a menu passed by the caller wins.
        if (!menu && windowClass->menuName) menu = LoadMenuFromTable(windowClass->menuName);
        if (menu) AttachMenu(window, menu);
    }

    // The creation parameter goes in the long parameter (there is no creation record).
    const LRESULT created = CallWindow(window, WM_CREATE, 0,
                                       static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(param)));
    // The WM_CREATE handler may have destroyed the window, so it must be looked up again before
    // any field is used.
    if (!LiveWindow(window)) return nullptr;
    // A result of -1 refuses the creation; the window still hears WM_DESTROY on its way out.
    if (created == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    window->created = true;
    if (child) {
        // The low word holds the width and the high word the height: 300 by 200 is sent as 200 *
        // 65536 + 300 = 13107500.
        CallWindow(window, WM_SIZE, SIZE_RESTORED,
                   MAKELONG(static_cast<WORD>(window->rect.width()),
                            static_cast<WORD>(window->rect.height())));
        // Negative coordinates wrap to 16 bits, so x = -5 travels as 65531 and must be read back
        // as a signed word.
        CallWindow(
            window, WM_MOVE, 0,
            MAKELONG(static_cast<WORD>(window->rect.x()), static_cast<WORD>(window->rect.y())));
        if (window->visible) InvalidateRect(window, nullptr, TRUE);
    } else if (style & WS_VISIBLE) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}

BOOL DestroyWindow(HWND window) {
    WindowObject* w = LiveWindow(window);
    // Dialogs and controls are refused here and have to be closed by other means.
    if (!w || w->kind == WindowKind::Dialog || w->kind == WindowKind::Control) return FALSE;
    // The parent's area is invalidated while the child's rectangle and visibility are still at
    // hand, so that the parent repaints what the child covered.
    if (w->kind == WindowKind::Child && w->visible && LiveWindow(w->parent))
        InvalidateWindowArea(w->parent, QRegion(w->rect), true, false);
    CallWindow(window, WM_DESTROY, 0, 0);
    // Children go after their parent heard WM_DESTROY, as on the original system.
    const std::vector<HWND> children = w->children;
    // The loop runs over a copy because each destroyed child removes itself from w->children.
    for (HWND child : children)
        DestroyWindow(child);
    ReleaseMouseCaptureOf(window);
    FrameWidget* frame = w->frame;
    RetireWindow(window);
    if (frame) {
        frame->detach();
        // Dialogs and message boxes still open over it live on their own: their loops own them.
        for (QObject* child : frame->children())
            if (auto* dialog = qobject_cast<QDialog*>(child))
                dialog->setParent(nullptr, dialog->windowFlags());
        frame->hide();
        // Deletion waits for the event loop, since this call may come from inside one of the
        // frame's own event handlers.
        frame->deleteLater();
        w->frame = nullptr;
        w->client = nullptr;
    }
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return LiveWindow(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w ? LiveWindow(w->parent) : nullptr;
}

HINSTANCE GetWindowInstance(HWND window) {
    WindowObject* w = LiveWindow(window);
    // Climbs until an ancestor has an instance; a parent that is no longer live ends the search
    // with null.
    while (w && !w->instance && w->parent)
        w = LiveWindow(w->parent);
    return w ? w->instance : nullptr;
}

int GetDlgCtrlID(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w && (w->kind == WindowKind::Child || w->kind == WindowKind::Control) ? w->id : 0;
}

int GetWindowText(HWND window, char* buffer, int size) {
    WindowObject* w = LiveWindow(window);
    // Even for a dead handle the buffer gets a terminator, provided it has room for one.
    if (!w) return CopyToBuffer("", buffer, size);
    if (w->kind == WindowKind::Control) return CopyToBuffer(ControlText(window), buffer, size);
    return CopyToBuffer(w->title, buffer, size);
}

// --- What the drawing side needs --------------------------------------------------------

Surface* WindowSurface(HWND window) {
    WindowObject* top = TopLevelOf(window);
    // An empty surface counts as none, so callers have one null test for both cases.
    return top && !top->surface.Empty() ? &top->surface : nullptr;
}

POINT WindowSurfaceOrigin(HWND window) {
    const QPoint origin = SurfaceOriginOf(window);
    return POINT{origin.x(), origin.y()};
}

PixelRect WindowSurfaceClip(HWND window) {
    WindowObject* top = TopLevelOf(window);
    if (!top) return {};
    QRect clip(0, 0, top->surface.Width(), top->surface.Height());
    // A child's context stays inside the child and inside each of its ancestors.
    WindowObject* w = LiveWindow(window);
    while (w && w->kind == WindowKind::Child) {
        // With a 640 by 480 surface, a child at (600, 10) of size 100 by 50 is cut to x 600 to 639
        // and y 10 to 59.
        clip &= QRect(SurfaceOriginOf(w), w->rect.size());
        w = LiveWindow(w->parent);
    }
    if (clip.isEmpty()) return {};
    // QRect's right and bottom are the last pixels inside, while PixelRect ends one past them,
    // hence the + 1.
    return PixelRect{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
}

void WindowSurfaceChanged(HWND window, const PixelRect& surfaceArea) {
    WindowObject* top = TopLevelOf(window);
    // The area is used unshifted, as surface and client widget share one origin. The client is
    // null once the frame is gone.
    if (top && top->client)
        top->client->update(QRect(surfaceArea.left, surfaceArea.top,
                                  surfaceArea.right - surfaceArea.left,
                                  surfaceArea.bottom - surfaceArea.top));
}

bool WindowIsTopLevel(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w && w->kind == WindowKind::TopLevel;
}
