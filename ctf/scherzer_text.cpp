/*
 * Formats one computed defocus, giving up a significant digit at a time, from 8 down to 1, until
 * the text fits.
 */
#include "ctf/scherzer_text.h"

#include "ctf/ctf_evaluation.h"
#include "ctf/em_parameters.h"
#include "ctf/number_text.h"

std::string ScherzerTextOf(double eo, double cs) {
    const double defocus = ScherzerDefocus(eo, cs);
    std::string text = FormatGeneral(defocus, 8);
    // If even one digit is too long, that text is returned as it is.
    for (int digits = 7; digits > 0 && text.size() > static_cast<std::size_t>(ValueTextLimit);
         --digits)
        text = FormatGeneral(defocus, digits);
    return text;
}
