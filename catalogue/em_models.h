// The EM Models command: pick a microscope model, or edit the catalogue.
#pragma once

#include "platform/platform.h"

void ShowEmModels(HWND mainWindow);
BOOL EmModelsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EmModelParamProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
