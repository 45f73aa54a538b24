/*
 * Parses STAR text into blocks of columns and rows, and quotes single values for writing. The file
 * reader loads the whole file and hands it to the text parser, which splits a line into words and
 * lets the first word decide what the line is: a block, a loop, a column name or a row. Between
 * lines it carries only the last block, the line number and whether a loop is open. An error
 * empties the blocks, so a caller tests the error text before looking up a block.
 */
#include "ctffit/star_file.h"

#include <fstream>
#include <sstream>

int StarBlock::Column(const std::string& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column) return int(i);
    return -1;
}

// Points into blocks, so the result is good only while this StarContents lives and its blocks are
// unchanged. Of two blocks with the same name the first is found.
const StarBlock* StarContents::Block(const std::string& blockName) const {
    for (const StarBlock& block : blocks)
        if (block.name == blockName) return &block;
    return nullptr;
}

namespace {

// The words of one line: blanks separate, '...' and "..." quote, '#' starts a comment.
bool SplitLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"' || c == '\'') {
            // Only the same quote character closes the word, so "it's" keeps its apostrophe, and
            // '' gives an empty word instead of none.
            const std::size_t end = line.find(c, i + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // Only a blank ends a bare word, so a quote or '#' inside it is kept: a#1 is one word.
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

} // namespace

StarContents ReadStarText(const std::string& text, const std::string& name) {
    StarContents contents;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> words;
    int number = 0;
    bool inLoop = false;
    auto fail = [&](const std::string& what) {
        contents.blocks.clear();
        contents.error = name + ":" + std::to_string(number) + ": " + what;
        return contents;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!SplitLine(line, words)) return fail("a quote is not closed");
        if (words.empty()) continue;
        const std::string& first = words[0];
        if (first.starts_with("data_")) {
            contents.blocks.push_back({first.substr(5), {}, {}});
            inLoop = false;
        } else if (contents.blocks.empty()) {
            return fail("\"" + first + "\" before the first data_ block");
        } else if (first == "loop_") {
            if (!contents.blocks.back().columns.empty()) return fail("a second loop_ in a block");
            inLoop = true;
        } else if (first.starts_with("_")) {
            StarBlock& block = contents.blocks.back();
            if (inLoop && !block.rows.empty()) return fail("a column name after the rows");
            block.columns.push_back(first.substr(1));
            if (!inLoop) {
                if (words.size() != 2) return fail("give " + first + " one value");
                // Name-value pairs build one row: the first pair creates it, and each later pair
                // adds one column and one value, which keeps the row as long as the columns.
                if (block.rows.empty()) block.rows.emplace_back();
                block.rows[0].push_back(words[1]);
            } else if (words.size() > 2) {
                return fail("more than a column name and its number on the line");
            }
        } else {
            StarBlock& block = contents.blocks.back();
            if (!inLoop || block.columns.empty()) return fail("a value outside a loop");
            // With this check and the ban on column names after rows, a row that is kept has one
            // value for each column, so MergeMicrographsStars can index it by column number.
            if (words.size() != block.columns.size())
                return fail("a row of " + std::to_string(words.size()) + " values for " +
                            std::to_string(block.columns.size()) + " columns");
            block.rows.push_back(words);
        }
    }
    return contents;
}

StarContents ReadStarFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        StarContents contents;
        contents.error = path + ": cannot be read";
        return contents;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadStarText(text.str(), path);
}

std::string StarValue(const std::string& text) {
    // Without quotes an empty value would vanish and leave its row one word short when read back,
    // and a leading '#' would turn the rest of the row into a comment.
    if (!text.empty() && text.find_first_of(" \t\"'#") == std::string::npos) return text;
    return "\"" + text + "\"";
}
