// Placeholders until the CTF engine lands; removed by then.
#include "ctf/compute_and_draw.h"
#include "ctf/ctf_evaluation.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"

EmParametersRecord EmParameters;
GraphStateRecord GraphState;
// The field argument is ignored: each call returns a reference to the same member of the global
// record, so the reference stays valid after the call.
std::string& EmText(EmField) { return EmParameters.eoText; }
double& EmValue(EmField) { return EmParameters.eo; }
// Leaves the record untouched, so EmValue returns the same number before and after a set.
void SetEmValue(EmField, std::string_view) {}
void RereadEmValue(EmField) {}
double ReadNumber(std::string_view) { return 0; }
long ReadInteger(std::string_view) { return 0; }
std::string FormatGeneral(double, int) { return {}; }
double DecimalOf15(double v) { return v; }
CtfCoefficients DeriveCtfCoefficients(const EmParametersRecord&) { return {}; }
double ScherzerDefocus(double, double) { return 0; }
CtfPoint EvaluateCtf(const CtfCoefficients&, double, double, CtfKind, ValueScale) { return {}; }
// Hands x back as it came, whatever the digits and direction, so axis ends computed through it
// stay unrounded.
double RoundToSignificant(int, RoundDirection, double x) { return x; }
void ComputeAndDrawGraph(HWND) {}
