/*
 * Defines the marker record and the zoom's flag, both cleared at start.
 */
#include "state/marker_state.h"

MarkerStateRecord MarkerState;
int zoomBusy = 0;
