// The 16-colour device-independent capture of the graph area that Save As and Print use,
// and the file header that Save As writes in front of it.
#pragma once

#include "platform/platform.h"
#include "state/shell_state.h"

// The capture: a movable block holding the 40-byte header, the 16-entry colour table and
// the 4-bit pixel rows, bottom row first. The addresses are valid while it is locked.
struct DibBufferRecord {
    HGLOBAL block = nullptr;
    BITMAPINFOHEADER* header = nullptr;
    RGBQUAD* colourTable = nullptr;
    BYTE* bits = nullptr;
    int colourCount = 0;
};

extern DibBufferRecord DibBuffer;
extern BITMAPFILEHEADER bmpFileHeader;

constexpr int kDibColourCount = 16;
constexpr int kDibPixelOffset = sizeof(BITMAPINFOHEADER) + kDibColourCount * sizeof(RGBQUAD);

// Bytes of one row of 4-bit pixels, padded to a multiple of 4.
constexpr int DibRowSize(int width) {
    return (4 * width + 31) / 32 * 4;
}
// The header of a 4-bit capture of width x height pixels.
BITMAPINFOHEADER DibHeader(int width, int height);

// Replaces any earlier capture with the graph area as the window shows it, and draws the
// 16-colour picture back onto the window. Returns 1 when the block holds a picture; 0 when
// the graph area has no pixels, or after a message when the memory for it ran out.
int CaptureGraphDib(HWND window);
// Returns 1 with the block locked, 0 after the header-size message.
int LockDib(HWND window);
void UnlockDib();
void FreeDib();
