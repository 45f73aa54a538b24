/*
 * Builds the JSON text of a whole run in memory, one object for each fit, for the caller to write
 * in one go. Names and errors pass through JsonString and measured values through Number, which
 * keep quotes, control characters and non-finite values from breaking the syntax.
 */
#include "ctffit/json_output.h"

#include <cmath>
#include <cstdio>

#include "ctf/number_text.h"

namespace {

// JSON has no way to write NaN or infinity, so both become null.
std::string Number(double value) {
    return std::isfinite(value) ? FormatGeneral(value, 10) : std::string("null");
}

} // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative
        // and be escaped as a control character.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string ResultsJson(const std::vector<MicrographFit>& fits) {
    std::string text = "[";
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const MicrographFit& m = fits[i];
        text += i ? ",\n  {" : "\n  {";
        text += "\"micrograph\": " + JsonString(m.name);
        if (m.Failed()) {
            text += ", \"error\": " + JsonString(m.error) + "}";
            continue;
        }
        const FitResult& f = m.fit;
        // A resolution of zero or less is turned into NaN here, so Number writes null instead of a
        // false spacing.
        const std::pair<const char*, double> values[] = {
            {"pixel_size_a", m.optics.pixelSizeA},
            {"voltage_kv", m.optics.voltageKv},
            {"cs_mm", m.optics.csMm},
            {"amplitude_contrast", m.optics.amplitudeContrast},
            {"defocus_u_nm", f.defocusUNm},
            {"defocus_v_nm", f.defocusVNm},
            {"astigmatism_nm", f.defocusUNm - f.defocusVNm},
            {"astigmatism_angle_deg", f.angleDeg},
            {"phase_shift_deg", f.phaseShiftDeg},
            {"score", f.score},
            {"resolution_nm", f.resolutionNm > 0 ? f.resolutionNm : NAN},
        };
        for (const auto& [key, value] : values)
            text += std::string(", \"") + key + "\": " + Number(value);
        text += std::string(", \"confident\": ") + (f.confident ? "true" : "false") + "}";
    }
    // With no fits the array closes on the same line, as [].
    return text + (fits.empty() ? "]\n" : "\n]\n");
}
