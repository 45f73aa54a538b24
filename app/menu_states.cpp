/*
 * Works out which menu items can be used from the graph, marker and zoom direction state, then
 * applies the result just before a menu opens.
 */
#include "app/menu_states.h"

#include "resources/command_ids.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

namespace {

struct MenuItemState {
    UINT command;
    bool enabled;
};

void SetMenuItem(HMENU menu, const MenuItemState& item) {
    // Items are found by command number, so their place in the menu does not matter.
    EnableMenuItem(menu, item.command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

void UpdateMenuStates(HWND mainWindow) {
    const bool graph = ShellState.graphShown == 1;
    const bool bothMarkers = MarkerState.leftMarkerSet == 1 && MarkerState.rightMarkerSet == 1;
    const bool anyMarker = MarkerState.leftMarkerSet == 1 || MarkerState.rightMarkerSet == 1;
    const ZoomDirection direction = DisplaySettings.zoomDirection;
    // With a graph, horizontal direction and one marker, Delete Marker is enabled and both zoom
    // items are grey; a second marker enables Horizontal alone.
    const MenuItemState items[] = {
        {CommandSaveAs, graph},
        {CommandPrint, graph},
        {CommandCopy, graph},
        {CommandZoomHorizontal, graph && direction == ZoomDirection::Horizontal && bothMarkers},
        {CommandZoomVertical, graph && direction == ZoomDirection::Vertical && bothMarkers},
        {CommandDeleteMarker, anyMarker},
    };
    HMENU menu = GetMenu(mainWindow);
    for (const MenuItemState& item : items)
        SetMenuItem(menu, item);
}
