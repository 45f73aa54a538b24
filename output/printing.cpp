// Printer Setup and Print: the captured picture stretched onto one page.
#include "output/printing.h"

#include "output/dib_capture.h"
#include "output/print_placement.h"
#include "output/screen_check.h"
#include "state/shell_state.h"

// Shared by Printer Setup and Print, so that what one dialog leaves in it is where the next one
// starts. Its hDC is owned here and given back by DeletePrinterContext.
PRINTDLG printSetup;

namespace {

PrinterPage ReadPrinterPage(HDC printer) {
    return PrinterPage{GetDeviceCaps(printer, HORZSIZE), GetDeviceCaps(printer, VERTSIZE),
                       GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY)};
}

void DeletePrinterContext() {
    DeleteDC(printSetup.hDC);
    // PrinterSetup and PrintGraph test hDC for null, so a deleted context must not stay in it.
    printSetup.hDC = nullptr;
}

void ShowArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// A refused printout keeps the capture until the next one frees it.
void StopPrinting(HWND mainWindow, const char* text, UINT icon) {
    MessageBox(mainWindow, text, "Warning", MB_OK | icon);
    UnlockDib();
    DeletePrinterContext();
    ShowArrowCursor();
}

// Runs while PrintGraph holds the capture locked, since header and bits are read from DibBuffer.
// The whole capture is stretched to the placement; the result is positive only when lines were
// drawn.
int DrawPicture(HDC printer, const PrintPlacement& placement) {
    const BITMAPINFOHEADER& header = *DibBuffer.header;
    // When shrinking, this mode drops the surplus rows and columns instead of combining them with
    // their neighbours, which would distort the colours.
    SetStretchBltMode(printer, COLORONCOLOR);
    return StretchDIBits(printer, placement.left, placement.top, placement.width, placement.height,
                         0, 0, header.biWidth, header.biHeight, DibBuffer.bits,
                         reinterpret_cast<const BITMAPINFO*>(DibBuffer.header), DIB_RGB_COLORS,
                         SRCCOPY);
}

// False when the job failed on its way (a full disk shows only at its end): the job is
// then abandoned and a print file it created removed.
bool PrintPage(HDC printer, const PrintPlacement& placement) {
    // The calls must come in this order, and the first failure skips the rest, so that EndDoc is
    // reached only with a finished page.
    if (StartPage(printer) > 0 && DrawPicture(printer, placement) > 0 && EndPage(printer) > 0)
        return EndDoc(printer) > 0;
    AbortDoc(printer);
    return false;
}

} // namespace

void PrinterSetup() {
    // The flag makes PrintDlg show the setup dialog. It is cleared again right after, because
    // PrintGraph passes the same structure and needs the Print dialog.
    printSetup.Flags |= PD_PRINTSETUP;
    PrintDlg(&printSetup);
    printSetup.Flags &= ~PD_PRINTSETUP;
    // Setup prints nothing, so a context that the dialog returned is given back at once.
    if (printSetup.hDC != nullptr) DeletePrinterContext();
    ShellState.repaintHold = 0;
}

// The capture is made before the Print dialog opens, so the printout shows the graph as it was
// when the command began. The picture is then placed, drawn as a one-page job and freed.
void PrintGraph(HWND mainWindow) {
    if (!BeginGraphOutput(mainWindow)) return;
    if (CaptureGraphDib(mainWindow) == 0) {
        // Without a capture the command ends here and has to release the hold that
        // BeginGraphOutput took.
        ShellState.repaintHold = 0;
        return;
    }
    // The placement takes its shape from the client size, which is brought up to date first.
    UpdateClientSize(mainWindow);
    if (!PrintDlg(&printSetup) || printSetup.hDC == nullptr) return;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const HDC printer = printSetup.hDC;
    const PrintPlacement placement = PlacePrintout(ReadPrinterPage(printer), printZoom,
                                                   ShellState.clientWidth, ShellState.clientHeight);
    // Locked before the fit is tested, because StopPrinting unlocks on each of its paths.
    LockDib(mainWindow);
    if (!placement.fits)
        return StopPrinting(mainWindow, "Too large screen ratio Y/X.", MB_ICONEXCLAMATION);
    DOCINFO document;
    document.lpszDocName = "CTF";
    if (StartDoc(printer, &document) <= 0)
        return StopPrinting(mainWindow, "Unable to start print job.", MB_ICONHAND);
    if (!PrintPage(printer, placement))
        return StopPrinting(mainWindow, "Unable to finish print job.", MB_ICONHAND);
    // The capture is unlocked before it is freed.
    UnlockDib();
    DeletePrinterContext();
    FreeDib();
    ShellState.repaintHold = 0;
    ShowArrowCursor();
}
