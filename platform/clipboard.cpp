// The clipboard: bitmaps handed to it go to the system clipboard, and it owns them.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/automation.h"
#include "gdi/gdi_objects.h"
#include "platform/win_user.h"

namespace {

// Tells whether the clipboard is open, apart from openedBy, because a null owner is accepted too.
bool open = false;
HWND openedBy = nullptr;
Bitmap* owned = nullptr;

void ReleaseOwned() {
    if (owned) ReleaseBitmap(owned);
    owned = nullptr;
}

} // namespace

// The same owner may open it again; opens are not counted, so a single CloseClipboard ends them.
BOOL OpenClipboard(HWND owner) {
    if (open && owner != openedBy) return FALSE;
    open = true;
    openedBy = owner;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!open) return FALSE;
    ReleaseOwned();
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

// On success the clipboard owns the bitmap and the caller must not free it. On a null result
// ownership stays with the caller.
void* SetClipboardData(UINT format, void* data) {
    Bitmap* bitmap = AsBitmap(static_cast<GdiObject*>(static_cast<BitmapObject*>(data)));
    if (!open || format != CF_BITMAP || !bitmap) return nullptr;
    // Handing over the bitmap already owned must not free it just before it is read.
    if (bitmap != owned) ReleaseOwned();
    owned = bitmap;
    const Surface& picture = bitmap->image;
    // The inner QImage only wraps the bitmap's rows, taken as contiguous at width * 4 bytes each.
    // copy() gives the system clipboard its own pixels, which outlive ReleaseOwned.
    QGuiApplication::clipboard()->setImage(
        QImage(reinterpret_cast<const uchar*>(picture.Row(0)), picture.Width(), picture.Height(),
               qsizetype(picture.Width()) * 4, QImage::Format_RGB32)
            .copy());
    return data;
}

BOOL CloseClipboard() {
    if (!open) return FALSE;
    open = false;
    openedBy = nullptr;
    return TRUE;
}

SIZE AutomationClipboardBitmapSize() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return SIZE{};
    return SIZE{image.width(), image.height()};
}

COLORREF AutomationClipboardPixel(int x, int y) {
    const QImage image = QGuiApplication::clipboard()->image();
    // An empty clipboard gives a null image, whose rect contains no point, so it ends here as
    // well.
    if (!image.rect().contains(x, y)) return CLR_INVALID;
    return ToColorref(Pixel(image.pixel(x, y)));
}
