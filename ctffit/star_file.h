// RELION's STAR files as far as ctffit reads and writes them: data blocks holding one loop
// (or single name-value pairs), each column named _rlnSomething. Values are texts; a block's
// rows are read whole before any is used, so a short row is refused with its line number.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct StarBlock {
    std::string name;                 // without "data_"
    std::vector<std::string> columns; // without the leading "_"
    std::vector<std::vector<std::string>> rows;

    // The column's index, or -1.
    int Column(const std::string& name) const;
};

struct StarContents {
    std::vector<StarBlock> blocks;
    std::string error; // "path:line: what", empty when read

    const StarBlock* Block(const std::string& name) const;
};

StarContents ReadStarFile(const std::string& path);
StarContents ReadStarText(const std::string& text, const std::string& name);

// A STAR value as RELION writes one: quoted when empty or holding a blank or a quote.
std::string StarValue(const std::string& text);
