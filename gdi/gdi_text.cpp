// Text in the selected font, colour and background.
#include <cstring>
#include <string_view>

#include "gdi/canvas.h"
#include "gdi/gdi_log.h"
#include "paint/text_raster.h"

namespace {

// Draws text in a context's selected font and measures it. TextOut logs the call, fills the
// background box in opaque mode and then plots the glyph pixels. GetTextExtentPoint32 uses the
// same width function and face height, so its result matches that box. Lengths are explicit, so
// the text needs no terminating zero.
void LogText(const DcObject& dc, int x, int y, const char* text, int length) {
    if (!GdiLogging()) return;
    GdiCall call = GdiCallOn(GdiCall::Kind::Text, dc, x, y);
    call.text.assign(text, std::size_t(length));
    call.textColour = dc.textColour;
    call.backgroundColour = dc.backgroundColour;
    const LOGFONT& font = dc.font->logical;
    // The bound stops the scan at the end of the array if the name fills it.
    call.fontFace.assign(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    call.fontHeight = font.lfHeight;
    call.fontCharSet = font.lfCharSet;
    LogGdiCall(call);
}

std::string_view TextOf(const char* text, int length) {
    // Callers admit a null text when the length is 0; it becomes an empty view here.
    return length > 0 ? std::string_view(text, std::size_t(length)) : std::string_view();
}

} // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    DcObject* live = LiveDc(dc);
    if (!live || length < 0 || (length > 0 && !text)) return FALSE;
    LogText(*live, x, y, text, length);
    Canvas canvas(*live);
    if (!canvas.valid()) return FALSE;
    const GlyphFace& face = *live->font->face;
    const std::string_view shown = TextOf(text, length);
    // The box has to be filled before the glyphs are plotted, or it would cover them.
    if (live->backgroundMode == OPAQUE)
        canvas.fill({x, y, x + TextWidth(face, shown), y + face.height},
                    ToPixel(live->backgroundColour));
    const Pixel colour = ToPixel(live->textColour);
    ForEachTextPixel(face, x, y, shown, [&](int px, int py) { canvas.plot(px, py, colour); });
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
    const DcObject* live = LiveDc(dc);
    if (!live || !size || length < 0 || (length > 0 && !text)) return FALSE;
    size->cx = TextWidth(*live->font->face, TextOf(text, length));
    size->cy = live->font->face->height;
    return TRUE;
}
