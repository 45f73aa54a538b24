/*
 * Turns the command line's arguments into the list of micrographs that one job fits. A plain path
 * becomes one entry; a STAR file becomes one entry for each row of its micrographs block, carrying
 * the values of the optics row with the same group. The shard is picked after this expansion, so
 * jobs given the same arguments and the same count split one common list without overlap.
 */
#include "ctffit/input_list.h"

#include "ctf/number_text.h"
#include "ctffit/star_file.h"

namespace {

bool IsStarFile(const std::string& path) {
    return path.ends_with(".star");
}

// A missing block, a missing column and text that is not a number all give an unset value, never
// an error.
std::optional<double> OpticsValue(const StarBlock* optics, std::size_t row, const char* column) {
    if (!optics) return std::nullopt;
    const int c = optics->Column(column);
    if (c < 0 || !IsWholeNumber(optics->rows[row][c])) return std::nullopt;
    return ReadNumber(optics->rows[row][c]);
}

void AppendStarFile(const std::string& path, std::vector<MicrographInput>& inputs) {
    const StarContents contents = ReadStarFile(path);
    const StarBlock* micrographs = contents.Block("micrographs");
    const StarBlock* optics = contents.Block("optics");
    const int name = micrographs ? micrographs->Column("rlnMicrographName") : -1;
    if (!contents.error.empty() || name < 0) {
        // An unusable STAR file still takes one place in the list, so a single shard reports it
        // and the other inputs go on.
        inputs.push_back({path,
                          {},
                          {},
                          {},
                          {},
                          contents.error.empty()
                              ? path + ": no data_micrographs block with rlnMicrographName"
                              : contents.error});
        return;
    }
    const int group = micrographs->Column("rlnOpticsGroup");
    const int opticsGroup = optics ? optics->Column("rlnOpticsGroup") : -1;
    for (const std::vector<std::string>& row : micrographs->rows) {
        MicrographInput input{row[name], {}, {}, {}, {}, {}};
        // Groups are matched as text, so "1" and "01" differ. If a group is listed twice, the last
        // row wins, its unset values included.
        for (std::size_t o = 0; optics && group >= 0 && opticsGroup >= 0 && o < optics->rows.size();
             ++o) {
            if (optics->rows[o][opticsGroup] != row[group]) continue;
            input.pixelSizeA = OpticsValue(optics, o, "rlnMicrographPixelSize");
            input.voltageKv = OpticsValue(optics, o, "rlnVoltage");
            input.csMm = OpticsValue(optics, o, "rlnSphericalAberration");
            input.amplitudeContrast = OpticsValue(optics, o, "rlnAmplitudeContrast");
        }
        inputs.push_back(std::move(input));
    }
}

} // namespace

std::vector<MicrographInput> ListInputs(const std::vector<std::string>& arguments, Shard shard) {
    std::vector<MicrographInput> all;
    for (const std::string& argument : arguments) {
        if (IsStarFile(argument))
            AppendStarFile(argument, all);
        else
            all.push_back({argument, {}, {}, {}, {}, {}});
    }
    std::vector<MicrographInput> share;
    // Shard 2 of 3 over seven inputs visits i = 1 and 4, the second and fifth inputs. An index
    // past the end gives an empty share.
    for (std::size_t i = std::size_t(shard.index - 1); i < all.size();
         i += std::size_t(shard.count))
        share.push_back(std::move(all[i]));
    return share;
}
