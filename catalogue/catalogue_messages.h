// The message boxes of the EM model dialogs, each owned by the window given.
#pragma once

#include "catalogue_file/catalogue_file.h"
#include "platform/platform.h"

// data.ctf cannot be opened.
void ShowMissingCatalogue(HWND owner);
// OK with a text that no entry name contains: nothing is loaded.
void ShowNoMatchingModel(HWND owner);
// The chosen entry ends with the file before its seventh value: nothing is loaded.
void ShowIncompleteModel(HWND owner);
// A value of the chosen entry is longer than a value text holds: nothing is loaded.
void ShowOverLongValuesRefused(HWND owner);
// The same when editing: the values are shown cut to the length a value text holds.
void ShowOverLongValuesCut(HWND owner);
// The name or a value holds a character that the file cannot keep: nothing is written.
void ShowEntryNotStorable(HWND owner);
// A rewrite that did not take place, and why.
void ShowRewriteProblem(HWND owner, RewriteResult result);
// "Modify/Add OK?" or "Delete OK?"; true when confirmed.
bool ConfirmCatalogueChange(HWND owner, int action);
