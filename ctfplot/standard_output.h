// Standard output with every write checked: a full disk, a closed descriptor or a reader
// that went away is a refusal of the run, not a silent loss.
#pragma once

#include <string_view>

// Keeps the three standard descriptors taken, so that no file opened by the run becomes
// standard output: a closed one is held by /dev/null opened for reading, on which every
// write fails as it would on the closed descriptor.
void HoldStandardDescriptors();
// Throws Refusal when the bytes cannot be written.
void WriteStandardOutput(std::string_view bytes);
// The final flush and close; throws Refusal when either fails.
void FinishStandardOutput();
