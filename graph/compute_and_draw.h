// Turns the prepared graph state into a drawn graph on the main window.
#pragma once

#include "platform/platform.h"

void ComputeAndDrawGraph(HWND mainWindow);
