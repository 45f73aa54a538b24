// Whether the system in use is Japanese: the value the variants detect and the language
// setting keeps.
#pragma once

enum class WindowsLanguage { English = 0, Japanese = 1 };

// The Japanese system's gothic face, in Shift-JIS.
inline constexpr char JapaneseFaceName[] = "\x82\x6C\x82\x72\x83\x53\x83\x56\x83\x62\x83\x4E";
