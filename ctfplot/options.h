// The options of ctfplot: one row each, read by the parser, the help text and the setup of
// the curves.
#pragma once

#include <span>
#include <string_view>

#include "ctfplot/plot_request.h"

enum class OptionScope {
    Run,        // a setting of the whole run: before --then only
    FirstCurve, // a value of the first curve that a compared curve takes from it (its axes)
    Curve,      // a value of either curve
};

struct OptionRow {
    const char* name;
    const char* alias;     // a longer name, or nullptr
    const char* valueName; // nullptr for an option without a value
    OptionScope scope;
    std::optional<GraphKind> onlyFor;
    void (*apply)(const OptionRow& row, PlotRequest& request, CurveOptions& curve,
                  std::string_view value);
    const char* help;
    EmField field = EmField::Eo; // the value the option sets, for value rows
    const char* jsonKey = nullptr;
    ExtensionField extension = ExtensionField::AmplitudeContrast; // for the extended model's rows
    // For an option of two values in place of apply: the first and the argument after it.
    void (*applyPair)(const OptionRow& row, PlotRequest& request, std::string_view first,
                      std::string_view second) = nullptr;
};

std::span<const OptionRow> OptionTable();
// The row whose option sets the field.
const OptionRow& FieldOption(EmField field);

// Reads the arguments after the program name; throws Refusal.
PlotRequest ParseCommandLine(std::span<char* const> arguments);
// The --help text.
std::string UsageText();
// The --version text: the program's name and the project's version.
std::string VersionText();
