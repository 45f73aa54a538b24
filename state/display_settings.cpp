/*
 * Defines the one settings record, which starts with the header's defaults.
 */
#include "state/display_settings.h"

DisplaySettingsRecord DisplaySettings;
