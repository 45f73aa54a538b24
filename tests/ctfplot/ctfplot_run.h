// Runs the built ctfplot in a folder and gives back what it said and its status.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
// How a run is made beyond its arguments.
struct CtfplotRunSetting {
    std::string program = CTFPLOT;
    unsigned long long addressSpace = 0; // bytes, 0 for no limit
    // The file standard output goes to: empty for a capture (CtfplotOutcome::out), none for
    // a closed descriptor.
    std::optional<std::string> standardOutput = std::string();
    std::map<std::string, std::string> environment; // set in the run, beyond the usual
    // Called with the running program's process id; the run's outcome is read once it ends.
    std::function<void(int pid)> whileRunning;
};
CtfplotOutcome RunCtfplotWith(const std::filesystem::path& folder,
                              const std::vector<std::string>& arguments,
                              const CtfplotRunSetting& setting);

// RunCtfplot that expects the run to succeed: a failure fails the test, with ctfplot's words.
CtfplotOutcome RunOk(const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments);
// The rows of CSV text as numbers; the first line, the header, goes to *header when asked for.
std::vector<std::vector<double>> CsvCells(const std::string& csv, std::string* header = nullptr);
// The 401 rows of `ctfplot --csv -` with the arguments, in a fresh folder.
std::vector<std::vector<double>> CsvSamples(const std::vector<std::string>& arguments,
                                            std::string* header = nullptr);

// A fresh temporary folder, removed at exit; with a copy of the shipped catalogue unless
// asked not to.
std::filesystem::path FreshFolder(bool withCatalogue = true);
std::string ReadFile(const std::filesystem::path& file);
