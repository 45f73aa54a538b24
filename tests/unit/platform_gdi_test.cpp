// Drawing on memory contexts: lines and their patterns, shapes, text, fonts, bitmaps,
// stretching, object life and the call log.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "tests/support/memory_dc.h"

namespace {

// Also the colour the tests expect of a MemoryDc made without one, and the default background of
// the helpers below.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// '#' where a pixel is not the background, '.' where it is.
std::string Row(const MemoryDc& canvas, int y, int fromX, int toX, COLORREF background = white) {
    std::string row;
    // toX itself is left out: a range of 25 to 30 gives five characters.
    for (int x = fromX; x < toX; ++x)
        row += canvas.Pixel(x, y) == background ? '.' : '#';
    return row;
}

// Covers the rectangle from the origin to, but not including, width and height. The difference of
// two counts gives the pixels in the rows between two heights.
int CountPainted(const MemoryDc& canvas, int width, int height, COLORREF background = white) {
    int painted = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            painted += canvas.Pixel(x, y) != background;
    return painted;
}

void DrawLine(HDC dc, int style, POINT from, POINT to) {
    HPEN pen = CreatePen(style, 1, black);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // The old pen goes back in first, because an object still selected into a context cannot be
    // deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// Lengths of the alternating painted and unpainted runs, starting with a painted one.
std::vector<int> Runs(const std::string& row) {
    // Even indexes are painted runs and odd ones gaps: "##.#" gives 2, 1, 1. To keep that so, a
    // row that begins with a gap gets a leading 0.
    std::vector<int> runs;
    char current = '#';
    int length = 0;
    for (char c : row) {
        if (c != current) {
            runs.push_back(length);
            current = c;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    return runs;
}

struct LineCase {
    POINT from, to;
};

class GdiLineEnds : public testing::TestWithParam<LineCase> {};

TEST_P(GdiLineEnds, PaintsTheStartButNeverTheEndPoint) {
    const LineCase line = GetParam();
    MemoryDc canvas(40, 40);
    DrawLine(canvas.dc(), PS_SOLID, line.from, line.to);
    EXPECT_EQ(canvas.Pixel(line.from.x, line.from.y), black);
    EXPECT_EQ(canvas.Pixel(line.to.x, line.to.y), white);
    // The line from (3, 30) to (38, 22) has dx = 35 and dy = 8 and so paints 35 pixels, the start
    // counted and the end not.
    const int dx = std::abs(line.to.x - line.from.x), dy = std::abs(line.to.y - line.from.y);
    EXPECT_EQ(CountPainted(canvas, 40, 40), std::max(dx, dy)); // one pixel per major step
}

// The cases run level, upright and diagonal, some in both directions, and include one steep line
// (17 across, 34 down) and one shallow one, so that each axis gets to be the major one.
INSTANTIATE_TEST_SUITE_P(Directions, GdiLineEnds,
                         testing::Values(LineCase{{2, 5}, {30, 5}}, LineCase{{30, 5}, {2, 5}},
                                         LineCase{{7, 1}, {7, 33}}, LineCase{{7, 33}, {7, 1}},
                                         LineCase{{1, 1}, {20, 20}}, LineCase{{20, 3}, {3, 37}},
                                         LineCase{{3, 30}, {38, 22}}));

TEST(GdiLines, JoinedSegmentsLeaveNoGapAtTheJoin) {
    MemoryDc canvas(20, 20);
    MoveToEx(canvas.dc(), 2, 2, nullptr);
    LineTo(canvas.dc(), 12, 2);
    LineTo(canvas.dc(), 12, 12);
    EXPECT_EQ(canvas.Pixel(12, 2), black); // the second segment starts on the first one's end
    EXPECT_EQ(canvas.Pixel(12, 12), white);
    POINT position;
    // MoveToEx hands back the position it replaces. The last LineTo left it at (12, 12), although
    // that pixel was not painted.
    MoveToEx(canvas.dc(), 0, 0, &position);
    EXPECT_EQ(position.x, 12);
    EXPECT_EQ(position.y, 12);
}

TEST(GdiLines, DashesAndDotsRepeatAlongTheLine) {
    for (int style : {PS_DASH, PS_DOT}) {
        SCOPED_TRACE(style);
        MemoryDc canvas(200, 3);
        DrawLine(canvas.dc(), style, {0, 1}, {200, 1});
        const std::vector<int> runs = Runs(Row(canvas, 1, 0, 200));
        ASSERT_GE(runs.size(), 6u);
        // Each run is compared with the first of its kind, painted or gap. The last run is left
        // out because the end of the line may cut it short.
        for (std::size_t i = 2; i + 1 < runs.size(); ++i)
            EXPECT_EQ(runs[i], runs[i % 2]);
        EXPECT_GT(runs[1], 0); // there are gaps
    }
    MemoryDc dashed(200, 3), dotted(200, 3);
    DrawLine(dashed.dc(), PS_DASH, {0, 1}, {200, 1});
    DrawLine(dotted.dc(), PS_DOT, {0, 1}, {200, 1});
    EXPECT_GT(Runs(Row(dashed, 1, 0, 200))[0], Runs(Row(dotted, 1, 0, 200))[0]);
}

TEST(GdiLines, PatternGoesOnAcrossJoinedSegments) {
    MemoryDc joined(100, 3), single(100, 3);
    HPEN pen = CreatePen(PS_DASH, 1, black);
    SelectObject(joined.dc(), pen);
    MoveToEx(joined.dc(), 0, 1, nullptr);
    // The join at x = 13 is meant to fall inside the pattern. If the second segment began the
    // dashes afresh, the row would differ from the single line, unless the pattern's period
    // divided 13.
    LineTo(joined.dc(), 13, 1);
    LineTo(joined.dc(), 90, 1);
    DrawLine(single.dc(), PS_DASH, {0, 1}, {90, 1});
    EXPECT_EQ(Row(joined, 1, 0, 100), Row(single, 1, 0, 100));
    // A stock pen takes the dashed one's place so that the latter can be deleted.
    SelectObject(joined.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiLines, ClosedPolylineHasAllFourCorners) {
    MemoryDc canvas(20, 20);
    const POINT box[] = {{2, 2}, {15, 2}, {15, 10}, {2, 10}, {2, 2}};
    ASSERT_TRUE(Polyline(canvas.dc(), box, 5));
    for (const POINT& corner : box)
        EXPECT_EQ(canvas.Pixel(corner.x, corner.y), black);
    // Each side paints its start and leaves out its end, so the corners are counted once: 13 + 8 +
    // 13 + 8 = 42.
    EXPECT_EQ(CountPainted(canvas, 20, 20), 2 * 13 + 2 * 8);
}

TEST(GdiShapes, EllipseOutlinesInsideItsBoxAndFillsWithTheBrush) {
    MemoryDc outline(30, 30), filled(30, 30);
    SelectObject(outline.dc(), GetStockObject(NULL_BRUSH));
    Ellipse(outline.dc(), 5, 5, 25, 25);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(filled.dc(), brush);
    Ellipse(filled.dc(), 5, 5, 25, 25);
    EXPECT_EQ(outline.Pixel(15, 15), white);
    EXPECT_EQ(filled.Pixel(15, 15), red);
    EXPECT_EQ(outline.Pixel(5, 15), black);
    // The right and bottom edges of the box are exclusive: the shape reaches column and row 24 at
    // most, so column 25 onwards and row 25 stay blank.
    EXPECT_EQ(Row(outline, 15, 25, 30), ".....");
    EXPECT_EQ(Row(outline, 25, 0, 30), std::string(30, '.'));
    SelectObject(filled.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(GdiShapes, ArcWithEqualEndsIsTheWholeOutline) {
    MemoryDc arc(30, 30), ellipse(30, 30);
    // Start and end are the same point, (25, 15), which means the full turn and not an empty arc.
    Arc(arc.dc(), 5, 5, 25, 25, 25, 15, 25, 15);
    // Arc draws no interior, so the ellipse gets a null brush to make the two pictures comparable.
    SelectObject(ellipse.dc(), GetStockObject(NULL_BRUSH));
    Ellipse(ellipse.dc(), 5, 5, 25, 25);
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(Row(arc, y, 0, 30), Row(ellipse, y, 0, 30)) << y;
}

TEST(GdiShapes, HalfArcLeavesTheOtherHalf) {
    MemoryDc canvas(30, 30);
    // Counter-clockwise from three o'clock to nine o'clock: the upper half.
    Arc(canvas.dc(), 5, 5, 25, 25, 25, 15, 5, 15);
    EXPECT_GT(CountPainted(canvas, 30, 12), 0);
    // The difference is what was painted in rows 17 to 29, below the centre at 15. The rows from
    // 12 to 16 are left open, as the ends of the arc may fall there.
    EXPECT_EQ(CountPainted(canvas, 30, 30) - CountPainted(canvas, 30, 17), 0);
}

TEST(GdiText, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    MemoryDc canvas(120, 40, black);
    const char text[] = "Save As";
    SIZE cell;
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), text, 7, &cell));
    EXPECT_GE(cell.cy, 14); // the system font's line is about 16 pixels
    EXPECT_LE(cell.cy, 18);
    SetTextColor(canvas.dc(), red);
    SetBkColor(canvas.dc(), white);
    ASSERT_TRUE(TextOut(canvas.dc(), 10, 5, text, 7));
    int textPixels = 0;
    for (int y = 5; y < 5 + cell.cy; ++y)
        for (int x = 10; x < 10 + cell.cx; ++x) {
            // The canvas was black, so a black pixel here would be one the text cell failed to
            // cover, and a colour between red and white would be a smoothed edge.
            const COLORREF pixel = canvas.Pixel(x, y);
            ASSERT_TRUE(pixel == red || pixel == white) << x << "," << y; // crisp, no blending
            textPixels += pixel == red;
        }
    EXPECT_GT(textPixels, 20);
    // The pixel just left of the cell and the row just below it must be untouched, which pins the
    // filled area to the measured size.
    EXPECT_EQ(canvas.Pixel(9, 5), black);
    EXPECT_EQ(canvas.Pixel(10, 5 + cell.cy), black);
}

TEST(GdiText, TransparentTextKeepsWhatIsBehind) {
    MemoryDc canvas(120, 40, black);
    SetTextColor(canvas.dc(), white);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 0, 0, "Wm", 2);
    SIZE cell;
    GetTextExtentPoint32(canvas.dc(), "Wm", 2, &cell);
    const int painted = CountPainted(canvas, cell.cx, cell.cy, black);
    EXPECT_GT(painted, 0);
    // An opaque cell would count as painted throughout, so staying under half shows that only the
    // letters were drawn.
    EXPECT_LT(painted, cell.cx * cell.cy / 2);
}

TEST(GdiText, RedrawingInWhiteErasesExactly) {
    MemoryDc canvas(120, 30);
    TextOut(canvas.dc(), 3, 4, "0.125", 5);
    ASSERT_GT(CountPainted(canvas, 120, 30), 0);
    SetTextColor(canvas.dc(), white);
    // Works only if the second drawing covers the same pixels as the first with no blended edges,
    // which would leave grey behind.
    TextOut(canvas.dc(), 3, 4, "0.125", 5);
    EXPECT_EQ(CountPainted(canvas, 120, 30), 0);
}

// Twelve bytes, two to a character. The tests use them both as a face name and as text to measure
// and draw.
const char japaneseFace[] = "\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E";

// Gives null when no installed font covers the character set. A font that was selected must be
// replaced in its context before the caller deletes it.
HFONT CaptionFont(BYTE charSet, const char* face) {
    return CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, charSet, 0, 0, 0, 0, face);
}

TEST(GdiFonts, FacesMapToInstalledFontsOfTheirCharacterSet) {
    StartPlatformForTest();
    struct Case {
        BYTE charSet;
        const char* face;
    };
    // An unknown face is no failure: a font of the same character set stands in for it.
    for (const Case& font :
         {Case{OEM_CHARSET, "Helv"}, Case{OEM_CHARSET, "System"},
          Case{ANSI_CHARSET, "No Such Face"}, Case{SHIFTJIS_CHARSET, japaneseFace}}) {
        SCOPED_TRACE(font.face);
        HFONT made = CaptionFont(font.charSet, font.face);
        ASSERT_NE(made, nullptr);
        MemoryDc canvas(10, 10);
        SelectObject(canvas.dc(), made);
        SIZE size;
        GetTextExtentPoint32(canvas.dc(), "Mg", 2, &size);
        EXPECT_LE(size.cy, 12); // height 12 is the cell height
        EXPECT_GE(size.cy, 10);
        SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
        EXPECT_TRUE(DeleteObject(made));
    }
}

TEST(GdiFonts, FailsOnlyForACharacterSetNoInstalledFontHas) {
    StartPlatformForTest();
    // No installed font covers Thai (tools/install-deps installs Latin and Japanese ones).
    EXPECT_EQ(CaptionFont(THAI_CHARSET, "Helv"), nullptr);
    // The character set decides and not the face, so the same name that failed above succeeds
    // here.
    EXPECT_NE(CaptionFont(SHIFTJIS_CHARSET, "Helv"), nullptr);
}

TEST(GdiFonts, ShiftJisFontReadsTextAsShiftJis) {
    MemoryDc canvas(100, 20);
    HFONT japanese = CaptionFont(SHIFTJIS_CHARSET, japaneseFace);
    ASSERT_NE(japanese, nullptr);
    SelectObject(canvas.dc(), japanese);
    SIZE one, three;
    // Lengths are given in bytes: 2 make one character and 6 make three. Read one byte at a time,
    // the text would have twice as many glyphs.
    GetTextExtentPoint32(canvas.dc(), japaneseFace, 2, &one);   // "Ｍ"
    GetTextExtentPoint32(canvas.dc(), japaneseFace, 6, &three); // "ＭＳゴ"
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(three.cx, 3 * one.cx); // full-width glyphs, one per byte pair
    TextOut(canvas.dc(), 0, 0, japaneseFace, 12);
    EXPECT_GT(CountPainted(canvas, 100, 20), 0);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(japanese);
}

// A picture whose every pixel has its own colour.
void PaintGradient(const MemoryDc& canvas, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(canvas.dc(), x, y, RGB(x * 10, y * 10, 7));
}

struct StretchCase {
    int sourceWidth, sourceHeight, width, height;
};

class GdiStretching : public testing::TestWithParam<StretchCase> {};

TEST_P(GdiStretching, TakesTheNearestSourcePixelBelow) {
    const StretchCase size = GetParam();
    // The extra pixel on each side surrounds the copied area, so reading even one pixel outside it
    // gives a colour that does not match.
    MemoryDc source(size.sourceWidth + 2, size.sourceHeight + 2);
    PaintGradient(source, size.sourceWidth + 2, size.sourceHeight + 2);
    MemoryDc target(size.width, size.height);
    SetStretchBltMode(target.dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, size.width, size.height, source.dc(), 1, 1,
                           size.sourceWidth, size.sourceHeight, SRCCOPY));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            ASSERT_EQ(target.Pixel(x, y), source.Pixel(1 + x * size.sourceWidth / size.width,
                                                       1 + y * size.sourceHeight / size.height))
                << x << "," << y;
}

// Enlarging, shrinking, one axis each way, and no change of size.
INSTANTIATE_TEST_SUITE_P(Sizes, GdiStretching,
                         testing::Values(StretchCase{4, 3, 8, 6}, StretchCase{8, 6, 4, 3},
                                         StretchCase{3, 5, 5, 3}, StretchCase{7, 7, 7, 7}));

TEST(GdiBitmaps, TwiceAsLargeRepeatsEachPixelTwice) {
    MemoryDc source(2, 1), target(4, 2);
    SetPixel(source.dc(), 0, 0, red);
    SetPixel(source.dc(), 1, 0, black);
    StretchBlt(target.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Row(target, 0, 0, 4), "####");
    EXPECT_EQ(target.Pixel(1, 1), red);
    EXPECT_EQ(target.Pixel(2, 1), black);
}

TEST(GdiBitmaps, BlockCopyIsClippedToTheTarget) {
    MemoryDc source(10, 10, red), target(10, 10);
    ASSERT_TRUE(BitBlt(target.dc(), 6, 6, 10, 10, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.Pixel(9, 9), red);
    EXPECT_EQ(target.Pixel(5, 9), white);
    // Only columns and rows 6 to 9 lie inside the target, 4 * 4 = 16 pixels of the 100 asked for.
    EXPECT_EQ(CountPainted(target, 10, 10), 16);
}

TEST(GdiBitmaps, SelectedBitmapIsNotDeletedUntilDeselected) {
    StartPlatformForTest();
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 5, 5);
    // The first selection returns the context's own bitmap, which has to be kept: putting it back
    // is how the new one is released.
    HGDIOBJ stock = SelectObject(first, bitmap);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr); // one context at a time
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SetPixel(first, 1, 1, red), red); // still there to draw on
    EXPECT_EQ(SelectObject(first, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    // The handle is dead by now, and a second deletion must report failure; the same holds for the
    // context below.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_FALSE(DeleteDC(first));
}

TEST(GdiBitmaps, ObjectReportsTheBitmapSize) {
    StartPlatformForTest();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 37, 21);
    BITMAP info;
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 37);
    EXPECT_EQ(info.bmHeight, 21);
    EXPECT_EQ(CreateCompatibleBitmap(dc, INT_MAX, 2), nullptr); // too large: no bitmap
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A 2 x 1 bitmap file, 24 bits per pixel: blue on the left, red on the right.
const unsigned char twoPixelBmp[] = {
    'B', 'M', 62, 0, 0, 0,   0, 0, 0, 0, 54, 0, 0, 0,                    // file header
    40,  0,   0,  0, 2, 0,   0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, // info header ...
    8,   0,   0,  0, 0, 0,   0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, // ... to 40 bytes
    255, 0,   0,  0, 0, 255, 0, 0};                                      // pixels, BGR, padded

