// What a command visibly did, as one text, so that tests can compare the ways of starting
// a command (menu, icon bar) and the command numbers' operations in a table.
#pragma once

#include <functional>
#include <string>

#include "ctf/graph_state.h"
#include "platform/automation.h"
#include "platform/platform.h"

// Set up before the command: the next dialog is noted and closed with its close box, the
// save and print dialogs are cancelled. Effects() lists, each followed by "; ": "dialog
// <caption>", "save dialog", "print dialog", "clipboard", "box <title>: <first line>",
// "horizontal zoom", "vertical zoom" and "markers deleted".
class CommandEffects {
  public:
    CommandEffects();
    // Runs the action (which starts the command) and everything it caused.
    std::string Of(const std::function<void()>& action);

  private:
    std::string effects_;
};

// The effects of a WM_COMMAND with the command number and this high word.
std::string EffectsOfCommand(HWND mainWindow, int command, WORD highWord = 0);
