#include "app/icon_buttons.h"

const IconButtonEntry kIconButtons[IconButtonCount] = {
    {"GapUp", "GapDn", "GapIn", 16, ButtonUse::Filler, 0, nullptr},
    {"SaveAsUp", "SaveAsDn", "SaveAsIn", 32, ButtonUse::GraphCommand, 101, "Save As"},
    {"PrintUp", "PrintDn", "PrintIn", 32, ButtonUse::GraphCommand, 104, "Print"},
    {"CopyUp", "CopyDn", "CopyIn", 32, ButtonUse::GraphCommand, 106, "Copy"},
    {"ModeUp", "ModeDn", "ModeIn", 32, ButtonUse::Command, 107, "Modes"},
    {"CTFgUp", "CTFgDn", "CTFgIn", 32, ButtonUse::Command, 109, "CTF(1/g)"},
    {"ModelUp", "ModelDn", "ModelIn", 32, ButtonUse::Command, 108, "EM Models"},
    {"CTFdfUp", "CTFdfDn", "CTFdfIn", 32, ButtonUse::Command, 110, "CTF(df)"},
    {"SpaceUp", "SpaceDn", "SpaceIn", 0, ButtonUse::Filler, 0, nullptr},
};

IconButton iconButtons[IconButtonCount];

const IconButtonEntry* IconButtonEntryOf(int id) {
    const int index = id - FirstIconButtonId;
    return index >= 0 && index < IconButtonCount ? &kIconButtons[index] : nullptr;
}
