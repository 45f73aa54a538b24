// Reads the includes of every folder named in LAYERS and reports each one that points to a
// folder on the same line or a later one, or to a folder outside the layers, and each Qt
// header included outside the folders of the "qt:" line, as "file:line: ...". Exits with 1
// when it reported any, 2 when it cannot read the tree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layers {
    std::map<std::string, int> levels; // each folder's line, counting only lines of folders
    std::set<std::string> qt;          // the folders that may include Qt
};

Layers ReadLayers(const fs::path& file) {
    Layers layers;
    std::ifstream in(file);
    std::string line;
    int level = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string folder;
        bool named = false, qt = false;
        while (words >> folder) {
            if (!named && folder == "qt:") {
                qt = true;
            } else if (qt) {
                layers.qt.insert(folder);
            } else {
                layers.levels[folder] = level;
                named = true;
            }
        }
        if (named) ++level;
    }
    return layers;
}

std::vector<fs::path> SourcesOf(const fs::path& folder) {
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// What is wrong with an include of target from a file in folder, or "" when it is allowed.
std::string Fault(const std::map<std::string, int>& layers, const std::string& folder,
                  const std::string& target) {
    const std::size_t slash = target.find('/');
    if (slash == std::string::npos) return "names no folder";
    const std::string to = target.substr(0, slash);
    if (to == folder) return "";
    const auto found = layers.find(to);
    if (found == layers.end()) return "points to " + to + "/, a folder outside LAYERS";
    const int from = layers.at(folder);
    if (found->second < from) return "";
    if (found->second == from) return "points sideways to " + to + "/, on the layer of " + folder;
    return "points up from " + folder + "/ to " + to + "/";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_order_check SOURCE_TREE\n";
        return 2;
    }
    const fs::path tree = argv[1];
    const Layers read = ReadLayers(tree / "LAYERS");
    const std::map<std::string, int>& layers = read.levels;
    if (layers.empty()) {
        std::cerr << "include_order_check: no layers in " << (tree / "LAYERS").string() << "\n";
        return 2;
    }
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    const std::regex qtInclude(R"(^\s*#\s*include\s*<(Qt?[A-Z][A-Za-z/]*)>)");
    int faults = 0;
    for (const auto& [folder, level] : layers) {
        if (!fs::is_directory(tree / folder)) continue;
        for (const fs::path& source : SourcesOf(tree / folder)) {
            std::ifstream in(source);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!read.qt.count(folder) && std::regex_search(line, match, qtInclude)) {
                    std::cout << fs::relative(source, tree).string() << ':' << number
                              << ": includes <" << match[1] << ">, Qt, which only the folders of "
                              << "the qt: line may\n";
                    ++faults;
                    continue;
                }
                if (!std::regex_search(line, match, include)) continue;
                const std::string fault = Fault(layers, folder, match[1]);
                if (fault.empty()) continue;
                std::cout << fs::relative(source, tree).string() << ':' << number << ": includes \""
                          << match[1] << "\", which " << fault << "\n";
                ++faults;
            }
        }
    }
    if (faults > 0) std::cout << faults << " includes against LAYERS\n";
    return faults > 0 ? 1 : 0;
}
