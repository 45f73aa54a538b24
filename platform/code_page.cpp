// The ANSI code page, from the locale the program runs in.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/win_kernel.h"

UINT GetACP() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (locale && *locale) return std::strncmp(locale, "ja", 2) == 0 ? 932 : 1252;
    }
    return 1252;
}
