/*
 * Defines the dialogs' shared state: empty texts and zero flags at start, except modelNameValid,
 * which starts at 1.
 */
#include "state/dialog_copies.h"

DialogTextCopy gDialogCopy;
DialogTextCopy dfDialogCopy;
int gAccepted = 0;
int dfAccepted = 0;
int gModelLoaded = 0;
int dfModelLoaded = 0;
int modelNameValid = 1;
std::optional<std::array<std::string, InstrumentFieldCount>> modelTexts;
int dialogOutcome = 0;
std::string scherzerText;
