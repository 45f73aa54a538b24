/*
 * Writes finished curve results in three forms: CSV samples, a JSON record and labelled lines for
 * reading. Numbers in the CSV and the JSON go through Exact and lose nothing, while the labelled
 * lines round to ten digits. The JSON is built from the inside out: JsonObject joins members that
 * are already JSON text, CurveJson makes one curve's object, and JsonText reopens the first
 * curve's object to add the other curves, the measured fit and the conventions. The three public
 * functions take the first curve without a test, so the span must not be empty.
 */
#include "ctfplot/text_outputs.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ctf/curve_sampling.h"
#include "ctfplot/conventions.h"
#include "ctfplot/options.h"
#include "ctfplot/printable.h"

namespace {

// The shortest text that reads back to the same double.
std::string Exact(double value) {
    // Spelled out here so that a NaN has one spelling, whatever its sign or payload.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest form of a double takes at most 24 characters, such as -2.2250738585072014e-308,
    // so the buffer is large enough. to_chars writes no terminating NUL; the returned pointer
    // marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// JSON has no spelling for NaN or infinity, so both become null.
std::string JsonNumber(double value) {
    return std::isfinite(value) ? Exact(value) : "null";
}

// A missing value and one that is not finite look the same to the reader: null.
std::string JsonNumber(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : "null";
}

// Valid UTF-8 stays as it is; any other byte is taken as Latin-1, the program's code page,
// and each such byte stays one character.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const char32_t code =
            length > 0 ? Utf8CodePoint(text, at, length) : static_cast<unsigned char>(text[at]);
        if (code == '"' || code == '\\') {
            json += '\\';
            json += char(code);
        } else if (code < 0x20 || (code >= 0x7f && code < 0xa0) || length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(code));
            json += escape;
        } else {
            json += text.substr(at, length);
        }
        // A stray byte has length 0 but must still advance by one, or the loop would not end.
        at += length == 0 ? 1 : length;
    }
    return json + "\"";
}

// The choice between the two graphs: it sets the CSV's first columns, the input fields and the
// names of the range members in the JSON, and whether zero defoci are reported.
bool OverFrequency(const CurveResult& curve) {
    return curve.graphKind == GraphKind::InverseFrequency;
}

// The fields a curve of the graph's kind is drawn from, in record order.
std::vector<EmField> FieldsOf(const CurveResult& curve) {
    std::vector<EmField> fields;
    for (int i = 0; i < EmFieldCount; ++i) {
        const EmField field = EmField(i);
        const bool frequencyRange = field == EmField::GMax || field == EmField::GMin;
        const bool defocusRange =
            field == EmField::GInverse || field == EmField::DfMax || field == EmField::DfMin;
        // A curve over frequency leaves out GInverse, DfMax and DfMin; one over defocus leaves out
        // GMax and GMin. Fields outside both groups are kept for either graph.
        if (OverFrequency(curve) ? !defocusRange : !frequencyRange) fields.push_back(field);
    }
    return fields;
}

// Collects members in the order they are added. The value must already be JSON, so a string has to
// pass through JsonString first; the key is quoted here. The indent is that of the closing brace,
// with members two spaces deeper: an indent of two puts members at four.
class JsonObject {
  public:
    explicit JsonObject(std::string indent) : indent_(std::move(indent)) {}
    void Add(const std::string& key, const std::string& json) {
        // The first member brings the opening brace and later ones a comma, so Close needs at
        // least one Add before it.
        text_ += (text_.empty() ? "{\n" : ",\n") + indent_ + "  " + JsonString(key) + ": " + json;
    }
    std::string Close() const { return text_ + "\n" + indent_ + "}"; }

  private:
    std::string indent_;
    std::string text_;
};

// One value that is not zero is enough for CurveJson to write the whole extension, zeros included.
bool Extended(CtfExtension extension) {
    for (int i = 0; i < ExtensionFieldCount; ++i)
        if (ExtensionValue(extension, ExtensionField(i)) != 0) return true;
    return false;
}

// The extended model's values, keyed as their options' rows say; only when one is not zero,
// so that the plain model's readouts stay as they are. The 1-D results are of the mean
// defocus: the astigmatism shapes the Thon picture alone.
void AddExtension(JsonObject& object, CtfExtension extension) {
    for (const OptionRow& row : OptionTable())
        if (std::string_view(row.name) == ExtensionOptionName(row.extension))
            object.Add(row.jsonKey, JsonNumber(ExtensionValue(extension, row.extension)));
    object.Add("one_d_defocus", JsonString("mean"));
}

