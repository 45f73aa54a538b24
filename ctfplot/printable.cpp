/*
 * Makes text printable by passing well-formed UTF-8 through and turning control characters and
 * malformed bytes into backslash escapes. Printable walks the text, asking Utf8Length for a valid
 * sequence and decoding it with Utf8CodePoint, which does no checks of its own and relies on that
 * length.
 */
#include "ctfplot/printable.h"

#include <cstdio>

namespace {

bool Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool Control(char32_t code) {
    // The second range is DEL and the C1 controls, which take two bytes in UTF-8, so the test
    // needs the code point.
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

void AppendHex(std::string& out, unsigned char byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

} // namespace

// Returns 0 when no well-formed sequence starts here; the position must lie inside the text.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // Leads C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!Continuation(byte(i))) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points beyond
    // U+10FFFF.
    const unsigned char second = byte(1);
    // For example, E0 9F BF would decode to U+07FF, which fits in two bytes.
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    // Indexed by length, the mask strips the lead's marker bits: C3 A9 gives 3, then 3 * 64 + 0x29
    // = U+00E9.
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[at]) & LeadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        const char32_t code = length > 0 ? Utf8CodePoint(text, at, length) : 0;
        if (length == 0 || Control(code)) {
            const char c = text[at];
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else {
                // A malformed byte is escaped alone and the scan resumes at the next one, so a
                // valid character after it survives. A control such as U+0085 is escaped whole, as
                // \xc2\x85.
                for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i)
                    AppendHex(out, static_cast<unsigned char>(text[at + i]));
            }
            at += length == 0 ? 1 : length;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}
