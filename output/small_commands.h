// Copy, the companion programs and the help texts.
#pragma once

#include "platform/platform.h"

void CopyToClipboard(HWND mainWindow);
void StartImageCapture(HWND mainWindow);
void StartBitmapViewer(HWND mainWindow);
void ShowAbout(HWND mainWindow);
void ShowHowToUse(HWND mainWindow);
void ShowVersion(HWND mainWindow);
