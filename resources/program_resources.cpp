/*
 * Joins the menus, dialogs, bitmaps and icons into one table, built at the first call.
 */
#include "resources/program_resources.h"

#include "resources/resource_parts.h"

const ResourceTable& ProgramResources() {
    static const ResourceTable table{ProgramMenus(), ProgramDialogs(), ProgramBitmaps(),
                                     ProgramIcons()};
    return table;
}
