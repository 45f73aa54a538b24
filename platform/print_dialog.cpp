// The print and printer setup dialog over the printer of the run, and its automation.
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <string>

#include "platform/automation.h"
#include "platform/common_dialogs.h"
#include "platform/printer.h"

namespace {

// Fills a print request from the run's printer once the user or a stored automation answer has
// confirmed it. PrintDlg asks Confirmed, which sets up the shared QPrinter for a PDF or a queue,
// refuses, or opens a QPrintDialog. The answer sits in one static Automation; the automation
// functions only store it, and PrintDlg applies it to the printer when called. Once set, an answer
// holds for later dialogs until another replaces it.
enum class Answer { User, Pdf, Queue, Cancel };
struct Automation {
    Answer answer = Answer::User;
    std::string pdfPath;
    std::string queue;
    QSizeF pageMm;
    int dotsPerInch = 0;
    int dialogs = 0;
};

Automation& Automated() {
    static Automation automation;
    return automation;
}

// A PDF printer whose printable area is the whole page.
void MakePdfPrinter(QPrinter& printer, const Automation& automation) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(automation.pdfPath));
    printer.setResolution(automation.dotsPerInch);
    printer.setFullPage(false);
    // ExactMatch keeps the requested size; a fuzzy match could turn 210 x 298 mm into A4.
    const QPageSize page(automation.pageMm, QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer.setPageLayout(
        QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

// Setup only chooses the printer and its settings for the next print: its button is not
// "Print".
void NameForSetup(QPrintDialog& dialog) {
    dialog.setWindowTitle("Print Setup");
    // Without such a button box in the dialog the label stays as it is.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok)) accept->setText("&Select");
}

bool AskUser(QPrinter& printer, DWORD flags) {
    QPrintDialog dialog(&printer, CommonDialogParent());
    if (flags & PD_PRINTSETUP) NameForSetup(dialog);
    // Both flags forbid something, so the Qt option is on while the flag is absent.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & PD_NOPAGENUMS));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool Confirmed(QPrinter& printer, DWORD flags) {
    const Automation& automation = Automated();
    switch (automation.answer) {
    case Answer::Pdf: MakePdfPrinter(printer, automation); return true;
    case Answer::Queue:
        // The printer lasts beyond one request, so a PDF path set by an earlier answer has to be
        // cleared, or output would still go to that file.
        printer.setOutputFileName(QString());
        printer.setPrinterName(QString::fromStdString(automation.queue));
        return true;
    case Answer::Cancel: return false;
    case Answer::User: break;
    }
    return AskUser(printer, flags);
}

} // namespace

BOOL PrintDlg(PRINTDLG* request) {
    // Counts requests that are cancelled or null as well.
    ++Automated().dialogs;
    // Cleared first, so a caller that gets FALSE can tell a cancel, which leaves 0, from a null
    // request.
    SetCommonDialogError(0);
    if (!request) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    QPrinter& printer = RunPrinter();
    if (!Confirmed(printer, request->Flags)) return FALSE;
    request->nCopies = WORD(printer.copyCount());
    // Setup chooses the printer only; a context comes with the dialog that prints.
    if ((request->Flags & PD_RETURNDC) && !(request->Flags & PD_PRINTSETUP))
        request->hDC = NewPrinterDc();
    return TRUE;
}

void AutomationAnswerPrintDialog(const std::string& pdfPath, double pageWidthMm,
                                 double pageHeightMm, int dotsPerInch) {
    Automation& automation = Automated();
    automation.answer = Answer::Pdf;
    automation.pdfPath = pdfPath;
    automation.pageMm = QSizeF(pageWidthMm, pageHeightMm);
    automation.dotsPerInch = dotsPerInch;
}

void AutomationAnswerPrintDialogWithQueue(const std::string& queue) {
    Automation& automation = Automated();
    automation.answer = Answer::Queue;
    automation.queue = queue;
}

void AutomationCancelPrintDialog() {
    Automated().answer = Answer::Cancel;
}

int AutomationPrintDialogCount() {
    return Automated().dialogs;
}
