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

constexpr char kUnableToOpen[] = "Error: Unable to open file.";
constexpr char kWriteError[] = "Error: File write error.";

const char* AbandonFile(HFILE file, const FileReplacement& replacement) {
    _lclose(file);
    AbandonFileReplacement(replacement);
    return kWriteError;
}

} // namespace

void SetBmpWriteCall(BmpWriteCall call) {
    writeCall = call != nullptr ? call : _hwrite;
}

const char* StoreBmpFile(HWND window, const char* path) {
    FileReplacement replacement;
    if (!PrepareFileReplacement(path, &replacement)) return kUnableToOpen;
    const HFILE file = _lcreat(replacement.writtenPath.c_str(), 0);
    if (file == HFILE_ERROR) return kUnableToOpen;

    FillBmpFileHeader();
    if (!WriteWhole(file, &bmpFileHeader, sizeof bmpFileHeader))
        return AbandonFile(file, replacement);
    LockDib(window);
    const bool written = WriteWhole(file, DibBuffer.header, long(GlobalSize(DibBuffer.block)));
    UnlockDib();
    if (!written) return AbandonFile(file, replacement);
    _lclose(file);
    if (!CommitFileReplacement(replacement)) return kUnableToOpen;
    return nullptr;
}

std::string BmpFileBytes() {
    FillBmpFileHeader();
    std::string bytes(reinterpret_cast<const char*>(&bmpFileHeader), sizeof bmpFileHeader);
    if (LockDib(nullptr) == 0) return {};
    bytes.append(reinterpret_cast<const char*>(DibBuffer.header), GlobalSize(DibBuffer.block));
    UnlockDib();
    return bytes;
}

int WriteBmpFile(HWND window, const char* path) {
    const char* failure = StoreBmpFile(window, path);
    if (failure == nullptr) return 1;
    MessageBox(window, failure, "Open Error", MB_OK | MB_ICONHAND);
    return 0;
}
