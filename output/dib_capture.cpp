/*
 * Captures a window's graph area as a 4-bit bitmap in one global memory block and gives access to
 * its parts. CaptureGraphDib drops the earlier block, fills a new one and paints it back onto the
 * window. LockDib then sets the addresses in the shared DibBuffer, which hold until UnlockDib
 * clears them; FreeDib ends the capture and also resets the shared file header.
 */
#include "output/dib_capture.h"

#include <cstdlib>
#include <cstring>

#include "output/output_messages.h"

DibBufferRecord DibBuffer;
BITMAPFILEHEADER bmpFileHeader;

namespace {

BYTE* BlockStart(void* lockedBlock) {
    return static_cast<BYTE*>(lockedBlock);
}

BITMAPINFO* BlockInfo(BYTE* start) {
    return reinterpret_cast<BITMAPINFO*>(start);
}

// Copies the graph area through an intermediate bitmap into a new block as 4-bit pixels
// of the standard colour table. False when the bitmap or the block cannot be had.
bool CopyGraphAreaToBlock(HDC windowDc, const BITMAPINFOHEADER& header) {
    const int width = header.biWidth;
    const int height = header.biHeight;
    HBITMAP bitmap = CreateDIBitmap(windowDc, &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    if (bitmap == nullptr) return false;
    // One block holds everything: 40 bytes of header, 16 colours of 4 bytes, then the rows from
    // offset 104.
    DibBuffer.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                  std::size_t(header.biSizeImage) + kDibPixelOffset);
    if (DibBuffer.block == nullptr) {
        DeleteObject(bitmap);
        return false;
    }
    BYTE* start = BlockStart(GlobalLock(DibBuffer.block));
    std::memcpy(start, &header, sizeof header);
    GetDIBits(windowDc, bitmap, 0, height, nullptr, BlockInfo(start), DIB_RGB_COLORS);

    HDC memoryDc = CreateCompatibleDC(windowDc);
    SelectObject(memoryDc, bitmap);
    SetStretchBltMode(memoryDc, COLORONCOLOR);
    // Source and target have the same size, so nothing is scaled; the source starts kGraphAreaTop
    // rows down to leave out what lies above the graph.
    StretchBlt(memoryDc, 0, 0, width, height, windowDc, 0, kGraphAreaTop, width, height, SRCCOPY);
    GetDIBits(windowDc, bitmap, 0, height, start + kDibPixelOffset, BlockInfo(start),
              DIB_RGB_COLORS);
    GlobalUnlock(DibBuffer.block);
    // The bitmap is still selected into this context, so the context has to go before the bitmap
    // can be deleted.
    DeleteDC(memoryDc);
    DeleteObject(bitmap);
    return true;
}

// The window shows what will be saved or printed until the snapshot is restored again.
void DrawBlockOntoWindow(HDC windowDc, int width, int height) {
    BYTE* start = BlockStart(GlobalLock(DibBuffer.block));
    SetStretchBltMode(windowDc, COLORONCOLOR);
    StretchDIBits(windowDc, 0, kGraphAreaTop, width, height, 0, 0, width, height,
                  start + kDibPixelOffset, BlockInfo(start), DIB_RGB_COLORS, SRCCOPY);
    GlobalUnlock(DibBuffer.block);
}

} // namespace

BITMAPINFOHEADER DibHeader(int width, int height) {
    BITMAPINFOHEADER header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biCompression = BI_RGB;
    // For 101 x 100 pixels a row is (404 + 31) / 32 * 4 = 52 bytes, and the image 5200.
    header.biSizeImage = DWORD(DibRowSize(width)) * DWORD(height);
    return header;
}

int CaptureGraphDib(HWND window) {
    // Freed before the size is looked at, so a return of 0 leaves no old capture behind.
    FreeDib();
    RECT client;
    GetClientRect(window, &client);
    const int width = std::abs(client.right - client.left);
    const int height = std::abs(client.bottom - client.top) - kGraphAreaTop;
    // A minimised window has no graph area to capture.
    if (width <= 0 || height <= 0) return 0;

    HDC windowDc = GetDC(window);
    const bool captured = CopyGraphAreaToBlock(windowDc, DibHeader(width, height));
    // Drawn only after the copy is complete, as the window is also the source of the copy.
    if (captured) DrawBlockOntoWindow(windowDc, width, height);
    ReleaseDC(window, windowDc);
    if (!captured) ShowBitmapMemoryFailure(window);
    return captured ? 1 : 0;
}

int LockDib(HWND window) {
    DibBuffer.header = static_cast<BITMAPINFOHEADER*>(GlobalLock(DibBuffer.block));
    if (DibBuffer.header == nullptr) return 0;
    BITMAPINFOHEADER& header = *DibBuffer.header;
    if (header.biSize != sizeof(BITMAPINFOHEADER)) {
        MessageBox(window, "Error: Illegal structure size.found in info header", "File Error",
                   MB_OK | MB_ICONHAND);
        return 0;
    }
    DibBuffer.colourCount = int(header.biClrUsed);
    // A count of 0 stands for the full table of the depth: 4 bits give 1 << 4 = 16 colours. 24-bit
    // pixels have no such table and keep 0.
    if (header.biClrUsed == 0 && header.biBitCount != 24)
        DibBuffer.colourCount = 1 << header.biBitCount;
    if (header.biClrUsed == 0) header.biClrUsed = DWORD(DibBuffer.colourCount);
    if (header.biSizeImage == 0)
        header.biSizeImage =
            DWORD((header.biWidth * header.biBitCount + 31) / 32 * 4 * header.biHeight);
    BYTE* start = BlockStart(DibBuffer.header);
    DibBuffer.colourTable = reinterpret_cast<RGBQUAD*>(start + sizeof(BITMAPINFOHEADER));
    // bfOffBits counts from the start of a file, whose 14-byte file header is not in the block:
    // 118 - 14 = 104. While it is 0, the pixels are taken to follow the colour table, at 40 + 16 *
    // 4 = 104 as well.
    DibBuffer.bits = bmpFileHeader.bfOffBits != 0
                         ? start + bmpFileHeader.bfOffBits - sizeof(BITMAPFILEHEADER)
                         : reinterpret_cast<BYTE*>(DibBuffer.colourTable + DibBuffer.colourCount);
    return 1;
}

void UnlockDib() {
    if (DibBuffer.block != nullptr) GlobalUnlock(DibBuffer.block);
    // A movable block may change its address once unlocked, so the old pointers are dropped. The
    // block and colourCount stay for the next lock.
    DibBuffer.header = nullptr;
    DibBuffer.colourTable = nullptr;
    DibBuffer.bits = nullptr;
}

void FreeDib() {
    if (DibBuffer.block != nullptr) {
        GlobalFree(DibBuffer.block);
        DibBuffer = DibBufferRecord{};
    }
    // Reset even without a block, so that the next LockDib does not work from the offset of an
    // earlier save.
    bmpFileHeader = BITMAPFILEHEADER{};
}
