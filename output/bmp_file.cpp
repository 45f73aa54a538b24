// WriteBmpFile: the file header followed by the captured block, byte for byte.
#include "atomic_file/atomic_file.h"
#include "output/dib_capture.h"
#include "output/save_as.h"

namespace {

constexpr WORD kBitmapFileType = 0x4D42; // "BM"

void FillBmpFileHeader() {
    bmpFileHeader = BITMAPFILEHEADER{};
    bmpFileHeader.bfType = kBitmapFileType;
    bmpFileHeader.bfSize = DWORD(GlobalSize(DibBuffer.block) + sizeof(BITMAPFILEHEADER));
    bmpFileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + kDibPixelOffset;
}

constexpr char kUnableToOpen[] = "Error: Unable to open file.";
constexpr char kWriteError[] = "Error: File write error.";

} // namespace

// The file appears whole or not at all; a device (a printer port) is written in place.
const char* StoreBmpFile(HWND window, const char* path) {
    AtomicFile file(path);
    if (!file.Problem().empty()) return kUnableToOpen;
    FillBmpFileHeader();
    if (!file.Append({reinterpret_cast<const char*>(&bmpFileHeader), sizeof bmpFileHeader}))
        return kWriteError;
    LockDib(window);
    const bool written =
        file.Append({reinterpret_cast<const char*>(DibBuffer.header), GlobalSize(DibBuffer.block)});
    UnlockDib();
    if (!written) return kWriteError;
    if (!file.Commit()) return kUnableToOpen;
    return nullptr;
}

int WriteBmpFile(HWND window, const char* path) {
    const char* failure = StoreBmpFile(window, path);
    if (failure == nullptr) return 1;
    MessageBox(window, failure, "Open Error", MB_OK | MB_ICONHAND);
    return 0;
}
