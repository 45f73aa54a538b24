#include "ctfplot/graph_picture.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/resource.h>

#include "ctfplot/png_encoder.h"
#include "ctfplot/refusal.h"
#include "graph/compute_and_draw.h"
#include "output/dib_capture.h"
#include "output/save_as.h"
#include "platform/entry.h"
#include "state/shell_state.h"

namespace {

// The screen the default window is laid out for; the caption's place depends on it.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
constexpr int BytesPerPixel = 4;

// Qt's notes about its own set-up (a missing runtime folder, say) are not the program's
// messages; only its errors reach standard error.
void KeepQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "ctfplot: %s\n", message.toLocal8Bit().constData());
}

void StartOffscreenPlatform() {
    qInstallMessageHandler(KeepQtErrors);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No event loop runs, so the plain dispatcher does instead of setting up GLib's.
    setenv("QT_NO_GLIB", "1", 1);
    // Qt reads its own options from these, so the program's own never reach it.
    static int argc = 1;
    static char name[] = "ctfplot";
    static char* argv[] = {name, nullptr};
    if (PlatformStart(argc, argv) == nullptr) throw Refusal("the drawing could not be started");
    ShellState.screenWidth = ScreenWidth;
    ShellState.screenHeight = ScreenHeight;
}

// A "Key: N kB" line of a /proc file, in bytes.
std::optional<double> ProcBytes(const char* file, const std::string& key) {
    std::ifstream stream(file);
    std::string word;
    while (stream >> word) {
        if (word != key) continue;
        double kilobytes = 0;
        if (stream >> kilobytes) return kilobytes * 1024;
    }
    return std::nullopt;
}

// What this process can still have: the free memory of the system, and within the
// address-space limit when one is set.
double AvailableBytes() {
    double available = ProcBytes("/proc/meminfo", "MemAvailable:").value_or(1e18);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const double used = ProcBytes("/proc/self/status", "VmSize:").value_or(0);
        available = std::min(available, double(limit.rlim_cur) - used);
    }
    return available;
}

// The surface, the capture's intermediate bitmap or the PNG's copy, and the 4-bit block.
void CheckMemoryFor(int width, int height) {
    const double pixels = double(width) * height;
    const double surface = double(width) * (height + kGraphAreaTop) * BytesPerPixel;
    const double needed = surface + 2 * pixels * BytesPerPixel + pixels / 2;
    char text[160];
    // The layer's bitmaps are read in one piece of at most 2 GiB.
    if (surface > double(INT32_MAX)) {
        std::snprintf(text, sizeof text,
                      "--size %dx%d: the picture may hold at most 2 GiB of pixels", width, height);
        throw Refusal(text);
    }
    if (needed <= AvailableBytes()) return;
    std::snprintf(text, sizeof text,
                  "--size %dx%d: the picture needs %.0f MiB, more than the memory available", width,
                  height, needed / (1024 * 1024));
    throw Refusal(text);
}

} // namespace

GraphPicture::GraphPicture(int width, int height) : width_(width), height_(height) {
    CheckMemoryFor(width, height);
    StartOffscreenPlatform();
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height + kGraphAreaTop);
    ReleaseDC(nullptr, screen);
    if (bitmap_ == nullptr) {
        DeleteDC(dc_);
        throw Refusal("--size " + std::to_string(width) + "x" + std::to_string(height) +
                      ": there is not enough memory for the picture");
    }
    previousBitmap_ = SelectObject(dc_, bitmap_);
    const RECT client{0, 0, width, height + kGraphAreaTop};
    FillRect(dc_, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

GraphPicture::~GraphPicture() {
    FreeDib();
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void GraphPicture::Draw(bool comparing) {
    DrawGraphOnto(dc_, width_, height_ + kGraphAreaTop, comparing,
                  [] { std::fputs("ctfplot: warning: Data of CTF are all zero!\n", stderr); });
}

std::string GraphPicture::WriteBmp(const std::string& path) {
    if (!CaptureGraphDibFrom(dc_, width_, height_))
        return "there is not enough memory for the 16-colour picture";
    const char* failure = StoreBmpFile(nullptr, path.c_str());
    FreeDib();
    return failure == nullptr ? std::string() : OneLine(failure);
}

std::string GraphPicture::PngBytes() const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -(height_ + kGraphAreaTop); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return EncodePng(width_, height_, [&](int first, int count, std::uint8_t* out) {
        GetDIBits(dc_, bitmap_, UINT(kGraphAreaTop + first), UINT(count), out, &info,
                  DIB_RGB_COLORS);
    });
}