std::string CurveJson(const CurveResult& curve, const std::string& indent) {
    // Both objects have the same keys: inputs holds the numbers and texts the strings kept beside
    // them. They sit one level inside the curve's object, hence the two extra spaces.
    JsonObject inputs(indent + "  ");
    JsonObject texts(indent + "  ");
    for (EmField field : FieldsOf(curve)) {
        const OptionRow& option = FieldOption(field);
        inputs.Add(option.jsonKey, JsonNumber(curve.values[int(field)]));
        texts.Add(option.jsonKey, JsonString(curve.texts[int(field)]));
    }
    JsonObject object(indent);
    object.Add("graph", JsonString(OverFrequency(curve) ? "g" : "df"));
    object.Add("ctf", JsonString(curve.ctfKind == CtfKind::Phase ? "phase" : "amplitude"));
    // The absolute display takes precedence; the value scale is looked at only without it.
    object.Add("display", JsonString(curve.absolute                           ? "abs"
                                     : curve.valueScale == ValueScale::Linear ? "linear"
                                                                              : "square"));
    object.Add("model", JsonString(curve.modelName));
    object.Add("model_entry", curve.modelEntry.empty() ? "null" : JsonString(curve.modelEntry));
    object.Add("scherzer", curve.scherzer ? "true" : "false");
    object.Add("inputs", inputs.Close());
    object.Add("texts", texts.Close());
    if (Extended(curve.extension)) AddExtension(object, curve.extension);
    // The key carries the unit, so it changes with the graph: per nm over frequency, nm over
    // defocus.
    object.Add(OverFrequency(curve) ? "g_start_per_nm" : "df_start_nm",
               JsonNumber(curve.sampleStart));
    object.Add(OverFrequency(curve) ? "g_end_per_nm" : "df_end_nm", JsonNumber(curve.sampleEnd));
    object.Add("wavelength_nm", JsonNumber(curve.coefficients.wavelength));
    object.Add("q0_per_nm", JsonNumber(curve.coefficients.q0));
    object.Add("focus_spread_nm", JsonNumber(curve.coefficients.focusSpread));
    object.Add("scherzer_defocus_nm", JsonNumber(curve.scherzerDefocus));
    object.Add("readout_defocus_nm", JsonNumber(curve.readoutDefocus));
    object.Add("point_resolution_nm", JsonNumber(curve.pointResolution));
    object.Add("first_zero_nm", JsonNumber(curve.firstZero));
    object.Add("information_limit_nm", JsonNumber(curve.informationLimit));
    if (!OverFrequency(curve)) {
        std::string list = "[";
        // The list starts as a lone bracket, so a size above 1 means that a number stands before
        // this one and a comma is due. With no zeros the result is [].
        for (double df : curve.zeroDefoci.defoci)
            list += (list.size() > 1 ? ", " : "") + JsonNumber(df);
        object.Add("zero_defoci_nm", list + "]");
        // The count is the result's own member, not the length of the list written above.
        object.Add("zero_defoci_count", std::to_string(curve.zeroDefoci.count));
    }
    return object.Close();
}

// The same for every curve: once, in the outer object.
std::string ConventionsJson(const std::string& indent) {
    JsonObject object(indent);
    for (const ConventionField& field : ConventionFields())
        object.Add(field.key, field.text ? JsonString(field.text) : JsonNumber(field.number));
    return object.Close();
}

// The label is padded to 20 characters so that the values line up. A missing value prints as none,
// without its unit. The buffer leaves room for the labels and units used here; snprintf would cut
// a longer line short and lose its newline.
std::string Line(const char* label, const std::optional<double>& value, const char* unit) {
    char text[96];
    if (value) {
        std::snprintf(text, sizeof text, "%-20s %.10g %s\n", label, *value, unit);
    } else {
        std::snprintf(text, sizeof text, "%-20s none\n", label);
    }
    return text;
}

// Only the label goes through the fixed buffer: a catalogue name may be of any length, and
// Printable can make it longer still by escaping bytes.
std::string TextLine(const char* label, const std::string& text) {
    char start[32];
    std::snprintf(start, sizeof start, "%-20s ", label);
    return start + Printable(text) + "\n";
}

std::string CurveLines(const CurveResult& curve) {
    std::string lines;
    // Both model lines depend on the entry: without one, the model's name is left out too.
    if (!curve.modelEntry.empty()) {
        lines += TextLine("model", curve.modelName);
        lines += TextLine("model entry", curve.modelEntry);
    }
    lines += Line("wavelength", curve.coefficients.wavelength, "nm");
    lines += Line("q0", curve.coefficients.q0, "nm^-1");
    lines += Line("focus spread", curve.coefficients.focusSpread, "nm");
    lines += Line("Scherzer defocus", curve.scherzerDefocus, "nm");
    lines += Line("point resolution", curve.pointResolution, "nm");
    lines += Line("first zero", curve.firstZero, "nm");
    lines += Line("information limit", curve.informationLimit, "nm");
    if (!OverFrequency(curve)) {
        // The count goes through Line as a double; %.10g prints a whole number of up to ten digits
        // without a fraction.
        lines += Line("zero defoci", double(curve.zeroDefoci.count), "in the range");
        // front() and back() need an element, so an empty list leaves out both lines.
        if (!curve.zeroDefoci.defoci.empty()) {
            lines += Line("first zero defocus", curve.zeroDefoci.defoci.front(), "nm");
            lines += Line("last zero defocus", curve.zeroDefoci.defoci.back(), "nm");
        }
    }
    return lines;
}

