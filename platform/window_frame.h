// Inside the layer: the frame of a fixed-size window (a dialog, a message box) on Wayland.
// There Qt draws the frame itself and offers maximise and minimise on every window; a
// fixed-size window cannot take the maximised size, which the compositor punishes with a
// fatal protocol error, and a minimised modal one cannot be brought back. Such a window gets
// a frame of our own instead: its title and a close box, nothing else.
#pragma once

class QWidget;

// Before the window is first shown. Elsewhere than on Wayland the window manager's frame
// stays and nothing changes. On Wayland the window's contents margins make room for the
// frame: a window sized by a layout grows by them, one placed by hand (a dialog template)
// adds them to its size and its controls' places.
void FrameFixedSizeWindow(QWidget& window);
