// The radio-button settings dialogs: Display Mode, Zoom Mode and the Windows language.
#include "resources/command_ids.h"
#include "resources/dialog_parts.h"

using namespace dialog_parts;

namespace {

// A group box with its pair of radio buttons; the pairs of a dialog stand 35 units apart.
constexpr std::array<DialogControlTemplate, 3> RadioPair(const char* title, int y, int width,
                                                         int firstId, const char* first,
                                                         int firstWidth, int secondId,
                                                         const char* second, int secondX) {
    // Both buttons start 13 units below the top of the box and are 15 high, so they end 2 units
    // above its lower edge: with y = 40 they run from 53 to 68 and the box ends at 70.
    return {
        GroupBox(title, 12, y, width, 30),
        Radio(firstId, first, 16, y + 13, firstWidth, 15, RadioPlace::First),
        Radio(secondId, second, secondX, y + 13, 50, 15, RadioPlace::Next),
    };
}

// Five pairs and the button make 16 controls. The last box ends at 145 + 30 = 175, which leaves
// room for the button from 180 to 200 in a dialog 205 high. The button's right edge, 68 + 50 =
// 118, lines up with the boxes' 12 + 106.
constexpr auto kDisplayModeControls = Join(
    RadioPair("Phase? Amplitude?", 5, 106, PhaseRadioId, "Phase", 48, AmplitudeRadioId, "Amplitude",
              65),
    RadioPair("Square? Linear?", 40, 106, SquareRadioId, "Square", 48, LinearRadioId, "Linear", 65),
    RadioPair("Scherzer Focus? (for G^-1)", 75, 106, ScherzerYesRadioId, "Yes", 48,
              ScherzerNoRadioId, "No", 65),
    RadioPair("Compare Mode?", 110, 106, CompareYesRadioId, "Yes", 48, CompareNoRadioId, "No", 65),
    RadioPair("Grid Color?", 145, 106, GridDarkRadioId, "Dark Gray", 48, GridLightRadioId,
              "Light Gray", 65),
    std::array{DefaultButton(1, "OK", 68, 180, 50, 20)});

// The wider box moves the button as well: 77 + 50 = 127 is again the box's right edge, 12 + 115.
constexpr auto kZoomModeControls =
    Join(RadioPair("Vertical? Horizontal?", 5, 115, VerticalRadioId, "Vertical", 40,
                   HorizontalRadioId, "Horizontal", 61),
         std::array{DefaultButton(1, "OK", 77, 40, 50, 20)});

// Uses the same measures as the zoom dialog, so a change to one layout does not carry over to the
// other. Button id 1 is the IDOK of Windows.
constexpr auto kLanguageControls = Join(RadioPair("English? Japanese?", 5, 115, EnglishRadioId,
                                                  "English", 40, JapaneseRadioId, "Japanese", 61),
                                        std::array{DefaultButton(1, "OK", 77, 40, 50, 20)});

constexpr DialogTemplate kDisplayMode =
    Dialog("CTFSTS_DLG", "Display Mode", 130, 205, kDisplayModeControls);
constexpr DialogTemplate kZoomMode =
    Dialog("CTFZOOMSTS_DLG", "Zoom Mode", 139, 65, kZoomModeControls);
constexpr DialogTemplate kLanguage =
    Dialog("LANGSELECT_DLG", "MS Windows in Use", 139, 65, kLanguageControls);

} // namespace

// The reference is to a constant that lives for the whole run; ProgramDialogs copies it into its
// own array.
const DialogTemplate& DisplayModeDialogTemplate() {
    return kDisplayMode;
}
const DialogTemplate& ZoomModeDialogTemplate() {
    return kZoomMode;
}
const DialogTemplate& LanguageDialogTemplate() {
    return kLanguage;
}
