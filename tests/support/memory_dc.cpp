/*
 * Gives drawing tests a bitmap selected into a memory context, starting the platform first because
 * the drawing calls depend on it.
 */
#include "tests/support/memory_dc.h"

#include "platform/entry.h"

void StartPlatformForTest() {
    // Static, so that the argument data outlives this call.
    static int argc = 1;
    static char name[] = "unit_tests";
    static char* argv[] = {name, nullptr};
    PlatformStart(argc, argv);
}

MemoryDc::MemoryDc(int width, int height, COLORREF background)
    : width_(width), height_(height), dc_(nullptr), bitmap_(nullptr), previous_(nullptr) {
    StartPlatformForTest();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    Fill(background);
}

MemoryDc::~MemoryDc() {
    // Putting the previous bitmap back frees ours, which cannot be deleted while selected.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void MemoryDc::Fill(COLORREF colour) {
    const RECT all{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}