// Appended, not concatenated: GCC 12 at -O3 misreads "," + text as an overlapping copy.
void AppendColumn(std::string& csv, double value) {
    csv += ',';
    csv += Exact(value);
}

} // namespace

std::string CsvText(std::span<const CurveResult> curves) {
    // The first curve sets the header and the sample positions of the rows, so the others must
    // share its graph and range for their columns to belong to the same positions.
    const CurveResult& first = curves.front();
    std::string csv =
        OverFrequency(first) ? "g_per_nm,inverse_g_nm,envelope,ctf" : "defocus_nm,envelope,ctf";
    // Further curves are numbered from 2: three curves over defocus give
    // defocus_nm,envelope,ctf,envelope2,ctf2,envelope3,ctf3.
    for (std::size_t k = 2; k <= curves.size(); ++k)
        csv += ",envelope" + std::to_string(k) + ",ctf" + std::to_string(k);
    csv += '\n';
    const SampleVariableArray variables = SampleVariables(first.sampleStart, first.sampleEnd);
    for (int i = 0; i < SampleCount; ++i) {
        csv += Exact(variables[i]);
        // The inverse is the spacing in nm that belongs to the frequency; a frequency of 0 gives
        // inf.
        if (OverFrequency(first)) AppendColumn(csv, 1 / variables[i]);
        for (const CurveResult& curve : curves) {
            AppendColumn(csv, curve.envelope[i]);
            AppendColumn(csv, curve.ctf[i]);
        }
        csv += '\n';
    }
    return csv;
}

// The first curve's object; the second is its "compared" member, as the window's compare
// mode has it, and any further ones follow in a list.
std::string MeasuredFitJson(const MeasuredFit& fit) {
    // The indent of two fits a member of the outermost object, where JsonText puts this one.
    JsonObject object("  ");
    object.Add("file", JsonString(fit.file));
    object.Add("format",
               JsonString(fit.format == FitFileFormat::Star ? "RELION STAR" : "estimator text"));
    object.Add("micrograph", JsonString(fit.micrograph));
    object.Add("defocus_1_a", JsonNumber(fit.defocus1A));
    object.Add("defocus_2_a", JsonNumber(fit.defocus2A));
    object.Add("angle_of_defocus_1_deg", JsonNumber(fit.angleDeg));
    object.Add("phase_shift_deg", JsonNumber(fit.phaseShiftDeg));
    object.Add("voltage_kv", JsonNumber(fit.voltageKv));
    object.Add("cs_mm", JsonNumber(fit.csMm));
    object.Add("amplitude_contrast", JsonNumber(fit.amplitudeContrast));
    object.Add("defocus_nm", JsonNumber(fit.defocusNm));
    object.Add("astigmatism_nm", JsonNumber(fit.astigmatismNm));
    object.Add("astigmatism_angle_deg", JsonNumber(fit.astigmatismAngleDeg));
    object.Add("converted",
               JsonString("Angstrom to nm; the mean defocus (1 + 2) / 2, the astigmatism |1 - 2| "
                          "and the angle of the larger defocus; a positive defocus is an "
                          "underfocus; options given keep their own values"));
    return object.Close();
}

std::string JsonText(std::span<const CurveResult> curves,
                     const std::optional<MeasuredFit>& measuredFit) {
    std::string json = CurveJson(curves.front(), "");
    // Removes the closing newline and brace so that more members can follow. Exactly two
    // characters go because the outer indent is empty; the last line of this function closes the
    // object again.
    json.resize(json.size() - 2);
    if (curves.size() > 1) {
        json += ",\n  \"compared\": " + CurveJson(curves[1], "  ");
        if (curves.size() > 2) {
            json += ",\n  \"further_curves\": [";
            // The list starts at the third curve, since the second is already written as compared.
            // Its objects stand two levels deep, hence the indent of four.
            for (std::size_t k = 2; k < curves.size(); ++k)
                json += (k > 2 ? ",\n    " : "\n    ") + CurveJson(curves[k], "    ");
            json += "\n  ]";
        }
    }
    if (measuredFit) json += ",\n  \"measured_fit\": " + MeasuredFitJson(*measuredFit);
    return json + ",\n  \"conventions\": " + ConventionsJson("  ") + "\n}\n";
}

// Two curves are a comparison and the second is labelled so; with three or more the labels are
// numbers, starting with curve 2. A single curve has no heading.
std::string ReadoutLines(std::span<const CurveResult> curves) {
    std::string lines = CurveLines(curves.front());
    if (curves.size() == 2) return lines + "compared curve:\n" + CurveLines(curves[1]);
    for (std::size_t k = 1; k < curves.size(); ++k)
        lines += "curve " + std::to_string(k + 1) + ":\n" + CurveLines(curves[k]);
    return lines;
}
