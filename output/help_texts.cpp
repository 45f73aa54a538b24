// Help > About, How to Use and Version.
#include <array>
#include <string>

#include "output/small_commands.h"
#include "state/shell_state.h"
#include "state/variant.h"

namespace {

// The array's length is deduced from the list, so lines can be added or removed without a count to
// keep in step.
constexpr std::array kAboutLines{
    "        *** Contrast Transfer Function ***",
    "",
    "Phase:",
    "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*sin(G(g,df))",
    "Amplitude:",
    "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*cos(G(g,df))",
    "For Square display, T*T is calculated.",
    "",
    "Report bugs and suggestions would be appreciated.",
};

// The runs of blanks line the colons up in the message box font.
constexpr std::array kHowToUseLines{
    "                  *******  COMMANDS  *******",
    "File:",
    "  *Save As        : Saves the Bitmap (DIB) with a filename.",
    "  *Printer Setup : Allows printer section and driver setup.",
    "  *Print Zoom     : Sets the print zooming factor.",
    "  *Print               : Prints the Bitmap.",
    "  *Exit                : Closes CTF application.",
    "Edit:",
    "  *Copy              : Copies the image (DDB) to Clipboard.",
    "CTF:",
    "  *Display Mode : Sets the mode of Graph displayed.",
    "  *EM Models   : Selects an EM, Changes the parameters,",
    "                         or Adds/Deletes an EM with parameters.",
    "  *CTF(G^-1)        : Displays CTF vs Specimen Freq.^-1.",
    "  *CTF(DF)          : Displays CTF vs Defocus.",
    "Zoom:",
    "  *Zoom Mode    : Sets the mode of Zoom In.",
    "  *Horizontal       : Zooms in the graph range marked",
    "                            by L and R Mouse Button Clicks.",
    "  *Vertical           : ditto.",
    "  *Delete Marker : Deletes Marker(s) for the Zoom.",
    "Tools:",
    "  *Image Capture  : Executes Image Capture.",
    "  *Bitmap Viewer  : Executes Bitmap Viewer.",
    "  *MS Windows    : Selects MS Windows in use.",
};

// Puts the lines into one string with a newline after each. For "a" and "b" the result is "a\nb\n"
// when lastLineEnded is true and "a\nb" when it is false.
template <std::size_t count>
std::string JoinedLines(const std::array<const char*, count>& lines, bool lastLineEnded) {
    std::string text;
    for (const char* line : lines)
        text.append(line).append("\n");
    // Taking off the last character needs at least one line in the array; on an empty string
    // pop_back is undefined.
    if (!lastLineEnded) text.pop_back();
    return text;
}

void ShowHelpText(HWND mainWindow, const char* text, const char* title) {
    MessageBox(mainWindow, text, title, MB_OK);
    // MessageBox returns only when the user has closed the box, so the hold is cleared after that
    // and not while the text is showing.
    ShellState.repaintHold = 0;
}

} // namespace

void ShowAbout(HWND mainWindow) {
    // The joined string is a temporary that lives until the whole call has ended, so its c_str()
    // stays valid for as long as the box is open.
    ShowHelpText(mainWindow, JoinedLines(kAboutLines, false).c_str(), "About");
}

void ShowHowToUse(HWND mainWindow) {
    ShowHelpText(mainWindow, JoinedLines(kHowToUseLines, true).c_str(), "How to Use");
}

void ShowVersion(HWND mainWindow) {
    // This text comes ready-made from the variant, so it is passed on without joining.
    ShowHelpText(mainWindow, VariantVersionText(), "Version");
}
