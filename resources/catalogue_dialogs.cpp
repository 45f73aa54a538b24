// The two EM model dialogs: picking a model from the catalogue and editing its entry.
#include "resources/command_ids.h"
#include "resources/dialog_parts.h"

using namespace dialog_parts;

namespace {

constexpr std::array kEmModelsControls{
    Label("Model Name/Holder", 20, 10, 100, 15),
    ComboBox(ModelComboId, 20, 25, 100, 400),
    DefaultButton(ParametersButtonId, "Parameters", 150, 10, 50, 15),
    PushButton(LoadButtonId, "OK", 150, 35, 50, 15),
};

// The instrument rows stand 30 units lower than in the graph dialogs, under the name.
constexpr auto kEmModelParamControls = Join(
    std::array{
        Label("Model Name/Holder", 20, 10, 135, 10),
        Field(ModelNameFieldId, 30, 22, 100, 14, 18),
    },
    InstrumentRows(FirstValueFieldId, 30),
    std::array{
        GroupBox("Change?", 20, 147, 103, 30),
        Radio(ModifyAddRadioId, "Modify/Add", 25, 160, 55, 12, RadioPlace::First),
        Radio(DeleteRadioId, "Delete", 83, 160, 37, 12, RadioPlace::Next),
        DefaultButton(1, "Change", 150, 150, 60, 15),
        PushButton(2, "NO Change", 150, 170, 60, 15),
        // "<", a line and ">": an arrow from the choice to the Change button.
        Label("<", 124, 152, 4, 10),
        Label(">", 144, 152, 4, 10),
        BlackFrame(128, 156, 16, 1),
        Icon("#162", 175, 10, 20, 20),
    });

constexpr DialogTemplate kEmModels =
    Dialog("CTFEMDATA_DLG", "Electron Microscopes", 210, 60, kEmModelsControls);
constexpr DialogTemplate kEmModelParam =
    Dialog("CTFEMPARAM_DLG", "EM Model and its Parameters", 230, 195, kEmModelParamControls);

} // namespace

const DialogTemplate& EmModelsDialogTemplate() {
    return kEmModels;
}
const DialogTemplate& EmModelParamDialogTemplate() {
    return kEmModelParam;
}
