// The range rules for the curve that the display settings describe.
#pragma once

void PrepareInverseFrequencyRanges();
void PrepareDefocusRanges();
