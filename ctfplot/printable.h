// Texts from the command line and the catalogue shown where a terminal or a script reads
// them: valid UTF-8 stays as it is; control characters and stray bytes are shown escaped,
// so that a name can neither drive the terminal nor end a message early.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 character that starts at text[at] (shortest form, no
// surrogate, at most U+10FFFF); 0 when the bytes there are no such character.
std::size_t Utf8Length(std::string_view text, std::size_t at);
// The code point of the valid character of that length at text[at].
char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length);

// \n, \r and \t as such; other control characters (C0, DEL, C1) and bytes that are no valid
// UTF-8 as \xHH, one for each byte.
std::string Printable(std::string_view text);
