/*
 * Reads a measured defocus from a STAR file or from an estimator's text output and brings both to
 * one MeasuredFit. Each reader loads the whole file as lines, picks one row of values, fills in
 * the fields and finishes with Convert, which derives the mean defocus and the astigmatism in
 * nanometres. Convert therefore has to run after both defocus values and the angle are set. Values
 * that the file may leave out stay empty or take a default, while a missing defocus or a malformed
 * number throws a Refusal.
 */
#include "ctfplot/measured_fit.h"

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <vector>

#include "ctf/number_text.h"
#include "ctfplot/refusal.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
    // Opened as binary so that line ends arrive alike on every platform; the carriage return of a
    // CRLF file is removed below, or it would stay on the last character of a line.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Refusal(path + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Any run of whitespace separates two words, and a blank line gives an empty list, which callers
// test for before they read words[0].
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// One table of a STAR file: its column names and its rows.
struct StarTable {
    std::string block;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // Names are compared whole and without their leading underscore, which ReadStarTables removes.
    // The result is -1 when there is no such column, and the first one when a name is repeated.
    int Column(const std::string& name) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name) return int(i);
        return -1;
    }
};

// The loop tables of every data block; a block of single "_name value" pairs is one row.
std::vector<StarTable> ReadStarTables(const std::vector<std::string>& lines) {
    std::vector<StarTable> tables;
    bool inLoop = false;
    for (const std::string& line : lines) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (words[0].starts_with("data_")) {
            tables.push_back({words[0], {}, {}});
            inLoop = false;
        } else if (words[0] == "loop_") {
            // The first loop of a block reuses the table that data_ has just opened and so keeps
            // the block's name. A further loop in the same block starts a table with an empty
            // name.
            if (tables.empty() || !tables.back().columns.empty()) tables.push_back({"", {}, {}});
            inLoop = true;
        } else if (words[0][0] == '_') {
            if (tables.empty()) tables.push_back({"", {}, {}});
            // Of a loop header such as "_rlnVoltage #3" only "rlnVoltage" is kept; the number
            // after it is ignored, as columns count in the order they appear.
            tables.back().columns.push_back(words[0].substr(1));
            // Outside a loop the value stands beside its name, so all pairs of the block are
            // gathered into one row.
            if (!inLoop && words.size() > 1) {
                if (tables.back().rows.empty()) tables.back().rows.emplace_back();
                tables.back().rows.back().push_back(words[1]);
            }
        } else if (!tables.empty()) {
            // Rows are stored at whatever length they have; the readers compare it with the number
            // of columns before indexing.
            tables.back().rows.push_back(words);
        }
    }
    return tables;
}

double Number(const std::string& text, const std::string& what, const std::string& file) {
    // The text has to be a number as a whole, and one that reads as infinite or NaN is refused
    // too.
    if (!IsWholeNumber(text) || !std::isfinite(ReadNumber(text)))
        throw Refusal(file + ": " + what + " \"" + text + "\" is not a number");
    return ReadNumber(text);
}

// Lets a row be chosen by file name alone: "Micrographs/a.mrc" gives "a.mrc", and a name without a
// slash stays as it is.
std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Defocus values of 12000 and 10000 A at 30 degrees give a mean of 1100 nm, an astigmatism of 200
// nm and an angle of 30. With the two values exchanged the angle becomes 120.
void Convert(MeasuredFit& fit) {
    fit.defocusNm = (fit.defocus1A + fit.defocus2A) / 2 / 10;
    fit.astigmatismNm = std::fabs(fit.defocus1A - fit.defocus2A) / 10;
    // The angle given is that of defocus 1; the larger defocus lies a quarter turn from it
    // when defocus 2 is the larger.
    double angle = fit.defocus1A >= fit.defocus2A ? fit.angleDeg : fit.angleDeg + 90;
    // std::fmod keeps the sign of its argument, so the next line lifts negative results into
    // 0..180: 200 becomes 20, and -30 becomes 150.
    angle = std::fmod(angle, 180.0);
    fit.astigmatismAngleDeg = angle < 0 ? angle + 180 : angle;
}

// The reference returned points into the table, which has to outlive it. Without a name the first
// row is taken.
const std::vector<std::string>& ChosenRow(const StarTable& table, const std::string& file,
                                          const std::optional<std::string>& name) {
    if (table.rows.empty()) throw Refusal(file + ": the table of rlnDefocusU has no rows");
    if (!name) return table.rows.front();
    const int column = table.Column("rlnMicrographName");
    if (column < 0) throw Refusal(file + ": there is no rlnMicrographName to choose a row by");
    // The first match wins, and rows too short to have the column are passed over.
    for (const auto& row : table.rows)
        if (int(row.size()) > column &&
            (row[column] == *name || LastComponent(row[column]) == *name))
            return row;
    throw Refusal(file + ": no row has the rlnMicrographName \"" + *name + "\"");
}

} // namespace

