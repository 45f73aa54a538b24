// The texts and flags that the two graph dialogs and the EM model dialogs share.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ctf/em_parameters.h"
#include "ctf/graph_rules.h"

// The ten texts of one parameter dialog: the seven instrument values, then the three
// inputs of its graph kind.
struct DialogTextCopy {
    std::array<std::string, 10> texts;
};

extern DialogTextCopy gDialogCopy;
extern DialogTextCopy dfDialogCopy;
extern int gAccepted;
extern int dfAccepted;
extern int gModelLoaded;
extern int dfModelLoaded;
extern int modelNameValid;
// The instrument texts of the model whose name EmParameters holds, as it was handed over;
// none until a model is loaded, when the start-up name goes with the start-up texts.
extern std::optional<std::array<std::string, InstrumentFieldCount>> modelTexts;
extern int dialogOutcome;
extern std::string scherzerText;

// Outcome codes a parameter dialog leaves in dialogOutcome.
constexpr int OutcomeClosed = 0;
constexpr int OutcomeAccepted = 11;
// A range end refused because it is not on its side of the other end; the other end's own
// refusal keeps the code of its field.
constexpr int OutcomeRangeOrder = RangeOrderRefusalCode;
constexpr int OutcomeScherzerLock = 88;
constexpr int OutcomeEmFieldEdited = 100;
