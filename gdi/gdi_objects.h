// Inside the layer: what pens, brushes, fonts and bitmaps hold, and the bookkeeping that
// keeps stale or selected handles from crashing the program.
#pragma once

#include "gdi/win_gdi.h"
#include "paint/glyph_tables.h"
#include "paint/surface.h"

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
    const GlyphFace* face = nullptr;
    bool systemFont = false;
};

struct Bitmap final : BitmapObject {
    Surface image;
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
// A bitmap holding the picture; null for an empty one.
HBITMAP NewBitmap(Surface image);
Bitmap* StockBitmap();
Font* SystemFont();

constexpr Pixel ToPixel(COLORREF colour) {
    return PixelOf(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
constexpr COLORREF ToColorref(Pixel pixel) {
    return RGB(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}
