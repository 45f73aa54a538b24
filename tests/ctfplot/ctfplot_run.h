// Runs the built ctfplot in a folder and gives back what it said and its status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CtfplotOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// With an address-space limit (bytes, 0 for none) the run sees that much memory at most.
CtfplotOutcome RunCtfplot(const std::filesystem::path& folder,
                          const std::vector<std::string>& arguments,
                          unsigned long long addressSpace = 0);
// A fresh temporary folder, removed at exit; with a copy of the shipped catalogue unless
// asked not to.
std::filesystem::path FreshFolder(bool withCatalogue = true);
std::string ReadFile(const std::filesystem::path& file);
