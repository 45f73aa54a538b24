// Inside the layer: what pens, brushes, fonts and bitmaps hold, and the bookkeeping that
// keeps stale or selected handles from crashing the program.
#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>

#include "platform/win_gdi.h"

struct Pen final : PenObject {
    int style = PS_SOLID;
    COLORREF colour = 0;
};

struct Brush final : BrushObject {
    bool hollow = false;
    COLORREF colour = 0;
};

struct Font final : FontObject {
    LOGFONT logical{};
    QFont face;
    bool systemFont = false;
};

struct Bitmap final : BitmapObject {
    QImage image; // RGB32
    HDC selectedInto = nullptr;
    bool releaseWhenDeselected = false; // given up while still selected
};

// Every object made by the layer is registered until it is freed; handles that are not
// registered are refused.
void RegisterGdiObject(GdiObject* object);
bool IsStockObject(const GdiObject* object);

Pen* AsPen(HGDIOBJ object);
Brush* AsBrush(HGDIOBJ object);
Font* AsFont(HGDIOBJ object);
Bitmap* AsBitmap(HGDIOBJ object);

// Selection counts: an object selected into a context is not freed by DeleteObject.
void NoteSelected(HGDIOBJ object);
void NoteDeselected(HGDIOBJ object);
// Frees a bitmap now, or as soon as no context holds it.
void ReleaseBitmap(Bitmap* bitmap);

// A new black bitmap; null when it cannot be made.
HBITMAP NewBlankBitmap(int width, int height);
Bitmap* StockBitmap();
Font* SystemFont();

inline QRgb ToRgb(COLORREF colour) {
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline COLORREF ToColorref(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
