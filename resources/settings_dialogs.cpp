// The radio-button settings dialogs: Display Mode, Zoom Mode and the Windows language.
#include "resources/dialog_parts.h"

using namespace dialog_parts;

namespace {

// A group box with its pair of radio buttons; the pairs of a dialog stand 35 units apart.
constexpr std::array<DialogControlTemplate, 3> RadioPair(const char* title, int y, int width,
                                                         int firstId, const char* first,
                                                         int firstWidth, int secondId,
                                                         const char* second, int secondX) {
    return {
        GroupBox(title, 12, y, width, 30),
        Radio(firstId, first, 16, y + 13, firstWidth, 15, RadioPlace::First),
        Radio(secondId, second, secondX, y + 13, 50, 15, RadioPlace::Next),
    };
}

constexpr auto kDisplayModeControls =
    Join(RadioPair("Phase? Amplitude?", 5, 106, 140, "Phase", 48, 141, "Amplitude", 65),
         RadioPair("Square? Linear?", 40, 106, 142, "Square", 48, 143, "Linear", 65),
         RadioPair("Scherzer Focus? (for G^-1)", 75, 106, 144, "Yes", 48, 145, "No", 65),
         RadioPair("Compare Mode?", 110, 106, 146, "Yes", 48, 147, "No", 65),
         RadioPair("Grid Color?", 145, 106, 148, "Dark Gray", 48, 149, "Light Gray", 65),
         std::array{DefaultButton(1, "OK", 68, 180, 50, 20)});

constexpr auto kZoomModeControls =
    Join(RadioPair("Vertical? Horizontal?", 5, 115, 150, "Vertical", 40, 151, "Horizontal", 61),
         std::array{DefaultButton(1, "OK", 77, 40, 50, 20)});

constexpr auto kLanguageControls =
    Join(RadioPair("English? Japanese?", 5, 115, 181, "English", 40, 182, "Japanese", 61),
         std::array{DefaultButton(1, "OK", 77, 40, 50, 20)});

constexpr DialogTemplate kDisplayMode =
    Dialog("CTFSTS_DLG", "Display Mode", 130, 205, kDisplayModeControls);
constexpr DialogTemplate kZoomMode =
    Dialog("CTFZOOMSTS_DLG", "Zoom Mode", 139, 65, kZoomModeControls);
constexpr DialogTemplate kLanguage =
    Dialog("LANGSELECT_DLG", "MS Windows in Use", 139, 65, kLanguageControls);

} // namespace

const DialogTemplate& DisplayModeDialogTemplate() {
    return kDisplayMode;
}
const DialogTemplate& ZoomModeDialogTemplate() {
    return kZoomMode;
}
const DialogTemplate& LanguageDialogTemplate() {
    return kLanguage;
}
