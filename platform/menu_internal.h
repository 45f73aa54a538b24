// Inside the layer: what a menu object holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

class QAction;
class QMenu;
class QMenuBar;

struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool separator = false;
    UINT state = MF_ENABLED;
    QAction* action = nullptr;
};

struct MenuPopupState {
    std::string text;
    bool rightAligned = false;
    UINT state = MF_ENABLED;
    std::vector<MenuItemState> items;
    QMenu* menu = nullptr;
    QAction* titleAction = nullptr;
};

struct MenuObject {
    std::vector<MenuPopupState> popups;
    HWND window = nullptr;
    QMenuBar* bar = nullptr;
    QMenuBar* cornerBar = nullptr; // holds the right-aligned popups
};

MenuObject* LiveMenu(HMENU menu);
MenuItemState* FindMenuItem(HMENU menu, UINT id);
