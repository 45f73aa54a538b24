/*
 * Shows one modal error box and returns once the user has closed it.
 */
#include "output/output_messages.h"

void ShowBitmapMemoryFailure(HWND owner) {
    MessageBox(owner, "Not enough memory for the bitmap.", "Error", MB_OK | MB_ICONHAND);
}
