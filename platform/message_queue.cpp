// Sent and posted messages, the message loop, nested modal loops and the default window
// procedure.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <deque>

#include "platform/automation.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Moves messages from a queue and from invalid windows to their handlers. SendMessage calls the
// handler at once through CallWindow; PostMessage queues, and GetMessage and
// DeliverPendingMessages drain the queue, taking a paint only when nothing posted is left. Qt
// events are processed in between, and an idle loop waits in Qt until something wakes it. The
// queue, the quit flag and the paint streak are shared by nested loops too, without locking, so
// callers have to be on one thread.
constexpr WORD kHitClient = 1; // HTCLIENT

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

// Kept apart from the queue, so that GetMessage reports the quit only after the posted messages
// are used up.
bool quitPosted = false;
int quitCode = 0;

// A window whose paint handler leaves its region invalid gets WM_PAINT again, as it should;
// after two in a row the loops take a short breath, so that this never spins a core.
HWND streakWindow = nullptr;
int streak = 0;

void NotePaintDelivered(HWND window) {
    if (window == streakWindow) {
        ++streak;
    } else {
        streakWindow = window;
        streak = 1;
    }
}

void NoteOtherDelivery() {
    streakWindow = nullptr;
    streak = 0;
}

bool PaintThrottled() {
    HWND due = NextWindowToPaint();
    return due && due == streakWindow && streak >= 2;
}

// In the loops that call this, a window that never validates gets at most about 100 paints a
// second.
void Breathe() {
    QThread::msleep(10);
    streak = 1; // one more delivery, then the next breath
}

// Drops messages whose window has died since they were posted; on false, *message may still hold a
// dropped one.
bool PopPosted(MSG* message) {
    auto& queue = Queue();
    while (!queue.empty()) {
        *message = queue.front();
        queue.pop_front();
        if (!message->hwnd || LiveWindow(message->hwnd)) return true;
    }
    return false;
}

} // namespace

// A window that validates its region ends its streak, so its next paint is not held back.
void NoteWindowValidated(HWND window) {
    if (window == streakWindow) NoteOtherDelivery();
}

LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = LiveWindow(window);
    if (!w) return 0;
    switch (w->kind) {
    case WindowKind::Dialog: return SendToDialog(window, message, wParam, lParam);
    case WindowKind::Control: return SendToControl(window, message, wParam, lParam);
    default:
        return w->proc ? w->proc(window, message, wParam, lParam)
                       : DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindow(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !LiveWindow(window)) return FALSE;
    Queue().push_back(MSG{window, message, wParam, lParam});
    // Ends a WaitForMoreEvents wait; without it a loop could sleep on with this message in its
    // queue.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Order matters: posted messages, then the quit, then paints. Reporting the quit clears
// quitPosted, so one PostQuitMessage ends one loop. The window and range arguments are ignored.
BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    MSG scratch;
    if (!message) message = &scratch;
    if (!QCoreApplication::instance()) {
        *message = MSG{nullptr, WM_QUIT, 0, 0};
        return FALSE;
    }
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (PopPosted(message)) {
            NoteOtherDelivery();
            return TRUE;
        }
        if (quitPosted) {
            quitPosted = false;
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
            return FALSE;
        }
        if (PaintThrottled()) {
            Breathe();
            continue;
        }
        if (HWND due = NextWindowToPaint()) {
            NotePaintDelivered(due);
            *message = MSG{due, WM_PAINT, 0, 0};
            return TRUE;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message || !LiveWindow(message->hwnd)) return 0;
    return CallWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

// Returns whether anything was delivered. It ends when stop says so, when nothing is due or when
// the next paint is throttled; the guard bounds a handler that keeps posting to itself.
bool DeliverPendingMessages(const std::function<bool()>& stop) {
    bool delivered = false;
    for (int guard = 0; guard < 100000; ++guard) {
        if (stop && stop()) break;
        MSG message;
        if (PopPosted(&message)) {
            NoteOtherDelivery();
            DispatchMessage(&message);
            delivered = true;
            continue;
        }
        if (PaintThrottled()) break;
        HWND due = NextWindowToPaint();
        if (!due) break;
        NotePaintDelivered(due);
        DeliverPaint(due);
        delivered = true;
    }
    return delivered;
}

// done is asked again after each step, since both Qt events and message handlers can fulfil it. A
// posted quit is not taken here; it stays set for GetMessage.
void RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done()) break;
        const bool delivered = DeliverPendingMessages(done);
        if (done()) break;
        if (delivered) continue;
        if (PaintThrottled()) {
            Breathe();
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

void AutomationProcessEvents() {
    if (!QCoreApplication::instance()) return;
    NoteOtherDelivery();
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (DeliverPendingMessages()) continue;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A throttled window counts as settled, or one that never validates would use up all 1000
        // rounds.
        if (Queue().empty() && (!NextWindowToPaint() || PaintThrottled())) break;
    }
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = LiveWindow(window);
    if (!w) return 0;
    switch (message) {
    case WM_CLOSE:
        if (w->kind == WindowKind::TopLevel || w->kind == WindowKind::Child) DestroyWindow(window);
        return 0;
    // The empty pair validates the region; without it the window would stay due and get WM_PAINT
    // again.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        // A child asks its parent first; a parent that sets the cursor itself says so.
        if (w->kind == WindowKind::Child && LiveWindow(w->parent) &&
            SendMessage(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The low word of lParam is the hit code, so the class cursor applies over the client area
        // only.
        if (LOWORD(static_cast<std::uint64_t>(lParam)) == kHitClient && w->windowClass &&
            w->windowClass->cursor) {
            ApplyClassCursor(window);
            return TRUE;
        }
        return FALSE;
    case WM_ERASEBKGND: return 0;
    default: return 0;
    }
}
