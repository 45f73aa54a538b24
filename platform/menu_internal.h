// Inside the layer: what a menu object holds.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "gdi/win_types.h"

struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool separator = false;
    UINT state = MF_ENABLED;
    QPointer<QAction> action; // guarded: the widgets go with their window
};

struct MenuPopupState {
    std::string text;
    bool rightAligned = false;
    UINT state = MF_ENABLED;
    std::vector<MenuItemState> items;
    QPointer<QMenu> menu;
    QPointer<QAction> titleAction;
};

struct MenuObject {
    std::vector<MenuPopupState> popups;
    HWND window = nullptr;
    QPointer<QMenuBar> bar;
    QPointer<QMenuBar> cornerBar; // holds the right-aligned popups
};

MenuObject* LiveMenu(HMENU menu);
MenuItemState* FindMenuItem(HMENU menu, UINT id);
