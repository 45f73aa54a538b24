// Pens, brushes, the stock objects and the life of every drawing object.
#include <cstring>
#include <map>
#include <unordered_map>

#include "gdi/fonts.h"
#include "gdi/gdi_objects.h"

namespace {

// Makes pens, brushes and stock objects and decides when a drawing object is freed. A registry
// maps an object's address to a stock flag and a selection count, and handles are checked against
// it before they are used. Selecting and deselecting move the count, which DeleteObject and
// ReleaseBitmap consult before they free anything. Stock objects are made on first request and
// then kept.
struct Record {
    bool stock = false;
    int selections = 0;
};

// Never destroyed, so that what is still held at exit stays reachable.
std::unordered_map<const GdiObject*, Record>& Registry() {
    static auto* const registry = new std::unordered_map<const GdiObject*, Record>;
    return *registry;
}

// The address serves only as a key and is not followed, so a stale handle can be looked up. The
// returned pointer survives later insertions, but not the erasure of its own entry.
Record* Find(const GdiObject* object) {
    auto found = Registry().find(object);
    return found == Registry().end() ? nullptr : &found->second;
}

// Checks neither the stock flag nor the selection count; that is up to the caller.
void Free(GdiObject* object) {
    Registry().erase(object);
    delete object;
}

template <class Kind> Kind* Registered(HGDIOBJ object) {
    // The lookup must come first, because dynamic_cast reads the object and a freed one must not
    // be read. A registered object of another kind also gives null, as when AsPen is handed a
    // brush.
    return Find(object) ? dynamic_cast<Kind*>(object) : nullptr;
}

template <class Kind> Kind* MakeStock(Kind* object) {
    Registry()[object].stock = true;
    return object;
}

Pen* NewPen(int style, COLORREF colour) {
    auto* pen = new Pen;
    pen->style = style;
    // Keeps the three colour bytes and drops the top one: 0x01FF8040 becomes 0xFF8040.
    pen->colour = colour & 0xFFFFFF;
    return pen;
}

Brush* NewBrush(bool hollow, COLORREF colour) {
    auto* brush = new Brush;
    brush->hollow = hollow;
    brush->colour = colour & 0xFFFFFF;
    return brush;
}

GdiObject* MakeStockObject(int object) {
    switch (object) {
    case WHITE_BRUSH: return MakeStock(NewBrush(false, RGB(255, 255, 255)));
    case LTGRAY_BRUSH: return MakeStock(NewBrush(false, RGB(192, 192, 192)));
    case GRAY_BRUSH: return MakeStock(NewBrush(false, RGB(128, 128, 128)));
    case BLACK_BRUSH: return MakeStock(NewBrush(false, RGB(0, 0, 0)));
    case NULL_BRUSH: return MakeStock(NewBrush(true, 0));
    case WHITE_PEN: return MakeStock(NewPen(PS_SOLID, RGB(255, 255, 255)));
    case BLACK_PEN: return MakeStock(NewPen(PS_SOLID, RGB(0, 0, 0)));
    case NULL_PEN: return MakeStock(NewPen(PS_NULL, 0));
    case SYSTEM_FONT: return SystemFont();
    default: return nullptr;
    }
}

} // namespace

void RegisterGdiObject(GdiObject* object) {
    // Indexing inserts a record with no stock flag and no selections; an address already present
    // keeps its record.
    Registry()[object];
}

bool IsStockObject(const GdiObject* object) {
    const Record* record = Find(object);
    return record && record->stock;
}

Pen* AsPen(HGDIOBJ object) {
    return Registered<Pen>(object);
}
Brush* AsBrush(HGDIOBJ object) {
    return Registered<Brush>(object);
}
Font* AsFont(HGDIOBJ object) {
    return Registered<Font>(object);
}
Bitmap* AsBitmap(HGDIOBJ object) {
    return Registered<Bitmap>(object);
}

void NoteSelected(HGDIOBJ object) {
    if (Record* record = Find(object)) ++record->selections;
}

void NoteDeselected(HGDIOBJ object) {
    Record* record = Find(object);
    if (!record) return;
    --record->selections;
    // Completes what ReleaseBitmap put off: a bitmap given up while selected is freed once its
    // count falls to zero. After that neither the bitmap nor its record may be used.
    if (Bitmap* bitmap = AsBitmap(object)) {
        bitmap->selectedInto = nullptr;
        if (bitmap->releaseWhenDeselected && record->selections == 0) Free(bitmap);
    }
}

// Unlike DeleteObject, which refuses a selected object and leaves it to the caller, this remembers
// the request and lets NoteDeselected carry it out.
void ReleaseBitmap(Bitmap* bitmap) {
    const Record* record = Find(bitmap);
    if (!record) return;
    if (record->selections > 0) {
        bitmap->releaseWhenDeselected = true;
        return;
    }
    Free(bitmap);
}

Bitmap* StockBitmap() {
    static Bitmap* const bitmap = [] {
        auto* stock = new Bitmap;
        stock->image = Surface(1, 1, PixelOf(0, 0, 0));
        return MakeStock(stock);
    }();
    return bitmap;
}

Font* SystemFont() {
    static Font* const font = MakeStock(NewSystemFont());
    return font;
}

HGDIOBJ GetStockObject(int object) {
    static auto* const made = new std::map<int, GdiObject*>;
    auto found = made->find(object);
    // Repeated requests return the same object. An unknown number is not stored and gives null.
    if (found != made->end()) return found->second;
    GdiObject* stock = MakeStockObject(object);
    if (stock) (*made)[object] = stock;
    return stock;
}

HPEN CreatePen(int style, int /*width: lines are one pixel wide*/, COLORREF colour) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
        return nullptr;
    Pen* pen = NewPen(style, colour);
    RegisterGdiObject(pen);
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    Brush* brush = NewBrush(false, colour);
    RegisterGdiObject(brush);
    return brush;
}

BOOL DeleteObject(HGDIOBJ object) {
    const Record* record = Find(object);
    if (!record) return FALSE;
    // Reports success although the object stays alive, so callers may delete stock objects like
    // their own.
    if (record->stock) return TRUE;
    // As on Windows: an object still selected into a context is not deleted.
    if (record->selections > 0) return FALSE;
    Free(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
    if (const Bitmap* bitmap = AsBitmap(object)) {
        // A null buffer asks for the size needed; a buffer that is too small gets nothing and the
        // result is 0.
        if (!buffer) return sizeof(BITMAP);
        if (size < int(sizeof(BITMAP))) return 0;
        BITMAP info;
        info.bmWidth = bitmap->image.Width();
        info.bmHeight = bitmap->image.Height();
        // Pixels take four bytes, so a row needs no padding: a width of 5 gives 20.
        info.bmWidthBytes = bitmap->image.Width() * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = 32;
        std::memcpy(buffer, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (const Font* font = AsFont(object)) {
        if (!buffer) return sizeof(LOGFONT);
        if (size < int(sizeof(LOGFONT))) return 0;
        std::memcpy(buffer, &font->logical, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    }
    // Pens, brushes and unregistered handles end here.
    return 0;
}
