// A run that cannot be done as asked: its one-line reason ends the program with status 2
// before anything is written.
#pragma once

#include <stdexcept>
#include <string>

class Refusal : public std::runtime_error {
  public:
    explicit Refusal(const std::string& reason) : std::runtime_error(reason) {}
};

// The dialog's warning text on one line: each line break and the blanks around it become
// one blank.
std::string OneLine(const std::string& text);
