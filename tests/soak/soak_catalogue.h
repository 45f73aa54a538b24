// Whether data.ctf is still a catalogue the program can read: the header and the trailer
// it started with, and every listed model found with all its values.
#pragma once

#include <string>

struct CatalogueFrame {
    std::string header;  // up to the '*' that ends it
    std::string trailer; // after the last entry's final ';'
};

// The frame of data.ctf as it is now (at the start of a run: as shipped).
CatalogueFrame ReadCatalogueFrame();
// Empty when data.ctf is readable within that frame, otherwise what is wrong with it.
std::string CatalogueProblem(const CatalogueFrame& frame);
