// A run that cannot be done as asked: its one-line reason ends ctffit with status 2 before
// any micrograph is read or any file written.
#pragma once

#include <stdexcept>
#include <string>

class Refusal : public std::runtime_error {
  public:
    explicit Refusal(const std::string& reason) : std::runtime_error(reason) {}
};