MeasuredFit ReadStarFit(const std::string& path, const std::optional<std::string>& name) {
    // The tables must stay unchanged from here on, because fits, optics and the chosen rows all
    // point into them.
    const std::vector<StarTable> tables = ReadStarTables(Lines(path));
    const StarTable* fits = nullptr;
    const StarTable* optics = nullptr;
    for (const StarTable& table : tables) {
        if (!fits && table.Column("rlnDefocusU") >= 0) fits = &table;
        if (!optics && table.block == "data_optics") optics = &table;
    }
    if (fits == nullptr) throw Refusal(path + ": no table of the file has rlnDefocusU");
    const std::vector<std::string>& row = ChosenRow(*fits, path, name);
    // This equality is what allows row[c] below for any column index of the table.
    if (row.size() != fits->columns.size())
        throw Refusal(path + ": a row of the table of rlnDefocusU has " +
                      std::to_string(row.size()) + " values for " +
                      std::to_string(fits->columns.size()) + " columns");

    // The optics group's row, when the file has one for the chosen row.
    const std::vector<std::string>* opticsRow = nullptr;
    // Both tables need the group column for a match; the groups are compared as text, and if
    // several rows match, the last one is kept.
    if (optics != nullptr && fits->Column("rlnOpticsGroup") >= 0 &&
        optics->Column("rlnOpticsGroup") >= 0)
        for (const auto& candidate : optics->rows)
            if (int(candidate.size()) == int(optics->columns.size()) &&
                candidate[optics->Column("rlnOpticsGroup")] == row[fits->Column("rlnOpticsGroup")])
                opticsRow = &candidate;
    // The fit's own table takes precedence over the optics row. A column found in neither gives an
    // empty result, but one that is present with a bad value is refused.
    const auto value = [&](const char* column) -> std::optional<double> {
        if (const int c = fits->Column(column); c >= 0) return Number(row[c], column, path);
        if (opticsRow != nullptr)
            if (const int c = optics->Column(column); c >= 0)
                return Number((*opticsRow)[c], column, path);
        return std::nullopt;
    };

    MeasuredFit fit;
    fit.format = FitFileFormat::Star;
    fit.file = path;
    if (const int c = fits->Column("rlnMicrographName"); c >= 0) fit.micrograph = row[c];
    // Cannot be empty here, since fits was chosen for having this column.
    fit.defocus1A = *value("rlnDefocusU");
    const std::optional<double> v = value("rlnDefocusV");
    // Without a second defocus the first one stands for both, which makes the astigmatism 0.
    fit.defocus2A = v.value_or(fit.defocus1A);
    fit.angleDeg = value("rlnDefocusAngle").value_or(0);
    fit.phaseShiftDeg = value("rlnPhaseShift").value_or(0);
    fit.voltageKv = value("rlnVoltage");
    fit.csMm = value("rlnSphericalAberration");
    fit.amplitudeContrast = value("rlnAmplitudeContrast");
    Convert(fit);
    return fit;
}

namespace {

// The number after "label:" in the estimator's comments.
std::optional<double> StatedValue(const std::vector<std::string>& lines, const std::string& label,
                                  const std::string& file) {
    // Takes the first comment line that has the label: from "# acceleration voltage: 300 kV" the
    // first word after the colon, 300, is read and the unit ignored. A label with nothing after it
    // ends the search as if it were not stated.
    for (const std::string& line : lines) {
        if (!line.starts_with("#")) continue;
        const std::size_t at = line.find(label + ":");
        if (at == std::string::npos) continue;
        const std::vector<std::string> words = Words(line.substr(at + label.size() + 1));
        if (words.empty()) break;
        return Number(words[0], label, file);
    }
    return std::nullopt;
}

} // namespace

MeasuredFit ReadEstimatorText(const std::string& path) {
    const std::vector<std::string> lines = Lines(path);
    MeasuredFit fit;
    fit.format = FitFileFormat::EstimatorText;
    fit.file = path;
    bool found = false;
    // Only the first line that is neither blank nor a comment is read; later rows are ignored.
    for (const std::string& line : lines) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        if (words.size() < 5)
            throw Refusal(path + ": a line of values has " + std::to_string(words.size()) +
                          " columns, fewer than the 5 read (number, defocus 1, defocus 2, "
                          "azimuth, phase shift)");
        fit.micrograph = words[0];
        fit.defocus1A = Number(words[1], "defocus 1", path);
        fit.defocus2A = Number(words[2], "defocus 2", path);
        fit.angleDeg = Number(words[3], "azimuth", path);
        // The file gives the phase shift in radians and the fit holds degrees: 1.5708 becomes
        // about 90.
        fit.phaseShiftDeg = Number(words[4], "phase shift", path) * 180 / std::numbers::pi;
        found = true;
        break;
    }
    if (!found) throw Refusal(path + ": there is no line of values, only comments");
    // These searches go through all lines again, so the comments may stand before or after the
    // values.
    fit.voltageKv = StatedValue(lines, "acceleration voltage", path);
    fit.csMm = StatedValue(lines, "spherical aberration", path);
    fit.amplitudeContrast = StatedValue(lines, "amplitude contrast", path);
    Convert(fit);
    return fit;
}
