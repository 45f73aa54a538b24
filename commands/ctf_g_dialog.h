// The CTF(G^-1) dialog's field table.
#pragma once

#include "commands/parameter_dialog.h"

const ParameterDialog& CtfGDialog();
