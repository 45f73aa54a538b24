// The name of the button under the mouse, written over the icon bar's blank end.
#include <cstring>

#include "app/icon_bar.h"
#include "app/icon_buttons.h"
#include "app/language.h"
#include "state/shell_state.h"
#include "state/variant.h"

// ShowButtonCaption copies in at most 15 characters, so the last byte keeps its initial zero and
// strlen finds an end even after a longer name.
char hoverCaption[16] = {};

namespace {

// The columns before the closing filler take 16 + 7 * 32 = 240 pixels, so the text starts 16
// pixels into the blank end.
constexpr int CaptionX = 256;
constexpr int EnglishCaptionY = 4;
constexpr int CaptionFontHeight = 12;

HFONT CreateCaptionFont() {
    const bool japanese = windowsLanguage == WindowsLanguage::Japanese;
    return CreateFont(CaptionFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      japanese ? SHIFTJIS_CHARSET : OEM_CHARSET, 0, 0, 0, 0,
                      japanese ? JapaneseFaceName : VariantEnglishCaptionFace());
}

int CaptionY() {
    return windowsLanguage == WindowsLanguage::Japanese ? VariantJapaneseCaptionY()
                                                        : EnglishCaptionY;
}

// The caption of the button column that holds x; the graph commands' only while a graph is
// shown.
const char* CaptionAt(int x) {
    // The left edge is the running sum of widths: x = 50 passes the filler (0 to 15) and Save As
    // (16 to 47) and falls in Print (48 to 79).
    int left = 0;
    for (const IconButtonEntry& entry : kIconButtons) {
        if (entry.caption && left <= x && x < left + entry.width) {
            const bool usable = entry.use != ButtonUse::GraphCommand || ShellState.graphShown == 1;
            return usable ? entry.caption : nullptr;
        }
        left += entry.width;
    }
    return nullptr;
}

void DrawHoverCaption(HDC dc, COLORREF colour) {
    SetTextColor(dc, colour);
    TextOut(dc, CaptionX, CaptionY(), hoverCaption, static_cast<int>(std::strlen(hoverCaption)));
}

} // namespace

void ShowButtonCaption(HWND mainWindow) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(mainWindow, &cursor);
    HDC dc = GetDC(mainWindow);
    HFONT font = CreateCaptionFont();
    HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
    // The old name is painted over in white before the buffer changes, because the text to cover
    // is read from hoverCaption itself.
    DrawHoverCaption(dc, RGB(255, 255, 255));
    ShellState.borderHeight = GetSystemMetrics(SM_CYBORDER);
    const bool overButtons = ShellState.borderHeight < cursor.y &&
                             cursor.y <= ShellState.borderHeight + IconButtonHeight;
    if (const char* caption = overButtons ? CaptionAt(cursor.x) : nullptr) {
        std::strncpy(hoverCaption, caption, sizeof hoverCaption - 1);
        DrawHoverCaption(dc, RGB(0, 0, 0));
    }
    // The font must leave the device context before it can be deleted.
    SelectObject(dc, previousFont);
    ReleaseDC(mainWindow, dc);
    if (font) DeleteObject(reinterpret_cast<HGDIOBJ>(font));
}
