// The program's resources as data: menus, dialog templates, bitmaps and icons. The program
// hands its table to the layer once at start (tests may hand their own).
#pragma once

#include <cstddef>
#include <span>

#include "gdi/win_types.h"

struct MenuItemTemplate {
    const char* text; // with '&' mnemonics; null for a separator
    UINT id;
};

struct MenuPopupTemplate {
    const char* text;
    bool rightAligned;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuPopupTemplate> popups;
};

enum class ControlKind { Static, Edit, Button, ComboBox, ScrollBar };

// One control of a dialog template. The kind and its style bits say which control it is:
// Static with SS_LEFT, SS_CENTER, SS_ICON (text names the icon) or SS_BLACKFRAME; Edit
// (WS_BORDER, ES_AUTOHSCROLL); Button with BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_RADIOBUTTON
// or BS_GROUPBOX; ComboBox with CBS_DROPDOWN, CBS_SORT; ScrollBar with SBS_HORZ.
// WS_TABSTOP and WS_GROUP as usual. Positions and sizes are dialog units.
struct DialogControlTemplate {
    ControlKind kind;
    int id; // -1 for controls the program does not address
    const char* text;
    int x, y, width, height;
    DWORD style;
    int textLimit = 0; // EM_LIMITTEXT at creation; 0 for none
};

struct DialogTemplate {
    const char* name;
    const char* caption;
    int x, y, width, height; // dialog units
    DWORD style;
    const char* fontFace;
    int fontPointSize;
    std::span<const DialogControlTemplate> controls;
};

// A picture resource: a Windows bitmap file image (BITMAPFILEHEADER onwards) in memory.
struct PictureResource {
    const char* name; // matched without regard to case; "#162" for a numbered resource
    const unsigned char* fileImage;
    std::size_t size;
};

struct ResourceTable {
    std::span<const MenuTemplate> menus;
    std::span<const DialogTemplate> dialogs;
    std::span<const PictureResource> bitmaps;
    std::span<const PictureResource> icons;
};

void SetResourceTable(const ResourceTable* table);
const ResourceTable* GetResourceTable();

// A bitmap of the table, by a name looked up without regard to case.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