TEST(GdiBitmaps, LoadsResourcesByNameWithoutRegardToCase) {
    StartPlatformForTest();
    const PictureResource pictures[] = {{"GapUp", twoPixelBmp, sizeof twoPixelBmp},
                                        {"#162", twoPixelBmp, sizeof twoPixelBmp}};
    const ResourceTable table{{}, {}, pictures, {}};
    SetResourceTable(&table);
    // An integer id is looked up as "#" and its decimal number, so MAKEINTRESOURCE(162) finds
    // "#162".
    for (const char* name : {"GAPUP", "gapup", MAKEINTRESOURCE(162)}) {
        HBITMAP bitmap = LoadBitmap(nullptr, name);
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(LoadBitmap(nullptr, "GapDn"), nullptr);
    // The table is a local, so the layer must let go of its address before the test returns.
    SetResourceTable(nullptr);
}

TEST(ClipboardBitmap, KeepsTheBitmapItWasGiven) {
    StartPlatformForTest();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 6, 4);
    SelectObject(dc, bitmap);
    SetPixel(dc, 5, 3, red);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // On success the clipboard owns the bitmap, which is why this test does not delete it.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    ASSERT_TRUE(CloseClipboard());
    DeleteDC(dc); // the picture stays selected until here, and then stays the clipboard's
    const SIZE size = AutomationClipboardBitmapSize();
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 4);
    EXPECT_EQ(AutomationClipboardPixel(5, 3), red);
    // This pixel was not drawn on, so it shows the black a new bitmap starts with here.
    EXPECT_EQ(AutomationClipboardPixel(0, 0), black);
}

