// The steps that the CTF(G^-1) and CTF(DF) commands take alike.
#pragma once

#include "commands/parameter_dialog.h"
#include "ctf/graph_kinds.h"

// Holds the next repaint, sets the graph kind, drops any compared curve and names the model
// unknown unless the EM model dialogs have just handed one over.
void BeginGraphCommand(GraphKind kind);
// Once the dialog was accepted, or a model was loaded into its copy, the command starts from
// the copy: edits left by a dialog closed with its close box are dropped.
void RestoreCommandTexts(const ParameterDialog& table);
// Opens the dialog until it is accepted (true) or closed (false). A refusal is warned about,
// the refused field restored, and the dialog opened again. prepareOpening, when given, runs
// before each opening.
bool RunParameterDialog(HWND mainWindow, const ParameterDialog& table, void (*prepareOpening)());
// The refused field's text back from the dialog copy, and its range partner's too when the
// restored end would no longer be in order with it (else every opening would refuse again).
// False when no field has that code.
bool RestoreRefusedField(const ParameterDialog& table, int code);
// The end of an accepted command once its ranges are prepared: the caption (unless the curve
// is compared with the first), the markers cleared, and the graph drawn.
void DrawPreparedGraph(HWND mainWindow);
// Accepted input that gives no graph: the stop message, then the markers are cleared.
void RefuseAcceptedInput(HWND mainWindow, const char* text);
void EndGraphCommand();
