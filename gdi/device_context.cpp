// Drawing contexts: their life, their selected objects and what they report of the device.
#include <unordered_set>
#include <utility>

#include "gdi/device_context.h"
#include "gdi/drawing_host.h"

namespace {

// Never destroyed, so that what is still held at exit stays reachable.
std::unordered_set<const DcObject*>& LiveDcs() {
    static auto* const live = new std::unordered_set<const DcObject*>;
    return *live;
}

constexpr int screenDotsPerInch = 96;

int ScreenDeviceCaps(int index) {
    const SIZE screen = Host().ScreenSize();
    switch (index) {
    // An inch is 25.4 mm, kept in whole numbers as 254 tenths: 1920 pixels give 1920 * 254 / 960 =
    // 508 mm.
    case HORZSIZE: return screen.cx * 254 / (screenDotsPerInch * 10);
    case VERTSIZE: return screen.cy * 254 / (screenDotsPerInch * 10);
    case HORZRES: return screen.cx;
    case VERTRES: return screen.cy;
    case LOGPIXELSX:
    case LOGPIXELSY: return screenDotsPerInch;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB;
    default: return 0;
    }
}

// Puts next in the slot and returns what was there, which lets a caller restore it later. The new
// object is noted before the old one is let go, so selecting the same object again never leaves it
// unselected in between. In a new context the slot starts null, so NoteDeselected must accept
// null.
template <class Object> Object* Swap(Object*& slot, Object* next) {
    Object* previous = slot;
    NoteSelected(next);
    slot = next;
    NoteDeselected(previous);
    return previous;
}

HGDIOBJ SelectBitmap(DcObject& dc, Bitmap* bitmap) {
    if (dc.kind != DcKind::Memory) return nullptr;
    // This has to come before the selectedInto test, which would otherwise refuse a bitmap that
    // this very context already holds.
    if (dc.bitmap == bitmap) return bitmap;
    // A bitmap lives in one context at a time; the stock one starts in every memory context.
    const bool shared = IsStockObject(bitmap);
    if (!shared && bitmap->selectedInto) return nullptr;
    Bitmap* previous = Swap(dc.bitmap, bitmap);
    // The stock bitmap gets no owner mark, since many memory contexts hold it at once.
    if (!shared) bitmap->selectedInto = &dc;
    return previous;
}

} // namespace

// Every context starts with a pen, a brush and a font, but only a memory context gets a bitmap.
// Canvas and ReadableSurface rely on this and use a memory context's bitmap without a null test.
// The context joins the live set last, once it is complete.
HDC NewDc(DcKind kind, HWND window) {
    auto* dc = new DcObject;
    dc->kind = kind;
    dc->window = window;
    Swap(dc->pen, AsPen(GetStockObject(BLACK_PEN)));
    Swap(dc->brush, AsBrush(GetStockObject(WHITE_BRUSH)));
    Swap(dc->font, SystemFont());
    if (kind == DcKind::Memory) Swap(dc->bitmap, StockBitmap());
    LiveDcs().insert(dc);
    return dc;
}

// Looks the address up in the set without reading through it, so a handle to a freed context can
// be tested too.
DcObject* LiveDc(HDC dc) {
    return LiveDcs().count(dc) ? dc : nullptr;
}

// The caller must pass a live context, as nothing is checked here. A print job still open is
// abandoned first, while the host can still read the whole context. The selected objects are let
// go before the delete; the bitmap is null for all but memory contexts.
void FreeDc(DcObject* dc) {
    if (dc->job) Host().AbandonPrintJob(*dc);
    LiveDcs().erase(dc);
    NoteDeselected(dc->pen);
    NoteDeselected(dc->brush);
    NoteDeselected(dc->font);
    NoteDeselected(dc->bitmap);
    delete dc;
}

const Surface* ReadableSurface(const DcObject& dc, POINT* origin) {
    *origin = POINT{};
    switch (dc.kind) {
    case DcKind::Memory: return &dc.bitmap->image;
    case DcKind::Screen: return &ScreenSurface();
    case DcKind::Window:
        *origin = Host().WindowSurfaceOrigin(dc.window);
        return Host().WindowSurface(dc.window);
    case DcKind::Printer: return nullptr;
    }
    return nullptr;
}

HDC CreateCompatibleDC(HDC dc) {
    // Null is accepted and gives a memory context as well; only a handle that is not null and not
    // live is refused.
    if (dc && !LiveDc(dc)) return nullptr;
    return NewDc(DcKind::Memory);
}

BOOL DeleteDC(HDC dc) {
    DcObject* live = LiveDc(dc);
    // Window and screen contexts are refused here and must go through ReleaseDC, which in turn
    // refuses memory and printer contexts.
    if (!live || (live->kind != DcKind::Memory && live->kind != DcKind::Printer)) return FALSE;
    FreeDc(live);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!window) return NewDc(DcKind::Screen);
    if (!Host().IsLiveWindow(window)) return nullptr;
    return NewDc(DcKind::Window, window);
}

int ReleaseDC(HWND, HDC dc) {
    DcObject* live = LiveDc(dc);
    if (!live || (live->kind != DcKind::Window && live->kind != DcKind::Screen)) return 0;
    FreeDc(live);
    return 1;
}

int GetDeviceCaps(HDC dc, int index) {
    const DcObject* live = LiveDc(dc);
    if (!live) return 0;
    if (live->kind == DcKind::Printer) return Host().PrinterDeviceCaps(index);
    return ScreenDeviceCaps(index);
}

int SetMapMode(HDC dc, int mode) {
    DcObject* live = LiveDc(dc);
    // Accepted modes start at MM_TEXT, which is 1, so a return of 0 can only mean failure.
    if (!live || mode < MM_TEXT || mode > 8) return 0;
    const int previous = live->mapMode;
    live->mapMode = mode;
    return previous;
}

int GetMapMode(HDC dc) {
    const DcObject* live = LiveDc(dc);
    return live ? live->mapMode : 0;
}

// Finds the object's type by trying each conversion in turn, so a handle matching none of them
// gives null. Pens, brushes and fonts are swapped without further conditions; a bitmap can still
// be refused by SelectBitmap, and null then means that the old one stays selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DcObject* live = LiveDc(dc);
    if (!live) return nullptr;
    if (Pen* pen = AsPen(object)) return Swap(live->pen, pen);
    if (Brush* brush = AsBrush(object)) return Swap(live->brush, brush);
    if (Font* font = AsFont(object)) return Swap(live->font, font);
    if (Bitmap* bitmap = AsBitmap(object)) return SelectBitmap(*live, bitmap);
    return nullptr;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    // Only the three colour bytes are kept: 0x02FF8040 is stored as 0xFF8040. The previous colour
    // is returned.
    return std::exchange(live->textColour, colour & 0xFFFFFF);
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    return std::exchange(live->backgroundColour, colour & 0xFFFFFF);
}

int SetBkMode(HDC dc, int mode) {
    DcObject* live = LiveDc(dc);
    if (!live || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(live->backgroundMode, mode);
}
