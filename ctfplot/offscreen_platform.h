// The platform layer on Qt's offscreen platform, so that no display is ever needed.
#pragma once

// Starts it once for the whole run, on the screen the default window is laid out for;
// throws Refusal when it cannot be started.
void StartOffscreenPlatform();
