// The program's Windows-like platform layer: include this one header.
#pragma once

#include "gdi/win_gdi.h"
#include "gdi/win_types.h"
#include "platform/win_dialogs.h"
#include "platform/win_kernel.h"
#include "platform/win_print.h"
#include "platform/win_resources.h"
#include "platform/win_user.h"
