// Inside the layer: the Qt widgets of a top-level window. The frame holds the menu bar and
// the client widget; the client widget shows the window's surface and turns Qt input into
// window messages.
#pragma once

#include <QWidget>

#include "gdi/win_types.h"

class QMenuBar;

class ClientWidget : public QWidget {
  public:
    ClientWidget(HWND window, QWidget* parent);
    void detach() { window_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    HWND window_;
};

class FrameWidget : public QWidget {
  public:
    explicit FrameWidget(HWND window);
    void detach();
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }
    ClientWidget* client() const { return client_; }
    // Lays out the menu bar and the client widget for the present frame size.
    void layoutParts();
    // The outer size the program asked for, frame included; the frame's own margins are known
    // only once the system has placed it, so it is applied again after showing.
    void setOuterSize(QSize size) { outerSize_ = size; }
    QSize outerSize() const { return outerSize_; }
    void applyOuterSize();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    HWND window_;
    QMenuBar* menuBar_ = nullptr;
    ClientWidget* client_ = nullptr;
    QSize outerSize_;
};
