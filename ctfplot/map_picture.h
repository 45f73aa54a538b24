// The CTF over defocus and frequency as a labelled picture: the diverging colours of T, its
// zero lines, the Scherzer defocus and a key of the colours, drawn as the window labels its
// graphs (the system font, black on white, no antialiasing).
#pragma once

#include <string>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/defocus_map.h"
#include "ctf/graph_kinds.h"

struct MapRequest {
    CtfCoefficients coefficients;
    CtfExtension extension;
    CtfKind kind = CtfKind::Phase;
    DefocusMapLayout layout;    // its size is the whole picture's, axes included
    double scherzerDefocus = 0; // nm
};

// The smallest picture that holds the axes around a readable map.
constexpr int MapMinimumWidth = 200;
constexpr int MapMinimumHeight = 120;

// The picture as a lossless PNG; throws Refusal when it is too small or does not fit in memory.
std::string MapPng(const MapRequest& request);
