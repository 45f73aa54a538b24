// The resource table the program hands to the layer, and name look-ups in it.
#include <strings.h>

#include "gdi/dib_format.h"
#include "gdi/gdi_objects.h"
#include "platform/resource_lookup.h"

namespace {
// Only the pointer is kept, so the table must outlive every look-up and whatever still uses an
// entry found in it. It is null until the program sets it, and look-ups then find nothing.
const ResourceTable* currentTable = nullptr;

bool NameMatches(const char* resourceName, const std::string& wanted) {
    return resourceName && strcasecmp(resourceName, wanted.c_str()) == 0;
}
} // namespace

void SetResourceTable(const ResourceTable* table) {
    currentTable = table;
}
const ResourceTable* GetResourceTable() {
    return currentTable;
}

std::string ResourceNameText(const char* name) {
    if (!name) return {};
    // A resource number travels in the pointer itself, so it has to be recognised before the
    // pointer is read as text.
    if (!IS_INTRESOURCE(name)) return name;
    // Appended rather than prefixed: inserting at the front of the number's text is what
    // GCC 12 at -O3 misreads as an overlapping copy.
    std::string text = "#";
    // The number 162 becomes #162.
    text += std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return text;
}

const MenuTemplate* FindMenuTemplate(const char* name) {
    if (!currentTable || !name) return nullptr;
    const std::string wanted = ResourceNameText(name);
    for (const MenuTemplate& menu : currentTable->menus)
        if (NameMatches(menu.name, wanted)) return &menu;
    return nullptr;
}

const DialogTemplate* FindDialogTemplate(const char* name) {
    if (!currentTable || !name) return nullptr;
    const std::string wanted = ResourceNameText(name);
    for (const DialogTemplate& dialog : currentTable->dialogs)
        if (NameMatches(dialog.name, wanted)) return &dialog;
    return nullptr;
}

// Looks twice: first for the name as given, then for its other spelling with the # added or taken
// off. An exact match anywhere in the list therefore wins over an earlier entry that matches only
// in the other spelling.
const PictureResource* FindPicture(std::span<const PictureResource> pictures, const char* name) {
    if (!name) return nullptr;
    std::string wanted = ResourceNameText(name);
    for (const PictureResource& picture : pictures)
        if (NameMatches(picture.name, wanted)) return &picture;
    // "162" and "#162" name the same numbered resource.
    if (!wanted.empty() && wanted[0] != '#')
        wanted = "#" + wanted;
    else if (!wanted.empty())
        wanted = wanted.substr(1);
    for (const PictureResource& picture : pictures)
        if (NameMatches(picture.name, wanted)) return &picture;
    return nullptr;
}

// Each call decodes the picture again and makes a new bitmap, so two loads of one name share
// nothing. The instance is ignored, as there is a single table.
HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const PictureResource* picture =
        currentTable ? FindPicture(currentTable->bitmaps, name) : nullptr;
    if (!picture) return nullptr;
    return NewBitmap(DecodeBmpFile(picture->fileImage, picture->size));
}
