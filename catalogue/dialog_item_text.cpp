/*
 * Reads into a zeroed buffer with one extra character for the terminating null, so a text may fill
 * the whole limit and a read that stores nothing gives an empty string.
 */
#include "catalogue/dialog_item_text.h"

#include <vector>

std::string DialogItemText(HWND dialog, int id, int limit) {
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, '\0');
    GetDlgItemText(dialog, id, buffer.data(), limit + 1);
    return buffer.data();
}
