// The Windows directory and values of initialisation files.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/file_name_case.h"
#include "platform/win_kernel.h"

namespace {

// Where the program's own copy of the Windows files lies unless WINDIR says otherwise.
constexpr const char* defaultWindowsDirectory = "/usr/local/share/quenmar/windows";

// For text that is blank throughout, the first search stops at the end and the reverse one at the
// beginning, so the two cross and the result is empty.
std::string Trimmed(const std::string& text) {
    // Taking the character as unsigned matters: isspace is undefined for negative values, which
    // bytes above 127 would give where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A value in matching quotes is given without them.
std::string Unquoted(const std::string& value) {
    // The length check keeps a lone quote from serving as both the opening and the closing one. A
    // value such as "abc' with unlike quotes stays whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string WindowsDirectory() {
    const char* configured = std::getenv("WINDIR");
    // A WINDIR that is set but empty counts as unset.
    return configured && *configured ? configured : defaultWindowsDirectory;
}

// Backslashes separate folders as slashes do; a bare name lies in the Windows directory;
// names match whatever their case, as on Windows.
std::string ProfilePath(const char* fileName) {
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    // This test relies on the slashes being unified first: sub\a.ini has become sub/a.ini by now
    // and stays relative to the current folder, while a.ini gets the Windows directory in front.
    if (path.find('/') == std::string::npos) path = WindowsDirectory() + '/' + path;
    return PathIgnoringCase(path);
}

// Reads the file afresh on each call and returns the first match. A section that appears twice is
// searched in both places, and a file that cannot be opened yields no lines and so no value.
std::optional<std::string> FindValue(const std::string& path, const std::string& section,
                                     const std::string& key) {
    std::ifstream file(path);
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        const std::string text = Trimmed(line);
        if (text.empty() || text.front() == ';') continue;
        if (text.front() == '[') {
            const std::size_t close = text.find(']');
            // Every header line decides anew, so the next section's header ends the wanted one. A
            // header without a closing bracket matches nothing.
            inSection =
                close != std::string::npos && SameName(Trimmed(text.substr(1, close - 1)), section);
            continue;
        }
        // The first equals sign divides the line, so a=b=c gives key a the value b=c.
        const std::size_t equals = text.find('=');
        if (inSection && equals != std::string::npos &&
            SameName(Trimmed(text.substr(0, equals)), key))
            return Unquoted(Trimmed(text.substr(equals + 1)));
    }
    return std::nullopt;
}

// Cuts the text to fit and returns the length without the ending zero: hello into a buffer of 4
// stores hel and returns 3. A size of 0 has to be turned away first, as size - 1 would wrap round.
DWORD CopyOut(const std::string& text, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return DWORD(length);
}

} // namespace

UINT GetWindowsDirectory(char* buffer, UINT size) {
    const std::string directory = WindowsDirectory();
    // The two results count differently: a buffer that is too small gets the size needed, ending
    // zero included, while success returns the length without it.
    if (!buffer || directory.size() + 1 > size) return UINT(directory.size() + 1);
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return UINT(directory.size());
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                              char* buffer, DWORD size, const char* fileName) {
    const std::string fallback = Trimmed(defaultText ? defaultText : "");
    if (!section || !key || !fileName) return CopyOut(fallback, buffer, size);
    // A key that is present with nothing after its equals sign yields an empty value, not the
    // fallback; only a key that is not found does that.
    const std::optional<std::string> value = FindValue(ProfilePath(fileName), section, key);
    return CopyOut(value.value_or(fallback), buffer, size);
}
