// Real coordinates to pixels.
#pragma once

// Truncates toward zero. Values beyond the drawable range, infinities and NaN (from
// degenerate ranges) come back clamped far off the window instead of overflowing the
// conversion.
int TruncatePixel(double x);
