// The small classes with which Copy takes its picture of the graph area: a screen-
// compatible bitmap, one whose picture can be handed away, and the clipboard's owner.
#pragma once

#include "platform/platform.h"

class TDDBBitmap {
  public:
    explicit TDDBBitmap(HWND window);
    ~TDDBBitmap();
    TDDBBitmap(const TDDBBitmap&) = delete;
    TDDBBitmap& operator=(const TDDBBitmap&) = delete;

    bool CreateBitmap();
    BOOL CaptureFromWindow(HWND window);
    void ReleaseBitmap();

    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

class TZoomBitmap : public TDDBBitmap {
  public:
    explicit TZoomBitmap(HWND window) : TDDBBitmap(window) {}
    // The picture passes to whoever takes detachedBitmap; this object never deletes it.
    BOOL CaptureAndDetach(HWND window);

    HBITMAP detachedBitmap = nullptr;
};

class TDDBClipboard {
  public:
    explicit TDDBClipboard(HWND window) : ownerWindow(window) {}

    HWND ownerWindow;
};
