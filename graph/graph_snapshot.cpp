#include "graph/graph_snapshot.h"

#include "state/shell_state.h"

namespace {

struct GraphSnapshotRecord {
    HDC snapshotWindowDc = nullptr; // held from the take until the release
    HDC snapshotMemoryDc = nullptr;
    HBITMAP snapshotBitmap = nullptr; // client size; the bottom 21 rows are never written
    int snapshotWidth = 0;
    int snapshotHeight = 0;
};

GraphSnapshotRecord GraphSnapshot;

} // namespace

void TakeGraphSnapshot(HWND window) {
    UpdateClientSize(window);
    const int width = ShellState.clientWidth;
    const int height = ShellState.clientHeight;
    GraphSnapshot.snapshotWindowDc = GetDC(window);
    GraphSnapshot.snapshotMemoryDc = CreateCompatibleDC(GraphSnapshot.snapshotWindowDc);
    GraphSnapshot.snapshotBitmap =
        CreateCompatibleBitmap(GraphSnapshot.snapshotWindowDc, width, height);
    if (GraphSnapshot.snapshotBitmap == nullptr) return;
    SelectObject(GraphSnapshot.snapshotMemoryDc, GraphSnapshot.snapshotBitmap);
    SetStretchBltMode(GraphSnapshot.snapshotMemoryDc, COLORONCOLOR);
    // A minimised window has no graph area to copy.
    if (width > 0 && height > kGraphAreaTop)
        StretchBlt(GraphSnapshot.snapshotMemoryDc, 0, 0, width, height - kGraphAreaTop,
                   GraphSnapshot.snapshotWindowDc, 0, kGraphAreaTop, width, height - kGraphAreaTop,
                   SRCCOPY);
    GraphSnapshot.snapshotWidth = width;
    GraphSnapshot.snapshotHeight = height;
}

void RestoreGraphSnapshot() {
    // Between a release and the next take there is nothing to restore; a bitmap that could
    // not be made leaves nothing either, rather than the memory context's empty default.
    if (GraphSnapshot.snapshotWindowDc == nullptr || GraphSnapshot.snapshotBitmap == nullptr)
        return;
    SetStretchBltMode(GraphSnapshot.snapshotWindowDc, COLORONCOLOR);
    const int sourceRows = GraphSnapshot.snapshotHeight - kGraphAreaTop;
    const int targetRows = ShellState.clientHeight - kGraphAreaTop;
    if (GraphSnapshot.snapshotWidth <= 0 || sourceRows <= 0 || ShellState.clientWidth <= 0 ||
        targetRows <= 0)
        return;
    StretchBlt(GraphSnapshot.snapshotWindowDc, 0, kGraphAreaTop, ShellState.clientWidth, targetRows,
               GraphSnapshot.snapshotMemoryDc, 0, 0, GraphSnapshot.snapshotWidth, sourceRows,
               SRCCOPY);
}

void ReleaseGraphSnapshot(HWND window) {
    if (GraphSnapshot.snapshotMemoryDc != nullptr) DeleteDC(GraphSnapshot.snapshotMemoryDc);
    if (GraphSnapshot.snapshotWindowDc != nullptr)
        ReleaseDC(window, GraphSnapshot.snapshotWindowDc);
    if (GraphSnapshot.snapshotBitmap != nullptr) DeleteObject(GraphSnapshot.snapshotBitmap);
    GraphSnapshot.snapshotMemoryDc = nullptr;
    GraphSnapshot.snapshotWindowDc = nullptr;
    GraphSnapshot.snapshotBitmap = nullptr;
}
