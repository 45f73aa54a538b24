// A run that cannot be done as asked: its one-line reason ends the program with status 2
// before anything is written.
#pragma once

#include <stdexcept>
#include <string>

#include "ctf/warning_text.h"

class Refusal : public std::runtime_error {
  public:
    explicit Refusal(const std::string& reason) : std::runtime_error(reason), reason_(reason) {}
    // The whole reason: what() would end at a NUL byte that a catalogue value brought in.
    const std::string& Reason() const { return reason_; }

  private:
    std::string reason_;
};
