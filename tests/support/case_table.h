// Parameterised tables whose cases carry a description `what`: a failing case is printed as
// its description, and each test is named after it.
#pragma once

#include <cctype>
#include <ostream>
#include <string>

namespace case_table {

template <typename Case>
requires requires(const Case& table) {
    table.what;
}
void PrintTo(const Case& table, std::ostream* out) {
    *out << table.what;
}

struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& character : name) {
            if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
        }
        return name;
    }
};

} // namespace case_table
