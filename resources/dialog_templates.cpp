// All dialog templates of the program, looked up by name.
#include <array>

#include "resources/dialog_parts.h"
#include "resources/resource_parts.h"

std::span<const DialogTemplate> ProgramDialogs() {
    static const std::array dialogs{
        CtfgDialogTemplate(),      CtfdfDialogTemplate(),    DisplayModeDialogTemplate(),
        ZoomModeDialogTemplate(),  EmModelsDialogTemplate(), EmModelParamDialogTemplate(),
        PrintZoomDialogTemplate(), LanguageDialogTemplate(),
    };
    return dialogs;
}