TEST(GdiCallLog, RecordsLinesWithTheirStartAndTextsWithTheirFont) {
    MemoryDc canvas(50, 50);
    // Made before the log starts, and selected only after the line is drawn, so that the text
    // entry shows the font in use at that moment.
    HFONT helv = CaptionFont(OEM_CHARSET, "Helv");
    AutomationStartGdiLog();
    HPEN pen = CreatePen(PS_DOT, 1, RGB(80, 80, 80));
    SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 3, 4, nullptr);
    LineTo(canvas.dc(), 30, 4);
    SelectObject(canvas.dc(), helv);
    SetTextColor(canvas.dc(), red);
    TextOut(canvas.dc(), 7, 8, "Copy", 4);
    AutomationStopGdiLog();
    // Comes after the stop, so it must not show up as a fourth entry. Selecting objects and
    // setting the text colour are not recorded either.
    LineTo(canvas.dc(), 0, 0);
    const std::vector<GdiCall>& log = AutomationGdiLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, GdiCall::Kind::MoveTo);
    EXPECT_EQ(log[1].kind, GdiCall::Kind::LineTo);
    // x2 holds where the line started and x where it ended.
    EXPECT_EQ(log[1].x2, 3);
    EXPECT_EQ(log[1].x, 30);
    EXPECT_EQ(log[1].penStyle, PS_DOT);
    EXPECT_EQ(log[1].penColour, RGB(80, 80, 80));
    EXPECT_EQ(log[2].text, "Copy");
    EXPECT_EQ(log[2].fontFace, "Helv");
    EXPECT_EQ(log[2].fontHeight, 12);
    EXPECT_EQ(log[2].fontCharSet, OEM_CHARSET);
    EXPECT_EQ(log[2].textColour, red);
    EXPECT_EQ(log[2].backgroundColour, white);
    EXPECT_FALSE(log[2].onWindow);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(pen);
    DeleteObject(helv);
}

