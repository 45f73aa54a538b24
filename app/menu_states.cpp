#include "app/menu_states.h"

#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

namespace {

struct MenuItemState {
    UINT command;
    bool enabled;
};

void SetMenuItem(HMENU menu, const MenuItemState& item) {
    EnableMenuItem(menu, item.command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

void UpdateMenuStates(HWND mainWindow) {
    const bool graph = ShellState.graphShown == 1;
    const bool bothMarkers = MarkerState.leftMarkerSet == 1 && MarkerState.rightMarkerSet == 1;
    const bool anyMarker = MarkerState.leftMarkerSet == 1 || MarkerState.rightMarkerSet == 1;
    const ZoomDirection direction = DisplaySettings.zoomDirection;
    const MenuItemState items[] = {
        {101, graph},
        {104, graph},
        {106, graph},
        {112, graph && direction == ZoomDirection::Horizontal && bothMarkers},
        {113, graph && direction == ZoomDirection::Vertical && bothMarkers},
        {114, anyMarker},
    };
    HMENU menu = GetMenu(mainWindow);
    for (const MenuItemState& item : items)
        SetMenuItem(menu, item);
}
