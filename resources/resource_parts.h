// The pieces the resource table is put together from, one function per source file, so that
// the table never depends on the order in which the files' statics are initialised.
#pragma once

#include <span>

#include "platform/win_resources.h"

std::span<const MenuTemplate> ProgramMenus();
std::span<const DialogTemplate> ProgramDialogs();

// Written by the picture generator at build time.
std::span<const PictureResource> ProgramBitmaps();
std::span<const PictureResource> ProgramIcons();
