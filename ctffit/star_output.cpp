/*
 * Turns fits into STAR text, and joins several STAR files into one such text. Both routes number
 * the optics groups alike: a set of optics not met before gets the next number, counted from 1,
 * and micrograph rows refer to it by that number. The groups are complete only after the last
 * micrograph, so rows are collected first and the optics block is put before them at the end. The
 * merge reads one file at a time and gives up at the first it cannot join, returning an error and
 * no text.
 */
#include "ctffit/star_output.h"

#include "ctf/number_text.h"
#include "ctffit/star_file.h"

namespace {

// These names and those of MicrographColumns stand in the order in which MicrographsStar passes
// the values to Row. Nothing compares the two counts, so a new column has to be added in both
// places.
constexpr const char* OpticsColumns[] = {"rlnOpticsGroupName",     "rlnOpticsGroup",
                                         "rlnMicrographPixelSize", "rlnVoltage",
                                         "rlnSphericalAberration", "rlnAmplitudeContrast"};
constexpr const char* MicrographColumns[] = {
    "rlnMicrographName", "rlnOpticsGroup",      "rlnDefocusU",
    "rlnDefocusV",       "rlnCtfAstigmatism",   "rlnDefocusAngle",
    "rlnPhaseShift",     "rlnCtfFigureOfMerit", "rlnCtfMaxResolution"};

// RELION's own cap for a fit resolution it cannot state.
constexpr double UnknownResolutionA = 999;

std::string Number(double value) {
    return FormatGeneral(value, 8);
}

// The number after a column name counts from 1, while StarBlock::Column counts from 0.
// ReadStarText accepts that number without checking it.
std::string BlockHead(const std::string& name, const std::vector<std::string>& columns) {
    std::string text = "\n# version 30001\n\ndata_" + name + "\n\nloop_\n";
    for (std::size_t i = 0; i < columns.size(); ++i)
        text += "_" + columns[i] + " #" + std::to_string(i + 1) + "\n";
    return text;
}

std::string GroupName(std::size_t group) {
    std::string name = "opticsGroup";
    return name += std::to_string(group);
}

// StarValue gives at least a pair of quotes, so text is empty only before the first value, and
// that test is enough to place the blanks.
std::string Row(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        text += text.empty() ? "" : " ";
        text += StarValue(value);
    }
    return text + "\n";
}

template <std::size_t N> std::vector<std::string> Columns(const char* const (&names)[N]) {
    return {std::begin(names), std::end(names)};
}

} // namespace

std::string MicrographsStar(const std::vector<MicrographFit>& fits) {
    std::vector<Optics> groups;
    std::string rows;
    for (const MicrographFit& m : fits) {
        if (m.Failed()) continue;
        std::size_t group = 0;
        // A linear search that ends at groups.size() when these optics are new. Micrographs with
        // optics A, B, A get the groups 1, 2, 1.
        while (group < groups.size() && !(groups[group] == m.optics))
            ++group;
        if (group == groups.size()) groups.push_back(m.optics);
        const FitResult& f = m.fit;
        // Lengths go from nm to Angstrom here, so a defocus of 1500 nm is written as 15000. The
        // group is stored from 0 and written from 1.
        rows += Row({m.name, std::to_string(group + 1), Number(10 * f.defocusUNm),
                     Number(10 * f.defocusVNm), Number(10 * (f.defocusUNm - f.defocusVNm)),
                     Number(f.angleDeg), Number(f.phaseShiftDeg), Number(f.score),
                     Number(f.resolutionNm > 0 ? 10 * f.resolutionNm : UnknownResolutionA)});
    }
    std::string text = BlockHead("optics", Columns(OpticsColumns));
    for (std::size_t g = 0; g < groups.size(); ++g)
        text += Row({GroupName(g + 1), std::to_string(g + 1), Number(groups[g].pixelSizeA),
                     Number(groups[g].voltageKv), Number(groups[g].csMm),
                     Number(groups[g].amplitudeContrast)});
    text += "\n";
    text += BlockHead("micrographs", Columns(MicrographColumns));
    text += rows;
    text += "\n";
    return text;
}

MergedStar MergeMicrographsStars(const std::vector<std::string>& paths) {
    std::vector<std::string> opticsColumns, micrographColumns;
    std::vector<std::vector<std::string>> groups; // the optics values but name and number
    std::vector<std::vector<std::string>> rows;
    for (const std::string& path : paths) {
        const StarContents contents = ReadStarFile(path);
        if (!contents.error.empty()) return {"", contents.error};
        const StarBlock* optics = contents.Block("optics");
        const StarBlock* micrographs = contents.Block("micrographs");
        if (!optics || !micrographs)
            return {"", path + ": not a micrographs STAR file with an optics block"};
        const int opticsGroup = optics->Column("rlnOpticsGroup");
        // The name column is optional: when it is missing, -1 equals no column index below and no
        // value is dropped on its account.
        const int opticsName = optics->Column("rlnOpticsGroupName");
        const int micrographGroup = micrographs->Column("rlnOpticsGroup");
        if (opticsGroup < 0 || micrographGroup < 0)
            return {"", path + ": no rlnOpticsGroup column"};
        // The first file sets the columns. Later files must have the same names in the same order,
        // because their values are carried over by position.
        if (opticsColumns.empty()) {
            opticsColumns = optics->columns;
            micrographColumns = micrographs->columns;
        } else if (optics->columns != opticsColumns || micrographs->columns != micrographColumns) {
            return {"", path + ": other columns than " + paths.front()};
        }
        // Each of the file's groups, by its number, to a group of the joined file.
        std::vector<std::pair<std::string, std::size_t>> renumbered;
        for (const std::vector<std::string>& row : optics->rows) {
            std::vector<std::string> values;
            for (std::size_t c = 0; c < row.size(); ++c)
                if (int(c) != opticsGroup && int(c) != opticsName) values.push_back(row[c]);
            // Groups are compared as texts, value by value, so 300 and 300.0 make two groups. If a
            // file's group 1 equals the third joined group, the pair kept is "1" and 3.
            std::size_t g = 0;
            while (g < groups.size() && groups[g] != values)
                ++g;
            if (g == groups.size()) groups.push_back(values);
            renumbered.emplace_back(row[opticsGroup], g + 1);
        }
        // Each row is a copy, since contents is const: the copy gets the new group number and is
        // then moved into rows.
        for (std::vector<std::string> row : micrographs->rows) {
            // Joined numbers start at 1, which leaves 0 free to mean not found. Should the optics
            // block list a number twice, the last row with it counts.
            std::size_t joined = 0;
            for (const auto& [number, group] : renumbered)
                if (number == row[micrographGroup]) joined = group;
            if (!joined)
                return {"", path + ": micrograph " + row[0] + " names optics group " +
                                row[micrographGroup] + ", which the optics block lacks"};
            row[micrographGroup] = std::to_string(joined);
            rows.push_back(std::move(row));
        }
    }
    std::string text = BlockHead("optics", opticsColumns);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::string> row;
        std::size_t v = 0;
        // v advances only on columns other than the number and the name, so it meets the values in
        // the order in which they were collected.
        for (const std::string& column : opticsColumns) {
            if (column == "rlnOpticsGroup")
                row.push_back(std::to_string(g + 1));
            else if (column == "rlnOpticsGroupName")
                row.push_back(GroupName(g + 1));
            else
                row.push_back(groups[g][v++]);
        }
        text += Row(row);
    }
    text += "\n";
    text += BlockHead("micrographs", micrographColumns);
    for (const std::vector<std::string>& row : rows)
        text += Row(row);
    return {text + "\n", ""};
}
