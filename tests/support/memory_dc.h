// A memory drawing context with a bitmap of its own, for tests of the drawing layer that
// need no window.
#pragma once

#include "platform/platform.h"

// Creates the application object once per test process.
void StartPlatformForTest();

class MemoryDc {
  public:
    MemoryDc(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    void Fill(COLORREF colour);

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};
