// The main window's menu IMENU_1. A null text with id 0 is a separator.
#include <array>

#include "resources/command_ids.h"
#include "resources/resource_parts.h"

namespace {

// Copied by value into each list wherever a dividing line is wanted.
constexpr MenuItemTemplate kSeparator{nullptr, 0};

// One item a line, in menu order.
// clang-format off

constexpr std::array kFileItems{
    MenuItemTemplate{"Save &As...", CommandSaveAs},
    kSeparator,
    MenuItemTemplate{"Printer &Setup...", CommandPrinterSetup},
    MenuItemTemplate{"Print &Zoom...", CommandPrintZoom},
    MenuItemTemplate{"&Print...", CommandPrint},
    kSeparator,
    MenuItemTemplate{"&Exit", CommandExit},
};

// Even a single item goes in an array: the length is deduced from the entries, so an item is added
// by writing its line, with no count to keep in step.
constexpr std::array kEditItems{
    MenuItemTemplate{"&Copy", CommandCopy},
};

// The letter after each ampersand is the item's access key, here M, E, G and D; keep these
// distinct within a popup, or one keystroke no longer picks one item.
constexpr std::array kCtfItems{
    MenuItemTemplate{"Display &Mode...", CommandDisplayMode},
    kSeparator,
    MenuItemTemplate{"&EM Models...", CommandEmModels},
    kSeparator,
    MenuItemTemplate{"CTF(&G^-1)...", CommandCtfG},
    MenuItemTemplate{"CTF(&DF)...", CommandCtfDf},
};

constexpr std::array kZoomItems{
    MenuItemTemplate{"Zoom &Mode...", CommandZoomMode},
    kSeparator,
    MenuItemTemplate{"&Horizontal", CommandZoomHorizontal},
    MenuItemTemplate{"&Vertical", CommandZoomVertical},
    kSeparator,
    MenuItemTemplate{"&Delete Marker", CommandDeleteMarker},
};

// The MS Windows entry carries CommandLanguage: its text speaks of the system, its id of the
// language setting.
constexpr std::array kToolsItems{
    MenuItemTemplate{"&Image Capture...", CommandImageCapture},
    MenuItemTemplate{"&Bitmap Viewer...", CommandBitmapViewer},
    kSeparator,
    MenuItemTemplate{"MS &Windows...", CommandLanguage},
};

constexpr std::array kHelpItems{
    MenuItemTemplate{"&About...", CommandAbout},
    MenuItemTemplate{"How to &Use...", CommandHowToUse},
    MenuItemTemplate{"&Version...", CommandVersion},
};

// The popups refer to lists of different lengths through one common type, so each list has to be
// declared above this point.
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

// The view points at a constant of static storage, so it stays valid for the whole run and needs
// no initialisation order.
std::span<const MenuTemplate> ProgramMenus() {
    return kMenus;
}
