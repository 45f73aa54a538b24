/*
 * Runs the zoom mode command and clears the markers if the direction differs afterwards.
 */
#include "app/zoom_mode_choice.h"

#include "commands/mode_commands.h"
#include "state/display_settings.h"
#include "zoom/markers.h"

void ChooseZoomMode(HWND mainWindow) {
    const ZoomDirection before = DisplaySettings.zoomDirection;
    ZoomModeCommand(mainWindow);
    if (DisplaySettings.zoomDirection != before) DeleteMarkers();
}
