/*
 * Decides whether a message box is one the program is known to show. KnownMessage walks a fixed
 * table, compares the title exactly and leaves the text to Matches, which applies the rule stored
 * with the entry. The soak test fails on a box that finds no entry, so a new or reworded message
 * in the program needs its text changed here as well.
 */
#include "tests/soak/soak_messages.h"

#include <vector>

namespace {

// Exact suits fixed texts, Prefix a long text of which the table holds the beginning, and
// HexNumber a fixed beginning followed by an error code and nothing else.
enum class Match { Exact, Prefix, HexNumber };

struct KnownText {
    const char* title;
    const char* text;
    // Entries that give just a title and a text get Exact, so a looser comparison has to be asked
    // for in the table.
    Match match = Match::Exact;
};

// Texts are compared byte for byte, line breaks and padding included. That is why the range
// warnings appear twice: the graph dialogs and the EM model dialogs indent the same condition
// differently, as with (0<=Cs). Titles differ by case too, so "WARNING" and "Warning" are
// separate. The order of entries does not affect the result, and a repeated entry would do no
// harm.
const std::vector<KnownText> kKnown = {
    // The graph dialogs' fields.
    {"WARNING", "Input a proper value!\n        (1<=Eo<=3500)"},
    {"WARNING", "Input a proper value!\n     (0<=Alpha<=1570)"},
    {"WARNING", "Input a proper value!\n              (0<=Cs)"},
    {"WARNING", "Input a proper value!\n              (0<=Cc)"},
    {"WARNING", "Input a proper value!\n            (0<=dI/I)"},
    {"WARNING", "Input a proper value!\n            (0<=dV/V)"},
    {"WARNING", "Input a proper value!\n              (0<=dE)"},
    {"WARNING", "Input a proper value!\n       (|DF|<=100000)"},
    {"WARNING", "Input a proper value!\n             (0<Gmax)"},
    {"WARNING", "Input a proper value!\n          (Gmax<Gmin)"},
    {"WARNING", "Input a proper value!\n                (0<G)"},
    {"WARNING", "Input a proper value!\n    (|DFmax|<=100000)"},
    {"WARNING", "Input a proper value!\n        (DFmin<DFmax)"},
    {"WARNING", "Cannot modify the numerical value\nbecause of Scherzer Focus condition."},
    {"WARNING", "Please use EM Model Selection Dialog\nfor getting an EM model."},
    {"WARNING", "Do not input zero for GMAX!"},
    {"WARNING", "Do not input less than 0.0000001 for GMAX!"},
    {"WARNING", "Do not input zero for G!"},
    {"WARNING", "Do not input DFMAX and DFMIN\nboth nearer to zero than 0.0000001!"},
    // Drawing, comparing and zooming.
    {"WARNING", "Data of CTF are all zero!"},
    {"WARNING", "First graph NOT ready!\nCannot compare graphs."},
    {"WARNING", "Different horizontal scale!\nCannot compare graphs."},
    {"WARNING", "Different vertical scale!\nCannot compare graphs."},
    {"WARNING", "Different graph mode!\nCannot compare graphs."},
    {"WARNING", "Different graph kind!\nCannot compare graphs."},
    {"WARNING", "Two cursors are in\n the same position!"},
    {"WARNING", "Cannot zoom any further!\nBoth markers are nearer to zero than 0.0000001."},
    // The EM model dialogs and the catalogue.
    {"WARNING", "Input a proper value!\n          (1<=Eo<=3500)"},
    {"WARNING", "Input a proper value!\n       (0<=Alpha<=1570)"},
    {"WARNING", "Input a proper value!\n                (0<=Cs)"},
    {"WARNING", "Input a proper value!\n                (0<=Cc)"},
    {"WARNING", "Input a proper value!\n              (0<=dI/I)"},
    {"WARNING", "Input a proper value!\n              (0<=dV/V)"},
    {"WARNING", "Input a proper value!\n                (0<=dE)"},
    {"WARNING", "No model name in data.ctf contains this text.\nNo model is loaded."},
    {"Error", "Put the data file, DATA.CTF, in the directory\n in which CTF Program exists."},
    {"File Error", "The entry of this model in data.ctf lacks values.\nNo model is loaded."},
    {"File Error", "A value of this model in data.ctf is longer than 11 characters.\n"
                   "No model is loaded."},
    {"File Error", "A value of this model in data.ctf is longer than 11 characters.\n"
                   "It is shown cut to 11 characters."},
    {"File Error", "The name must have 1 to 18 characters without ] and not begin with\n"
                   "; or *, and the values must not contain ; or [.\n"
                   "The catalogue is unchanged."},
    {"File Error", "data.ctf does not have the catalogue's layout around this model.\n"
                   "The catalogue is unchanged."},
    {"File Error", "The last model of data.ctf cannot be deleted.\nThe catalogue is unchanged."},
    {"File Error", "Cannot rewrite data.ctf.\nThe catalogue is unchanged."},
    {"Confirmation", "Modify/Add OK?"},
    {"Confirmation", "Delete OK?"},
    // Output.
    {"Warning", "Set the Window inside the screen!"},
    {"Open Error", "GetSaveFileName error 0x", Match::HexNumber},
    {"Open Error", "Error: Unable to open file."},
    {"Open Error", "Error: File write error."},
    {"File Error", "Error: Illegal structure size.found in info header"},
    {"Error", "Not enough memory for the bitmap."},
    {"Warning", "Too large screen ratio Y/X."},
    {"Warning", "Unable to start print job."},
    {"Warning", "Zoom out factor was out of the limits\nso that the previous value has been set."},
    {"Error", "The clipboard cannot be opened."},
    {"Error", "Cannot execute GRABELO.EXE."},
    {"Error", "Cannot execute VISTOMO.EXE."},
    {"About", "        *** Contrast Transfer Function ***\n\nPhase:\n"
              "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*sin(G(g,df))\nAmplitude:\n"
              "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*cos(G(g,df))\n"
              "For Square display, T*T is calculated.\n\n"
              "Report bugs and suggestions would be appreciated."},
    {"How to Use", "                  *******  COMMANDS  *******\nFile:\n", Match::Prefix},
    {"Version", "Contrast Transfer Function\n      Phase and Amplitude\n                (32bit)\n\n"
                "           Version 2.13"},
    {"System Error", "Unable to display dialog"},
};

// Lower-case hexadecimal without leading zeros.
bool IsHexNumber(const std::string& digits) {
    // "0" by itself passes, while an empty text and "0c" are refused.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
    // Capital letters are refused as well: "1a" passes and "1A" does not.
    for (char ch : digits)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    return true;
}

bool Matches(const KnownText& known, const std::string& text) {
    // A std::string copy of the literal gives the comparisons below its length and rfind.
    const std::string fixed = known.text;
    switch (known.match) {
    case Match::Exact: return text == fixed;
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test that does not scan the rest of the text.
    case Match::Prefix: return text.rfind(fixed, 0) == 0;
    case Match::HexNumber:
        // The beginning is tested first because substr throws when the text is shorter than the
        // position it is given. For "GetSaveFileName error 0x1a" the part left to check is "1a";
        // with nothing after "0x" the text is refused.
        return text.rfind(fixed, 0) == 0 && IsHexNumber(text.substr(fixed.size()));
    }
    // Each enumerator returns above, so a new kind of match without its own case would end here
    // and match nothing.
    return false;
}

} // namespace

bool KnownMessage(const std::string& title, const std::string& text) {
    // A matching title with a different text does not end the search, since many entries share one
    // title. Both have to agree within the same entry: a known text under another entry's title is
    // still unknown.
    for (const KnownText& known : kKnown)
        if (title == known.title && Matches(known, text)) return true;
    return false;
}
