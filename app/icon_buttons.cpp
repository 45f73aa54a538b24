/*
 * Holds the table that drives the icon bar, the matching run-time records and the lookup from
 * child identifier to entry. Creation, drawing, clicks and captions go by table order.
 */
#include "app/icon_buttons.h"

// Order sets position: each column starts where the widths before it end, so moving an entry moves
// both its button and its caption area.
const IconButtonEntry kIconButtons[IconButtonCount] = {
    {"GapUp", "GapDn", "GapIn", 16, ButtonUse::Filler, 0, nullptr},
    {"SaveAsUp", "SaveAsDn", "SaveAsIn", 32, ButtonUse::GraphCommand, CommandSaveAs, "Save As"},
    {"PrintUp", "PrintDn", "PrintIn", 32, ButtonUse::GraphCommand, CommandPrint, "Print"},
    {"CopyUp", "CopyDn", "CopyIn", 32, ButtonUse::GraphCommand, CommandCopy, "Copy"},
    {"ModeUp", "ModeDn", "ModeIn", 32, ButtonUse::Command, CommandDisplayMode, "Modes"},
    {"CTFgUp", "CTFgDn", "CTFgIn", 32, ButtonUse::Command, CommandCtfG, "CTF(1/g)"},
    {"ModelUp", "ModelDn", "ModelIn", 32, ButtonUse::Command, CommandEmModels, "EM Models"},
    {"CTFdfUp", "CTFdfDn", "CTFdfIn", 32, ButtonUse::Command, CommandCtfDf, "CTF(df)"},
    {"SpaceUp", "SpaceDn", "SpaceIn", 0, ButtonUse::Filler, 0, nullptr},
};

IconButton iconButtons[IconButtonCount];

const IconButtonEntry* IconButtonEntryOf(int id) {
    const int index = id - FirstIconButtonId;
    return index >= 0 && index < IconButtonCount ? &kIconButtons[index] : nullptr;
}
