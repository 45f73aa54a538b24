// Helpers that keep the dialog tables readable: one constexpr maker per kind of control,
// the seven instrument rows shared by the parameter dialogs, and the dialog frame.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "platform/win_resources.h"

namespace dialog_parts {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr const char* kDialogFont = "Helv";
constexpr int kDialogFontSize = 8;
// Every dialog opens at the same place, near the owner's top-left corner.
constexpr int kDialogX = 10;
constexpr int kDialogY = 10;

constexpr DialogControlTemplate Label(const char* text, int x, int y, int width, int height) {
    return {ControlKind::Static, -1, text, x, y, width, height, SS_LEFT};
}

constexpr DialogControlTemplate CentredLabel(const char* text, int x, int y, int width,
                                             int height) {
    return {ControlKind::Static, -1, text, x, y, width, height, SS_CENTER};
}

// No ES_AUTOHSCROLL: a field takes only as many characters as it shows.
constexpr DialogControlTemplate Field(int id, int x, int y, int width, int height,
                                      int textLimit = 0) {
    return {ControlKind::Edit, id, "", x, y, width, height, WS_BORDER | WS_TABSTOP, textLimit};
}

constexpr DialogControlTemplate DefaultButton(int id, const char* text, int x, int y, int width,
                                              int height) {
    return {ControlKind::Button, id, text, x, y, width, height, BS_DEFPUSHBUTTON | WS_TABSTOP};
}

constexpr DialogControlTemplate PushButton(int id, const char* text, int x, int y, int width,
                                           int height) {
    return {ControlKind::Button, id, text, x, y, width, height, BS_PUSHBUTTON | WS_TABSTOP};
}

// Plain radio buttons: the procedures check them themselves. The first of a pair starts
// the group and takes the tab stop.
enum class RadioPlace { First, Next };

constexpr DialogControlTemplate Radio(int id, const char* text, int x, int y, int width, int height,
                                      RadioPlace place) {
    const DWORD group = place == RadioPlace::First ? WS_GROUP | WS_TABSTOP : 0;
    return {ControlKind::Button, id, text, x, y, width, height, BS_RADIOBUTTON | group};
}

constexpr DialogControlTemplate GroupBox(const char* text, int x, int y, int width, int height) {
    return {ControlKind::Button, -1, text, x, y, width, height, BS_GROUPBOX};
}

constexpr DialogControlTemplate Icon(const char* iconName, int x, int y, int width, int height) {
    return {ControlKind::Static, -1, iconName, x, y, width, height, SS_ICON};
}

constexpr DialogControlTemplate BlackFrame(int x, int y, int width, int height) {
    return {ControlKind::Static, -1, "", x, y, width, height, SS_BLACKFRAME};
}

constexpr DialogControlTemplate ComboBox(int id, int x, int y, int width, int height) {
    return {ControlKind::ComboBox,
            id,
            "",
            x,
            y,
            width,
            height,
            CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP};
}

constexpr DialogControlTemplate HorizontalScrollBar(int id, int x, int y, int width, int height) {
    return {ControlKind::ScrollBar, id, "", x, y, width, height, SBS_HORZ | WS_TABSTOP};
}

// The seven instrument rows (label, then field) of the CTF dialogs and the model editor:
// ids firstId .. firstId + 6 in the order Eo, Alpha, Cs, Cc, dI/I, dV/V, dE, one row every
// 15 units from y = 10 + yOffset.
constexpr std::array<DialogControlTemplate, 14> InstrumentRows(int firstId, int yOffset) {
    constexpr std::array<const char*, 7> labels{
        "HV (kV) (1<=Eo<=3500)",
        "Illumi. Angle (mrad) (0<=Alpha<=1570)",
        "Cs (mm) (0<=Cs)",
        "Cc (mm) (0<=Cc)",
        "Iobj Stability (0<=dI/I)",
        "HV Stability (0<=dV/V)",
        "Energy Spread (eV) (0<=dE)",
    };
    std::array<DialogControlTemplate, 14> rows{};
    for (int i = 0; i < 7; ++i) {
        const int y = 10 + yOffset + 15 * i;
        rows[2 * i] = Label(labels[i], 20, y, 135, 10);
        rows[2 * i + 1] = Field(firstId + i, 160, y - 2, 50, 14);
    }
    return rows;
}

// Puts control lists one after the other, in tab order.
template <std::size_t... N>
constexpr auto Join(const std::array<DialogControlTemplate, N>&... parts) {
    std::array<DialogControlTemplate, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

constexpr DialogTemplate Dialog(const char* name, const char* caption, int width, int height,
                                std::span<const DialogControlTemplate> controls) {
    return {name,   caption,      kDialogX,    kDialogY,        width,
            height, kDialogStyle, kDialogFont, kDialogFontSize, controls};
}

} // namespace dialog_parts

// One function per dialog, each defined in the file of its group of dialogs.
const DialogTemplate& CtfgDialogTemplate();
const DialogTemplate& CtfdfDialogTemplate();
const DialogTemplate& DisplayModeDialogTemplate();
const DialogTemplate& ZoomModeDialogTemplate();
const DialogTemplate& LanguageDialogTemplate();
const DialogTemplate& EmModelsDialogTemplate();
const DialogTemplate& EmModelParamDialogTemplate();
const DialogTemplate& PrintZoomDialogTemplate();
