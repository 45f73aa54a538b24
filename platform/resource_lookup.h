// Inside the layer: finding resources of the program's table by name. Names match without
// regard to case; a resource number n (MAKEINTRESOURCE) matches the name "#n".
#pragma once

#include <span>
#include <string>

#include "platform/win_resources.h"

std::string ResourceNameText(const char* name);
const MenuTemplate* FindMenuTemplate(const char* name);
const DialogTemplate* FindDialogTemplate(const char* name);
const PictureResource* FindPicture(std::span<const PictureResource> pictures, const char* name);
