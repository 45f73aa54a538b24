/*
 * Runs the ctfplot program as a child process in a temporary folder and hands back its exit status
 * and what it wrote. RunOk and CsvSamples build on RunCtfplot, which passes its arguments to
 * RunCtfplotWith, where the fork and exec take place. Output goes through files in a second folder
 * and is read after the child has ended. All folders are noted in one list and removed when the
 * test process exits.
 */
#include "tests/ctfplot/ctfplot_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path>& Folders() {
    static std::vector<fs::path> folders;
    return folders;
}

// Errors are ignored because this runs at exit, when no test is left to report them and an
// exception would end the process.
void RemoveFolders() {
    std::error_code ignored;
    for (const fs::path& folder : Folders())
        fs::remove_all(folder, ignored);
}

} // namespace

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

fs::path FreshFolder(bool withCatalogue) {
    // A writable array, because mkdtemp puts the folder's name in place of the X's.
    char name[] = "/tmp/ctfplot-test-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    // Registered once, with the first folder. The list is constructed before the registration, so
    // at exit the handler runs before the list is destroyed.
    if (Folders().empty()) std::atexit(RemoveFolders);
    Folders().push_back(name);
    if (withCatalogue) fs::copy_file(SHIPPED_CATALOGUE, fs::path(name) / "data.ctf");
    return name;
}

CtfplotOutcome RunCtfplot(const fs::path& folder, const std::vector<std::string>& arguments,
                          unsigned long long addressSpace) {
    CtfplotRunSetting setting;
    setting.addressSpace = addressSpace;
    return RunCtfplotWith(folder, arguments, setting);
}

CtfplotOutcome RunCtfplotWith(const fs::path& folder, const std::vector<std::string>& arguments,
                              const CtfplotRunSetting& setting) {
    // The captured output has its own folder, so a test that looks at the files in the working
    // folder finds only what the program left there.
    const fs::path capture = FreshFolder(false);
    const fs::path out = capture / "out";
    const fs::path err = capture / "err";
    std::vector<char*> argv;
    std::string program = setting.program;
    argv.push_back(program.data());
    // execv wants writable strings, so argv points into these copies. They must stay unchanged
    // until the child has called it.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers; a plain exit in the child would run RemoveFolders and
        // delete the parent's folders.
        if (chdir(folder.c_str()) != 0) _exit(127);
        // The per-user catalogue, where ctfplot looks when the folder has none, is never
        // the tester's own.
        setenv("XDG_DATA_HOME", "/nonexistent/data-home", 1);
        // Set after the default above, so a test can still give its own XDG_DATA_HOME.
        for (const auto& [name, value] : setting.environment)
            setenv(name.c_str(), value.c_str(), 1);
        // Under the leak checker, its list of the suppressions it used is no message of
        // the program's.
        const char* leakOptions = std::getenv("LSAN_OPTIONS");
        // Appended to the options already there, which stay in force.
        const std::string quiet =
            std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0";
        setenv("LSAN_OPTIONS", quiet.c_str(), 1);
        if (setting.addressSpace != 0) {
            const rlimit limit{setting.addressSpace, setting.addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (!setting.standardOutput) {
            close(1);
        } else {
            // An empty name means the capture file. A relative one is resolved in the working
            // folder, since chdir has already happened.
            const fs::path to =
                setting.standardOutput->empty() ? out : fs::path(*setting.standardOutput);
            dup2(open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Called before waitpid, so the process id still belongs to this child even if it has already
    // ended.
    if (setting.whileRunning) setting.whileRunning(child);
    int status = 0;
    waitpid(child, &status, 0);
    CtfplotOutcome outcome;
    // -1 stands for an end by a signal, which no exit status can equal; 127 can also mean that the
    // program did not start.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

CtfplotOutcome RunOk(const fs::path& folder, const std::vector<std::string>& arguments) {
    const CtfplotOutcome run = RunCtfplot(folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

// Every cell after the header line must begin with a number, since stod throws on anything else,
// an empty cell included.
std::vector<std::vector<double>> CsvCells(const std::string& csv, std::string* header) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    if (header != nullptr) *header = line;
    std::vector<std::vector<double>> rows;
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<double>> CsvSamples(const std::vector<std::string>& arguments,
                                            std::string* header) {
    std::vector<std::string> all = {"--csv", "-"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<std::vector<double>> rows = CsvCells(RunOk(FreshFolder(), all).out, header);
    EXPECT_EQ(rows.size(), 401u);
    return rows;
}
