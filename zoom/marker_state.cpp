/*
 * Defines the marker state and zoom flag shared across the program.
 */
#include "zoom/marker_state.h"

MarkerStateRecord MarkerState;
int zoomBusy = 0;
