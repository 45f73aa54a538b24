// The main window's menu IMENU_1. A null text with id 0 is a separator.
#include <array>

#include "resources/resource_parts.h"

namespace {

constexpr MenuItemTemplate kSeparator{nullptr, 0};

// One item a line, in menu order.
// clang-format off

constexpr std::array kFileItems{
    MenuItemTemplate{"Save &As...", 101},
    kSeparator,
    MenuItemTemplate{"Printer &Setup...", 102},
    MenuItemTemplate{"Print &Zoom...", 103},
    MenuItemTemplate{"&Print...", 104},
    kSeparator,
    MenuItemTemplate{"&Exit", 105},
};

constexpr std::array kEditItems{
    MenuItemTemplate{"&Copy", 106},
};

constexpr std::array kCtfItems{
    MenuItemTemplate{"Display &Mode...", 107},
    kSeparator,
    MenuItemTemplate{"&EM Models...", 108},
    kSeparator,
    MenuItemTemplate{"CTF(&G^-1)...", 109},
    MenuItemTemplate{"CTF(&DF)...", 110},
};

constexpr std::array kZoomItems{
    MenuItemTemplate{"Zoom &Mode...", 111},
    kSeparator,
    MenuItemTemplate{"&Horizontal", 112},
    MenuItemTemplate{"&Vertical", 113},
    kSeparator,
    MenuItemTemplate{"&Delete Marker", 114},
};

constexpr std::array kToolsItems{
    MenuItemTemplate{"&Image Capture...", 115},
    MenuItemTemplate{"&Bitmap Viewer...", 116},
    kSeparator,
    MenuItemTemplate{"MS &Windows...", 180},
};

constexpr std::array kHelpItems{
    MenuItemTemplate{"&About...", 117},
    MenuItemTemplate{"How to &Use...", 118},
    MenuItemTemplate{"&Version...", 119},
};

constexpr std::array kPopups{
    MenuPopupTemplate{"&File", false, kFileItems},
    MenuPopupTemplate{"&Edit", false, kEditItems},
    MenuPopupTemplate{"&CTF", false, kCtfItems},
    MenuPopupTemplate{"&Zoom", false, kZoomItems},
    MenuPopupTemplate{"&Tools", false, kToolsItems},
    MenuPopupTemplate{"&Help", true, kHelpItems},
};

// clang-format on

constexpr std::array kMenus{
    MenuTemplate{"IMENU_1", kPopups},
};

} // namespace

std::span<const MenuTemplate> ProgramMenus() {
    return kMenus;
}
