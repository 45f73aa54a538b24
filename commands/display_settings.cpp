#include "commands/display_settings.h"

DisplaySettingsRecord DisplaySettings;
