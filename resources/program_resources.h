// The program's own resource table: the main menu, the dialog templates, the icons and the
// bitmaps. The program entry hands it to the platform with SetResourceTable.
#pragma once

#include "platform/win_resources.h"

const ResourceTable& ProgramResources();
