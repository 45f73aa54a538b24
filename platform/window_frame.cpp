// A frame of our own for fixed-size windows on Wayland: the style's title bar with the
// window's title and a close box, and a thin border.
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

#include "platform/window_frame.h"

namespace {

constexpr int borderWidth = 1;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Covers the window, masked to the bar and the border, so that the window's own widgets
// keep every event inside them.
class OwnFrame : public QWidget {
  public:
    explicit OwnFrame(QWidget& window) : QWidget(&window), window_(window) {
        setFocusPolicy(Qt::NoFocus);
        window.installEventFilter(this);
        window.setContentsMargins(borderWidth, borderWidth + barHeight(), borderWidth, borderWidth);
        follow();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) follow();
        if (event->type() == QEvent::WindowTitleChange) update();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QStyleOptionTitleBar bar = barOption();
        style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, this);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        closePressed_ = closeBox().contains(event->position().toPoint());
        if (!closePressed_ && window_.windowHandle()) window_.windowHandle()->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool onClose = closeBox().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton && closePressed_ && onClose) window_.close();
        closePressed_ = false;
    }

  private:
    QStyleOptionTitleBar barOption() const {
        QStyleOptionTitleBar bar;
        bar.initFrom(this);
        bar.rect = QRect(borderWidth, borderWidth, width() - 2 * borderWidth, barHeight());
        bar.text = window_.windowTitle();
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        bar.titleBarState = Qt::WindowActive;
        bar.state |= QStyle::State_Active;
        bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
        return bar;
    }

    int barHeight() const {
        QStyleOptionTitleBar bar;
        bar.initFrom(this);
        return style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this);
    }

    QRect closeBox() const {
        const QStyleOptionTitleBar bar = barOption();
        return style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton,
                                       this);
    }

    void follow() {
        setGeometry(window_.rect());
        setMask(QRegion(rect()).subtracted(QRegion(window_.contentsRect())));
        lower();
    }

    QWidget& window_;
    bool closePressed_ = false;
};

} // namespace

void FrameFixedSizeWindow(QWidget& window) {
    if (!OnWayland()) return;
    // The kind alone: with the title and button hints kept, Qt drops the frameless one.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    new OwnFrame(window);
}
