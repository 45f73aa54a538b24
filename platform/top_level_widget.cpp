// The Qt side of a top-level window: frame, menu bar, client widget and its surface.
#include "platform/top_level_widget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Joins a top-level window's Qt widgets to its WindowObject. Input, resize, move, state and close
// events reach the widgets, are checked with LiveWindow and leave as window messages; painting
// goes the other way, from the window's surface to the client widget. The surface size is what
// WM_SIZE reports, so layoutParts keeps it equal to the client size through ResizeSurface. Size
// and move messages wait until sizeSent is set at the first ShowWindow.
constexpr WPARAM kLeftButtonKey = 0x0001;  // MK_LBUTTON
constexpr WPARAM kRightButtonKey = 0x0002; // MK_RBUTTON

// Makes the wParam of a mouse message. Qt's buttons() already includes a button being pressed and
// no longer includes one being released, so a lone left click gives 0x0001 on the way down and 0
// on the way up. Other buttons leave no bit.
WPARAM KeyState(Qt::MouseButtons buttons) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= kLeftButtonKey;
    if (buttons & Qt::RightButton) keys |= kRightButtonKey;
    return keys;
}

// The system shows, uncovers or resizes the window: like the original system, the whole
// client area becomes invalid.
class ExposeWatcher : public QObject {
  public:
    ExposeWatcher(HWND window, QObject* parent) : QObject(parent), window_(window) {}
    // The filter stays installed; with a null handle it merely lets events pass.
    void detach() { window_ = nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && LiveWindow(window_)) {
            auto* qtWindow = qobject_cast<QWindow*>(watched);
            // Qt also sends Expose when a window becomes hidden; only the exposed state calls for
            // repainting.
            if (qtWindow && qtWindow->isExposed()) InvalidateWholeWindow(window_);
        }
        // Returning true would swallow the expose and keep Qt from painting the window.
        return false;
    }

  private:
    HWND window_;
};

// The surface follows the client size: the old picture stays, new parts are white.
void ResizeSurface(HWND window, QSize size) {
    WindowObject* w = LiveWindow(window);
    if (!w) return;
    // One size change can arrive twice, from layoutParts and from ClientWidget::resizeEvent; the
    // second call ends here.
    if (SurfaceSize(w->surface) == size && !w->surface.Empty()) return;
    const QSize old = SurfaceSize(w->surface);
    Surface surface(size.width(), size.height(), PixelOf(255, 255, 255));
    surface.CopyFrom(w->surface);
    w->surface = std::move(surface);
    const UINT classStyle = w->windowClass ? w->windowClass->style : 0;
    QRegion invalid;
    // Either class style repaints everything on a change in either direction. Without them only
    // the new part is invalid: going from 100x80 to 120x80 leaves the strip from x = 100 to 119,
    // and shrinking leaves nothing.
    if (classStyle & (CS_HREDRAW | CS_VREDRAW)) {
        invalid = QRegion(QRect(QPoint(0, 0), size));
    } else {
        invalid = QRegion(QRect(QPoint(0, 0), size)) - QRegion(QRect(QPoint(0, 0), old));
    }
    if (!invalid.isEmpty()) InvalidateWindowArea(window, invalid, true, true);
    // Comes after the new surface is in place, so a WM_SIZE handler measures and draws at the new
    // size.
    if (w->sizeSent) SendSizeAndMove(window, false);
}

} // namespace

// --- Client widget ----------------------------------------------------------------------

ClientWidget::ClientWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    // Qt need not erase the background, because paintEvent fills the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would be
    // missing for plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    WindowObject* w = LiveWindow(window_);
    QPainter painter(this);
    if (!w || w->surface.Empty()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // The surface as it is, without a copy: one image draw per paint.
    const Surface& surface = w->surface;
    // The QImage borrows the surface's pixels, so it must not outlive this call or a replacement
    // of the surface. Rows are packed at four bytes a pixel.
    const QImage shown(reinterpret_cast<const uchar*>(surface.Row(0)), surface.Width(),
                       surface.Height(), qsizetype(surface.Width()) * 4, QImage::Format_RGB32);
    painter.drawImage(event->rect(), shown, event->rect());
}

void ClientWidget::resizeEvent(QResizeEvent*) {
    if (LiveWindow(window_)) ResizeSurface(window_, size());
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!LiveWindow(window_) || VirtualCursorActive()) return;
    DeliverMouseInput(window_, WM_MOUSEMOVE, event->position().toPoint(),
                      KeyState(event->buttons()));
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    if (!LiveWindow(window_) || VirtualCursorActive()) return;
    // Other buttons give 0 and send nothing. Qt's default double-click handler calls this method
    // too, so the second press arrives as another button-down message.
    const UINT message = event->button() == Qt::RightButton  ? WM_RBUTTONDOWN
                         : event->button() == Qt::LeftButton ? WM_LBUTTONDOWN
                                                             : 0;
    if (message)
        DeliverMouseInput(window_, message, event->position().toPoint(),
                          KeyState(event->buttons()));
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!LiveWindow(window_) || VirtualCursorActive()) return;
    const UINT message = event->button() == Qt::RightButton  ? WM_RBUTTONUP
                         : event->button() == Qt::LeftButton ? WM_LBUTTONUP
                                                             : 0;
    if (message)
        DeliverMouseInput(window_, message, event->position().toPoint(),
                          KeyState(event->buttons()));
}

// --- Frame ------------------------------------------------------------------------------

FrameWidget::FrameWidget(HWND window) : QWidget(nullptr, Qt::Window), window_(window) {
    client_ = new ClientWidget(window, this);
}

