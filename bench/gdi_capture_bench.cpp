// How long the graph-sized copies take: the 4-bit capture of a drawn picture and the
// nearest-neighbour stretch that restores a snapshot.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/entry.h"
#include "platform/platform.h"

namespace {

constexpr int width = 1000, height = 679; // the graph area of a 1000 x 700 client

struct Picture {
    // The bitmap stays selected in the DC after the drawing, so the benchmarks can read the
    // picture through either handle.
    Picture() {
        static int argc = 1;
        static char name[] = "gdi_capture_bench";
        static char* argv[] = {name, nullptr};
        PlatformStart(argc, argv);
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HPEN pen = CreatePen(PS_DOT, 1, RGB(80, 80, 80));
        SelectObject(dc, pen);
        // Draws 143 dotted lines, from x = 0 to x = 994. Each runs from (x, 0) to (1000 - x, 679),
        // so they all cross at the middle of the picture.
        for (int x = 0; x < width; x += 7) {
            MoveToEx(dc, x, 0, nullptr);
            LineTo(dc, width - x, height);
        }
        // Selecting a stock pen releases the dotted one, as a pen must not be deleted while a DC
        // holds it.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    HDC dc;
    HBITMAP bitmap;
};

Picture& Drawn() {
    static Picture picture;
    return picture;
}

void FourBitCapture(benchmark::State& state) {
    Picture& picture = Drawn();
    // Room for the header and the 16 colours a 4-bit picture can have, which GetDIBits writes
    // behind it.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *header = BITMAPINFOHEADER{40, width, height, 1, 4, BI_RGB, 0, 0, 0, 0, 0};
    // Rows of a DIB are padded to whole 32-bit words: 1000 pixels take 4000 bits, which is 125
    // words or 500 bytes, so 679 rows need 339,500 bytes.
    std::vector<unsigned char> bits(std::size_t((4 * width + 31) / 32 * 4 * height));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetDIBits(picture.dc, picture.bitmap, 0, height, bits.data(),
                                           reinterpret_cast<BITMAPINFO*>(info.data()),
                                           DIB_RGB_COLORS));
}
BENCHMARK(FourBitCapture)->Unit(benchmark::kMillisecond);

void StretchedRestore(benchmark::State& state) {
    Picture& picture = Drawn();
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(target, 1200, 800);
    SelectObject(target, bitmap);
    SetStretchBltMode(target, COLORONCOLOR);
    // The target area starts below the top 21 rows and ends at the bitmap's edge, 21 + 779 = 800.
    // The picture grows by 1.2 across and about 1.15 down.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            StretchBlt(target, 0, 21, 1200, 779, picture.dc, 0, 0, width, height, SRCCOPY));
    // The DC goes first, so that the bitmap is no longer selected when it is deleted.
    DeleteDC(target);
    DeleteObject(bitmap);
}
BENCHMARK(StretchedRestore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
