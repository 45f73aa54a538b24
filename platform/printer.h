// Inside the layer: the printer of the run, shared by the print dialog and printer contexts.
#pragma once

#include <QPrinter>

#include "platform/win_types.h"

// Lives until the program ends, so that the choice made in one print dialog holds for the
// next.
QPrinter& RunPrinter();
HDC NewPrinterDc();
int PrinterDeviceCaps(const QPrinter& printer, int index);
// Ends a job that its context leaves unfinished.
void AbandonPrintJob(DcObject& dc);
