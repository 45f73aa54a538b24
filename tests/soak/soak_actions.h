// The random things a person does with the main window: commands, menus, the mouse, the
// frame (size, place, minimise, restore, expose), and how the save and print dialogs will
// be answered.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"
#include "tests/soak/soak_random.h"

struct SoakAction {
    std::string what;
    std::function<void()> run;
};

SoakAction RandomAction(SoakRandom& random, HWND window);
// Sets the answers of the save and print dialogs for the next action: a file in folder, a
// cancel or an error. Returns them for the journal.
std::string AnswerCommonDialogs(SoakRandom& random, const std::string& folder);
