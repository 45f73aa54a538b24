/*
 * Takes a picture of a window's graph area into a screen-compatible bitmap. The constructor only
 * measures; CreateBitmap must succeed before a capture, because the capture draws through the
 * memory context made there.
 */
#include "output/ddb_classes.h"

#include <cstdlib>

#include "output/dib_capture.h"

TDDBBitmap::TDDBBitmap(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    width = std::abs(client.right - client.left);
    // Zero or negative when the window is no taller than kGraphAreaTop, so callers test the size
    // first.
    height = std::abs(client.bottom - client.top) - kGraphAreaTop;
}

TDDBBitmap::~TDDBBitmap() {
    ReleaseBitmap();
}

bool TDDBBitmap::CreateBitmap() {
    HDC screenDc = GetDC(nullptr);
    memoryDc = CreateCompatibleDC(screenDc);
    SetMapMode(memoryDc, GetMapMode(screenDc));
    bitmap = CreateCompatibleBitmap(screenDc, width, height);
    const bool created = bitmap != nullptr;
    if (created) SelectObject(memoryDc, bitmap);
    ReleaseDC(nullptr, screenDc);
    return created;
}

BOOL TDDBBitmap::CaptureFromWindow(HWND window) {
    HDC windowDc = GetDC(window);
    SetStretchBltMode(memoryDc, COLORONCOLOR);
    const BOOL copied = StretchBlt(memoryDc, 0, 0, width, height, windowDc, 0, kGraphAreaTop, width,
                                   height, SRCCOPY);
    ReleaseDC(window, windowDc);
    return copied;
}

void TDDBBitmap::ReleaseBitmap() {
    // The context goes first, since GDI does not delete a bitmap that is still selected into one.
    if (memoryDc != nullptr) DeleteDC(memoryDc);
    if (bitmap != nullptr) DeleteObject(bitmap);
    memoryDc = nullptr;
    bitmap = nullptr;
}

BOOL TZoomBitmap::CaptureAndDetach(HWND window) {
    const BOOL copied = CaptureFromWindow(window);
    detachedBitmap = bitmap;
    // With the handle cleared, ReleaseBitmap passes over the picture.
    bitmap = nullptr;
    return copied;
}
