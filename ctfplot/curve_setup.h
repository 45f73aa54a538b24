// One curve's options turned into its values and checked as the graph dialog, the graph
// command and Compare Mode check them, up to its prepared graph.
#pragma once

#include <cstddef>
#include <string>

#include "ctf/em_parameters.h"
#include "ctf/graph_kinds.h"
#include "ctf/prepared_graph.h"
#include "ctfplot/plot_request.h"

// How the curve last set up is computed and shown.
struct CurveDisplay {
    CtfKind ctfKind = CtfKind::Phase;
    ValueScale valueScale = ValueScale::Linear;
    bool scherzerFocus = false;
    bool compared = false;
};

// The checks of the request as a whole: options of the other graph kind, --scherzer with
// --defocus. Throws Refusal.
void CheckCurveOptions(const PlotRequest& request);
// The first curve starts from the start-up values, a compared one from the curve before and
// is checked against the first. Throws Refusal.
void SetUpCurve(const PlotRequest& request, std::size_t index);
// The curve last set up, ctfplot's own values (none of the window's records).
struct CurveValues {
    EmParametersRecord parameters; // the texts as typed into the fields, and their readings
    PreparedGraph graph;
    CurveDisplay display;
    // The whole name of the catalogue entry that the instrument values are from; empty when
    // there is none, or a value given after the model changed them.
    std::string modelEntry;
};
const CurveValues& CurrentCurve();

// Where chi passes the half turns doubles tell apart (ResolvedHalfTurns), for frequencies up
// to gHigh and defoci in [dfLow, dfHigh], samples, zeros and counts would be rounding's, not
// the model's (and beyond, NaN): refused, naming the field's option and text. `where` ends
// the sentence "chi reaches N half turns ...". Throws Refusal.
void RefuseUnresolvedPhase(EmField field, double gHigh, double dfLow, double dfHigh,
                           const char* where);

struct PictureRanges {
    double gHigh = 0; // nm^-1, of the G^-1 graph
    double dfLow = 0; // nm, of the DF graph
    double dfHigh = 0;
};
// The ranges of both graphs as their range rules prepare them from the first curve's values,
// whichever graph is drawn; the graph state is left as it was. Throws Refusal.
PictureRanges PreparePictureRanges(const PlotRequest& request);
