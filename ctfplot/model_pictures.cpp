/*
 * Both pictures are built from the state CurrentCurve() holds, so the curve has to be set up
 * before either function runs. The request gives the size, the ranges give the axes, and
 * frequencies the phase cannot be resolved at are refused before the drawing is computed.
 */
#include "ctfplot/model_pictures.h"

#include <algorithm>
#include <cmath>

#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "ctf/thon_picture.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/map_picture.h"
#include "ctfplot/memory_check.h"
#include "ctfplot/thon_png.h"

std::string ThonFile(const PlotRequest& request, const CtfExtension& extension,
                     const PictureRanges& ranges) {
    ThonLayout layout;
    layout.width = request.sizeGiven ? request.width : DefaultThonSide;
    layout.height = request.sizeGiven ? request.height : DefaultThonSide;
    layout.gEdge = ranges.gHigh;
    // How much farther out the corner lies than the nearest edge, where the frequency is gEdge:
    // 1.41 for 512x512, and 1000 / 600 = 1.67 for 800x600.
    const double corner =
        std::hypot(layout.width, layout.height) / std::min(layout.width, layout.height);
    // Astigmatism spreads the defocus by half of DZ either way, so both extremes are checked, not
    // the mean alone.
    RefuseUnresolvedPhase(EmField::GMax, ranges.gHigh * corner,
                          CurrentCurve().parameters.defocus - extension.astigmatism / 2,
                          CurrentCurve().parameters.defocus + extension.astigmatism / 2,
                          "in the corners of the Thon picture");
    // The grey levels and their pixels, which the encoder reads.
    CheckMemoryFor(layout.width, layout.height, 6.0 * layout.width * layout.height);
    return ThonPng(ComputeThonPicture(CurrentCurve().graph.coefficients, extension,
                                      CurrentCurve().display.ctfKind,
                                      CurrentCurve().parameters.defocus, layout));
}

std::string MapFile(const PlotRequest& request, const CtfExtension& extension,
                    const PictureRanges& ranges) {
    MapRequest map;
    map.coefficients = CurrentCurve().graph.coefficients;
    map.extension = extension;
    map.kind = CurrentCurve().display.ctfKind;
    map.layout.width = request.sizeGiven ? request.width : DefaultMapWidth;
    map.layout.height = request.sizeGiven ? request.height : DefaultMapHeight;
    map.layout.gHigh = ranges.gHigh;
    map.layout.dfLow = ranges.dfLow;
    map.layout.dfHigh = ranges.dfHigh;
    RefuseUnresolvedPhase(EmField::GMax, ranges.gHigh, ranges.dfLow, ranges.dfHigh, "on the map");
    // Read back from its text, so the map uses the number as that text gives it, with the same
    // rounding.
    map.scherzerDefocus =
        ReadNumber(ScherzerTextOf(CurrentCurve().parameters.eo, CurrentCurve().parameters.cs));
    return MapPng(map);
}
