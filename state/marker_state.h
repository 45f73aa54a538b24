// The two markers, the readout rows and the zoom's busy flag.
#pragma once

#include <string>

struct MarkerStateRecord {
    int leftMarkerSet = 0;
    int rightMarkerSet = 0;
    double leftMarkerValue = 0;
    double rightMarkerValue = 0;
    double leftFractionX = 0;
    double rightFractionX = 0;
    double leftFractionY = 0;
    double rightFractionY = 0;
    int positionBoxHidden = 0;
    // Held whole (not cut to the 9-character slot) so that a long exponent form is both
    // drawn and erased completely.
    std::string row1Text;
    std::string row2Text;
};

extern MarkerStateRecord MarkerState;
extern int zoomBusy;
