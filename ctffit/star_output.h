// The results as RELION's micrographs STAR file: an optics block with one group for each
// set of optics among the micrographs, then one row a micrograph, in Angstrom and degrees.
// Failed micrographs are left out. --merge joins such files of several shards.
#pragma once

#include <string>
#include <vector>

#include "ctffit/micrograph_fit.h"

std::string MicrographsStar(const std::vector<MicrographFit>& fits);

struct MergedStar {
    std::string text;
    std::string error; // the first file that cannot be joined, and why
};

// The files' optics groups are joined by their values and renumbered; the micrographs'
// rows follow in the order of the files. Every file must hold the same columns.
MergedStar MergeMicrographsStars(const std::vector<std::string>& paths);
