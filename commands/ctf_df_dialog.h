// The CTF(DF) dialog's field table.
#pragma once

#include "commands/parameter_dialog.h"

const ParameterDialog& CtfDfDialog();
