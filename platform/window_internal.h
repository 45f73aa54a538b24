// Inside the layer: what a window object holds, and the services the window-side files
// share (registry, painting, input, the modal pump).
#pragma once

#include <QImage>

#include "paint/surface.h"
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "gdi/win_types.h"

class FrameWidget;
class ClientWidget;
struct DialogState;
struct ControlState;

struct WindowClassRecord {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    const char* menuName = nullptr; // as registered: a text or a resource number
    std::string menuNameText;       // the text kept alive when it is one
};

enum class WindowKind { TopLevel, Child, Dialog, Control };

struct WindowObject {
    WindowKind kind = WindowKind::TopLevel;
    const WindowClassRecord* windowClass = nullptr;
    WNDPROC proc = nullptr;
    HWND parent = nullptr; // child: its parent; dialog: its owner; control: its dialog
    HINSTANCE instance = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    bool alive = true;
    bool enabled = true;
    bool visible = false;
    bool created = false; // WM_CREATE has returned
    std::vector<HWND> children;

    // Top-level windows.
    FrameWidget* frame = nullptr;
    ClientWidget* client = nullptr;
    Surface surface;
    HMENU menu = nullptr;
    bool sizeSent = false; // the first WM_SIZE/WM_MOVE went out
    bool minimized = false;
    QSize lastSentSize{-1, -1};
    QPoint lastSentOrigin{-100000, -100000};

    // Child (layer) windows: the rectangle in the parent's client coordinates.
    QRect rect;
    bool pressed = false; // owner-drawn button held down

    // Painting, top-level and child windows: the update region in client coordinates.
    QRegion updateRegion;
    bool eraseNeeded = false;

    // Dialogs and their controls.
    DialogState* dialog = nullptr;
    ControlState* control = nullptr;
};

// Registry.
HWND NewWindowObject(WindowKind kind);
// The object behind a handle while it is a live window; null otherwise.
WindowObject* LiveWindow(HWND window);
// Marks the window dead; the object stays so that stale handles stay harmless.
void RetireWindow(HWND window);
// Live top-level windows in creation order.
std::vector<HWND> TopLevelWindows();
HWND TopLevelOf(HWND window); // the top-level that owns the surface; null for dialogs
QPoint SurfaceOriginOf(HWND window);
const WindowClassRecord* FindWindowClass(const char* name);

// Text conversion between the program's 8-bit texts and Qt.
QString FromAnsi(const char* text);
QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);
// Copies text into a caller's buffer of size bytes; returns the characters copied.
int CopyToBuffer(const std::string& text, char* buffer, int size);
bool SameTextIgnoringCase(const char* a, const char* b);

// Painting.
void InvalidateWindowArea(HWND window, const QRegion& area, bool erase, bool withChildren);
void InvalidateWholeWindow(HWND window); // with erase and children, as an expose does
// The next window whose WM_PAINT is due (visible, not minimised, region not empty),
// parents before their children.
HWND NextWindowToPaint();
void DeliverPaint(HWND window);
// Fills the update region with the class background if an erase is pending.
void EraseUpdateRegion(HWND window);
void PaintWindowTree(HWND window); // UpdateWindow: the window, then its children

// Messages.
LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers posted messages and due paints until there are none (bounded); true when it
// delivered anything. stop ends it early (a modal loop that finished).
bool DeliverPendingMessages(const std::function<bool()>& stop = {});
// A nested modal loop: pumps Qt events, posted messages and paints until done().
void RunModalLoop(const std::function<bool()>& done);
void NoteWindowValidated(HWND window);

// Input from Qt or from the automation, in top-level client coordinates.
void DeliverMouseInput(HWND topLevel, UINT message, QPoint clientPosition, WPARAM keys);
HWND ChildWindowAt(HWND topLevel, QPoint clientPosition);
// The window procedure of the predefined class "BUTTON" (owner-drawn buttons).
LRESULT BuiltInButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ReleaseMouseCaptureOf(HWND window);

// Top-level frames (top_level_widget.cpp).
void CreateTopLevelWidgets(HWND window, int x, int y, int width, int height);
void ApplyFrameGeometry(HWND window, int x, int y, int width, int height, bool move, bool size);
void SendSizeAndMove(HWND window, bool force);
int MenuBarHeight(HWND window);

// Menus (menu.cpp).
HMENU LoadMenuFromTable(const char* name);
void AttachMenu(HWND window, HMENU menu);

// Dialogs (dialog_box.cpp, dialog_items.cpp).
LRESULT SendToDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
void SetControlEnabled(HWND control, bool enabled);
bool SetControlText(HWND control, const char* text);
std::string ControlText(HWND control);
QWidget* WidgetOfWindow(HWND window); // a dialog's or control's widget, a frame

// Cursors (cursor_metrics.cpp).
void ApplyClassCursor(HWND window);
bool VirtualCursorActive();
void SetVirtualCursor(QPoint screenPosition);
QSize ScreenSize();
inline QSize SurfaceSize(const Surface& surface) {
    return QSize(surface.Width(), surface.Height());
}
const char* CurrentCursorName();
QImage IconImage(HICON icon);
