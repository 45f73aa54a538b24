// What a printout holds and what a failed one leaves, checked as the user would find them:
// the image inside the PDF, the message, the files on the disk.
#pragma once

#include "platform/platform.h"

// Paints squares of the sixteen standard colours, each crossed by a 1-pixel stroke, at the
// top left of the graph area, so that every colour of the table is in the picture.
void PaintStandardColours(HWND mainWindow);

// Saves the graph as a bitmap and prints it to a PDF page of 127 x 200 mm at 200 dpi, then
// reads the image back out of the PDF: one image at the bitmap's own size, not JPEG,
// stretched to the given resolution in pixels per inch, and the bitmap pixel for pixel.
void ExpectPrintedAsSaved(HWND mainWindow, int xPerInch, int yPerInch);

// Prints to a disk of 4 KiB, full from the start or filling up on the way: the job must end
// with "Unable to finish print job." and leave no print file. Skips where no such disk can
// be mounted.
void ExpectPrintOnAFullDiskReported(HWND mainWindow, bool filledBefore);