HWND ShownWindow(int clientWidth, int clientHeight) {
    StartPlatformForTest();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "GdiTestWindow";
    // The result is not checked, because a later call in the same process finds the class already
    // registered.
    RegisterClass(&windowClass);
    HWND window = CreateWindow("GdiTestWindow", "GDI", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    AutomationResizeClient(window, clientWidth, clientHeight);
    // Carries out the resize and the first painting now, so that the white background cannot be
    // laid over what the test draws later. The caller has to destroy the window.
    AutomationProcessEvents();
    return window;
}

TEST(GdiWindowContext, DrawsWhatTheScreenShowsAndReadsItBack) {
    HWND window = ShownWindow(200, 100);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    SelectObject(dc, pen);
    MoveToEx(dc, 10, 30, nullptr);
    LineTo(dc, 60, 30);
    AutomationProcessEvents();
    EXPECT_EQ(AutomationPixel(window, 10, 30), red);
    EXPECT_EQ(AutomationPixel(window, 60, 30), white);
    MemoryDc copy(50, 10);
    // Copies window rows 21 to 30 and columns 10 to 59, so the line at row 30 lands in row 9 of
    // the copy and fills its whole width, while row 8 stays blank.
    ASSERT_TRUE(StretchBlt(copy.dc(), 0, 0, 50, 10, dc, 10, 21, 50, 10, SRCCOPY));
    EXPECT_EQ(Row(copy, 9, 0, 50), std::string(50, '#'));
    EXPECT_EQ(Row(copy, 8, 0, 50), std::string(50, '.'));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    DestroyWindow(window);
}

TEST(GdiWindowContext, ChildContextIsClippedToTheChild) {
    HWND window = ShownWindow(200, 100);
    // The child covers columns 20 to 49 and rows 10 to 29 of its parent. For a child window the
    // menu argument carries its id.
    HWND child = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 10, 30, 20,
                              window, reinterpret_cast<HMENU>(170), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    HDC dc = GetDC(child);
    // Child coordinates: y = 5 is row 15 of the parent. The line overshoots the child on both
    // sides, so only clipping can keep columns 19 and 50 white.
    MoveToEx(dc, -10, 5, nullptr);
    LineTo(dc, 100, 5);
    AutomationProcessEvents();
    EXPECT_EQ(AutomationPixel(window, 19, 15), white);
    EXPECT_EQ(AutomationPixel(window, 20, 15), black);
    EXPECT_EQ(AutomationPixel(window, 49, 15), black);
    EXPECT_EQ(AutomationPixel(window, 50, 15), white);
    ReleaseDC(child, dc);
    DestroyWindow(window);
    // The handle of a destroyed window gives no context.
    EXPECT_EQ(GetDC(window), nullptr);
}

} // namespace
