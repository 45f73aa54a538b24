// The dialogs' warning texts as a command line or a script reports them.
#pragma once

#include <string>

// The dialog's warning text on one line: each line break and the blanks around it become
// one blank.
std::string OneLine(const std::string& text);
