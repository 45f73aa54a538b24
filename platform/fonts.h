// Inside the layer: logical fonts and the code page of the texts drawn with them.
#pragma once

#include <QString>

#include "platform/gdi_objects.h"

// The system font: a fixed sans face of about 16 pixels line height, not antialiased so
// that captures stay crisp.
Font* NewSystemFont();
// Texts are bytes in the system code page: Shift-JIS for a Shift-JIS font, else Latin-1.
QString DecodeText(const Font& font, const char* text, int length);
