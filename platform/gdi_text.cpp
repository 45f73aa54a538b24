// Text in the selected font, colour and background.
#include <QFontMetrics>
#include <cstring>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/gdi_log.h"

namespace {

// Draws and measures strings with the font selected in a device context. TextOut and
// GetTextExtentPoint32 both decode the bytes with DecodeText and take advance width and font
// height from QFontMetrics, so a measured size equals the cell TextOut fills. TextOut logs before
// it opens its Canvas, so with logging on a call is recorded even when the canvas turns out
// invalid.
void LogText(const DcObject& dc, int x, int y, const char* text, int length) {
    if (!GdiLogging()) return;
    GdiCall call = GdiCallOn(GdiCall::Kind::Text, dc, x, y);
    call.text.assign(text, std::size_t(length));
    call.textColour = dc.textColour;
    call.backgroundColour = dc.backgroundColour;
    const LOGFONT& font = dc.font->logical;
    call.fontFace.assign(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    call.fontHeight = font.lfHeight;
    call.fontCharSet = font.lfCharSet;
    LogGdiCall(call);
}

} // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    DcObject* live = LiveDc(dc);
    if (!live || length < 0 || (length > 0 && !text)) return FALSE;
    LogText(*live, x, y, text, length);
    Canvas canvas(*live);
    if (!canvas.valid()) return FALSE;
    const QString shown = DecodeText(*live->font, text, length);
    const QFontMetrics metrics(live->font->face);
    const QRect cell(x, y, metrics.horizontalAdvance(shown), metrics.height());
    QPainter& painter = canvas.painter();
    if (live->backgroundMode == OPAQUE)
        painter.fillRect(cell, QColor(ToRgb(live->backgroundColour)));
    painter.setFont(live->font->face);
    painter.setPen(QColor(ToRgb(live->textColour)));
    // y is the top of the cell but drawText wants the baseline: y 10 with ascent 12 draws at 22.
    const QPoint baseline(x, y + metrics.ascent());
    painter.drawText(baseline, shown);
    // Glyphs may overhang their advance cell, so the ink rectangle, moved from the baseline
    // origin, is joined to it.
    canvas.touch(cell | metrics.boundingRect(shown).translated(baseline));
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
    const DcObject* live = LiveDc(dc);
    if (!live || !size || length < 0 || (length > 0 && !text)) return FALSE;
    const QFontMetrics metrics(live->font->face);
    size->cx = metrics.horizontalAdvance(DecodeText(*live->font, text, length));
    size->cy = metrics.height();
    return TRUE;
}
