/*
 * Turns one sweep into a list of ordinary requests, one a frame. ReadSweep splits the option's
 * text, finds the swept option's row and checks the numbers; SweepFrames then copies the whole
 * request for each frame, numbers its output names and applies the row to the text that
 * SweepValueText makes. The sweep keeps a pointer to the row, so the option table must outlive it.
 */
#include "ctfplot/sweep.h"

#include <charconv>

#include "ctf/number_text.h"
#include "ctfplot/options.h"
#include "ctfplot/refusal.h"

namespace {

constexpr const char* SweepForm = "--sweep: give NAME=FROM:TO:COUNT, for example defocus=40:100:7";

// A value option of the first curve's: an instrument or graph value, or the extended model's.
bool Sweepable(const OptionRow& row) {
    // A row with no value name or no JSON key cannot be stepped, and --graph is shut out by name.
    return row.valueName != nullptr && (row.jsonKey != nullptr) &&
           std::string_view(row.name) != "--graph";
}

const OptionRow& SweptRow(std::string_view name) {
    for (const OptionRow& row : OptionTable()) {
        // Names are compared without their two leading dashes, so --defocus matches defocus. A
        // match that is not Sweepable is passed over and ends in the refusal below unless another
        // row fits.
        const std::string_view option = std::string_view(row.name).substr(2);
        const bool alias = row.alias != nullptr && std::string_view(row.alias).substr(2) == name;
        if ((option == name || alias) && Sweepable(row)) return row;
    }
    throw Refusal("--sweep: \"" + std::string(name) +
                  "\" is no value to step; give the name of a value option without its "
                  "dashes, such as defocus, cs, b-factor or thickness");
}

// The one %d or %0Nd of a name: its position, its length and its width.
struct NumberField {
    std::size_t at = std::string::npos;
    std::size_t length = 0;
    int width = 0;
};

// Any other % spoils the whole name: a second field, %% or %s returns the empty field, whose
// position is npos. For frame-%03d.png the result is position 6, length 4, width 3; a plain %d has
// width 0.
NumberField FindNumberField(const std::string& name) {
    NumberField field;
    for (std::size_t i = name.find('%'); i != std::string::npos; i = name.find('%', i + 1)) {
        std::size_t j = i + 1;
        int width = 0;
        if (j < name.size() && name[j] == '0') ++j;
        // The bound stops a long run of digits before the width can overflow int.
        while (j < name.size() && name[j] >= '0' && name[j] <= '9' && width < 100)
            width = width * 10 + (name[j++] - '0');
        if (j >= name.size() || name[j] != 'd' || field.at != std::string::npos) return {};
        field = {i, j + 1 - i, width};
        i = j;
    }
    return field;
}

// The width is a minimum: under %03d frame 7 becomes 007 and frame 1234 stays 1234. The name must
// hold a field, which NumberOutput checks first.
std::string Numbered(const std::string& name, int frame) {
    const NumberField field = FindNumberField(name);
    std::string number = std::to_string(frame);
    if (int(number.size()) < field.width) number.insert(0, field.width - number.size(), '0');
    return name.substr(0, field.at) + number + name.substr(field.at + field.length);
}

void NumberOutput(std::optional<std::string>& path, const char* option, int frame) {
    if (!path) return;
    if (IsStandardOutput(*path) || FindNumberField(*path).at == std::string::npos)
        throw Refusal(std::string(option) + " \"" + *path +
                      "\": a sweep writes one file a frame; put one %d (or %03d) in the name, "
                      "for example frame-%03d.png");
    path = Numbered(*path, frame);
}

} // namespace

SweepSpec ReadSweep(std::string_view text) {
    // The colons are sought after the equals sign: in defocus=40:100:7 the marks stand at 7, 10
    // and 14. A further colon falls into COUNT and fails its digit test.
    const std::size_t equals = text.find('=');
    const std::size_t first = text.find(':', equals);
    const std::size_t second = first == text.npos ? text.npos : text.find(':', first + 1);
    if (equals == text.npos || second == text.npos) throw Refusal(SweepForm);
    const std::string_view from = text.substr(equals + 1, first - equals - 1);
    const std::string_view to = text.substr(first + 1, second - first - 1);
    const std::string_view count = text.substr(second + 1);
    SweepSpec sweep;
    sweep.row = &SweptRow(text.substr(0, equals));
    if (!IsWholeNumber(from) || !IsWholeNumber(to)) throw Refusal(SweepForm);
    sweep.from = ReadNumber(from);
    sweep.to = ReadNumber(to);
    // At most five digits keep stoi within int; other text becomes 0, which the range test below
    // refuses.
    const bool digits = !count.empty() && count.size() <= 5 &&
                        count.find_first_not_of("0123456789") == std::string_view::npos;
    sweep.count = digits ? std::stoi(std::string(count)) : 0;
    if (sweep.count < 2 || sweep.count > MaxSweepFrames)
        throw Refusal("--sweep: COUNT \"" + std::string(count) + "\" must be from 2 to " +
                      std::to_string(MaxSweepFrames));
    return sweep;
}

// With 40:100:7, frame 1 is 40 + 60 * 1 / 6 = 50. ReadSweep's minimum of two frames keeps the
// divisor above zero.
std::string SweepValueText(const SweepSpec& sweep, int frame) {
    // The last frame is TO itself, not FROM plus the rounded steps.
    const double value = frame == sweep.count - 1 ? sweep.to
                                                  : sweep.from + (sweep.to - sweep.from) * frame /
                                                                     double(sweep.count - 1);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // A text over the limit is formatted again with 10 digits, then one fewer at a time until it
    // fits: 0:1:4 gives 0.3333333333333333 at frame 1, which is 18 characters.
    for (int digits = 10; text.size() > std::size_t(ValueTextLimit) && digits > 1; --digits)
        text = FormatGeneral(value, digits);
    return text;
}

std::vector<PlotRequest> SweepFrames(const PlotRequest& request) {
    // The caller must have set the sweep and at least one curve.
    const SweepSpec& sweep = *request.sweep;
    std::vector<PlotRequest> frames;
    frames.reserve(std::size_t(sweep.count));
    for (int k = 0; k < sweep.count; ++k) {
        PlotRequest frame = request;
        frame.sweep.reset();
        for (auto [path, option] : {std::pair{&frame.picturePath, "-o"},
                                    {&frame.thonPath, "--thon"},
                                    {&frame.mapPath, "--map"},
                                    {&frame.psfPath, "--psf"},
                                    {&frame.micrographPath, "--micrograph"},
                                    {&frame.spectrumPath, "--spectrum"},
                                    {&frame.csvPath, "--csv"},
                                    {&frame.jsonPath, "--json"}})
            NumberOutput(*path, option, k);
        CurveOptions& first = frame.curves.front();
        first.given.push_back(sweep.row);
        sweep.row->apply(*sweep.row, frame, first, SweepValueText(sweep, k));
        frames.push_back(std::move(frame));
    }
    return frames;
}
