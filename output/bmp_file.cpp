// WriteBmpFile: the file header followed by the captured block, byte for byte.
#include "output/bmp_write_call.h"
#include "output/dib_capture.h"
#include "output/file_replacement.h"
#include "output/save_as.h"

namespace {

constexpr WORD kBitmapFileType = 0x4D42; // "BM"

BmpWriteCall writeCall = _hwrite;

bool WriteWhole(HFILE file, const void* data, long count) {
    return writeCall(file, static_cast<const char*>(data), count) == count;
}

void FillBmpFileHeader() {
    bmpFileHeader = BITMAPFILEHEADER{};
    bmpFileHeader.bfType = kBitmapFileType;
    bmpFileHeader.bfSize = DWORD(GlobalSize(DibBuffer.block) + sizeof(BITMAPFILEHEADER));
    bmpFileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + kDibPixelOffset;
}

int RefuseFile(HWND window, const char* text) {
    MessageBox(window, text, "Open Error", MB_OK | MB_ICONHAND);
    return 0;
}

int AbandonFile(HWND window, HFILE file, const FileReplacement& replacement) {
    _lclose(file);
    AbandonFileReplacement(replacement);
    return RefuseFile(window, "Error: File write error.");
}

} // namespace

void SetBmpWriteCall(BmpWriteCall call) {
    writeCall = call != nullptr ? call : _hwrite;
}

int WriteBmpFile(HWND window, const char* path) {
    constexpr char kUnableToOpen[] = "Error: Unable to open file.";
    FileReplacement replacement;
    if (!PrepareFileReplacement(path, &replacement)) return RefuseFile(window, kUnableToOpen);
    const HFILE file = _lcreat(replacement.writtenPath.c_str(), 0);
    if (file == HFILE_ERROR) return RefuseFile(window, kUnableToOpen);

    FillBmpFileHeader();
    if (!WriteWhole(file, &bmpFileHeader, sizeof bmpFileHeader))
        return AbandonFile(window, file, replacement);
    LockDib(window);
    const bool written = WriteWhole(file, DibBuffer.header, long(GlobalSize(DibBuffer.block)));
    UnlockDib();
    if (!written) return AbandonFile(window, file, replacement);
    _lclose(file);
    if (!CommitFileReplacement(replacement)) return RefuseFile(window, kUnableToOpen);
    return 1;
}