// Clears the handle in the frame, the client widget and the expose watcher, so Qt events that come
// later find no window to act on.
void FrameWidget::detach() {
    window_ = nullptr;
    client_->detach();
    // The watcher is a child of the QWindow. It has no Q_OBJECT, hence dynamic_cast and not
    // qobject_cast.
    for (QObject* child : windowHandle() ? windowHandle()->children() : QObjectList{})
        if (auto* watcher = dynamic_cast<ExposeWatcher*>(child)) watcher->detach();
}

void FrameWidget::setMenuBar(QMenuBar* bar) {
    menuBar_ = bar;
    layoutParts();
}

void FrameWidget::layoutParts() {
    const int barHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), barHeight);
    // A 300x200 frame with a bar 22 high gives a 300x178 client at y = 22; a frame lower than its
    // bar gives height 0.
    const QSize clientSize(width(), std::max(0, height() - barHeight));
    client_->setGeometry(0, barHeight, clientSize.width(), clientSize.height());
    // A hidden widget hears of its new size only when shown; the surface must follow now.
    if (window_ && LiveWindow(window_)) ResizeSurface(window_, clientSize);
}

void FrameWidget::applyOuterSize() {
    // Qt's resize excludes the frame, so the margins come off first: 400x300 outside with margins
    // of 4 left, right and bottom and 30 on top becomes 392x266. Without a platform window the
    // margins count as zero.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(std::max(1, outerSize_.width() - margins.left() - margins.right()),
           std::max(1, outerSize_.height() - margins.top() - margins.bottom()));
    layoutParts();
}

void FrameWidget::resizeEvent(QResizeEvent*) {
    // A size the person gives the window is the one to keep.
    if (isVisible() && !isMinimized()) outerSize_ = frameGeometry().size();
    layoutParts();
}

void FrameWidget::moveEvent(QMoveEvent*) {
    WindowObject* w = LiveWindow(window_);
    if (w && w->sizeSent) SendSizeAndMove(window_, false);
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    WindowObject* w = LiveWindow(window_);
    if (!w) return;
    const bool minimized = (windowState() & Qt::WindowMinimized) != 0;
    // Other state changes, such as maximising, end here.
    if (minimized == w->minimized) return;
    // Stored before the message goes out, so that IsIconic is right inside the handler.
    w->minimized = minimized;
    if (w->sizeSent) {
        CallWindow(window_, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                   MAKELONG(static_cast<WORD>(w->surface.Width()),
                            static_cast<WORD>(w->surface.Height())));
        w->lastSentSize = SurfaceSize(w->surface);
    }
    // The WM_SIZE handler may have destroyed the window, so it is looked up again.
    if (!minimized && LiveWindow(window_)) InvalidateWholeWindow(window_);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The close box asks the window; its procedure (or the default one) decides.
    event->ignore();
    if (window_ && LiveWindow(window_)) SendMessage(window_, WM_CLOSE, 0, 0);
}

// --- Services for the other window files ------------------------------------------------

void CreateTopLevelWidgets(HWND window, int x, int y, int width, int height) {
    auto* frame = new FrameWidget(window);
    // ApplyFrameGeometry and SendSizeAndMove work through these pointers, so they are set before
    // any geometry is applied.
    window->frame = frame;
    window->client = frame->client();
    frame->setWindowTitle(FromAnsi(window->title));
    if (window->windowClass && window->windowClass->icon) {
        const QImage icon = IconImage(window->windowClass->icon);
        if (!icon.isNull()) frame->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    frame->winId(); // the platform window exists from now on, so its exposes can be watched
    if (QWindow* qtWindow = frame->windowHandle())
        qtWindow->installEventFilter(new ExposeWatcher(window, qtWindow));
    // Also creates the first surface, through applyOuterSize and layoutParts, while the frame is
    // still hidden.
    ApplyFrameGeometry(window, x, y, width, height, true, true);
}

void ApplyFrameGeometry(HWND window, int x, int y, int width, int height, bool move, bool size) {
    WindowObject* w = LiveWindow(window);
    if (!w || !w->frame) return;
    if (move) w->frame->move(x, y);
    if (size) {
        // The size asked for includes the frame, as a window rectangle does.
        w->frame->setOuterSize(QSize(width, height));
        w->frame->applyOuterSize();
    }
}

void SendSizeAndMove(HWND window, bool force) {
    WindowObject* w = LiveWindow(window);
    if (!w || !w->client) return;
    const QSize size = SurfaceSize(w->surface);
    if (force || size != w->lastSentSize) {
        // Recorded before the call, so a handler that comes back here does not get the same size
        // again.
        w->lastSentSize = size;
        CallWindow(window, WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                   MAKELONG(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
    }
    // The WM_SIZE handler may destroy the window; w is read again only once LiveWindow confirms
    // it.
    if (!LiveWindow(window) || !w->client) return;
    const QPoint origin = w->client->mapToGlobal(QPoint(0, 0));
    if (force || origin != w->lastSentOrigin) {
        w->lastSentOrigin = origin;
        // The casts keep the low 16 bits, so an x of -10 travels as 0xFFF6.
        CallWindow(window, WM_MOVE, 0,
                   MAKELONG(static_cast<WORD>(origin.x()), static_cast<WORD>(origin.y())));
    }
}

int MenuBarHeight(HWND window) {
    WindowObject* w = LiveWindow(window);
    // Uses the same size hint as layoutParts, so both agree on the height; no bar means 0.
    return w && w->frame && w->frame->menuBar() ? w->frame->menuBar()->sizeHint().height() : 0;
}
