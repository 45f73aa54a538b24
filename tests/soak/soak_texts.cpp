/*
 * Makes up the texts that the soak enters in fields, and renders texts readable for the journal.
 * Choices come from the caller's SoakRandom, so the number and order of draws are part of what a
 * seed replays: one draw more or less shifts everything after it.
 */
#include "tests/soak/soak_texts.h"

#include <cstdio>

namespace {

// Holds values at and just past limits the program's messages name, such as 3500 and 3501. Entries
// are picked by position, so adding or moving one changes what existing seeds do.
const std::vector<std::string> kHostile = {
    "",
    "   ",
    "-",
    "+",
    "+-",
    "1e999",
    "-0",
    "nan",
    "inf",
    "0x10",
    "2e2",
    "1e-999",
    "-1e308",
    "9999999999",
    "1e-7",
    "1e-8",
    ".",
    "e",
    "1e",
    "--1",
    " 1",
    "1 ",
    ";",
    "[",
    "]",
    "*",
    "=",
    "[x]",
    "a;b",
    "0",
    "00.2",
    "3500",
    "3501",
    "1570",
    "100000",
    "-100000",
    "100001",
    "0.0000001",
    "1e8",
    "-3000",
    "3000",
    "20",
    "19",
    "101",
    "100",
    "-5",
    "999",
    "1234567890123456789012345678901234567890",
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
};

// Bytes and UTF-8 sequences that random texts are made of.
const std::vector<std::string> kPieces = {
    "0",  "1", "2", "3", "5", "7", "9", ".", "-", "+", "e",        "E",        " ",
    "x",  ";", "[", "]", "*", "=", "/", "n", "i", "f", "\xC3\xA6", "\xD0\x96", "\xE6\x97\xA5",
    "\t", "~",
};

std::string Number(SoakRandom& random) {
    std::string text;
    if (random.OneIn(5)) text += '-';
    const int digits = random.Between(1, 6);
    const int point = random.Between(0, digits);
    for (int i = 0; i < digits; ++i) {
        // Four digits with point 2 give a form like 12.34. A point of 0 or equal to the digit
        // count yields a whole number.
        if (i == point && i > 0) text += '.';
        text += static_cast<char>('0' + random.Below(10));
    }
    if (random.OneIn(6)) {
        // Appended piece by piece: "e" + the number's text is what GCC 12 at -O3 misreads
        // as an overlapping copy.
        text += 'e';
        text += std::to_string(random.Between(-9, 9));
    }
    return text;
}

std::string Garbage(SoakRandom& random) {
    std::string text;
    // Counts pieces, not bytes; some pieces are several bytes long.
    const int length = random.Between(0, 25);
    for (int i = 0; i < length; ++i)
        text += random.Pick(kPieces);
    return text;
}

} // namespace

std::string RandomFieldText(SoakRandom& random) {
    switch (random.Below(3)) {
    case 0: return Number(random);
    case 1: return random.Pick(kHostile);
    default: return Garbage(random);
    }
}

std::string RandomModelName(SoakRandom& random, const std::vector<std::string>& listed) {
    const int kind = random.Below(6);
    // With no listed names, kinds 0 and 1 fall through to random pieces below.
    if (!listed.empty() && kind <= 1) {
        const std::string& name = random.Pick(listed);
        if (kind == 0 || name.empty()) return name;
        const int start = random.Below(static_cast<int>(name.size()));
        // Stays within the name: for 8 bytes and start 5, the length is 1 to 3.
        return name.substr(static_cast<std::size_t>(start),
                           static_cast<std::size_t>(random.Between(1, int(name.size()) - start)));
    }
    switch (kind) {
    // Just 40 names, so a long run comes back to ones it has used.
    case 2: return "SOAK-" + std::to_string(random.Below(40));
    case 3: return random.Pick(kHostile);
    case 4: return random.Pick(std::vector<std::string>{";lead", "*star", "close]", "a[b", "x=y;"});
    default: return Garbage(random);
    }
}

std::string Printable(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F would otherwise print as a long negative value.
        const auto byte = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5C, so an escape in the output cannot be confused
        // with the same characters in the text.
        if (byte >= 0x20 && byte < 0x7F && ch != '\\') {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}
