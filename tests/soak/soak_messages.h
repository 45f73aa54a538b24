// Every message box the program shows, by title and text, gathered from its code. A text
// that carries a number is known by its fixed beginning.
#pragma once

#include <string>

bool KnownMessage(const std::string& title, const std::string& text);
