// Inside the layer: what a drawing context holds and where it draws.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <memory>

#include "platform/gdi_objects.h"
#include "platform/print_file.h"

class QPrinter;

enum class DcKind { Window, Screen, Memory, Printer };

struct DcObject {
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;         // window contexts
    QPrinter* printer = nullptr;   // printer contexts
    std::unique_ptr<QPainter> job; // the document being printed, from StartDoc to EndDoc
    PrintFile printFile;           // where the job writes, when it prints to a file
    bool pageOpen = false;
    int pagesEnded = 0;

    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr; // memory contexts
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT position{};
    int patternPhase = 0; // where a dashed or dotted line goes on with the next LineTo
};

HDC NewDc(DcKind kind, HWND window = nullptr, QPrinter* printer = nullptr);
// Null for handles that are not live contexts.
DcObject* LiveDc(HDC dc);
void FreeDc(DcObject* dc);

// What the desktop shows behind the program's windows: only ever a blank image.
QImage& ScreenImage();
// The image a context reads from and where its logical origin lies on it; null for a
// printer or a dead window.
const QImage* ReadableImage(const DcObject& dc, QPoint* origin);
