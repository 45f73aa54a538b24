// Drawing contexts, pens, brushes, fonts, text, bitmaps and device-independent bitmaps.
#pragma once

#include "gdi/win_types.h"

// Contexts. A window context draws into the window's surface (a child window's context is
// clipped to the child; a top-level's is not clipped by its children). GetDC(nullptr) is
// the screen's context.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);

// Objects.
HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Refuses (FALSE) an object still selected into a context; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);
// PS_SOLID, PS_DASH, PS_DOT or PS_NULL; lines are one pixel wide whatever the width.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// Fails (returns null) only when no installed font supports the asked character set.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName);
HFONT CreateFontIndirect(const LOGFONT* font);

// Lines, shapes and text. LineTo never paints the end point; a dash or dot pattern goes on
// from one LineTo to the next and starts again at MoveToEx.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Ellipse outlines with the selected pen and fills with the selected brush (a context starts
// with the white brush; select NULL_BRUSH for an outline only). Arc draws the outline only.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// Bitmaps.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Every mode stretches nearest-neighbour, as COLORONCOLOR does.
int SetStretchBltMode(HDC dc, int mode);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);

// Device-independent bitmaps. GetDIBits reads at 4 bits per pixel, where it fills the
// standard 16-colour table into the info's colour table and maps each pixel to the nearest
// table colour (with a null bits pointer it fills the table and biSizeImage only), or at
// 32 bits per pixel, the colours as they are (blue, green, red, 0).
// CreateDIBitmap and StretchDIBits take 4-, 24- and 32-bit DIBs with RGB colours.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage);
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);
