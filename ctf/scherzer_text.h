// The Scherzer defocus as the text that the CTF(G^-1) dialog shows and stores.
#pragma once

#include <string>

// The Scherzer defocus of Eo (kV) and Cs (mm) with 8 significant digits, or with as many
// fewer as it takes to fit a text slot (only extreme Cs values need that).
std::string ScherzerTextOf(double eo, double cs);
