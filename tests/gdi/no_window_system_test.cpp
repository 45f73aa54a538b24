// The drawing layer in a program that opens no window: memory contexts draw, the screen is
// the one the default window is laid out for, and nothing that needs a window exists.
#include <gtest/gtest.h>

#include "gdi/bitmap_pixels.h"
#include "gdi/win_gdi.h"

namespace {

// A memory context on a white bitmap of the size, released with it.
class MemoryPicture {
  public:
    MemoryPicture(int width, int height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        previous_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~MemoryPicture() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

TEST(NoWindowSystem, TheScreenIsTheDefaultWindowsOne) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(NoWindowSystem, NoWindowHasAContext) {
    int notAWindow = 0;
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&notAWindow)), nullptr);
}

// The glyph faces write Latin and Japanese text; other character sets have no font.
TEST(NoWindowSystem, FontsExistForTheCharacterSetsOfTheGlyphFaces) {
    const struct {
        BYTE charSet;
        bool exists;
    } cases[] = {{ANSI_CHARSET, true},   {DEFAULT_CHARSET, true}, {SHIFTJIS_CHARSET, true},
                 {GREEK_CHARSET, false}, {HANGUL_CHARSET, false}, {ARABIC_CHARSET, false}};
    for (const auto& c : cases) {
        HFONT font = CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, c.charSet, 0, 0, 0, 0, "");
        EXPECT_EQ(font != nullptr, c.exists) << int(c.charSet);
        if (font) DeleteObject(font);
    }
}

// A line and a text land in the bitmap's own pixels, where a picture writer reads them.
TEST(NoWindowSystem, AMemoryContextDrawsIntoItsBitmap) {
    MemoryPicture picture(64, 32);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ previous = SelectObject(picture.dc(), red);
    MoveToEx(picture.dc(), 2, 3, nullptr);
    LineTo(picture.dc(), 10, 3);
    SelectObject(picture.dc(), previous);
    DeleteObject(red);
    TextOut(picture.dc(), 20, 10, "Cs", 2);

    const Surface* pixels = BitmapPixels(picture.bitmap());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Row(3)[2], PixelOf(255, 0, 0));
    EXPECT_EQ(pixels->Row(3)[9], PixelOf(255, 0, 0));
    EXPECT_EQ(pixels->Row(3)[10], PixelOf(255, 255, 255)); // LineTo leaves its end point
    int ink = 0;
    for (int y = 10; y < 28; ++y)
        for (int x = 20; x < 40; ++x)
            ink += pixels->Row(y)[x] == PixelOf(0, 0, 0);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(GetPixel(picture.dc(), 2, 3), RGB(255, 0, 0));
}

} // namespace
