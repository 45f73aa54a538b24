// The nine buttons of the icon bar: what each shows, where it sits and what it sends.
#pragma once

#include "platform/platform.h"
#include "resources/command_ids.h"

constexpr int IconButtonCount = 9;
constexpr int IconButtonHeight = 20;

// Fillers are never enabled and send nothing; graph commands are enabled once a graph is
// shown; the others are enabled from the start.
enum class ButtonUse { Filler, GraphCommand, Command };

struct IconButtonEntry {
    const char* upBitmapName;
    const char* downBitmapName;
    const char* inactiveBitmapName;
    int width; // 0: the rest of the screen
    ButtonUse use;
    WORD command;
    const char* caption;
};

extern const IconButtonEntry kIconButtons[IconButtonCount];

struct IconButton {
    HWND window = nullptr;
    char upBitmapName[12] = {};
    char downBitmapName[12] = {};
    char inactiveBitmapName[12] = {};
};

extern IconButton iconButtons[IconButtonCount];

// The table entry of a child identifier, or null for one that is not a button's.
const IconButtonEntry* IconButtonEntryOf(int id);
