// Inside the layer: the file a print job writes to, when it prints to a file. The PDF
// writer reports no failed write, so the file is checked once the job has ended.
#pragma once

#include <QString>

class QPrinter;

struct PrintFile {
    QString path;         // empty when the job prints to no file
    bool created = false; // the job made it, so a failed job takes it away again
};

// What the job about to start on the printer will write to.
PrintFile PrintFileOf(const QPrinter& printer);
// True when the file is on the disk whole: flushed to it, and ending with the PDF end mark.
bool PrintFileWritten(const PrintFile& file);
// Takes away a file that the failed job created; one that was there before stays.
void DiscardPrintFile(const PrintFile& file);
