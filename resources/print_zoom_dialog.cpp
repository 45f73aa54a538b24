// The print zoom-out factor dialog: a number field coupled to a scroll bar.
#include "resources/command_ids.h"
#include "resources/dialog_parts.h"

using namespace dialog_parts;

namespace {

constexpr std::array kPrintZoomControls{
    CentredLabel("Zoom Out Factor (%) (20,21,...,99,100)", 10, 10, 150, 15),
    Field(ZoomFactorFieldId, 10, 25, 20, 15, 3),
    HorizontalScrollBar(ZoomScrollBarId, 35, 25, 115, 15),
    DefaultButton(ZoomOkButtonId, "OK", 20, 50, 50, 15),
    PushButton(ZoomCancelButtonId, "Cancel", 100, 50, 50, 15),
};

constexpr DialogTemplate kPrintZoom =
    Dialog("PRINTZOOM_DLG", "Print Zoom", 170, 75, kPrintZoomControls);

} // namespace

const DialogTemplate& PrintZoomDialogTemplate() {
    return kPrintZoom;
}
