// Whether a picture fits in the memory this process can still have.
#pragma once

// Throws Refusal naming --size when the bytes needed for a picture of width x height are
// more than the memory available.
void CheckMemoryFor(int width, int height, double neededBytes);
