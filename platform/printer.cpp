// The printer of the run, printer contexts and print jobs.
#include <QPageLayout>
#include <cups/cups.h>

#include "gdi/device_context.h"
#include "platform/printer.h"
#include "platform/win_print.h"

namespace {

DcObject* PrinterDc(HDC dc) {
    DcObject* live = LiveDc(dc);
    return live && live->kind == DcKind::Printer ? live : nullptr;
}

constexpr int jobFailed = -1;

// Qt hands a job for a print queue to the print system as the job ends but does not look at
// the answer, so a queue that refuses jobs, or a print system gone since the dialog listed
// it, would lose the page without a word. The answer is libcups's last status in this
// thread, which that hand-over set.
bool PrintSystemTookJob(const QPrinter& printer) {
    const bool toQueue = printer.outputFormat() == QPrinter::NativeFormat &&
                         printer.outputFileName().isEmpty() && !printer.printerName().isEmpty();
    return !toQueue || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

PrintJob& JobOf(DcObject& dc) {
    return static_cast<PrintJob&>(*dc.job);
}

QRect ToQRect(const PixelRect& area) {
    return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

} // namespace

void PrintJob::Fill(const PixelRect& area, Pixel colour) {
    painter.fillRect(ToQRect(area), QColor(QRgb(colour)));
}

// The job keeps the picture at its own size and stores it losslessly, as a PDF writer would
// otherwise compress it as a photograph.
void PrintJob::DrawPicture(const PixelRect& target, const Surface& picture, const PixelRect& from) {
    const QImage shown(reinterpret_cast<const uchar*>(picture.Row(0)), picture.Width(),
                       picture.Height(), qsizetype(picture.Width()) * 4, QImage::Format_RGB32);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(ToQRect(target), shown, ToQRect(from));
    painter.restore();
}

QPrinter& RunPrinter() {
    // Never destroyed: it outlives every dialog and context of the run.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

HDC NewPrinterDc() {
    return NewDc(DcKind::Printer);
}

int PrinterDeviceCaps(const QPrinter& printer, int index) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    const QRect pixels = layout.paintRectPixels(printer.resolution());
    switch (index) {
    case HORZSIZE: return qRound(printable.width());
    case VERTSIZE: return qRound(printable.height());
    case HORZRES: return pixels.width();
    case VERTRES: return pixels.height();
    case LOGPIXELSX:
    case LOGPIXELSY: return printer.resolution();
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB;
    default: return 0;
    }
}

void AbandonPrintJob(DcObject& dc) {
    if (!dc.job) return;
    RunPrinter().abort();
    if (JobOf(dc).painter.isActive()) JobOf(dc).painter.end();
    const PrintFile file = JobOf(dc).file;
    dc.job.reset();
    dc.pageOpen = false;
    DiscardPrintFile(file);
}

int StartDoc(HDC dc, const DOCINFO* document) {
    DcObject* printer = PrinterDc(dc);
    if (!printer || printer->job) return jobFailed;
    QPrinter& device = RunPrinter();
    device.setDocName(document && document->lpszDocName ? document->lpszDocName : "");
    if (document && document->lpszOutput) {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(QString::fromLocal8Bit(document->lpszOutput));
    }
    auto job = std::make_unique<PrintJob>();
    job->file = PrintFileOf(device);
    if (!job->painter.begin(&device)) {
        DiscardPrintFile(job->file);
        return jobFailed;
    }
    printer->job = std::move(job);
    printer->pageOpen = false;
    printer->pagesEnded = 0;
    return 1;
}

int StartPage(HDC dc) {
    DcObject* printer = PrinterDc(dc);
    if (!printer || !printer->job || printer->pageOpen) return jobFailed;
    // The job begins on its first page; every further page is asked for.
    if (printer->pagesEnded > 0 && !RunPrinter().newPage()) return jobFailed;
    printer->pageOpen = true;
    return 1;
}

int EndPage(HDC dc) {
    DcObject* printer = PrinterDc(dc);
    if (!printer || !printer->pageOpen) return jobFailed;
    printer->pageOpen = false;
    ++printer->pagesEnded;
    return 1;
}

int EndDoc(HDC dc) {
    DcObject* printer = PrinterDc(dc);
    if (!printer || !printer->job) return jobFailed;
    const PrintFile file = JobOf(*printer).file;
    const bool finished =
        JobOf(*printer).painter.end() && PrintFileWritten(file) && PrintSystemTookJob(RunPrinter());
    printer->job.reset();
    printer->pageOpen = false;
    if (!finished) DiscardPrintFile(file);
    return finished ? 1 : jobFailed;
}

int AbortDoc(HDC dc) {
    DcObject* printer = PrinterDc(dc);
    if (!printer || !printer->job) return jobFailed;
    AbandonPrintJob(*printer);
    return 1;
}
