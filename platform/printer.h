// Inside the layer: the printer of the run, shared by the print dialog and printer contexts.
#pragma once

#include <QPainter>
#include <QPrinter>

#include "gdi/device_context.h"
#include "platform/print_file.h"

// A document being printed: Qt's painter on the printer, which draws the open page.
struct PrintJob final : PrintPage {
    QPainter painter;
    PrintFile file; // where the job writes, when it prints to a file
    void Fill(const PixelRect& area, Pixel colour) override;
    void DrawPicture(const PixelRect& target, const Surface& picture,
                     const PixelRect& from) override;
};

// Lives until the program ends, so that the choice made in one print dialog holds for the
// next.
QPrinter& RunPrinter();
HDC NewPrinterDc();
int PrinterDeviceCaps(const QPrinter& printer, int index);
// Ends a job that its context leaves unfinished.
void AbandonPrintJob(DcObject& dc);
