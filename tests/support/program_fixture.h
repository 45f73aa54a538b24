// Starts the real program in-process on the offscreen platform for one test case.
#pragma once

#include <string>

#include "platform/automation.h"
#include "platform/platform.h"

// Installs the automation (message boxes are logged and answered with IDOK), pretends a
// 1280 x 1024 screen, starts the program with its resources and gives its main window
// the asked client size (0 keeps the start-up size). The working directory is a fresh
// temporary folder holding a copy of the shipped data.ctf.
HWND StartProgramForTest(int clientWidth = 1000, int clientHeight = 700);
// A command as a menu choice would send it, then everything it caused is processed.
void SendCommand(HWND mainWindow, int command);
// The texts of all message boxes shown so far.
std::string MessageBoxTexts();
