// The two graph dialogs: CTF against G^-1 and CTF against defocus.
#include "resources/command_ids.h"
#include "resources/dialog_parts.h"

using namespace dialog_parts;

namespace {

// The second line of the Gmin label puts its limit under the end of the first line.
constexpr const char* kGminLabel = "Min. Specimen Freq.^-1 (nm)\n"
                                   "                                      "
                                   "(Gmax<Gmin)";

// What follows the seven instrument rows.
constexpr std::array kCtfgRanges{
    Label("Defocus (nm) (|DF|<=100000)", 20, 115, 115, 10),
    Field(ScherzerIndicatorId, 140, 113, 15, 14),
    Field(CtfgDefocusId, 160, 113, 50, 14),
    Label("Max. Specimen Freq.^-1 (nm) (0<Gmax)", 20, 130, 135, 10),
    Field(CtfgGMaxId, 160, 128, 50, 14),
    Label(kGminLabel, 20, 145, 135, 22),
    Field(CtfgGMinId, 160, 143, 50, 14),
    Label("EM :", 20, 170, 27, 10),
    Field(EmFieldId, 50, 168, 100, 14),
    DefaultButton(1, "OK", 160, 165, 50, 20),
};

constexpr std::array kCtfdfRanges{
    Label("Specimen Freq.^-1 (nm) (0<G)", 20, 115, 135, 10),
    Field(CtfdfGId, 160, 113, 50, 14),
    Label("Max. Defocus (nm) (|DFmax|<=100000)", 20, 130, 135, 10),
    Field(CtfdfDfMaxId, 160, 128, 50, 14),
    Label("Min. Defocus (nm) (DFmin<DFmax)", 20, 145, 135, 10),
    Field(CtfdfDfMinId, 160, 143, 50, 14),
    Label("EM :", 20, 170, 27, 10),
    Field(EmFieldId, 50, 168, 100, 14),
    DefaultButton(1, "OK", 160, 165, 50, 20),
};

constexpr auto kCtfgControls = Join(InstrumentRows(CtfgEoId, 0), kCtfgRanges);
constexpr auto kCtfdfControls = Join(InstrumentRows(CtfdfEoId, 0), kCtfdfRanges);

constexpr DialogTemplate kCtfg = Dialog("CTFG_DLG", "CTF(G^-1)", 230, 195, kCtfgControls);
constexpr DialogTemplate kCtfdf = Dialog("CTFDF_DLG", "CTF(DF)", 230, 195, kCtfdfControls);

} // namespace

const DialogTemplate& CtfgDialogTemplate() {
    return kCtfg;
}
const DialogTemplate& CtfdfDialogTemplate() {
    return kCtfdf;
}
