/*
 * Holds blanks and line breaks back until another character follows, so runs collapse to one blank
 * and those at either end vanish.
 */
#include "ctf/warning_text.h"

std::string OneLine(const std::string& text) {
    std::string line;
    bool blanks = false;
    for (char c : text) {
        if (c == '\n' || c == ' ') {
            blanks = true;
            continue;
        }
        if (blanks && !line.empty()) line += ' ';
        blanks = false;
        line += c;
    }
    return line;
}
