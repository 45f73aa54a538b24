/*
 * Joins the path, a phrase for the step that failed and the AtomicFile's own account of the
 * problem into one line.
 */
#include "image/file_output.h"

std::string OutputFault(const std::string& path, OutputStep step, const AtomicFile& file) {
    const char* what = step == OutputStep::Create  ? "cannot create a file beside it: "
                       : step == OutputStep::Write ? "cannot write it: "
                                                   : "cannot put the new file in its place: ";
    return path + ": " + what + file.Problem();
}
