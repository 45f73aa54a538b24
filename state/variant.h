// What the two builds do differently. variants/variant32.cpp and variants/variant16.cpp each
// implement this once; the program links exactly one of them.
#pragma once

#include "platform/platform.h"
#include "state/windows_language.h"

// The language of the system, detected when the main window is created.
WindowsLanguage VariantDetectLanguage();
// The hover-caption font: face name for English, and the caption's y for Japanese.
const char* VariantEnglishCaptionFace();
int VariantJapaneseCaptionY();
// The CTF(G^-1) dialog's per-field scheduling priority, and the pause before the locked
// defocus is read back.
void VariantSetFieldPriority(int priority);
void VariantScherzerPause();
// Starting a companion program: the image-capture tool (0) or the bitmap viewer (1).
// Returns false when it could not be started; the caller shows the message of
// VariantCompanionFailureText.
bool VariantStartCompanion(int companion);
const char* VariantCompanionFailureText(int companion);
// The Help > Version text.
const char* VariantVersionText();
