// Writing an image file without ever destroying the one that is there: the new contents go
// to a temporary file beside the target, which takes the target's place by a rename once it
// is complete. (Kept here until the program has one shared replacement helper low enough
// for this folder to use.)
#pragma once

#include <functional>
#include <string>

// write fills the temporary file named by its argument and returns "" or what went wrong.
// Returns "" when the target holds the new contents, else one line "path: what"; on a
// refusal the target is as it was and no temporary is left behind. A target that exists and
// is no regular file (a device) is written in place.
std::string ReplaceFile(const std::string& path,
                        const std::function<std::string(const std::string&)>& write);
